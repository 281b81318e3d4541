// SPDX-License-Identifier: GPL-3.0-or-later
// File locks on POSIX systems: flock on an open descriptor.
#include "data/FileLock.h"

#ifndef _WIN32

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace larkspool::platform_files {

Failure openLockFile(const QString& path, LockHandle* handle)
{
    const QByteArray name = QFile::encodeName(path);
    // Both open and flock are retried while a signal interrupts them (EINTR), so an interruption
    // never shows up as a failure.
    int fd;
    do
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failureOf(Call::Create, errno);
    *handle = fd;
    return {};
}

Failure tryLockFile(LockHandle handle, bool* taken)
{
    *taken = false;
    int result;
    do
        result = ::flock(int(handle), LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        *taken = true;
        return {};
    }
    // With LOCK_NB, EWOULDBLOCK means another descriptor holds the lock: no failure, and `taken`
    // stays false.
    if (errno == EWOULDBLOCK)
        return {};
    return failureOf(Call::Create, errno);
}

void closeLockFile(LockHandle handle)
{
    // kNoLock (-1) is skipped, so closing a handle that was never opened does nothing.
    if (handle != kNoLock)
        ::close(int(handle));
}

} // namespace larkspool::platform_files

#endif
