// SPDX-License-Identifier: GPL-3.0-or-later
// restore: unpacks the data pack over the working folder (the delivered state).
#include "Cli.h"

#include "startup/DataPack.h"

#include <QDir>

namespace larkspool::cli {
namespace {

int runRestore(Context& context, const Invocation&)
{
    QDir().mkpath(context.programDir);
    try {
        BuildAllOrNothing(context.programDir);
    } catch (const Error& error) {
        for (const QString& line : error.message().split(QLatin1Char('\n')))
            context.err << datapack_text::errorTitle << ": " << line << "\n";
        return ExitFailed;
    }
    context.out << Cli::tr("Der Arbeitsordner %1 wurde aus dem Datenpaket wiederhergestellt.")
                       .arg(QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF")))
                << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "restore",
    .summary = QT_TRANSLATE_NOOP("cli", "Das Datenpaket über den Arbeitsordner entpacken"),
    .run = &runRestore,
});

} // namespace
} // namespace larkspool::cli
