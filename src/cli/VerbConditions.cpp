// conditions [--warehouse N] [--money-normal N] [--money-advanced N] [--money-expert N]:
// shows the start conditions as the boxes would; with options stores them.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runConditions(Context& context, const QStringList& arguments)
{
    QStringList valueOptions;
    for (const ConditionOption& option : conditionOptions())
        valueOptions << QLatin1String(option.option);
    const ParsedArguments parsed = parseArguments(arguments, valueOptions, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "conditions", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "conditions",
                          QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    std::map<StartCondition, qint64> values;
    for (const ConditionOption& option : conditionOptions()) {
        const QString name = QLatin1String(option.option);
        if (!parsed.has(name))
            continue;
        const auto number = parseNumber(parsed.options.value(name));
        if (!number)
            return usageError(context, "conditions",
                              QStringLiteral("--%1 needs a whole number, not '%2'").arg(name, parsed.options.value(name)));
        const BoxRange range = startConditionRange(option.condition);
        if (*number < range.minimum || *number > range.maximum)
            return failWith(context, "conditions",
                            QStringLiteral("--%1 %2 liegt außerhalb von %3 bis %4; nichts wurde gespeichert.")
                                .arg(name).arg(*number).arg(range.minimum).arg(range.maximum));
        values[option.condition] = *number;
    }

    const WorkingFiles files = workingFiles(context);
    if (!values.empty())
        storeStartConditions(files, values);
    printStartConditions(context.out, files);
    return ExitOk;
}

const VerbRegistration registration(
    {"conditions", "[--warehouse N] [--money-normal N] [--money-advanced N] [--money-expert N]",
     "show the start conditions; with options store them", &runConditions});

} // namespace
} // namespace larkspool::cli
