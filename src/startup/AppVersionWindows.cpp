// SPDX-License-Identifier: GPL-3.0-or-later
// The version resource of the running program file (see app/larkspool.rc.in).
#include "startup/AppVersion.h"

#ifdef Q_OS_WIN
#include "data/Error.h"
#include "data/UserText.h"

#include <QString>
#include <vector>
#include <windows.h>

namespace larkspool {

// GetLastError is read first, before any other call can change it. FormatMessageW allocates the
// buffer itself, which LocalFree releases. A zero length falls back to a translated text with the
// numeric code, and trimmed() drops the line break that system messages end with.
static QString lastSystemMessage()
{
    const DWORD code = ::GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString message =
        length ? QString::fromWCharArray(buffer, int(length)).trimmed() : UserText::tr("Systemfehler %1").arg(code);
    if (buffer)
        ::LocalFree(buffer);
    return message;
}

QString GetAppVersionStr()
{
    // A null module names the running program file. A result that fills the whole buffer may be
    // truncated, so the buffer doubles, 260, then 520, then 1040 characters, until the length is
    // below the size.
    std::vector<wchar_t> fileName(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, fileName.data(), DWORD(fileName.size()));
        if (length == 0)
            throw Error(lastSystemMessage());
        if (length < fileName.size())
            break;
        fileName.resize(fileName.size() * 2);
    }
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(fileName.data(), &ignored);
    if (size == 0)
        throw Error(lastSystemMessage());
    std::vector<BYTE> data(size);
    if (!::GetFileVersionInfoW(fileName.data(), 0, size, data.data()))
        throw Error(lastSystemMessage());
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoLength = 0;
    // The root query "\\" yields the fixed-size VS_FIXEDFILEINFO; a null pointer or a short length
    // is treated like a failed call.
    if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<LPVOID*>(&info), &infoLength) || !info
        || infoLength < sizeof(VS_FIXEDFILEINFO))
        throw Error(lastSystemMessage());
    // Each 32-bit word holds two 16-bit parts: the high and low words of dwFileVersionMS are major
    // and minor, and those of dwFileVersionLS are patch and tweak.
    return QString::asprintf("%d.%d.%d.%d", int(HIWORD(info->dwFileVersionMS)), int(LOWORD(info->dwFileVersionMS)),
                             int(HIWORD(info->dwFileVersionLS)), int(LOWORD(info->dwFileVersionLS)));
}

} // namespace larkspool
#endif
