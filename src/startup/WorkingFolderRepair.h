// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/WorkingFiles.h"
#include "startup/DataPack.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace larkspool {

struct BrokenWorkingFile
{
    WorkingFile file;
    QString reason; // the load error: file name, parser's reason, line
};

// The working files the editor reads at start.
const QList<WorkingFile>& filesNeededAtStart();

// Tries to load each of `files`; lists those that are missing or do not parse.
QList<BrokenWorkingFile> findBrokenWorkingFiles(const WorkingFiles& workingFiles,
                                                const QList<WorkingFile>& files = filesNeededAtStart());

// Replaces exactly the broken files by the delivered ones, in one change of
// the working folder; intact files (the user's fleet and settings) stay as
// they are. A broken file that exists is never lost: a copy is kept beside as
// "<name>.defekt-<yyyyMMdd-HHmmss>". `archive` empty means the embedded data
// pack. Throws Error when the data pack cannot be read or a file cannot be
// kept or written; nothing has changed then.
void restoreBrokenWorkingFiles(const WorkingFiles& workingFiles, const QList<BrokenWorkingFile>& broken,
                               const QByteArray& archive, const DataPackProgress& progress = {});

} // namespace larkspool
