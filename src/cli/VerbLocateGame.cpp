// SPDX-License-Identifier: GPL-3.0-or-later
// locate-game: the game search without asking; prints GAMEPATH.
#include "Cli.h"

#include "startup/GameLocator.h"

namespace larkspool::cli {
namespace {

int runLocateGame(Context& context, const Invocation&)
{
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);
    context.out << lookup.folders->gamePath << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "locate-game",
    .summary = QT_TRANSLATE_NOOP("cli", "Den Spielordner suchen und ausgeben"),
    .run = &runLocateGame,
});

} // namespace
} // namespace larkspool::cli
