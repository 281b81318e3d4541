// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "editor/StartConditionRanges.h"
#include "gui/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace larkspool {

// The four start values, each with its reset button, and the button that
// writes the mods.
class StartValuesPanel : public Panel
{
    Q_OBJECT
public:
    explicit StartValuesPanel(QWidget* window);

    // The values as the boxes hold them.
    StartConditionTexts values() const;
    // Shows `value` in the box of `condition`; a value shown from the files
    // (`typed` false) is not reported as typed.
    void showValue(StartCondition condition, int value, bool typed);
    void showValues(const StartConditionTexts& values, bool typed);
    void setModButtonEnabled(bool enabled) { CreateModBtn->setEnabled(enabled); }

Q_SIGNALS:
    // The player changed a value (not the files showing theirs).
    void valueTyped();
    void resetClicked(StartCondition condition);
    void createModClicked();

private:
    SpinEdit* box(StartCondition condition) const;
    bool m_showing = false; // values from the files are being shown

    // clang-format off
    LARKSPOOL_CONTROL(Shape, Shape1, {1421, 423, 403, 299}, panel_kit::filled(colours::window));
    LARKSPOOL_CONTROL(QLabel, PropertiesLabel, {1447, 431, 84, 15}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Einstellungen")));
    LARKSPOOL_CONTROL(QLabel, KontorMaxStackLabel, {1614, 459, 197, 17}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Kontorlagerkapazität pro Ware")));
    LARKSPOOL_CONTROL(QLabel, StartMoneySpareLabel, {1614, 495, 197, 17}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Startkapital »Normal«")));
    LARKSPOOL_CONTROL(QLabel, StartMoneyMediumLabel, {1614, 530, 197, 17}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Startkapital »Fortgeschritten«")));
    LARKSPOOL_CONTROL(QLabel, StartMoneyExperteLabel, {1614, 564, 197, 17}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Startkapital »Experte«")));
    // A number box, its reset button and its label stand on one line.
    LARKSPOOL_CONTROL(SpinEdit, KontorMaxStack, {1447, 456, 128, 23},
                      panel_kit::numberBox(startConditionRange(StartCondition::KontorMaxStack), 75, 5, 250, 4, true));
    LARKSPOOL_CONTROL(QToolButton, KontorMaxStackReset, {1581, 454, 25, 26}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(SpinEdit, StartMoneyPlenty, {1447, 492, 128, 23},
                      panel_kit::numberBox(startConditionRange(StartCondition::StartMoneyPlenty), 75000, 25000, 75000, 7, true));
    LARKSPOOL_CONTROL(QToolButton, StartMoneyPlentyReset, {1581, 490, 25, 26}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(SpinEdit, StartMoneyMedium, {1447, 527, 128, 23},
                      panel_kit::numberBox(startConditionRange(StartCondition::StartMoneyMedium), 50000, 25000, 50000, 7, true));
    LARKSPOOL_CONTROL(QToolButton, StartMoneyMediumReset, {1581, 525, 25, 26}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(SpinEdit, StartMoneySpare, {1447, 561, 128, 23},
                      panel_kit::numberBox(startConditionRange(StartCondition::StartMoneySpare), 25000, 25000, 50000, 7, true));
    LARKSPOOL_CONTROL(QToolButton, StartMoneySpareReset, {1581, 560, 25, 26}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(QPushButton, CreateModBtn, {1466, 609, 313, 74},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Modifikation erzeugen")), panel_kit::disabled());
    // clang-format on
};

} // namespace larkspool
