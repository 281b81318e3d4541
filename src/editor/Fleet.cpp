// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Fleet.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/ImageNames.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "data/XmlHelpers.h"
#include "editor/EditorSupport.h"

#include <QSet>

#include <algorithm>

namespace larkspool {

using namespace editor_support;

namespace {

// Builds the error location for one fleet entry: StartShips.xml plus the entry's LFNR text.
// renumber and the GUID fallbacks use it, so an entry that fails is named by its identifier.
QString entryContext(const WorkingFiles& files, const pugi::xml_node& entry)
{
    return where(files, WorkingFile::StartShips,
                 UserText::tr("Flotteneintrag »%1«").arg(xml::childText(entry, "LFNR")));
}

// Pos follows the file order: 1, 2, ... for the entries left.
void renumber(const WorkingFiles& files, const XmlDocument& fleet)
{
    // Counting starts at 1 and goes up once per entry in fleetEntries order. After the second of
    // three entries is removed, the two left get Pos 1 and 2. requireChild throws for an entry
    // without Pos. Both callers renumber before their commit, so in that case nothing is written.
    int pos = 1;
    for (const pugi::xml_node& entry : fleetEntries(fleet))
        xml::setText(xml::requireChild(entry, "Pos", entryContext(files, entry)), QString::number(pos++));
}

// A new LFNR that no entry has yet. Collisions of 32 random bits are rare,
// but a duplicate would make two entries answer to one identifier.
QString newLfnr(const XmlDocument& fleet)
{
    // Holds the LFNR text of every existing entry. A new identifier is checked against it before
    // it is used.
    QSet<QString> taken;
    for (const pugi::xml_node& entry : fleetEntries(fleet))
        taken.insert(xml::childText(entry, "LFNR"));
    // At most 100 candidates are tried. A candidate counts only when it is exactly eight
    // characters long and no entry holds it yet.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString lfnr = CreateGuid();
        if (lfnr.size() == 8 && !taken.contains(lfnr))
            return lfnr;
    }
    // After 100 rejected candidates the add fails with an Error. No entry is written with a
    // duplicate or malformed identifier.
    throw Error(UserText::tr("Für den neuen Flotteneintrag konnte keine Kennung (LFNR) erzeugt werden."));
}

// Returns empty text when the node has no IconFilename child. Otherwise the stored file name goes
// through ImageNames::iconName.
QString iconNameOf(const pugi::xml_node& node)
{
    const pugi::xml_node icon = node.child("IconFilename");
    return icon ? ImageNames::iconName(xml::text(icon)) : QString();
}

} // namespace

// Builds the list from the shared StartShips.xml in file order. The Pos, LFNR, GUID and Local text
// is copied as stored, with no checks on it.
std::vector<FleetEntry> readFleet(const WorkingFiles& files)
{
    const auto fleet = files.shared(WorkingFile::StartShips);
    std::vector<FleetEntry> result;
    for (const pugi::xml_node& node : fleetEntries(fleet->document())) {
        FleetEntry entry;
        entry.pos = xml::childText(node, "Pos");
        entry.lfnr = xml::childText(node, "LFNR");
        entry.guid = xml::childText(node, "GUID");
        entry.local = xml::childText(node, "Local");
        entry.iconName = iconNameOf(node);
        // requireSlots throws for an entry whose cargo is not exactly eight complete Item
        // elements. One broken entry therefore fails the whole read instead of giving a partial
        // list. When it does not throw, all kCargoSlots indices below are valid.
        const auto slots = requireSlots(files, node);
        for (int i = 0; i < kCargoSlots; ++i) {
            entry.slots[size_t(i)].product = xml::childText(slots[size_t(i)], "Product");
            entry.slots[size_t(i)].amount = xml::childText(slots[size_t(i)], "Amount");
        }
        result.push_back(entry);
    }
    return result;
}

// Each entry's type is looked up in the current ShipIndex. A found type supplies its
// Standard/Local and Standard/LocalEnglish. For a type that is gone, the entry's stored Local
// stands in for German and English is empty. Example: stored Local "Kogge" with no type gives
// nameInUiLanguage("Kogge", "") and english "Kogge".
std::vector<FleetEntryNames> fleetEntryNames(const WorkingFiles& files, const std::vector<FleetEntry>& fleet)
{
    const auto ships = files.shared(WorkingFile::Ships);
    const ShipIndex& types = ShipIndex::of(*ships);
    std::vector<FleetEntryNames> names;
    for (const FleetEntry& entry : fleet) {
        const pugi::xml_node type = types.find(entry.guid);
        const QString german = type ? xml::childText(type, "Standard/Local") : entry.local;
        const QString english = type ? xml::childText(type, "Standard/LocalEnglish") : QString();
        names.push_back({nameInUiLanguage(german, english), english.isEmpty() ? german : english});
    }
    return names;
}

// The size check runs before the type is looked up. A full fleet therefore returns FleetFull even
// for an unknown GUID, and nothing is written.
AddShipResult addShip(const WorkingFiles& files, const QString& typeGuid)
{
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    AddShipResult result;
    const int before = int(fleetEntries(fleet).size());
    // before counts the Standard children of the root. At kMaxFleetSize or more, the result is
    // FleetFull with the current size and an empty lfnr.
    if (before >= kMaxFleetSize) {
        result.outcome = AddShipOutcome::FleetFull;
        result.fleetSize = before;
        return result;
    }

    const auto ships = files.shared(WorkingFile::Ships);
    // require throws with the Ships.xml location when the type is absent. The Standard element and
    // its LFNR and Pos children are then checked, so a broken type throws before the in-memory
    // fleet gets its copy.
    const pugi::xml_node values = ShipIndex::of(*ships).require(files, WorkingFile::Ships, typeGuid);
    const QString context = where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(typeGuid));
    const pugi::xml_node standard = xml::requireChild(values, "Standard", context);
    xml::requireChild(standard, "LFNR", context);
    xml::requireChild(standard, "Pos", context);

    const QString lfnr = newLfnr(fleet);
    // The new entry is a deep copy of the type's Standard element, appended last. It carries
    // whatever children that element has now. Only LFNR is overwritten here; Pos comes from
    // renumber.
    pugi::xml_node entry = xml::appendCopy(fleet.root(), standard);
    xml::setText(entry.child("LFNR"), lfnr);
    // Eight Item elements with Product "0" and an empty Amount. This is the never-loaded state
    // that readFleet and fleetEntryView show as empty.
    pugi::xml_node shipLoad = xml::appendElement(entry, "ShipLoad");
    for (int i = 0; i < kCargoSlots; ++i) {
        pugi::xml_node item = xml::appendElement(shipLoad, "Item");
        xml::appendElement(item, "Product", QStringLiteral("0"));
        xml::appendElement(item, "Amount");
    }
    // Renumbering after the append gives the new entry a Pos equal to the new fleet size, for
    // example 4 when three entries existed.
    renumber(files, fleet);
    // The history label uses the German Local of the type's Standard. The formatted bytes replace
    // StartShips.xml as one change under that label.
    WorkingFilesEdit change = files.edit(history_label::shipAdded(xml::childText(standard, "Local")));
    const QString path = files.path(WorkingFile::StartShips);
    change.replace(WorkingFile::StartShips, WorkingFiles::savedAndFormattedBytes(fleet, path));
    change.commit();

    result.lfnr = lfnr;
    result.fleetSize = before + 1;
    return result;
}

// requireEntry throws before anything changes when no entry has the LFNR. The label is built
// before the removal, while the node's Pos and Local can still be read.
RemoveShipResult removeShip(const WorkingFiles& files, const QString& lfnr)
{
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    const pugi::xml_node entry = requireEntry(files, fleet, lfnr);
    const HistoryLabel label = history_label::shipRemoved(xml::childText(entry, "Pos"), xml::childText(entry, "Local"));
    fleet.root().remove_child(entry);
    renumber(files, fleet);
    WorkingFilesEdit change = files.edit(label);
    // Uses savedBytes, not savedAndFormattedBytes, so unlike addShip the removal is written
    // without formatting.
    change.replace(WorkingFile::StartShips, WorkingFiles::savedBytes(fleet));
    change.commit();

    RemoveShipResult result;
    // lastLfnr is the entry now last in file order. It is empty when the fleet became empty.
    const std::vector<pugi::xml_node> left = fleetEntries(fleet);
    result.fleetSize = int(left.size());
    if (!left.empty())
        result.lastLfnr = xml::childText(left.back(), "LFNR");
    return result;
}

// When the GUID child exists, its text is used as it is. requireText is reached only when it is
// absent, with the entry's context for its message. shipTypeView then resolves the type from the
// shared Ships.xml.
FleetEntryView fleetEntryView(const WorkingFiles& files, const QString& lfnr)
{
    const auto fleet = files.shared(WorkingFile::StartShips);
    const pugi::xml_node entry = requireEntry(files, fleet->document(), lfnr);
    const auto slots = requireSlots(files, entry);

    FleetEntryView view;
    view.lfnr = lfnr;
    const pugi::xml_node guid = entry.child("GUID");
    view.type = shipTypeView(files, *files.shared(WorkingFile::Ships),
                             guid ? xml::text(guid) : xml::requireText(entry, "GUID", entryContext(files, entry)));
    view.name = xml::childText(entry, "Local");
    view.pictureName = iconNameOf(entry);
    view.positionText = UserText::tr("Schiff %1").arg(xml::childText(entry, "Pos"));

    const auto products = ProductCatalogue::shared(files);
    // Every loaded slot's amount label is built from the type's current StackLimit, not from the
    // Amount stored in the slot.
    const QString capacity = QString::number(view.type.stackLimit);
    for (int i = 0; i < kCargoSlots; ++i) {
        SlotView& slot = view.slots[size_t(i)];
        slot.product = xml::childText(slots[size_t(i)], "Product");
        // Slots beyond the type's slot count are still filled in but marked not shown. With
        // slotCount 3, indices 3 to 7 get shown false.
        slot.shown = i < view.type.slotCount;
        // There are three cases. "0" is an empty slot with the "Slots" icon and no amount text. A
        // good in the catalogue gets its icon and amount label. Any other GUID gets "NoIcon" and
        // no amount text.
        if (slot.product == QLatin1String("0")) {
            slot.iconName = QStringLiteral("Slots");
        } else if (const Good* good = products->find(slot.product)) {
            slot.iconName = good->iconName;
            slot.amountText = amountLabelText(*good, capacity);
        } else {
            slot.iconName = QStringLiteral("NoIcon");
        }
    }
    return view;
}

QString slotSpokenText(int index, const SlotView& slot, const ProductCatalogue& goods)
{
    // index is 0-based and the spoken number 1-based. Empty text and "0" both count as an empty
    // slot. An unknown good is spoken by its GUID. The amount is added only when amountText is
    // set.
    const QString number = QString::number(index + 1);
    if (slot.product.isEmpty() || slot.product == QLatin1String("0"))
        return UserText::tr("Ladekammer %1: leer").arg(number);
    const Good* good = goods.find(slot.product);
    const QString name = good ? good->shownName() : slot.product;
    if (slot.amountText.isEmpty())
        return UserText::tr("Ladekammer %1: %2").arg(number, name);
    return UserText::tr("Ladekammer %1: %2, %3").arg(number, name, slot.amountText);
}

ChangedPlace changedPlace(const std::vector<FleetEntry>& fleetBefore, const std::vector<FleetEntry>& fleetAfter,
                          const std::vector<ShipTypeView>& typesBefore, const std::vector<ShipTypeView>& typesAfter)
{
    // Entries are matched by LFNR, not by position, so renumbering alone is no change. Pos, Local
    // and icon are not compared. slots has kCargoSlots elements on both sides, so the loop indexes
    // both arrays safely.
    auto sameEntry = [](const FleetEntry& a, const FleetEntry& b) {
        if (a.guid != b.guid)
            return false;
        for (std::size_t i = 0; i < a.slots.size(); ++i)
            if (a.slots[i].product != b.slots[i].product || a.slots[i].amount != b.slots[i].amount)
                return false;
        return true;
    };
    // The first entry in fleetAfter that is new or differs in GUID, product or amount wins.
    // Removed entries are never visited because only fleetAfter is walked.
    for (const FleetEntry& entry : fleetAfter) {
        const auto before = std::find_if(fleetBefore.begin(), fleetBefore.end(),
                                         [&entry](const FleetEntry& old) { return old.lfnr == entry.lfnr; });
        if (before == fleetBefore.end() || !sameEntry(*before, entry))
            return {entry.lfnr, QString()};
    }
    // Types are checked only when no entry qualified. Slot count, stack limit, speed and exp are
    // compared; a type that is new after the change also counts.
    for (const ShipTypeView& type : typesAfter) {
        const auto before = std::find_if(typesBefore.begin(), typesBefore.end(),
                                         [&type](const ShipTypeView& old) { return old.guid == type.guid; });
        if (before == typesBefore.end() || before->slotCount != type.slotCount || before->stackLimit != type.stackLimit
            || before->speed != type.speed || before->exp != type.exp)
            return {QString(), type.guid};
    }
    return {};
}

std::vector<OverviewRow> overviewRows(const WorkingFiles& files)
{
    const auto fleet = files.shared(WorkingFile::StartShips);
    const auto ships = files.shared(WorkingFile::Ships);
    // Unlike fleetEntryNames, a fleet entry whose type is missing from Ships.xml makes
    // types.require throw. It does not fall back to the stored name.
    const ShipIndex& types = ShipIndex::of(*ships);
    const auto products = ProductCatalogue::shared(files);
    std::vector<OverviewRow> rows;
    for (const pugi::xml_node& entry : fleetEntries(fleet->document())) {
        const pugi::xml_node guidElement = entry.child("GUID");
        const QString guid =
            guidElement ? xml::text(guidElement) : xml::requireText(entry, "GUID", entryContext(files, entry));
        const pugi::xml_node values = types.require(files, WorkingFile::Ships, guid);
        const pugi::xml_node stackLimitElement = values.child("ItemContainer").child("StackLimit");
        bool isNumber = false;
        // Parsed leniently first, with surrounding whitespace trimmed and base 10. A missing
        // element gives empty text and isNumber false, and only then is requireInt consulted.
        int stackLimit = xml::text(stackLimitElement).trimmed().toInt(&isNumber, 10);
        if (!stackLimitElement || !isNumber) // the message names what is wrong
            stackLimit = requireInt(values, "ItemContainer/StackLimit",
                                    where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(guid)));
        const auto slots = requireSlots(files, entry);
        OverviewRow row;
        row.caption = nameInUiLanguage(xml::childText(entry, "Local"), xml::childText(values, "Standard/LocalEnglish"))
            + QLatin1Char(' ') + xml::childText(entry, "Pos");
        row.iconName = iconNameOf(entry);
        // Shows the type's current StackLimit, for example "40 t", whatever the slots store.
        row.loadingText = QString::number(stackLimit) + QStringLiteral(" t");
        row.lfnr = xml::childText(entry, "LFNR");
        for (int i = 0; i < kCargoSlots; ++i) {
            // Only the product is copied into the SlotView and amountText stays empty. The spoken
            // text therefore never includes an amount.
            SlotView stored;
            stored.product = xml::childText(slots[size_t(i)], "Product");
            const Good* good = products->find(stored.product);
            // When find gives no good, the slot shows "NoIcon" and "Nothing".
            row.slots[size_t(i)].iconName = good ? good->iconName : QStringLiteral("NoIcon");
            row.slots[size_t(i)].name = good ? good->shownName() : QStringLiteral("Nothing");
            row.slots[size_t(i)].spoken = slotSpokenText(i, stored, *products);
        }
        rows.push_back(row);
    }
    return rows;
}

QString findEntry(const std::vector<FleetEntry>& fleet, const QString& lfnrOrPosition)
{
    // The whole list is searched for an LFNR first, ignoring case. A match there wins over a
    // position: "2" gives the second entry only when no LFNR equals "2". Entries with an empty
    // LFNR never match by text.
    const QString wanted = lfnrOrPosition.trimmed();
    for (const FleetEntry& entry : fleet) {
        if (!entry.lfnr.isEmpty() && entry.lfnr.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.lfnr;
    }
    bool ok = false;
    // A position counts only from 1 to the fleet size. With three entries, "3" gives the third,
    // while "0", "4" or "x" give empty text.
    const int position = wanted.toInt(&ok, 10);
    if (ok && position >= 1 && position <= int(fleet.size()))
        return fleet[size_t(position - 1)].lfnr;
    return {};
}

} // namespace larkspool
