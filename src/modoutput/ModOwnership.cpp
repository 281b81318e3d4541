// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/ModOwnership.h"

#include "data/UserText.h"
#include "modoutput/ModDescriptor.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QXmlStreamReader>

namespace larkspool {

namespace {

// A descriptor the program writes is far smaller; a larger file is no
// descriptor of ours and is not read into memory.
constexpr qint64 kMaxDescriptorSize = 4 * 1024 * 1024;
// The upper bound for ModRun.json and CurrFiles.xml; a larger record is read as empty and names
// nothing.
constexpr qint64 kMaxRecordSize = 16 * 1024 * 1024;

// Empty when the file cannot be opened or is larger than the limit; read(limit) also caps the read
// if the file grows after the size check. Empty bytes parse to no JSON object and no XML elements,
// so callers need no separate error path.
QByteArray readSmallFile(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return {};
    return file.read(limit);
}

QString cleanFolder(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

// On Windows, paths are compared without regard to letter case.
bool sameFolder(const QString& a, const QString& b)
{
#ifdef _WIN32
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// Names recorded by the last run (ModRun.json) and in CurrFiles.xml.
QSet<QString> recordedNames(const QString& xmlPath, const QString& modDir)
{
    // Record names that contain a slash or backslash are skipped, so a record can only name
    // entries directly inside the mods folder.
    QSet<QString> names;
    const QString folder = cleanFolder(xmlPath) + QLatin1Char('/');
    const QJsonDocument record = QJsonDocument::fromJson(readSmallFile(folder + kModRunRecordName, kMaxRecordSize));
    for (const QJsonValue& value : record.object().value(QStringLiteral("folders")).toArray()) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
            names.insert(name);
    }
    QXmlStreamReader reader(readSmallFile(folder + QStringLiteral("CurrFiles.xml"), kMaxRecordSize));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("File")) {
            // A CurrFiles.xml path counts only when its parent folder is the mods folder; the last
            // part of the path is taken as the folder name.
            const QFileInfo file(cleanFolder(reader.readElementText()));
            if (sameFolder(cleanFolder(file.path()), modDir))
                names.insert(file.fileName());
        }
    }
    return names;
}

// The ModID prefix has to match, and so does a non-empty contact equal to this build's; a build
// with an empty contact never recognises a folder by its descriptor.
bool carriesOurDescriptor(const QString& folder)
{
    const QJsonObject descriptor =
        QJsonDocument::fromJson(readSmallFile(folder + QStringLiteral("/modinfo.json"), kMaxDescriptorSize)).object();
    const QString modId = descriptor.value(QStringLiteral("ModID")).toString();
    const QString contact = descriptor.value(QStringLiteral("CreatorContact")).toString();
    return modId.startsWith(QStringLiteral("StartShips ")) && !contact.isEmpty()
        && contact == DescriptorSettings::forThisBuild().creatorContact;
}

} // namespace

ModFolderOwnership sortStartShipsFolders(const QString& xmlPath, const QString& modPath)
{
    ModFolderOwnership result;
    const QString modDir = cleanFolder(modPath);
    // An empty path, or a path that is not a folder, gives two empty lists.
    if (modPath.isEmpty() || !QFileInfo(modDir).isDir())
        return result;
    const QSet<QString> recorded = recordedNames(xmlPath, modDir);
    const QFileInfoList entries =
        QDir(modDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // The tag may appear anywhere in the name, whereas presentFolders in ModRunRecord.cpp
        // needs it at the start.
        if (!name.contains(kModFolderPrefix, Qt::CaseInsensitive))
            continue;
        // A link or junction counts as the program's only when a record names it; its descriptor
        // is never read.
        const bool link = entry.isSymLink() || entry.isJunction();
        if (recorded.contains(name) || (!link && carriesOurDescriptor(entry.filePath())))
            result.own << name;
        else
            result.foreign << name;
    }
    return result;
}

QString leftAloneText(const QString& name)
{
    return UserText::tr("»%1«: nicht von Larkspool geschrieben, nicht entfernt").arg(name);
}

} // namespace larkspool
