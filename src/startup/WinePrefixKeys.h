// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup/PublisherKeys.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace larkspool {

// The publisher keys as Wine and Proton keep them: in the text file
// system.reg of each prefix (HKEY_LOCAL_MACHINE), with Windows paths that the
// prefix's dosdevices links map to this machine's folders.
class WinePrefixKeys : public PublisherKeys
{
public:
    explicit WinePrefixKeys(QStringList prefixes);

    QStringList installDirs(PublisherKey key) const override;

private:
    QStringList m_prefixes;
};

// A string value of a key in the text of a system.reg; empty when missing.
// `keyPath` is relative to HKEY_LOCAL_MACHINE, matched without regard to case.
QString wineRegistryValue(const QByteArray& registryText, const QString& keyPath, const QString& valueName);

// The folder of this machine that a Windows path inside `prefix` names, via
// dosdevices/<drive>: (drive_c as the fallback for C:); the path's parts are
// matched without regard to case where the exact name is missing. Empty when
// the path is not absolute or its drive is unknown.
QString mapWindowsPath(const QString& prefix, const QString& windowsPath);

} // namespace larkspool
