#include "startup/WorkingFolderRepair.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "startup/ProgramPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
            workingFiles.load(file);
        } catch (const Error& error) {
            broken.append({file, error.message()});
        }
    }
    return broken;
}

bool restoreBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<BrokenWorkingFile>& broken,
                               const QByteArray& archive, const DataPackUi& ui)
{
    if (broken.isEmpty())
        return true;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Error(QStringLiteral("Kein temporärer Ordner für das Wiederherstellen der Arbeitsdateien."));
    const QString scratchPrg = ProgramPaths::withTrailingSeparator(scratch.path());
    const bool unpacked = archive.isEmpty() ? Build(scratchPrg, ui) : Build(scratchPrg, archive, ui);
    if (!unpacked)
        return false;

    QDir().mkpath(workingFiles.folder());
    const QString suffix =
        QStringLiteral(".defekt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const BrokenWorkingFile& entry : broken) {
        const QString target = workingFiles.path(entry.file);
        if (QFileInfo::exists(target) && !QFile::rename(target, target + suffix))
            throw Error(QStringLiteral("Die beschädigte Datei »%1« kann nicht beiseitegelegt werden.")
                            .arg(displayPath(target)));
        // Through the atomic writer, so an interrupted restore leaves no half file.
        writeFileAtomically(target, readFile(scratchPrg + QStringLiteral("XMLF/") + WorkingFiles::fileName(entry.file)));
    }
    return true;
}

} // namespace larkspool
