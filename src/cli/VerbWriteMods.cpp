// SPDX-License-Identifier: GPL-3.0-or-later
// write-mods: writes the fleet and the start conditions as mods into the
// game's mods folder, like the window's "Modifikation erzeugen".
#include "CliEditorSupport.h"

#include "editor/Catalogue.h"
#include "modoutput/ModOwnership.h"
#include "modoutput/ModWriter.h"
#include "editor/StartConditionRanges.h"
#include "startup/GameLocator.h"
#include "startup/ProgramPaths.h"

#include <QJsonArray>

#include <map>

namespace larkspool::cli {
namespace {

int runWriteMods(Context& context, const Invocation& call)
{
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);

    ensureWorkingFolder(context);
    const WorkingFiles files(ProgramPaths::forFolder(context.programDir).xmlPath());
    // The stored values as the boxes would show them, unless given (the
    // values given are in the boxes' ranges: see the options below).
    std::map<StartCondition, QString> texts;
    for (const StartConditionValue& stored : readStartConditions(files))
        texts[stored.condition] = stored.boxText;
    for (const ConditionOption& option : conditionOptions()) {
        if (call.has(option.option))
            texts[option.condition] = QString::number(call.number(option.option));
    }

    const StartConditionTexts values{texts[StartCondition::KontorMaxStack], texts[StartCondition::StartMoneyPlenty],
                                     texts[StartCondition::StartMoneyMedium], texts[StartCondition::StartMoneySpare]};
    if (call.has("dry-run")) {
        const ModPlan plan = planMod(files.folder(), lookup.folders->modPath, values);
        if (call.has("json"))
            printJson(context.out, modPlanJson(plan));
        else
            printModPlan(context.out, plan);
        return ExitOk;
    }
    QStringList leftAlone;
    bool unchanged = false;
    ModWriterOptions options;
    options.leftAlone = &leftAlone;
    options.unchanged = &unchanged;
    const QStringList written = CreateMod(files.folder(), lookup.folders->modPath, values, options);
    if (call.has("json")) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("written"), QJsonArray::fromStringList(written)},
                              {QStringLiteral("leftAlone"), QJsonArray::fromStringList(leftAlone)},
                              {QStringLiteral("unchanged"), unchanged}});
        return ExitOk;
    }
    for (const QString& folder : written)
        context.out << folder << "\n";
    if (unchanged)
        context.err << "larkspool-cli write-mods: " << modRunSummary(written, shipTypes(files), true) << "\n";
    // The output on stdout stays the list of written folders.
    for (const QString& folder : leftAlone)
        context.err << "larkspool-cli write-mods: " << leftAloneText(folder) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "write-mods",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Die Flotte und die Startbedingungen als Modifikationen in den "
                                 "mods-Ordner des Spiels schreiben"),
    // A value given is taken only when the box would show it unchanged: a
    // silently clamped value is not what was asked for.
    .options = withJson([] {
        std::vector<Option> options = conditionValueOptions();
        options.push_back({"dry-run",
                           QT_TRANSLATE_NOOP("cli",
                                             "Nur zeigen, welche Ordner und Dateien sich ändern würden; "
                                             "nichts schreiben")});
        return options;
    }()),
    .run = &runWriteMods,
});

} // namespace
} // namespace larkspool::cli
