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

// Failures while writing the temporary archive or a working file.
class EFCreateError : public Error
{
public:
    using Error::Error;
};

// Failures while reading the archive: unreadable, damaged, or an entry that
// would land outside the working folder.
class EZipException : public Error
{
public:
    using Error::Error;
};

// How Build reports a failure: the system message box, title "Programmabbruch".
struct DataPackUi
{
    std::function<void(const QString& title, const QString& text)> error;
};

namespace datapack_text {
inline constexpr DeferredText errorTitle{QT_TRANSLATE_NOOP("UserText", "Programmabbruch")};
}

// The data pack the program carries (":/datapack/xmlf.zip").
QByteArray embeddedDataPack();

// Writes the data pack to prgPath + "xmlf.zip", unpacks it below `prgPath`
// (creating XMLF, replacing its files, leaving others alone) and deletes
// xmlf.zip again, also after errors. Each failure goes to ui.error as the
// error's type name immediately followed by its message; the result is then
// false. `prgPath` ends with a separator.
bool Build(const QString& prgPath, const DataPackUi& ui);
// The same with given archive bytes instead of the embedded data pack.
bool Build(const QString& prgPath, const QByteArray& archive, const DataPackUi& ui);

// Build for a caller whose failure must change nothing (the command line):
// the working folder is written only when the archive was written and read
// back; a leftover xmlf.zip is never unpacked instead. Failures go to ui.error
// as Build reports them.
bool BuildAllOrNothing(const QString& prgPath, const DataPackUi& ui);

// The data pack's entries read into memory; names are paths below the
// program folder ("XMLF/Ships.xml"), in archive order.
struct DataPackContents
{
    QStringList folders;                                 // folder entries ("XMLF/Sub/")
    std::vector<std::pair<QString, QByteArray>> files;   // file entries and their bytes
    // The bytes of a file entry, or null.
    const QByteArray* find(const QString& name) const;
};

// Reads every entry of `archive`. Every entry must lie in XMLF/; one that
// does not (absolute, "..", drive letter, backslash) refuses the whole
// archive. Throws EZipException.
DataPackContents readDataPack(const QByteArray& archive);

// Writes the data pack's files below `prgPath`, all or none of them: into an
// existing working folder as one change (FileTransaction), and at the first
// start into a new folder beside it that is then renamed to XMLF, so an
// interrupted first start leaves no half working folder. Throws EFCreateError.
void installDataPack(const DataPackContents& contents, const QString& prgPath);

// Unpacks `archive` below `prgPath`: readDataPack, then installDataPack.
// Throws EZipException / EFCreateError.
void unpackDataPack(const QByteArray& archive, const QString& prgPath);

// Steps 1 and 2 of Build without touching the working folder: writes the
// archive to prgPath + "xmlf.zip", reads it back and unpacks it into memory,
// and deletes xmlf.zip again. Failures go to ui.error as Build reports them.
// Returns what could be read (when writing failed, that of a leftover
// xmlf.zip); `complete` tells whether both steps succeeded. `archive` null:
// the embedded data pack.
std::optional<DataPackContents> fetchDataPack(const QString& prgPath, const QByteArray* archive,
                                              const DataPackUi& ui, bool& complete);

// The folder installDataPack builds a new working folder in; a leftover of an
// interrupted first start is removed at the next start.
QString newWorkingFolderPath(const QString& prgPath);

// Whether an entry name is acceptable in the data pack.
bool isSafeDataPackEntry(const QString& name);

// FormCreate unpacks the data pack only when this is false.
bool workingFolderExists(const QString& prgPath);

} // namespace larkspool
