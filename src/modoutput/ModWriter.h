// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/Catalogue.h"
#include "modoutput/ModDescriptor.h"
#include "modoutput/ModPictures.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace larkspool {

// The steps that put a finished run's output in place, in this order. A
// failure at any of them puts everything back as it was.
enum class ModCommitStep {
    MoveOldFolder,
    MoveNewFolder,
    WriteCurrFiles,
    WriteProperties,
    WriteActivePicture,
    WriteRunRecord, // ModRun.json, the record the mod status compares with
};

struct ModWriterOptions
{
    ModPictures pictures = ModPictures::fromImageCollection();
    DescriptorSettings descriptor = DescriptorSettings::forThisBuild();
    // Called before every commit step (index counts the folders of a step);
    // tests throw from here to see a run fail half-way (an Error: undone) or
    // stop as in a crash (SimulatedKill: finished by the next start).
    std::function<void(ModCommitStep step, int index)> beforeCommitStep;
    // Receives the folders with the tag in their name that Larkspool did not
    // write and the run left alone (see ModOwnership.h).
    QStringList* leftAlone = nullptr;
    // Set to whether the run found nothing to do: the mods already hold what
    // it would write and the working files what it would store, so it wrote
    // nothing and kept the editing history.
    bool* unchanged = nullptr;
};

// Prefix of every folder the mod writer owns in the mods folder.
inline const QString kModFolderPrefix = QStringLiteral("[StartShips]");
// Folder of the start values mod.
inline const QString kValuesFolderName = QStringLiteral("[StartShips] Values");
// The folder in the mods folder where a run builds its output and puts the
// earlier output aside; the game's mod loader skips names beginning with "-".
inline const QString kStagingFolderName = QStringLiteral("-larkspool-staging");

// Removes what an interrupted run or reset left in the staging folder (also
// the staging folders of earlier versions). Throws Error naming a folder that
// cannot be removed.
void removeModStaging(const QString& modPath);

// Writes the fleet of the working folder `xmlPath` and the four start
// conditions as mods into the mods folder `modPath`: one "[StartShips] " + name
// folder per ship type of the fleet (ascending GUID) and "[StartShips] Values".
// The whole output is built and checked in the staging folder first; only
// then are, in one change with a journal in the working folder (see
// FileTransaction), the earlier "[StartShips]" folders replaced, CurrFiles.xml
// written, the four New values of Properties.xml stored and Active.png
// replaced. A crash in that change is finished at the next start.
// A run that would write exactly what is there (as the mod status tells:
// the mods as recorded by the last run, the fleet, its ship types, the start
// values and the program unchanged since) writes nothing and keeps the
// editing history; it returns the folders that are there.
// Returns the written folders (native separators) in the order written.
// Throws Error with a German text naming the cause; it says whether the mods
// folder and the working files are as they were before the run (normally
// they are) or what the next start will do.
QStringList CreateMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                      const ModWriterOptions& options = {});

// One file a run would add, change or remove.
struct ModFileChange
{
    enum Kind { Added, Changed, Removed };
    QString path; // "FOLDER/FILE" below the mods folder, or "XMLF/FILE" in the working folder
    Kind kind = Changed;
};

// What CreateMod would do now with the same arguments, found by making the
// output in memory and comparing it with the disk; writes nothing.
struct ModPlan
{
    QStringList written;              // output folders written anew (missing or different), in the order written
    QStringList kept;                 // output folders that lie in the mods folder exactly so already
    QStringList removed;              // earlier output that is no longer wanted, sorted
    QStringList leftAlone;            // folders with the tag in their name that Larkspool did not write, sorted
    std::vector<ModFileChange> files; // every file that changes; the run record is written by every run
                                      // that has something to do
    bool unchanged = false;           // nothing to do: the mods and the stored values are what a run would write
};
// Throws Error as CreateMod does when the output cannot be made.
ModPlan planMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                const ModWriterOptions& options = {});
// "added", "changed", "removed".
QString modFileChangeKey(ModFileChange::Kind kind);

// What the window says after a successful run, in one or two sentences:
// how many ship types were written, their names and the mods folder.
// `folders` as CreateMod returns them; each type is named as `types` show it
// (in the UI language), or by its folder's German name when not among them.
// `unchanged`: the run found nothing to do (ModWriterOptions::unchanged).
QString modRunSummary(const QStringList& folders, const std::vector<ShipTypeView>& types = {}, bool unchanged = false);

// Why a ship-type name cannot name a folder or file, or an empty text when it
// is a plain name.
QString unsafeFolderNameReason(const QString& name);

// Checks one written mod folder: every XML file parses, modinfo.json is a JSON
// object with the descriptor keys in order, its picture and every icon are
// 128 x 128 PNG pictures. Throws Error naming `label` and the file.
void checkModFolder(const QString& folder, const QString& label);

} // namespace larkspool
