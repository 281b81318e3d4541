// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading goods into the cargo slots of a fleet entry and emptying slots.

#include "data/WorkingFiles.h"

#include <QString>

namespace larkspool {

enum class LoadGoodOutcome {
    Loaded,        // placed into `slot`
    ShipFull,      // every slot in use holds a good: nothing placed (amounts still normalised and saved)
    SameGoodTwice, // the entry already holds the good in one of its eight slots: nothing written
};

struct LoadGoodResult
{
    LoadGoodOutcome outcome = LoadGoodOutcome::Loaded;
    int slot = -1; // 0-based slot that took the good
};

// Loads a good into the first free slot among the type's slot count, then
// rewrites the amounts of the slots in use from the type's current capacity
// ("1" for an item, "0" for an empty slot), saves and formats StartShips.xml.
// With `saveWhenFull` false a full ship writes nothing (the command line,
// whose refusals change nothing). Throws Error when the entry, its type or
// the good is unknown.
LoadGoodResult loadGood(const WorkingFiles& files, const QString& lfnr, const QString& productGuid,
                        bool saveWhenFull = true);

// Empties slot 0..7 of the entry (Product and Amount "0") and saves
// StartShips.xml without formatting. The other slots stay as they are.
void emptySlot(const WorkingFiles& files, const QString& lfnr, int slot);

enum class UnloadSlotOutcome {
    Emptied,
    AlreadyEmpty,    // the slot holds no good: nothing written
    BeyondSlotCount, // the type has fewer slots than that: nothing written
};
// Empties slot 0..7 (as emptySlot) when it lies within the type's slot count
// and holds a good; otherwise writes nothing, so no step enters the history.
// Throws Error as emptySlot does.
UnloadSlotOutcome unloadSlot(const WorkingFiles& files, const QString& lfnr, int slot);

} // namespace larkspool
