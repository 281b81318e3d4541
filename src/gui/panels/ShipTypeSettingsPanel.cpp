// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/ShipTypeSettingsPanel.h"

#include "gui/ImageCollections.h"
#include "gui/WindowText.h"

namespace larkspool {

// Starts hidden and paints its own background in the window colour. Each number box, reset button
// and the expedition picture is forwarded as one of the panel's own signals, so listeners never
// touch the controls.
ShipTypeSettingsPanel::ShipTypeSettingsPanel(QWidget* window)
    : Panel(window, "DetailPanelShipList", {638, 732, 250, 155}, Frame::Own)
{
    setVisible(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colours::window);
    setPalette(p);

    // The slot count reports twice: textChanged fires on each edit of its text, and valueChanged
    // fires once the number itself changes.
    connect(SlotCount, &QSpinBox::textChanged, this, &ShipTypeSettingsPanel::slotCountTyped);
    connect(SlotCount, &QSpinBox::valueChanged, this, &ShipTypeSettingsPanel::slotCountChanged);
    connect(StackLimit, &QSpinBox::valueChanged, this, &ShipTypeSettingsPanel::stackLimitChanged);
    connect(Speedup, &QSpinBox::valueChanged, this, &ShipTypeSettingsPanel::speedChanged);
    // Each reset button carries the property it resets, so one resetClicked signal serves all
    // three rows.
    connect(SlotResetBtn, &QToolButton::clicked, this, [this] { Q_EMIT resetClicked(ShipTypeProperty::SlotCount); });
    connect(StackLimitReset, &QToolButton::clicked, this,
            [this] { Q_EMIT resetClicked(ShipTypeProperty::StackLimit); });
    connect(SpeedupReset, &QToolButton::clicked, this, [this] { Q_EMIT resetClicked(ShipTypeProperty::Speed); });
    connect(MaxExpeditionImage, &Image::clicked, this, &ShipTypeSettingsPanel::expeditionClicked);
    nameControls();
}

// Gives screen readers a name and description for each control; the constructor runs it once,
// after the connections.
void ShipTypeSettingsPanel::nameControls()
{
    // Each number box is named by the label beside it, its reset button by
    // what it resets.
    panel_kit::nameNumberRow(SlotCount, SlotResetBtn, SlotCountLabel);
    panel_kit::nameNumberRow(StackLimit, StackLimitReset, StacklimitLabel);
    panel_kit::nameNumberRow(Speedup, SpeedupReset, SpeedupLabel);
    MaxExpeditionImage->setAccessibleDescription(WindowText::tr("Klick schaltet die maximale Expeditionseignung um"));
}

// The blockers keep the change signals connected in the constructor quiet until the end of the
// method, so showing stored settings is never taken for an edit.
void ShipTypeSettingsPanel::showType(const ShipTypeView& type)
{
    showExpedition(type.expeditionPictureJa());
    Shipname->setText(type.shipnameText());
    // The value is also given again when the box's text is not that number, so value and text must
    // both match before a box is left alone.
    const QSignalBlocker b1(SlotCount), b2(StackLimit), b3(Speedup);
    // A box repaints on every value it is given; the same value again is left alone.
    for (const auto& [box, value] :
         {std::pair{SlotCount, type.slotCount}, std::pair{StackLimit, type.stackLimit}, std::pair{Speedup, type.speed}})
        if (box->value() != value || box->text() != QString::number(value))
            box->setValue(value);
}

// These are the same blockers as in showType, so putting the neutral numbers in the boxes reports
// nothing.
void ShipTypeSettingsPanel::showNeutralValues()
{
    const QSignalBlocker b1(SlotCount), b2(StackLimit), b3(Speedup);
    SlotCount->setValue(1);
    StackLimit->setValue(50);
    Speedup->setValue(1);
}

// The picture and its caption are shown or hidden together.
void ShipTypeSettingsPanel::showExpeditionRow(bool shown)
{
    MaxExpeditionImage->setVisible(shown);
    MaxExpeditionLabel->setVisible(shown);
}

// The picture and the spoken name follow the same flag; with `ja` true the name reads "max.
// Expeditionseignung: Ja" and the 24×24 picture is the one called "Ja".
void ShipTypeSettingsPanel::showExpedition(bool ja)
{
    MaxExpeditionImage->setPicture(
        panel_kit::collectionPixmap(ja ? QStringLiteral("Ja") : QStringLiteral("Nein"), 24, 24));
    MaxExpeditionImage->setAccessibleName(
        WindowText::tr("max. Expeditionseignung: %1").arg(ja ? WindowText::tr("Ja") : WindowText::tr("Nein")));
}

} // namespace larkspool
