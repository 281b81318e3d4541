// init: creates the working folder from the data pack, as the first start does.
#include "Cli.h"

#include "startup/DataPack.h"

#include <QDir>

namespace larkspool::cli {
namespace {

int runInit(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "init", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "init", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));
    const QString xmlPath = QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF"));
    if (workingFolderExists(context.programDir)) {
        context.out << "Der Arbeitsordner " << xmlPath << " ist bereits vorhanden.\n";
        return ExitOk;
    }
    QDir().mkpath(context.programDir);
    try {
        BuildAllOrNothing(context.programDir);
    } catch (const Error& error) {
        for (const QString& line : error.message().split(QLatin1Char('\n')))
            context.err << datapack_text::errorTitle << ": " << line << "\n";
        return ExitFailed;
    }
    context.out << "Der Arbeitsordner " << xmlPath << " wurde angelegt.\n";
    return ExitOk;
}

const VerbRegistration registration({"init", "", "create the working folder from the data pack if missing", &runInit});

} // namespace
} // namespace larkspool::cli
