// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <algorithm>

namespace larkspool {

// The four start conditions of a new game and the ranges of their number
// boxes. The boxes, the mod writer's command line and every other front end
// bring a value into these ranges the same way.
enum class StartCondition { KontorMaxStack, StartMoneyPlenty, StartMoneyMedium, StartMoneySpare };

struct BoxRange
{
    qint64 minimum;
    qint64 maximum;
};

constexpr BoxRange startConditionRange(StartCondition condition)
{
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return {75, 5000};
    case StartCondition::StartMoneyPlenty:
        return {75000, 10000000};
    case StartCondition::StartMoneyMedium:
        return {50000, 10000000};
    case StartCondition::StartMoneySpare:
        return {25000, 10000000};
    }
    return {0, 0};
}

constexpr qint64 clampToBoxRange(StartCondition condition, qint64 value)
{
    const BoxRange range = startConditionRange(condition);
    return std::clamp(value, range.minimum, range.maximum);
}

// The text a box shows for a stored text: a whole number brought into the
// range; an empty text or one that is not a whole number falls back to the
// minimum, as an emptied box does. Digits too many for a number count as
// above the maximum.
inline QString startConditionBoxText(StartCondition condition, const QString& stored)
{
    const QString text = stored.trimmed();
    const BoxRange range = startConditionRange(condition);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return QString::number(clampToBoxRange(condition, value));
    const bool onlyDigits =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return QString::number(onlyDigits ? range.maximum : range.minimum);
}

// The four start-condition texts as the boxes show them.
struct StartConditionTexts
{
    QString kontorMaxStack;   // warehouse capacity per good
    QString startMoneyPlenty; // shown as »Normal«
    QString startMoneyMedium; // shown as »Fortgeschritten«
    QString startMoneySpare;  // shown as »Experte«
};

} // namespace larkspool
