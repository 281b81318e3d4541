// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SlotLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace larkspool;

namespace {

struct Row
{
    int n;
    std::vector<int> firstRow;  // lefts of the slots in the upper row, in slot order
    std::vector<int> secondRow; // lefts of the slots in the lower row, in slot order
};

// Lefts at the design size of the ship picture (left 688, width 153).
// clang-format off
const std::vector<Row> kDesignTable = {
    {0, {}, {}},
    {1, {730}, {}},
    {2, {680, 778}, {}},
    {3, {632, 730, 828}, {}},
    {4, {578, 678, 778, 878}, {}},
    {5, {578, 678, 778, 878}, {730}},
    {6, {632, 730, 828}, {632, 730, 828}},
    {7, {578, 678, 778, 878}, {632, 730, 828}},
    {8, {578, 678, 778, 878}, {578, 678, 778, 878}},
    {9, {}, {}},
};
// clang-format on

} // namespace

TEST(SlotLayout, DesignSizeGivesTheTableForEveryCount)
{
    EXPECT_EQ(slotLayoutBase(688, 153), 770);
    for (const Row& row : kDesignTable) {
        SCOPED_TRACE("n = " + std::to_string(row.n));
        const auto places = slotLayout(row.n, 688, 153);
        const std::size_t shown = row.firstRow.size() + row.secondRow.size();
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(places[i].visible, i < shown);
            if (i >= shown)
                continue;
            const bool upper = i < row.firstRow.size();
            const int left = upper ? row.firstRow[i] : row.secondRow[i - row.firstRow.size()];
            EXPECT_EQ(places[i].left, left);
            EXPECT_EQ(places[i].pictureTop, upper ? 419 : 509);
            EXPECT_EQ(places[i].amountTop, upper ? 486 : 579);
        }
    }
}

TEST(SlotLayout, FollowsTheShipPictureAndRoundsTowardZero)
{
    // Odd width 153 and even width 154 give the same half; a shifted picture shifts all slots.
    EXPECT_EQ(slotLayoutBase(688, 154), 771);
    EXPECT_EQ(slotLayoutBase(-11, 3), -4); // -11 + 1 + 6
    const auto moved = slotLayout(8, 700, 153);
    EXPECT_EQ(moved[0].left, 590);
    EXPECT_EQ(moved[7].left, 890);
}

TEST(SlotLayout, FourthSlotMovesBetweenRows)
{
    EXPECT_EQ(slotLayout(6, 688, 153)[3].pictureTop, 509);
    EXPECT_EQ(slotLayout(6, 688, 153)[3].amountTop, 579);
    for (int n : {4, 5, 7, 8}) {
        EXPECT_EQ(slotLayout(n, 688, 153)[3].pictureTop, 419) << n;
        EXPECT_EQ(slotLayout(n, 688, 153)[3].amountTop, 486) << n;
    }
    for (int n : {-1, 0, 9, 100})
        for (const SlotPlace& place : slotLayout(n, 688, 153))
            EXPECT_FALSE(place.visible) << n;
}
