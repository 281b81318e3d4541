// SPDX-License-Identifier: GPL-3.0-or-later
// Mod descriptors, Base64 pictures, the pictures of a mod and the ranges of
// the start-condition boxes.

#include "TestSupport.h"

#include "BuildInfo.h"
#include "data/Error.h"
#include "modoutput/ModDescriptor.h"
#include "modoutput/ModPictures.h"
#include "editor/StartConditionRanges.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// The settings, version and contact, shared by the descriptor tests; they appear in the output at
// the "Version" and "CreatorContact" lines.
const DescriptorSettings kSettings{QStringLiteral("1.2.3.4"), QStringLiteral("maker@example.test")};
// The fields are in the order the values description shows them: stack 50, then start money 75000,
// 50000 and 25000 for Normal, Advanced and Expert.
const StartConditionTexts kDelivered{QStringLiteral("50"), QStringLiteral("75000"), QStringLiteral("50000"),
                                     QStringLiteral("25000")};

// Each line must end in CRLF. The split leaves an empty last element after the final CRLF, which
// is removed, and no line may contain a stray CR or LF.
QStringList crlfLines(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
    return lines;
}

// Makes a solid, half-transparent PNG of the given size, built in memory through a QBuffer.
QByteArray pngOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(ModDescriptor, ShipDescriptorLinesForTheFlagship)
{
    const QStringList lines = crlfLines(
        shipDescriptor(QStringLiteral("Flaggschiff"), QStringLiteral("Flagship"), QStringLiteral("QUJD"), kSettings));
    // The expected table uses line numbers that start at 1, so each one is looked up at e.line -
    // 1.
    ASSERT_EQ(lines.size(), 44);
    // clang-format off
    const struct { int line; const char* text; } expected[] = {
        {1, "{"},
        {2, "\"Version\": \"1.2.3.4\","},
        {3, "\"ModID\": \"StartShips Flaggschiff\","},
        {7, "    \"German\"  : \"StartShips\","},
        {8, "    \"English\" :  \"StartShips\","},
        {9, "    \"French\"  :  null,"},
        {12, "    \"Russian\" :  null"},
        {15, "    \"German\" : \"Flaggschiff\","},
        {16, "    \"English\": \"Flagship\","},
        {17, "    \"French\" : null,"},
        {23, "    \"German\": \"Larkspool Startschiff\","},
        {24, "    \"English\": \"Larkspool start ship\","},
        {28, "    \"Russian\": null"},
        {33, "    \"English\": \"This ship type modification is meant only as a start ship in the game. The ship "
             "cannot be built in the game's shipyards. If this modification is removed, this ship type no longer "
             "exists!\","},
        {37, "    \"Russian\": null"},
        {38, "    }"},
        {39, "  ],"},
        {41, "  \"CreatorName\": \"\","},
        {42, "  \"CreatorContact\": \"maker@example.test\","},
        {43, "  \"Image\": \"QUJD\""},
        {44, "}"},
    };
    // clang-format on
    for (const auto& e : expected)
        EXPECT_EQ(lines.at(e.line - 1), QString::fromUtf8(e.text)) << "line " << e.line;
    // ModName, Description and KnownIssues each carry their own English text
    // and repeat the same four null lines of the other languages.
    EXPECT_EQ(lines.mid(16, 4), lines.mid(24, 4));
    EXPECT_EQ(lines.mid(16, 4), lines.mid(33, 4));
}

TEST(ModDescriptor, ValuesDescriptionWithTheDeliveredStartConditions)
{
    EXPECT_EQ(valuesDescription(kDelivered),
              QStringLiteral("Startbedingungen - Startkapital Normal : 75000 - Startkapital Fortgeschritten: 50000 - "
                             "Startkapital Experte : 25000 - Kontorkapazität pro Ware : 50 t - sowie die Warenlisten "
                             "der Schiffe des Starterprogramms"));
    const QStringList lines = crlfLines(valuesDescriptor(kDelivered, QStringLiteral("QUJD"), kSettings));
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines.at(2), QStringLiteral("\"ModID\": \"StartShips Values\","));
    EXPECT_EQ(lines.at(14), QStringLiteral("    \"German\": \"Values\","));
    EXPECT_EQ(lines.at(16), QStringLiteral("    \"French\"  : null,"));
    EXPECT_EQ(lines.at(22),
              QStringLiteral("    \"German\": \"Larkspool Startwerte - ") + valuesDescription(kDelivered)
                  + QStringLiteral("\","));
    EXPECT_EQ(valuesDescriptionEnglish(kDelivered),
              QStringLiteral("Start conditions - Start money Normal: 75000 - Start money Advanced: 50000 - "
                             "Start money Expert: 25000 - Warehouse capacity per good: 50 t - and the cargo lists "
                             "of the start ships"));
    EXPECT_EQ(lines.at(15), QStringLiteral("    \"English\" : \"Values\","));
    EXPECT_EQ(lines.at(23),
              QStringLiteral("    \"English\" : \"Larkspool start values - ") + valuesDescriptionEnglish(kDelivered)
                  + QStringLiteral("\","));
    EXPECT_EQ(lines.at(32),
              QStringLiteral("    \"English\" : \"This modification serves only as the information file "
                             "for the start ships that belong to it. As long as it is in use (game "
                             "start), it must not be removed.\","));
    EXPECT_EQ(lines.mid(16, 4), lines.mid(24, 4));
    EXPECT_EQ(lines.mid(16, 4), lines.mid(33, 4));
    // The category block is the ship descriptor's.
    const QStringList ship = crlfLines(
        shipDescriptor(QStringLiteral("Klipper"), QStringLiteral("Clipper"), QStringLiteral("QUJD"), kSettings));
    EXPECT_EQ(lines.mid(3, 10), ship.mid(3, 10));
    // The null block differs from the ship descriptor's in spacing: "\"French\"  : null" against
    // "\"French\" : null".
    EXPECT_NE(lines.mid(16, 4), ship.mid(16, 4));
}

TEST(ModDescriptor, BothDescriptorsParseWithTheKeysInOrderAndEscapedTexts)
{
    // The texts contain quotes, a backslash, a newline, a tab and control characters. Both
    // descriptors must still parse to these exact strings and keep 44 lines.
    const QString hostile = QStringLiteral("Kap \"Horn\" \\ Nord\n\t\x01 & Süd");
    const DescriptorSettings settings{QStringLiteral("1.0\"beta"), QStringLiteral("a\\b")};
    const QString hostileEnglish = QStringLiteral("Cape \"Horn\" \\ North\r\n\x1f & South");
    const QByteArray descriptors[] = {shipDescriptor(hostile, hostileEnglish, QStringLiteral("QUJD"), settings),
                                      valuesDescriptor(kDelivered, QStringLiteral("QUJD"), settings)};
    for (const QByteArray& json : descriptors) {
        // Key order is checked on the raw text because QJsonObject does not keep the order of
        // keys.
        EXPECT_EQ(topLevelJsonKeys(json), descriptorKeys());
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(object.value(QStringLiteral("Version")).toString(), settings.version);
        EXPECT_EQ(object.value(QStringLiteral("CreatorContact")).toString(), settings.creatorContact);
    }
    const QJsonObject ship = QJsonDocument::fromJson(descriptors[0]).object();
    EXPECT_EQ(ship.value(QStringLiteral("ModID")).toString(), QStringLiteral("StartShips ") + hostile);
    EXPECT_EQ(ship.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("German")).toString(), hostile);
    EXPECT_EQ(ship.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("English")).toString(),
              hostileEnglish);
    EXPECT_EQ(crlfLines(descriptors[0]).size(), 44);
    // Plain names keep their bytes.
    EXPECT_EQ(jsonEscape(QStringLiteral("Flaggschiff Süd")), QStringLiteral("Flaggschiff Süd"));
    // Input that is not an object, or that breaks off, gives no keys.
    EXPECT_TRUE(topLevelJsonKeys("[1, 2]").isEmpty());
    EXPECT_TRUE(topLevelJsonKeys("{\"a\": ").isEmpty());
}

TEST(ModDescriptor, VersionOfThisBuild)
{
    // The version is built from the four version macros of the build, joined with dots.
    EXPECT_EQ(DescriptorSettings::forThisBuild().version,
              QString::asprintf("%d.%d.%d.%d", LARKSPOOL_VERSION_MAJOR, LARKSPOOL_VERSION_MINOR,
                                LARKSPOOL_VERSION_PATCH, LARKSPOOL_VERSION_TWEAK));
    EXPECT_EQ(DescriptorSettings::forThisBuild().creatorContact, QStringLiteral(LARKSPOOL_CREATOR_CONTACT));
}

TEST(ModDescriptor, Base64OfAFile)
{
    QTemporaryDir temp;
    const struct
    {
        QByteArray bytes;
        const char* base64;
    } cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {QByteArray("\xff\xfe\x00\x3f", 4), "//4APw=="},
    };
    for (const auto& c : cases) {
        const QString path = temp.path() + QStringLiteral("/picture.bin");
        writeBytes(path, c.bytes);
        EXPECT_EQ(CreateBase64String(path), QLatin1String(c.base64));
    }
    try {
        // A missing file throws an Error whose message names the file.
        CreateBase64String(temp.path() + QStringLiteral("/Values.png"));
        ADD_FAILURE() << "a missing file was encoded";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Values.png")));
    }
}

// ---- pictures --------------------------------------------------------------------------

TEST(ModPictures, PicturesBecome128PngsKeepingBytesWhenTheyAlreadyAre)
{
    // A PNG that is already 128 by 128 comes back byte for byte, while 64 by 32 is stretched to
    // 128 by 128. Data that is not a picture throws, and the message carries the given
    // description.
    const QByteArray exact = pngOf(128, 128);
    EXPECT_EQ(modPicturePng(exact, QStringLiteral("x")), exact);
    const QImage scaled = QImage::fromData(modPicturePng(pngOf(64, 32), QStringLiteral("x")), "PNG");
    EXPECT_EQ(scaled.size(), QSize(128, 128));
    try {
        modPicturePng("no picture", QStringLiteral("Das Bild »Values.png«"));
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Values.png")));
    }
    // A smaller icon is scaled to the full area before the overlay goes on.
    const QImage icon = QImage::fromData(composeShipIcon(pngOf(32, 32), pngOf(128, 128), QStringLiteral("x")), "PNG");
    EXPECT_EQ(icon.size(), QSize(128, 128));
}

// ---- start-condition boxes -----------------------------------------------------------

TEST(StartConditionRanges, StoredTextsAsTheBoxesShowThem)
{
    // clang-format off
    const struct { StartCondition box; const char* stored; const char* shown; } cases[] = {
        {StartCondition::KontorMaxStack, "50", "75"},
        {StartCondition::KontorMaxStack, "120", "120"},
        {StartCondition::KontorMaxStack, "9999", "5000"},
        {StartCondition::KontorMaxStack, "", "75"},
        {StartCondition::KontorMaxStack, "abc", "75"},
        {StartCondition::KontorMaxStack, "-5", "75"},
        {StartCondition::KontorMaxStack, " 200 ", "200"},
        {StartCondition::KontorMaxStack, "99999999999999999999999", "5000"},
        {StartCondition::StartMoneyPlenty, "74999", "75000"},
        {StartCondition::StartMoneyPlenty, "10000001", "10000000"},
        {StartCondition::StartMoneyMedium, "25000", "50000"},
        {StartCondition::StartMoneyMedium, "10000000", "10000000"},
        {StartCondition::StartMoneySpare, "25000", "25000"},
        {StartCondition::StartMoneySpare, "24999", "25000"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(startConditionBoxText(c.box, QLatin1String(c.stored)), QLatin1String(c.shown)) << c.stored;
}

} // namespace
