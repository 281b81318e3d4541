// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace larkspool {

// Starts the system's font configuration on a second thread while the main
// thread sets up the application. Where Qt finds fonts through fontconfig
// (Linux and other Unix desktops), the first text of the window otherwise
// waits for fontconfig to read its configuration and caches; begun here, that
// work overlaps with the connection to the display and the loading of Qt's
// plugins. fontconfig's start is safe from any thread and happens once: Qt's
// own call later finds it done. Elsewhere, or where the font library is not
// loaded, nothing is started.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Whether a thread was started.
    bool started() const { return m_started; }
    // Waits until the font configuration is read (returns at once if nothing was started).
    void wait();

private:
    std::thread m_thread;
    bool m_started = false;
};

namespace font_warm_up {
// The font library's start routine where the program has one loaded, else null.
using StartRoutine = int (*)();
StartRoutine fontLibraryStart();
} // namespace font_warm_up

} // namespace larkspool
