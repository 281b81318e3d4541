// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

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

// The size a PNG file gives in its header, read without decoding the
// picture; an invalid size unless the bytes begin with the PNG signature and
// an intact IHDR chunk and end with the IEND chunk.
QSize pngSize(const QByteArray& png);

// The picture as a 128 x 128 PNG: the given bytes unchanged when they already
// are one, else the picture scaled and encoded anew. Throws Error naming
// `what` when the bytes are no picture.
QByteArray modPicturePng(const QByteArray& png, const QString& what);

// The ship icon of a ship mod: the icon at 128 x 128 with the overlay drawn
// over the full area (source-over, with alpha), as PNG. Throws Error naming
// `what` when a picture cannot be read.
QByteArray composeShipIcon(const QByteArray& iconPng, const QByteArray& overlayPng, const QString& what);

// The two pictures of a ship type's mod, made from its icon and the star.
struct ShipModPictures
{
    QByteArray picture; // modPicturePng(icon): the descriptor's picture and Active.png
    QByteArray icon;    // composeShipIcon(icon, star): data/icon
};

// The same pictures modPicturePng and composeShipIcon make, made once per
// content of icon and star: the programs carry them ready-made for the icons
// of their picture collection (ShipModPicturePack, made at build time), and
// a process keeps what it made for other pictures. Throws as those two do.
ShipModPictures shipModPictures(const QByteArray& iconPng, const QByteArray& starPng, const QString& what);

// The ready-made pictures: for each entry the digests of icon and star (key)
// and the two pictures made from them.
namespace ShipModPicturePack {
// The key of an icon and star: their SHA-256 digests, one after the other.
QByteArray key(const QByteArray& iconPng, const QByteArray& starPng);
QByteArray build(const QList<std::pair<QByteArray, ShipModPictures>>& entries);
// Reads a pack; a damaged one reads as empty.
QList<std::pair<QByteArray, ShipModPictures>> read(const QByteArray& bytes);
// The pack the program carries (":/modpictures/shipicons.pack"), or empty.
const QHash<QByteArray, ShipModPictures>& carried();
inline QString resourcePath() { return QStringLiteral(":/modpictures/shipicons.pack"); }
} // namespace ShipModPicturePack

} // namespace larkspool
