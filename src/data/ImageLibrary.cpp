// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ImageLibrary.h"

#include "data/PicturePack.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

#include <algorithm>

namespace larkspool {

namespace {

// The folder below ":/images/" for each set; Cursors has its own path, built in folderPath.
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
    // Reached only for a value that matches no enumerator, which is then looked up in the
    // collection.
    return QLatin1String("collection");
}

// The resource folder of a set.
QString folderPath(ImageSet set)
{
    // For example, Buttons gives ":/images/buttons" and Cursors gives ":/cursors".
    return set == ImageSet::Cursors ? QStringLiteral(":/cursors") : QStringLiteral(":/images/") + folderOf(set);
}

// One observer shared by the whole program, built on first use; setPictureObserver replaces it,
// and handedOut and displayRows call it.
ImageLibrary::PictureObserver& pictureObserver()
{
    static ImageLibrary::PictureObserver observer;
    return observer;
}

// Null pictures are not reported and neither is anything while no observer is set, so a name that
// is missing never reaches the observer.
void handedOut(ImageSet set, const QString& name, const QImage& picture, PictureSource source)
{
    if (!picture.isNull() && pictureObserver())
        pictureObserver()(set, name, picture.size(), source);
}

// The PNG decoded, ARGB32; only the part within `clip` unless that is null.
QImage decodePng(ImageSet set, const QString& name, const QRect& clip)
{
    // contains refuses empty names and names with a slash, so the reader is never opened for them.
    if (!ImageLibrary::contains(set, name))
        return {};
    QImageReader reader(ImageLibrary::resourcePath(set, name));
    // A null clip is invalid, so it decodes the whole picture. For a 128 x 128 picture, the clip
    // (100,100,50,50) is cut to (100,100,28,28).
    if (clip.isValid()) {
        const QSize size = reader.size();
        const QRect part = size.isValid() ? clip.intersected(QRect(QPoint(0, 0), size)) : clip;
        if (part.isEmpty())
            return {};
        // A clip that covers the whole picture is dropped; when the size cannot be read ahead, the
        // clip is passed on as given.
        if (!size.isValid() || part != QRect(QPoint(0, 0), size))
            reader.setClipRect(part);
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // Converted so callers get one format, whatever the PNG stores.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage scaledPng(ImageSet set, const QString& name, int width, int height)
{
    const QImage picture = decodePng(set, name, QRect());
    if (picture.isNull())
        return {};
    // At the asked size already: returned as decoded, with no scaling pass.
    if (picture.width() == width && picture.height() == height)
        return picture;
    // The aspect ratio is ignored, so scaling 128 x 128 to 64 x 32 squeezes the picture.
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A resource folder's entries from the resources' index. Listing it with
// QDir would look at every file and so bring all of its pictures into memory.
class ResourceFolder : public QResource
{
public:
    using QResource::QResource;
    // An invalid path or a path naming a file gives an empty list, so names() returns nothing for
    // such a set.
    QStringList entries() const { return isValid() && isDir() ? children() : QStringList(); }
};

} // namespace

QString ImageLibrary::resourcePath(ImageSet set, const QString& name)
{
    return QStringLiteral("%1/%2.png").arg(folderPath(set), name);
}

QStringList ImageLibrary::names(ImageSet set)
{
    // Sorted by file name, as a folder listing sorts them.
    QStringList entries = ResourceFolder(folderPath(set)).entries();
    std::sort(entries.begin(), entries.end());
    QStringList result;
    // Only entries ending in ".png" with a name before it count: "Star.png" gives "Star", while
    // ".png" alone is skipped.
    for (const QString& entry : std::as_const(entries))
        if (entry.endsWith(QLatin1String(".png")) && entry.size() > 4)
            result << entry.chopped(4);
    return result;
}

bool ImageLibrary::contains(ImageSet set, const QString& name)
{
    // QFile::exists on the ":/" path looks only in the resources.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(resourcePath(set, name));
}

QImage ImageLibrary::image(ImageSet set, const QString& name) { return image(set, name, QRect()); }

QImage ImageLibrary::image(ImageSet set, const QString& name, const QRect& clip)
{
    const QImage picture = decodePng(set, name, clip);
    handedOut(set, name, picture, PictureSource::Png);
    return picture;
}

QImage ImageLibrary::scaled(ImageSet set, const QString& name, int width, int height)
{
    const QImage picture = scaledPng(set, name, width, height);
    handedOut(set, name, picture, PictureSource::Png);
    return picture;
}

QImage ImageLibrary::displayImage(ImageSet set, const QString& name, QSize size)
{
    // An invalid size means the picture's own size; a valid but empty size such as 0 x 10 returns
    // a null image without any lookup.
    const bool ownSize = !size.isValid();
    if (!ownSize && size.isEmpty())
        return {};
    // The pack is tried first; only when it has no entry for this set, name and size is the PNG
    // decoded, and scaled if a size was asked for.
    const QImage packed = PicturePack::carried().image(set, name, ownSize ? QSize() : size);
    if (!packed.isNull()) {
        handedOut(set, name, packed, PictureSource::Pack);
        return packed;
    }
    const QImage picture = ownSize ? decodePng(set, name, QRect()) : scaledPng(set, name, size.width(), size.height());
    if (picture.isNull())
        return {};
    // What a pixmap makes of it: the same conversion, done once here.
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    handedOut(set, name, shown, PictureSource::Png);
    return shown;
}

RowPicture ImageLibrary::displayRows(ImageSet set, const QString& name)
{
    // Rows come only from the pack; with no PNG fallback, a picture the pack lacks comes back
    // null.
    RowPicture picture = PicturePack::carried().rowPicture(set, name);
    if (!picture.isNull() && pictureObserver())
        pictureObserver()(set, name, picture.size, PictureSource::Pack);
    return picture;
}

// An empty function turns reporting off, since the observer is checked before each call.
void ImageLibrary::setPictureObserver(PictureObserver observer) { pictureObserver() = std::move(observer); }

const QStringList& ImageLibrary::shipIconNames()
{
    // Built once on first call; callers get a reference to the same list every time.
    static const QStringList names{QStringLiteral("icon_ship_battlecruiser"), QStringLiteral("icon_ship_clipper"),
                                   QStringLiteral("icon_ship_collier"),       QStringLiteral("icon_ship_commandship"),
                                   QStringLiteral("icon_ship_frigatte"),      QStringLiteral("icon_ship_gunboat"),
                                   QStringLiteral("icon_ship_liner"),         QStringLiteral("icon_ship_monitor"),
                                   QStringLiteral("icon_ship_schooner"),      QStringLiteral("icon_airship_artic")};
    return names;
}

const QStringList& ImageLibrary::fixedPictureNames()
{
    static const QStringList names{QStringLiteral("NoIcon"), QStringLiteral("Slots"), QStringLiteral("Star"),
                                   QStringLiteral("Ja"),     QStringLiteral("Nein"),  QStringLiteral("Values")};
    return names;
}

const QStringList& ImageLibrary::messageIconNames()
{
    static const QStringList names{QStringLiteral("Achtung"),     QStringLiteral("Fehler"),     QStringLiteral("Frage"),
                                   QStringLiteral("Information"), QStringLiteral("NoXmlError"), QStringLiteral("Okay"),
                                   QStringLiteral("XMLError")};
    return names;
}

QString ImageLibrary::iconName(const QString& iconFilename)
{
    // Backslashes become slashes so Windows-style paths split at their folders; completeBaseName
    // keeps everything before the last dot, so "a\b\x.y.png" gives "x.y".
    return QFileInfo(QString(iconFilename).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
}

} // namespace larkspool
