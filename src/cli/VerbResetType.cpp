// reset-type SHIP [--slots] [--capacity] [--speed]: restores standard values
// as the reset buttons do; all three when none is named.
#include "CliEditorSupport.h"

#include "editor/ShipTypeSettings.h"

namespace larkspool::cli {

namespace {

int runResetType(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(
        arguments, {}, {QStringLiteral("slots"), QStringLiteral("capacity"), QStringLiteral("speed")});
    if (!parsed.error.isEmpty())
        return usageError(context, "reset-type", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "reset-type", QStringLiteral("expected one SHIP"));

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto type = resolveShip(files, parsed.positional.first(), problem);
    if (!type)
        return failWith(context, "reset-type", problem);

    const bool all = parsed.options.isEmpty();
    const std::pair<ShipTypeProperty, const char*> properties[] = {{ShipTypeProperty::SlotCount, "slots"},
                                                                   {ShipTypeProperty::StackLimit, "capacity"},
                                                                   {ShipTypeProperty::Speed, "speed"}};
    QList<ShipTypeProperty> chosen;
    for (const auto& [property, option] : properties) {
        if (all || parsed.has(QLatin1String(option)))
            chosen << property;
    }
    restoreStandardValues(files, type->guid, chosen);
    context.out << shipTypeSummary(shipTypeView(files, type->guid)) << "\n";
    return ExitOk;
}

const VerbRegistration registration({"reset-type", "SHIP [--slots] [--capacity] [--speed]",
                                     "restore a ship type's standard values (all three when none is named)",
                                     &runResetType});

} // namespace
} // namespace larkspool::cli
