// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/StartConditions.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "editor/EditorSupport.h"

namespace larkspool {

using namespace editor_support;

// Reads, resets and stores the four start conditions of Properties.xml, where each condition has a
// standard Norm element beside the user's New element. The table ties each condition to its box
// name and both element names, and every lookup, read and write goes through it. Reading brings
// each stored New text into its box's range. Resetting copies the standard value, ranged the same
// way, into New. Storing checks the ranges first. Both writing paths change a loaded copy in
// memory, then replace Properties.xml in one history edit, labelled for the one condition or for
// several.
const std::array<StartConditionInfo, 4>& startConditionTable()
{
    // Built once, on first call; the order matches the window's boxes, top to bottom, and
    // readStartConditions fills its array in this order.
    static const std::array<StartConditionInfo, 4> table{{
        {StartCondition::KontorMaxStack, "KontorMaxStack", "NormKontorMaxStack", "NewKontorMaxStack"},
        {StartCondition::StartMoneyPlenty, "StartMoneyPlenty", "NormPlenty", "NewPlenty"},
        {StartCondition::StartMoneyMedium, "StartMoneyMedium", "NormMedium", "NewMedium"},
        {StartCondition::StartMoneySpare, "StartMoneySpare", "NormSpare", "NewSpare"},
    }};
    return table;
}

const StartConditionInfo& startConditionInfo(StartCondition condition)
{
    for (const StartConditionInfo& info : startConditionTable()) {
        if (info.condition == condition)
            return info;
    }
    // A value missing from the table falls back to the first entry, KontorMaxStack, so the caller
    // always gets a reference.
    return startConditionTable().front();
}

QString startConditionLabel(StartCondition condition)
{
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Kontorlagerkapazität pro Ware"));
    case StartCondition::StartMoneyPlenty:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Startkapital »Normal«"));
    case StartCondition::StartMoneyMedium:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Startkapital »Fortgeschritten«"));
    case StartCondition::StartMoneySpare:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Startkapital »Experte«"));
    }
    return {};
}

std::array<StartConditionValue, 4> readStartConditions(const WorkingFiles& files)
{
    const auto properties = files.shared(WorkingFile::Properties);
    const QString context = where(files, WorkingFile::Properties);
    std::array<StartConditionValue, 4> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const StartConditionInfo& info = startConditionTable()[i];
        // A missing New element throws Error naming the file, so a partial array is never
        // returned.
        const QString stored = xml::requireText(properties->root(), info.newElement, context);
        values[i] = {info.condition, stored, startConditionBoxText(info.condition, stored)};
    }
    return values;
}

StartConditionTexts storedStartConditionTexts(const WorkingFiles& files)
{
    // readStartConditions yields all four conditions, so every lookup below finds a text and none
    // is default-constructed.
    std::map<StartCondition, QString> texts;
    for (const StartConditionValue& value : readStartConditions(files))
        texts[value.condition] = value.boxText;
    return {texts[StartCondition::KontorMaxStack], texts[StartCondition::StartMoneyPlenty],
            texts[StartCondition::StartMoneyMedium], texts[StartCondition::StartMoneySpare]};
}

QString resetStartCondition(const WorkingFiles& files, StartCondition condition)
{
    // The one-element list makes the returned list hold exactly one text, so front() is never
    // taken on an empty list.
    return resetStartConditions(files, {condition}).front();
}

QStringList resetStartConditions(const WorkingFiles& files, const QList<StartCondition>& conditions)
{
    XmlDocument properties = files.load(WorkingFile::Properties);
    const QString context = where(files, WorkingFile::Properties);
    QStringList boxTexts;
    for (StartCondition condition : conditions) {
        const StartConditionInfo& info = startConditionInfo(condition);
        const QString standard = xml::requireText(properties.root(), info.normElement, context);
        pugi::xml_node target = xml::requireChild(properties.root(), info.newElement, context);
        // For StartMoneySpare, a standard of "abc" becomes "25000" and twenty digits become
        // "10000000"; for KontorMaxStack, "50" becomes "75".
        const QString boxText = startConditionBoxText(condition, standard);
        xml::setText(target, boxText);
        boxTexts << boxText;
    }
    // An empty list writes nothing and adds no history entry; a condition listed twice is set
    // twice and gives two texts.
    if (conditions.isEmpty())
        return boxTexts;
    const HistoryLabel label = conditions.size() == 1
        ? history_label::settingReset(startConditionLabel(conditions.front()))
        : history_label::startConditionsReset();
    WorkingFilesEdit change = files.edit(label);
    change.replace(WorkingFile::Properties, WorkingFiles::savedBytes(properties));
    change.commit();
    return boxTexts;
}

void storeStartConditions(const WorkingFiles& files, const std::map<StartCondition, qint64>& values)
{
    // Every value is checked before the file is loaded, so a refusal leaves Properties.xml
    // untouched.
    for (const auto& [condition, value] : values) {
        const BoxRange range = startConditionRange(condition);
        if (value < range.minimum || value > range.maximum)
            throw Error(UserText::tr("»%1«: %2 liegt außerhalb von %3 bis %4.")
                            .arg(QString::fromLatin1(startConditionInfo(condition).box))
                            .arg(value)
                            .arg(range.minimum)
                            .arg(range.maximum));
    }
    XmlDocument properties = files.load(WorkingFile::Properties);
    const QString context = where(files, WorkingFile::Properties);
    std::vector<std::pair<pugi::xml_node, qint64>> targets;
    // Every element is looked up before any text is set, so a missing one throws before the loaded
    // copy changes; the map gives the conditions in enum order.
    for (const auto& [condition, value] : values)
        targets.emplace_back(xml::requireChild(properties.root(), startConditionInfo(condition).newElement, context),
                             value);
    // An empty map returns here without adding a history entry.
    if (targets.empty())
        return;
    for (auto& [node, value] : targets)
        xml::setText(node, QString::number(value));
    WorkingFilesEdit change =
        files.edit(values.size() == 1 ? history_label::settingChanged(startConditionLabel(values.begin()->first))
                                      : history_label::startConditionsChanged());
    change.replace(WorkingFile::Properties, WorkingFiles::savedBytes(properties));
    change.commit();
}

} // namespace larkspool
