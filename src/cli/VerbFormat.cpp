// format FILE...: rewrites XML files in the program's formatted layout.
#include "Cli.h"

#include "data/Error.h"
#include "data/XmlHelpers.h"

namespace larkspool::cli {
namespace {

int runFormat(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "format", parsed.error);
    if (parsed.positional.isEmpty())
        return usageError(context, "format", QStringLiteral("no file given"));
    int result = ExitOk;
    for (const QString& file : parsed.positional) {
        try {
            FormatXMLFile(file);
            context.out << "formatted " << file << "\n";
        } catch (const Error& error) {
            context.err << "larkspool-cli format: " << error.message() << "\n";
            result = ExitFailed;
        }
    }
    return result;
}

const VerbRegistration registration({"format", "FILE...", "rewrite XML files in the formatted layout", &runFormat});

} // namespace
} // namespace larkspool::cli
