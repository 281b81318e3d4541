// SPDX-License-Identifier: GPL-3.0-or-later
// import FILE [--yes]: replaces fleet, ship types and start conditions with
// those of a preset file, after checking it completely and asking.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "editor/Preset.h"

#include <QJsonArray>

namespace larkspool::cli {
namespace {

// Reads and checks the preset before anything else. It then asks unless --yes is given, applies
// the preset and reports the number of ships and the changed working files, as text or as one JSON
// object.
int runImport(Context& context, const Invocation& call)
{
    const QString path = call.argument(0);
    const WorkingFiles files = workingFiles(context);
    // The whole file is checked before the question: a refused file changes nothing.
    const PresetReading reading = readPreset(files, path);
    // With no preset, the problem recorded by the reading goes into the refusal text, and the
    // command ends before the question and before any write.
    if (!reading.preset)
        return context.fail(presetRefusalText(path, reading.problem));

    // Without --yes, a declined answer ends with a failure and nothing applied; with --yes the
    // question is skipped entirely.
    if (!call.has("yes")) {
        const QString question =
            Cli::tr("Die Flotte »%1« ersetzt die Flotte, die Einstellungen aller Schiffstypen und die "
                    "Startbedingungen.\nMit »larkspool-cli undo« lässt sich das zurücknehmen.\nLaden?")
                .arg(displayPath(path));
        if (!context.confirm(question))
            return context.fail(Cli::tr("Abgebrochen; nichts wurde geändert."));
    }

    // Reached only after a successful reading and a confirmed or skipped question, so
    // *reading.preset is set here.
    const PresetImportResult result = applyPreset(files, *reading.preset, presetImportLabel(path));
    if (call.has("json")) {
        printJson(context.out,
                  QJsonObject{{QStringLiteral("file"), displayPath(path)},
                              {QStringLiteral("ships"), result.ships},
                              {QStringLiteral("changedFiles"), QJsonArray::fromStringList(result.changedFiles)}});
        return ExitOk;
    }
    // Exactly one ship takes the singular text; every other count, zero included, takes the
    // plural, e.g. 3 prints "Flotte geladen: 3 Schiffe".
    context.out << (result.ships == 1 ? Cli::tr("Flotte geladen: 1 Schiff")
                                      : Cli::tr("Flotte geladen: %1 Schiffe").arg(result.ships));
    // An empty list of changed files is still a success: the working files already held the
    // preset's state.
    if (result.changedFiles.isEmpty())
        context.out << Cli::tr("; die Arbeitsdateien hatten schon diesen Stand.") << "\n";
    else
        context.out << Cli::tr("; geändert: %1").arg(result.changedFiles.join(QStringLiteral(", "))) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "import",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Flotte, Schiffstypen und Startbedingungen durch eine Vorlage ersetzen "
                                 "(fragt vorher)"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "DATEI"), QT_TRANSLATE_NOOP("cli", "Die Vorlagendatei (*.larkspool)")}},
    .options = {yesOption(), jsonOption()},
    .run = &runImport,
});

} // namespace
} // namespace larkspool::cli
