// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/WorkingFolderLock.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileLock.h"
#include "data/UserText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <exception>
#include <mutex>

namespace larkspool {

namespace {

// One record per process, shared by every WorkingFolderLock scope and every static function here.
// The mutex guards all of its fields, so calls from several threads see one consistent depth,
// handle and set of notes.
struct State
{
    std::mutex mutex;
    // Number of open scopes in this process. The system lock is taken when the count goes from 0
    // to 1 and given up when it goes from 1 to 0. The count can be 1 while handle stays kNoLock,
    // when the program folder did not exist.
    int depth = 0;
    QString lockPath;
    // kNoLock while no system lock is held: when no scope is open, when the folder was missing, or
    // while releasedWhile() has given the lock up.
    platform_files::LockHandle handle = platform_files::kNoLock;
    // Per file (absolute path): the bytes read first while the lock is held,
    // or the bytes last written.
    QHash<QString, QByteArray> seen;
};

// A function-local static, made on first use; the language makes its initialisation thread-safe.
State& state()
{
    static State s;
    return s;
}

// Makes one key for every spelling of a file, so that "XMLF/../XMLF/Ships.xml" and an absolute
// path to the same file share one note.
QString key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Opens the lock file and takes its lock, waiting at most `wait`. Throws Error.
platform_files::LockHandle takeLock(const QString& path, std::chrono::milliseconds wait)
{
    // The lock file is opened once and then polled. Each failure path closes the handle before it
    // throws, so no handle is left open.
    platform_files::LockHandle handle = platform_files::kNoLock;
    if (const auto failure = platform_files::openLockFile(path, &handle); failure.failed())
        throw Error(UserText::tr("Die Sperrdatei »%1« kann nicht geöffnet werden: %2.")
                        .arg(displayPath(path), fileErrorText(failure)));
    // The deadline is fixed once, on the steady clock, so changes of the wall clock neither
    // shorten nor lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        bool taken = false;
        if (const auto failure = platform_files::tryLockFile(handle, &taken); failure.failed()) {
            platform_files::closeLockFile(handle);
            throw Error(UserText::tr("Die Sperrdatei »%1« kann nicht gesperrt werden: %2.")
                            .arg(displayPath(path), fileErrorText(failure)));
        }
        // The lock is returned only when taken is true. When another process holds it, taken stays
        // false and the loop tries again.
        if (taken)
            return handle;
        if (std::chrono::steady_clock::now() >= deadline) {
            platform_files::closeLockFile(handle);
            // The wait is shown in seconds with three significant digits: 5000 ms gives "5" and
            // 2500 ms gives "2.5".
            throw Error(UserText::tr("Ein anderes Larkspool-Programm (das Fenster oder die Befehlszeile) ändert "
                                     "gerade die Arbeitsdateien in »%1«; es wurde %2 Sekunden lang gewartet. "
                                     "Nichts wurde geändert; bitte später noch einmal versuchen.")
                            .arg(displayPath(QFileInfo(path).absolutePath()))
                            .arg(double(wait.count()) / 1000.0, 0, 'g', 3));
        }
        // Polls every 5 ms. With a wait of 0 there is exactly one attempt before the error.
        QThread::msleep(5);
    }
}

} // namespace

QString WorkingFolderLock::lockFileName() { return QStringLiteral("larkspool.lock"); }

std::chrono::milliseconds WorkingFolderLock::waitLimit()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("LARKSPOOL_LOCK_WAIT_MS", &ok);
    // A variable that is missing, not a number or negative gives 5000 ms. A value of 0 is accepted
    // and means a single attempt.
    return std::chrono::milliseconds(ok && value >= 0 ? value : 5000);
}

WorkingFolderLock::WorkingFolderLock(const QString& programFolder) : WorkingFolderLock(programFolder, waitLimit()) {}

WorkingFolderLock::WorkingFolderLock(const QString& programFolder, std::chrono::milliseconds wait)
{
    State& s = state();
    // The mutex stays held through takeLock(), including its wait, so other threads of this
    // process block until the lock is decided.
    const std::lock_guard guard(s.mutex);
    const QString path = QDir(QDir::fromNativeSeparators(programFolder)).absoluteFilePath(lockFileName());
    // A nested scope only counts up. Its path is not compared with the one held.
    if (s.depth > 0) {
        // Nested in one process: the same lock. A second program folder in
        // one process is not a case the program has.
        ++s.depth;
        return;
    }
    // Tests the folder that would hold the lock file, that is programFolder itself.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        // No program folder yet (or a file in its place): no working files
        // to guard. The command creates the folder or says why it cannot.
        s.depth = 1;
        return;
    }
    {
        // When takeLock() throws, the constructor ends before any field changes. Depth stays 0,
        // and no destructor runs for this object.
        const platform_files::LockHandle handle = takeLock(path, wait);
        s.handle = handle;
        s.lockPath = path;
        // Notes left from an earlier scope must not count as reads of this one.
        s.seen.clear();
        s.depth = 1;
    }
}

WorkingFolderLock::~WorkingFolderLock()
{
    State& s = state();
    const std::lock_guard guard(s.mutex);
    // Only the outermost scope gives up the lock and forgets every note.
    if (--s.depth == 0) {
        s.seen.clear();
        platform_files::closeLockFile(s.handle);
        s.handle = platform_files::kNoLock;
        s.lockPath.clear();
    }
}

void WorkingFolderLock::releasedWhile(const std::function<void()>& wait)
{
    State& s = state();
    QString path;
    {
        const std::lock_guard guard(s.mutex);
        // Nothing is given up when no scope is open or when the folder was missing (handle
        // kNoLock).
        if (s.depth > 0 && s.handle != platform_files::kNoLock) {
            path = s.lockPath;
            // lockPath, depth and seen stay as they are, so the lock can be taken again and the
            // reads stay checked afterwards.
            platform_files::closeLockFile(s.handle);
            s.handle = platform_files::kNoLock;
        }
    }
    if (path.isEmpty()) {
        wait();
        return;
    }
    // An exception from wait is held back until the lock is taken again, so the enclosing scope
    // unwinds, or goes on, holding the lock as its depth says.
    std::exception_ptr failure;
    try {
        wait();
    } catch (...) {
        failure = std::current_exception();
    }
    // Taken without the mutex, so other threads are not blocked meanwhile. If this throws, its
    // Error leaves instead of any held exception from wait, and handle stays kNoLock.
    const platform_files::LockHandle handle = takeLock(path, waitLimit());
    {
        const std::lock_guard guard(s.mutex);
        s.handle = handle;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Also true inside a scope whose folder did not exist, where no system lock is held.
bool WorkingFolderLock::held()
{
    State& s = state();
    const std::lock_guard guard(s.mutex);
    return s.depth > 0;
}

// Keeps only the first read of each file. A later reread, after another process changed the file,
// cannot replace the bytes the operation started from.
void WorkingFolderLock::noteRead(const QString& path, const QByteArray& bytes)
{
    State& s = state();
    const std::lock_guard guard(s.mutex);
    if (s.depth == 0)
        return;
    const QString k = key(path);
    if (!s.seen.contains(k))
        s.seen.insert(k, bytes);
}

// Updates only files already noted. A file written without a prior read stays unchecked, and a
// noted file is checked against what this process wrote last.
void WorkingFolderLock::noteWritten(const QString& path, const QByteArray& bytes)
{
    State& s = state();
    const std::lock_guard guard(s.mutex);
    if (s.depth == 0)
        return;
    const QString k = key(path);
    if (s.seen.contains(k))
        s.seen.insert(k, bytes);
}

void WorkingFolderLock::checkUnchanged(const QString& path)
{
    State& s = state();
    const std::lock_guard guard(s.mutex);
    if (s.depth == 0)
        return;
    // A file that was never noted is not checked.
    const auto it = s.seen.constFind(key(path));
    if (it == s.seen.constEnd())
        return;
    QByteArray now;
    const bool readable = platform_files::readWholeFile(path, now);
    if (readable && now == *it)
        return;
    // A noted null array together with a file that cannot be read counts as unchanged.
    if (!readable && it->isNull())
        return;
    throw Error(UserText::tr("Die Datei »%1« wurde zwischenzeitlich von einem anderen Programm geändert; "
                             "nichts wurde geändert. Bitte den Befehl noch einmal ausführen.")
                    .arg(displayPath(path)));
}

} // namespace larkspool
