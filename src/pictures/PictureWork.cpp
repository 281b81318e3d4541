// SPDX-License-Identifier: GPL-3.0-or-later
// The picture work of a mod run with Qt Gui (modoutput/PictureWork.h). Built
// into the pictures library, where pictureWork() hands it out, and on its
// own as the library the command line loads (LARKSPOOL_PICTURE_WORK_MODULE),
// which exports only the entry function.
#include "modoutput/PictureWork.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace larkspool {

namespace {

// Both the width and the height, in pixels, that every picture is brought to.
constexpr int kSize = 128;

// Empty bytes are refused before decoding. Both empty and undecodable input give a null image, and
// the callers test isNull() to choose which failure to return.
QImage decoded(const QByteArray& png)
{
    QImage picture;
    if (png.isEmpty() || !picture.loadFromData(png))
        return {};
    return picture;
}

// Converting to premultiplied ARGB32 first means that the smooth scaling blends premultiplied
// pixels and that composeIcon's painter draws on that format. A picture already 128x128 skips
// scaling. The aspect ratio is ignored, so a 256x64 picture is squeezed to 128x128.
QImage at128(const QImage& picture)
{
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.width() == kSize && converted.height() == kSize)
        return converted;
    return converted.scaled(kSize, kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Saves through an in-memory buffer after converting back to straight ARGB32 for the PNG. `out` is
// assigned only on success, so a failed save leaves the caller's array as it was.
PictureFailure encoded(const QImage& picture, QByteArray* out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return PictureFailure::CannotEncode;
    *out = bytes;
    return PictureFailure::None;
}

// The PNG is decoded even when it may be kept, so unreadable bytes report FirstUnreadable and are
// never passed through. With keepWhenExact set, a 128x128 PNG comes back byte for byte, without
// re-encoding.
PictureFailure picture128(const QByteArray& png, bool keepWhenExact, QByteArray* out)
{
    const QImage picture = decoded(png);
    if (picture.isNull())
        return PictureFailure::FirstUnreadable;
    if (keepWhenExact && picture.width() == kSize && picture.height() == kSize) {
        *out = png;
        return PictureFailure::None;
    }
    return encoded(at128(picture), out);
}

// The icon is checked, and reported as FirstUnreadable, before the overlay is decoded. The overlay
// is not scaled beforehand: drawImage stretches it of any size over the whole 128x128 icon with
// source-over blending.
PictureFailure composeIcon(const QByteArray& iconPng, const QByteArray& overlayPng, QByteArray* out)
{
    const QImage iconPicture = decoded(iconPng);
    if (iconPicture.isNull())
        return PictureFailure::FirstUnreadable;
    QImage icon = at128(iconPicture);
    const QImage overlayPicture = decoded(overlayPng);
    if (overlayPicture.isNull())
        return PictureFailure::SecondUnreadable;
    const QImage overlay = overlayPicture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The painter lives in its own block, so its painting has ended before encoded() reads the
        // icon.
        QPainter painter(&icon);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kSize, kSize), overlay);
    }
    return encoded(icon, out);
}

// The one table that both pictureWork() and the exported entry function hand out.
constexpr PictureWork kFunctions{&picture128, &composeIcon};

} // namespace

#ifndef LARKSPOOL_PICTURE_WORK_MODULE
const PictureWork& pictureWork() { return kFunctions; }
#endif

} // namespace larkspool

#ifdef LARKSPOOL_PICTURE_WORK_MODULE
// Unmangled name, so a loader can look it up by name. The table is returned only when the caller's
// abi number equals kPictureWorkAbi; any other number gives nullptr.
extern "C" Q_DECL_EXPORT const larkspool::PictureWork* larkspool_picture_work(int abi)
{
    return abi == larkspool::kPictureWorkAbi ? &larkspool::kFunctions : nullptr;
}
#endif
