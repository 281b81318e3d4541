// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file-system calls whose every result the program checks, with one
// implementation per platform (PlatformFilesPosix.cpp, PlatformFilesWindows.cpp).
// A failure comes back as a kind that one table words in German, so a full
// disk reads the same on every system and never as "Unknown error".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace larkspool::platform_files {

// The calls a write goes through, in the order it makes them, and the
// removal and the existence check that commits and recovery make.
enum class Call { Create, Write, Sync, Close, Rename, SyncFolder, Remove, Probe };

enum class FailureKind {
    None,
    NoSpace,
    QuotaExceeded,
    AccessDenied,
    ReadOnly,
    InputOutput,
    NotFound,
    Exists,
    IsFolder,
    NotFolder,
    InUse,
    NameTooLong,
    TooManyOpenFiles,
    FolderNotEmpty,
    OtherDrive,
    TooLarge,
    SizeMismatch, // the file on disk is not as long as what was written
    Other,
};

struct Failure
{
    Call call = Call::Create;
    FailureKind kind = FailureKind::None;
    long long code = 0;         // errno value or Windows error code, for FailureKind::Other
    long long expectedSize = 0; // SizeMismatch: bytes written
    long long actualSize = 0;   // SizeMismatch: bytes on disk
    bool failed() const { return kind != FailureKind::None; }
};

// The kind of an errno value (also used for injected faults on every platform).
FailureKind kindOfErrno(int error);
Failure failureOf(Call call, int error);

// Creates `path`, which must not exist yet, writes `bytes` checking every
// write, flushes the file to the disk, compares its size on disk and closes
// it. On failure the new file is closed and removed again.
Failure writeNewFile(const QString& path, const QByteArray& bytes);

// The same without flushing the file to the disk (its size is still
// compared): many files written so are made durable together by syncFiles.
Failure writeNewFileUnsynced(const QString& path, const QByteArray& bytes);

// Makes files written without flushing durable, and the folder entries that
// name them (`folders`): each file's data flushed (fdatasync,
// FlushFileBuffers), then on POSIX each folder synced. Only these files wait
// for the disk, never other programs' unwritten data on the same disk. Each
// file counts as one Call::Sync for injected faults. On failure `failedPath` names the
// file or folder.
Failure syncFiles(const QStringList& files, const QStringList& folders, QString* failedPath);

// Gives the file `existing` a second name `path` (a hard link), which must
// not exist yet; the file's data is shared, not copied. Fails where the file
// system or the platform has no such links (then the caller writes a copy).
// Counts as a Call::Create for injected faults.
Failure linkFile(const QString& existing, const QString& path);

// Renames the file `from` over `to` in one step; a file at `to` is replaced.
Failure replaceFile(const QString& from, const QString& to);

// Renames a file or folder; fails when something exists at `to`.
Failure moveEntry(const QString& from, const QString& to);

// Makes the entries of a folder durable (POSIX); nothing to do on Windows,
// where the renames above write through.
Failure syncFolder(const QString& folder);

// Syncs several folders, each on its own as syncFolder does. Each folder
// counts as one Call::SyncFolder for injected faults.
Failure syncFolders(const QStringList& folders);

// One file found below a folder: its path relative to the folder ("a/b.xml"),
// its size and its time of last change in milliseconds since 1970 (UTC).
struct ListedFile
{
    QString relative;
    long long size = 0;
    long long modifiedMs = 0;
};

// Every file below `folder`, in any order: what QDirIterator lists with
// QDir::Files | QDir::Hidden | QDir::System and QDirIterator::Subdirectories
// (hidden files too; folders reached through a link are not entered; a link
// to a file counts with the size and time of the file), with the sizes and
// times QFileInfo gives, in as few calls as the system allows. An entry that
// vanishes while it is listed is left out.
std::vector<ListedFile> listFiles(const QString& folder);

// Reads a whole regular file into `bytes` with as few calls as the system
// allows. Returns false when it cannot (missing, a folder, unreadable); the
// caller then reports it.
bool readWholeFile(const QString& path, QByteArray& bytes);

// Removes a file (or a link).
Failure removeFile(const QString& path);

// Whether something (a file, folder or link) exists at `path`. A failure to
// find out is reported as such, never taken for "missing".
enum class Presence { Missing, Present, Unknown };
Presence probe(const QString& path, Failure* failure = nullptr);

} // namespace larkspool::platform_files
