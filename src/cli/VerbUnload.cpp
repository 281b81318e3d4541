// SPDX-License-Identifier: GPL-3.0-or-later
// unload ENTRY SLOT: empties one loaded cargo slot (1 to 8).
#include "CliEditorSupport.h"

#include "editor/Cargo.h"

namespace larkspool::cli {
namespace {

int runUnload(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto lfnr = resolveEntry(files, call.argument(0), problem);
    if (!lfnr)
        return context.fail(problem);
    const qint64 slot = call.argumentNumber(1);
    switch (unloadSlot(files, *lfnr, int(slot) - 1)) {
    case UnloadSlotOutcome::AlreadyEmpty:
        return context.fail(
            Cli::tr("Ladekammer %1 von %2 ist schon leer; nichts wurde geändert.").arg(slot).arg(*lfnr));
    case UnloadSlotOutcome::BeyondSlotCount: {
        const FleetEntryView view = fleetEntryView(files, *lfnr);
        return context.fail(Cli::tr("%1 hat nur %2 Ladekammern; nichts wurde geändert.")
                                .arg(view.type.shownName())
                                .arg(view.type.slotCount));
    }
    case UnloadSlotOutcome::Emptied:
        break;
    }
    if (call.has("json")) {
        printJson(context.out, QJsonObject{{QStringLiteral("lfnr"), *lfnr}, {QStringLiteral("slot"), slot}});
        return ExitOk;
    }
    context.out << Cli::tr("Ladekammer %1 von %2 ist leer.").arg(slot).arg(*lfnr) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "unload",
    .summary = QT_TRANSLATE_NOOP("cli", "Eine Ladekammer leeren"),
    .arguments = {entryArgument(),
                  {QT_TRANSLATE_NOOP("cli", "PLATZ"), QT_TRANSLATE_NOOP("cli", "Die Ladekammer"), Argument::One,
                   wholeNumber([] {
                       return NumberRange{1, kCargoSlots};
                   })}},
    .options = {jsonOption()},
    .run = &runUnload,
});

} // namespace
} // namespace larkspool::cli
