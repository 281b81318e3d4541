// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace larkspool {

// Where the program keeps its folders. The working folder XMLF (and the
// developer folders ORG and TMP) lie in the program folder: next to the
// program file when that is a writable folder of the user's own (the portable
// layout), otherwise in the user's data folder (an installed copy).
struct ProgramPaths
{
    QString prgPath; // with trailing '/'

    QString xmlPath() const { return prgPath + QStringLiteral("XMLF/"); }
    QString orgPath() const { return prgPath + QStringLiteral("ORG/"); }
    QString tmpPath() const { return prgPath + QStringLiteral("TMP/"); }

    static ProgramPaths forFolder(const QString& folder) { return {withTrailingSeparator(folder)}; }
    // The folder of the running program file, or the per-user application
    // data folder where chooseProgramFolder says so (created if missing).
    // Needs a Q(Core)Application.
    static QString defaultProgramFolder();
    // The per-user folder that takes the working folder of an installed copy,
    // without a trailing separator: on Windows %LOCALAPPDATA%\Larkspool (local,
    // not roaming: the working files belong to this machine's game), elsewhere
    // the application data folder (~/.local/share/Larkspool). Needs a
    // Q(Core)Application.
    static QString userDataFolder();
    static QString withTrailingSeparator(const QString& folder);

    // The rule behind defaultProgramFolder. The program file's folder is kept
    // unless it is a system folder, the bin folder of an installed copy, or a
    // folder where canKeepWorkingFolder says no; then userDataFolder is used.
    // canKeepWorkingFolder is not asked about system folders or installed
    // copies, so not even a probe file is written there. Both results are
    // returned without a trailing separator.
    static QString chooseProgramFolder(const QString& programFolder, const QString& userDataFolder,
                                       const std::function<bool(const QString&)>& canKeepWorkingFolder);

    // A folder of the operating system or of system-wide installed software
    // (off Windows: below /usr, /opt, /bin, /sbin, /lib*, /snap, /app,
    // /nix/store; on macOS also /Applications, /Library, /System). The program
    // never writes beside itself there, even when it could (run as root).
    // Windows keeps the portable rule: there no folder counts as one.
    static bool isSystemFolder(const QString& folder);
    static QStringList systemFolderRoots();

    // The bin folder of a copy placed by the install rules or the package, at
    // any prefix (also a staging folder or ~/.local): the prefix's
    // share/metainfo holds the program's metainfo file. Or the folder of a
    // copy placed by the Windows installer, which writes its marker file
    // beside the programs (and its uninstaller removes it again).
    static bool isInstalledCopy(const QString& folder);
    static QString installedMarkerRelativePath(); // "share/metainfo/<id>.metainfo.xml"
    static QString setupMarkerFileName();         // "installed-by-setup.ini"

    // Whether the working folder can live in `folder`: its XMLF is writable,
    // or, without XMLF, a file can be created in the folder.
    static bool canKeepWorkingFolder(const QString& folder);
};

} // namespace larkspool
