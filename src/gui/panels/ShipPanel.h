// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "editor/FleetLimits.h"
#include "editor/SlotLayout.h"
#include "gui/Controls.h"

#include <QLabel>

#include <array>
#include <functional>

namespace larkspool {

class ProductCatalogue;
struct FleetEntryView;

// The ship panel: the fleet entry shown, its picture and its cargo slots with
// their amounts, on the panel picture.
class ShipPanel : public Panel
{
    Q_OBJECT
public:
    explicit ShipPanel(QWidget* window);

    // The entry `view`, called `name`, with its slots arranged for its type.
    void showEntry(const FleetEntryView& view, const QString& name, const ProductCatalogue& goods);
    // Empty: no picture, no texts, the empty slot picture in every slot. With
    // `arrange` the eight slots are shown in their design places.
    void clear(bool arrange);
    // Shows and arranges the first `slotCount` slots (design places).
    void positionSlots(int slotCount);
    // The empty-slot picture in slot `slot`, at once.
    void showSlotEmpty(int slot);

Q_SIGNALS:
    // A slot picture was clicked; the picture is the sender.
    void slotClicked(QObject* slot);

private:
    void nameSlots(const FleetEntryView* view, const ProductCatalogue* goods);

    // clang-format off
    LARKSPOOL_CONTROL(QLabel, SelectedShipName, {592, 78, 345, 30},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Schiffstyp"), Qt::AlignCenter), panel_kit::titleLook());
    LARKSPOOL_CONTROL(QLabel, SelectedShipPosition, {594, 110, 345, 30}, panel_kit::caption("*", Qt::AlignCenter), panel_kit::titleLook());
    LARKSPOOL_CONTROL(Image, SelectedShipImage, {688, 189, 153, 153});
    // The eight cargo slots where a ship of eight slots has them, each with
    // its amount below; the rows are those of the slot layout.
    LARKSPOOL_CONTROL(Image, S0, {592, slot_rows::firstPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A0, {592, slot_rows::firstAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S1, {688, slot_rows::firstPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A1, {688, slot_rows::firstAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S2, {777, slot_rows::firstPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A2, {777, slot_rows::firstAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S3, {867, slot_rows::firstPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A3, {867, slot_rows::firstAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S4, {592, slot_rows::secondPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A4, {592, slot_rows::secondAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S5, {688, slot_rows::secondPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A5, {688, slot_rows::secondAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S6, {777, slot_rows::secondPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A6, {777, slot_rows::secondAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    LARKSPOOL_CONTROL(Image, S7, {867, slot_rows::secondPictureTop, 64, 64}, panel_kit::collectionPicture("Slots", 64, 64));
    LARKSPOOL_CONTROL(QLabel, A7, {867, slot_rows::secondAmountTop, 64, 17}, panel_kit::caption("0", Qt::AlignCenter), amountLook());
    // clang-format on
    const std::array<Image*, kCargoSlots> m_slots{S0, S1, S2, S3, S4, S5, S6, S7};
    const std::array<QLabel*, kCargoSlots> m_amounts{A0, A1, A2, A3, A4, A5, A6, A7};

    // The amounts: 13 pixels of bold Segoe UI in the amount colour.
    static std::function<void(QLabel*)> amountLook();
};

} // namespace larkspool
