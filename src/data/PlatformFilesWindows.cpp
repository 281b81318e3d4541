// SPDX-License-Identifier: GPL-3.0-or-later
// The checked file-system calls on Windows.
#include "data/PlatformFiles.h"

#ifdef _WIN32

#include "data/FileFaults.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include <windows.h>

// Older SDK headers lack this code of the storage quota.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace larkspool::platform_files {

namespace {

// Turns forward slashes into backslashes and gives the wide string that the W variants of the
// Win32 calls below take.
std::wstring nativeName(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Maps a Win32 error code to a FailureKind. Several codes can share one kind (both disk-full codes
// give NoSpace), and any code not listed here becomes Other.
FailureKind kindOfWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FailureKind::NoSpace;
    case ERROR_NOT_ENOUGH_QUOTA:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return FailureKind::QuotaExceeded;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return FailureKind::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return FailureKind::ReadOnly;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
        return FailureKind::InputOutput;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FailureKind::NotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FailureKind::Exists;
    case ERROR_DIRECTORY:
        return FailureKind::NotFolder;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
        return FailureKind::InUse;
    case ERROR_FILENAME_EXCED_RANGE:
        return FailureKind::NameTooLong;
    case ERROR_TOO_MANY_OPEN_FILES:
        return FailureKind::TooManyOpenFiles;
    case ERROR_DIR_NOT_EMPTY:
        return FailureKind::FolderNotEmpty;
    case ERROR_NOT_SAME_DEVICE:
        return FailureKind::OtherDrive;
    case ERROR_FILE_TOO_LARGE:
        return FailureKind::TooLarge;
    default:
        return FailureKind::Other;
    }
}

// Used wherever the error comes from GetLastError or is a fixed Win32 code. The raw code is kept
// in `code` next to its kind, so the exact system value is still there after mapping. Injected
// faults go through failureOf instead.
Failure windowsFailure(Call call, DWORD code)
{
    Failure failure;
    failure.call = call;
    failure.kind = kindOfWindowsError(code);
    failure.code = static_cast<long long>(code);
    return failure;
}

// Closes and removes a file whose writing failed; the failure that counts
// is the first one, so errors of this clean-up are not reported.
Failure abandon(HANDLE file, const std::wstring& name, const Failure& failure)
{
    ::CloseHandle(file);
    ::DeleteFileW(name.c_str());
    // Returns the failure it was given, unchanged, so callers can write `return abandon(...)`.
    return failure;
}

} // namespace

namespace {

Failure writeNew(const QString& path, const QByteArray& bytes, bool flush)
{
    const std::wstring name = nativeName(path);
    if (const int injected = file_faults::take(Call::Create))
        return failureOf(Call::Create, injected);
    // CREATE_NEW makes the call fail when the file already exists, so no existing file is ever
    // overwritten. Share mode 0 keeps any other handle from opening the file until it is closed.
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return windowsFailure(Call::Create, ::GetLastError());

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (const int injected = file_faults::take(Call::Write))
            return abandon(file, name, failureOf(Call::Write, injected));
        // WriteFile takes a DWORD count, so each call writes at most 1 GiB. For example, a 3 GiB
        // buffer goes out in three calls of 1 GiB each.
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return abandon(file, name, windowsFailure(Call::Write, ::GetLastError()));
        // A success with nothing written would loop forever, so it is reported as a write fault
        // and the file is removed.
        if (written == 0)
            return abandon(file, name, windowsFailure(Call::Write, ERROR_WRITE_FAULT));
        data += written;
        left -= written;
    }

    if (flush) {
        if (const int injected = file_faults::take(Call::Sync))
            return abandon(file, name, failureOf(Call::Sync, injected));
        // Runs only for writeNewFile; writeNewFileUnsynced skips straight to the size check.
        if (!::FlushFileBuffers(file))
            return abandon(file, name, windowsFailure(Call::Sync, ::GetLastError()));
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        return abandon(file, name, windowsFailure(Call::Sync, ::GetLastError()));
    // The size is checked whether or not the data was flushed. On a mismatch the file is removed
    // and both sizes are reported; `code` stays at its default because no system call failed.
    if (size.QuadPart != static_cast<LONGLONG>(bytes.size())) {
        Failure failure;
        failure.call = Call::Sync;
        failure.kind = FailureKind::SizeMismatch;
        failure.expectedSize = bytes.size();
        failure.actualSize = size.QuadPart;
        return abandon(file, name, failure);
    }

    if (const int injected = file_faults::take(Call::Close))
        return abandon(file, name, failureOf(Call::Close, injected));
    if (!::CloseHandle(file)) {
        // The code is read before DeleteFileW, which could overwrite the last error. The handle is
        // not closed a second time.
        const DWORD code = ::GetLastError();
        ::DeleteFileW(name.c_str());
        return windowsFailure(Call::Close, code);
    }
    return {};
}

} // namespace

Failure writeNewFile(const QString& path, const QByteArray& bytes) { return writeNew(path, bytes, true); }

Failure writeNewFileUnsynced(const QString& path, const QByteArray& bytes) { return writeNew(path, bytes, false); }

// The folder list is ignored. Files are flushed one at a time in list order, and the first failure
// stops the loop and names that file in `failedPath`. An injected fault is taken just before its
// own file, so the files before it are already flushed.
Failure syncFiles(const QStringList& files, const QStringList&, QString* failedPath)
{
    // Each file is opened again for writing and flushed; folder entries need
    // nothing (renames are made with MOVEFILE_WRITE_THROUGH).
    for (const QString& path : files) {
        auto fail = [&](const Failure& failure) {
            if (failedPath)
                *failedPath = path;
            return failure;
        };
        if (const int injected = file_faults::take(Call::Sync))
            return fail(failureOf(Call::Sync, injected));
        // FlushFileBuffers needs a handle with write access, so the file is opened for writing
        // without being changed. Sharing read, write and delete lets the open succeed while other
        // handles to the file are still open.
        HANDLE file = ::CreateFileW(nativeName(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return fail(windowsFailure(Call::Sync, ::GetLastError()));
        const bool flushed = ::FlushFileBuffers(file) != FALSE;
        // The error is taken before CloseHandle, which could reset it.
        const DWORD code = flushed ? 0 : ::GetLastError();
        ::CloseHandle(file);
        if (!flushed)
            return fail(windowsFailure(Call::Sync, code));
    }
    return {};
}

// Not used on Windows: the caller writes a copy.
Failure linkFile(const QString&, const QString&) { return windowsFailure(Call::Create, ERROR_NOT_SUPPORTED); }

Failure replaceFile(const QString& from, const QString& to)
{
    if (const int injected = file_faults::take(Call::Rename))
        return failureOf(Call::Rename, injected);
    // MOVEFILE_REPLACE_EXISTING overwrites `to`. MOVEFILE_WRITE_THROUGH makes the call return only
    // once the move has been flushed to disk, which is why folder entries need no flush of their
    // own here.
    if (!::MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return windowsFailure(Call::Rename, ::GetLastError());
    return {};
}

Failure moveEntry(const QString& from, const QString& to)
{
    if (const int injected = file_faults::take(Call::Rename))
        return failureOf(Call::Rename, injected);
    // Without MOVEFILE_REPLACE_EXISTING the call fails when `to` exists.
    if (!::MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return windowsFailure(Call::Rename, ::GetLastError());
    return {};
}

Failure syncFolder(const QString&)
{
    // Folder entries cannot be flushed on their own here; the renames above
    // were made with MOVEFILE_WRITE_THROUGH.
    if (const int injected = file_faults::take(Call::SyncFolder))
        return failureOf(Call::SyncFolder, injected);
    // Apart from an injected fault this always succeeds.
    return {};
}

Failure syncFolders(const QStringList& folders)
{
    // Each folder gives one chance for an injected fault, and the first fault taken is returned.
    // Nothing is flushed, and an empty list succeeds at once.
    for (qsizetype i = 0; i < folders.size(); ++i)
        if (const int injected = file_faults::take(Call::SyncFolder))
            return failureOf(Call::SyncFolder, injected);
    return {};
}

std::vector<ListedFile> listFiles(const QString& folder)
{
    std::vector<ListedFile> files;
    const QDir base(folder);
    // Only files are listed, hidden and system ones included, and folders are walked recursively.
    // If the folder cannot be read, the list comes back empty.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // relativeFilePath gives paths relative to `folder` with forward slashes. Times are
        // milliseconds since the epoch.
        files.push_back({base.relativeFilePath(info.filePath()), info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    return files;
}

bool readWholeFile(const QString& path, QByteArray& bytes)
{
    HANDLE file =
        ::CreateFileW(nativeName(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // Only disk files are read, not pipes or consoles. Sizes of 2 GiB (1 << 31) or more are
    // refused before anything is allocated. Any failure returns false, and `bytes` is then left as
    // it is at that point, not trimmed.
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) || size.QuadPart < 0
        || size.QuadPart >= (LONGLONG(1) << 31)) {
        ::CloseHandle(file);
        return false;
    }
    // One more byte than the size asks for: a read that fills it means the
    // file has grown since, and reading goes on.
    bytes.resize(qsizetype(size.QuadPart) + 1);
    qsizetype filled = 0;
    for (;;) {
        // When the buffer is full the file has grown, so the buffer doubles. For example, a file
        // of 10 bytes gets a buffer of 11; if reads fill all 11, the buffer becomes 22 and reading
        // goes on.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        DWORD got = 0;
        // ReadFile also takes a DWORD count, so each read is capped at 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - filled, 1 << 30));
        if (!::ReadFile(file, bytes.data() + filled, chunk, &got, nullptr)) {
            ::CloseHandle(file);
            return false;
        }
        // Zero bytes read on success means end of file.
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    ::CloseHandle(file);
    // The buffer is cut to what was actually read, so a file that shrank after the size query
    // yields its shorter content.
    bytes.resize(filled);
    return true;
}

Failure removeFile(const QString& path)
{
    if (const int injected = file_faults::take(Call::Remove))
        return failureOf(Call::Remove, injected);
    const std::wstring name = nativeName(path);
    if (::DeleteFileW(name.c_str()))
        return {};
    const DWORD code = ::GetLastError();
    // A link to a folder is removed as a folder.
    if (code == ERROR_ACCESS_DENIED && ::RemoveDirectoryW(name.c_str()))
        return {};
    // The code reported is DeleteFileW's, even when RemoveDirectoryW was also tried and failed.
    return windowsFailure(Call::Remove, code);
}

Presence probe(const QString& path, Failure* failure)
{
    if (const int injected = file_faults::take(Call::Probe)) {
        if (failure)
            *failure = failureOf(Call::Probe, injected);
        return Presence::Unknown;
    }
    if (::GetFileAttributesW(nativeName(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return Presence::Present;
    const DWORD code = ::GetLastError();
    // Only the two not-found codes mean Missing. Any other error, such as access denied, gives
    // Unknown and fills `failure` when one is passed.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return Presence::Missing;
    if (failure)
        *failure = windowsFailure(Call::Probe, code);
    return Presence::Unknown;
}

} // namespace larkspool::platform_files

#endif
