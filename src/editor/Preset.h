// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fleet presets: the whole setup of the editor in one file (*.larkspool) —
// the fleet with its cargo, every ship type's settings and the four start
// conditions — to keep several setups or to share one. docs/preset-format.md
// describes the format.
//
// An import is checked completely before anything is written and then
// replaces Ships.xml, StartShips.xml and Properties.xml in one change; ship
// types the preset does not name and start conditions it leaves out go back
// to their standard values, since a preset is a whole setup.

#include "data/WorkingFiles.h"
#include "editor/Fleet.h"
#include "editor/StartConditionRanges.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace larkspool {

inline const QString kPresetSuffix = QStringLiteral("larkspool");
inline const QString kPresetFormatTag = QStringLiteral("larkspool-preset");
inline constexpr int kPresetFormatVersion = 1;

struct PresetSlot
{
    QString good;                  // product GUID; empty for an empty slot
    std::optional<QString> amount; // as stored; nullopt: the editor's amount
};

struct PresetShip
{
    QString type;                            // ship-type GUID
    QString id;                              // LFNR to keep; empty: a new one
    std::optional<bool> addedWithExpedition; // the entry's own Exp; nullopt: the type's
    std::array<PresetSlot, kCargoSlots> cargo;
};

struct PresetShipType
{
    QString type; // GUID
    std::optional<int> slots;
    std::optional<int> capacity;
    std::optional<int> speed;
    std::optional<bool> expedition;
};

// A preset as read and checked against the working folder's catalogues.
struct Preset
{
    std::vector<PresetShip> fleet;
    std::vector<PresetShipType> shipTypes; // each type at most once
    std::map<StartCondition, qint64> startConditions;
};

// The JSON key of a start condition in a preset ("startMoneyNormal", ...).
QString presetConditionKey(StartCondition condition);

// The current setup as preset bytes. `values` are the start values to save
// (the window's boxes); without them, the stored ones as the boxes show them.
// Throws Error when a working file cannot be read.
QByteArray presetBytes(const WorkingFiles& files, const std::optional<StartConditionTexts>& values = std::nullopt);
// Where a preset saved under `path` goes. A symbolic link is followed to the
// regular file it names (the link stays a link). Throws Error naming the
// path when it holds no regular file: a folder, a device, a pipe, a link
// that leads nowhere or to such a thing.
struct PresetTarget
{
    QString file;        // the file actually written
    bool exists = false; // a preset (or other file) is replaced
};
PresetTarget presetTarget(const QString& path);
// Writes presetBytes() to presetTarget(path).file (atomically). Throws
// Error naming the file.
void exportPreset(const WorkingFiles& files, const QString& path,
                  const std::optional<StartConditionTexts>& values = std::nullopt);

struct PresetReading
{
    std::optional<Preset> preset; // set when the file is a sound preset
    QString problem;              // otherwise: what is wrong and where, in German
};

// Parses and checks a preset completely: known ship types and goods, the
// editor's ranges, at most 10 ships, at most 8 slots, no good twice in one
// ship, goods only within the type's slot count, amounts the editor would
// store. Unknown fields are ignored; a newer format version is refused.
// Throws Error only when the working folder's catalogues cannot be read.
PresetReading parsePreset(const WorkingFiles& files, const QByteArray& bytes);
// The same for a file; a file that cannot be read is a problem, too.
PresetReading readPreset(const WorkingFiles& files, const QString& path);

struct PresetImportResult
{
    QStringList changedFiles; // names of the working files replaced
    int ships = 0;
};

// Applies a checked preset: one change of the working files (an editing step
// named `label` when the history is on). Files that would not change are
// left as they are. Throws Error when a working file cannot be read or
// written; nothing has changed then.
PresetImportResult applyPreset(const WorkingFiles& files, const Preset& preset, const HistoryLabel& label);

// The label of an import from `path` for the history.
HistoryLabel presetImportLabel(const QString& path);

// "Die Flotte »…« kann nicht geladen werden." followed by the problem.
QString presetRefusalText(const QString& path, const QString& problem);

} // namespace larkspool
