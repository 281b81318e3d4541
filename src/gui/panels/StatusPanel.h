// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "gui/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace larkspool {

// The lower right panel: whether the mods in the game are current, the
// preset buttons and "Beenden".
class StatusPanel : public Panel
{
    Q_OBJECT
public:
    // Places the panel at the lower right of the window and connects its buttons.
    explicit StatusPanel(QWidget* window);

    // `text` fills the wrapped status label; `details` becomes the tooltip shown on hover.
    void showStatus(const QString& text, const QString& details);

Q_SIGNALS:
    // The save and load buttons only report the click; choosing and writing the file is done by
    // the receiver.
    void saveClicked();
    void loadClicked();
    // Emitted by "Beenden"; the panel closes nothing itself.
    void closeClicked();

private:
    // clang-format off
    LARKSPOOL_CONTROL(Shape, Shape3, {1421, 728, 403, 167});
    // The text wraps, because a status may need more than one of the label's 384 pixels wide
    // lines.
    LARKSPOOL_CONTROL(QLabel, ModRunStatus, {1432, 736, 384, 52}, panel_kit::wrapped());
    // The two preset buttons share one row, each 191 pixels wide, and the close button below them
    // spans both.
    LARKSPOOL_CONTROL(QPushButton, SavePresetBtn, {1430, 792, 191, 36}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Flotte speichern …")),
                      panel_kit::hint(QT_TRANSLATE_NOOP("WindowText", "Flotte, Schiffstypen und Startbedingungen in einer Datei speichern")));
    LARKSPOOL_CONTROL(QPushButton, LoadPresetBtn, {1627, 792, 191, 36}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Flotte laden …")),
                      panel_kit::hint(QT_TRANSLATE_NOOP("WindowText", "Flotte, Schiffstypen und Startbedingungen aus einer Datei laden")));
    // It is taller than the preset buttons and as wide as both together.
    LARKSPOOL_CONTROL(QPushButton, CloseBtn, {1430, 838, 388, 46}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Beenden")));
    // clang-format on
};

} // namespace larkspool
