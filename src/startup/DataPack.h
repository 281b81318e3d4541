// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Error.h"
#include "data/UserText.h"

#include <QByteArray>
#include <QString>

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace larkspool {

// Called while the data pack is written, read and unpacked, after each file.
// The window shows that it is busy; the command line passes none. The data
// pack never runs the event loop itself, so no click starts a handler while
// the working files are half written.
using DataPackProgress = std::function<void()>;

// A failure of the data pack is thrown as Error. Its text has one line per
// failed step; each names the kind of failure directly followed by the cause:
// "EFCreateError…" (a file or folder could not be written) or
// "EZipException…" (the archive could not be read). The front ends show it
// under this title.
namespace datapack_text {
inline constexpr DeferredText errorTitle{QT_TRANSLATE_NOOP("UserText", "Programmabbruch")};
}

// The data pack the program carries (":/datapack/xmlf.zip"). Throws Error.
QByteArray embeddedDataPack();

// Writes the data pack to prgPath + "xmlf.zip", unpacks it below `prgPath`
// (creating XMLF, replacing its files, leaving others alone) and deletes
// xmlf.zip again, also after errors. When the archive cannot be written, a
// leftover xmlf.zip is unpacked instead. Every step runs; when any failed,
// Error is thrown at the end. `prgPath` ends with a separator.
void Build(const QString& prgPath, const DataPackProgress& progress = {});
// The same with given archive bytes instead of the embedded data pack.
void Build(const QString& prgPath, const QByteArray& archive, const DataPackProgress& progress = {});

// Build for a caller whose failure must change nothing (the command line):
// the working folder is written only when the archive was written and read
// back; a leftover xmlf.zip is never unpacked instead. Throws Error.
void BuildAllOrNothing(const QString& prgPath, const DataPackProgress& progress = {});

// The data pack's entries read into memory; names are paths below the
// program folder ("XMLF/Ships.xml"), in archive order.
struct DataPackContents
{
    QStringList folders;                               // folder entries ("XMLF/Sub/")
    std::vector<std::pair<QString, QByteArray>> files; // file entries and their bytes
    // The bytes of a file entry, or null.
    const QByteArray* find(const QString& name) const;
};

// Reads every entry of `archive`. Every entry must lie in XMLF/; one that
// does not (absolute, "..", drive letter, backslash) refuses the whole
// archive. Throws Error ("EZipException…").
DataPackContents readDataPack(const QByteArray& archive, const DataPackProgress& progress = {});

// Writes the data pack's files below `prgPath`, all or none of them: into an
// existing working folder as one change (FileTransaction), and at the first
// start into a new folder beside it that is then renamed to XMLF, so an
// interrupted first start leaves no half working folder. Throws Error
// ("EFCreateError…").
void installDataPack(const DataPackContents& contents, const QString& prgPath, const DataPackProgress& progress = {});

// Unpacks `archive` below `prgPath`: readDataPack, then installDataPack.
void unpackDataPack(const QByteArray& archive, const QString& prgPath);

// What fetchDataPack could read, and what went wrong on the way.
struct FetchedDataPack
{
    std::optional<DataPackContents> contents; // none when no archive could be read
    std::optional<Error> failure;             // the failed steps, as Build throws them

    // Adds the failure of a later step on a line of its own.
    void addFailure(const Error& error);
};

// The writing and reading of Build without touching the working folder:
// writes the archive to prgPath + "xmlf.zip", reads it back into memory and
// deletes xmlf.zip again. When writing fails, a leftover xmlf.zip is read.
// `archive` null: the embedded data pack. A failure is handed back in the
// result rather than thrown, so that the full reset can go on after it.
FetchedDataPack fetchDataPack(const QString& prgPath, const QByteArray* archive, const DataPackProgress& progress = {});

// The folder installDataPack builds a new working folder in; a leftover of an
// interrupted first start is removed at the next start.
QString newWorkingFolderPath(const QString& prgPath);

// Whether an entry name is acceptable in the data pack.
bool isSafeDataPackEntry(const QString& name);

// FormCreate unpacks the data pack only when this is false.
bool workingFolderExists(const QString& prgPath);

} // namespace larkspool
