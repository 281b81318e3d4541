// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/ModPictures.h"

#include "data/Error.h"
#include "data/ImageNames.h"
#include "modoutput/PictureWork.h"
#include "data/UserText.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QResource>

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <mutex>

namespace larkspool {

namespace {

// The picture work's answer as the result, or its failure as Error.
QByteArray pictureOrThrow(PictureFailure failure, QByteArray&& picture, const QString& what)
{
    // Only None hands the picture back. FirstUnreadable, and any value outside the enum, reach the
    // throw after the switch and name `what`, while SecondUnreadable names the collection's Star
    // picture instead.
    switch (failure) {
    case PictureFailure::None:
        return std::move(picture);
    case PictureFailure::FirstUnreadable:
        break;
    case PictureFailure::SecondUnreadable:
        throw Error(UserText::tr("%1 ist kein lesbares Bild.").arg(UserText::tr("Das Bild »Star« der Bildersammlung")));
    case PictureFailure::CannotEncode:
        throw Error(UserText::tr("%1 kann nicht als PNG-Bild gespeichert werden.").arg(what));
    }
    throw Error(UserText::tr("%1 ist kein lesbares Bild.").arg(what));
}

} // namespace

QSize pngSize(const QByteArray& png)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    static const char kEnd[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    // Signature, IHDR (length 13, type, 13 bytes of data, CRC), ..., IEND.
    if (png.size() < 8 + 25 + 12 || !png.startsWith(QByteArray::fromRawData(kSignature, 8))
        || !png.endsWith(QByteArray::fromRawData(kEnd, 12)))
        return {};
    // header points at the IHDR length field: the type starts at +4, the data at +8 and the CRC at
    // +21 (4 + 4 + 13). The minimum of 45 bytes is 8 for the signature, 25 for IHDR and 12 for
    // IEND.
    const auto* header = reinterpret_cast<const uchar*>(png.constData() + 8);
    if (qFromBigEndian<quint32>(header) != 13 || std::memcmp(header + 4, "IHDR", 4) != 0)
        return {};
    // The CRC covers the chunk type and data, 4 + 13 = 17 bytes; crc32(0, nullptr, 0) gives zlib's
    // start value.
    const quint32 crc = quint32(::crc32(::crc32(0, nullptr, 0), header + 4, 17));
    if (crc != qFromBigEndian<quint32>(header + 21))
        return {};
    const quint32 width = qFromBigEndian<quint32>(header + 8);
    const quint32 height = qFromBigEndian<quint32>(header + 12);
    // Zero is invalid, and values above 0x7fffffff are rejected so that the cast to int stays
    // positive.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return {};
    return QSize(int(width), int(height));
}

ModPictures ModPictures::fromImageCollection()
{
    // The name is checked against the collection before its resource is opened; an unknown name or
    // an unreadable resource both give empty bytes.
    return {[](const QString& name) -> QByteArray {
        if (!ImageNames::contains(ImageSet::Collection, name))
            return {};
        QFile file(ImageNames::resourcePath(ImageSet::Collection, name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }};
}

QByteArray modPicturePng(const QByteArray& png, const QString& what)
{
    // Kept as it is only when its header says so, too: the checks of a
    // written mod read the header alone.
    const bool exact = pngSize(png) == QSize(kModPictureSize, kModPictureSize);
    QByteArray picture;
    const PictureFailure failure = pictureWork().picture128(png, exact, &picture);
    return pictureOrThrow(failure, std::move(picture), what);
}

QByteArray composeShipIcon(const QByteArray& iconPng, const QByteArray& overlayPng, const QString& what)
{
    QByteArray icon;
    const PictureFailure failure = pictureWork().composeIcon(iconPng, overlayPng, &icon);
    return pictureOrThrow(failure, std::move(icon), what);
}

namespace ShipModPicturePack {

namespace {
constexpr quint32 kMagic = 0x4c4b534d; // "LKSM"
constexpr quint32 kVersion = 1;
} // namespace

// The star digest is looked up and stored under the lock but hashed outside it, so concurrent
// callers do not wait on the hashing; if two threads hash the same star, the last one stores it.
// The result is 64 bytes: the 32 of the icon digest, then the 32 of the star's.
QByteArray key(const QByteArray& iconPng, const QByteArray& starPng)
{
    // A run asks with the same star for every icon: its digest is kept.
    static std::mutex lock;
    static QByteArray lastStar;
    static QByteArray lastStarDigest;
    QByteArray starDigest;
    {
        const std::lock_guard guard(lock);
        if (starPng == lastStar && !lastStarDigest.isEmpty())
            starDigest = lastStarDigest;
    }
    if (starDigest.isEmpty()) {
        starDigest = QCryptographicHash::hash(starPng, QCryptographicHash::Sha256);
        const std::lock_guard guard(lock);
        lastStar = starPng;
        lastStarDigest = starDigest;
    }
    return QCryptographicHash::hash(iconPng, QCryptographicHash::Sha256) + starDigest;
}

// The stream version is fixed so that read() decodes the same layout: magic, version and count,
// then for each entry its key, picture and icon as byte arrays.
QByteArray build(const QList<std::pair<QByteArray, ShipModPictures>>& entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << quint32(entries.size());
    for (const auto& [entryKey, pictures] : entries)
        out << entryKey << pictures.picture << pictures.icon;
    return bytes;
}

// Any stream error, or a wrong magic or version, throws away every entry read so far. A count
// larger than the entries present ends in a stream error and so in an empty list.
QList<std::pair<QByteArray, ShipModPictures>> read(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return {};
    QList<std::pair<QByteArray, ShipModPictures>> entries;
    for (quint32 i = 0; i < count; ++i) {
        std::pair<QByteArray, ShipModPictures> entry;
        in >> entry.first >> entry.second.picture >> entry.second.icon;
        if (in.status() != QDataStream::Ok)
            return {};
        entries << entry;
    }
    return entries;
}

const QHash<QByteArray, ShipModPictures>& carried()
{
    // Filled once, on the first call (static initialisation is thread-safe). A missing resource
    // gives an empty table, and a key that occurs twice keeps its last entry.
    static const QHash<QByteArray, ShipModPictures> pictures = [] {
        QHash<QByteArray, ShipModPictures> byKey;
        const QResource resource(resourcePath());
        if (!resource.isValid())
            return byKey;
        for (const auto& [entryKey, entry] : read(resource.uncompressedData()))
            byKey.insert(entryKey, entry);
        return byKey;
    }();
    return pictures;
}

} // namespace ShipModPicturePack

// Looks first in the carried pack, then in this process's table, and only then makes the pictures.
ShipModPictures shipModPictures(const QByteArray& iconPng, const QByteArray& starPng, const QString& what)
{
    const QByteArray key = ShipModPicturePack::key(iconPng, starPng);
    const auto& carried = ShipModPicturePack::carried();
    if (const auto it = carried.constFind(key); it != carried.constEnd())
        return *it;

    static std::mutex lock;
    static QHash<QByteArray, ShipModPictures> made;
    {
        const std::lock_guard guard(lock);
        if (const auto it = made.constFind(key); it != made.constEnd())
            return *it;
    }
    // Made outside the lock so other threads are not held up; if two threads make the same key,
    // both results come from the same bytes. A throw from either call leaves the table unchanged,
    // so failures are not stored.
    const ShipModPictures pictures{modPicturePng(iconPng, what), composeShipIcon(iconPng, starPng, what)};
    const std::lock_guard guard(lock);
    // At 64 entries the whole table is emptied at once; no single entry is evicted.
    if (made.size() >= 64) // pictures of other collections (tests); the program has ten
        made.clear();
    made.insert(key, pictures);
    return pictures;
}

} // namespace larkspool
