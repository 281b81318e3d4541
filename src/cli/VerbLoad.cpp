// SPDX-License-Identifier: GPL-3.0-or-later
// load ENTRY GOOD: loads a good into the next free slot of a fleet entry.
#include "CliEditorSupport.h"

#include "editor/Cargo.h"

namespace larkspool::cli {
namespace {

// Resolves ENTRY to an LFNR and GOOD to a catalogue good, then has loadGood place the good. The
// two refusals become failures with their own texts; only a load that succeeded is printed.
int runLoad(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QString problem;
    // resolveEntry and resolveGood report through the same problem string; each failure returns at
    // once, so the string holds only the message of the lookup that failed.
    const auto lfnr = resolveEntry(files, call.argument(0), problem);
    if (!lfnr)
        return context.fail(problem);
    const auto good = resolveGood(ProductCatalogue::load(files), call.argument(1), problem);
    if (!good)
        return context.fail(problem);

    // A refusal changes nothing, not even the amounts a full ship would get.
    const LoadGoodResult result = loadGood(files, *lfnr, good->guid, false);
    // Both refusal cases return, so only LoadGoodOutcome::Loaded falls through to the output
    // below.
    switch (result.outcome) {
    case LoadGoodOutcome::SameGoodTwice:
        return context.fail(fleet_text::sameGoodTwice);
    case LoadGoodOutcome::ShipFull: {
        // The entry's view is read only to name the type and its slot count in the message, e.g. a
        // type with 4 slots gives "alle 4 Ladekammern".
        const FleetEntryView view = fleetEntryView(files, *lfnr);
        return context.fail(
            Cli::tr("Das Schiff ist voll: alle %1 Ladekammern (%2) sind belegt; »%3« wurde nicht geladen.")
                .arg(view.type.slotCount)
                .arg(view.type.shownName(), good->shownName()));
    }
    case LoadGoodOutcome::Loaded:
        break;
    }
    if (call.has("json")) {
        // The result's slot is zero-based and is shown one-based in both forms, so slot 0 prints
        // as Ladekammer 1.
        printJson(context.out,
                  QJsonObject{{QStringLiteral("lfnr"), *lfnr},
                              {QStringLiteral("slot"), result.slot + 1},
                              {QStringLiteral("product"), good->guid},
                              {QStringLiteral("good"), good->local},
                              {QStringLiteral("good_en"), good->englishName()}});
        return ExitOk;
    }
    context.out << Cli::tr("%1 -> Ladekammer %2").arg(good->shownName()).arg(result.slot + 1) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "load",
    .summary = QT_TRANSLATE_NOOP("cli", "Eine Ware in die nächste freie Ladekammer eines Flotteneintrags laden"),
    .arguments = {entryArgument(), goodArgument()},
    .options = {jsonOption()},
    .run = &runLoad,
});

} // namespace
} // namespace larkspool::cli
