// SPDX-License-Identifier: GPL-3.0-or-later
// ships [--json]: the ship-type catalogue with the current and standard settings.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

// Lists every ship type. JSON gives one object per type from shipTypeJson; text gives a table of
// current values, each marked against its standard.
int runShips(Context& context, const Invocation& call)
{
    const std::vector<ShipTypeView> types = shipTypes(workingFiles(context));
    if (call.has("json")) {
        QJsonArray array;
        for (const ShipTypeView& type : types) {
            array.append(shipTypeJson(type));
        }
        printJson(context.out, array);
        return ExitOk;
    }
    QList<QStringList> rows;
    // A value equal to its standard prints alone; otherwise both are shown, e.g. 12 against 8
    // gives "12 (Standard 8)".
    auto withStandard = [](int value, int standard) {
        return value == standard ? QString::number(value) : Cli::tr("%1 (Standard %2)").arg(value).arg(standard);
    };
    for (const ShipTypeView& type : types) {
        // The expedition column shows "-" for types without expedition attributes. Otherwise it
        // shows "ja" only when exp is exactly "true"; any other text gives "nein".
        rows << QStringList{type.guid,
                            type.shownName(),
                            withStandard(type.slotCount, type.standardSlotCount),
                            withStandard(type.stackLimit, type.standardStackLimit),
                            withStandard(type.speed, type.standardSpeed),
                            !type.hasExpeditionAttributes           ? QStringLiteral("-")
                                : type.exp == QLatin1String("true") ? Cli::tr("ja")
                                                                    : Cli::tr("nein")};
    }
    printTable(context.out,
               {Cli::tr("GUID"), Cli::tr("Name"), Cli::tr("Ladekammern"), Cli::tr("Ladekapazität"),
                Cli::tr("Geschwindigkeit"), Cli::tr("max. Expedition")},
               rows);
    return ExitOk;
}

const VerbRegistration registration({
    .name = "ships",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Schiffstypen und ihre Einstellungen auflisten"),
    .options = {jsonOption()},
    .run = &runShips,
});

} // namespace
} // namespace larkspool::cli
