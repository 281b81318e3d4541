// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/ImageLibrary.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace larkspool {

// A picture kept as its distinct rows and drawn band by band: a large picture
// with many repeated rows (a panel whose middle repeats one row) needs only
// the rows that differ in memory. Drawing each band at its place gives the
// same pixels as drawing the whole picture.
struct RowPicture
{
    struct Band
    {
        int top = 0;         // the band's first row in the picture
        int height = 0;      // its rows
        int row = 0;         // the first of its rows in `rows`
        bool repeat = false; // one row of `rows` for the whole band, else `height` rows in turn
    };
    QImage rows; // the distinct rows, premultiplied ARGB32
    QList<Band> bands;
    QSize size; // of the whole picture
    bool isNull() const { return rows.isNull(); }
    // The whole picture, made from the rows.
    QImage toImage() const;
};

// The program's pictures prepared at build time at the sizes the windows
// show them: each one premultiplied ARGB32, exactly as ImageLibrary::displayImage
// makes it from the PNG, compressed with zlib. Unpacking one is several
// times faster than decoding the PNG and scaling it, and the pack is no
// larger than the PNGs it stands for. A picture stored uncompressed (those
// the window draws at its start) is not unpacked at all: its image uses the
// pack's bytes where they lie.
//
// Layout (all numbers unsigned 32 bits, little-endian):
//   "LKPP", version, entry count,
//   per entry: set, width, height, flags (1: the picture's own size,
//              2: stored uncompressed, 4: stored in rows), name offset,
//              name length (UTF-8), data offset, data length,
//   then the names, then the pixels (rows of width * 4 bytes, each pixel a
//   little-endian 0xAARRGGBB), compressed or, at an offset that is a
//   multiple of 16, as they are. A picture stored in rows (always
//   uncompressed) holds for each of its rows the index of a stored row
//   (16 bits, little-endian), zeros up to a multiple of 16 bytes, then its
//   distinct rows in the order they first occur.
// The pictures lie in the order they were given to build(): whoever builds
// the pack puts those drawn together next to each other, so drawing them
// reads one stretch of the pack.
class PicturePack
{
public:
    struct Entry
    {
        ImageSet set = ImageSet::Collection;
        QString name;
        QImage image;         // any format; stored premultiplied
        bool ownSize = false; // the picture at the size it is drawn in
        bool uncompressed = false;
        bool inRows = false; // with uncompressed: only its distinct rows (see RowPicture)
    };

    PicturePack() = default;
    // Reads a pack; a damaged or foreign one gives an empty pack.
    explicit PicturePack(QByteArray bytes);

    static QByteArray build(const QList<Entry>& entries);

    // The pack the program carries as the resource ":/picturepack/pictures.pack";
    // empty in programs built without it (the command line, the tests of the core,
    // the tool that makes the pack).
    static const PicturePack& carried();
    static QString resourcePath() { return QStringLiteral(":/picturepack/pictures.pack"); }

    bool isEmpty() const { return m_entries.isEmpty(); }
    int count() const { return int(m_entries.size()); }
    // The picture at exactly this size, or at its own size for an empty size;
    // a null image when the pack does not hold it. One stored uncompressed
    // shares the pack's bytes (read-only; a change to it makes a copy).
    QImage image(ImageSet set, const QString& name, QSize size = QSize()) const;
    // A picture stored in rows at its own size, its rows where they lie in the
    // pack; a null RowPicture for any other.
    RowPicture rowPicture(ImageSet set, const QString& name) const;
    // What the pack holds, in pack order.
    struct Key
    {
        ImageSet set;
        QString name;
        QSize size;
        bool ownSize;
        bool uncompressed;
        bool inRows;
    };
    QList<Key> keys() const;

private:
    struct Stored
    {
        ImageSet set;
        QByteArrayView name; // UTF-8, within m_bytes
        QSize size;
        bool ownSize;
        bool uncompressed;
        bool inRows;
        qsizetype dataOffset;
        qsizetype dataLength;
    };
    const Stored* find(ImageSet set, const QString& name, QSize size) const;
    RowPicture rowsOf(const Stored& entry) const;
    // Looked up by set, UTF-8 name and size; an empty size for the own size.
    // The names are the pack's own bytes: reading a pack makes no strings.
    struct LookupKey
    {
        ImageSet set;
        QByteArrayView name;
        QSize size;
        friend bool operator==(const LookupKey& a, const LookupKey& b)
        {
            return a.set == b.set && a.size == b.size && a.name == b.name;
        }
        friend size_t qHash(const LookupKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, int(key.set), key.name, key.size.width(), key.size.height());
        }
    };

    QByteArray m_bytes;
    QList<Stored> m_entries;
    QHash<LookupKey, qsizetype> m_index;
};

} // namespace larkspool
