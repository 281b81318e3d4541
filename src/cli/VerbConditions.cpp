// SPDX-License-Identifier: GPL-3.0-or-later
// conditions [--warehouse N] [--money-normal N] [--money-advanced N] [--money-expert N]:
// shows the start conditions as the boxes would; with options stores them.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runConditions(Context& context, const Invocation& call)
{
    std::map<StartCondition, qint64> values;
    for (const ConditionOption& option : conditionOptions()) {
        if (call.has(option.option))
            values[option.condition] = call.number(option.option);
    }
    const WorkingFiles files = workingFiles(context);
    if (!values.empty())
        storeStartConditions(files, values);
    if (call.has("json"))
        printJson(context.out, startConditionsJson(files));
    else
        printStartConditions(context.out, files);
    return ExitOk;
}

const VerbRegistration registration({
    .name = "conditions",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Startbedingungen zeigen; mit Optionen diese Werte speichern"),
    .options = withJson(conditionValueOptions()),
    .run = &runConditions,
});

} // namespace
} // namespace larkspool::cli
