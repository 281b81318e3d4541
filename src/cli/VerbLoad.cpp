// load ENTRY GOOD: loads a good into the next free slot of a fleet entry.
#include "CliEditorSupport.h"

#include "editor/Cargo.h"

namespace larkspool::cli {
namespace {

int runLoad(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "load", parsed.error);
    if (parsed.positional.size() != 2)
        return usageError(context, "load", QStringLiteral("expected ENTRY and GOOD"));

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto lfnr = resolveEntry(files, parsed.positional.at(0), problem);
    if (!lfnr)
        return failWith(context, "load", problem);
    const auto good = resolveGood(ProductCatalogue::load(files), parsed.positional.at(1), problem);
    if (!good)
        return failWith(context, "load", problem);

    // A refusal changes nothing, not even the amounts a full ship would get.
    const LoadGoodResult result = loadGood(files, *lfnr, good->guid, false);
    switch (result.outcome) {
    case LoadGoodOutcome::SameGoodTwice:
        return failWith(context, "load", fleet_text::sameGoodTwice);
    case LoadGoodOutcome::ShipFull: {
        const FleetEntryView view = fleetEntryView(files, *lfnr);
        return failWith(context, "load",
                        QStringLiteral("Das Schiff ist voll: alle %1 Ladekammern (%2) sind belegt; »%3« wurde nicht geladen.")
                            .arg(view.type.slotCount)
                            .arg(view.type.local, good->local));
    }
    case LoadGoodOutcome::Loaded:
        break;
    }
    context.out << good->local << " -> Ladekammer " << (result.slot + 1) << "\n";
    return ExitOk;
}

const VerbRegistration registration({"load", "ENTRY GOOD", "load a good (GUID or name) into the next free slot", &runLoad});

} // namespace
} // namespace larkspool::cli
