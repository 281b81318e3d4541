// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a ship type's mod: the size check reads PNG headers only and
// takes nothing incomplete for a picture, and the ship-mod pictures the
// programs carry are exactly what a mod run would make from the collection.

#include "TestSupport.h"

#include "data/Error.h"
#include "pictures/ImageLibrary.h"
#include "modoutput/ModPictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

using namespace larkspool;

namespace {

// Creates a QGuiApplication once per process if no Qt application exists; argc and argv are static
// because Qt keeps references to them while the application object lives, and that object is never
// deleted, so later tests reuse it.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "test_modpictures";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

// Encodes a picture of the given size, filled with one ARGB colour, as PNG bytes in memory, so
// cases can vary size and colour without fixture files.
QByteArray pngOf(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PngSize, ReadsTheHeaderOfCompletePngFilesOnly)
{
    const QByteArray square = pngOf(128, 128, qRgba(200, 30, 30, 255));
    QByteArray widened = square;
    // Offset 16 is the first byte of the IHDR width (8 signature bytes, 4 length bytes, 4 type
    // bytes); the width is big-endian, so byte 19 is its lowest byte and 128 becomes 200 while the
    // stored CRC still belongs to 128.
    widened[16 + 3] = char(200); // IHDR width 200, CRC left as it was
    // clang-format off
    const struct { const char* name; QByteArray bytes; QSize size; } cases[] = {
        {"128 x 128", square, QSize(128, 128)},
        {"64 x 32", pngOf(64, 32, qRgba(0, 0, 0, 0)), QSize(64, 32)},
        {"last byte missing", square.chopped(1), QSize()},
        {"a byte after the end", square + QByteArray(1, '\0'), QSize()},
        {"width changed, checksum not", widened, QSize()},
        {"no signature", square.mid(1), QSize()},
        {"not a picture", QByteArray("<ModOps/>"), QSize()},
        {"empty", QByteArray(), QSize()},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pngSize(c.bytes), c.size);
    }
}

// For each ship icon name, the entry found by the icon and star bytes must equal what
// modPicturePng and composeShipIcon produce now, and shipModPictures must hand out that same
// entry.
TEST(ShipModPictures, TheCarriedPicturesAreWhatARunWouldMakeFromTheCollection)
{
    ensureGuiApplication();
    const ModPictures collection = ModPictures::fromImageCollection();
    const QByteArray star = collection.collectionPng(QStringLiteral("Star"));
    ASSERT_FALSE(star.isEmpty());
    const auto& carried = ShipModPicturePack::carried();
    // Equal counts, together with one successful lookup per name, tie the carried entries to the
    // collection's ship icons.
    ASSERT_EQ(carried.size(), ImageLibrary::shipIconNames().size());
    for (const QString& name : ImageLibrary::shipIconNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray icon = collection.collectionPng(name);
        ASSERT_FALSE(icon.isEmpty());
        const auto entry = carried.constFind(ShipModPicturePack::key(icon, star));
        ASSERT_NE(entry, carried.constEnd());
        EXPECT_EQ(entry->picture, modPicturePng(icon, name));
        EXPECT_EQ(entry->icon, composeShipIcon(icon, star, name));
        // A run takes them as they are carried.
        const ShipModPictures made = shipModPictures(icon, star, name);
        // Equal data pointers show the run shares the carried byte arrays through Qt's implicit
        // sharing instead of building new ones.
        EXPECT_EQ(made.icon.constData(), entry->icon.constData());
        EXPECT_EQ(made.picture.constData(), entry->picture.constData());
    }
}

TEST(ShipModPictures, OtherPicturesAreMadeOnceAndKept)
{
    ensureGuiApplication();
    const QByteArray star = ModPictures::fromImageCollection().collectionPng(QStringLiteral("Star"));
    const QByteArray icon = pngOf(100, 100, qRgba(10, 120, 40, 255)); // no collection icon, not 128 pixels
    const ShipModPictures first = shipModPictures(icon, star, QStringLiteral("Testbild"));
    EXPECT_EQ(first.picture, modPicturePng(icon, QStringLiteral("Testbild")));
    EXPECT_EQ(first.icon, composeShipIcon(icon, star, QStringLiteral("Testbild")));
    // The 100 x 100 input comes out as a 128 x 128 picture, as pngSize reads it.
    EXPECT_EQ(pngSize(first.picture), QSize(128, 128));
    const ShipModPictures second = shipModPictures(icon, star, QStringLiteral("Testbild"));
    // The second call returns the very bytes of the first, not an equal rebuild, so results for
    // one input are kept.
    EXPECT_EQ(second.icon.constData(), first.icon.constData());
    EXPECT_EQ(second.picture.constData(), first.picture.constData());
    // Another star makes another icon.
    const ShipModPictures otherStar =
        shipModPictures(icon, pngOf(128, 128, qRgba(255, 255, 255, 128)), QStringLiteral("Testbild"));
    // The composed icon depends on the star, while the mod picture depends only on the icon and
    // the name.
    EXPECT_NE(otherStar.icon, first.icon);
    EXPECT_EQ(otherStar.picture, first.picture);

    // Bytes that are no picture raise an Error whose message carries the name passed in, here the
    // part icon_x.
    try {
        shipModPictures("kein Bild", star, QStringLiteral("Das Bild »icon_x«"));
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("icon_x"))) << error.message().toStdString();
    }
}

TEST(ShipModPicturePack, ReadsWhatItBuildsAndNothingDamaged)
{
    // Two entries keyed by different icon bytes with the same star; build and read must keep their
    // order and their contents.
    const QList<std::pair<QByteArray, ShipModPictures>> entries{
        {ShipModPicturePack::key("a", "star"), {"picture a", "icon a"}},
        {ShipModPicturePack::key("b", "star"), {"picture b", "icon b"}},
    };
    const QByteArray pack = ShipModPicturePack::build(entries);
    const auto read = ShipModPicturePack::read(pack);
    ASSERT_EQ(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].first, entries[i].first);
        EXPECT_EQ(read[i].second.picture, entries[i].second.picture);
        EXPECT_EQ(read[i].second.icon, entries[i].second.icon);
    }
    // A key is 64 bytes long, and it changes when only the star bytes change.
    EXPECT_EQ(ShipModPicturePack::key("a", "star").size(), 64);
    EXPECT_NE(ShipModPicturePack::key("a", "star"), ShipModPicturePack::key("a", "stars"));
    // A pack cut short by three bytes, or one with a changed first byte, reads as an empty list
    // and not as partial entries.
    EXPECT_TRUE(ShipModPicturePack::read(pack.chopped(3)).isEmpty());
    QByteArray foreign = pack;
    foreign[0] = 'X';
    EXPECT_TRUE(ShipModPicturePack::read(foreign).isEmpty());
}

} // namespace
