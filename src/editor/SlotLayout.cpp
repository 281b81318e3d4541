// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SlotLayout.h"

#include <initializer_list>

namespace larkspool {

namespace {

// Lefts relative to the base, for rows of one to four slots.
constexpr int kOne[] = {-40};
constexpr int kTwo[] = {-90, 8};
constexpr int kThree[] = {-138, -40, 58};
constexpr int kFour[] = {-192, -92, 8, 108};

template <std::size_t N>
void placeRow(std::array<SlotPlace, kCargoSlots>& places, int firstSlot, const int (&offsets)[N], int base,
              int pictureTop, int amountTop)
{
    for (std::size_t k = 0; k < N; ++k) {
        SlotPlace& place = places[firstSlot + int(k)];
        place.visible = true;
        place.left = base + offsets[k];
        place.pictureTop = pictureTop;
        place.amountTop = amountTop;
    }
}

} // namespace

int slotLayoutBase(int shipImageLeft, int shipImageWidth)
{
    // Integer division rounds toward zero in C++ as well.
    return shipImageLeft + shipImageWidth / 2 + 6;
}

std::array<SlotPlace, kCargoSlots> slotLayout(int slotCount, int shipImageLeft, int shipImageWidth)
{
    using namespace slot_rows;
    std::array<SlotPlace, kCargoSlots> places{};
    // Hidden slots keep their design rows: S0..S3 on top, S4..S7 below.
    for (int i = 0; i < kCargoSlots; ++i) {
        places[i].pictureTop = i < 4 ? firstPictureTop : secondPictureTop;
        places[i].amountTop = i < 4 ? firstAmountTop : secondAmountTop;
    }

    const int base = slotLayoutBase(shipImageLeft, shipImageWidth);
    const int top = firstPictureTop, topA = firstAmountTop;
    const int low = secondPictureTop, lowA = secondAmountTop;
    switch (slotCount) {
    case 1:
        placeRow(places, 0, kOne, base, top, topA);
        break;
    case 2:
        placeRow(places, 0, kTwo, base, top, topA);
        break;
    case 3:
        placeRow(places, 0, kThree, base, top, topA);
        break;
    case 4:
        placeRow(places, 0, kFour, base, top, topA);
        break;
    case 5:
        placeRow(places, 0, kFour, base, top, topA);
        placeRow(places, 4, kOne, base, low, lowA);
        break;
    case 6:
        // Two rows of three: the fourth slot moves down into the second row.
        placeRow(places, 0, kThree, base, top, topA);
        placeRow(places, 3, kThree, base, low, lowA);
        break;
    case 7:
        placeRow(places, 0, kFour, base, top, topA);
        placeRow(places, 4, kThree, base, low, lowA);
        break;
    case 8:
        placeRow(places, 0, kFour, base, top, topA);
        placeRow(places, 4, kFour, base, low, lowA);
        break;
    default:
        break;
    }
    return places;
}

} // namespace larkspool
