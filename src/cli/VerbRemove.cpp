// SPDX-License-Identifier: GPL-3.0-or-later
// remove ENTRY: removes a fleet entry (LFNR or position).
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

// Resolves ENTRY to an LFNR and removes that entry with no question asked. It reports the LFNR and
// the fleet size that removeShip returns.
int runRemove(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto lfnr = resolveEntry(files, call.argument(0), problem);
    if (!lfnr)
        return context.fail(problem);
    // The result is not checked for failure; only its fleetSize is used in the output.
    const RemoveShipResult result = removeShip(files, *lfnr);
    if (call.has("json")) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("lfnr"), *lfnr}, {QStringLiteral("fleetSize"), result.fleetSize}});
        return ExitOk;
    }
    context.out << Cli::tr("Entfernt: %1 (%2 Schiffe in der Flotte)").arg(*lfnr).arg(result.fleetSize) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "remove",
    .summary = QT_TRANSLATE_NOOP("cli", "Einen Flotteneintrag entfernen"),
    .arguments = {entryArgument()},
    .options = {jsonOption()},
    .run = &runRemove,
});

} // namespace
} // namespace larkspool::cli
