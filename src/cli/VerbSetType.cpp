// set-type SHIP [--slots N] [--capacity N] [--speed N] [--expedition on|off]:
// changes a ship type's settings as the detail panel does; the cargo of the
// fleet's ships of that type follows.
#include "CliEditorSupport.h"

#include "editor/ShipTypeSettings.h"

namespace larkspool::cli {

namespace {

int runSetType(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(
        arguments,
        {QStringLiteral("slots"), QStringLiteral("capacity"), QStringLiteral("speed"), QStringLiteral("expedition")},
        {});
    if (!parsed.error.isEmpty())
        return usageError(context, "set-type", parsed.error);
    if (parsed.positional.size() != 1)
        return usageError(context, "set-type", QStringLiteral("expected one SHIP"));
    if (parsed.options.isEmpty())
        return usageError(context, "set-type", QStringLiteral("nothing to change: give --slots, --capacity, --speed or --expedition"));

    struct Change { ShipTypeProperty property; const char* option; std::optional<int> value; };
    Change changes[] = {{ShipTypeProperty::SlotCount, "slots", {}},
                        {ShipTypeProperty::StackLimit, "capacity", {}},
                        {ShipTypeProperty::Speed, "speed", {}}};
    // Every value is checked before anything is written.
    for (Change& change : changes) {
        const QString name = QLatin1String(change.option);
        if (!parsed.has(name))
            continue;
        const auto number = parseNumber(parsed.options.value(name));
        if (!number)
            return usageError(context, "set-type",
                              QStringLiteral("--%1 needs a whole number, not '%2'").arg(name, parsed.options.value(name)));
        const ValueRange range = shipTypeRange(change.property);
        if (*number < range.minimum || *number > range.maximum)
            return failWith(context, "set-type",
                            QStringLiteral("--%1 %2 liegt außerhalb von %3 bis %4; nichts wurde geändert.")
                                .arg(name).arg(*number).arg(range.minimum).arg(range.maximum));
        change.value = int(*number);
    }
    std::optional<bool> expedition;
    if (parsed.has(QStringLiteral("expedition"))) {
        const QString value = parsed.options.value(QStringLiteral("expedition")).toLower();
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return usageError(context, "set-type", QStringLiteral("--expedition takes on or off"));
        expedition = value == QLatin1String("on");
    }

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto type = resolveShip(files, parsed.positional.first(), problem);
    if (!type)
        return failWith(context, "set-type", problem);
    if (expedition && !type->hasExpeditionAttributes)
        return failWith(context, "set-type",
                        QStringLiteral("%1 hat keine Expeditionswerte; nichts wurde geändert.").arg(type->local));

    // All options are one change: stored together or not at all.
    ShipTypeChanges wanted;
    wanted.slotCount = changes[0].value;
    wanted.stackLimit = changes[1].value;
    wanted.speed = changes[2].value;
    wanted.expedition = expedition;
    changeShipType(files, type->guid, wanted);
    context.out << shipTypeSummary(shipTypeView(files, type->guid)) << "\n";
    return ExitOk;
}

const VerbRegistration registration({"set-type", "SHIP [--slots N] [--capacity N] [--speed N] [--expedition on|off]",
                                     "change a ship type's settings (fleet cargo follows)", &runSetType});

} // namespace
} // namespace larkspool::cli
