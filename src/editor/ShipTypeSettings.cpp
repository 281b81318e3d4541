// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ShipTypeSettings.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"

#include <optional>

namespace larkspool {

using namespace editor_support;

namespace {

// Maps a property to the path, under the type's values in Ships.xml, of the value in use; a value
// outside the three listed cases gets an empty path.
const char* currentElement(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount:
        return "ItemContainer/SlotCount";
    case ShipTypeProperty::StackLimit:
        return "ItemContainer/StackLimit";
    case ShipTypeProperty::Speed:
        return "Walking/ForwardSpeed";
    }
    return "";
}

// The counterpart of currentElement for the stored standard value; restoreStandardValues reads
// both and compares them.
const char* standardElement(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount:
        return "ItemContainer/StandardSlotCount";
    case ShipTypeProperty::StackLimit:
        return "ItemContainer/StandardStackLimit";
    case ShipTypeProperty::Speed:
        return "Walking/StandardForwardSpeed";
    }
    return "";
}

// Builds the location text that error messages carry: the working file and the type GUID.
QString typeContext(const WorkingFiles& files, WorkingFile file, const QString& typeGuid)
{
    return where(files, file, UserText::tr("Schiffstyp »%1«").arg(typeGuid));
}

using SlotsOfEntry = std::array<pugi::xml_node, kCargoSlots>;

// Pairs the LFNR of every StartShips.xml entry of the type with that entry's cargo slot nodes. The
// nodes point into `fleet`, so that document must outlive them.
std::vector<std::pair<QString, SlotsOfEntry>> cargoOfType(const WorkingFiles& files, const XmlDocument& fleet,
                                                          const QString& typeGuid)
{
    std::vector<std::pair<QString, SlotsOfEntry>> cargo;
    for (const pugi::xml_node& entry : entriesOfType(fleet, typeGuid))
        cargo.emplace_back(xml::childText(entry, "LFNR"), requireSlots(files, entry));
    return cargo;
}

// One or more changes of one type: Ships.xml and, where the cargo follows,
// StartShips.xml are loaded once, every element a change needs is checked,
// the changes are made in memory in the order asked, and commit() writes
// both files together, each exactly once.
class TypeEdit
{
public:
    // m_ships is declared before m_values, so it is loaded first and m_values can point into it.
    // Reordering the members would have m_values look into a document not yet loaded.
    TypeEdit(const WorkingFiles& files, const QString& typeGuid)
        : m_files(files), m_guid(typeGuid), m_ships(files.load(WorkingFile::Ships)),
          m_values(requireShipValues(files, WorkingFile::Ships, m_ships, typeGuid)),
          m_context(typeContext(files, WorkingFile::Ships, typeGuid))
    {}

    int value(const char* element) const { return requireInt(m_values, element, m_context); }

    // Sets the slot count and empties every slot at or above it in each entry of the type: with
    // slotCount 3, slot 3 and all later ones get Product 0 and Amount 0. Raising the count clears
    // nothing and restores nothing.
    ShipTypeEditResult setSlotCount(int slotCount)
    {
        pugi::xml_node element = xml::requireChild(m_values, "ItemContainer/SlotCount", m_context);
        // The element and the entries' slots are both fetched before the first write, so a problem
        // found here leaves the documents in memory untouched.
        const auto cargo = cargoOfType(m_files, fleet(), m_guid);
        xml::setText(element, QString::number(slotCount));
        changed(QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Ladekammern")));
        ShipTypeEditResult result;
        result.value = slotCount;
        for (const auto& [lfnr, slots] : cargo) {
            for (int i = slotCount; i < kCargoSlots; ++i) {
                xml::setText(slots[size_t(i)].child("Product"), QStringLiteral("0"));
                xml::setText(slots[size_t(i)].child("Amount"), QStringLiteral("0"));
            }
            // Every entry of the type is listed and StartShips.xml is marked for saving, also when
            // its cleared slots were already empty.
            result.changedEntries << lfnr;
            m_fleetChanged = true;
        }
        return result;
    }

    // Sets the capacity and moves every slot below the slot count to it, keeping amounts of
    // exactly "1". Example with stackLimit 200 and two slots: Product X at 50 becomes 200, an
    // amount of 1 stays 1, and Product 0 at 50 first becomes 200 and then 0.
    ShipTypeEditResult setStackLimit(int stackLimit)
    {
        pugi::xml_node element = xml::requireChild(m_values, "ItemContainer/StackLimit", m_context);
        // Read from m_values, so within changeShipType a slot count set just before is the one
        // used here.
        const int slotCount = requireSlotCount(m_values, m_context);
        const auto cargo = cargoOfType(m_files, fleet(), m_guid);
        const QString capacity = QString::number(stackLimit);
        xml::setText(element, capacity);
        changed(QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Ladekapazität")));
        ShipTypeEditResult result;
        result.value = stackLimit;
        // Every entry of the type: an entry left at the old capacity would carry
        // amounts into the mod that the window no longer shows.
        for (const auto& [lfnr, slots] : cargo) {
            for (int i = 0; i < slotCount; ++i) {
                if (xml::childText(slots[size_t(i)], "Amount") != QLatin1String("1"))
                    xml::setText(slots[size_t(i)].child("Amount"), capacity);
            }
            // Every slot, also those above the count, gets Amount 0 when it holds no product, so
            // an empty slot never carries the new capacity.
            for (const pugi::xml_node& item : slots) {
                if (xml::childText(item, "Product") == QLatin1String("0"))
                    xml::setText(item.child("Amount"), QStringLiteral("0"));
            }
            result.changedEntries << lfnr;
            m_fleetChanged = true;
        }
        return result;
    }

    ShipTypeEditResult setSpeed(int speed)
    {
        // Speed lives only in Ships.xml; StartShips.xml is not loaded for it.
        xml::setText(xml::requireChild(m_values, "Walking/ForwardSpeed", m_context), QString::number(speed));
        changed(QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "Geschwindigkeit")));
        ShipTypeEditResult result;
        result.value = speed;
        return result;
    }

    QString setExp(bool on)
    {
        // ShipsOrg.xml is loaded at the first expedition change only and kept for any later one in
        // the same edit.
        if (!m_original)
            m_original = m_files.load(WorkingFile::ShipsOrg);
        // A type missing from ShipsOrg.xml keeps its amounts, like a single attribute missing there.
        const QString flag = setExpeditionValues(m_values, findShipValues(*m_original, m_guid), on, m_context);
        changed(QString::fromUtf8(QT_TRANSLATE_NOOP("UserText", "max. Expeditionseignung")));
        return flag;
    }

    // Dispatches one property; an unlisted value returns a default result and changes nothing.
    ShipTypeEditResult set(ShipTypeProperty property, int value)
    {
        switch (property) {
        case ShipTypeProperty::SlotCount:
            return setSlotCount(value);
        case ShipTypeProperty::StackLimit:
            return setStackLimit(value);
        case ShipTypeProperty::Speed:
            return setSpeed(value);
        }
        return {};
    }

    void commit()
    {
        // When nothing was changed, no file is written and no history step is made.
        if (!m_shipsChanged && !m_fleetChanged)
            return;
        // One edit for both files, labelled with the type's Standard/Local text and the changed
        // settings in the order they were first changed.
        WorkingFilesEdit change =
            m_files.edit(history_label::shipTypeChanged(xml::childText(m_values, "Standard/Local"), m_changedSettings));
        if (m_shipsChanged)
            change.replace(WorkingFile::Ships, WorkingFiles::savedBytes(m_ships));
        // m_fleet is set here, because m_fleetChanged is only set after fleet() has loaded it.
        if (m_fleetChanged)
            change.replace(WorkingFile::StartShips, WorkingFiles::savedBytes(*m_fleet));
        change.commit();
    }

private:
    // Every change through this class alters Ships.xml; a setting's name is kept once, however
    // often it is changed. QT_TRANSLATE_NOOP returns the source text unchanged and only marks it
    // for translation.
    void changed(const QString& setting)
    {
        m_shipsChanged = true;
        if (!m_changedSettings.contains(setting))
            m_changedSettings << setting;
    }

    // Loads StartShips.xml once, at the first cargo change, so a batch with slot count and
    // capacity reads it one time.
    XmlDocument& fleet()
    {
        if (!m_fleet)
            m_fleet = m_files.load(WorkingFile::StartShips);
        return *m_fleet;
    }

    // A reference: a TypeEdit must not outlive the WorkingFiles it was made with.
    const WorkingFiles& m_files;
    QString m_guid;
    XmlDocument m_ships;
    // A node inside m_ships, valid as long as m_ships is.
    pugi::xml_node m_values;
    QString m_context;
    std::optional<XmlDocument> m_fleet;
    std::optional<XmlDocument> m_original;
    bool m_shipsChanged = false;
    bool m_fleetChanged = false;
    QStringList m_changedSettings; // in words, for the history
};

// The result for a value outside its range; nothing has been loaded or written when it is
// returned.
ShipTypeEditResult refused(int value)
{
    ShipTypeEditResult result;
    result.outcome = ShipTypeEditOutcome::OutOfRange;
    result.value = value;
    return result;
}

} // namespace

// Sets Standard/Exp to "true" or "false" and returns that text. Switched on, each expedition
// attribute present gets amount 75; switched off, each takes its amount from the original values
// where those have it, and otherwise keeps its own. Attributes missing from `values` are skipped.
QString setExpeditionValues(pugi::xml_node values, const pugi::xml_node& originalValues, bool on, const QString& where)
{
    pugi::xml_node exp = xml::requireChild(values, "Standard/Exp", where);
    // Compiled once for all calls; $name is bound to each attribute name in turn.
    static const XPath amountOf("ExpeditionAttribute/ExpeditionAttributes/Item[Attribute=$name]/Amount", {"name"});
    const QString flag = on ? QStringLiteral("true") : QStringLiteral("false");
    xml::setText(exp, flag);
    for (const QString& name : expeditionAttributeNames()) {
        pugi::xml_node amount = amountOf.selectSingle(values, {name});
        if (!amount)
            continue;
        if (on) {
            xml::setText(amount, QStringLiteral("75"));
        } else if (originalValues) {
            if (const pugi::xml_node originalAmount = amountOf.selectSingle(originalValues, {name}))
                xml::setText(amount, xml::text(originalAmount));
        }
    }
    return flag;
}

// The bounds for each property: the change functions refuse a value outside them, and
// restoreStandardValues clamps into them.
ValueRange shipTypeRange(ShipTypeProperty property)
{
    switch (property) {
    case ShipTypeProperty::SlotCount:
        return {1, 8};
    case ShipTypeProperty::StackLimit:
        return {50, 5000};
    case ShipTypeProperty::Speed:
        return {0, 100};
    }
    return {0, 0};
}

ShipTypeEditResult changeSlotCount(const WorkingFiles& files, const QString& typeGuid, int slotCount)
{
    // Checked before TypeEdit loads anything, so a refused value such as 9 slots touches no file.
    if (!shipTypeRange(ShipTypeProperty::SlotCount).contains(slotCount))
        return refused(slotCount);
    TypeEdit edit(files, typeGuid);
    const ShipTypeEditResult result = edit.setSlotCount(slotCount);
    edit.commit();
    return result;
}

ShipTypeEditResult changeStackLimit(const WorkingFiles& files, const QString& typeGuid, int stackLimit)
{
    if (!shipTypeRange(ShipTypeProperty::StackLimit).contains(stackLimit))
        return refused(stackLimit);
    TypeEdit edit(files, typeGuid);
    const ShipTypeEditResult result = edit.setStackLimit(stackLimit);
    edit.commit();
    return result;
}

ShipTypeEditResult changeSpeed(const WorkingFiles& files, const QString& typeGuid, int speed)
{
    if (!shipTypeRange(ShipTypeProperty::Speed).contains(speed))
        return refused(speed);
    TypeEdit edit(files, typeGuid);
    const ShipTypeEditResult result = edit.setSpeed(speed);
    edit.commit();
    return result;
}

QString changeMaxExpedition(const WorkingFiles& files, const QString& typeGuid, bool on)
{
    TypeEdit edit(files, typeGuid);
    const QString flag = edit.setExp(on);
    edit.commit();
    return flag;
}

// Applies several settings of one type as a single change and history step, merging the entries
// each setting changed without duplicates.
ShipTypeChangesResult changeShipType(const WorkingFiles& files, const QString& typeGuid, const ShipTypeChanges& changes)
{
    ShipTypeChangesResult result;
    // clang-format off
    const std::pair<ShipTypeProperty, std::optional<int>> values[] = {
        {ShipTypeProperty::SlotCount, changes.slotCount},
        {ShipTypeProperty::StackLimit, changes.stackLimit},
        {ShipTypeProperty::Speed, changes.speed}};
    // clang-format on
    // Every value is checked before anything is loaded or written.
    for (const auto& [property, value] : values) {
        // The first value out of range, in the array's order, is reported, and no file is loaded.
        if (value && !shipTypeRange(property).contains(*value)) {
            result.outcome = ShipTypeEditOutcome::OutOfRange;
            result.refusedProperty = property;
            result.refusedValue = *value;
            return result;
        }
    }
    TypeEdit edit(files, typeGuid);
    for (const auto& [property, value] : values) {
        if (!value)
            continue;
        // The array's order matters: SlotCount comes before StackLimit, so the capacity step fills
        // only the slots the new count keeps.
        for (const QString& lfnr : edit.set(property, *value).changedEntries) {
            if (!result.changedEntries.contains(lfnr))
                result.changedEntries << lfnr;
        }
    }
    // The expedition flag is set after the numeric values; its text is returned only when it was
    // asked for.
    if (changes.expedition)
        result.exp = edit.setExp(*changes.expedition);
    edit.commit();
    return result;
}

std::vector<ShipTypeEditResult> restoreStandardValues(const WorkingFiles& files, const QString& typeGuid,
                                                      const QList<ShipTypeProperty>& properties)
{
    TypeEdit edit(files, typeGuid);
    std::vector<ShipTypeEditResult> results;
    for (ShipTypeProperty property : properties) {
        const int standard = edit.value(standardElement(property));
        const int current = edit.value(currentElement(property));
        // The box brings the standard value into its range before it is stored.
        const int value = shipTypeRange(property).clamp(standard);
        // The standard value is clamped first, so a standard capacity of 20 becomes 50. Only when
        // that differs from the current value is anything set, so a type already at its standard
        // values writes nothing.
        if (value == current) {
            ShipTypeEditResult result;
            result.outcome = ShipTypeEditOutcome::Unchanged;
            result.value = value;
            results.push_back(result);
            continue;
        }
        results.push_back(edit.set(property, value));
    }
    // All properties restored here go into one history step.
    edit.commit();
    return results;
}

ShipTypeEditResult restoreStandardValue(const WorkingFiles& files, const QString& typeGuid, ShipTypeProperty property)
{
    // restoreStandardValues pushes one result per property asked, so front() is the result for
    // this one.
    return restoreStandardValues(files, typeGuid, {property}).front();
}

} // namespace larkspool
