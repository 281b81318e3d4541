// SPDX-License-Identifier: GPL-3.0-or-later
// fontconfig's start routine, looked up among the libraries already loaded:
// Qt links fontconfig where it uses it, so nothing new is loaded here, and a
// Qt built without it leaves nothing to start.
#include "gui/FontWarmUp.h"

#if defined(LARKSPOOL_FONTCONFIG)

#include <dlfcn.h>

namespace larkspool {

font_warm_up::StartRoutine font_warm_up::fontLibraryStart()
{
    return reinterpret_cast<StartRoutine>(dlsym(RTLD_DEFAULT, "FcInit"));
}

} // namespace larkspool

#endif
