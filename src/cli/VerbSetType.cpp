// SPDX-License-Identifier: GPL-3.0-or-later
// set-type SHIP [--slots N] [--capacity N] [--speed N] [--expedition on|off]:
// changes a ship type's settings as the detail panel does; the cargo of the
// fleet's ships of that type follows.
#include "CliEditorSupport.h"

#include "editor/ShipTypeSettings.h"

namespace larkspool::cli {
namespace {

int runSetType(Context& context, const Invocation& call)
{
    // The numbers are in their ranges already (see the options below).
    auto given = [&call](const char* option) {
        return call.has(option) ? std::optional<int>(int(call.number(option))) : std::nullopt;
    };
    std::optional<bool> expedition;
    if (call.has("expedition"))
        expedition = call.value("expedition") == QLatin1String("on");

    const WorkingFiles files = workingFiles(context);
    QString problem;
    const auto type = resolveShip(files, call.argument(0), problem);
    if (!type)
        return context.fail(problem);
    if (expedition && !type->hasExpeditionAttributes)
        return context.fail(Cli::tr("%1 hat keine Expeditionswerte; nichts wurde geändert.").arg(type->shownName()));

    // All options are one change: stored together or not at all.
    ShipTypeChanges wanted;
    wanted.slotCount = given("slots");
    wanted.stackLimit = given("capacity");
    wanted.speed = given("speed");
    wanted.expedition = expedition;
    changeShipType(files, type->guid, wanted);
    const ShipTypeView changed = shipTypeView(files, type->guid);
    if (call.has("json"))
        printJson(context.out, shipTypeJson(changed));
    else
        context.out << shipTypeSummary(changed) << "\n";
    return ExitOk;
}

// A setting's number box: a value outside its range is a usage error, nothing written.
ValueRule boxValue(ShipTypeProperty property)
{
    return wholeNumber([property] {
        const ValueRange range = shipTypeRange(property);
        return NumberRange{range.minimum, range.maximum};
    });
}

const VerbRegistration registration({
    .name = "set-type",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Einstellungen eines Schiffstyps ändern (die Ladung der Flotte folgt)"),
    .arguments = {shipArgument()},
    .options = {{"slots", QT_TRANSLATE_NOOP("cli", "Ladekammern"), "N", boxValue(ShipTypeProperty::SlotCount)},
                {"capacity", QT_TRANSLATE_NOOP("cli", "Ladekapazität"), "N", boxValue(ShipTypeProperty::StackLimit)},
                {"speed", QT_TRANSLATE_NOOP("cli", "Geschwindigkeit"), "N", boxValue(ShipTypeProperty::Speed)},
                {"expedition", QT_TRANSLATE_NOOP("cli", "Maximale Expeditionstauglichkeit"), "on|off", oneOf([] {
                     return QStringList{QStringLiteral("on"), QStringLiteral("off")};
                 })},
                jsonOption()},
    .run = &runSetType,
    .needsAnOption = true,
});

} // namespace
} // namespace larkspool::cli
