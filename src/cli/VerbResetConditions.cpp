// reset-conditions [--warehouse] [--money-normal] [--money-advanced] [--money-expert]:
// the reset buttons of the start conditions; all four when none is named.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runResetConditions(Context& context, const QStringList& arguments)
{
    QStringList flags;
    for (const ConditionOption& option : conditionOptions())
        flags << QLatin1String(option.option);
    const ParsedArguments parsed = parseArguments(arguments, {}, flags);
    if (!parsed.error.isEmpty())
        return usageError(context, "reset-conditions", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "reset-conditions",
                          QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    const WorkingFiles files = workingFiles(context);
    const bool all = parsed.options.isEmpty();
    QList<StartCondition> chosen;
    for (const ConditionOption& option : conditionOptions()) {
        if (all || parsed.has(QLatin1String(option.option)))
            chosen << option.condition;
    }
    resetStartConditions(files, chosen);
    printStartConditions(context.out, files);
    return ExitOk;
}

const VerbRegistration registration(
    {"reset-conditions", "[--warehouse] [--money-normal] [--money-advanced] [--money-expert]",
     "restore standard start conditions (all four when none is named)", &runResetConditions});

} // namespace
} // namespace larkspool::cli
