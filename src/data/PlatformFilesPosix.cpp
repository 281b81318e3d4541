// SPDX-License-Identifier: GPL-3.0-or-later
// The checked file-system calls on POSIX systems (Linux, macOS).
#include "data/PlatformFiles.h"

#ifndef _WIN32

#include "data/FileFaults.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspool::platform_files {

namespace {
// A file's data and what is needed to read it back (its size); the times are
// left to the system. macOS and the BSDs know only fsync.
int flushData(int fd)
{
#if defined(__linux__)
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}
} // namespace

namespace {

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

// Closes and removes a file whose writing failed; the failure that counts
// is the first one, so errors of this clean-up are not reported.
Failure abandon(int fd, const QByteArray& name, Call call, int error)
{
    ::close(fd);
    ::unlink(name.constData());
    return failureOf(call, error);
}

} // namespace

namespace {

Failure writeNew(const QString& path, const QByteArray& bytes, bool flush)
{
    const QByteArray name = nativeName(path);
    if (const int injected = file_faults::take(Call::Create))
        return failureOf(Call::Create, injected);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failureOf(Call::Create, errno);

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (const int injected = file_faults::take(Call::Write))
            return abandon(fd, name, Call::Write, injected);
        const ssize_t written = ::write(fd, data, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return abandon(fd, name, Call::Write, errno);
        }
        if (written == 0) // no progress and no reason: treat as a device error
            return abandon(fd, name, Call::Write, EIO);
        data += written;
        left -= written;
    }

    if (flush) {
        if (const int injected = file_faults::take(Call::Sync))
            return abandon(fd, name, Call::Sync, injected);
        if (flushData(fd) != 0)
            return abandon(fd, name, Call::Sync, errno);
    }
    struct stat status
    {};
    if (::fstat(fd, &status) != 0)
        return abandon(fd, name, Call::Sync, errno);
    if (status.st_size != bytes.size()) {
        ::close(fd);
        ::unlink(name.constData());
        Failure failure = failureOf(Call::Sync, 0);
        failure.kind = FailureKind::SizeMismatch;
        failure.expectedSize = bytes.size();
        failure.actualSize = status.st_size;
        return failure;
    }

    if (const int injected = file_faults::take(Call::Close))
        return abandon(fd, name, Call::Close, injected);
    // close() is not repeated after EINTR: the descriptor is gone either way.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        return failureOf(Call::Close, error);
    }
    return {};
}

// Flushes an existing file's data (fdatasync: the size is part of it, times
// are not) or a folder's entries (fsync).
Failure flushEntry(const QString& path, bool folder, Call call)
{
    int fd = -1;
    do {
        fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failureOf(call, errno);
    int error = 0;
    if ((folder ? ::fsync(fd) : flushData(fd)) != 0)
        error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; their entries are as
    // durable as they get.
    if (folder && (error == EINVAL || error == ENOTSUP))
        error = 0;
    return error ? failureOf(call, error) : Failure{};
}

} // namespace

Failure writeNewFile(const QString& path, const QByteArray& bytes) { return writeNew(path, bytes, true); }

Failure writeNewFileUnsynced(const QString& path, const QByteArray& bytes) { return writeNew(path, bytes, false); }

Failure syncFiles(const QStringList& files, const QStringList& folders, QString* failedPath)
{
    auto failAt = [failedPath](const QString& path, const Failure& failure) {
        if (failedPath)
            *failedPath = path;
        return failure;
    };
    for (const QString& file : files)
        if (const int injected = file_faults::take(Call::Sync))
            return failAt(file, failureOf(Call::Sync, injected));
#if defined(__linux__)
    // All the files' writing is started first, so that the disk works on them
    // together; each fdatasync below then mostly finds its data written, and
    // the file system's journal commits the new files' sizes and blocks once
    // for many of them instead of once per file. Starting is only a hint:
    // what fails here fails again, and is reported, at the fdatasync.
    for (const QString& file : files) {
        int fd = -1;
        do {
            fd = ::open(nativeName(file).constData(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            continue;
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
    }
#endif
    // Many entries are flushed on several threads at once: the disk then
    // sees their flushes of its cache together and merges them, where one
    // after the other each waits for its own. A few are flushed here, in
    // order, stopping at the first failure.
    const qsizetype count = files.size() + folders.size();
    const auto entry = [&](qsizetype i) -> const QString& {
        return i < files.size() ? files[i] : folders[i - files.size()];
    };
    const auto flushOne = [&](qsizetype i) { return flushEntry(entry(i), i >= files.size(), Call::Sync); };
    constexpr qsizetype kEntriesPerThread = 4;
    constexpr qsizetype kMostThreads = 8;
    const qsizetype threads = std::min(kMostThreads, count / kEntriesPerThread);
    if (threads < 2) {
        for (qsizetype i = 0; i < count; ++i)
            if (const Failure failure = flushOne(i); failure.failed())
                return failAt(entry(i), failure);
        return {};
    }
    std::vector<Failure> failures(static_cast<size_t>(count));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            failures[size_t(i)] = flushOne(i);
    };
    std::vector<std::thread> helpers;
    for (qsizetype t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer helpers: this thread flushes what is left
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (qsizetype i = 0; i < count; ++i)
        if (failures[size_t(i)].failed())
            return failAt(entry(i), failures[size_t(i)]);
    return {};
}

Failure linkFile(const QString& existing, const QString& path)
{
    if (const int injected = file_faults::take(Call::Create))
        return failureOf(Call::Create, injected);
    if (::link(nativeName(existing).constData(), nativeName(path).constData()) != 0)
        return failureOf(Call::Create, errno);
    return {};
}

Failure replaceFile(const QString& from, const QString& to)
{
    if (const int injected = file_faults::take(Call::Rename))
        return failureOf(Call::Rename, injected);
    if (::rename(nativeName(from).constData(), nativeName(to).constData()) != 0)
        return failureOf(Call::Rename, errno);
    return {};
}

Failure moveEntry(const QString& from, const QString& to)
{
    if (const int injected = file_faults::take(Call::Rename))
        return failureOf(Call::Rename, injected);
    const QByteArray target = nativeName(to);
    struct stat status
    {};
    // rename() would silently replace an empty folder or a file at `to`.
    if (::lstat(target.constData(), &status) == 0)
        return failureOf(Call::Rename, EEXIST);
    if (::rename(nativeName(from).constData(), target.constData()) != 0)
        return failureOf(Call::Rename, errno);
    return {};
}

Failure syncFolder(const QString& folder)
{
    if (const int injected = file_faults::take(Call::SyncFolder))
        return failureOf(Call::SyncFolder, injected);
    return flushEntry(folder, true, Call::SyncFolder);
}

Failure syncFolders(const QStringList& folders)
{
    for (qsizetype i = 0; i < folders.size(); ++i)
        if (const int injected = file_faults::take(Call::SyncFolder))
            return failureOf(Call::SyncFolder, injected);
    for (const QString& folder : folders)
        if (const Failure failure = flushEntry(folder, true, Call::SyncFolder); failure.failed())
            return failure;
    return {};
}

namespace {

// A file's time of last change in milliseconds, cut off as Qt cuts it.
long long modifiedMs(const struct stat& status)
{
#if defined(__APPLE__)
    const struct timespec& time = status.st_mtimespec;
#else
    const struct timespec& time = status.st_mtim;
#endif
    return (long long)time.tv_sec * 1000 + time.tv_nsec / 1000000;
}

// The files below the open folder `fd` (closed here), their paths beginning with `prefix`.
void listBelow(int fd, const QString& prefix, std::vector<ListedFile>& files)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QString relative = prefix + QFile::decodeName(name);
        if (entry->d_type == DT_DIR) {
            const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                listBelow(child, relative + QLatin1Char('/'), files);
            continue;
        }
        // A link counts as what it leads to; a folder is entered only when
        // it is no link.
        struct stat status
        {};
        if (::fstatat(::dirfd(dir), name, &status, 0) != 0) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            // A link that leads nowhere is listed as a system entry with
            // neither size nor time.
            if (::fstatat(::dirfd(dir), name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                files.push_back({relative, 0, 0});
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            if (entry->d_type == DT_UNKNOWN) {
                const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0)
                    listBelow(child, relative + QLatin1Char('/'), files);
            }
            continue;
        }
        files.push_back({relative, S_ISREG(status.st_mode) ? (long long)status.st_size : 0, modifiedMs(status)});
    }
    ::closedir(dir);
}

} // namespace

std::vector<ListedFile> listFiles(const QString& folder)
{
    std::vector<ListedFile> files;
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        listBelow(fd, QString(), files);
    return files;
}

bool readWholeFile(const QString& path, QByteArray& bytes)
{
    int fd = -1;
    do {
        fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat status
    {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // One more byte than the size asks for: a read that fills it means the
    // file has grown since, and reading goes on.
    bytes.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.resize(filled);
    return true;
}

Failure removeFile(const QString& path)
{
    if (const int injected = file_faults::take(Call::Remove))
        return failureOf(Call::Remove, injected);
    if (::unlink(nativeName(path).constData()) != 0)
        return failureOf(Call::Remove, errno);
    return {};
}

Presence probe(const QString& path, Failure* failure)
{
    if (const int injected = file_faults::take(Call::Probe)) {
        if (failure)
            *failure = failureOf(Call::Probe, injected);
        return Presence::Unknown;
    }
    struct stat status
    {};
    if (::lstat(nativeName(path).constData(), &status) == 0)
        return Presence::Present;
    if (errno == ENOENT || errno == ENOTDIR)
        return Presence::Missing;
    if (failure)
        *failure = failureOf(Call::Probe, errno);
    return Presence::Unknown;
}

} // namespace larkspool::platform_files

#endif
