// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/FleetLimits.h"

#include <array>

namespace larkspool {

// Where one cargo slot picture and its amount label stand on the ship panel.
struct SlotPlace
{
    bool visible = false;
    int left = 0; // the same for the picture and its amount label
    int pictureTop = 0;
    int amountTop = 0;
};

// The tops of the two slot rows (pictures and their amount labels).
namespace slot_rows {
inline constexpr int firstPictureTop = 419;
inline constexpr int firstAmountTop = 486;
inline constexpr int secondPictureTop = 509;
inline constexpr int secondAmountTop = 579;
} // namespace slot_rows

// The arrangement of the eight cargo slots for a ship type with `slotCount`
// slots, centred under the ship picture whose left edge and width are given.
// Slots beyond the count are hidden; a count outside 1..8 hides all of them.
// Hidden slots keep their design tops so they are in place when shown again.
std::array<SlotPlace, kCargoSlots> slotLayout(int slotCount, int shipImageLeft, int shipImageWidth);

// The horizontal reference of the arrangement: the middle of the ship
// picture, six pixels to the right.
int slotLayoutBase(int shipImageLeft, int shipImageWidth);

} // namespace larkspool
