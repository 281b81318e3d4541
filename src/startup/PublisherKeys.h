// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup/SystemRoots.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

namespace larkspool {

// The game publisher's two machine-wide keys, tried in this order; only their
// InstallDir value is read.
enum class PublisherKey {
    Anno1800,        // SOFTWARE\WOW6432Node\UbiSoft\Anno 1800: the folder, whole
    LauncherInstall, // SOFTWARE\WOW6432Node\Ubisoft\Launcher\Installs\4553: trailing separator
};

QString publisherKeyPath(PublisherKey key);

// What a raw InstallDir value names: the launcher's value loses its last
// character (its trailing separator; an empty value stays empty) and every
// "/" becomes `separator`.
QString publisherInstallDir(PublisherKey key, const QString& rawValue, QChar separator);

class PublisherKeys
{
public:
    virtual ~PublisherKeys() = default;
    // The InstallDir values found for `key` as folders of this machine, already
    // passed through publisherInstallDir; in the order they should be tried.
    // Missing keys and values give no entry.
    virtual QStringList installDirs(PublisherKey key) const = 0;
};

// The machine's own keys: the registry on Windows, Wine/Proton prefixes elsewhere.
std::unique_ptr<PublisherKeys> createSystemPublisherKeys(const SystemRoots& roots);

} // namespace larkspool
