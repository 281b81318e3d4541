// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full reset: the working folder back to the delivered state and the mod
// folders this program wrote removed from the game's mods folder.

#include "startup/DataPack.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace larkspool {

struct FullResetResult
{
    QStringList removedFolders; // names of the folders that are gone, sorted
    // Folders taken out of the mods folder whose content could not all be
    // deleted, sorted; what is left of them lies in `remainsFolder`, which
    // the game skips. The reset then did not do all it should.
    QStringList notRemovedFolders;
    QString remainsFolder;
    QStringList leftAloneFolders;         // tagged folders Larkspool did not write, left in place, sorted
    std::optional<Error> dataPackFailure; // with stopWhenDataPackFails: why nothing was changed
};

struct FullResetOptions
{
    QByteArray archive;                      // the data pack; empty: the embedded one
    std::function<void()> afterWorkingFiles; // runs once the files are in place (the window refills itself)
    DataPackProgress progress;               // while the data pack is written and read
    bool stopWhenDataPackFails = false;      // refuse, changing nothing, when the data pack cannot be read
};

// Runs after the user confirmed. The data pack is written, read and unpacked
// into memory; then the delivered files and the removal of every
// "[StartShips]" folder Larkspool wrote (ModOwnership.h) from `modPath` are one change (FileTransaction,
// journal in the working folder): the folders are first moved into the mods
// folder's staging folder, which the game skips, and deleted from there once
// the change is complete, so the game never sees a half-deleted folder and a
// crash is finished at the next start.
//
// When the data pack cannot be written or read, the reset goes on with the
// working files as they are (the folders removed, afterWorkingFiles run) and
// then throws the data pack's Error, so the caller learns that the files were
// not restored. With stopWhenDataPackFails the reset is refused instead:
// nothing changes and the result carries the data pack's Error. Throws Error
// when the change cannot be made; nothing has changed then.
FullResetResult fullReset(const QString& prgPath, const QString& modPath, const FullResetOptions& options = {});

} // namespace larkspool
