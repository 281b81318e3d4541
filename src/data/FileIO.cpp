// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileIO.h"

#include "data/WorkingFolderLock.h"

#include "data/Error.h"
#include "data/UserText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace larkspool {

using platform_files::Call;
using platform_files::Failure;
using platform_files::FailureKind;

QString displayPath(const QString& path) { return QDir::toNativeSeparators(path); }

// Maps the failure kind to a German cause. SizeMismatch fills in the expected and actual byte
// counts; Other, and any kind not listed, falls through to the raw system code.
QString fileErrorText(const Failure& failure)
{
    switch (failure.kind) {
    case FailureKind::None:
        return UserText::tr("kein Fehler");
    case FailureKind::NoSpace:
        return UserText::tr("Auf dem Datenträger ist kein Platz mehr");
    case FailureKind::QuotaExceeded:
        return UserText::tr("Das Speicherkontingent auf dem Datenträger ist erschöpft");
    case FailureKind::AccessDenied:
        return UserText::tr("Zugriff verweigert");
    case FailureKind::ReadOnly:
        return UserText::tr("Der Datenträger ist schreibgeschützt");
    case FailureKind::InputOutput:
        return UserText::tr("Ein-/Ausgabefehler");
    case FailureKind::NotFound:
        return UserText::tr("Die Datei oder der Ordner fehlt");
    case FailureKind::Exists:
        return UserText::tr("An dieser Stelle liegt bereits eine Datei oder ein Ordner");
    case FailureKind::IsFolder:
        return UserText::tr("An dieser Stelle liegt ein Ordner");
    case FailureKind::NotFolder:
        return UserText::tr("Ein Teil des Pfades ist kein Ordner");
    case FailureKind::InUse:
        return UserText::tr("Die Datei wird von einem anderen Programm benutzt");
    case FailureKind::NameTooLong:
        return UserText::tr("Der Pfad ist zu lang");
    case FailureKind::TooManyOpenFiles:
        return UserText::tr("Zu viele geöffnete Dateien");
    case FailureKind::FolderNotEmpty:
        return UserText::tr("Der Ordner ist nicht leer");
    case FailureKind::OtherDrive:
        return UserText::tr("Verschieben auf ein anderes Laufwerk ist nicht möglich");
    case FailureKind::TooLarge:
        return UserText::tr("Die Datei ist zu groß");
    case FailureKind::SizeMismatch:
        return UserText::tr("Nach dem Schreiben von %1 Bytes enthält die Datei %2 Bytes")
            .arg(failure.expectedSize)
            .arg(failure.actualSize);
    case FailureKind::Other:
        break;
    }
    return UserText::tr("Systemfehler Nr. %1").arg(failure.code);
}

namespace {

[[noreturn]] void throwWriteError(const QString& shownPath, const Failure& failure)
{
    // The verb follows the call that failed: a failed Rename means the old file could not be
    // replaced, and any other call means the bytes could not be written.
    const QString what = failure.call == Call::Rename ? UserText::tr("ersetzt") : UserText::tr("geschrieben");
    throw Error(UserText::tr("Die Datei »%1« kann nicht %2 werden: %3.")
                    .arg(displayPath(shownPath), what, fileErrorText(failure)));
}

// Six characters drawn from the 36 letters and digits are appended to path plus marker. sizeof
// counts the closing null, hence the minus one. Example: "a.xml" becomes
// "a.xml.larkspool-tmp-k3x9q0".
QString temporaryNameBeside(const QString& path)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + kTemporaryFileMarker;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

// The absolute folder of `path`. It is the key under which folders are collected for syncing.
QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// Writes `bytes` to a new file of a fresh temporary name beside `path` with
// `write` (platform_files::writeNewFile or its unsynced twin) and returns that
// name. A folder where the file belongs can never be replaced: that is said
// before anything is written. Throws Error naming `shownPath`.
QString writeTemporaryBeside(const QString& path, const QByteArray& bytes, const QString& shownPath,
                             Failure (*write)(const QString&, const QByteArray&))
{
    if (QFileInfo(path).isDir()) {
        // No system call has failed here, so a failure is built for Create with code 0 and its
        // kind is forced to IsFolder.
        Failure failure = platform_files::failureOf(Call::Create, 0);
        failure.kind = FailureKind::IsFolder;
        throwWriteError(shownPath, failure);
    }
    QString temporary;
    Failure failure;
    // Only a name clash (Exists) draws a new random name; success or any other failure ends the
    // loop. If all 8 names clash, that last Exists failure is thrown.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = temporaryNameBeside(path);
        failure = write(temporary, bytes);
        if (failure.kind != FailureKind::Exists)
            break;
    }
    if (failure.failed())
        throwWriteError(shownPath, failure);
    return temporary;
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes) { writeFileAtomically(path, bytes, path); }

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& shownPath)
{
    // Order matters: the temporary file is complete and synced before the rename, so `path` holds
    // either the old bytes or all of the new ones.
    const QString temporary = writeTemporaryBeside(path, bytes, shownPath, &platform_files::writeNewFile);
    const Failure failure = platform_files::replaceFile(temporary, path);
    if (failure.failed()) {
        // Removing the temporary file leaves the folder as it was before the call.
        platform_files::removeFile(temporary);
        throwWriteError(shownPath, failure);
    }
    // Reached only after the rename has succeeded, so noteWritten sees the bytes that `path` now
    // holds.
    WorkingFolderLock::noteWritten(path, bytes);
    syncFolderQuietly(folderOf(path));
}

void UnsyncedWrites::writeNew(const QString& path, const QByteArray& bytes, const QString& shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    if (const Failure failure = platform_files::writeNewFileUnsynced(path, bytes); failure.failed())
        throwWriteError(shown, failure);
    // m_files and m_shown are parallel lists; sync() uses the index of a failed file to find its
    // message name.
    m_files << path;
    m_shown << shown;
    const QString folder = folderOf(path);
    if (!m_folders.contains(folder))
        m_folders << folder;
}

bool UnsyncedWrites::linkNew(const QString& existing, const QString& path)
{
    // On failure nothing is recorded. On success only the folder is added, because the linked data
    // was durable already.
    if (platform_files::linkFile(existing, path).failed())
        return false;
    const QString folder = folderOf(path);
    if (!m_folders.contains(folder))
        m_folders << folder;
    return true;
}

QString UnsyncedWrites::writeBeside(const QString& path, const QByteArray& bytes, const QString& shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    // The temporary name is recorded, not `path`, because the data lives under that name until a
    // rename.
    const QString temporary = writeTemporaryBeside(path, bytes, shown, &platform_files::writeNewFileUnsynced);
    m_files << temporary;
    m_shown << shown;
    const QString folder = folderOf(path);
    if (!m_folders.contains(folder))
        m_folders << folder;
    return temporary;
}

void UnsyncedWrites::replace(const QString& path, const QByteArray& bytes, const QString& shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    const QString temporary = writeBeside(path, bytes, shown);
    // writeBeside has just appended one entry to each list. Popping them after a failed rename
    // keeps the lists in step with the files on disk; the folder entry stays, which is harmless.
    if (const Failure failure = platform_files::replaceFile(temporary, path); failure.failed()) {
        platform_files::removeFile(temporary);
        m_files.removeLast();
        m_shown.removeLast();
        throwWriteError(shown, failure);
    }
    // After the rename the temporary name no longer exists, so the recorded file is now `path`.
    m_files.last() = path;
}

void UnsyncedWrites::sync()
{
    // With nothing recorded, no sync call is made at all.
    if (m_files.isEmpty() && m_folders.isEmpty())
        return;
    QString failedPath;
    const Failure failure = platform_files::syncFiles(m_files, m_folders, &failedPath);
    if (failure.failed()) {
        // A failed path found among the files is reported under its shown name; otherwise it must
        // be a folder. The lists are cleared only on success, so a failed sync keeps them.
        const qsizetype file = m_files.indexOf(failedPath);
        if (file >= 0)
            throwWriteError(m_shown.at(file), failure);
        throw Error(
            UserText::tr("Die Einträge des Ordners »%1« können nicht auf den Datenträger geschrieben werden: %2.")
                .arg(displayPath(failedPath), fileErrorText(failure)));
    }
    m_files.clear();
    m_shown.clear();
    m_folders.clear();
}

void replaceFileAtomically(const QString& from, const QString& to, const QString& shownPath)
{
    const Failure failure = platform_files::replaceFile(from, to);
    if (failure.failed())
        throwWriteError(shownPath, failure);
}

void syncFolderQuietly(const QString& folder)
{
    // The rename is visible already; a failed sync cannot undo it, and
    // reporting it would claim that nothing was written.
    platform_files::syncFolder(folder);
}

void syncFoldersQuietly(const QStringList& folders) { platform_files::syncFolders(folders); }

bool removeFolderTree(const QString& path)
{
    const QFileInfo root(path);
    // A dangling link does not exist as a target but is still a link, so it still gets removed.
    if (!root.exists() && !root.isSymLink())
        return true;
    // Links and junctions are removed as entries and never followed. rmdir covers those that the
    // system treats as folders.
    if (root.isSymLink() || root.isJunction() || !root.isDir())
        return QFile::remove(path) || QDir().rmdir(path);
    bool ok = true;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink() && !entry.isJunction()) {
            // The call comes before `&& ok`, so the recursion runs even after an earlier failure.
            ok = removeFolderTree(entryPath) && ok;
            continue;
        }
        // rmdir handles entries that are directory links, which QFile::remove may refuse.
        if (QFile::remove(entryPath) || (entry.isDir() && QDir().rmdir(entryPath)))
            continue;
        // A read-only file cannot be removed on Windows until it may be written.
        QFile::setPermissions(entryPath, entry.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        ok = QFile::remove(entryPath) && ok;
    }
    // rmdir fails while anything is left inside, so any failed entry also makes the result false.
    return QDir().rmdir(path) && ok;
}

void openForReading(QFile& file)
{
    const QString path = file.fileName();
    // Checking isFile first reports a missing path, or a folder, as missing rather than as an open
    // error. The open error adds Qt's own text.
    if (!QFileInfo(path).isFile())
        throw Error(UserText::tr("Die Datei »%1« fehlt.").arg(displayPath(path)));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            UserText::tr("Die Datei »%1« kann nicht gelesen werden: %2").arg(displayPath(path), file.errorString()));
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    openForReading(file);
    QByteArray bytes = file.readAll();
    // Only a read that succeeded is noted; a throw from openForReading skips it.
    WorkingFolderLock::noteRead(path, bytes);
    return bytes;
}

// Example: ["a","b"] with a byte-order mark gives EF BB BF, 'a', CR LF, 'b', CR LF. An empty list
// gives just the mark, or no bytes at all.
QByteArray plainLines(const QStringList& lines, bool byteOrderMark)
{
    QByteArray bytes;
    if (byteOrderMark)
        bytes.append("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace larkspool
