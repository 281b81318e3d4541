#include "editor/ShipTypeSettings.h"

#include "data/Error.h"
#include "data/XmlDocument.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"

namespace larkspool {

using namespace editor_support;

namespace {

const char* currentElement(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount: return "ItemContainer/SlotCount";
    case ShipTypeProperty::StackLimit: return "ItemContainer/StackLimit";
    case ShipTypeProperty::Speed: return "Walking/ForwardSpeed";
    }
    return "";
}

const char* standardElement(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount: return "ItemContainer/StandardSlotCount";
    case ShipTypeProperty::StackLimit: return "ItemContainer/StandardStackLimit";
    case ShipTypeProperty::Speed: return "Walking/StandardForwardSpeed";
    }
    return "";
}

QString typeContext(const WorkingFiles& files, WorkingFile file, const QString& typeGuid)
{
    return where(files, file, QStringLiteral("Schiffstyp »%1«").arg(typeGuid));
}

// Loads Ships.xml and, where the cargo follows, StartShips.xml; checks every
// element the change needs before anything is written.
struct TypeEdit
{
    XmlDocument ships;
    pugi::xml_node values;
    QString context;

    TypeEdit(const WorkingFiles& files, const QString& typeGuid)
        : ships(files.load(WorkingFile::Ships)),
          values(requireShipValues(files, WorkingFile::Ships, ships, typeGuid)),
          context(typeContext(files, WorkingFile::Ships, typeGuid))
    {}
};

using SlotsOfEntry = std::array<pugi::xml_node, kSlotsPerShip>;

std::vector<std::pair<QString, SlotsOfEntry>> cargoOfType(const WorkingFiles& files, const XmlDocument& fleet,
                                                          const QString& typeGuid)
{
    std::vector<std::pair<QString, SlotsOfEntry>> cargo;
    for (const pugi::xml_node& entry : entriesOfType(fleet, typeGuid))
        cargo.emplace_back(xml::childText(entry, "LFNR"), requireSlots(files, entry));
    return cargo;
}

ShipTypeEditResult refused(int value)
{
    ShipTypeEditResult result;
    result.outcome = ShipTypeEditOutcome::OutOfRange;
    result.value = value;
    return result;
}

} // namespace

ValueRange shipTypeRange(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount: return {1, 8};
    case ShipTypeProperty::StackLimit: return {50, 5000};
    case ShipTypeProperty::Speed: return {0, 100};
    }
    return {0, 0};
}

ShipTypeEditResult NewSlotCount(const WorkingFiles& files, const QString& typeGuid, int slotCount)
{
    if (!shipTypeRange(ShipTypeProperty::SlotCount).contains(slotCount))
        return refused(slotCount);
    TypeEdit edit(files, typeGuid);
    pugi::xml_node element = xml::requireChild(edit.values, "ItemContainer/SlotCount", edit.context);
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    const auto cargo = cargoOfType(files, fleet, typeGuid);

    xml::setText(element, QString::number(slotCount));
    ShipTypeEditResult result;
    result.value = slotCount;
    for (const auto& [lfnr, slots] : cargo) {
        for (int i = slotCount; i < kSlotsPerShip; ++i) {
            xml::setText(slots[size_t(i)].child("Product"), QStringLiteral("0"));
            xml::setText(slots[size_t(i)].child("Amount"), QStringLiteral("0"));
        }
        result.changedEntries << lfnr;
    }
    files.save(WorkingFile::Ships, edit.ships);
    if (!cargo.empty())
        files.save(WorkingFile::StartShips, fleet);
    return result;
}

ShipTypeEditResult NewStackLimit(const WorkingFiles& files, const QString& typeGuid, int stackLimit)
{
    if (!shipTypeRange(ShipTypeProperty::StackLimit).contains(stackLimit))
        return refused(stackLimit);
    TypeEdit edit(files, typeGuid);
    pugi::xml_node element = xml::requireChild(edit.values, "ItemContainer/StackLimit", edit.context);
    const int slotCount = requireSlotCount(edit.values, edit.context);
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    const auto cargo = cargoOfType(files, fleet, typeGuid);

    const QString capacity = QString::number(stackLimit);
    xml::setText(element, capacity);
    ShipTypeEditResult result;
    result.value = stackLimit;
    // Every entry of the type: an entry left at the old capacity would carry
    // amounts into the mod that the window no longer shows.
    for (const auto& [lfnr, slots] : cargo) {
        for (int i = 0; i < slotCount; ++i) {
            if (xml::childText(slots[size_t(i)], "Amount") != QLatin1String("1"))
                xml::setText(slots[size_t(i)].child("Amount"), capacity);
        }
        for (const pugi::xml_node& item : slots) {
            if (xml::childText(item, "Product") == QLatin1String("0"))
                xml::setText(item.child("Amount"), QStringLiteral("0"));
        }
        result.changedEntries << lfnr;
    }
    files.save(WorkingFile::Ships, edit.ships);
    if (!cargo.empty())
        files.save(WorkingFile::StartShips, fleet);
    return result;
}

ShipTypeEditResult NewSpeedUp(const WorkingFiles& files, const QString& typeGuid, int speed)
{
    if (!shipTypeRange(ShipTypeProperty::Speed).contains(speed))
        return refused(speed);
    TypeEdit edit(files, typeGuid);
    xml::setText(xml::requireChild(edit.values, "Walking/ForwardSpeed", edit.context), QString::number(speed));
    files.save(WorkingFile::Ships, edit.ships);
    ShipTypeEditResult result;
    result.value = speed;
    return result;
}

QString NewExpUp(const WorkingFiles& files, const QString& typeGuid, bool on)
{
    TypeEdit edit(files, typeGuid);
    const XmlDocument original = files.load(WorkingFile::ShipsOrg);
    // A type missing from ShipsOrg.xml keeps its amounts, like a single attribute missing there.
    const pugi::xml_node originalValues = findShipValues(original, typeGuid);
    pugi::xml_node exp = xml::requireChild(edit.values, "Standard/Exp", edit.context);

    static const XPath amountOf("ExpeditionAttribute/ExpeditionAttributes/Item[Attribute=$name]/Amount", {"name"});
    const QString flag = on ? QStringLiteral("true") : QStringLiteral("false");
    xml::setText(exp, flag);
    for (const QString& name : expeditionAttributeNames()) {
        pugi::xml_node amount = amountOf.selectSingle(edit.values, {name});
        if (!amount)
            continue;
        if (on) {
            xml::setText(amount, QStringLiteral("75"));
        } else if (originalValues) {
            if (const pugi::xml_node originalAmount = amountOf.selectSingle(originalValues, {name}))
                xml::setText(amount, xml::text(originalAmount));
        }
    }
    files.save(WorkingFile::Ships, edit.ships);
    return flag;
}

ShipTypeEditResult restoreStandardValue(const WorkingFiles& files, const QString& typeGuid,
                                        ShipTypeProperty property)
{
    int standard = 0;
    int current = 0;
    {
        const TypeEdit edit(files, typeGuid);
        standard = requireInt(edit.values, standardElement(property), edit.context);
        current = requireInt(edit.values, currentElement(property), edit.context);
    }
    // The box brings the standard value into its range before it is stored.
    const int value = shipTypeRange(property).clamp(standard);
    if (value == current) {
        ShipTypeEditResult result;
        result.outcome = ShipTypeEditOutcome::Unchanged;
        result.value = value;
        return result;
    }
    switch (property) {
    case ShipTypeProperty::SlotCount: return NewSlotCount(files, typeGuid, value);
    case ShipTypeProperty::StackLimit: return NewStackLimit(files, typeGuid, value);
    case ShipTypeProperty::Speed: return NewSpeedUp(files, typeGuid, value);
    }
    return {};
}

} // namespace larkspool
