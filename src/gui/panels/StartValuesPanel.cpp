// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/StartValuesPanel.h"

#include <QScopedValueRollback>

namespace larkspool {

// Each number box is named together with its reset button and the caption on its own line.
StartValuesPanel::StartValuesPanel(QWidget* window) : Panel(window, "StartValuesPanel", {1421, 423, 403, 299})
{
    panel_kit::nameNumberRow(KontorMaxStack, KontorMaxStackReset, KontorMaxStackLabel);
    panel_kit::nameNumberRow(StartMoneyPlenty, StartMoneyPlentyReset, StartMoneySpareLabel);
    panel_kit::nameNumberRow(StartMoneyMedium, StartMoneyMediumReset, StartMoneyMediumLabel);
    panel_kit::nameNumberRow(StartMoneySpare, StartMoneySpareReset, StartMoneyExperteLabel);
    // One table row per start condition lets a single loop wire all four boxes and their reset
    // buttons the same way.
    const struct
    {
        StartCondition condition;
        SpinEdit* box;
        QToolButton* reset;
    } rows[] = {
        {StartCondition::KontorMaxStack, KontorMaxStack, KontorMaxStackReset},
        {StartCondition::StartMoneyPlenty, StartMoneyPlenty, StartMoneyPlentyReset},
        {StartCondition::StartMoneyMedium, StartMoneyMedium, StartMoneyMediumReset},
        {StartCondition::StartMoneySpare, StartMoneySpare, StartMoneySpareReset},
    };
    for (const auto& row : rows) {
        // Typed start values are what the next run would write.
        connect(row.box, &QSpinBox::valueChanged, this, [this] {
            if (!m_showing)
                Q_EMIT valueTyped();
        });
        // The condition is copied into the lambda, so each reset button keeps reporting its own
        // row after the table is gone.
        connect(row.reset, &QToolButton::clicked, this,
                [this, condition = row.condition] { Q_EMIT resetClicked(condition); });
    }
    connect(CreateModBtn, &QPushButton::clicked, this, &StartValuesPanel::createModClicked);
}

// Maps each start condition to its number box; showValue depends on it.
SpinEdit* StartValuesPanel::box(StartCondition condition) const
{
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return KontorMaxStack;
    case StartCondition::StartMoneyPlenty:
        return StartMoneyPlenty;
    case StartCondition::StartMoneyMedium:
        return StartMoneyMedium;
    case StartCondition::StartMoneySpare:
        return StartMoneySpare;
    }
    return nullptr;
}

// Gives decimal text in the order kontor stack, plenty, medium, spare; for example, a box holding
// 75000 gives "75000".
StartConditionTexts StartValuesPanel::values() const
{
    return StartConditionTexts{QString::number(KontorMaxStack->value()), QString::number(StartMoneyPlenty->value()),
                               QString::number(StartMoneyMedium->value()), QString::number(StartMoneySpare->value())};
}

void StartValuesPanel::showValue(StartCondition condition, int value, bool typed)
{
    // Sets m_showing to the opposite of `typed` for this call only and restores the earlier value
    // on return. With `typed` false, the valueChanged handler sees m_showing true and stays
    // silent.
    const QScopedValueRollback<bool> showing(m_showing, !typed);
    box(condition)->setValue(value);
}

void StartValuesPanel::showValues(const StartConditionTexts& values, bool typed)
{
    // A text that is not a number converts to 0 before it reaches its box.
    showValue(StartCondition::KontorMaxStack, values.kontorMaxStack.toInt(), typed);
    showValue(StartCondition::StartMoneyPlenty, values.startMoneyPlenty.toInt(), typed);
    showValue(StartCondition::StartMoneyMedium, values.startMoneyMedium.toInt(), typed);
    showValue(StartCondition::StartMoneySpare, values.startMoneySpare.toInt(), typed);
}

} // namespace larkspool
