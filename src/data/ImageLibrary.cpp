#include "data/ImageLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace larkspool {

QString ImageLibrary::resourcePath(ImageSet set, const QString& name)
{
    const char* folder = "collection";
    switch (set) {
    case ImageSet::Collection: folder = "collection"; break;
    case ImageSet::Help: folder = "help"; break;
    case ImageSet::Window: folder = "window"; break;
    case ImageSet::Buttons: folder = "buttons"; break;
    }
    return QStringLiteral(":/images/%1/%2.png").arg(QLatin1String(folder), name);
}

bool ImageLibrary::contains(ImageSet set, const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(resourcePath(set, name));
}

QImage ImageLibrary::image(ImageSet set, const QString& name)
{
    if (!contains(set, name))
        return {};
    QImage picture(resourcePath(set, name));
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
