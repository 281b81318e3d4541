// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the mods in the game's mods folder are what the working files
// would write now.
//
// Every successful mod run leaves ModRun.json in the working folder, written
// in the run's own transaction: a digest of what the run read (the fleet with
// its cargo, the Asset elements of the fleet's ship types, the four start
// values, the program version, the picture of the values mod), part by part,
// and for every folder it wrote a
// digest of that folder's file list (relative path, size, time of last
// change). The status compares these with the working files and with a plain
// listing of the mods folder; no mod file is opened.

#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "modoutput/ModDescriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace larkspool {

inline const QString kModRunRecordName = QStringLiteral("ModRun.json");

// The digests (hexadecimal SHA-256) of what a mod run reads, part by part.
struct ModRunInputs
{
    QString fleet;       // every fleet entry's ship type and cargo, in fleet order
    QString shipTypes;   // the Asset elements of the fleet's ship types
    QString startValues; // the four start values
    QString program;     // the program version
    // The working folder's Values.png (valuesPictureDigest); a record of an
    // earlier version has none, and then it is not compared.
    QString valuesPicture;
    bool operator==(const ModRunInputs&) const = default;
};

// From documents already loaded (the mod writer's own); valuesPicture is
// left empty for the caller, who has read the picture.
ModRunInputs modRunInputs(const XmlDocument& ships, const XmlDocument& fleet, const StartConditionTexts& values);
// From the working files; throws Error when Ships.xml or StartShips.xml cannot be read.
ModRunInputs modRunInputs(const WorkingFiles& files, const StartConditionTexts& values);

// The hexadecimal SHA-256 of a picture's bytes.
QString valuesPictureDigest(const QByteArray& png);

// Whether the last run's record says that it took the working folder's
// Values.png with this digest over unchanged: bytes the picture work read as
// a 128 x 128 picture and that went into the values mod as they were. A run
// that finds the same bytes again need not have them read once more.
bool valuesPictureKeptBefore(const WorkingFiles& files, const QString& digest);

// Digest of one folder's file list: relative paths, sizes, times of last change.
QString modFolderDigest(const QString& folder);

// The record of a run that wrote `names` (folders of `builtIn`, where they lie
// before they are moved into the mods folder; moving keeps what the digest covers).
QByteArray modRunRecordBytes(const ModRunInputs& inputs, const QString& builtIn, const QStringList& names);
// The same for folders that lie in different places: each folder's name and
// where it lies now. `valuesPictureKept`: the run took Values.png over as it
// was (see valuesPictureKeptBefore).
QByteArray modRunRecordBytes(const ModRunInputs& inputs, const QList<std::pair<QString, QString>>& folders,
                             bool valuesPictureKept = false);

enum class ModState {
    NoneWritten,   // no mod folder, and none recorded
    Current,       // the folders are as written, and the working files would write the same
    OutOfDate,     // the folders are as written, but fleet, a ship type or a start value changed since
    ChangedByHand, // a recorded folder is missing or different, or an unrecorded one is present
    Unknown,       // mod folders without a record (an older working folder), or a damaged record
};

struct ModStatus
{
    ModState state = ModState::Unknown;
    QString text;               // one German sentence for the user, with the details
    QString summary;            // a short form for the window's status line
    QStringList changedParts;   // OutOfDate: "fleet", "shipTypes", "startValues", "program", "valuesPicture"
    QStringList missingFolders; // ChangedByHand: recorded folders that are gone
    QStringList changedFolders; // ChangedByHand: recorded folders whose files differ
    QStringList intactFolders;  // recorded folders that lie as the last run left them (the digest of
                                // their file list unchanged): what they hold that run made durable
    QStringList foreignFolders; // ChangedByHand: "[StartShips]" folders written by Larkspool, not recorded
                                // (a player's own folders with the tag do not count)
    QStringList folders;        // the "[StartShips]" folders present, sorted
};

// The key of a state for scripts: "none", "current", "out-of-date", "changed", "unknown".
QString modStateKey(ModState state);

// The status of the mods folder `modPath` against the working files. `values`
// are the start values a run would write now (the window's boxes; the command
// line takes the stored values as the boxes would show them,
// storedStartConditionTexts). Throws Error when a working file the run reads
// cannot be read.
ModStatus modStatus(const WorkingFiles& files, const QString& modPath, const StartConditionTexts& values);

} // namespace larkspool
