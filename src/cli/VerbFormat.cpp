// SPDX-License-Identifier: GPL-3.0-or-later
// format FILE...: rewrites XML files in the program's formatted layout.
#include "CliEditorSupport.h"

#include "data/Error.h"
#include "data/XmlHelpers.h"

#include <QJsonArray>

namespace larkspool::cli {
namespace {

int runFormat(Context& context, const Invocation& call)
{
    // A failing file does not stop the loop, so every file is tried. Each failure is reported
    // through context.fail, and result keeps the code of the last one.
    int result = ExitOk;
    QStringList formatted;
    for (const QString& file : call.arguments()) {
        try {
            FormatXMLFile(file);
            formatted << file;
            // In text mode each file is reported as soon as it is formatted.
            if (!call.has("json"))
                context.out << Cli::tr("formatiert: %1").arg(file) << "\n";
        } catch (const Error& error) {
            result = context.fail(error.message());
        }
    }
    // In JSON mode a single object at the end lists only the files that were formatted; failures
    // have already been reported separately.
    if (call.has("json"))
        printJson(context.out, QJsonObject{{QStringLiteral("formatted"), QJsonArray::fromStringList(formatted)}});
    // The result is the failure code if any file failed, even when the others were formatted.
    return result;
}

const VerbRegistration registration({
    .name = "format",
    .summary = QT_TRANSLATE_NOOP("cli", "XML-Dateien im Format des Programms neu schreiben"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "DATEI"), QT_TRANSLATE_NOOP("cli", "Eine XML-Datei; mehrere möglich"),
                   Argument::OneOrMore}},
    .options = {jsonOption()},
    .run = &runFormat,
    .developer = true,
});

} // namespace
} // namespace larkspool::cli
