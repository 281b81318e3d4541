// SPDX-License-Identifier: GPL-3.0-or-later
#include "Terminal.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace larkspool::cli {

#ifdef Q_OS_WIN

// The column count comes from the visible window of the console screen buffer; 0 when the handle
// is missing or is not a console, as when output is redirected.
int terminalColumns(bool standardError)
{
    const HANDLE handle = GetStdHandle(standardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleScreenBufferInfo(handle, &info))
        return 0;
    // The window bounds are inclusive, so a window from column 0 to column 119 gives 120 columns.
    return info.srWindow.Right - info.srWindow.Left + 1;
}

bool standardInputIsTerminal()
{
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails on handles that are not consoles, so its success serves as the terminal
    // test.
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

#else

int terminalColumns(bool standardError)
{
    const int descriptor = standardError ? STDERR_FILENO : STDOUT_FILENO;
    struct winsize size = {};
    // Checking isatty first keeps the ioctl off files and pipes; if either call fails, the result
    // is 0.
    if (!isatty(descriptor) || ioctl(descriptor, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

#endif

} // namespace larkspool::cli
