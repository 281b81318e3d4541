// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One writer at a time. Every operation that reads and changes the working
// folder (a handler of the window, a verb of the command line, the recovery
// of an interrupted change, the mod run) holds this lock from its first read
// to the end of its commit, so two processes never interleave their changes
// and the recovery never meets another process's change half-way.
//
// The lock is the system's file lock on "larkspool.lock" in the program
// folder (beside XMLF, which does not exist before the first start). The
// system drops it when the process ends, also in a crash. Scopes nested in
// one process share one lock.
//
// While the lock is held, every file read is noted with its bytes; a commit
// then checks that each file it replaces still holds what was read, so a
// writer that does not take the lock (an older program, a hand edit) makes
// the operation fail with nothing written instead of being overwritten.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace larkspool {

class WorkingFolderLock
{
public:
    // Takes the lock of `programFolder`, waiting for another process at
    // most waitLimit(). Where the folder does not exist there is nothing to
    // guard yet, and no lock file is made. Throws Error saying that another
    // Larkspool process is at work, or why the lock file cannot be used.
    explicit WorkingFolderLock(const QString& programFolder);
    WorkingFolderLock(const QString& programFolder, std::chrono::milliseconds wait);
    ~WorkingFolderLock();
    WorkingFolderLock(const WorkingFolderLock&) = delete;
    WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

    static QString lockFileName();
    // How long a process waits for another one: 5 s, or the milliseconds in
    // the environment variable LARKSPOOL_LOCK_WAIT_MS.
    static std::chrono::milliseconds waitLimit();
    // Whether this process holds a lock now.
    static bool held();

    // Runs `wait` (a question to the player) with the lock given up, and
    // takes it again afterwards, waiting as the constructor does: another
    // process is not kept waiting for an answer. What was read before stays
    // noted, so a commit after the question fails with "changed meanwhile"
    // when another process changed a file in between. Without a lock held it
    // only runs `wait`. Throws Error when the lock cannot be taken again;
    // nothing was written then.
    static void releasedWhile(const std::function<void()>& wait);

    // What an operation read of a file while the lock is held (no-op else).
    static void noteRead(const QString& path, const QByteArray& bytes);
    // The file now holds what this process wrote into it.
    static void noteWritten(const QString& path, const QByteArray& bytes);
    // Throws Error ("changed meanwhile") when the file no longer holds the
    // bytes noted for it.
    static void checkUnchanged(const QString& path);
};

} // namespace larkspool
