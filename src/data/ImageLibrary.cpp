#include "data/ImageLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

#include <algorithm>

namespace larkspool {

namespace {

QLatin1String folderOf(ImageSet set)
{
    switch (set) {
    case ImageSet::Collection: return QLatin1String("collection");
    case ImageSet::Help: return QLatin1String("help");
    case ImageSet::Window: return QLatin1String("window");
    case ImageSet::Buttons: return QLatin1String("buttons");
    }
    return QLatin1String("collection");
}

// A resource folder's entries from the resources' index. Listing it with
// QDir would look at every file and so bring all of its pictures into memory.
class ResourceFolder : public QResource
{
public:
    using QResource::QResource;
    QStringList entries() const { return isValid() && isDir() ? children() : QStringList(); }
};

} // namespace

QString ImageLibrary::resourcePath(ImageSet set, const QString& name)
{
    return QStringLiteral(":/images/%1/%2.png").arg(folderOf(set), name);
}

QStringList ImageLibrary::names(ImageSet set)
{
    // Sorted by file name, as a folder listing sorts them.
    QStringList entries = ResourceFolder(QStringLiteral(":/images/") + folderOf(set)).entries();
    std::sort(entries.begin(), entries.end());
    QStringList result;
    for (const QString& entry : std::as_const(entries))
        if (entry.endsWith(QLatin1String(".png")) && entry.size() > 4)
            result << entry.chopped(4);
    return result;
}

bool ImageLibrary::contains(ImageSet set, const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(resourcePath(set, name));
}

QImage ImageLibrary::image(ImageSet set, const QString& name)
{
    return image(set, name, QRect());
}

QImage ImageLibrary::image(ImageSet set, const QString& name, const QRect& clip)
{
    if (!contains(set, name))
        return {};
    QImageReader reader(resourcePath(set, name));
    if (clip.isValid()) {
        const QSize size = reader.size();
        const QRect part = size.isValid() ? clip.intersected(QRect(QPoint(0, 0), size)) : clip;
        if (part.isEmpty())
            return {};
        if (!size.isValid() || part != QRect(QPoint(0, 0), size))
            reader.setClipRect(part);
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage ImageLibrary::scaled(ImageSet set, const QString& name, int width, int height)
{
    const QImage picture = image(set, name);
    if (picture.isNull())
        return {};
    if (picture.width() == width && picture.height() == height)
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString ImageLibrary::iconName(const QString& iconFilename)
{
    return QFileInfo(QString(iconFilename).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
}

} // namespace larkspool
