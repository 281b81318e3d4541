// SPDX-License-Identifier: GPL-3.0-or-later
// export FILE: saves the whole setup (fleet, ship types, start conditions)
// as a preset file.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "editor/Preset.h"

namespace larkspool::cli {
namespace {

int runExport(Context& context, const Invocation& call)
{
    const QString path = call.argument(0);
    // Checked before asking: a folder or a device is refused at once.
    if (presetTarget(path).exists && !call.has("force")
        && !context.confirm(Cli::tr("»%1« gibt es schon. Ersetzen?").arg(displayPath(path))))
        return context.fail(Cli::tr("Abgebrochen; nichts wurde geändert."));
    exportPreset(workingFiles(context), path);
    if (call.has("json")) {
        printJson(context.out, QJsonObject{{QStringLiteral("file"), displayPath(path)}});
        return ExitOk;
    }
    context.out << Cli::tr("Flotte gespeichert: %1").arg(displayPath(path)) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "export",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Flotte, Schiffstypen und Startbedingungen als Vorlage (*.larkspool) "
                                 "speichern"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "DATEI"), QT_TRANSLATE_NOOP("cli", "Die Vorlagendatei, die entsteht")}},
    .options = {{"force", QT_TRANSLATE_NOOP("cli", "Eine vorhandene Datei ohne Nachfrage ersetzen")}, jsonOption()},
    .run = &runExport,
});

} // namespace
} // namespace larkspool::cli
