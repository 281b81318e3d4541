/*
 * Packs named pictures into one byte block and reads them back, so pictures can be handed out as
 * ready ARGB pixels without decoding their PNGs. build writes a 12-byte header (magic, version,
 * count), one 32-byte entry per picture, the UTF-8 names, then each picture's pixels, either
 * zlib-compressed or raw at a 16-byte boundary. The constructor checks every entry against the
 * block's length and builds its index only when all of them pass, so a damaged block gives an
 * empty pack whose lookups all return a null image. image finds a picture by set, name and size,
 * and carried reads the pack from the program's resources once for the whole run.
 */
#include "data/PicturePack.h"

#include <QResource>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <utility>

namespace larkspool {

namespace {

// Every pack starts with these four bytes, followed by kVersion, which the constructor also
// requires.
constexpr char kMagic[4] = {'L', 'K', 'P', 'P'};
constexpr quint32 kVersion = 1;
// Magic, version and entry count, four bytes each.
constexpr qsizetype kHeaderSize = 12;
// Eight little-endian numbers per entry: set, width, height, flags, name offset, name length, data
// offset, data length.
constexpr qsizetype kEntrySize = 8 * 4;
// Flag: the entry is also found when no particular size is asked for.
constexpr quint32 kOwnSize = 1;
// Flag: the pixels are stored raw rather than zlib-compressed.
constexpr quint32 kUncompressed = 2;
constexpr qsizetype kUncompressedAlignment = 16;
// The cap keeps width * height * 4 within 32 bits: 16384 * 16384 * 4 is 1 GiB.
constexpr int kLargestSide = 16384;

// Callers keep at + 4 within the bytes: the header size check and the bound on the entry count
// ensure this.
quint32 readNumber(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

void appendNumber(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// The enumerators count up from 0, so any number up to Cursors's value names one of them.
bool knownSet(quint32 set) { return set <= quint32(ImageSet::Cursors); }

// The pixels as stored: little-endian 0xAARRGGBB whatever the machine.
void toStoredOrder(QImage& image)
{
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // Swapping is its own inverse, so image() calls this same function to turn stored pixels back
    // into memory order.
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

QByteArray PicturePack::build(const QList<Entry>& entries)
{
    QByteArray names;
    QList<QByteArray> blobs;
    QList<QImage> images;
    for (const Entry& entry : entries) {
        // Premultiplied so that image() can hand out the stored pixels in that format with no
        // conversion.
        QImage image = entry.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        toStoredOrder(image);
        const auto rawSize = uLong(image.sizeInBytes());
        if (entry.uncompressed) {
            blobs << QByteArray(reinterpret_cast<const char*>(image.constBits()), qsizetype(rawSize));
            images << image;
            continue;
        }
        // compressBound is the most compress2 may need; if any picture fails to compress, the
        // whole pack comes back empty.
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
    // The names follow the header and the entry table, so three entries put them at 12 + 96 = 108.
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
    qsizetype dataAt = namesStart + names.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).uncompressed)
            dataAt = (dataAt + kUncompressedAlignment - 1) / kUncompressedAlignment * kUncompressedAlignment;
        dataOffsets << dataAt;
        dataAt += blobs.at(i).size();
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        appendNumber(bytes, quint32(entry.set));
        appendNumber(bytes, quint32(images.at(i).width()));
        appendNumber(bytes, quint32(images.at(i).height()));
        appendNumber(bytes, (entry.ownSize ? kOwnSize : 0) | (entry.uncompressed ? kUncompressed : 0));
        appendNumber(bytes, quint32(nameAt));
        appendNumber(bytes, quint32(encodedNames.at(i).size()));
        appendNumber(bytes, quint32(dataOffsets.at(i)));
        appendNumber(bytes, quint32(blobs.at(i).size()));
        nameAt += encodedNames.at(i).size();
    }
    bytes += names;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Zero padding up to the offset worked out above; for a compressed entry the count is 0.
        bytes.append(dataOffsets.at(i) - bytes.size(), '\0');
        bytes += blobs.at(i);
    }
    return bytes;
}

PicturePack::PicturePack(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const qsizetype total = m_bytes.size();
    // Any mismatch leaves m_entries and m_index empty, so every lookup returns a null image.
    if (total < kHeaderSize || !m_bytes.startsWith(QByteArrayView(kMagic, 4)) || readNumber(m_bytes, 4) != kVersion)
        return;
    const quint32 count = readNumber(m_bytes, 8);
    // Bounds the count so the whole entry table lies within the bytes; a 108-byte block allows at
    // most 3 entries.
    if (count > quint32((total - kHeaderSize) / kEntrySize))
        return;
    // Written as length <= total - offset so the sum of the two cannot overflow.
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
        // Raw pixels must fill the picture exactly, counted in 64 bits (128 x 128 needs 65536
        // bytes), and they must start on a 16-byte boundary.
        if (!knownSet(set) || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide
            || !within(nameOffset, nameLength) || !within(dataOffset, dataLength) || dataLength == 0
            || (uncompressed
                && (quint64(dataLength) != quint64(width) * height * 4 || dataOffset % kUncompressedAlignment != 0)))
            return; // damaged: the pictures are decoded from their PNGs instead
        // The name is a view into m_bytes, so it is valid only as long as this pack holds those
        // bytes.
        entries << Stored{ImageSet(set),
                          QByteArrayView(m_bytes.constData() + nameOffset, qsizetype(nameLength)),
                          QSize(int(width), int(height)),
                          (flags & kOwnSize) != 0,
                          uncompressed,
                          qsizetype(dataOffset),
                          qsizetype(dataLength)};
    }
    // Entries are adopted only after every one of them has passed the checks.
    m_entries = std::move(entries);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Stored& entry = m_entries.at(i);
        // Each entry is indexed under its stored size; an own-size entry is also indexed under a
        // null size, which image() uses when a caller asks for no particular size.
        m_index.insert(LookupKey{entry.set, entry.name, entry.size}, i);
        if (entry.ownSize)
            m_index.insert(LookupKey{entry.set, entry.name, QSize()}, i);
    }
}

const PicturePack& PicturePack::carried()
{
    static const PicturePack pack = [] {
        const QResource resource(resourcePath());
        // A missing resource gives an empty pack, and the callers fall back to the PNGs.
        if (!resource.isValid())
            return PicturePack();
        // Stored uncompressed, the pack is read where the program file lies in memory.
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return PicturePack(
                QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
        // A compressed resource is unpacked into a copy that the pack keeps for the whole run.
        return PicturePack(resource.uncompressedData());
    }();
    return pack;
}

QImage PicturePack::image(ImageSet set, const QString& name, QSize size) const
{
    if (m_index.isEmpty())
        return {};
    const QByteArray utf8 = name.toUtf8();
    // An empty size, including an invalid QSize(), asks for the own-size entry.
    const auto it = m_index.constFind(LookupKey{set, utf8, size.isEmpty() ? QSize() : size});
    if (it == m_index.constEnd())
        return {};
    const Stored& entry = m_entries.at(*it);
    const char* const data = m_bytes.constData() + entry.dataOffset;
    // Pixels are used in place only when their stored order is also the memory order
    // (little-endian) and their address is suitably aligned for quint32.
    if (entry.uncompressed && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(data) % alignof(quint32) == 0) {
        // The image reads the pack's bytes where they lie; it keeps the pack's
        // bytes alive (a pack read in place: the program's own memory).
        return QImage(
            reinterpret_cast<const uchar*>(data), entry.size.width(), entry.size.height(), entry.size.width() * 4,
            QImage::Format_ARGB32_Premultiplied, [](void* bytes) { delete static_cast<QByteArray*>(bytes); },
            new QByteArray(m_bytes));
    }
    // Allocation can fail for a large picture, and then a null image is returned.
    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const auto rawSize = uLong(image.sizeInBytes());
    if (entry.uncompressed) {
        std::memcpy(image.bits(), data, size_t(rawSize));
    } else {
        uLongf unpacked = rawSize;
        // The unpacked data must fill the image exactly; a shorter stream gives a null image.
        if (uncompress(image.bits(), &unpacked, reinterpret_cast<const Bytef*>(data), uLong(entry.dataLength)) != Z_OK
            || unpacked != rawSize)
            return {};
    }
    // On big-endian machines this swaps the stored little-endian pixels back into memory order.
    toStoredOrder(image);
    return image;
}

// Lists each stored entry once, in pack order; own-size entries are not repeated for their
// null-size index.
QList<PicturePack::Key> PicturePack::keys() const
{
    QList<Key> result;
    for (const Stored& entry : m_entries)
        result << Key{entry.set, QString::fromUtf8(entry.name), entry.size, entry.ownSize, entry.uncompressed};
    return result;
}

} // namespace larkspool
