// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "gui/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace larkspool {

class WorkingFiles;

// The fleet list with its "remove" button and, below, the game's and the
// maker's marks and the version.
class FleetPanel : public Panel
{
    Q_OBJECT
public:
    explicit FleetPanel(QWidget* window);

    // One row per entry of StartShips.xml, read anew.
    void fill(const WorkingFiles& files);
    void clear() { SelectedShips->clear(); }
    int rowCount() const { return SelectedShips->rowCount(); }
    int selectedRow() const { return SelectedShips->selectedRow(); }
    void selectRow(int row) { SelectedShips->selectRow(row); }
    QString guidAt(int row) const { return SelectedShips->row(row)->text(0); }
    QString nameAt(int row) const { return SelectedShips->row(row)->text(1); }
    QString lfnrAt(int row) const { return SelectedShips->row(row)->text(2); }
    // The row of that entry; -1 when there is none.
    int rowOfEntry(const QString& lfnr) const;
    void setVersion(const QString& text) { Version->setText(text); }
    void setRemoveEnabled(bool enabled) { RemoveShipBtn->setEnabled(enabled); }

Q_SIGNALS:
    void entryClicked();
    void removeClicked();

private:
    // clang-format off
    LARKSPOOL_CONTROL(QLabel, SelectedShipsLabel, {287, 8, 66, 15}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Schiffsliste")));
    LARKSPOOL_CONTROL(Image, AnnoImage, {339, 763, 166, 56}, panel_kit::sizedPicture());
    LARKSPOOL_CONTROL(Image, WendlecrestImage, {316, 838, 200, 24}, panel_kit::sizedPicture());
    LARKSPOOL_CONTROL(QLabel, Version, {305, 868, 200, 17}, panel_kit::caption("Version", Qt::AlignCenter));
    // Its frame lies above the marks.
    LARKSPOOL_CONTROL(Shape, ShipListDetailsShape, {291, 728, 256, 167});
    LARKSPOOL_CONTROL(ListView, SelectedShips, {291, 29, 256, 654},
                      panel_kit::listLook(colours::window, {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("LFNR"), QString()},
                                          {72, 154, 0}, 64), panel_kit::noHorizontalBar());
    LARKSPOOL_CONTROL(QPushButton, RemoveShipBtn, {291, 689, 256, 33}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "< Schiff entfernen")));
    // clang-format on
};

} // namespace larkspool
