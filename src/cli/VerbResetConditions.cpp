// SPDX-License-Identifier: GPL-3.0-or-later
// reset-conditions [--warehouse] [--money-normal] [--money-advanced] [--money-expert]:
// the reset buttons of the start conditions; all four when none is named.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runResetConditions(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QList<StartCondition> chosen;
    bool namesAny = false;
    // First pass: namesAny becomes true as soon as any condition option is present on the call.
    for (const ConditionOption& option : conditionOptions())
        namesAny = namesAny || call.has(option.option);
    // Second pass: with none named, every condition is chosen; otherwise only the named ones, in
    // the order of conditionOptions. E.g. --warehouse alone chooses a single condition.
    for (const ConditionOption& option : conditionOptions()) {
        if (!namesAny || call.has(option.option))
            chosen << option.condition;
    }
    // The conditions are read back from the working files afterwards, so the output shows what was
    // stored.
    resetStartConditions(files, chosen);
    if (call.has("json"))
        printJson(context.out, startConditionsJson(files));
    else
        printStartConditions(context.out, files);
    return ExitOk;
}

// Builds the flags from the same conditionOptions table that runResetConditions looks them up in,
// so flags and lookups stay in step. The JSON option is added last.
std::vector<Option> conditionFlags()
{
    std::vector<Option> flags;
    for (const ConditionOption& option : conditionOptions())
        flags.push_back({option.option, option.label});
    flags.push_back(jsonOption());
    return flags;
}

const VerbRegistration registration({
    .name = "reset-conditions",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Die Standardwerte der Startbedingungen herstellen (alle vier, wenn "
                                 "keine genannt ist)"),
    .options = conditionFlags(),
    .run = &runResetConditions,
});

} // namespace
} // namespace larkspool::cli
