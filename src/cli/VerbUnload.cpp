// SPDX-License-Identifier: GPL-3.0-or-later
// unload ENTRY SLOT: empties one cargo slot (1 to 8).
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
    emptySlot(files, *lfnr, int(slot) - 1);
    context.out << Cli::tr("Ladekammer %1 von %2 ist leer.").arg(slot).arg(*lfnr) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "unload",
    .summary = QT_TRANSLATE_NOOP("cli", "Eine Ladekammer leeren"),
    .arguments = {entryArgument(),
                  {QT_TRANSLATE_NOOP("cli", "PLATZ"), QT_TRANSLATE_NOOP("cli", "Die Ladekammer"), Argument::One,
                   wholeNumber(
                       [] {
                           return NumberRange{1, kCargoSlots};
                       },
                       OutOfRange::UsageError)}},
    .run = &runUnload,
});

} // namespace
} // namespace larkspool::cli
