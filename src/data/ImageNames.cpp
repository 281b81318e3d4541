// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ImageNames.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <algorithm>

namespace larkspool {

namespace {

// The folder name for each set; folderPath puts it below ":/images/", except for Cursors.
QLatin1String folderOf(ImageSet set)
{
    switch (set) {
    case ImageSet::Collection:
        return QLatin1String("collection");
    case ImageSet::Help:
        return QLatin1String("help");
    case ImageSet::Window:
        return QLatin1String("window");
    case ImageSet::Buttons:
        return QLatin1String("buttons");
    case ImageSet::Cursors:
        return QLatin1String("cursors");
    }
    // Reached only for a value that matches no enumerator, which then falls back to the
    // collection.
    return QLatin1String("collection");
}

// The resource folder of a set.
QString folderPath(ImageSet set)
{
    // For example, Help gives ":/images/help" and Cursors gives ":/cursors".
    return set == ImageSet::Cursors ? QStringLiteral(":/cursors") : QStringLiteral(":/images/") + folderOf(set);
}

// A resource folder's entries from the resources' index. Listing it with
// QDir would look at every file and so bring all of its pictures into memory.
class ResourceFolder : public QResource
{
public:
    using QResource::QResource;
    // Empty for an invalid path or for one that names a file rather than a folder.
    QStringList entries() const { return isValid() && isDir() ? children() : QStringList(); }
};

} // namespace

QString ImageNames::resourcePath(ImageSet set, const QString& name)
{
    // For example, Collection and "Star" give ":/images/collection/Star.png".
    return QStringLiteral("%1/%2.png").arg(folderPath(set), name);
}

QStringList ImageNames::names(ImageSet set)
{
    // Sorted by file name, as a folder listing sorts them.
    QStringList entries = ResourceFolder(folderPath(set)).entries();
    std::sort(entries.begin(), entries.end());
    QStringList result;
    // Keeps only names before ".png": "Okay.png" gives "Okay", while a bare ".png" is dropped.
    for (const QString& entry : std::as_const(entries))
        if (entry.endsWith(QLatin1String(".png")) && entry.size() > 4)
            result << entry.chopped(4);
    return result;
}

bool ImageNames::contains(ImageSet set, const QString& name)
{
    // Empty names and names with a slash are refused before the resources are asked, so no name
    // reaches another folder.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(resourcePath(set, name));
}

const QStringList& ImageNames::shipIconNames()
{
    // Built once on first call and returned by reference, so every caller shares the same list.
    static const QStringList names{QStringLiteral("icon_ship_battlecruiser"), QStringLiteral("icon_ship_clipper"),
                                   QStringLiteral("icon_ship_collier"),       QStringLiteral("icon_ship_commandship"),
                                   QStringLiteral("icon_ship_frigatte"),      QStringLiteral("icon_ship_gunboat"),
                                   QStringLiteral("icon_ship_liner"),         QStringLiteral("icon_ship_monitor"),
                                   QStringLiteral("icon_ship_schooner"),      QStringLiteral("icon_airship_artic")};
    return names;
}

const QStringList& ImageNames::fixedPictureNames()
{
    static const QStringList names{QStringLiteral("NoIcon"), QStringLiteral("Slots"), QStringLiteral("Star"),
                                   QStringLiteral("Ja"),     QStringLiteral("Nein"),  QStringLiteral("Values")};
    return names;
}

const QStringList& ImageNames::messageIconNames()
{
    static const QStringList names{QStringLiteral("Achtung"),     QStringLiteral("Fehler"),     QStringLiteral("Frage"),
                                   QStringLiteral("Information"), QStringLiteral("NoXmlError"), QStringLiteral("Okay"),
                                   QStringLiteral("XMLError")};
    return names;
}

QString ImageNames::iconName(const QString& iconFilename)
{
    // Backslashes become slashes first so Windows-style paths lose their folders too;
    // completeBaseName drops only the last extension.
    return QFileInfo(QString(iconFilename).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
}

} // namespace larkspool
