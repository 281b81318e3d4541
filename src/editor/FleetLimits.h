// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two limits every fleet rule counts with.

namespace larkspool {

inline constexpr int kMaxFleetSize = 10; // ships in the fleet
inline constexpr int kCargoSlots = 8;    // cargo slots of every ship

} // namespace larkspool
