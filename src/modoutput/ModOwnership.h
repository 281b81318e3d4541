// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which "[StartShips]" folders of the mods folder Larkspool wrote. The mod run
// and the full reset remove only these: a folder a player named with the tag
// (notes, a backup) is left alone and named in their result.

#include <QString>
#include <QStringList>

namespace larkspool {

struct ModFolderOwnership
{
    QStringList own;     // folder names, sorted
    QStringList foreign; // folder names with the tag, not written by Larkspool, sorted
};

// Sorts the folders directly in `modPath` whose name contains "[StartShips]"
// in any letter case. A folder is the program's own when the last run's
// record (ModRun.json) or CurrFiles.xml of the working folder `xmlPath` names
// it, or when its modinfo.json carries the program's ModID form
// ("StartShips …") and maker contact.
ModFolderOwnership sortStartShipsFolders(const QString& xmlPath, const QString& modPath);

// "»name«: nicht von Larkspool geschrieben, nicht entfernt" for one folder.
QString leftAloneText(const QString& name);

} // namespace larkspool
