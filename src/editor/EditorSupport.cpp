// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorSupport.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

#include <cstring>
#include <string>

namespace larkspool::editor_support {

QString where(const WorkingFiles& files, WorkingFile file, const QString& what)
{
    // Example result: the displayed path in »…«, followed by ", Schiffstyp »X«" when `what` is
    // given.
    QString text = UserText::tr("»%1«").arg(displayPath(files.path(file)));
    if (!what.isEmpty())
        text += QStringLiteral(", ") + what;
    return text;
}

namespace {

// Whether the text below the node (as XPath compares it) is `utf8`. The
// common case, one text node, is compared in place.
bool textIs(const pugi::xml_node& node, const std::string& utf8)
{
    const pugi::xml_node first = node.first_child();
    // One text or CDATA child is compared directly. Anything else is gathered by xml::appendText
    // first. Both comparisons are exact with no trimming, so " 12 " does not equal "12".
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return utf8 == first.value();
    std::string text;
    xml::appendText(node, text);
    return text == utf8;
}

// Whether `parent` has a child `name` whose text is `utf8`.
bool hasChildWithText(const pugi::xml_node& parent, const char* name, const std::string& utf8)
{
    for (const pugi::xml_node& child : parent.children(name))
        if (textIs(child, utf8))
            return true;
    return false;
}

// Every `Values` element whose parent is an `Asset` element, in document
// order (what //Asset/Values selects); `visit` returns false to stop.
template <class Visit>
void forEachAssetValues(const pugi::xml_node& top, Visit&& visit)
{
    // Pre-order walk without recursion, starting below `top`, so `top` itself is never visited.
    // After a match the walk still descends into the Values element, so a nested Asset/Values is
    // visited too.
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "Values") == 0
            && std::strcmp(node.parent().name(), "Asset") == 0 && node.parent().type() == pugi::node_element) {
            if (!visit(node))
                return;
        }
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        // Climbs until an ancestor has a next sibling. Reaching `top` ends the walk, so nothing
        // outside `top` is visited.
        while (node && node != top && !node.next_sibling())
            node = node.parent();
        if (!node || node == top)
            return;
        node = node.next_sibling();
    }
}

// Whether the `Values` element carries the GUID in one of its `Standard/GUID` elements.
bool valuesHaveGuid(const pugi::xml_node& values, const std::string& utf8)
{
    // A Values element may have several Standard children, and any GUID child of any of them
    // counts.
    for (const pugi::xml_node& standard : values.children("Standard"))
        if (hasChildWithText(standard, "GUID", utf8))
            return true;
    return false;
}

[[noreturn]] void throwMissingType(const WorkingFiles& files, WorkingFile file, const QString& typeGuid)
{
    throw Error(UserText::tr("%1: der Schiffstyp »%2« fehlt.").arg(where(files, file), typeGuid));
}

} // namespace

pugi::xml_node findShipValues(const XmlDocument& document, const QString& typeGuid)
{
    // toStdString yields UTF-8, the same encoding pugixml text is compared in by textIs.
    const std::string utf8 = typeGuid.toStdString();
    pugi::xml_node found;
    // Scans the whole document on every call. The first Values in document order wins, as it does
    // in ShipIndex.
    forEachAssetValues(document.doc(), [&](const pugi::xml_node& values) {
        if (!valuesHaveGuid(values, utf8))
            return true;
        found = values;
        return false;
    });
    return found;
}

pugi::xml_node requireShipValues(const WorkingFiles& files, WorkingFile file, const XmlDocument& document,
                                 const QString& typeGuid)
{
    const pugi::xml_node values = findShipValues(document, typeGuid);
    if (!values)
        throwMissingType(files, file, typeGuid);
    return values;
}

ShipIndex::ShipIndex(const XmlDocument& ships)
{
    forEachAssetValues(ships.doc(), [this](const pugi::xml_node& values) {
        // Every Values element gets a row, even one without a GUID. A row with several GUIDs
        // registers each of them.
        const int row = int(m_rows.size());
        m_rows.push_back(values);
        for (const pugi::xml_node& standard : values.children("Standard"))
            for (const pugi::xml_node& guid : standard.children("GUID")) {
                const QString text = xml::text(guid);
                if (!m_byGuid.contains(text)) // an earlier row stays
                    m_byGuid.insert(text, row);
            }
        return true;
    });
}

const ShipIndex& ShipIndex::of(const SharedDocument& ships)
{
    // Shares the index with this document version through derived, as ProductCatalogue::shared
    // does with the catalogue.
    return ships.derived<ShipIndex>([](const XmlDocument& document) { return ShipIndex(document); });
}

pugi::xml_node ShipIndex::require(const WorkingFiles& files, WorkingFile file, const QString& typeGuid) const
{
    const pugi::xml_node values = find(typeGuid);
    if (!values)
        throwMissingType(files, file, typeGuid);
    return values;
}

int requireInt(const pugi::xml_node& node, const char* relativePath, const QString& where)
{
    // Trimmed before parsing, so " 12 " gives 12. "12.5", empty text or a value overflowing int
    // fail and throw, quoting the trimmed text.
    const QString text = xml::requireText(node, relativePath, where).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw Error(UserText::tr("%1: das Element »%2« enthält keine ganze Zahl, sondern »%3«.")
                        .arg(where, QString::fromUtf8(relativePath), text));
    return value;
}

std::vector<pugi::xml_node> fleetEntries(const XmlDocument& fleet)
{
    std::vector<pugi::xml_node> entries;
    for (const pugi::xml_node& child : fleet.root().children("Standard"))
        entries.push_back(child);
    return entries;
}

pugi::xml_node findEntryByLfnr(const XmlDocument& fleet, const QString& lfnr)
{
    // An empty LFNR returns a null node without scanning. Otherwise the first Standard whose LFNR
    // text matches exactly is returned.
    if (lfnr.isEmpty())
        return {};
    const std::string utf8 = lfnr.toStdString();
    for (const pugi::xml_node& entry : fleet.root().children("Standard"))
        if (hasChildWithText(entry, "LFNR", utf8))
            return entry;
    return {};
}

pugi::xml_node requireEntry(const WorkingFiles& files, const XmlDocument& fleet, const QString& lfnr)
{
    const pugi::xml_node entry = findEntryByLfnr(fleet, lfnr);
    if (!entry)
        throw Error(
            UserText::tr("%1: der Flotteneintrag »%2« fehlt.").arg(where(files, WorkingFile::StartShips), lfnr));
    return entry;
}

std::vector<pugi::xml_node> entriesOfType(const XmlDocument& fleet, const QString& typeGuid)
{
    const std::string utf8 = typeGuid.toStdString();
    std::vector<pugi::xml_node> entries;
    // Collects every fleet entry with a GUID child equal to the type, in document order.
    for (const pugi::xml_node& entry : fleet.root().children("Standard"))
        if (hasChildWithText(entry, "GUID", utf8))
            entries.push_back(entry);
    return entries;
}

std::array<pugi::xml_node, kCargoSlots> requireSlots(const WorkingFiles& files, const pugi::xml_node& entry)
{
    // The context of a message is made only when there is something to say.
    const auto context = [&] {
        return where(files, WorkingFile::StartShips,
                     UserText::tr("Flotteneintrag »%1«").arg(xml::childText(entry, "LFNR")));
    };
    const pugi::xml_node shipLoad = entry.child("ShipLoad");
    // Reached only when ShipLoad is missing, so requireChild reports that element with the entry's
    // context.
    if (!shipLoad)
        xml::requireChild(entry, "ShipLoad", context());
    std::array<pugi::xml_node, kCargoSlots> slots{};
    int count = 0;
    // Counts every Item but keeps only the first eight, and only those must have Product and
    // Amount children.
    for (const pugi::xml_node& item : shipLoad.children("Item")) {
        if (count < kCargoSlots) {
            if (!item.child("Product") || !item.child("Amount")) {
                xml::requireChild(item, "Product", context());
                xml::requireChild(item, "Amount", context());
            }
            slots[size_t(count)] = item;
        }
        ++count;
    }
    // The count must be exactly eight: nine Items give "9 statt 8", and a missing ShipLoad gives
    // 0.
    if (count != kCargoSlots)
        throw Error(UserText::tr("%1: »ShipLoad« enthält %2 statt 8 Ladeplätze (»Item«).").arg(context()).arg(count));
    return slots;
}

int requireSlotCount(const pugi::xml_node& values, const QString& where)
{
    const int slotCount = requireInt(values, "ItemContainer/SlotCount", where);
    // Limited to 1 to 8 so every slot within the count exists in requireSlots' array. A count of 0
    // or 9 throws.
    if (slotCount < 1 || slotCount > kCargoSlots)
        throw Error(
            UserText::tr("%1: »ItemContainer/SlotCount« ist %2, erlaubt sind 1 bis 8.").arg(where).arg(slotCount));
    return slotCount;
}

} // namespace larkspool::editor_support
