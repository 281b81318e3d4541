// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/WorkingFiles.h"
#include "startup/DataPack.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace larkspool {

struct BrokenWorkingFile
{
    WorkingFile file;
    QString reason; // the load error: file name, parser's reason, line
    // The file's last good content in the editing history, when it holds one
    // that loads; the repair writes it back instead of the delivered file.
    std::optional<QByteArray> lastGood;
};

// The working files the editor reads at start.
const QList<WorkingFile>& filesNeededAtStart();

// Tries to load each of `files`; lists those that are missing or do not parse.
QList<BrokenWorkingFile> findBrokenWorkingFiles(const WorkingFiles& workingFiles,
                                                const QList<WorkingFile>& files = filesNeededAtStart());

// Replaces exactly the broken files, each by its last good content from the
// history where there is one, else by the delivered one, in one change of
// the working folder; intact files (the user's fleet and settings) stay as
// they are. The history keeps agreeing with the files: a file back at its
// state in the history needs no step, and where a delivered file replaces
// one the history has other content for, the history is dropped. A broken file that exists is never lost: a copy is kept beside as
// "<name>.defekt-<yyyyMMdd-HHmmss>". `archive` empty means the embedded data
// pack. Throws Error when the data pack cannot be read or a file cannot be
// kept or written; nothing has changed then.
void restoreBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<BrokenWorkingFile>& broken,
                               const QByteArray& archive, const DataPackProgress& progress = {});

// The full restore of the working folder: every file of the data pack as
// delivered, as one change that the history records (so it can be taken
// back). First prepareDeliveredRestore reads the data pack and says what
// would change, then the caller asks, then applyDeliveredRestore writes.
struct DeliveredRestore
{
    DataPackContents contents;
    bool newFolder = false; // no working folder yet: it is made, nothing is replaced
    QStringList replaced;   // files of the working folder whose content changes, by name
    QStringList created;    // files that are missing now, by name
    bool undoable() const { return created.isEmpty(); }
};
// Throws Error as Build does ("EFCreateError…", "EZipException…"); nothing has changed then.
DeliveredRestore prepareDeliveredRestore(const QString& prgPath, const DataPackProgress& progress = {});
// Writes what `restore` lists. When a file is created, there is no earlier
// state to go back to and the history is dropped; else the restore is one
// step of it. Throws Error; nothing has changed then.
void applyDeliveredRestore(const QString& prgPath, const DeliveredRestore& restore,
                           const DataPackProgress& progress = {});

} // namespace larkspool
