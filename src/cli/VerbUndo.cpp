// undo: takes the last change of the working files back (shared with the
// window's Ctrl+Z).
#include "CliEditorSupport.h"

#include "data/EditHistory.h"

namespace larkspool::cli {
namespace {

int runUndo(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "undo", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "undo", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    const EditHistory::Result result = EditHistory(workingFiles(context).folder()).undo();
    if (result.outcome != EditHistory::Outcome::Done)
        return failWith(context, "undo", result.message);
    context.out << "Rückgängig gemacht: " << result.label << "\n";
    return ExitOk;
}

const VerbRegistration registration({"undo", "", "take the last change back (up to 50 steps)", &runUndo});

} // namespace
} // namespace larkspool::cli
