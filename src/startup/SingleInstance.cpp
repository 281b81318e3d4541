// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace larkspool {

QString SingleInstanceLock::defaultFolder()
{
    // A per-user folder, so the lock excludes only other processes of the same user.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Only the first call creates the lock and tries to claim it; every later call returns that first
// result without trying again, so a failed claim stays failed for the process.
bool claimProcessSingleInstance()
{
    // Never released: the system drops it with the process.
    static SingleInstanceLock* lock = nullptr;
    static bool claimed = false;
    if (!lock) {
        lock = new SingleInstanceLock(QStringLiteral("Larkspool"));
        claimed = lock->tryClaim();
    }
    return claimed;
}

#ifndef Q_OS_WIN

// An empty folder falls back to defaultFolder().
SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
    : m_name(name), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the flock; the file stays, harmless
}

bool SingleInstanceLock::tryClaim()
{
    if (m_claimed)
        return true;
    // The descriptor is opened once and kept after a failed flock, so a later tryClaim only
    // retries the lock. The result of mkpath is not checked; a failing open() returns false.
    if (m_fd < 0) {
        QDir().mkpath(m_folder);
        const QByteArray path = QFile::encodeName(m_folder + QLatin1Char('/') + m_name + QStringLiteral(".lock"));
        // O_CLOEXEC: a child process must not inherit the lock.
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
    }
    int rc;
    // LOCK_NB makes a held lock fail at once instead of waiting. Only an interrupted call is
    // retried.
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    m_claimed = rc == 0;
    return m_claimed;
}

#endif

} // namespace larkspool
