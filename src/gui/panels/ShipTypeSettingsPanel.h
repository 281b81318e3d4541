// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "editor/Catalogue.h"
#include "editor/ShipTypeSettings.h"
#include "gui/Controls.h"

#include <QLabel>
#include <QToolButton>

namespace larkspool {

// The settings of the ship type of the fleet entry shown: slot count, stack
// limit, speed, each with its reset button, and the expedition flag. Hidden
// until the first entry is shown; its controls stand where the design puts
// them within the panel.
class ShipTypeSettingsPanel : public Panel
{
    Q_OBJECT
public:
    explicit ShipTypeSettingsPanel(QWidget* window);

    // The stored settings of `type`; showing them changes nothing stored.
    void showType(const ShipTypeView& type);
    // The neutral values shown before any entry.
    void showNeutralValues();
    void showExpeditionRow(bool shown);
    void showExpedition(bool ja);
    void clearName() { Shipname->clear(); }

    int slotCount() const { return SlotCount->value(); }
    int stackLimit() const { return StackLimit->value(); }
    int speed() const { return Speedup->value(); }

Q_SIGNALS:
    void slotCountTyped();
    void slotCountChanged();
    void stackLimitChanged();
    void speedChanged();
    void resetClicked(ShipTypeProperty property);
    void expeditionClicked();

private:
    void nameControls();

    // clang-format off
    LARKSPOOL_CONTROL(QLabel, Shipname, {8, 4, 240, 24}, panel_kit::caption("Shipname", Qt::AlignCenter));
    LARKSPOOL_CONTROL(SpinEdit, SlotCount, {10, 34, 101, 23}, panel_kit::numberBox(shipTypeRange(ShipTypeProperty::SlotCount), 1, 1, 1, 1, false));
    LARKSPOOL_CONTROL(QToolButton, SlotResetBtn, {115, 33, 25, 24}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(QLabel, SlotCountLabel, {148, 33, 102, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Ladekammern"), Qt::AlignLeft | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(SpinEdit, StackLimit, {10, 64, 101, 23}, panel_kit::numberBox(shipTypeRange(ShipTypeProperty::StackLimit), 50, 10, 250, 4, true));
    LARKSPOOL_CONTROL(QToolButton, StackLimitReset, {115, 63, 25, 24}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(QLabel, StacklimitLabel, {148, 63, 105, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Ladekapazität"), Qt::AlignLeft | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(SpinEdit, Speedup, {10, 93, 101, 23}, panel_kit::numberBox(shipTypeRange(ShipTypeProperty::Speed), 1, 10, 50, 3, false));
    LARKSPOOL_CONTROL(QToolButton, SpeedupReset, {115, 93, 25, 24}, panel_kit::resetButton(), panel_kit::hint(panel_kit::kStandardHint));
    LARKSPOOL_CONTROL(QLabel, SpeedupLabel, {148, 93, 105, 24},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Geschwindigkeit"), Qt::AlignLeft | Qt::AlignVCenter));
    LARKSPOOL_CONTROL(Image, MaxExpeditionImage, {10, 123, 220, 31});
    LARKSPOOL_CONTROL(QLabel, MaxExpeditionLabel, {56, 131, 243, 15},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "max. Expeditionseignung")), panel_kit::wrapped());
    // clang-format on
};

} // namespace larkspool
