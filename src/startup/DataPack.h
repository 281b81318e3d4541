#pragma once

#include "data/Error.h"

#include <QByteArray>
#include <QString>

#include <functional>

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
inline const QString errorTitle = QStringLiteral("Programmabbruch");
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

// Unpacks `archive` below `prgPath`. Every entry must lie in XMLF/; one that
// does not (absolute, "..", drive letter, backslash) refuses the whole
// archive before anything is written. Throws EZipException / EFCreateError.
void unpackDataPack(const QByteArray& archive, const QString& prgPath);

// Whether an entry name is acceptable in the data pack.
bool isSafeDataPackEntry(const QString& name);

// FormCreate unpacks the data pack only when this is false.
bool workingFolderExists(const QString& prgPath);

} // namespace larkspool
