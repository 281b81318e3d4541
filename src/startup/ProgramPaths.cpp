// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace larkspool {

QString ProgramPaths::withTrailingSeparator(const QString& folder)
{
    QString result = QDir::fromNativeSeparators(folder);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

static QString cleanFolder(const QString& folder) { return QDir::cleanPath(QDir::fromNativeSeparators(folder)); }

QStringList ProgramPaths::systemFolderRoots()
{
#if defined(Q_OS_WIN)
    // Players keep the program where they unpacked it, Program Files included.
    return {};
#else
    QStringList roots{QStringLiteral("/usr"),   QStringLiteral("/opt"),      QStringLiteral("/bin"),
                      QStringLiteral("/sbin"),  QStringLiteral("/lib"),      QStringLiteral("/lib32"),
                      QStringLiteral("/lib64"), QStringLiteral("/libx32"),   QStringLiteral("/snap"),
                      QStringLiteral("/app"),   QStringLiteral("/nix/store")};
#if defined(Q_OS_MACOS)
    roots << QStringLiteral("/Applications") << QStringLiteral("/Library") << QStringLiteral("/System");
#endif
    return roots;
#endif
}

bool ProgramPaths::isSystemFolder(const QString& folder)
{
    const QString path = cleanFolder(folder);
    if (path.isEmpty())
        return false;
    for (const QString& root : systemFolderRoots()) {
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

QString ProgramPaths::installedMarkerRelativePath()
{
    return QStringLiteral("share/metainfo/io.github.larkspool.Larkspool.metainfo.xml");
}

QString ProgramPaths::setupMarkerFileName() { return QStringLiteral("installed-by-setup.ini"); }

bool ProgramPaths::isInstalledCopy(const QString& folder)
{
    const QString path = cleanFolder(folder);
    if (path.isEmpty())
        return false;
    // The marker of the Windows installer, not the folder's writability: an
    // installed copy run with administrator rights could write to Program
    // Files, and one installed per user always can; a copy unpacked from the
    // ZIP has no marker and keeps its working folder beside itself.
    return QFileInfo(path + QStringLiteral("/../") + installedMarkerRelativePath()).isFile()
        || QFileInfo(path + QLatin1Char('/') + setupMarkerFileName()).isFile();
}

bool ProgramPaths::canKeepWorkingFolder(const QString& folder)
{
    const QFileInfo xmlf(cleanFolder(folder) + QStringLiteral("/XMLF"));
    if (xmlf.exists())
        return xmlf.isWritable();
    // QFileInfo::isWritable says little about ACLs or read-only mounts: try it.
    QTemporaryFile probe(cleanFolder(folder) + QStringLiteral("/.larkspool-write-test-XXXXXX"));
    return probe.open();
}

QString ProgramPaths::chooseProgramFolder(const QString& programFolder, const QString& userDataFolder,
                                          const std::function<bool(const QString&)>& canKeepWorkingFolder)
{
    const QString folder = cleanFolder(programFolder);
    if (isSystemFolder(folder) || isInstalledCopy(folder) || !canKeepWorkingFolder(folder))
        return cleanFolder(userDataFolder);
    return folder;
}

#if !defined(Q_OS_WIN)
QString ProgramPaths::userDataFolder()
{
    return cleanFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
#endif

QString ProgramPaths::defaultProgramFolder()
{
    // Through symbolic links to the folder that really holds the program.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QString dataFolder = userDataFolder();
    const QString chosen = chooseProgramFolder(canonical.isEmpty() ? programFolder : canonical, dataFolder,
                                               &ProgramPaths::canKeepWorkingFolder);
    if (chosen == cleanFolder(dataFolder))
        QDir().mkpath(dataFolder);
    return withTrailingSeparator(chosen);
}

} // namespace larkspool
