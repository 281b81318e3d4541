#pragma once
// The full reset: the working folder back to the delivered state and the mod
// folders this program wrote removed from the game's mods folder.

#include "startup/DataPack.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace larkspool {

struct FullResetResult
{
    bool dataPackRestored = false;   // what Build reported; the reset goes on either way
    QStringList removedFolders;      // names of the removed folders, sorted
};

// Runs after the user confirmed: `restoreWorkingFolder` (the data pack's
// Build), then removeStartShipsFolders(modPath). The window then reloads its
// lists and boxes from the working files.
FullResetResult fullReset(const std::function<bool()>& restoreWorkingFolder, const QString& modPath);
// The same with the program's own data pack unpacked below `prgPath`.
FullResetResult fullReset(const QString& prgPath, const QString& modPath, const DataPackUi& ui);

// Deletes every folder directly in `modPath` whose name contains
// "[StartShips]" (exact letter case), with all its content. Files are left
// alone; a missing or empty mods folder is no error. A link to a folder loses
// the link only, never what it points to. Throws Error naming the folder
// that cannot be removed; folders not reached yet stay.
QStringList removeStartShipsFolders(const QString& modPath);

} // namespace larkspool
