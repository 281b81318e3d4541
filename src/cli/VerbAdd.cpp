// add SHIP: adds a ship of that type to the fleet and prints its LFNR.
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runAdd(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "add", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "add", QStringLiteral("expected one SHIP"));

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto type = resolveShip(files, parsed.positional.first(), problem);
    if (!type)
        return failWith(context, "add", problem);
    const AddShipResult result = addShip(files, type->guid);
    if (result.outcome == AddShipOutcome::FleetFull)
        return failWith(context, "add", fleet_text::fleetFull);
    context.out << result.lfnr << "\n";
    return ExitOk;
}

const VerbRegistration registration({"add", "SHIP", "add a ship of a type (GUID or name); prints its LFNR", &runAdd});

} // namespace
} // namespace larkspool::cli
