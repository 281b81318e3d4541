// SPDX-License-Identifier: GPL-3.0-or-later
// undo: takes the last change of the working files back (shared with the
// window's Ctrl+Z).
#include "CliEditorSupport.h"

#include "data/EditHistory.h"

namespace larkspool::cli {
namespace {

int runUndo(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    const EditHistory::Result result = EditHistory(files.folder()).undo();
    if (result.outcome != EditHistory::Outcome::Done)
        return context.fail(result.message);
    if (call.has("json")) {
        printJson(context.out, QJsonObject{{QStringLiteral("step"), namesInUiLanguage(files, result.label)}});
        return ExitOk;
    }
    context.out << Cli::tr("Rückgängig gemacht: %1").arg(namesInUiLanguage(files, result.label)) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "undo",
    .summary = QT_TRANSLATE_NOOP("cli", "Die letzte Änderung zurücknehmen (bis zu 50 Schritte)"),
    .options = {jsonOption()},
    .run = &runUndo,
});

} // namespace
} // namespace larkspool::cli
