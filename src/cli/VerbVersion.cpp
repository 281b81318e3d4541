// SPDX-License-Identifier: GPL-3.0-or-later
// version: prints the program's version (as --version does).
#include "Cli.h"

#include "startup/AppVersion.h"

namespace larkspool::cli {
namespace {

int runVersion(Context& context, const Invocation&)
{
    context.out << GetAppVersionStr() << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "version",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Programmversion ausgeben"),
    .run = &runVersion,
});

} // namespace
} // namespace larkspool::cli
