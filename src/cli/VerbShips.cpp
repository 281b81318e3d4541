// ships [--json]: the ship-type catalogue with the current and standard settings.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

int runShips(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {}, {QStringLiteral("json")});
    if (!parsed.error.isEmpty())
        return usageError(context, "ships", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "ships", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));

    const std::vector<ShipTypeView> types = shipTypes(workingFiles(context));
    if (parsed.has(QStringLiteral("json"))) {
        QJsonArray array;
        for (const ShipTypeView& type : types) {
            array.append(QJsonObject{
                {QStringLiteral("guid"), type.guid},
                {QStringLiteral("name"), type.local},
                {QStringLiteral("icon"), type.iconName},
                {QStringLiteral("slots"), type.slotCount},
                {QStringLiteral("capacity"), type.stackLimit},
                {QStringLiteral("speed"), type.speed},
                {QStringLiteral("standardSlots"), type.standardSlotCount},
                {QStringLiteral("standardCapacity"), type.standardStackLimit},
                {QStringLiteral("standardSpeed"), type.standardSpeed},
                {QStringLiteral("expedition"), type.exp == QLatin1String("true")},
                {QStringLiteral("hasExpeditionAttributes"), type.hasExpeditionAttributes},
            });
        }
        printJson(context.out, array);
        return ExitOk;
    }
    QList<QStringList> rows;
    auto withStandard = [](int value, int standard) {
        return value == standard ? QString::number(value)
                                 : QStringLiteral("%1 (Standard %2)").arg(value).arg(standard);
    };
    for (const ShipTypeView& type : types) {
        rows << QStringList{type.guid, type.local, withStandard(type.slotCount, type.standardSlotCount),
                            withStandard(type.stackLimit, type.standardStackLimit),
                            withStandard(type.speed, type.standardSpeed),
                            !type.hasExpeditionAttributes ? QStringLiteral("-")
                                : type.exp == QLatin1String("true") ? QStringLiteral("ja") : QStringLiteral("nein")};
    }
    printTable(context.out, {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("Ladekammern"),
                             QStringLiteral("Ladekapazität"), QStringLiteral("Geschwindigkeit"),
                             QStringLiteral("max. Expedition")},
               rows);
    return ExitOk;
}

const VerbRegistration registration({"ships", "[--json]", "list the ship types and their settings", &runShips});

} // namespace
} // namespace larkspool::cli
