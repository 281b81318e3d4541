// SPDX-License-Identifier: GPL-3.0-or-later
// File locks on Windows: LockFileEx on an open handle.
#include "data/FileLock.h"

#ifdef _WIN32

#include <QDir>

#include <string>

#include <windows.h>

namespace larkspool::platform_files {

namespace {

// Maps a Windows error code to the shared Failure: the call is Create, three known codes get their
// kind, any other gets Other, and the raw code is kept in `code`.
Failure windowsFailure(DWORD code)
{
    Failure failure = failureOf(Call::Create, 0);
    switch (code) {
    case ERROR_ACCESS_DENIED:
        failure.kind = FailureKind::AccessDenied;
        break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        failure.kind = FailureKind::NotFound;
        break;
    case ERROR_WRITE_PROTECT:
        failure.kind = FailureKind::ReadOnly;
        break;
    default:
        failure.kind = FailureKind::Other;
        break;
    }
    failure.code = code;
    return failure;
}

} // namespace

Failure openLockFile(const QString& path, LockHandle* handle)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // OPEN_ALWAYS creates a missing file; the share flags let other handles still open, write and
    // delete it.
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return windowsFailure(GetLastError());
    *handle = LockHandle(reinterpret_cast<intptr_t>(file));
    return {};
}

Failure tryLockFile(LockHandle handle, bool* taken)
{
    *taken = false;
    OVERLAPPED at{};
    // Locks one byte at offset 0, exclusively; FAIL_IMMEDIATELY returns at once when the lock is
    // held instead of waiting.
    if (LockFileEx(reinterpret_cast<HANDLE>(intptr_t(handle)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   1, 0, &at)) {
        *taken = true;
        return {};
    }
    const DWORD code = GetLastError();
    // Either code means the byte is locked elsewhere: no failure, and `taken` stays false.
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return {};
    return windowsFailure(code);
}

void closeLockFile(LockHandle handle)
{
    if (handle != kNoLock)
        CloseHandle(reinterpret_cast<HANDLE>(intptr_t(handle)));
}

} // namespace larkspool::platform_files

#endif
