// restore: unpacks the data pack over the working folder (the delivered state).
#include "Cli.h"

#include "startup/DataPack.h"

#include <QDir>

namespace larkspool::cli {
namespace {

int runRestore(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "restore", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "restore", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));
    QDir().mkpath(context.programDir);
    try {
        BuildAllOrNothing(context.programDir);
    } catch (const Error& error) {
        for (const QString& line : error.message().split(QLatin1Char('\n')))
            context.err << datapack_text::errorTitle << ": " << line << "\n";
        return ExitFailed;
    }
    context.out << "Der Arbeitsordner "
                << QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF"))
                << " wurde aus dem Datenpaket wiederhergestellt.\n";
    return ExitOk;
}

const VerbRegistration registration({"restore", "", "unpack the data pack over the working folder", &runRestore});

} // namespace
} // namespace larkspool::cli
