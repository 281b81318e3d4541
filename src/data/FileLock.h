// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exclusive lock on a file, held by an open handle: one implementation per
// platform (FileLockPosix.cpp with flock, FileLockWindows.cpp with
// LockFileEx). The system releases it when the handle is closed, also when
// the process ends in a crash, so a lock is never left behind.

#include "data/PlatformFiles.h"

#include <QString>

namespace larkspool::platform_files {

using LockHandle = long long;
inline constexpr LockHandle kNoLock = -1;

// Opens `path` for locking, creating it when it is missing.
Failure openLockFile(const QString& path, LockHandle* handle);
// Takes the exclusive lock without waiting: `taken` false when another
// handle (of this or another process) holds it.
Failure tryLockFile(LockHandle handle, bool* taken);
// Closes the handle, which releases its lock.
void closeLockFile(LockHandle handle);

} // namespace larkspool::platform_files
