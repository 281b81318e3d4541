// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/InterruptedChanges.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/UserText.h"
#include "startup/DataPack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspool {

bool finishInterruptedChanges(const QString& prgPath)
{
    const QString base = QDir::fromNativeSeparators(prgPath);
    const QString xmlf = base + QStringLiteral("XMLF");

    // A first start that never renamed its new working folder into place.
    const QString building = newWorkingFolderPath(base);
    if (QFileInfo(building).isDir())
        removeFolderTree(building);
    // The archive of a Build that never finished (it lives only while Build
    // runs) and the temporary file of its write.
    // Matched by hand, without regard to case as QDir's name filters match:
    // those are turned into regular expressions, which costs the start more
    // than the listing itself.
    const QString archive = QStringLiteral("xmlf.zip");
    const QString temporary = archive + kTemporaryFileMarker;
    for (const QString& name : QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(archive, Qt::CaseInsensitive) == 0 || name.startsWith(temporary, Qt::CaseInsensitive))
            QFile::remove(base + name);
    }

    try {
        const bool finished = FileTransaction::recover(xmlf);
        // What a completed change put aside for removal and a crash left behind.
        removeFolderTree(xmlf + QStringLiteral("/History.larkspool-old"));
        QFile::remove(xmlf + QStringLiteral("/ModRun.json.larkspool-old"));
        return finished;
    } catch (const Error& error) {
        throw Error(UserText::tr("Eine unterbrochene Änderung im Arbeitsordner »%1« kann nicht abgeschlossen "
                                 "werden: %2")
                        .arg(displayPath(xmlf), error.message()));
    }
}

} // namespace larkspool
