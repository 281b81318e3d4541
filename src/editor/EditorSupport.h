// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lookups shared by the editor operations. Each one names the file and the
// element or GUID when something the operation relies on is missing or not a
// number, so a hand-edited working file gives a readable error instead of a
// half-done change.

#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "editor/FleetLimits.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace larkspool::editor_support {

// "»…/Ships.xml«, Schiffstyp 2000600000" and the like, for error texts.
QString where(const WorkingFiles& files, WorkingFile file, const QString& what = {});

// The type's `Values` element in Ships.xml (or ShipsOrg.xml); throws when absent.
pugi::xml_node requireShipValues(const WorkingFiles& files, WorkingFile file, const XmlDocument& document,
                                 const QString& typeGuid);
// The same, or a null node: the first `Values` element (in document order)
// of an `Asset` element anywhere in the document whose `Standard/GUID` is
// the GUID.
pugi::xml_node findShipValues(const XmlDocument& document, const QString& typeGuid);

// The ship types of one parsed version of Ships.xml, indexed once: every
// `Values` element of an `Asset` in document order (the catalogue's rows),
// and by GUID as findShipValues finds them. Made with the shared document
// (SharedDocument::derived) and valid as long as it is.
class ShipIndex
{
public:
    explicit ShipIndex(const XmlDocument& ships);
    // The index of the shared Ships.xml as it is now.
    static const ShipIndex& of(const SharedDocument& ships);

    const std::vector<pugi::xml_node>& rows() const { return m_rows; }
    // The row of the type, or -1.
    int row(const QString& typeGuid) const { return m_byGuid.value(typeGuid, -1); }
    pugi::xml_node find(const QString& typeGuid) const
    {
        const int at = row(typeGuid);
        return at < 0 ? pugi::xml_node() : m_rows[size_t(at)];
    }
    // Throws as requireShipValues does.
    pugi::xml_node require(const WorkingFiles& files, WorkingFile file, const QString& typeGuid) const;

private:
    std::vector<pugi::xml_node> m_rows;
    QHash<QString, int> m_byGuid;
};

// A whole number stored as element text; throws naming file and element when
// the element is missing or holds something else.
int requireInt(const pugi::xml_node& node, const char* relativePath, const QString& where);

// The first fleet entry (a `Standard` child of the root) with this LFNR, or a null node.
pugi::xml_node findEntryByLfnr(const XmlDocument& fleet, const QString& lfnr);
// The same; throws when there is none.
pugi::xml_node requireEntry(const WorkingFiles& files, const XmlDocument& fleet, const QString& lfnr);
// The fleet entries (the `Standard` children of the root) in file order.
std::vector<pugi::xml_node> fleetEntries(const XmlDocument& fleet);
// Every fleet entry of one ship type, in file order.
std::vector<pugi::xml_node> entriesOfType(const XmlDocument& fleet, const QString& typeGuid);

// The eight `ShipLoad/Item` elements of an entry, each checked to hold
// `Product` and `Amount`; throws when the cargo is not exactly that.
std::array<pugi::xml_node, kCargoSlots> requireSlots(const WorkingFiles& files, const pugi::xml_node& entry);

// The type's slot count, checked to lie in 1..8 (the cargo has eight slots).
int requireSlotCount(const pugi::xml_node& values, const QString& where);

} // namespace larkspool::editor_support
