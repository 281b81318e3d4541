// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock on Windows: a named mutex in the session's namespace.
#include "startup/SingleInstance.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace larkspool {

// `folder` is stored but not used on Windows.
SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder) : m_name(name), m_folder(folder) {}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_handle)
        ::CloseHandle(static_cast<HANDLE>(m_handle));
}

bool SingleInstanceLock::tryClaim()
{
    if (m_claimed)
        return true;
    if (m_handle) {
        ::CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
    // The second argument asks for ownership at creation. GetLastError is read right away, before
    // any other call can change it.
    HANDLE handle = ::CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(m_name.utf16()));
    const DWORD lastError = ::GetLastError();
    if (!handle)
        return false;
    // The mutex already existed, so another holder has it; closing our handle leaves that holder's
    // claim intact.
    if (lastError == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    m_claimed = true;
    return true;
}

} // namespace larkspool
#endif
