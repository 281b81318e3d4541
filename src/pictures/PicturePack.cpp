// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PicturePack.h"

#include <QHash>
#include <QResource>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <utility>

namespace larkspool {

namespace {

// Pack layout: these four bytes, then version and entry count as little-endian 32-bit numbers (12
// bytes). Each entry is eight such numbers (set, width, height, flags, name offset, name length,
// data offset, data length), 32 bytes.
constexpr char kMagic[4] = {'L', 'K', 'P', 'P'};
constexpr quint32 kVersion = 2;
constexpr qsizetype kHeaderSize = 12;
constexpr qsizetype kEntrySize = 8 * 4;
// Flag bits of an entry's fourth number; the reader accepts kInRows only together with
// kUncompressed.
constexpr quint32 kOwnSize = 1;
constexpr quint32 kUncompressed = 2;
constexpr quint32 kInRows = 4;
constexpr qsizetype kUncompressedAlignment = 16;
// Largest width or height the reader accepts, which bounds width * height * 4 for an entry.
constexpr int kLargestSide = 16384;

// The constructor keeps every read within the bytes: it checks the 12-byte header first and bounds
// the entry count by the room for the table.
quint32 readNumber(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

void appendNumber(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// Rounds up to a multiple of 16: 0 stays 0, 1 gives 16, 33 gives 48.
qsizetype alignedUp(qsizetype at)
{
    return (at + kUncompressedAlignment - 1) / kUncompressedAlignment * kUncompressedAlignment;
}

// The row indices of a picture stored in rows, and their room in the pack.
qsizetype rowIndexBytes(int height) { return alignedUp(qsizetype(height) * 2); }

// Two little-endian bytes per picture row, naming the stored row it shows.
quint16 rowIndex(const char* data, int y) { return qFromLittleEndian<quint16>(data + 2 * qsizetype(y)); }

// A picture's distinct rows in the order they first occur, after the index
// of the stored row each of its rows shows.
QByteArray inRows(const QImage& image)
{
    // Rows are compared as whole byte rows, width * 4 bytes each. Rows A, A, B, A give the index
    // 0, 0, 1, 0 and store A then B. The index is padded to a multiple of 16, so the rows after it
    // start aligned in the blob. The views in `seen` point into `image`, which outlives the loop.
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QByteArray index(rowIndexBytes(image.height()), '\0');
    QByteArray rows;
    QHash<QByteArrayView, quint16> seen;
    for (int y = 0; y < image.height(); ++y) {
        const QByteArrayView row(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
        auto it = seen.constFind(row);
        if (it == seen.constEnd()) {
            it = seen.insert(row, quint16(seen.size()));
            rows += row;
        }
        qToLittleEndian(*it, index.data() + 2 * qsizetype(y));
    }
    return index + rows;
}

// A picture stored in rows: whole rows after the index, and every index
// naming one of them.
bool validRows(const char* data, quint32 length, int width, int height)
{
    // Example: height 10 gives 20 index bytes padded to 32; width 8 gives 32-byte rows, so a
    // length of 128 holds 3 stored rows, and every index must then be below 3. A length of exactly
    // the index is rejected: at least one row is needed.
    const qsizetype indexBytes = rowIndexBytes(height);
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (qsizetype(length) <= indexBytes || (qsizetype(length) - indexBytes) % rowBytes != 0)
        return false;
    const qsizetype stored = (qsizetype(length) - indexBytes) / rowBytes;
    // inRows never stores more rows than the picture has.
    if (stored > height)
        return false;
    for (int y = 0; y < height; ++y)
        if (rowIndex(data, y) >= stored)
            return false;
    return true;
}

// Set numbers above ImageSet::Cursors are rejected as unknown.
bool knownSet(quint32 set) { return set <= quint32(ImageSet::Cursors); }

// The pixels as stored: little-endian 0xAARRGGBB whatever the machine.
void toStoredOrder(QImage& image)
{
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // On big-endian machines each pixel's bytes are swapped. A swap undoes itself, so this turns
    // pixels both into and out of the stored order.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qbswap(line[x]);
    }
#else
    Q_UNUSED(image);
#endif
}

} // namespace

// blobs and images stay parallel to entries by index. Each picture is first converted to
// premultiplied ARGB32, the format the pack hands out. An entry marked inRows but not uncompressed
// is stored compressed like any other.
QByteArray PicturePack::build(const QList<Entry>& entries)
{
    QByteArray names;
    QList<QByteArray> blobs;
    QList<QImage> images;
    for (const Entry& entry : entries) {
        QImage image = entry.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        toStoredOrder(image);
        const auto rawSize = uLong(image.sizeInBytes());
        if (entry.uncompressed && entry.inRows) {
            blobs << inRows(image);
            images << image;
            continue;
        }
        if (entry.uncompressed) {
            blobs << QByteArray(reinterpret_cast<const char*>(image.constBits()), qsizetype(rawSize));
            images << image;
            continue;
        }
        // zlib at level 9. One failed compression makes the whole build return empty bytes, which
        // the constructor reads as a pack without entries.
        uLongf packedSize = compressBound(rawSize);
        QByteArray blob(qsizetype(packedSize), Qt::Uninitialized);
        if (compress2(reinterpret_cast<Bytef*>(blob.data()), &packedSize, image.constBits(), rawSize, 9) != Z_OK)
            return {};
        blob.resize(qsizetype(packedSize));
        blobs << blob;
        images << image;
    }

    QByteArray bytes(kMagic, 4);
    appendNumber(bytes, kVersion);
    appendNumber(bytes, quint32(entries.size()));
    // The names follow the entry table as concatenated UTF-8 without separators; each is found
    // only by its offset and length.
    const qsizetype namesStart = kHeaderSize + kEntrySize * entries.size();
    qsizetype nameAt = namesStart;
    QList<QByteArray> encodedNames;
    for (const Entry& entry : entries) {
        encodedNames << entry.name.toUtf8();
        names += encodedNames.last();
    }
    // Where each picture's pixels go: uncompressed ones at a multiple of 16,
    // so that an image can use them in place.
    QList<qsizetype> dataOffsets;
    // Example: names ending at offset 1000 and a compressed 300-byte blob placed at 1000 put a
    // following uncompressed one at 1312, not 1300. Offsets are aligned within the pack only;
    // whether the memory is aligned depends on where the bytes lie, which image() and rowsOf check
    // again.
    qsizetype dataAt = namesStart + names.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).uncompressed)
            dataAt = alignedUp(dataAt);
        dataOffsets << dataAt;
        dataAt += blobs.at(i).size();
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        appendNumber(bytes, quint32(entry.set));
        // Width and height come from the converted image, not the entry.
        appendNumber(bytes, quint32(images.at(i).width()));
        appendNumber(bytes, quint32(images.at(i).height()));
        // kInRows is written only together with kUncompressed, the combination the reader demands.
        appendNumber(bytes,
                     (entry.ownSize ? kOwnSize : 0) | (entry.uncompressed ? kUncompressed : 0)
                         | (entry.uncompressed && entry.inRows ? kInRows : 0));
        appendNumber(bytes, quint32(nameAt));
        appendNumber(bytes, quint32(encodedNames.at(i).size()));
        appendNumber(bytes, quint32(dataOffsets.at(i)));
        appendNumber(bytes, quint32(blobs.at(i).size()));
        nameAt += encodedNames.at(i).size();
    }
    bytes += names;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Zero padding up to each precomputed offset. Each offset was computed from the end of the
        // blob before it, so the count is never negative.
        bytes.append(dataOffsets.at(i) - bytes.size(), '\0');
        bytes += blobs.at(i);
    }
    return bytes;
}

// Any failed check returns before m_entries is assigned. A damaged pack therefore holds no entries
// at all, and every lookup misses.
PicturePack::PicturePack(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const qsizetype total = m_bytes.size();
    if (total < kHeaderSize || !m_bytes.startsWith(QByteArrayView(kMagic, 4)) || readNumber(m_bytes, 4) != kVersion)
        return;
    const quint32 count = readNumber(m_bytes, 8);
    // Bounds the count by the room left for the table; e.g. 1000 bytes allow at most 30 entries.
    if (count > quint32((total - kHeaderSize) / kEntrySize))
        return;
    // Compares the length against total minus offset rather than adding offset and length, so no
    // sum can overflow.
    auto within = [total](quint32 offset, quint32 length) {
        return qsizetype(offset) <= total && qsizetype(length) <= total - qsizetype(offset);
    };
    QList<Stored> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + kEntrySize * qsizetype(i);
        const quint32 set = readNumber(m_bytes, at);
        const quint32 width = readNumber(m_bytes, at + 4);
        const quint32 height = readNumber(m_bytes, at + 8);
        const quint32 flags = readNumber(m_bytes, at + 12);
        const quint32 nameOffset = readNumber(m_bytes, at + 16);
        const quint32 nameLength = readNumber(m_bytes, at + 20);
        const quint32 dataOffset = readNumber(m_bytes, at + 24);
        const quint32 dataLength = readNumber(m_bytes, at + 28);
        const bool uncompressed = (flags & kUncompressed) != 0;
        const bool storedInRows = (flags & kInRows) != 0;
        // A plain uncompressed entry must hold exactly width * height * 4 bytes, and one in rows
        // must pass validRows. A compressed entry only needs a nonzero length; its size is checked
        // when it is unpacked.
        if (!knownSet(set) || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide
            || !within(nameOffset, nameLength) || !within(dataOffset, dataLength) || dataLength == 0
            || (storedInRows && !uncompressed)
            || (uncompressed && !storedInRows && quint64(dataLength) != quint64(width) * height * 4)
            || (uncompressed && dataOffset % kUncompressedAlignment != 0)
            || (storedInRows && !validRows(m_bytes.constData() + dataOffset, dataLength, int(width), int(height))))
            return; // damaged: the pictures are decoded from their PNGs instead
        // The name stays a view into m_bytes, valid as long as the pack's bytes.
        entries << Stored{ImageSet(set),
                          QByteArrayView(m_bytes.constData() + nameOffset, qsizetype(nameLength)),
                          QSize(int(width), int(height)),
                          (flags & kOwnSize) != 0,
                          uncompressed,
                          storedInRows,
                          qsizetype(dataOffset),
                          qsizetype(dataLength)};
    }
    m_entries = std::move(entries);
    // Each entry is indexed by set, name and size; own-size entries are also indexed under an
    // invalid size. QHash::insert replaces, so for a repeated key the later entry wins.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Stored& entry = m_entries.at(i);
        m_index.insert(LookupKey{entry.set, entry.name, entry.size}, i);
        if (entry.ownSize)
            m_index.insert(LookupKey{entry.set, entry.name, QSize()}, i);
    }
}

const PicturePack& PicturePack::carried()
{
    // Built on the first call only; the language makes the construction of this static safe when
    // several threads make that first call. A missing resource gives an empty pack.
    static const PicturePack pack = [] {
        const QResource resource(resourcePath());
        if (!resource.isValid())
            return PicturePack();
        // Stored uncompressed, the pack is read where the program file lies in memory.
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return PicturePack(
                QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
        // A compressed resource is unpacked into memory of its own.
        return PicturePack(resource.uncompressedData());
    }();
    return pack;
}

const PicturePack::Stored* PicturePack::find(ImageSet set, const QString& name, QSize size) const
{
    if (m_index.isEmpty())
        return nullptr;
    const QByteArray utf8 = name.toUtf8();
    // Any empty size, invalid ones included, looks up the own-size entry.
    const auto it = m_index.constFind(LookupKey{set, utf8, size.isEmpty() ? QSize() : size});
    return it == m_index.constEnd() ? nullptr : &m_entries.at(*it);
}

RowPicture PicturePack::rowPicture(ImageSet set, const QString& name) const
{
    // Looked up at own size; an entry not stored in rows gives a null RowPicture.
    const Stored* entry = find(set, name, QSize());
    return entry && entry->inRows ? rowsOf(*entry) : RowPicture();
}

RowPicture PicturePack::rowsOf(const Stored& entry) const
{
    const int width = entry.size.width();
    const int height = entry.size.height();
    const char* const data = m_bytes.constData() + entry.dataOffset;
    const qsizetype indexBytes = rowIndexBytes(height);
    // Exact division: the constructor's validRows check has already required whole rows after the
    // index.
    const int stored = int((entry.dataLength - indexBytes) / (qsizetype(width) * 4));
    const char* const pixels = data + indexBytes;

    RowPicture picture;
    picture.size = entry.size;
    // In place only on little-endian machines with aligned pixels. The cleanup function deletes a
    // heap copy of the QByteArray, and that implicitly shared copy keeps the bytes alive as long
    // as the image. Otherwise the rows are copied and swapped to the machine's order.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(pixels) % alignof(quint32) == 0) {
        picture.rows = QImage(
            reinterpret_cast<const uchar*>(pixels), width, stored, qsizetype(width) * 4,
            QImage::Format_ARGB32_Premultiplied, [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
            new QByteArray(m_bytes));
    } else {
        picture.rows = QImage(width, stored, QImage::Format_ARGB32_Premultiplied);
        if (picture.rows.isNull())
            return {};
        std::memcpy(picture.rows.bits(), pixels, size_t(picture.rows.sizeInBytes()));
        toStoredOrder(picture.rows);
    }
    // A run of one repeated row is one band; rows that follow each other in
    // the picture as in the store, each shown once there, are another.
    for (int y = 0; y < height;) {
        const int row = rowIndex(data, y);
        int run = 1;
        while (y + run < height && rowIndex(data, y + run) == row)
            ++run;
        if (run > 1) {
            picture.bands << RowPicture::Band{y, run, row, true};
            y += run;
            continue;
        }
        // Example: indices 0,1,2,2,2,2,3,4 give a sequential band of rows 0-1 (stored 0, 1), a
        // repeat band of rows 2-5 (stored 2), and a sequential band of rows 6-7 (stored 3, 4). The
        // lookahead ends a sequential band before a row that starts a repeat.
        int length = 1;
        while (y + length < height && rowIndex(data, y + length) == row + length
               && !(y + length + 1 < height && rowIndex(data, y + length + 1) == row + length))
            ++length;
        picture.bands << RowPicture::Band{y, length, row, false};
        y += length;
    }
    return picture;
}

QImage RowPicture::toImage() const
{
    // Rows are filled band by band: a repeat band copies its one stored row each time, any other
    // band copies consecutive stored rows.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || isNull())
        return {};
    const auto rowBytes = size_t(size.width()) * 4;
    for (const Band& band : bands)
        for (int i = 0; i < band.height; ++i)
            std::memcpy(image.scanLine(band.top + i), rows.constScanLine(band.repeat ? band.row : band.row + i),
                        rowBytes);
    return image;
}

QImage PicturePack::image(ImageSet set, const QString& name, QSize size) const
{
    const Stored* found = find(set, name, size);
    if (!found)
        return {};
    const Stored& entry = *found;
    // An entry stored in rows is expanded into a full image.
    if (entry.inRows)
        return rowsOf(entry).toImage();
    const char* const data = m_bytes.constData() + entry.dataOffset;
    // The same in-place rule as rowsOf: little-endian machine and aligned pointer; otherwise the
    // pixels are copied below.
    if (entry.uncompressed && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(data) % alignof(quint32) == 0) {
        // The image reads the pack's bytes where they lie; it keeps the pack's
        // bytes alive (a pack read in place: the program's own memory).
        return QImage(
            reinterpret_cast<const uchar*>(data), entry.size.width(), entry.size.height(), entry.size.width() * 4,
            QImage::Format_ARGB32_Premultiplied, [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
            new QByteArray(m_bytes));
    }
    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const auto rawSize = uLong(image.sizeInBytes());
    if (entry.uncompressed) {
        std::memcpy(image.bits(), data, size_t(rawSize));
    } else {
        // Unpacking must yield exactly width * height * 4 bytes. Anything else gives null, and
        // displayImage then decodes the PNG.
        uLongf unpacked = rawSize;
        if (uncompress(image.bits(), &unpacked, reinterpret_cast<const Bytef*>(data), uLong(entry.dataLength)) != Z_OK
            || unpacked != rawSize)
            return {};
    }
    // Brings copied or unpacked pixels back to the machine's order.
    toStoredOrder(image);
    return image;
}

QList<PicturePack::Key> PicturePack::keys() const
{
    // Lists the entries in pack order, with their names decoded from UTF-8.
    QList<Key> result;
    for (const Stored& entry : m_entries)
        result << Key{entry.set,   QString::fromUtf8(entry.name), entry.size, entry.ownSize, entry.uncompressed,
                      entry.inRows};
    return result;
}

} // namespace larkspool
