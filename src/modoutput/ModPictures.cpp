#include "modoutput/ModPictures.h"

#include "data/Error.h"
#include "data/ImageLibrary.h"
#include "data/UserText.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

namespace larkspool {

namespace {

QImage decodePng(const QByteArray& png, const QString& what)
{
    QImage picture;
    if (png.isEmpty() || !picture.loadFromData(png))
        throw Error(UserText::tr("%1 ist kein lesbares Bild.").arg(what));
    return picture;
}

QImage at128(const QImage& picture)
{
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.width() == kModPictureSize && converted.height() == kModPictureSize)
        return converted;
    return converted.scaled(kModPictureSize, kModPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray encodePng(const QImage& picture, const QString& what)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw Error(UserText::tr("%1 kann nicht als PNG-Bild gespeichert werden.").arg(what));
    return bytes;
}

} // namespace

ModPictures ModPictures::fromImageCollection()
{
    return {[](const QString& name) -> QByteArray {
        if (!ImageLibrary::contains(ImageSet::Collection, name))
            return {};
        QFile file(ImageLibrary::resourcePath(ImageSet::Collection, name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }};
}

QByteArray modPicturePng(const QByteArray& png, const QString& what)
{
    const QImage picture = decodePng(png, what);
    const bool isPng = png.startsWith("\x89PNG\r\n\x1a\n");
    if (isPng && picture.width() == kModPictureSize && picture.height() == kModPictureSize)
        return png;
    return encodePng(at128(picture), what);
}

QByteArray composeShipIcon(const QByteArray& iconPng, const QByteArray& overlayPng, const QString& what)
{
    QImage icon = at128(decodePng(iconPng, what));
    const QImage overlay = decodePng(overlayPng, UserText::tr("Das Bild »Star« der Bildersammlung"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&icon);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kModPictureSize, kModPictureSize), overlay);
    }
    return encodePng(icon, what);
}

} // namespace larkspool
