// SPDX-License-Identifier: GPL-3.0-or-later
// The picture pack: what is written reads back with the same pixels at the
// sizes it holds, a damaged pack reads as empty, and ImageLibrary hands out
// the same pixels with or without a pack. The core carries no pack, so here
// every picture comes from its PNG.

#include "TestSupport.h"

#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace larkspool;

// A picture with every alpha level and colours that premultiplying changes.
QImage sample(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba((x * 37 + seed) % 256, (y * 59 + seed) % 256, (x * y + seed) % 256,
                                 (x + y * width + seed) % 256));
    return image;
}

QImage premultiplied(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QList<PicturePack::Entry> sampleEntries()
{
    return {
        {ImageSet::Collection, QStringLiteral("icon_wool"), sample(64, 64, 1), false},
        {ImageSet::Collection, QStringLiteral("icon_wool"), sample(36, 36, 2), false},
        {ImageSet::Window, QStringLiteral("BackImage"), sample(160, 3, 3), true},
        {ImageSet::Cursors, QStringLiteral("arrow_0"), sample(32, 32, 4), true},
        {ImageSet::Help, QStringLiteral("Größe ä"), sample(5, 7, 5), false},
    };
}

TEST(PicturePack, WhatIsWrittenReadsBackPixelForPixel)
{
    const QList<PicturePack::Entry> entries = sampleEntries();
    const PicturePack pack(PicturePack::build(entries));
    ASSERT_EQ(pack.count(), entries.size());
    for (const PicturePack::Entry& entry : entries) {
        const QImage read = pack.image(entry.set, entry.name, entry.image.size());
        ASSERT_FALSE(read.isNull()) << entry.name.toStdString();
        EXPECT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(read, premultiplied(entry.image)) << entry.name.toStdString();
    }
    const QList<PicturePack::Key> keys = pack.keys();
    ASSERT_EQ(keys.size(), entries.size());
    EXPECT_EQ(keys.at(2).name, QStringLiteral("BackImage"));
    EXPECT_EQ(keys.at(2).size, QSize(160, 3));
    EXPECT_TRUE(keys.at(2).ownSize);
    EXPECT_FALSE(keys.at(0).ownSize);
}

TEST(PicturePack, OnlyTheHeldSizesAndPicturesAreFound)
{
    const PicturePack pack(PicturePack::build(sampleEntries()));
    // Own size: only for entries written as such.
    EXPECT_EQ(pack.image(ImageSet::Window, QStringLiteral("BackImage")), premultiplied(sample(160, 3, 3)));
    EXPECT_TRUE(pack.image(ImageSet::Collection, QStringLiteral("icon_wool")).isNull());
    // Another size, another set, another name: not held.
    EXPECT_TRUE(pack.image(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(24, 24)).isNull());
    EXPECT_TRUE(pack.image(ImageSet::Help, QStringLiteral("icon_wool"), QSize(64, 64)).isNull());
    EXPECT_TRUE(pack.image(ImageSet::Collection, QStringLiteral("icon_woo"), QSize(64, 64)).isNull());
    EXPECT_TRUE(PicturePack().image(ImageSet::Window, QStringLiteral("BackImage")).isNull());
}

TEST(PicturePack, ADamagedPackReadsAsEmpty)
{
    const QByteArray good = PicturePack::build(sampleEntries());
    ASSERT_EQ(PicturePack(good).count(), 5);
    auto patched = [&good](qsizetype at, quint32 value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    const qsizetype firstEntry = 12;
    // clang-format off
    const std::vector<std::tuple<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"header only", good.left(11)},
        {"foreign magic", QByteArray("PNG!") + good.mid(4)},
        {"older version", patched(4, 1)},
        {"more entries than bytes", patched(8, 1000000)},
        {"unknown set", patched(firstEntry, 99)},
        {"zero width", patched(firstEntry + 4, 0)},
        {"huge height", patched(firstEntry + 8, 100000)},
        {"name beyond the end", patched(firstEntry + 16, quint32(good.size()))},
        {"data beyond the end", patched(firstEntry + 28, quint32(good.size()))},
        {"cut short", good.left(good.size() - 100)},
    };
    // clang-format on
    for (const auto& [what, bytes] : cases) {
        const PicturePack pack(bytes);
        EXPECT_TRUE(pack.isEmpty()) << what;
        EXPECT_TRUE(pack.image(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(64, 64)).isNull()) << what;
    }
}

TEST(PicturePack, DamagedPixelsGiveNoPicture)
{
    QByteArray bytes = PicturePack::build(sampleEntries());
    const qsizetype dataOffset = qFromLittleEndian<quint32>(bytes.constData() + 12 + 24);
    for (int i = 0; i < 16; ++i)
        bytes[dataOffset + i] = char(0x55);
    const PicturePack pack(bytes);
    ASSERT_EQ(pack.count(), 5);
    EXPECT_TRUE(pack.image(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(64, 64)).isNull());
    EXPECT_FALSE(pack.image(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(36, 36)).isNull());
}

// Pictures stored uncompressed: read back pixel for pixel without a copy of
// their own (the image uses the pack's bytes), and a change to such an image
// leaves the pack as it was.
TEST(PicturePack, UncompressedPicturesAreUsedWhereTheyLie)
{
    QList<PicturePack::Entry> entries = sampleEntries();
    // Odd sizes, so that the pictures after each one start at odd offsets unless aligned.
    entries.insert(1, {ImageSet::Window, QStringLiteral("Panel"), sample(7, 5, 6), true, true});
    entries << PicturePack::Entry{ImageSet::Window, QStringLiteral("Strip"), sample(3, 9, 7), true, true};
    const QByteArray bytes = PicturePack::build(entries);
    const PicturePack pack(bytes);
    ASSERT_EQ(pack.count(), entries.size());
    const QList<PicturePack::Key> keys = pack.keys();
    for (qsizetype i = 0; i < entries.size(); ++i)
        EXPECT_EQ(keys.at(i).uncompressed, entries.at(i).uncompressed) << entries.at(i).name.toStdString();

    for (const char* name : {"Panel", "Strip"}) {
        const QImage original = premultiplied(name == std::string("Panel") ? sample(7, 5, 6) : sample(3, 9, 7));
        const QImage read = pack.image(ImageSet::Window, QString::fromLatin1(name));
        ASSERT_EQ(read, original) << name;
        EXPECT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
        const auto* first = reinterpret_cast<const char*>(read.constBits());
        const qsizetype offset = first - bytes.constData();
        EXPECT_TRUE(offset > 0 && offset + read.sizeInBytes() <= bytes.size()) << name << ": not the pack's bytes";
        EXPECT_EQ(offset % 16, 0) << name;

        QImage changed = read;
        changed.setPixel(0, 0, qRgba(1, 2, 3, 255));
        EXPECT_EQ(pack.image(ImageSet::Window, QString::fromLatin1(name)), original) << name;
    }
    // The compressed ones read as before.
    EXPECT_EQ(pack.image(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(64, 64)),
              premultiplied(sample(64, 64, 1)));

    // An image outlives the pack it came from.
    QImage kept;
    {
        const PicturePack shortLived(PicturePack::build(entries));
        kept = shortLived.image(ImageSet::Window, QStringLiteral("Panel"));
    }
    EXPECT_EQ(kept, premultiplied(sample(7, 5, 6)));

    // Pixels of the wrong length, or not where an image can use them: damaged.
    const qsizetype panelEntry = 12 + 32;
    auto patched = [&bytes](qsizetype at, quint32 value) {
        QByteArray copy = bytes;
        qToLittleEndian(value, copy.data() + at);
        return copy;
    };
    const quint32 dataOffset = qFromLittleEndian<quint32>(bytes.constData() + panelEntry + 24);
    EXPECT_TRUE(PicturePack(patched(panelEntry + 28, 7 * 5 * 4 - 1)).isEmpty());
    EXPECT_TRUE(PicturePack(patched(panelEntry + 24, dataOffset + 4)).isEmpty());
}

// A panel: a frame of unique rows around a middle that repeats one row, with
// one row that comes back later apart from its first place.
QImage panel()
{
    const QImage rows = sample(9, 6, 8);
    const int source[] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 4, 1, 5, 5};
    QImage image(9, int(std::size(source)), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows.pixel(x, source[y]));
    return image;
}

// A picture kept in rows stores each distinct row once, reads back pixel for
// pixel both whole and band by band, and its rows are the pack's own bytes.
TEST(PicturePack, PicturesKeptInRowsReadBackPixelForPixel)
{
    QList<PicturePack::Entry> entries = sampleEntries();
    entries.insert(1, {ImageSet::Window, QStringLiteral("Panel"), panel(), true, true, true});
    const QByteArray bytes = PicturePack::build(entries);
    const PicturePack pack(bytes);
    ASSERT_EQ(pack.count(), entries.size());
    EXPECT_TRUE(pack.keys().at(1).inRows);
    EXPECT_FALSE(pack.keys().at(2).inRows);
    const QImage original = premultiplied(panel());
    EXPECT_EQ(pack.image(ImageSet::Window, QStringLiteral("Panel")), original);

    const RowPicture rows = pack.rowPicture(ImageSet::Window, QStringLiteral("Panel"));
    ASSERT_FALSE(rows.isNull());
    EXPECT_EQ(rows.size, original.size());
    EXPECT_EQ(rows.rows.height(), 6); // rows 0 to 5, each once
    EXPECT_EQ(rows.toImage(), original);
    const auto* first = reinterpret_cast<const char*>(rows.rows.constBits());
    EXPECT_TRUE(first > bytes.constData() && first + rows.rows.sizeInBytes() <= bytes.constData() + bytes.size());
    EXPECT_EQ((first - bytes.constData()) % 16, 0);
    // The bands cover the picture once, top to bottom: the repeated middle and
    // the repeated last row as one band each.
    int next = 0;
    int repeated = 0;
    for (const RowPicture::Band& band : rows.bands) {
        EXPECT_EQ(band.top, next);
        EXPECT_GT(band.height, 0);
        next += band.height;
        repeated += band.repeat ? 1 : 0;
    }
    EXPECT_EQ(next, original.height());
    EXPECT_EQ(repeated, 2);
    EXPECT_LE(rows.bands.size(), 6);

    // A picture stored whole is no row picture; nor is one the pack lacks.
    EXPECT_TRUE(pack.rowPicture(ImageSet::Window, QStringLiteral("BackImage")).isNull());
    EXPECT_TRUE(pack.rowPicture(ImageSet::Window, QStringLiteral("Other")).isNull());

    // A row index beyond the stored rows, rows of the wrong length, or rows
    // without being uncompressed: damaged.
    const qsizetype panelEntry = 12 + 32;
    const quint32 dataOffset = qFromLittleEndian<quint32>(bytes.constData() + panelEntry + 24);
    const quint32 dataLength = qFromLittleEndian<quint32>(bytes.constData() + panelEntry + 28);
    QByteArray beyond = bytes;
    qToLittleEndian(quint16(6), beyond.data() + dataOffset + 2 * 4);
    EXPECT_TRUE(PicturePack(beyond).isEmpty());
    QByteArray shorter = bytes;
    qToLittleEndian(dataLength - 4, shorter.data() + panelEntry + 28);
    EXPECT_TRUE(PicturePack(shorter).isEmpty());
    QByteArray compressedRows = bytes;
    qToLittleEndian(quint32(1 | 4), compressedRows.data() + panelEntry + 12);
    EXPECT_TRUE(PicturePack(compressedRows).isEmpty());
}

TEST(PicturePack, TheCoreCarriesNone) { EXPECT_TRUE(PicturePack::carried().isEmpty()); }

// Without a pack the picture is decoded: the PNG scaled as before, in the
// form a pixmap takes, and reported as coming from the PNG.
TEST(PicturePack, DisplayImageDecodesThePngWhenNoPackHoldsIt)
{
    struct Seen
    {
        ImageSet set;
        QString name;
        QSize size;
        PictureSource source;
    };
    QList<Seen> seen;
    ImageLibrary::setPictureObserver([&seen](ImageSet set, const QString& name, QSize size, PictureSource source) {
        seen << Seen{set, name, size, source};
    });
    // clang-format off
    const struct { ImageSet set; const char* name; QSize size; QSize expected; } cases[] = {
        {ImageSet::Collection, "icon_wool", QSize(64, 64), QSize(64, 64)},
        {ImageSet::Collection, "icon_ship_collier", QSize(154, 154), QSize(154, 154)},
        {ImageSet::Collection, "Ja", QSize(), QSize(128, 128)},
        {ImageSet::Window, "BackImage", QSize(), QSize(1602, 24)},
        {ImageSet::Buttons, "All_up", QSize(64, 48), QSize(64, 48)},
        {ImageSet::Cursors, "arrow_0", QSize(), QSize(32, 32)},
    };
    // clang-format on
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        seen.clear();
        const QImage shown = ImageLibrary::displayImage(c.set, name, c.size);
        ASSERT_EQ(shown.size(), c.expected) << c.name;
        EXPECT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied) << c.name;
        ASSERT_EQ(seen.size(), 1) << c.name;
        EXPECT_EQ(seen.first().source, PictureSource::Png);
        EXPECT_EQ(seen.first().size, c.expected);
        seen.clear();
        const QImage decoded = c.size.isValid() ? ImageLibrary::scaled(c.set, name, c.size.width(), c.size.height())
                                                : ImageLibrary::image(c.set, name);
        EXPECT_EQ(shown, premultiplied(decoded)) << c.name;
    }
    seen.clear();
    EXPECT_TRUE(
        ImageLibrary::displayImage(ImageSet::Collection, QStringLiteral("no_such_icon"), QSize(64, 64)).isNull());
    EXPECT_TRUE(ImageLibrary::displayImage(ImageSet::Collection, QStringLiteral("icon_wool"), QSize(0, 64)).isNull());
    EXPECT_TRUE(seen.isEmpty());
    ImageLibrary::setPictureObserver({});
}

TEST(PicturePack, FoldersAreListedByName)
{
    const QStringList cursors = ImageLibrary::names(ImageSet::Cursors);
    ASSERT_GE(cursors.size(), 4);
    EXPECT_EQ(cursors.first(), QStringLiteral("arrow_0"));
    const QStringList collection = ImageLibrary::names(ImageSet::Collection);
    EXPECT_TRUE(collection.contains(QStringLiteral("icon_wool")));
    EXPECT_TRUE(collection.contains(QStringLiteral("NoIcon")));
    EXPECT_FALSE(collection.contains(QStringLiteral("icon_wool.png")));
    QStringList sorted = collection;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(collection, sorted);
    EXPECT_EQ(ImageLibrary::resourcePath(ImageSet::Cursors, QStringLiteral("arrow_1")),
              QStringLiteral(":/cursors/arrow_1.png"));
}

} // namespace
