// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FontWarmUp.h"

namespace larkspool {

FontWarmUp::FontWarmUp()
{
    if (const font_warm_up::StartRoutine start = font_warm_up::fontLibraryStart()) {
        m_thread = std::thread([start] { start(); });
        m_started = true;
    }
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

#if !defined(LARKSPOOL_FONTCONFIG)
// Windows and macOS find fonts without fontconfig.
font_warm_up::StartRoutine font_warm_up::fontLibraryStart() { return nullptr; }
#endif

} // namespace larkspool
