// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seam for tests: makes one chosen file-system call of the checked writer
// fail with a given errno value, without touching the disk, so the handling
// of a full disk or an I/O error can be tested on any machine and as root.
// Nothing in the program itself injects faults.

#include "data/PlatformFiles.h"

namespace larkspool::file_faults {

using platform_files::Call;

// From now on the `occurrence`-th call of `call` (1 = the next one) fails
// with `error` instead of reaching the system. Several faults may wait at once.
void inject(Call call, int occurrence, int error);
// Forgets every fault that has not struck yet.
void clear();
// How many calls of `call` the checked writer made since the last clear().
int calls(Call call);

// For the platform files: the errno value the call must fail with, or 0.
int take(Call call);

} // namespace larkspool::file_faults
