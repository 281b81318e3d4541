// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/WorkingFolderRepair.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspool {

const QList<WorkingFile>& filesNeededAtStart()
{
    static const QList<WorkingFile> files{WorkingFile::Ships, WorkingFile::ShipsOrg, WorkingFile::Products,
                                          WorkingFile::Properties, WorkingFile::StartShips};
    return files;
}

QList<BrokenWorkingFile> findBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<WorkingFile>& files)
{
    QList<BrokenWorkingFile> broken;
    for (WorkingFile file : files) {
        try {
            // The shared version: what the check parses, the views then read
            // without parsing it again.
            workingFiles.shared(file);
        } catch (const Error& error) {
            broken.append({file, error.message()});
        }
    }
    return broken;
}

void restoreBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<BrokenWorkingFile>& broken,
                               const QByteArray& archive, const DataPackProgress& progress)
{
    if (broken.isEmpty())
        return;
    const DataPackContents delivered = readDataPack(archive.isEmpty() ? embeddedDataPack() : archive, progress);

    if (!QDir().mkpath(workingFiles.folder()))
        throw Error(
            UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(workingFiles.folder())));
    const QString suffix =
        QStringLiteral(".defekt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // One change: a crash leaves either every broken file or every
    // delivered one in place, and a kept copy of each broken one.
    FileTransaction change = workingFiles.transaction();
    for (const BrokenWorkingFile& entry : broken) {
        const QString target = workingFiles.path(entry.file);
        const QByteArray* bytes = delivered.find(QStringLiteral("XMLF/") + WorkingFiles::fileName(entry.file));
        if (!bytes)
            throw Error(
                UserText::tr("Das Datenpaket enthält keine Datei »%1«.").arg(WorkingFiles::fileName(entry.file)));
        if (QFileInfo(target).isFile()) {
            QByteArray kept;
            try {
                kept = readFile(target);
            } catch (const Error& error) {
                throw Error(UserText::tr("Die beschädigte Datei »%1« kann nicht beiseitegelegt werden: %2")
                                .arg(displayPath(target), error.message()));
            }
            change.replaceFile(target + suffix, kept);
        }
        change.replaceFile(target, *bytes);
    }
    change.commit();
}

} // namespace larkspool
