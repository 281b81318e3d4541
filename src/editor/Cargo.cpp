// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Cargo.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"
#include "editor/Fleet.h"

namespace larkspool {

using namespace editor_support;

namespace {

// The stored amount of a loaded slot: the capacity for a product, 1 for an
// item; nullopt for any other type, whose amount stays as it is.
std::optional<QString> amountFor(const Good* good, const QString& capacity)
{
    if (!good)
        return std::nullopt;
    if (good->type == QLatin1String("Product"))
        return capacity;
    if (good->type == QLatin1String("Item"))
        return QStringLiteral("1");
    return std::nullopt;
}

} // namespace

// Works on a loaded copy of StartShips.xml and writes nothing until the edit at the end. A found
// duplicate, or a full ship with saveWhenFull false, returns before that edit, so neither leaves a
// step in the history.
LoadGoodResult loadGood(const WorkingFiles& files, const QString& lfnr, const QString& productGuid, bool saveWhenFull)
{
    // The shared pointer owns the catalogue that `good` points into. It must outlive every use of
    // `good`, including the history label built at the end.
    const auto products = ProductCatalogue::shared(files);
    const Good* good = products->find(productGuid);
    if (!good)
        throw Error(UserText::tr("%1: die Ware »%2« fehlt.").arg(where(files, WorkingFile::Products), productGuid));

    XmlDocument fleet = files.load(WorkingFile::StartShips);
    const pugi::xml_node entry = requireEntry(files, fleet, lfnr);
    const auto slots = requireSlots(files, entry);

    LoadGoodResult result;
    // Every slot counts, also those beyond the slot count: a good must not
    // reappear when the slot count is raised again.
    for (const pugi::xml_node& item : slots) {
        // Checks all eight slots, not just those within the slot count. This runs before the ship
        // type is looked up, so a duplicate is reported even if the type's values would fail.
        if (xml::childText(item, "Product") == productGuid) {
            result.outcome = LoadGoodOutcome::SameGoodTwice;
            return result;
        }
    }

    const auto ships = files.shared(WorkingFile::Ships);
    const QString typeGuid = xml::childText(entry, "GUID");
    // Throws Error naming the GUID when Ships.xml has no such type.
    const pugi::xml_node values = ShipIndex::of(*ships).require(files, WorkingFile::Ships, typeGuid);
    const QString context = where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(typeGuid));
    // requireSlotCount throws unless the count is 1 to 8, so indexing the eight-element slot array
    // below with i < slotCount stays in range.
    const int slotCount = requireSlotCount(values, context);
    // The capacity is written as decimal text; StackLimit 50 gives "50".
    const QString capacity = QString::number(requireInt(values, "ItemContainer/StackLimit", context));

    // Stays ShipFull unless the loop finds a slot whose Product is exactly "0". An empty Product
    // text does not count as free here.
    result.outcome = LoadGoodOutcome::ShipFull;
    for (int i = 0; i < slotCount; ++i) {
        const pugi::xml_node item = slots[size_t(i)];
        if (xml::childText(item, "Product") != QLatin1String("0"))
            continue;
        xml::setText(item.child("Product"), productGuid);
        // For a good whose type is neither Product nor Item, the slot's old Amount is kept.
        if (const auto amount = amountFor(good, capacity))
            xml::setText(item.child("Amount"), *amount);
        result.outcome = LoadGoodOutcome::Loaded;
        result.slot = i;
        break;
    }

    // With saveWhenFull true, a full ship goes on to the normalising pass and is saved even though
    // nothing was placed.
    if (result.outcome == LoadGoodOutcome::ShipFull && !saveWhenFull)
        return result;

    // Bring the slots in use into line with the type's current capacity.
    for (int i = 0; i < slotCount; ++i) {
        const pugi::xml_node item = slots[size_t(i)];
        const QString product = xml::childText(item, "Product");
        if (product == QLatin1String("0"))
            xml::setText(item.child("Amount"), QStringLiteral("0"));
        else if (const auto amount = amountFor(products->find(product), capacity))
            xml::setText(item.child("Amount"), *amount);
    }

    // The label names the good by its German name together with the entry's Pos and Local. It
    // names the good even when the outcome is ShipFull.
    WorkingFilesEdit change = files.edit(
        history_label::goodLoaded(good->local, xml::childText(entry, "Pos"), xml::childText(entry, "Local")));
    const QString path = files.path(WorkingFile::StartShips);
    // Unlike emptySlot, this save is formatted, using the file's path.
    change.replace(WorkingFile::StartShips, WorkingFiles::savedAndFormattedBytes(fleet, path));
    change.commit();
    return result;
}

void emptySlot(const WorkingFiles& files, const QString& lfnr, int slot)
{
    // The range is checked before anything is loaded. The message counts from 1, so slot 8 is
    // reported as "Ladeplatz 9".
    if (slot < 0 || slot >= kCargoSlots)
        throw Error(UserText::tr("Ladeplatz %1 gibt es nicht; erlaubt sind 1 bis 8.").arg(slot + 1));
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    const pugi::xml_node entry = requireEntry(files, fleet, lfnr);
    const auto slots = requireSlots(files, entry);
    // The type's slot count is not consulted here, so a slot beyond it can be emptied too.
    xml::setText(slots[size_t(slot)].child("Product"), QStringLiteral("0"));
    xml::setText(slots[size_t(slot)].child("Amount"), QStringLiteral("0"));
    WorkingFilesEdit change = files.edit(history_label::slotEmptied(
        QString::number(slot + 1), xml::childText(entry, "Pos"), xml::childText(entry, "Local")));
    // Saved without formatting, unlike loadGood.
    change.replace(WorkingFile::StartShips, WorkingFiles::savedBytes(fleet));
    change.commit();
}

UnloadSlotOutcome unloadSlot(const WorkingFiles& files, const QString& lfnr, int slot)
{
    // Same bound and message as emptySlot, checked before the type is read.
    if (slot < 0 || slot >= kCargoSlots)
        throw Error(UserText::tr("Ladeplatz %1 gibt es nicht; erlaubt sind 1 bis 8.").arg(slot + 1));
    const FleetEntryView view = fleetEntryView(files, lfnr);
    // Example: with a type of 4 slots, slot 4 (the fifth) returns BeyondSlotCount without reading
    // the cargo.
    if (slot >= view.type.slotCount)
        return UnloadSlotOutcome::BeyondSlotCount;
    // This copy is only read. emptySlot loads its own copy and does the writing.
    const XmlDocument fleet = files.load(WorkingFile::StartShips);
    const auto slots = requireSlots(files, requireEntry(files, fleet, lfnr));
    const QString product = xml::childText(slots[size_t(slot)], "Product");
    // Both an empty Product text and "0" count as empty here.
    if (product.isEmpty() || product == QLatin1String("0"))
        return UnloadSlotOutcome::AlreadyEmpty;
    emptySlot(files, lfnr, slot);
    return UnloadSlotOutcome::Emptied;
}

} // namespace larkspool
