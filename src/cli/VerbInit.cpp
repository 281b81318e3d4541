// SPDX-License-Identifier: GPL-3.0-or-later
// init: creates the working folder from the data pack, as the first start does.
#include "CliEditorSupport.h"

#include "startup/DataPack.h"

#include <QDir>

namespace larkspool::cli {
namespace {

// Builds the working folder only when workingFolderExists finds none, and reports the outcome as
// text or JSON. The JSON field "created" is false for a folder that was already there and true
// after a build.
int runInit(Context& context, const Invocation& call)
{
    const QString xmlPath = QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF"));
    auto printJsonResult = [&](bool created) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("workingFolder"), xmlPath}, {QStringLiteral("created"), created}});
        return ExitOk;
    };
    if (workingFolderExists(context.programDir)) {
        if (call.has("json"))
            return printJsonResult(false);
        context.out << Cli::tr("Der Arbeitsordner %1 ist bereits vorhanden.").arg(xmlPath) << "\n";
        return ExitOk;
    }
    // The program folder is made first so that BuildAllOrNothing has a folder to build into; the
    // result of mkpath is not checked here.
    QDir().mkpath(context.programDir);
    try {
        BuildAllOrNothing(context.programDir);
    } catch (const Error& error) {
        // A message of several lines is split so that every line carries the data-pack error title
        // on stderr. The exit code is ExitFailed, without going through context.fail.
        for (const QString& line : error.message().split(QLatin1Char('\n')))
            context.err << datapack_text::errorTitle << ": " << line << "\n";
        return ExitFailed;
    }
    if (call.has("json"))
        return printJsonResult(true);
    context.out << Cli::tr("Der Arbeitsordner %1 wurde angelegt.").arg(xmlPath) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "init",
    .summary = QT_TRANSLATE_NOOP("cli", "Den Arbeitsordner aus dem Datenpaket anlegen, wenn er fehlt"),
    .options = {jsonOption()},
    .run = &runInit,
});

} // namespace
} // namespace larkspool::cli
