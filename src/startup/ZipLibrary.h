// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <zip.h>

namespace larkspool {

// The libzip functions the data pack reader calls. Where libzip is a shared
// library (Linux) it is loaded the first time they are asked for: only the
// first start and a repair read the data pack, and every other start then
// loads neither libzip nor what it needs (libcrypto among them). Where it is
// linked in (the Windows build) they are simply its functions.
#define LARKSPOOL_ZIP_FUNCTIONS(X)                                                                                     \
    X(error_init)                                                                                                      \
    X(error_fini)                                                                                                      \
    X(error_strerror)                                                                                                  \
    X(source_buffer_create)                                                                                            \
    X(source_free)                                                                                                     \
    X(open_from_source)                                                                                                \
    X(discard)                                                                                                         \
    X(get_num_entries)                                                                                                 \
    X(get_name)                                                                                                        \
    X(stat_init)                                                                                                       \
    X(stat_index)                                                                                                      \
    X(fopen_index)                                                                                                     \
    X(fread)                                                                                                           \
    X(fclose)                                                                                                          \
    X(get_error)                                                                                                       \
    X(file_get_error)

struct ZipLibrary
{
#define LARKSPOOL_ZIP_MEMBER(name) decltype(&zip_##name) name = nullptr;
    LARKSPOOL_ZIP_FUNCTIONS(LARKSPOOL_ZIP_MEMBER)
#undef LARKSPOOL_ZIP_MEMBER
};

// The functions, loaded once; throws Error (naming the library and why) when
// libzip cannot be loaded. Safe to call from several threads.
const ZipLibrary& zipLibrary();

} // namespace larkspool
