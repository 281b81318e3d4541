// SPDX-License-Identifier: GPL-3.0-or-later
// locate-game: the game search without asking; prints GAMEPATH.
#include "CliEditorSupport.h"

#include "startup/GameLocator.h"

namespace larkspool::cli {
namespace {

// Resolves the game folders from context.gameDir and the system search sources, with no question,
// and fails with ExitNoGame when nothing is found. Text output is the game path alone; JSON adds
// the mods path.
int runLocateGame(Context& context, const Invocation& call)
{
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);
    if (call.has("json")) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("gameDir"), lookup.folders->gamePath},
                              {QStringLiteral("modsDir"), lookup.folders->modPath}});
        return ExitOk;
    }
    context.out << lookup.folders->gamePath << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "locate-game",
    .summary = QT_TRANSLATE_NOOP("cli", "Den Spielordner suchen und ausgeben"),
    .options = {jsonOption()},
    .run = &runLocateGame,
});

} // namespace
} // namespace larkspool::cli
