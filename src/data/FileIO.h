// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/PlatformFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace larkspool {

// The one way the program writes a file. The bytes go into a new temporary
// file beside `path` (every write checked, flushed to the disk, its size
// compared), which is then renamed over `path` in one step; on POSIX the
// folder is synced as well. On any failure the temporary file is removed,
// `path` is as it was, and Error says in German which file could not be
// written and why ("Auf dem Datenträger ist kein Platz mehr", ...).
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The same, with `shownPath` named in the message instead of `path` (a
// staged copy is reported under the name of the file it will replace).
void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& shownPath);

// Files written without waiting for the disk and then made durable together,
// with one sync instead of one per file (see platform_files::syncFiles): for
// a change that writes many files and has one point before which a crash may
// lose any of them (a staging folder, the sidecars of a FileTransaction).
// Every write is checked as writeFileAtomically checks it; a failure throws
// Error naming the file, and what was written stays for the caller to remove.
class UnsyncedWrites
{
public:
    // Creates `path`, which must not exist yet, with `bytes`.
    void writeNew(const QString& path, const QByteArray& bytes, const QString& shownPath = {});
    // Gives the file `existing`, whose data is durable already (an earlier
    // change made it so), the new name `path`: only the folder entry is
    // made durable with the rest. Returns false, changing nothing, where
    // the file cannot be linked (the caller then writes `path` itself).
    bool linkNew(const QString& existing, const QString& path);
    // Writes `bytes` into a new temporary file beside `path` (named with
    // kTemporaryFileMarker, so a leftover is known as one) and returns its name.
    QString writeBeside(const QString& path, const QByteArray& bytes, const QString& shownPath = {});
    // Writes `bytes` beside `path` and renames them over `path` (a crash
    // leaves the old file or the whole new one).
    void replace(const QString& path, const QByteArray& bytes, const QString& shownPath = {});
    // Makes every file written so far, and the folder entries naming them,
    // durable; then starts afresh. Throws Error naming a file or folder.
    void sync();
    bool isEmpty() const { return m_files.isEmpty() && m_folders.isEmpty(); }
    int count() const { return int(m_files.size()); }

private:
    QStringList m_files;
    QStringList m_shown; // per file: the name used in messages
    QStringList m_folders;
};

// The cause of a failed file-system call in German, without a full stop.
QString fileErrorText(const platform_files::Failure& failure);

// Renames the file `from` over `to` in one step. Throws Error naming `shownPath`.
void replaceFileAtomically(const QString& from, const QString& to, const QString& shownPath);

// Syncs the folder's entries where the platform needs it; failures are not
// reported, since what was renamed is already in place.
void syncFolderQuietly(const QString& folder);

// The same for several folders at once (one sync where the platform allows).
void syncFoldersQuietly(const QStringList& folders);

// Removes a folder with everything in it. A link or junction inside is
// removed as a link; what it points to is never touched. Returns false when
// something could not be removed (the rest is removed anyway).
bool removeFolderTree(const QString& path);

// Opens a file for reading; throws Error naming the file when it is missing
// or cannot be opened.
void openForReading(QFile& file);

// Reads a whole file; throws Error naming the file when it cannot.
QByteArray readFile(const QString& path);

// Lines joined with CRLF after every line (also the last), UTF-8, optionally
// with a byte-order mark: the layout of the program's plain-line files.
QByteArray plainLines(const QStringList& lines, bool byteOrderMark);

// A path for messages: native separators.
QString displayPath(const QString& path);

// The marker in the names of the writer's temporary files: a file whose
// name contains it is a leftover of an interrupted write.
inline const QString kTemporaryFileMarker = QStringLiteral(".larkspool-tmp-");

} // namespace larkspool
