// SPDX-License-Identifier: GPL-3.0-or-later
// reset [--yes]: the full reset. Restores the working files from the data
// pack and removes the "[StartShips]" folders from the game's mods folder.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "modoutput/FullReset.h"
#include "modoutput/ModOwnership.h"
#include "startup/GameLocator.h"

#include <QJsonArray>

namespace larkspool::cli {
namespace {

int runReset(Context& context, const Invocation& call)
{
    // The game folder first: without it the mods cannot be removed, so nothing is touched.
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);

    if (!call.has("yes")) {
        const QString question = Cli::tr("Diese Aktion setzt das Programm auf die Standardwerte zurück.\n"
                                         "Die Modifikationen aus dem Spielordner werden entfernt.\n\n"
                                         "Der Vorgang kann nicht rückgängig gemacht werden.\nZurücksetzen?");
        if (!context.confirm(question))
            return context.fail(Cli::tr("Abgebrochen; nichts wurde geändert."));
    }

    // Without the delivered files nothing is changed: a failed command leaves all as it was.
    FullResetOptions options;
    options.stopWhenDataPackFails = true;
    const FullResetResult result = fullReset(context.programDir, lookup.folders->modPath, options);
    if (result.dataPackFailure) {
        for (const QString& line : result.dataPackFailure->message().split(QLatin1Char('\n')))
            context.err << "larkspool-cli reset: " << datapack_text::errorTitle << ": " << line << "\n";
        return context.fail(
            Cli::tr("Die Arbeitsdateien konnten nicht wiederhergestellt werden; nichts wurde geändert."));
    }
    if (call.has("json")) {
        printJson(
            context.out,
            QJsonObject{{QStringLiteral("removedFolders"), QJsonArray::fromStringList(result.removedFolders)},
                        {QStringLiteral("leftAloneFolders"), QJsonArray::fromStringList(result.leftAloneFolders)}});
        return ExitOk;
    }
    for (const QString& folder : result.removedFolders)
        context.out << Cli::tr("Entfernt: %1").arg(folder) << "\n";
    for (const QString& folder : result.leftAloneFolders)
        context.out << leftAloneText(folder) << "\n";
    context.out << Cli::tr("Die Arbeitsdateien sind wieder im Auslieferungszustand.") << "\n";
    // Out of the game's sight, but not gone: the reset did not finish.
    if (!result.notRemovedFolders.isEmpty()) {
        for (const QString& folder : result.notRemovedFolders)
            context.err
                << "larkspool-cli reset: "
                << Cli::tr("»%1« wurde aus dem mods-Ordner genommen, aber nicht vollständig gelöscht.").arg(folder)
                << "\n";
        return context.fail(Cli::tr("Was nicht gelöscht werden konnte, liegt in %1; das Spiel liest diesen Ordner "
                                    "nicht.")
                                .arg(displayPath(result.remainsFolder)));
    }
    return ExitOk;
}

const VerbRegistration registration({
    .name = "reset",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Alles zurücksetzen: Arbeitsdateien wie ausgeliefert, die "
                                 "[StartShips]-Ordner der Modifikationen entfernt (fragt vorher)"),
    .options = {yesOption(), jsonOption()},
    .run = &runReset,
});

} // namespace
} // namespace larkspool::cli
