// SPDX-License-Identifier: GPL-3.0-or-later
// redo: makes the change taken back last again (shared with the window's
// Ctrl+Shift+Z).
#include "CliEditorSupport.h"

#include "data/EditHistory.h"

namespace larkspool::cli {
namespace {

// Asks the edit history of the working folder to redo its last undone step. Any outcome other than
// Done fails with the history's own message. The step's label is passed through namesInUiLanguage
// before it is printed in either form.
int runRedo(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    const EditHistory::Result result = EditHistory(files.folder()).redo();
    if (result.outcome != EditHistory::Outcome::Done)
        return context.fail(result.message);
    if (call.has("json")) {
        printJson(context.out, QJsonObject{{QStringLiteral("step"), namesInUiLanguage(files, result.label)}});
        return ExitOk;
    }
    context.out << Cli::tr("Wiederholt: %1").arg(namesInUiLanguage(files, result.label)) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "redo",
    .summary = QT_TRANSLATE_NOOP("cli", "Die zuletzt zurückgenommene Änderung wiederholen"),
    .options = {jsonOption()},
    .run = &runRedo,
});

} // namespace
} // namespace larkspool::cli
