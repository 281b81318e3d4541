// version: prints the program's version.
#include "Cli.h"

#include "startup/AppVersion.h"

namespace larkspool::cli {
namespace {

int runVersion(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "version", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "version", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));
    context.out << GetAppVersionStr() << "\n";
    return ExitOk;
}

const VerbRegistration registration({"version", "", "print the program version", &runVersion});

} // namespace
} // namespace larkspool::cli
