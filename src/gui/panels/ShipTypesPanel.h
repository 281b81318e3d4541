// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "editor/Catalogue.h"
#include "gui/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace larkspool {

// Only a reference is taken, so a declaration is enough here.
class WorkingFiles;

// The ship-type list on the left with its "insert" button and, below, the
// standard values of the type last chosen.
class ShipTypesPanel : public Panel
{
    Q_OBJECT
public:
    explicit ShipTypesPanel(QWidget* window);

    // One row per ship type of Ships.xml.
    void fill(const WorkingFiles& files);
    // Removes every row; the standard values below are left as they are.
    void clear() { ShipView->clear(); }
    int rowCount() const { return ShipView->rowCount(); }
    int selectedRow() const { return ShipView->selectedRow(); }
    void selectRow(int row) { ShipView->selectRow(row); }
    // Returns column 0, where fill puts the GUID; `row` must lie between 0 and rowCount() − 1.
    QString guidAt(int row) const { return ShipView->row(row)->text(0); }
    // Selects the row of that type and scrolls it into view; false when there is none.
    bool selectType(const QString& guid);
    // Fills the captions under the list; it selects nothing in the list.
    void showStandardValues(const ShipTypeView& type);
    // Only the insert button's enabled state changes; the list stays usable.
    void setAddEnabled(bool enabled) { SetShipBtn->setEnabled(enabled); }

Q_SIGNALS:
    // Emitted for any click in the list; the receiver reads selectedRow to see which type was
    // clicked.
    void typeClicked();
    void addClicked();

private:
    // Run from the constructor once all controls exist, because it reads their caption texts.
    void nameControls();

    // clang-format off
    LARKSPOOL_CONTROL(QLabel, ShipViewLabel, {12, 8, 110, 15}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Schiffstypauswahl")));
    // This frame encloses the standard-value block, from the name at 739 down to the last row at
    // 828.
    LARKSPOOL_CONTROL(Shape, StandardSlotSocketFrame, {8, 728, 256, 167});
    LARKSPOOL_CONTROL(QLabel, StandardShipName, {10, 739, 254, 27}, panel_kit::caption("Shipname", Qt::AlignCenter));
    // The three 24-pixel pictures stand at 768, 798 and 828, one row each, beside a right-aligned
    // number and its caption.
    LARKSPOOL_CONTROL(Image, StandardSlotCountImage, {20, 768, 24, 24}, panel_kit::ownPicture());
    LARKSPOOL_CONTROL(QLabel, NormSlotCountLabel, {50, 768, 30, 24}, panel_kit::aligned(Qt::AlignRight | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(QLabel, StandardSlotcountLabel, {94, 768, 160, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Standardladekammern"), Qt::AlignLeft | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(Image, StandardStackLImitImage, {20, 798, 24, 24}, panel_kit::ownPicture());
    LARKSPOOL_CONTROL(QLabel, NormStackLimitLabel, {50, 798, 30, 24}, panel_kit::aligned(Qt::AlignRight | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(QLabel, StandardStackLimitLabel, {95, 798, 160, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Standardladekapazität"), Qt::AlignLeft | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(Image, StandardSpeedUpImage, {20, 828, 24, 24}, panel_kit::ownPicture());
    LARKSPOOL_CONTROL(QLabel, NormSpeedUpLabel, {50, 828, 30, 24}, panel_kit::aligned(Qt::AlignRight | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(QLabel, StandardSpeedupLabel, {95, 828, 160, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Standardgeschwindigkeit"), Qt::AlignLeft | Qt::AlignVCenter));
    // The list has three columns: GUID, Name and an unnamed third one that gets only the spoken
    // name. The first two are 72 and 154 pixels wide.
    LARKSPOOL_CONTROL(ListView, ShipView, {8, 29, 256, 654},
                      panel_kit::listLook(colours::shipView, {QStringLiteral("GUID"), QStringLiteral("Name"), QString()}, {72, 154}, 64), panel_kit::noHorizontalBar());
    // This button sits directly under the list, which ends at 683.
    LARKSPOOL_CONTROL(QPushButton, SetShipBtn, {8, 689, 256, 33}, panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Schiff einfügen >")));
    // clang-format on
};

} // namespace larkspool
