// SPDX-License-Identifier: GPL-3.0-or-later
// libzip as a shared library loaded when first needed (LARKSPOOL_ZIP_SONAME
// names it, e.g. "libzip.so.4"; the build sets it where libzip is shared).
#include "startup/ZipLibrary.h"

#ifdef LARKSPOOL_ZIP_SONAME

#include "data/Error.h"
#include "data/UserText.h"

#include <QString>

#include <dlfcn.h>

namespace larkspool {

namespace {

[[noreturn]] void cannotLoad(const char* why)
{
    throw Error(UserText::tr("Die Bibliothek »%1« zum Lesen des Datenpakets kann nicht geladen werden: %2")
                    .arg(QString::fromUtf8(LARKSPOOL_ZIP_SONAME), QString::fromLocal8Bit(why ? why : "?")));
}

ZipLibrary load()
{
    // Kept loaded for the rest of the run: the functions stay valid.
    void* handle = dlopen(LARKSPOOL_ZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        cannotLoad(dlerror());
    ZipLibrary functions;
#define LARKSPOOL_ZIP_LOOKUP(name)                                                                                     \
    functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(handle, "zip_" #name));                          \
    if (!functions.name)                                                                                               \
        cannotLoad(dlerror());
    LARKSPOOL_ZIP_FUNCTIONS(LARKSPOOL_ZIP_LOOKUP)
#undef LARKSPOOL_ZIP_LOOKUP
    return functions;
}

} // namespace

const ZipLibrary& zipLibrary()
{
    // A failed load throws and is tried again on the next call.
    static const ZipLibrary library = load();
    return library;
}

} // namespace larkspool

#endif
