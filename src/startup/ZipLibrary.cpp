// SPDX-License-Identifier: GPL-3.0-or-later
// libzip linked into the program: its functions as they are.
#include "startup/ZipLibrary.h"

#ifndef LARKSPOOL_ZIP_SONAME

namespace larkspool {

const ZipLibrary& zipLibrary()
{
    static const ZipLibrary library = [] {
        ZipLibrary functions;
#define LARKSPOOL_ZIP_LINKED(name) functions.name = &zip_##name;
        LARKSPOOL_ZIP_FUNCTIONS(LARKSPOOL_ZIP_LINKED)
#undef LARKSPOOL_ZIP_LINKED
        return functions;
    }();
    return library;
}

} // namespace larkspool

#endif
