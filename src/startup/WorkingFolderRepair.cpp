// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/WorkingFolderRepair.h"

#include "data/EditHistory.h"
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
    // Built once, on the first call. Its order is the order in which findBrokenWorkingFiles checks
    // and lists files by default.
    static const QList<WorkingFile> files{WorkingFile::Ships, WorkingFile::ShipsOrg, WorkingFile::Products,
                                          WorkingFile::Properties, WorkingFile::StartShips};
    return files;
}

// A file counts as broken when workingFiles.shared throws Error, and that error's message becomes
// the reason. Files that load are left out, so an empty list means every file loaded.
QList<BrokenWorkingFile> findBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<WorkingFile>& files)
{
    QList<BrokenWorkingFile> broken;
    const EditHistory history(workingFiles.folder());
    for (WorkingFile file : files) {
        try {
            // The shared version: what the check parses, the views then read
            // without parsing it again.
            workingFiles.shared(file);
        } catch (const Error& error) {
            BrokenWorkingFile entry{file, error.message(), std::nullopt};
            // A history copy becomes lastGood only if it parses under the file's name. Otherwise
            // lastGood stays nullopt and the repair writes the delivered file.
            if (std::optional<QByteArray> copy = history.currentCopy(WorkingFiles::fileName(file))) {
                try {
                    XmlDocument::fromBytes(*copy, WorkingFiles::fileName(file));
                    entry.lastGood = std::move(copy);
                } catch (const Error&) {
                    // A damaged copy is no good state: the delivered file it is.
                }
            }
            broken.append(entry);
        }
    }
    return broken;
}

void restoreBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<BrokenWorkingFile>& broken,
                               const QByteArray& archive, const DataPackProgress& progress)
{
    // With nothing broken, nothing is touched and the data pack is not read.
    if (broken.isEmpty())
        return;
    // The data pack is read only when some entry lacks lastGood. If every broken file has a good
    // history copy, no archive is opened.
    bool needsDelivered = false;
    for (const BrokenWorkingFile& entry : broken)
        needsDelivered = needsDelivered || !entry.lastGood;
    DataPackContents delivered;
    if (needsDelivered)
        delivered = readDataPack(archive.isEmpty() ? embeddedDataPack() : archive, progress);
    const EditHistory history(workingFiles.folder());
    bool historyDisagrees = false;

    // The folder is made before the transaction, so a missing working folder can receive the
    // files.
    if (!QDir().mkpath(workingFiles.folder()))
        throw Error(
            UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(workingFiles.folder())));
    // One suffix, the local time to the second, is shared by every copy kept aside in this repair.
    const QString suffix =
        QStringLiteral(".defekt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // One change: a crash leaves either every broken file or every
    // delivered one in place, and a kept copy of each broken one.
    FileTransaction change = workingFiles.transaction();
    for (const BrokenWorkingFile& entry : broken) {
        const QString target = workingFiles.path(entry.file);
        const QString name = WorkingFiles::fileName(entry.file);
        // A lastGood copy takes precedence. Delivered entries are looked up under their XMLF/
        // prefix.
        const QByteArray* bytes = entry.lastGood ? &*entry.lastGood : delivered.find(QStringLiteral("XMLF/") + name);
        if (!bytes)
            throw Error(UserText::tr("Das Datenpaket enthält keine Datei »%1«.").arg(name));
        // Writing a delivered file over a name the history holds a copy of would leave the history
        // describing content that is gone. The flag clears the whole history inside the same
        // change.
        if (!entry.lastGood && history.currentCopy(name))
            historyDisagrees = true;
        // Only an existing regular file is kept aside. If it cannot be read, the error is thrown
        // before commit().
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
        // The kept copy and the replacement join the same transaction, and both are written only
        // by commit().
        change.replaceFile(target, *bytes);
    }
    if (historyDisagrees)
        history.clear(change);
    // Commits last, after the history clearing has joined the change.
    change.commit();
}

namespace {

QString workingFolderOf(const QString& prgPath)
{
    // Example: /games/prg becomes /games/prg/XMLF/. A Windows path has its backslashes turned into
    // slashes first.
    QString base = QDir::fromNativeSeparators(prgPath);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("XMLF/");
}

// The data pack's name of a file, below the working folder.
QString belowWorkingFolder(const QString& entry) { return entry.mid(5); }

} // namespace

DeliveredRestore prepareDeliveredRestore(const QString& prgPath, const DataPackProgress& progress)
{
    FetchedDataPack fetched = fetchDataPack(prgPath, nullptr, progress);
    // fetchDataPack reports a failure in its result rather than throwing. It is rethrown here
    // before anything is examined.
    if (fetched.failure)
        throw *fetched.failure;
    DeliveredRestore restore;
    restore.contents = std::move(*fetched.contents);
    const QString xmlf = workingFolderOf(prgPath);
    restore.newFolder = !QFileInfo(xmlf).isDir();
    // With no folder there is nothing to compare. replaced and created stay empty, so undoable()
    // is true.
    if (restore.newFolder)
        return restore;
    // Each data pack file falls into one case. Absent means created. Not a regular file, or
    // different bytes, means replaced. Identical means neither, and the apply step skips it. Names
    // lose their five-character XMLF/ prefix.
    for (const auto& [entry, bytes] : restore.contents.files) {
        const QString name = belowWorkingFolder(entry);
        const QFileInfo info(xmlf + name);
        if (!info.exists())
            restore.created << name;
        else if (!info.isFile() || readFile(info.filePath()) != bytes)
            restore.replaced << name;
    }
    return restore;
}

void applyDeliveredRestore(const QString& prgPath, const DeliveredRestore& restore, const DataPackProgress& progress)
{
    if (restore.newFolder) {
        // A new folder gets the whole pack installed, and no history step is recorded.
        installDataPack(restore.contents, prgPath, progress);
        return;
    }
    const QString xmlf = workingFolderOf(prgPath);
    // Every folder of the pack is made, including folders that hold no changed file.
    for (const QString& folder : restore.contents.folders) {
        if (!QDir().mkpath(xmlf + belowWorkingFolder(folder)))
            throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.")
                            .arg(displayPath(xmlf + belowWorkingFolder(folder))));
    }
    FileTransaction change(xmlf);
    std::vector<EditHistory::FileChange> recorded;
    bool undoable = restore.undoable();
    for (const auto& [entry, bytes] : restore.contents.files) {
        const QString name = belowWorkingFolder(entry);
        const QString target = xmlf + name;
        // Files in neither list are left as they are.
        if (!restore.replaced.contains(name) && !restore.created.contains(name))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.")
                            .arg(displayPath(QFileInfo(target).absolutePath())));
        change.replaceFile(target, bytes);
        // Only a plain file beside the others can be a copy in a step.
        if (QFileInfo(target).isFile() && !name.contains(QLatin1Char('/')))
            recorded.push_back({name, readFile(target), bytes});
        else
            undoable = false;
    }
    // If no listed file needed writing, the history stays untouched and nothing is committed.
    if (change.isEmpty())
        return;
    const EditHistory history(xmlf);
    // Recording the step or clearing the history both join the change, so a single commit writes
    // the files and the history together.
    if (undoable)
        history.record(change, history_label::deliveredStateRestored(), recorded);
    else
        history.clear(change);
    change.commit();
}

} // namespace larkspool
