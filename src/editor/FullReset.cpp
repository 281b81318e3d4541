/*
 * Performs the confirmed full reset. It first restores the working folder through a callable, then
 * deletes the folders in the mods path whose names contain "[StartShips]". The callable's result
 * is only recorded; the folders are removed whether it reported success or not.
 */
#include "editor/FullReset.h"

#include "data/Error.h"
#include "data/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspool {

QStringList removeStartShipsFolders(const QString& modPath)
{
    QStringList removed;
    if (modPath.isEmpty())
        return removed;
    const QDir mods(modPath);
    if (!mods.exists())
        return removed;
    // Hidden and system entries are included. Sorting by name orders both the removal and the
    // returned list.
    const QFileInfoList entries = mods.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().contains(QLatin1String("[StartShips]"), Qt::CaseSensitive) || !entry.isDir())
            continue;
        const QString path = entry.absoluteFilePath();
        bool ok = false;
        // A link or junction is removed as an entry itself: as a file first, then as an empty
        // directory. removeRecursively never follows it into its target.
        if (entry.isSymLink() || entry.isJunction())
            ok = QFile::remove(path) || QDir().rmdir(path);
        else
            ok = QDir(path).removeRecursively();
        if (!ok)
            throw Error(QStringLiteral("Der Ordner »%1« kann nicht gelöscht werden.").arg(displayPath(path)));
        removed << entry.fileName();
    }
    return removed;
}

FullResetResult fullReset(const std::function<bool()>& restoreWorkingFolder, const QString& modPath)
{
    FullResetResult result;
    // An empty callable counts as not restored. The folder removal still runs.
    result.dataPackRestored = restoreWorkingFolder ? restoreWorkingFolder() : false;
    result.removedFolders = removeStartShipsFolders(modPath);
    return result;
}

FullResetResult fullReset(const QString& prgPath, const QString& modPath, const DataPackUi& ui)
{
    return fullReset([&] { return Build(prgPath, ui); }, modPath);
}

} // namespace larkspool
