// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace larkspool {

// Where, off Windows, the game and its Windows registry may live: Steam
// installations (with their library folders) and Wine/Proton prefixes. Every
// root is a plain folder so tests can build them in a temporary folder.
struct SystemRoots
{
    QString home;
    QStringList steamRoots;    // folders holding steamapps/libraryfolders.vdf
    QStringList prefixParents; // folders whose subfolders may be prefixes
    QStringList prefixes;      // folders that may be prefixes themselves

    // The usual places below `home`.
    static SystemRoots forHome(const QString& home);
    static SystemRoots forCurrentUser();

    // Steam library folders: every root and every "path" of its
    // libraryfolders.vdf, existing ones only, without duplicates.
    QStringList steamLibraries() const;
    // <library>/steamapps/common/Anno 1800 of each library that holds the game.
    QStringList steamGameFolders() const;
    // Folders holding a system.reg: Steam's prefix for the game in each
    // library first, then the fixed prefixes, then those below the parents.
    QStringList winePrefixes() const;
};

// The library paths listed in a libraryfolders.vdf (both the current layout
// with "path" entries and the old one with numbered values).
QStringList libraryFoldersFromVdf(const QByteArray& vdf);

// The file below every game folder.
QString gameExecutableRelativePath(); // "Bin/Win64/Anno1800.exe"
bool holdsGameExecutable(const QString& folder);

} // namespace larkspool
