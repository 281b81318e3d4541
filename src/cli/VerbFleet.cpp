// SPDX-License-Identifier: GPL-3.0-or-later
// fleet [--json]: the fleet and its cargo as stored.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

int runFleet(Context& context, const Invocation& call)
{
    // The fleet, the product catalogue and the names are each loaded once, before the choice
    // between JSON and table.
    const WorkingFiles files = workingFiles(context);
    const std::vector<FleetEntry> fleet = readFleet(files);
    const ProductCatalogue products = ProductCatalogue::load(files);
    // names runs parallel to fleet: names[i] belongs to fleet[i] in both output forms.
    const std::vector<FleetEntryNames> names = fleetEntryNames(files, fleet);

    if (call.has("json")) {
        QJsonArray array;
        for (size_t i = 0; i < fleet.size(); ++i) {
            const FleetEntry& entry = fleet[i];
            QJsonArray slots;
            // Slot numbers start at 1 and advance for every stored slot, empty or not, so they
            // give the slot's place in the ship.
            int slotNumber = 1;
            for (const StoredSlot& slot : entry.slots) {
                // A product of "0" marks an empty slot. It is still listed, with good and good_en
                // set to null. An unknown product also gives nulls but keeps its product id.
                const Good* good = slot.product == QLatin1String("0") ? nullptr : products.find(slot.product);
                slots.append(
                    QJsonObject{{QStringLiteral("slot"), slotNumber++},
                                {QStringLiteral("product"), slot.product},
                                {QStringLiteral("good"), good ? QJsonValue(good->local) : QJsonValue()},
                                {QStringLiteral("good_en"), good ? QJsonValue(good->englishName()) : QJsonValue()},
                                {QStringLiteral("amount"), slot.amount}});
            }
            // pos is the ship's 1-based place in the fleet as read.
            array.append(QJsonObject{{QStringLiteral("pos"), int(i + 1)},
                                     {QStringLiteral("lfnr"), entry.lfnr},
                                     {QStringLiteral("guid"), entry.guid},
                                     {QStringLiteral("name"), entry.local},
                                     {QStringLiteral("name_en"), names[i].english},
                                     {QStringLiteral("slots"), slots}});
        }
        printJson(context.out, array);
        return ExitOk;
    }

    // The empty-fleet message belongs to the table only; with --json an empty fleet prints an
    // empty array.
    if (fleet.empty()) {
        context.out << Cli::tr("Die Flotte ist leer.") << "\n";
        return ExitOk;
    }
    QList<QStringList> rows;
    for (size_t i = 0; i < fleet.size(); ++i) {
        const FleetEntry& entry = fleet[i];
        QStringList cargo;
        int slotNumber = 1;
        for (const StoredSlot& slot : entry.slots) {
            // Empty slots are skipped in the table but still counted, so loaded slots keep their
            // numbers. A ship loaded in slots 1 and 3 shows "1:…, 3:…".
            if (slot.product != QLatin1String("0")) {
                const Good* good = products.find(slot.product);
                cargo << QStringLiteral("%1:%2 %3")
                             .arg(slotNumber)
                             .arg(good ? good->shownName() : slot.product, slot.amount);
            }
            ++slotNumber;
        }
        // A ship with nothing loaded gets "-" in the cargo column.
        rows << QStringList{QString::number(i + 1), entry.lfnr, names[i].shown, entry.guid,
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
