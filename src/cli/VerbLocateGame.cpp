// locate-game: the game search without asking; prints GAMEPATH.
#include "Cli.h"

#include "startup/GameLocator.h"

namespace larkspool::cli {
namespace {

int runLocateGame(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "locate-game", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "locate-game",
                          QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));
    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders) {
        context.err << "larkspool-cli locate-game: " << lookup.problem << "\n";
        return ExitNoGame;
    }
    context.out << lookup.folders->gamePath << "\n";
    return ExitOk;
}

const VerbRegistration registration({"locate-game", "", "find the game folder and print it", &runLocateGame});

} // namespace
} // namespace larkspool::cli
