// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user data folder of an installed copy on Windows.
#include "startup/ProgramPaths.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QStandardPaths>

namespace larkspool {

QString ProgramPaths::userDataFolder()
{
    // GenericDataLocation is the local application data folder
    // (FOLDERID_LocalAppData); the working folder is tied to this machine's
    // game and is not carried along with a roaming profile.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/Larkspool"));
}

} // namespace larkspool

#endif
