// reset [--yes]: the full reset. Restores the working files from the data
// pack and removes the "[StartShips]" folders from the game's mods folder.
#include "CliEditorSupport.h"

#include "editor/FullReset.h"
#include "startup/GameLocator.h"

namespace larkspool::cli {
namespace {

int runReset(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {QStringLiteral("yes")});
    if (!parsed.error.isEmpty())
        return usageError(context, "reset", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "reset", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    // The game folder first: without it the mods cannot be removed, so nothing is touched.
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders) {
        context.err << "larkspool-cli reset: " << lookup.problem << "\n";
        return ExitNoGame;
    }

    if (!parsed.has(QStringLiteral("yes"))) {
        const QString question = QStringLiteral(
            "Diese Aktion setzt das Programm auf die Standardwerte zurück.\n"
            "Die Modifikationen aus dem Spielordner werden entfernt.\n\n"
            "Der Vorgang kann nicht rückgängig gemacht werden.\nZurücksetzen?");
        if (!context.confirm(question))
            return failWith(context, "reset", QStringLiteral("Abgebrochen; nichts wurde geändert."));
    }

    // Without the delivered files nothing is changed: a failed command leaves all as it was.
    FullResetOptions options;
    options.stopWhenDataPackFails = true;
    const FullResetResult result = fullReset(context.programDir, lookup.folders->modPath, options);
    for (const QString& folder : result.removedFolders)
        context.out << "Entfernt: " << folder << "\n";
    context.out << "Die Arbeitsdateien sind wieder im Auslieferungszustand.\n";
    return ExitOk;
}

const VerbRegistration registration({"reset", "[--yes]",
                                     "full reset: working files restored, [StartShips] mod folders removed",
                                     &runReset});

} // namespace
} // namespace larkspool::cli
