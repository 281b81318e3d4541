// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-type settings of Ships.xml: slot count, slot capacity, speed and the
// maximum expedition fitness, with the fleet's cargo following. Every
// operation names the type by GUID: the window passes the type its detail
// panel shows, never whatever row the ship-type list happens to select.

#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace larkspool {

// The range of a number box.
struct ValueRange
{
    int minimum;
    int maximum;
    bool contains(int value) const { return value >= minimum && value <= maximum; }
    int clamp(int value) const { return value < minimum ? minimum : (value > maximum ? maximum : value); }
};

enum class ShipTypeProperty { SlotCount, StackLimit, Speed };

// The detail panel's boxes: SlotCount 1..8, StackLimit 50..5000, Speedup 0..100.
ValueRange shipTypeRange(ShipTypeProperty property);

enum class ShipTypeEditOutcome {
    Changed,    // Ships.xml written (and StartShips.xml where the cargo follows)
    Unchanged,  // a reset to the value already stored: nothing written
    OutOfRange, // outside the box's range: nothing written
};

struct ShipTypeEditResult
{
    ShipTypeEditOutcome outcome = ShipTypeEditOutcome::Changed;
    int value = 0;              // the value stored (or refused)
    QStringList changedEntries; // LFNRs of the fleet entries whose cargo was rewritten
};

// Stores the slot count and empties slots slotCount..7 (Product and Amount
// "0") in every fleet entry of the type. Raising it moves no cargo.
ShipTypeEditResult changeSlotCount(const WorkingFiles& files, const QString& typeGuid, int slotCount);

// Stores the capacity and rewrites the amounts of every fleet entry of the
// type: slots in use take the new capacity unless they hold "1" (an item);
// empty slots hold "0".
ShipTypeEditResult changeStackLimit(const WorkingFiles& files, const QString& typeGuid, int stackLimit);

// Stores the speed; the fleet is not touched.
ShipTypeEditResult changeSpeed(const WorkingFiles& files, const QString& typeGuid, int speed);

// Switches the maximum expedition fitness on (Exp "true", each of the eight
// attributes the type has to 75) or off (Exp "false", the amounts of
// ShipsOrg.xml; an attribute ShipsOrg.xml lacks keeps its amount). Returns
// the new Exp text (the window's MaxExpedition).
QString changeMaxExpedition(const WorkingFiles& files, const QString& typeGuid, bool on);

// What changeMaxExpedition changes, in memory: Exp and the eight attributes of one
// type's `Values` element of Ships.xml; `originalValues` is the type in
// ShipsOrg.xml (a null node: the amounts stay when switched off). Returns the
// new Exp text. Throws Error naming `where` when Standard/Exp is missing.
QString setExpeditionValues(pugi::xml_node values, const pugi::xml_node& originalValues, bool on, const QString& where);

// Several of the changes above for one type at once, made in this order:
// slot count, capacity, speed, expedition fitness. Ships.xml and StartShips.xml
// are written together, once: either every change is stored or none.
struct ShipTypeChanges
{
    std::optional<int> slotCount;
    std::optional<int> stackLimit;
    std::optional<int> speed;
    std::optional<bool> expedition;
};

struct ShipTypeChangesResult
{
    ShipTypeEditOutcome outcome = ShipTypeEditOutcome::Changed;     // OutOfRange: nothing written
    ShipTypeProperty refusedProperty = ShipTypeProperty::SlotCount; // with OutOfRange
    int refusedValue = 0;                                           // with OutOfRange
    QStringList changedEntries;                                     // LFNRs whose cargo was rewritten, each once
    QString exp; // the new Exp text when the expedition fitness changed
};
ShipTypeChangesResult changeShipType(const WorkingFiles& files, const QString& typeGuid,
                                     const ShipTypeChanges& changes);

// The reset buttons: the type's standard value, brought into the box's range,
// stored through the matching operation above. Unchanged when the type
// already has that value.
ShipTypeEditResult restoreStandardValue(const WorkingFiles& files, const QString& typeGuid, ShipTypeProperty property);
// Several reset buttons at once, in the order given, stored together.
std::vector<ShipTypeEditResult> restoreStandardValues(const WorkingFiles& files, const QString& typeGuid,
                                                      const QList<ShipTypeProperty>& properties);

} // namespace larkspool
