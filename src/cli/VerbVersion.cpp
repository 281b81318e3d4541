// SPDX-License-Identifier: GPL-3.0-or-later
// version: prints the program's version (as --version does).
#include "CliEditorSupport.h"
#include "CommandLine.h"

#include "startup/AppVersion.h"

namespace larkspool::cli {
namespace {

int runVersion(Context& context, const Invocation& call)
{
    if (call.has("json")) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("program"), QStringLiteral("larkspool-cli")},
                              {QStringLiteral("programVersion"), GetAppVersionStr()}});
        return ExitOk;
    }
    context.out << versionLine() << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "version",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Programmversion ausgeben"),
    .options = {jsonOption()},
    .run = &runVersion,
});

} // namespace
} // namespace larkspool::cli
