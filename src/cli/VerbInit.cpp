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
    const bool ok = BuildAllOrNothing(context.programDir, DataPackUi{[&context](const QString& title, const QString& text) {
                              context.err << title << ": " << text << "\n";
                          }});
    if (!ok)
        return ExitFailed;
    context.out << "Der Arbeitsordner " << xmlPath << " wurde angelegt.\n";
    return ExitOk;
}

const VerbRegistration registration({"init", "", "create the working folder from the data pack if missing", &runInit});

} // namespace
} // namespace larkspool::cli
