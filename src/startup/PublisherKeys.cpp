// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/PublisherKeys.h"

namespace larkspool {

QString publisherKeyPath(PublisherKey key)
{
    // A value outside the two enumerators falls through to an empty path.
    switch (key) {
    case PublisherKey::Anno1800:
        return QStringLiteral("SOFTWARE\\WOW6432Node\\UbiSoft\\Anno 1800");
    case PublisherKey::LauncherInstall:
        return QStringLiteral("SOFTWARE\\WOW6432Node\\Ubisoft\\Launcher\\Installs\\4553");
    }
    return {};
}

QString publisherInstallDir(PublisherKey key, const QString& rawValue, QChar separator)
{
    QString value = rawValue;
    // chop(1) leaves an empty value empty. With '\\' as separator, "C:/Games/Anno 1800/" becomes
    // "C:\Games\Anno 1800".
    if (key == PublisherKey::LauncherInstall)
        value.chop(1); // the launcher ends its folder with a separator
    value.replace(QLatin1Char('/'), separator);
    return value;
}

} // namespace larkspool
