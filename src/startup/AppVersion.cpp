// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/AppVersion.h"

#include "BuildInfo.h"

namespace larkspool {

// Joins the four BuildInfo.h macros as major.minor.patch.tweak.
QString buildVersionString()
{
    return QString::asprintf("%d.%d.%d.%d", LARKSPOOL_VERSION_MAJOR, LARKSPOOL_VERSION_MINOR, LARKSPOOL_VERSION_PATCH,
                             LARKSPOOL_VERSION_TWEAK);
}

#ifndef Q_OS_WIN
// Off Windows the reported version is simply the configured one.
QString GetAppVersionStr() { return buildVersionString(); }
#endif

} // namespace larkspool
