// SPDX-License-Identifier: GPL-3.0-or-later
// status [--json]: whether the mods in the game's mods folder are what the
// working files would write now.
#include "CliEditorSupport.h"

#include "data/Error.h"
#include "modoutput/ModRunRecord.h"
#include "startup/GameLocator.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

// Finds the game folders, failing with ExitNoGame, and compares the mods folder with what the
// working files would write. Text shows only the status text; JSON adds the lists of parts and
// folders and the planned run.
int runStatus(Context& context, const Invocation& call)
{
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);
    const WorkingFiles files = workingFiles(context);
    // storedStartConditionTexts is read here and read again for the plan below.
    const ModStatus status = modStatus(files, lookup.folders->modPath, storedStartConditionTexts(files));
    if (call.has("json")) {
        QJsonObject object;
        object.insert(QStringLiteral("state"), modStateKey(status.state));
        object.insert(QStringLiteral("text"), status.text);
        object.insert(QStringLiteral("changed"), QJsonArray::fromStringList(status.changedParts));
        object.insert(QStringLiteral("missingFolders"), QJsonArray::fromStringList(status.missingFolders));
        object.insert(QStringLiteral("changedFolders"), QJsonArray::fromStringList(status.changedFolders));
        object.insert(QStringLiteral("foreignFolders"), QJsonArray::fromStringList(status.foreignFolders));
        object.insert(QStringLiteral("folders"), QJsonArray::fromStringList(status.folders));
        // What write-mods would do now, as --dry-run shows it.
        // A run that would fail has no plan: null, and the reason.
        try {
            // An Error from planning is caught and the plan becomes null with the message. On
            // success planProblem is set to null explicitly, so both keys are always present.
            object.insert(
                QStringLiteral("plan"),
                modPlanJson(planMod(files.folder(), lookup.folders->modPath, storedStartConditionTexts(files))));
            object.insert(QStringLiteral("planProblem"), QJsonValue());
        } catch (const Error& error) {
            object.insert(QStringLiteral("plan"), QJsonValue());
            object.insert(QStringLiteral("planProblem"), error.message());
        }
        printJson(context.out, object);
    } else {
        context.out << status.text << "\n";
    }
    // The exit code is ExitOk whatever the state; a difference shows only in the output.
    return ExitOk;
}

const VerbRegistration registration({
    .name = "status",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Zeigen, ob die Modifikationen im Spiel dem Stand der Arbeitsdateien "
                                 "entsprechen"),
    .options = {jsonOption()},
    .run = &runStatus,
});

} // namespace
} // namespace larkspool::cli
