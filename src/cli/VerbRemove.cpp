// remove ENTRY: removes a fleet entry (LFNR or position).
#include "CliEditorSupport.h"

namespace larkspool::cli {
namespace {

int runRemove(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "remove", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "remove", QStringLiteral("expected one ENTRY"));

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto lfnr = resolveEntry(files, parsed.positional.first(), problem);
    if (!lfnr)
        return failWith(context, "remove", problem);
    const RemoveShipResult result = removeShip(files, *lfnr);
    context.out << "Entfernt: " << *lfnr << " (" << result.fleetSize << " Schiffe in der Flotte)\n";
    return ExitOk;
}

const VerbRegistration registration({"remove", "ENTRY", "remove a fleet entry (LFNR or position)", &runRemove});

} // namespace
} // namespace larkspool::cli
