// SPDX-License-Identifier: GPL-3.0-or-later
// fleet [--json]: the fleet and its cargo as stored.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

int runFleet(Context& context, const Invocation& call)
{
    const WorkingFiles files = workingFiles(context);
    const std::vector<FleetEntry> fleet = readFleet(files);
    const ProductCatalogue products = ProductCatalogue::load(files);
    // An entry stores its type's German name; the catalogue has the English one.
    QHash<QString, ShipTypeView> types;
    for (const ShipTypeView& type : shipTypes(files))
        types.insert(type.guid, type);
    auto englishName = [&types](const FleetEntry& entry) {
        const auto type = types.constFind(entry.guid);
        return type == types.constEnd() || type->localEnglish.isEmpty() ? entry.local : type->localEnglish;
    };
    auto shownName = [&types](const FleetEntry& entry) {
        const auto type = types.constFind(entry.guid);
        return type == types.constEnd() ? entry.local : nameInUiLanguage(entry.local, type->localEnglish);
    };

    if (call.has("json")) {
        QJsonArray array;
        int pos = 1;
        for (const FleetEntry& entry : fleet) {
            QJsonArray slots;
            int slotNumber = 1;
            for (const StoredSlot& slot : entry.slots) {
                const Good* good = slot.product == QLatin1String("0") ? nullptr : products.find(slot.product);
                slots.append(QJsonObject{{QStringLiteral("slot"), slotNumber++},
                                         {QStringLiteral("product"), slot.product},
                                         {QStringLiteral("good"), good ? QJsonValue(good->local) : QJsonValue()},
                                         {QStringLiteral("good_en"),
                                          good ? QJsonValue(good->localEnglish.isEmpty() ? good->local
                                                                                         : good->localEnglish)
                                               : QJsonValue()},
                                         {QStringLiteral("amount"), slot.amount}});
            }
            array.append(QJsonObject{{QStringLiteral("pos"), pos++},
                                     {QStringLiteral("lfnr"), entry.lfnr},
                                     {QStringLiteral("guid"), entry.guid},
                                     {QStringLiteral("name"), entry.local},
                                     {QStringLiteral("name_en"), englishName(entry)},
                                     {QStringLiteral("slots"), slots}});
        }
        printJson(context.out, array);
        return ExitOk;
    }

    if (fleet.empty()) {
        context.out << Cli::tr("Die Flotte ist leer.") << "\n";
        return ExitOk;
    }
    QList<QStringList> rows;
    int pos = 1;
    for (const FleetEntry& entry : fleet) {
        QStringList cargo;
        int slotNumber = 1;
        for (const StoredSlot& slot : entry.slots) {
            if (slot.product != QLatin1String("0")) {
                const Good* good = products.find(slot.product);
                cargo << QStringLiteral("%1:%2 %3").arg(slotNumber).arg(good ? good->shownName() : slot.product, slot.amount);
            }
            ++slotNumber;
        }
        rows << QStringList{QString::number(pos++), entry.lfnr, shownName(entry), entry.guid,
                            cargo.isEmpty() ? QStringLiteral("-") : cargo.join(QStringLiteral(", "))};
    }
    printTable(
        context.out,
        {Cli::tr("Pos"), Cli::tr("LFNR"), Cli::tr("Schiff"), Cli::tr("GUID"), Cli::tr("Ladung (Platz:Ware Menge)")},
        rows);
    return ExitOk;
}

const VerbRegistration registration({
    .name = "fleet",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Flotte und ihre Ladung zeigen"),
    .options = {jsonOption()},
    .run = &runFleet,
});

} // namespace
} // namespace larkspool::cli
