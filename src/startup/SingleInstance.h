// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace larkspool {

// A lock that only one process of the user can hold at a time and that the
// system releases when the process ends, however it ends: a named mutex on
// Windows, an flock()ed file in the runtime folder elsewhere.
class SingleInstanceLock
{
public:
    // `folder` is where the lock file goes off Windows (default: the user's
    // runtime folder); ignored on Windows.
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object holds the lock; false when another holder exists
    // (or, off Windows, the lock file cannot be opened at all).
    bool tryClaim();
    bool isClaimed() const { return m_claimed; }

    static QString defaultFolder();

private:
    QString m_name;
    QString m_folder;
    bool m_claimed = false;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The program's lock "Larkspool", held from the first successful claim until
// the process ends. Later calls give the first answer again.
bool claimProcessSingleInstance();

} // namespace larkspool
