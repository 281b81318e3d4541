// SPDX-License-Identifier: GPL-3.0-or-later
// add SHIP: adds a ship of that type to the fleet and prints its LFNR.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runAdd(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QString problem;
    // When the argument names no ship type, resolveShip returns nothing and fills `problem`, which
    // is then reported as the failure.
    const auto type = resolveShip(files, call.argument(0), problem);
    if (!type)
        return context.fail(problem);
    const AddShipResult result = addShip(files, type->guid);
    // A full fleet is reported with the shared fleet text.
    if (result.outcome == AddShipOutcome::FleetFull)
        return context.fail(fleet_text::fleetFull);
    if (call.has("json")) {
        // pos and fleetSize both carry result.fleetSize, so they are the same number under two
        // keys.
        printJson(context.out,
                  QJsonObject{{QStringLiteral("lfnr"), result.lfnr},
                              {QStringLiteral("guid"), type->guid},
                              {QStringLiteral("name"), type->local},
                              {QStringLiteral("name_en"), type->englishName()},
                              {QStringLiteral("pos"), result.fleetSize},
                              {QStringLiteral("fleetSize"), result.fleetSize}});
        return ExitOk;
    }
    // Without --json the only output is the LFNR on one line, which a script can capture directly.
    context.out << result.lfnr << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "add",
    .summary = QT_TRANSLATE_NOOP("cli", "Der Flotte ein Schiff eines Typs hinzufügen; gibt seine LFNR aus"),
    .arguments = {shipArgument()},
    .options = {jsonOption()},
    .run = &runAdd,
});

} // namespace
} // namespace larkspool::cli
