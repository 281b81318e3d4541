// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/ShipPanel.h"

#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "gui/ImageCollections.h"
#include "gui/WindowText.h"

namespace larkspool {

using panel_kit::collectionPixmap;

// Returns a setup that gives amount labels a 13-pixel bold Segoe UI font in the amount colour.
std::function<void(QLabel*)> ShipPanel::amountLook()
{
    return [](QLabel* label) {
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(13);
        font.setBold(true);
        label->setFont(font);
        setTextColour(label, colours::amount);
    };
}

// Each slot emits slotClicked with its own Image. nameSlots(nullptr, nullptr) gives every slot its
// spoken text for the case with no entry.
ShipPanel::ShipPanel(QWidget* window) : Panel(window, "ShipPanel", {556, 40, 427, 688})
{
    for (Image* slot : m_slots)
        connect(slot, &Image::clicked, this, [this, slot] { Q_EMIT slotClicked(slot); });
    SelectedShipImage->setAccessibleName(WindowText::tr("Kein Schiff gewählt"));
    nameSlots(nullptr, nullptr);
}

void ShipPanel::nameSlots(const FleetEntryView* view, const ProductCatalogue* goods)
{
    // When `goods` is null, an empty catalogue stands in for the loop. When `view` is null, a
    // default SlotView stands in.
    const ProductCatalogue none;
    for (int i = 0; i < kCargoSlots; ++i) {
        m_slots[i]->setAccessibleName(slotSpokenText(i, view ? view->slots[i] : SlotView{}, goods ? *goods : none));
        m_slots[i]->setAccessibleDescription(WindowText::tr("Klick leert die Ladekammer"));
    }
}

void ShipPanel::positionSlots(int slotCount)
{
    // The layout works in the window's design; the slots stand in the panel.
    const QPoint image = SelectedShipImage->pos() + pos();
    const auto places = slotLayout(slotCount, image.x(), SelectedShipImage->width());
    // Only what moves, shows or hides is touched, so an entry of the same
    // arrangement repaints no slot it does not change.
    for (int i = 0; i < kCargoSlots; ++i) {
        if (!places[i].visible) {
            // Hidden slots stay where they were.
            m_slots[i]->setVisible(false);
            m_amounts[i]->setVisible(false);
            continue;
        }
        const QPoint picture = fromDesign(QPoint(places[i].left, places[i].pictureTop));
        const QPoint amount = fromDesign(QPoint(places[i].left, places[i].amountTop));
        // If either the picture or its amount is out of place, both are hidden and moved together,
        // then shown again below.
        if (m_slots[i]->pos() != picture || m_amounts[i]->pos() != amount) {
            m_slots[i]->setVisible(false);
            m_amounts[i]->setVisible(false);
            m_slots[i]->move(picture);
            m_amounts[i]->move(amount);
        }
        m_slots[i]->setVisible(true);
        m_amounts[i]->setVisible(true);
    }
}

// With `arrange` false, only the contents are cleared, and the slot positions and spoken names
// stay as they were. With `arrange` true, the image repaints at once and the full layout with its
// "no ship" names returns.
void ShipPanel::clear(bool arrange)
{
    SelectedShipImage->clearPicture();
    if (arrange)
        SelectedShipImage->repaint();
    SelectedShipName->clear();
    SelectedShipPosition->clear();
    for (int i = 0; i < kCargoSlots; ++i) {
        m_slots[i]->setPicture(collectionPixmap(QStringLiteral("Slots"), 64, 64));
        m_amounts[i]->clear();
    }
    if (!arrange)
        return; // the arrangement stays as it was
    positionSlots(kCargoSlots);
    nameSlots(nullptr, nullptr);
    SelectedShipImage->setAccessibleName(WindowText::tr("Kein Schiff gewählt"));
}

// `slot` is not range-checked and must lie in 0 to kCargoSlots - 1.
void ShipPanel::showSlotEmpty(int slot)
{
    m_slots[slot]->setPicture(collectionPixmap(QStringLiteral("Slots"), 64, 64));
}

// Slots are positioned for this ship type before their pictures and amounts are set. The spoken
// names are refreshed after, and the image's spoken name reads as "name, position".
void ShipPanel::showEntry(const FleetEntryView& view, const QString& name, const ProductCatalogue& goods)
{
    SelectedShipName->setText(name);
    SelectedShipImage->setPicture(collectionPixmap(view.pictureName, 154, 154));
    SelectedShipPosition->setText(view.positionText);
    positionSlots(view.type.slotCount);
    for (int i = 0; i < kCargoSlots; ++i) {
        m_slots[i]->setPicture(collectionPixmap(view.slots[i].iconName, 64, 64));
        m_amounts[i]->setText(view.slots[i].amountText);
    }
    nameSlots(&view, &goods);
    SelectedShipImage->setAccessibleName(name + QLatin1String(", ") + view.positionText);
}

} // namespace larkspool
