#include "editor/EditorSupport.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

namespace larkspool::editor_support {

QString where(const WorkingFiles& files, WorkingFile file, const QString& what)
{
    QString text = UserText::tr("»%1«").arg(displayPath(files.path(file)));
    if (!what.isEmpty())
        text += QStringLiteral(", ") + what;
    return text;
}

pugi::xml_node findShipValues(const XmlDocument& document, const QString& typeGuid)
{
    static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
    return byGuid.selectSingle(document.root(), {typeGuid});
}

pugi::xml_node requireShipValues(const WorkingFiles& files, WorkingFile file, const XmlDocument& document,
                                 const QString& typeGuid)
{
    const pugi::xml_node values = findShipValues(document, typeGuid);
    if (!values)
        throw Error(UserText::tr("%1: der Schiffstyp »%2« fehlt.").arg(where(files, file), typeGuid));
    return values;
}

int requireInt(const pugi::xml_node& node, const char* relativePath, const QString& where)
{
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

pugi::xml_node requireEntry(const WorkingFiles& files, const XmlDocument& fleet, const QString& lfnr)
{
    static const XPath byLfnr("Standard[LFNR=$lfnr]", {"lfnr"});
    const pugi::xml_node entry = lfnr.isEmpty() ? pugi::xml_node() : byLfnr.selectSingle(fleet.root(), {lfnr});
    if (!entry)
        throw Error(UserText::tr("%1: der Flotteneintrag »%2« fehlt.")
                        .arg(where(files, WorkingFile::StartShips), lfnr));
    return entry;
}

std::vector<pugi::xml_node> entriesOfType(const XmlDocument& fleet, const QString& typeGuid)
{
    static const XPath byGuid("Standard[GUID=$guid]", {"guid"});
    return byGuid.nodes(fleet.root(), {typeGuid});
}

std::array<pugi::xml_node, kCargoSlots> requireSlots(const WorkingFiles& files, const pugi::xml_node& entry)
{
    const QString context = where(files, WorkingFile::StartShips,
                                  UserText::tr("Flotteneintrag »%1«").arg(xml::childText(entry, "LFNR")));
    const pugi::xml_node shipLoad = xml::requireChild(entry, "ShipLoad", context);
    std::array<pugi::xml_node, kCargoSlots> slots{};
    int count = 0;
    for (const pugi::xml_node& item : shipLoad.children("Item")) {
        if (count < kCargoSlots) {
            xml::requireChild(item, "Product", context);
            xml::requireChild(item, "Amount", context);
            slots[size_t(count)] = item;
        }
        ++count;
    }
    if (count != kCargoSlots)
        throw Error(UserText::tr("%1: »ShipLoad« enthält %2 statt 8 Ladeplätze (»Item«).").arg(context).arg(count));
    return slots;
}

int requireSlotCount(const pugi::xml_node& values, const QString& where)
{
    const int slotCount = requireInt(values, "ItemContainer/SlotCount", where);
    if (slotCount < 1 || slotCount > kCargoSlots)
        throw Error(UserText::tr("%1: »ItemContainer/SlotCount« ist %2, erlaubt sind 1 bis 8.")
                        .arg(where).arg(slotCount));
    return slotCount;
}

} // namespace larkspool::editor_support
