#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace larkspool {

// Where the mod writer takes its pictures from: the PNG bytes of a named
// picture of the image collection, empty when there is none of that name.
// The front ends use the program's own collection; tests bring their own.
struct ModPictures
{
    std::function<QByteArray(const QString& name)> collectionPng;

    static ModPictures fromImageCollection();
};

inline constexpr int kModPictureSize = 128;

// The picture as a 128 x 128 PNG: the given bytes unchanged when they already
// are one, else the picture scaled and encoded anew. Throws Error naming
// `what` when the bytes are no picture.
QByteArray modPicturePng(const QByteArray& png, const QString& what);

// The ship icon of a ship mod: the icon at 128 x 128 with the overlay drawn
// over the full area (source-over, with alpha), as PNG. Throws Error naming
// `what` when a picture cannot be read.
QByteArray composeShipIcon(const QByteArray& iconPng, const QByteArray& overlayPng, const QString& what);

} // namespace larkspool
