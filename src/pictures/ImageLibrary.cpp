// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/ImageLibrary.h"

#include "pictures/PicturePack.h"

#include <QImageReader>

#include <algorithm>

namespace larkspool {

namespace {

// The observer lives in a function-local static, so it exists from its first use on.
// setPictureObserver replaces it, and an empty std::function means nothing is reported.
ImageLibrary::PictureObserver& pictureObserver()
{
    static ImageLibrary::PictureObserver observer;
    return observer;
}

// Only a non-null picture is reported, and only when an observer is set, so a missing picture
// never reaches the observer.
void handedOut(ImageSet set, const QString& name, const QImage& picture, PictureSource source)
{
    if (!picture.isNull() && pictureObserver())
        pictureObserver()(set, name, picture.size(), source);
}

// The PNG decoded, ARGB32; only the part within `clip` unless that is null.
QImage decodePng(ImageSet set, const QString& name, const QRect& clip)
{
    // A name the set does not contain gives a null image before any file is opened.
    if (!ImageLibrary::contains(set, name))
        return {};
    QImageReader reader(ImageLibrary::resourcePath(set, name));
    // When the reader knows the size, the clip is cut to the picture; e.g. clip (100,0,200,50) on
    // a 150 x 40 picture becomes (100,0,50,40). An empty result gives null, and a part that covers
    // the whole picture is not set on the reader.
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
    // Every decoded PNG leaves here as ARGB32, whatever the file's own format.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage scaledPng(ImageSet set, const QString& name, int width, int height)
{
    const QImage picture = decodePng(set, name, QRect());
    if (picture.isNull())
        return {};
    // A picture already at the wanted size is returned as decoded, without resampling.
    if (picture.width() == width && picture.height() == height)
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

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
    // An invalid size means the picture's own size; a valid but empty one such as 0 x 10 gives
    // null without asking the pack.
    const bool ownSize = !size.isValid();
    if (!ownSize && size.isEmpty())
        return {};
    // The pack is asked first, and for the own size with an invalid QSize, which the pack's index
    // maps to the own-size entry.
    const QImage packed = PicturePack::carried().image(set, name, ownSize ? QSize() : size);
    if (!packed.isNull()) {
        handedOut(set, name, packed, PictureSource::Pack);
        return packed;
    }
    // Fallback when the pack lacks that picture at that size: decode, and scale only when a size
    // is given.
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
    // Only the pack keeps pictures in rows and there is no PNG fallback here. The observer is
    // called directly because handedOut takes a QImage.
    RowPicture picture = PicturePack::carried().rowPicture(set, name);
    if (!picture.isNull() && pictureObserver())
        pictureObserver()(set, name, picture.size, PictureSource::Pack);
    return picture;
}

// Affects every later call of the functions above; an empty function stops the reports.
void ImageLibrary::setPictureObserver(PictureObserver observer) { pictureObserver() = std::move(observer); }

} // namespace larkspool
