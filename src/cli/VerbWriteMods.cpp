// write-mods: writes the fleet and the start conditions as mods into the
// game's mods folder, like the window's "Modifikation erzeugen".
#include "Cli.h"

#include "data/WorkingFiles.h"
#include "editor/StartConditions.h"
#include "modoutput/ModWriter.h"
#include "modoutput/StartConditionRanges.h"
#include "startup/GameLocator.h"
#include "startup/ProgramPaths.h"

#include <map>

namespace larkspool::cli {
namespace {

struct ValueOption
{
    const char* name;
    StartCondition condition;
};

const ValueOption kValueOptions[] = {
    {"warehouse", StartCondition::KontorMaxStack},
    {"money-normal", StartCondition::StartMoneyPlenty},
    {"money-advanced", StartCondition::StartMoneyMedium},
    {"money-expert", StartCondition::StartMoneySpare},
};

int runWriteMods(Context& context, const QStringList& arguments)
{
    QStringList names;
    for (const ValueOption& option : kValueOptions)
        names << QLatin1String(option.name);
    const ParsedArguments parsed = parseArguments(arguments, names, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "write-mods", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "write-mods", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    // A value given on the command line is taken only when the box would
    // show it unchanged: a silently clamped value is not what was asked for.
    std::map<StartCondition, QString> given;
    for (const ValueOption& option : kValueOptions) {
        const QString name = QLatin1String(option.name);
        if (!parsed.has(name))
            continue;
        const QString text = parsed.options.value(name);
        const BoxRange range = startConditionRange(option.condition);
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        const bool plainDigits = !text.isEmpty()
            && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!ok || !plainDigits || value < range.minimum || value > range.maximum) {
            return usageError(context, "write-mods",
                              QStringLiteral("--%1 must be a whole number from %2 to %3 (got '%4')")
                                  .arg(name)
                                  .arg(range.minimum)
                                  .arg(range.maximum)
                                  .arg(text));
        }
        given[option.condition] = QString::number(value);
    }

    const SystemGameSearch search;
    const GameFolderLookup lookup = resolveGameFolders(context.gameDir, search.sources());
    if (!lookup.folders) {
        context.err << "larkspool-cli write-mods: " << lookup.problem << "\n";
        return ExitNoGame;
    }

    const WorkingFiles files(ProgramPaths::forFolder(context.programDir).xmlPath());
    // The stored values as the boxes would show them, unless given.
    std::map<StartCondition, QString> texts;
    for (const StartConditionValue& stored : readStartConditions(files))
        texts[stored.condition] = stored.boxText;
    for (const auto& [condition, text] : given)
        texts[condition] = text;

    const StartConditionTexts values{texts[StartCondition::KontorMaxStack], texts[StartCondition::StartMoneyPlenty],
                                     texts[StartCondition::StartMoneyMedium], texts[StartCondition::StartMoneySpare]};
    const QStringList written = CreateMod(files.folder(), lookup.folders->modPath, values);
    for (const QString& folder : written)
        context.out << folder << "\n";
    return ExitOk;
}

const VerbRegistration registration(
    {"write-mods", "[--warehouse N] [--money-normal N] [--money-advanced N] [--money-expert N]",
     "write the fleet and the start conditions as mods into the game's mods folder", &runWriteMods});

} // namespace
} // namespace larkspool::cli
