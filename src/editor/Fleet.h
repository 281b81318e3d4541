// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fleet (StartShips.xml): adding and removing ships, and the views of the
// fleet that the window redraws from.

#include "data/UserText.h"
#include "data/WorkingFiles.h"
#include "editor/Catalogue.h"
#include "editor/FleetLimits.h"

#include <QString>

#include <array>
#include <vector>

namespace larkspool {

namespace fleet_text {
// The window shows these with a trailing carriage return.
inline constexpr DeferredText fleetFull{
    QT_TRANSLATE_NOOP("UserText", "Es können nicht mehr als 10 Schiffe zugeordnet werden!")};
inline constexpr DeferredText sameGoodTwice{
    QT_TRANSLATE_NOOP("UserText", "Jede Ware kann nur einmal pro Schiff zugeordnet werden!")};
} // namespace fleet_text

// One cargo slot exactly as stored.
struct StoredSlot
{
    QString product; // product GUID, "0" = empty
    QString amount;  // "" (never loaded), "0", capacity or "1"
};

// One fleet entry exactly as stored (a row of the fleet list).
struct FleetEntry
{
    QString pos; // Pos text
    QString lfnr;
    QString guid;     // the ship type
    QString local;    // German name at the time of adding
    QString iconName; // icon name of the entry's IconFilename, "" when missing
    std::array<StoredSlot, kCargoSlots> slots;
};

// The fleet in file order. Throws Error when StartShips.xml is missing,
// broken, or an entry lacks its eight slots.
std::vector<FleetEntry> readFleet(const WorkingFiles& files);

// An entry's name for the player: an entry stores the German name its type had
// when it was added; the names come from the type as the catalogue has it now,
// and from the stored name where the type is gone.
struct FleetEntryNames
{
    QString shown;   // in the UI language (nameInUiLanguage)
    QString english; // the English name, the German one where there is none
};
// The names of `fleet`'s entries, in its order.
std::vector<FleetEntryNames> fleetEntryNames(const WorkingFiles& files, const std::vector<FleetEntry>& fleet);

// Where a change of the working files (an undo or redo) shows: the first
// fleet entry that is new or holds other cargo or another type, else the
// first ship type whose settings differ. Both empty when neither changed
// (an entry that is gone leaves no place to show).
struct ChangedPlace
{
    QString lfnr;     // the fleet entry
    QString typeGuid; // the ship type, when no entry changed
};
ChangedPlace changedPlace(const std::vector<FleetEntry>& fleetBefore, const std::vector<FleetEntry>& fleetAfter,
                          const std::vector<ShipTypeView>& typesBefore, const std::vector<ShipTypeView>& typesAfter);

enum class AddShipOutcome { Added, FleetFull };
struct AddShipResult
{
    AddShipOutcome outcome = AddShipOutcome::Added;
    QString lfnr;      // the new entry (the window selects it), empty when refused
    int fleetSize = 0; // entries afterwards
};
// Adds one ship of the type: a copy of its Standard element with a new LFNR
// and eight empty slots, appended last; Pos renumbered; StartShips.xml saved
// and formatted. With ten entries already: FleetFull, nothing written.
AddShipResult addShip(const WorkingFiles& files, const QString& typeGuid);

struct RemoveShipResult
{
    int fleetSize = 0; // entries left
    QString lastLfnr;  // the entry the window selects next, empty when none is left
};
// Removes the entry, renumbers Pos and saves StartShips.xml (not formatted).
// Throws Error when there is no entry with that LFNR.
RemoveShipResult removeShip(const WorkingFiles& files, const QString& lfnr);

// What the cargo panel shows for one slot.
struct SlotView
{
    QString product;    // as stored
    QString iconName;   // the good's icon name, "Slots" for an empty slot,
                        // "NoIcon" for a good missing from the catalogue
    QString amountText; // "50 t", "1" or ""
    bool shown = false; // within the type's slot count
};

// Everything the window shows for the selected fleet entry.
struct FleetEntryView
{
    QString lfnr;
    QString name;         // SelectedShipName: the entry's Local
    QString pictureName;  // SelectedShipImage: icon name of the entry's IconFilename
    QString positionText; // SelectedShipPosition: "Schiff " + Pos, in the UI language
    ShipTypeView type;    // the type's current settings (detail panel, standard labels)
    std::array<SlotView, kCargoSlots> slots;
};
// What assistive technology says for cargo slot `index` (0-based) of a
// shown entry: "Ladekammer 1: Holz, 50 t", "Ladekammer 2: leer", in the UI
// language.
QString slotSpokenText(int index, const SlotView& slot, const ProductCatalogue& goods);

// Throws Error when the entry or its type is missing.
FleetEntryView fleetEntryView(const WorkingFiles& files, const QString& lfnr);

// One row of the load overview.
struct OverviewSlot
{
    QString iconName; // "NoIcon" for an empty slot or an unknown good
    QString name;     // the good's Local, "Nothing" for an empty slot or an unknown good
    QString spoken;   // for assistive technology (slotSpokenText, without the amount)
};
struct OverviewRow
{
    QString caption;     // Local (nameInUiLanguage) + " " + Pos
    QString iconName;    // the entry's icon name
    QString loadingText; // the type's current StackLimit + " t"
    std::array<OverviewSlot, kCargoSlots> slots;
    QString lfnr;
};
std::vector<OverviewRow> overviewRows(const WorkingFiles& files);

// The position of an entry (1-based) and LFNRs: resolves what a user typed.
// Returns the LFNR, or an empty text when nothing matches.
QString findEntry(const std::vector<FleetEntry>& fleet, const QString& lfnrOrPosition);

} // namespace larkspool
