// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/FullReset.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/UserText.h"
#include "modoutput/ModOwnership.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspool {

namespace {

QString cleanModPath(const QString& modPath)
{
    return modPath.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(modPath));
}

} // namespace

FullResetResult fullReset(const QString& prgPath, const QString& modPath, const FullResetOptions& options)
{
    const QString base = QDir::fromNativeSeparators(prgPath);
    const QString xmlf = base + QStringLiteral("XMLF");
    const QString modDir = cleanModPath(modPath);

    // An interrupted earlier change is finished first; its journal may name
    // the staging folder that is cleared next.
    FileTransaction::recover(xmlf);

    FetchedDataPack fetched =
        fetchDataPack(prgPath, options.archive.isEmpty() ? nullptr : &options.archive, options.progress);
    if (fetched.failure && options.stopWhenDataPackFails) {
        FullResetResult refused;
        refused.dataPackFailure = fetched.failure;
        return refused;
    }
    std::optional<DataPackContents>& contents = fetched.contents;
    if (contents && !QFileInfo(xmlf).isDir()) {
        // No working folder at all: it is created as at the first start.
        try {
            installDataPack(*contents, prgPath, options.progress);
        } catch (const Error& error) {
            fetched.addFailure(error);
        }
        contents.reset();
    }
    if (!QDir().mkpath(xmlf))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(xmlf)));

    FileTransaction change(xmlf);
    if (contents) {
        for (const QString& folder : std::as_const(contents->folders))
            QDir().mkpath(base + folder);
        for (const auto& [name, bytes] : contents->files) {
            QDir().mkpath(QFileInfo(base + name).absolutePath());
            change.replaceFile(base + name, bytes);
        }
    }
    const ModFolderOwnership ownership = sortStartShipsFolders(xmlf, modDir);
    const QStringList& names = ownership.own;
    if (!modDir.isEmpty() && QFileInfo(modDir).isDir())
        removeModStaging(modDir);
    if (!names.isEmpty()) {
        const QString staging = modDir + QLatin1Char('/') + kStagingFolderName;
        const QString aside = staging + QStringLiteral("/old");
        if (!QDir().mkpath(aside))
            throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(aside)));
        for (const QString& name : names)
            change.moveEntry(modDir + QLatin1Char('/') + name, aside + QLatin1Char('/') + name);
        change.removeAfterwards(staging);
    }
    // Afterwards no mod is written and nothing can be taken back: the record
    // of the last run and the editing history go with the change.
    const QString record = xmlf + QLatin1Char('/') + kModRunRecordName;
    if (QFileInfo::exists(record)) {
        // Aside as a step of the change; gone afterwards or at the next start.
        const QString aside = record + QStringLiteral(".larkspool-old");
        QFile::remove(aside);
        change.moveEntry(record, aside);
        change.removeAfterwards(aside);
    }
    EditHistory(xmlf).clear(change);
    try {
        change.commit();
    } catch (const CommitError& error) {
        if (error.unchanged() && !names.isEmpty())
            removeFolderTree(modDir + QLatin1Char('/') + kStagingFolderName);
        throw;
    } catch (const Error&) {
        if (!names.isEmpty())
            removeFolderTree(modDir + QLatin1Char('/') + kStagingFolderName);
        throw;
    }

    // A folder is reported removed only when nothing of it is left: the
    // clean-up after the change may have failed to delete some of it.
    FullResetResult result;
    const QString staging = modDir + QLatin1Char('/') + kStagingFolderName;
    for (const QString& name : names) {
        const QFileInfo remains(staging + QStringLiteral("/old/") + name);
        if (remains.exists() || remains.isSymLink())
            result.notRemovedFolders << name;
        else
            result.removedFolders << name;
    }
    if (!result.notRemovedFolders.isEmpty())
        result.remainsFolder = staging + QStringLiteral("/old");
    result.leftAloneFolders = ownership.foreign;
    if (options.afterWorkingFiles)
        options.afterWorkingFiles();
    if (fetched.failure)
        throw *fetched.failure;
    return result;
}

} // namespace larkspool
