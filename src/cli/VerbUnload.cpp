// unload ENTRY SLOT: empties one cargo slot (1 to 8).
#include "CliEditorSupport.h"

#include "editor/Cargo.h"

namespace larkspool::cli {
namespace {

int runUnload(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "unload", parsed.error);
    if (parsed.positional.size() != 2)
        return usageError(context, "unload", QStringLiteral("expected ENTRY and SLOT"));
    const auto slot = parseNumber(parsed.positional.at(1));
    if (!slot || *slot < 1 || *slot > kCargoSlots)
        return usageError(context, "unload", QStringLiteral("SLOT must be 1 to 8, not '%1'").arg(parsed.positional.at(1)));

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto lfnr = resolveEntry(files, parsed.positional.at(0), problem);
    if (!lfnr)
        return failWith(context, "unload", problem);
    emptySlot(files, *lfnr, int(*slot) - 1);
    context.out << "Ladekammer " << *slot << " von " << *lfnr << " ist leer.\n";
    return ExitOk;
}

const VerbRegistration registration({"unload", "ENTRY SLOT", "empty a cargo slot (1 to 8)", &runUnload});

} // namespace
} // namespace larkspool::cli
