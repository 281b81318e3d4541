// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace larkspool {

// The program's four-part version, "%d.%d.%d.%d" (18.3.6.17 for this build).
// On Windows it is read from the version resource of the running program
// file and an unreadable resource throws Error with the system's message;
// elsewhere it comes from the build.
QString GetAppVersionStr();

// The version the build was configured with.
QString buildVersionString();

} // namespace larkspool
