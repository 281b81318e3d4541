// SPDX-License-Identifier: GPL-3.0-or-later
// reset-type SHIP [--slots] [--capacity] [--speed]: restores standard values
// as the reset buttons do; all three when none is named.
#include "CliEditorSupport.h"

#include "editor/ShipTypeSettings.h"

namespace larkspool::cli {
namespace {

// Resolves SHIP, chooses which of the three properties to restore, restores them, and prints the
// type as read back from the working files.
int runResetType(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto type = resolveShip(files, call.argument(0), problem);
    if (!type)
        return context.fail(problem);

    // Pairs each property with its option name; the names have to match the options in the
    // registration below, or a flag would never be seen.
    const std::pair<ShipTypeProperty, const char*> properties[] = {{ShipTypeProperty::SlotCount, "slots"},
                                                                   {ShipTypeProperty::StackLimit, "capacity"},
                                                                   {ShipTypeProperty::Speed, "speed"}};
    // E.g. only --speed gives chosen = {Speed}; with no flag all three are chosen, in table order.
    const bool namesAny = call.has("slots") || call.has("capacity") || call.has("speed");
    QList<ShipTypeProperty> chosen;
    for (const auto& [property, option] : properties) {
        if (!namesAny || call.has(option))
            chosen << property;
    }
    restoreStandardValues(files, type->guid, chosen);
    // The view is read after the restore, so the printed values are the stored ones.
    const ShipTypeView changed = shipTypeView(files, type->guid);
    if (call.has("json"))
        printJson(context.out, shipTypeJson(changed));
    else
        context.out << shipTypeSummary(changed) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "reset-type",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Die Standardwerte eines Schiffstyps herstellen (alle drei, wenn keiner "
                                 "genannt ist)"),
    .arguments = {shipArgument()},
    .options = {{"slots", QT_TRANSLATE_NOOP("cli", "Ladekammern")},
                {"capacity", QT_TRANSLATE_NOOP("cli", "Ladekapazität")},
                {"speed", QT_TRANSLATE_NOOP("cli", "Geschwindigkeit")},
                jsonOption()},
    .run = &runResetType,
});

} // namespace
} // namespace larkspool::cli
