// import FILE [--yes]: replaces fleet, ship types and start conditions with
// those of a preset file, after checking it completely and asking.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "editor/Preset.h"

namespace larkspool::cli {
namespace {

int runImport(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {QStringLiteral("yes")});
    if (!parsed.error.isEmpty())
        return usageError(context, "import", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "import", QStringLiteral("expected one FILE"));

    const QString path = parsed.positional.first();
    const WorkingFiles files = workingFiles(context);
    // The whole file is checked before the question: a refused file changes nothing.
    const PresetReading reading = readPreset(files, path);
    if (!reading.preset)
        return failWith(context, "import", presetRefusalText(path, reading.problem));

    if (!parsed.has(QStringLiteral("yes"))) {
        const QString question =
            QStringLiteral("Die Flotte »%1« ersetzt die Flotte, die Einstellungen aller Schiffstypen und die "
                           "Startbedingungen.\nMit »larkspool-cli undo« lässt sich das zurücknehmen.\nLaden?")
                .arg(displayPath(path));
        if (!context.confirm(question))
            return failWith(context, "import", QStringLiteral("Abgebrochen; nichts wurde geändert."));
    }

    const PresetImportResult result = applyPreset(files, *reading.preset, presetImportLabel(path));
    context.out << "Flotte geladen: " << result.ships << (result.ships == 1 ? " Schiff" : " Schiffe");
    if (result.changedFiles.isEmpty())
        context.out << "; die Arbeitsdateien hatten schon diesen Stand.\n";
    else
        context.out << "; geändert: " << result.changedFiles.join(QStringLiteral(", ")) << "\n";
    return ExitOk;
}

const VerbRegistration registration({"import", "FILE [--yes]",
                                     "replace fleet, ship types and start conditions by a preset (asks first)",
                                     &runImport});

} // namespace
} // namespace larkspool::cli
