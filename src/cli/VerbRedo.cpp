// redo: makes the change taken back last again (shared with the window's
// Ctrl+Shift+Z).
#include "CliEditorSupport.h"

#include "data/EditHistory.h"

namespace larkspool::cli {
namespace {

int runRedo(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "redo", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "redo", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    const EditHistory::Result result = EditHistory(workingFiles(context).folder()).redo();
    if (result.outcome != EditHistory::Outcome::Done)
        return failWith(context, "redo", result.message);
    context.out << "Wiederholt: " << result.label << "\n";
    return ExitOk;
}

const VerbRegistration registration({"redo", "", "make the change taken back last again", &runRedo});

} // namespace
} // namespace larkspool::cli
