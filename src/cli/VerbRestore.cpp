// restore: unpacks the data pack over the working folder (the delivered state).
#include "Cli.h"

#include "startup/DataPack.h"

#include <QDir>

namespace larkspool::cli {
namespace {

int runRestore(Context& context, const Invocation&)
{
    QDir().mkpath(context.programDir);
    const bool ok = BuildAllOrNothing(context.programDir, DataPackUi{[&context](const QString& title, const QString& text) {
                              context.err << title << ": " << text << "\n";
                          }});
    if (!ok)
        return ExitFailed;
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
