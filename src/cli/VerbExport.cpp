// export FILE: saves the whole setup (fleet, ship types, start conditions)
// as a preset file.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "editor/Preset.h"

namespace larkspool::cli {
namespace {

int runExport(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {});
    if (!parsed.error.isEmpty())
        return usageError(context, "export", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "export", QStringLiteral("expected one FILE"));

    const QString path = parsed.positional.first();
    exportPreset(workingFiles(context), path);
    context.out << "Flotte gespeichert: " << displayPath(path) << "\n";
    return ExitOk;
}

const VerbRegistration registration({"export", "FILE",
                                     "save fleet, ship types and start conditions as a preset (*.larkspool)",
                                     &runExport});

} // namespace
} // namespace larkspool::cli
