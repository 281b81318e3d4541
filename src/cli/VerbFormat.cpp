// SPDX-License-Identifier: GPL-3.0-or-later
// format FILE...: rewrites XML files in the program's formatted layout.
#include "Cli.h"

#include "data/Error.h"
#include "data/XmlHelpers.h"

namespace larkspool::cli {
namespace {

int runFormat(Context& context, const Invocation& call)
{
    int result = ExitOk;
    for (const QString& file : call.arguments()) {
        try {
            FormatXMLFile(file);
            context.out << Cli::tr("formatiert: %1").arg(file) << "\n";
        } catch (const Error& error) {
            result = context.fail(error.message());
        }
    }
    return result;
}

const VerbRegistration registration({
    .name = "format",
    .summary = QT_TRANSLATE_NOOP("cli", "XML-Dateien im Format des Programms neu schreiben"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "DATEI"), QT_TRANSLATE_NOOP("cli", "Eine XML-Datei; mehrere möglich"),
                   Argument::OneOrMore}},
    .run = &runFormat,
});

} // namespace
} // namespace larkspool::cli
