// SPDX-License-Identifier: GPL-3.0-or-later
// The mod writer: the folders, files and bytes a run writes for the example
// fleet, which earlier output it replaces, and that a failing run leaves the
// mods folder and the working files exactly as they were.

#include "TestSupport.h"
#include "Unprivileged.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/EditHistory.h"
#include "data/FileTransaction.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "editor/Fleet.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Root of the mod writer fixtures: the input fleet, the pictures, and the golden output that runs
// are compared with byte for byte.
QString modFixtures() { return fixturesDir() + QStringLiteral("/modoutput"); }

QByteArray fixture(const QString& relative) { return readBytes(modFixtures() + QLatin1Char('/') + relative); }

// Every file below `root` (relative path -> bytes) and every folder (-> "<dir>").
QMap<QString, QByteArray> snapshot(const QString& root)
{
    // Folders map to the marker "<dir>", so an added empty folder changes the snapshot; hidden
    // entries count too, and keys are relative to root, so snapshots of different roots compare
    // equal when their trees match.
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        tree.insert(relative, QFileInfo(path).isDir() ? QByteArray("<dir>") : readBytes(path));
    }
    return tree;
}

// Top-level names of folder, files and folders alike, hidden ones included, sorted by name.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file below folder as a sorted relative path; folders themselves are not listed, so an
// empty folder leaves the list unchanged.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The game's text languages; every ship folder holds one texts file for each.
const char* const kLanguages[] = {"german",  "english",  "french", "italian", "polish",   "russian",
                                  "spanish", "japanese", "korean", "chinese", "taiwanese"};

// A PNG file whose signature, header and end are intact (its header says
// 128 x 128 for a 128 x 128 picture) but whose compressed pixels are not.
QByteArray brokenBody(QByteArray png)
{
    // data is the offset of the first IDAT data byte, just after the chunk type; the first two
    // bytes, the zlib stream header, are kept and the next 38 become 0xff, so a reader that checks
    // only the header still sees a valid PNG.
    const qsizetype data = png.indexOf("IDAT") + 4;
    for (qsizetype i = data + 2; i < data + 40; ++i)
        png[i] = char(0xff);
    return png;
}

// PNG encoding of any QImage into memory.
QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Path of one language's texts file inside a ship folder; textsFile("german") gives
// data/config/gui/texts_german.xml.
QString textsFile(const char* language)
{
    return QStringLiteral("data/config/gui/texts_%1.xml").arg(QLatin1String(language));
}

// Each test gets its own temporary tree: XMLF as the working folder, filled from the data pack,
// and a game folder holding an empty executable and an empty mods folder.
class ModWriterTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        xml = temp.path() + QStringLiteral("/XMLF");
        mods = temp.path() + QStringLiteral("/Anno 1800/mods");
        ASSERT_TRUE(QDir().mkpath(xml));
        ASSERT_TRUE(QDir().mkpath(mods));
        // An empty file is enough for the run to accept the folder as holding the game;
        // GameAndModsFolderCases removes it to get the opposite.
        writeBytes(temp.path() + QStringLiteral("/Anno 1800/Bin/Win64/Anno1800.exe"), "");
        // Copies only the files at the top of the data pack folder; subfolders are not copied.
        for (const QString& name : QDir(datapackDir()).entryList(QDir::Files))
            writeBytes(xml + QLatin1Char('/') + name, readBytes(datapackDir() + QLatin1Char('/') + name));
        // The fleet fixture and Values.png are written after the copy, so they replace any data
        // pack file of the same name.
        writeBytes(xml + QStringLiteral("/StartShips.xml"), fixture(QStringLiteral("StartShips.xml")));
        writeBytes(xml + QStringLiteral("/Values.png"), fixture(QStringLiteral("pictures/Values.png")));
        // Pictures come from the fixture folder, except that the name held in missingPicture
        // yields empty bytes, which the run must take as a missing picture.
        options.pictures.collectionPng = [this](const QString& name) {
            return missingPicture == name ? QByteArray()
                                          : fixture(QStringLiteral("pictures/") + name + QStringLiteral(".png"));
        };
        // Descriptor settings written into every modinfo.json; the earlierRun helpers below change
        // the version so that every earlier folder is written anew.
        options.descriptor = {QStringLiteral("18.3.6.17"), QStringLiteral("https://wendlecrest.example/larkspool")};
    }

    // Returns the written mod folders as native paths, as the golden test checks.
    QStringList run() { return CreateMod(xml, mods, values, options); }

    // Arms a throw of an Error just before the commit step with the given kind and index, so the
    // run fails partway through its commit.
    void failAt(ModCommitStep step, int index)
    {
        options.beforeCommitStep = [step, index](ModCommitStep s, int i) {
            if (s == step && i == index)
                throw Error(QStringLiteral("injected failure"));
        };
    }

    // Returns the run's error message, or records a failure and returns an empty string when the
    // run succeeds.
    QString runExpectingError()
    {
        try {
            run();
        } catch (const Error& error) {
            return error.message();
        }
        ADD_FAILURE() << "the run did not fail";
        return {};
    }

    // Path inside the tagged mod folder "[StartShips] " followed by the given folder name.
    QString modFile(const QString& folder, const QString& relative) const
    {
        return mods + QStringLiteral("/[StartShips] ") + folder + QLatin1Char('/') + relative;
    }

    // Changes one element text of a ship type in Ships.xml, or removes the element.
    void editShipType(const QString& guid, const char* path, const std::optional<QString>& text)
    {
        // Loads and saves Ships.xml around one edit, so each call sees the edits of earlier calls;
        // requireChild raises when the path is missing under the matched Values node.
        XmlDocument ships = XmlDocument::loadFile(xml + QStringLiteral("/Ships.xml"));
        // Compiled once per process; $guid is bound on each call.
        static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
        pugi::xml_node element =
            xml::requireChild(byGuid.selectSingle(ships.root(), {guid}), path, QStringLiteral("test"));
        if (text)
            xml::setText(element, *text);
        else
            element.parent().remove_child(element);
        ships.save(xml + QStringLiteral("/Ships.xml"));
    }

    // Sets a child of a ship type's Standard block, adding it after Local when missing.
    void setShipName(const QString& guid, const char* element, const QString& text)
    {
        XmlDocument ships = XmlDocument::loadFile(xml + QStringLiteral("/Ships.xml"));
        static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
        pugi::xml_node standard =
            xml::requireChild(byGuid.selectSingle(ships.root(), {guid}), "Standard", QStringLiteral("test"));
        // Setting the text of an element that already exists keeps its place in Standard.
        pugi::xml_node element_ = standard.child(element);
        if (!element_)
            element_ = standard.insert_child_after(element, standard.child("Local"));
        xml::setText(element_, text);
        ships.save(xml + QStringLiteral("/Ships.xml"));
    }

    // The whole mods tree under "mods/" plus the five working files a run may touch under "XMLF/";
    // comparing two states shows any change a run made.
    QMap<QString, QByteArray> state() const
    {
        QMap<QString, QByteArray> all;
        const auto modTree = snapshot(mods);
        for (auto it = modTree.begin(); it != modTree.end(); ++it)
            all.insert(QStringLiteral("mods/") + it.key(), it.value());
        for (const char* name : {"CurrFiles.xml", "Properties.xml", "Active.png", "Ships.xml", "StartShips.xml"})
            all.insert(QStringLiteral("XMLF/") + QLatin1String(name),
                       readBytes(xml + QLatin1Char('/') + QLatin1String(name)));
        return all;
    }

    // Removed with everything below it when the fixture is destroyed.
    QTemporaryDir temp;
    QString xml;
    QString mods;
    // Empty means every collection picture is present.
    QString missingPicture;
    // Start values that the golden test expects in Properties.xml as NewKontorMaxStack 120,
    // NewPlenty 80000, NewMedium 60000 and NewSpare 30000.
    StartConditionTexts values{QStringLiteral("120"), QStringLiteral("80000"), QStringLiteral("60000"),
                               QStringLiteral("30000")};
    // Settings and hooks passed to every CreateMod call of the fixture; individual tests set
    // beforeCommitStep, leftAlone or unchanged on it.
    ModWriterOptions options;
};

// ---- the example fleet: Klipper, Flaggschiff, Flaggschiff ------------------------

TEST_F(ModWriterTest, ExampleFleetWritesExactlyTheGoldenOutput)
{
    // Read before the run, to show that the fleet and catalogue files stay byte for byte the same
    // while Properties.xml changes in four values only.
    const QByteArray shipsBefore = readBytes(xml + QStringLiteral("/Ships.xml"));
    const QByteArray fleetBefore = readBytes(xml + QStringLiteral("/StartShips.xml"));
    const QByteArray propertiesBefore = readBytes(xml + QStringLiteral("/Properties.xml"));

    const QStringList written = run();

    // Ship folders in ascending GUID order, then the values folder; nothing else.
    const QString native = QDir::toNativeSeparators(mods) + QDir::separator();
    // The list holds native paths: mods plus the platform separator, followed by the folder name.
    EXPECT_EQ(
        written,
        (QStringList{native + QStringLiteral("[StartShips] Flaggschiff"),
                     native + QStringLiteral("[StartShips] Klipper"), native + QStringLiteral("[StartShips] Values")}));
    EXPECT_EQ(entriesOf(mods),
              (QStringList{QStringLiteral("[StartShips] Flaggschiff"), QStringLiteral("[StartShips] Klipper"),
                           QStringLiteral("[StartShips] Values")}));
    // Each ship folder holds exactly 14 files: its asset, its icon, its descriptor and one texts
    // file for each of the eleven languages.
    for (const char* ship : {"Flaggschiff", "Klipper"}) {
        const QString name = QLatin1String(ship);
        QStringList expected{QStringLiteral("data/config/export/main/asset/assets.xml"),
                             QStringLiteral("data/icon/icon_") + name + QStringLiteral(".png"),
                             QStringLiteral("modinfo.json")};
        for (const char* language : kLanguages)
            expected << textsFile(language);
        expected.sort();
        EXPECT_EQ(filesBelow(mods + QStringLiteral("/[StartShips] ") + name), expected);
    }
    // The values folder has no icon and no texts.
    EXPECT_EQ(
        filesBelow(mods + QStringLiteral("/[StartShips] Values")),
        (QStringList{QStringLiteral("data/config/export/main/asset/assets.xml"), QStringLiteral("modinfo.json")}));

    // clang-format off
    const struct { QString written; QString golden; } files[] = {
        {modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/config/gui/texts_german.xml")), QStringLiteral("golden/flaggschiff_texts_german.xml")},
        {modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/gui/texts_german.xml")), QStringLiteral("golden/klipper_texts_german.xml")},
        {modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/config/gui/texts_english.xml")), QStringLiteral("golden/flaggschiff_texts_english.xml")},
        {modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/gui/texts_english.xml")), QStringLiteral("golden/klipper_texts_english.xml")},
        {modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/export/main/asset/assets.xml")), QStringLiteral("golden/klipper_assets.xml")},
        {modFile(QStringLiteral("Flaggschiff"), QStringLiteral("modinfo.json")), QStringLiteral("golden/flaggschiff_modinfo.json")},
        {modFile(QStringLiteral("Values"), QStringLiteral("data/config/export/main/asset/assets.xml")), QStringLiteral("golden/values_assets.xml")},
        {modFile(QStringLiteral("Values"), QStringLiteral("modinfo.json")), QStringLiteral("golden/values_modinfo.json")},
    };
    // clang-format on
    for (const auto& file : files)
        EXPECT_EQ(readBytes(file.written), fixture(file.golden)) << file.golden.toStdString();

    // The flagship's catalogue upkeep is 0; every written asset says 75.
    const XmlDocument flagship = XmlDocument::loadFile(
        modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/config/export/main/asset/assets.xml")));
    EXPECT_EQ(xml::childText(flagship.root(), "ModOp/Asset/Values/ShipMaintenance/Maintenance"), QStringLiteral("75"));
    // The icon path points at the icon file written into the same folder.
    EXPECT_EQ(xml::childText(flagship.root(), "ModOp/Asset/Values/Standard/IconFilename"),
              QStringLiteral("data/icon/icon_Flaggschiff.png"));
    // The catalogue's English name stays out of the asset the game receives.
    EXPECT_FALSE(flagship.root().child("ModOp").child("Asset").child("Values").child("Standard").child("LocalEnglish"));

    // The golden CurrFiles.xml holds placeholders for the mods path and the separator, so one
    // fixture matches Windows and other systems.
    QByteArray currFiles = fixture(QStringLiteral("golden/CurrFiles.xml"));
    currFiles.replace("@MODS@", QDir::toNativeSeparators(mods).toUtf8())
        .replace("@SEP@", QDir::toNativeSeparators(QStringLiteral("/")).toUtf8());
    EXPECT_EQ(readBytes(xml + QStringLiteral("/CurrFiles.xml")), currFiles);

    // Only the four New values of Properties.xml change.
    QByteArray properties = propertiesBefore;
    // The fixture defaults 25000, 50000, 75000 and 50 become the run's four values; any other
    // difference in the file fails the comparison.
    properties.replace("<NewSpare>25000</NewSpare>", "<NewSpare>30000</NewSpare>")
        .replace("<NewMedium>50000</NewMedium>", "<NewMedium>60000</NewMedium>")
        .replace("<NewPlenty>75000</NewPlenty>", "<NewPlenty>80000</NewPlenty>")
        .replace("<NewKontorMaxStack>50</NewKontorMaxStack>", "<NewKontorMaxStack>120</NewKontorMaxStack>");
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Properties.xml")), properties);
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Ships.xml")), shipsBefore);
    EXPECT_EQ(readBytes(xml + QStringLiteral("/StartShips.xml")), fleetBefore);
    // The picture of the last ship type written, unchanged.
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Active.png")),
              fixture(QStringLiteral("pictures/icon_ship_clipper.png")));
}

// The values asset's first ModOp lists one Item per fleet entry, in the fleet's order, with that
// entry's ShipLoad copied unchanged as markup.
TEST_F(ModWriterTest, ValuesFileCarriesEveryFleetEntryAndItsSlotsAsStored)
{
    run();
    const XmlDocument written = XmlDocument::loadFile(
        modFile(QStringLiteral("Values"), QStringLiteral("data/config/export/main/asset/assets.xml")));
    const XmlDocument fleet = XmlDocument::loadFile(xml + QStringLiteral("/StartShips.xml"));
    const auto items = XPath("/ModOps/ModOp[1]/Ships/Item").nodes(written.root());
    const auto entries = XPath("/ShipList/Standard").nodes(fleet.root());
    // The example fleet has three entries: Klipper, Flaggschiff, Flaggschiff.
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(xml::childText(items[i], "Ship"), xml::childText(entries[i], "GUID"));
        EXPECT_EQ(xml::markup(items[i].child("ShipLoad")), xml::markup(entries[i].child("ShipLoad")));
    }
    // The Klipper's slots: loaded, loaded, emptied ("0"), never loaded (empty).
    const auto amounts = XPath("ShipLoad/Item/Amount").nodes(items[0]);
    // Eight slots per entry: index 1 was loaded with 50, index 2 was emptied to "0", and index 3
    // was never loaded and is written as an empty element.
    ASSERT_EQ(amounts.size(), 8u);
    EXPECT_EQ(xml::text(amounts[1]), QStringLiteral("50"));
    EXPECT_EQ(xml::text(amounts[2]), QStringLiteral("0"));
    EXPECT_EQ(xml::markup(amounts[3]), QStringLiteral("<Amount/>"));
}

TEST_F(ModWriterTest, ShipIconIsTheTypeIconWithTheStarDrawnOverIt)
{
    run();
    const QImage icon(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/icon/icon_Flaggschiff.png")));
    ASSERT_EQ(icon.size(), QSize(128, 128));
    ASSERT_TRUE(icon.hasAlphaChannel());
    // Compares each channel within 2, allowing for rounding when the star is composited.
    const auto near = [](QRgb actual, int r, int g, int b, int a) {
        return std::abs(qRed(actual) - r) <= 2 && std::abs(qGreen(actual) - g) <= 2 && std::abs(qBlue(actual) - b) <= 2
            && std::abs(qAlpha(actual) - a) <= 2;
    };
    EXPECT_TRUE(near(icon.pixel(64, 40), 200, 30, 30, 255));  // icon only
    EXPECT_EQ(qAlpha(icon.pixel(120, 4)), 0);                 // the icon's transparent corner stays so
    EXPECT_TRUE(near(icon.pixel(10, 110), 255, 200, 0, 255)); // opaque star part covers the icon
    // Half-transparent white over red: source-over.
    EXPECT_TRUE(near(icon.pixel(40, 110), 228, 143, 143, 255)) << std::hex << icon.pixel(40, 110);
    // The descriptor's picture is the plain icon, byte for byte.
    const QJsonObject descriptor =
        QJsonDocument::fromJson(readBytes(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("modinfo.json"))))
            .object();
    // The composite with the star goes only into data/icon, never into the descriptor.
    EXPECT_EQ(QByteArray::fromBase64(descriptor.value(QStringLiteral("Image")).toString().toLatin1()),
              fixture(QStringLiteral("pictures/icon_ship_commandship.png")));
}

// ---- earlier output ----------------------------------------------------------------

TEST_F(ModWriterTest, ReplacesOnlyItsOwnFoldersAndNamesTheOthers)
{
    // A player's folders with the tag in any letter case and place, a file,
    // another mod: none was written by the program.
    const QMap<QString, QByteArray> kept{
        {QStringLiteral("x [StartShips]/keep.txt"), "kept"},
        {QStringLiteral("Other Mod/modinfo.json"), "{}"},
        {QStringLiteral("[StartShips] notes.txt"), "a file, not a folder"},
        {QStringLiteral("[startships] meine Notizen/data/file.xml"), "<mine/>"},
        {QStringLiteral("[STARTSHIPS]Schoner/modinfo.json"), "{}"},
        {QStringLiteral("[StartShips]-Backup 2023/modinfo.json"),
         R"({"ModID": "StartShips Klipper", "CreatorContact": "someone else"})"},
    };
    // Writes one file into each kept entry; each must come back with the same bytes.
    for (auto it = kept.begin(); it != kept.end(); ++it)
        writeBytes(mods + QLatin1Char('/') + it.key(), it.value());
    // Earlier output whose records are gone: known by the program's descriptor.
    const QByteArray ours = QStringLiteral(R"({"ModID": "StartShips %1", "CreatorContact": "%2"})")
                                .arg(QStringLiteral("Alt"), DescriptorSettings::forThisBuild().creatorContact)
                                .toUtf8();
    // Marked as program output by the ModID form and this build's creator contact; the Backup
    // folder above has the ModID form but another contact, so it is kept.
    writeBytes(mods + QStringLiteral("/[StartShips] Flaggschiff/modinfo.json"), ours);
    // A file that no current run writes: the folder must be replaced as a whole, not merged.
    writeBytes(mods + QStringLiteral("/[StartShips] Flaggschiff/stale.txt"), "from an earlier run");
    // Earlier output for a type no longer in the fleet, which the run must remove.
    writeBytes(mods + QStringLiteral("/[StartShips] Alt/modinfo.json"), ours);

    // Collects the folders that carry the tag in any letter case but were left untouched; the
    // plain file and "Other Mod" are not reported.
    QStringList leftAlone;
    options.leftAlone = &leftAlone;
    run();

    // Alt is gone, and the three written folders sit among the untouched entries in name order.
    EXPECT_EQ(entriesOf(mods),
              (QStringList{QStringLiteral("Other Mod"), QStringLiteral("[STARTSHIPS]Schoner"),
                           QStringLiteral("[StartShips] Flaggschiff"), QStringLiteral("[StartShips] Klipper"),
                           QStringLiteral("[StartShips] Values"), QStringLiteral("[StartShips] notes.txt"),
                           QStringLiteral("[StartShips]-Backup 2023"), QStringLiteral("[startships] meine Notizen"),
                           QStringLiteral("x [StartShips]")}));
    EXPECT_FALSE(QFileInfo::exists(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("stale.txt"))));
    for (auto it = kept.begin(); it != kept.end(); ++it)
        EXPECT_EQ(readBytes(mods + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(leftAlone,
              (QStringList{QStringLiteral("[STARTSHIPS]Schoner"), QStringLiteral("[StartShips]-Backup 2023"),
                           QStringLiteral("[startships] meine Notizen"), QStringLiteral("x [StartShips]")}));

    // The next run knows its folders from its own record.
    run();
    EXPECT_TRUE(QFileInfo(modFile(QStringLiteral("Klipper"), QStringLiteral("modinfo.json"))).isFile());
    // On this second run the player's folder is still left untouched, even though no descriptor
    // marks it.
    EXPECT_EQ(readBytes(mods + QStringLiteral("/[startships] meine Notizen/data/file.xml")), "<mine/>");
}

// Only Klipper stays in the fleet, so the Flaggschiff folder goes and two folders are written.
TEST_F(ModWriterTest, ARunAfterRemovingAShipTypeDropsItsFolder)
{
    run();
    // Keep only the first entry (the Klipper).
    XmlDocument fleet = XmlDocument::loadFile(xml + QStringLiteral("/StartShips.xml"));
    const auto entries = XPath("/ShipList/Standard").nodes(fleet.root());
    // entries[1] and entries[2] are the two Flaggschiff entries of the example fleet.
    fleet.root().remove_child(entries[1]);
    fleet.root().remove_child(entries[2]);
    fleet.save(xml + QStringLiteral("/StartShips.xml"));

    const QStringList written = run();

    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(entriesOf(mods),
              (QStringList{QStringLiteral("[StartShips] Klipper"), QStringLiteral("[StartShips] Values")}));
    // CurrFiles.xml lists one File per written folder.
    const XmlDocument record = XmlDocument::loadFile(xml + QStringLiteral("/CurrFiles.xml"));
    EXPECT_EQ(XPath("/Files/File").nodes(record.root()).size(), 2u);
    // Active.png still holds the Klipper picture, the picture of the last type written.
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Active.png")),
              fixture(QStringLiteral("pictures/icon_ship_clipper.png")));
}

// ---- failed runs leave everything as it was --------------------------------------

TEST_F(ModWriterTest, AFailingRunLeavesEarlierOutputAndWorkingFilesUntouched)
{
    // name labels the trace, arrange makes the failure happen, and messagePart must appear in the
    // error.
    struct Case
    {
        const char* name;
        std::function<void(ModWriterTest&)> arrange;
        const char* messagePart;
    };
    // clang-format off
    const Case cases[] = {
        {"missing ship icon", [](ModWriterTest& t) { t.missingPicture = QStringLiteral("icon_ship_clipper"); }, "icon_ship_clipper"},
        {"missing star", [](ModWriterTest& t) { t.missingPicture = QStringLiteral("Star"); }, "Star"},
        {"catalogue speed removed", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600070"), "Walking/ForwardSpeed", std::nullopt); }, "ForwardSpeed"},
        {"catalogue upkeep removed", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600000"), "ShipMaintenance/Maintenance", std::nullopt); }, "Maintenance"},
        {"English name with a line break", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600000"), "Standard/LocalEnglish", QStringLiteral("Flag\nship")); }, "LocalEnglish"},
        {"fleet type not in catalogue", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600070"), "Standard/GUID", QStringLiteral("2000600071")); }, "2000600070"},
        {"values picture missing", [](ModWriterTest& t) { QFile::remove(t.xml + QStringLiteral("/Values.png")); }, "Values.png"},
        {"values picture broken", [](ModWriterTest& t) { writeBytes(t.xml + QStringLiteral("/Values.png"), "not a picture"); }, "Values.png"},
        // The earlier run took the intact picture over; these bytes are not it.
        {"values picture broken behind an intact header", [](ModWriterTest& t) { writeBytes(t.xml + QStringLiteral("/Values.png"), brokenBody(readBytes(t.xml + QStringLiteral("/Values.png")))); }, "Values.png"},
        {"Properties.xml without NewKontorMaxStack", [](ModWriterTest& t) {
             XmlDocument p = XmlDocument::loadFile(t.xml + QStringLiteral("/Properties.xml"));
             p.root().remove_child("NewKontorMaxStack");
             p.save(t.xml + QStringLiteral("/Properties.xml"));
         }, "NewKontorMaxStack"},
        {"value is not a number", [](ModWriterTest& t) { t.values.startMoneyMedium = QStringLiteral("12a"); }, "12a"},
        {"file where a folder must go", [](ModWriterTest& t) {
             QDir(t.mods + QStringLiteral("/[StartShips] Values")).removeRecursively();
             writeBytes(t.mods + QStringLiteral("/[StartShips] Values"), "a file");
         }, "[StartShips] Values"},
        {"commit: second earlier folder", [](ModWriterTest& t) { t.failAt(ModCommitStep::MoveOldFolder, 1); }, "injected"},
        {"commit: first new folder", [](ModWriterTest& t) { t.failAt(ModCommitStep::MoveNewFolder, 0); }, "injected"},
        {"commit: values folder", [](ModWriterTest& t) { t.failAt(ModCommitStep::MoveNewFolder, 2); }, "injected"},
        {"commit: CurrFiles.xml", [](ModWriterTest& t) { t.failAt(ModCommitStep::WriteCurrFiles, 0); }, "injected"},
        {"commit: Properties.xml", [](ModWriterTest& t) { t.failAt(ModCommitStep::WriteProperties, 0); }, "injected"},
        {"commit: Active.png", [](ModWriterTest& t) { t.failAt(ModCommitStep::WriteActivePicture, 0); }, "injected"},
    };
    // clang-format on
    // Earlier output: a successful run of an earlier program version (so that
    // every folder is to be written anew) with other start values, plus a
    // hand-made folder.
    const StartConditionTexts wanted = values;
    const DescriptorSettings descriptor = options.descriptor;
    // Runs with the older version and the values 75, 75000, 50000 and 25000, then restores the
    // wanted values and descriptor; it is used again whenever a case has destroyed the earlier
    // output.
    const auto earlierRun = [&] {
        values = {QStringLiteral("75"), QStringLiteral("75000"), QStringLiteral("50000"), QStringLiteral("25000")};
        options.descriptor.version = QStringLiteral("18.3.6.16");
        run();
        values = wanted;
        options.descriptor = descriptor;
    };
    earlierRun();
    // A tagged folder whose descriptor is empty and so not the program's; it must survive every
    // failing run.
    writeBytes(mods + QStringLiteral("/[StartShips] Schoner/modinfo.json"), "{}");
    const QByteArray pristineShips = readBytes(xml + QStringLiteral("/Ships.xml"));
    const QByteArray pristineProperties = readBytes(xml + QStringLiteral("/Properties.xml"));
    const QByteArray pristinePicture = readBytes(xml + QStringLiteral("/Values.png"));

    // Each case starts from the pristine working files, the wanted values and no injected failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values = wanted;
        missingPicture.clear();
        options.beforeCommitStep = nullptr;
        writeBytes(xml + QStringLiteral("/Ships.xml"), pristineShips);
        writeBytes(xml + QStringLiteral("/Properties.xml"), pristineProperties);
        writeBytes(xml + QStringLiteral("/Values.png"), pristinePicture);
        // The "file where a folder must go" case leaves a file in place of the Values folder; that
        // file is removed and the earlier run is made again, so the next case starts from the same
        // output.
        if (!QFileInfo(mods + QStringLiteral("/[StartShips] Values")).isDir()) {
            QFile::remove(mods + QStringLiteral("/[StartShips] Values"));
            earlierRun();
        }
        c.arrange(*this);
        // Taken after arrange, so the case's own edits are part of what must stay.
        const auto before = state();

        const QString message = runExpectingError();

        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        // Every refusal message opens with this sentence, followed by its cause.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die Modifikation wurde nicht erzeugt.")))
            << message.toStdString();
        const auto after = state();
        // Equal keys mean that no file or folder was added or removed anywhere in mods or among
        // the working files.
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A fleet with no ship is refused with a message saying so, and neither the mods folder nor the
// working files change.
TEST_F(ModWriterTest, EmptyFleetIsRefusedWithoutWriting)
{
    writeBytes(xml + QStringLiteral("/StartShips.xml"), WorkingFiles::emptyStartShipsBytes());
    const auto before = state();
    EXPECT_TRUE(runExpectingError().contains(QStringLiteral("kein Schiff")));
    EXPECT_EQ(state(), before);
}

// A fresh game install has no mods folder: the run creates it. Only a game
// folder that is gone or holds no game, or a file in the mods folder's place,
// stops the run, and then nothing is created.
TEST_F(ModWriterTest, GameAndModsFolderCases)
{
    // Each case rebuilds the game and working folders through SetUp; the temporary root outlives
    // them.
    const QString game = temp.path() + QStringLiteral("/Anno 1800");
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        const char* messagePart; // nullptr: the run succeeds
    } cases[] = {
        {"mods folder missing", [&] { QDir(mods).removeRecursively(); }, nullptr},
        {"mods folder present", [] {}, nullptr},
        {"game folder missing", [&] { QDir(game).removeRecursively(); }, "existiert nicht"},
        {"no game executable",
         [&] {
             QDir(mods).removeRecursively();
             QFile::remove(game + QStringLiteral("/Bin/Win64/Anno1800.exe"));
         },
         "enthält das Spiel nicht"},
        {"a file where mods belongs",
         [&] {
             QDir(mods).removeRecursively();
             writeBytes(mods, "not a folder");
         },
         "liegt eine Datei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(game).removeRecursively();
        QDir(xml).removeRecursively();
        SetUp();
        c.arrange();
        // Read after arrange, because a failing run must leave CurrFiles.xml as it was.
        const QByteArray currFilesBefore = readBytes(xml + QStringLiteral("/CurrFiles.xml"));
        // In the file case the message must name the mods path; in the other cases it must name
        // the game folder.
        const bool modsWasFile = QFileInfo(mods).isFile();
        if (!c.messagePart) {
            const QStringList written = run();
            // Two ship folders and the values folder, also when the mods folder had to be created.
            EXPECT_EQ(written.size(), 3);
            EXPECT_TRUE(QFileInfo(modFile(QStringLiteral("Values"), QStringLiteral("modinfo.json"))).isFile());
            continue;
        }
        const QString message = runExpectingError();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(modsWasFile ? mods : game))) << message.toStdString();
        EXPECT_EQ(QFileInfo(mods).isFile(), modsWasFile);
        // No failing case leaves a mods folder behind.
        EXPECT_FALSE(QFileInfo(mods).isDir());
        EXPECT_EQ(readBytes(xml + QStringLiteral("/CurrFiles.xml")), currFilesBefore);
    }
}

// The run creates the missing mods folder and then fails while moving the second new folder;
// taking the run back also removes the folder it created.
TEST_F(ModWriterTest, ACreatedModsFolderIsTakenBackWhenTheRunFails)
{
    QDir(mods).removeRecursively();
    failAt(ModCommitStep::MoveNewFolder, 1);
    runExpectingError();
    EXPECT_FALSE(QFileInfo::exists(mods));
}

// Hand-edited values that the editor would never store are refused before
// anything is written, with the file, the entry and the element named.
TEST_F(ModWriterTest, ValuesTheEditorWouldRefuseNeverReachTheGame)
{
    // The original fixture bytes; every case starts from these and from the pristine Ships.xml.
    const QByteArray fleet = fixture(QStringLiteral("StartShips.xml"));
    const QByteArray ships = readBytes(xml + QStringLiteral("/Ships.xml"));
    // Returns the fleet with the first slot of the first entry set to the given Product and Amount
    // texts.
    auto firstSlot = [&](const char* product, const char* amount) {
        XmlDocument doc = XmlDocument::fromBytes(fleet, QStringLiteral("StartShips.xml"));
        pugi::xml_node item = doc.root().first_child().child("ShipLoad").first_child();
        xml::setText(item.child("Product"), QLatin1String(product));
        xml::setText(item.child("Amount"), QLatin1String(amount));
        return doc.formatted(true);
    };
    // Leaves the first entry with seven slots where the writer expects eight.
    auto withoutLastSlot = [&] {
        XmlDocument doc = XmlDocument::fromBytes(fleet, QStringLiteral("StartShips.xml"));
        pugi::xml_node load = doc.root().first_child().child("ShipLoad");
        load.remove_child(load.last_child());
        return doc.formatted(true);
    };
    // Appends copies of the first entry until the list holds eleven, one more than the limit of
    // ten.
    auto elevenShips = [&] {
        XmlDocument doc = XmlDocument::fromBytes(fleet, QStringLiteral("StartShips.xml"));
        const pugi::xml_node first = doc.root().first_child();
        while (std::distance(doc.root().children().begin(), doc.root().children().end()) < 11)
            doc.root().append_copy(first);
        return doc.formatted(true);
    };
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        const char* messagePart;
    } cases[] = {
        {"slot count 12",
         [&] { editShipType(QStringLiteral("2000600070"), "ItemContainer/SlotCount", QStringLiteral("12")); },
         "SlotCount"},
        {"slot count -3",
         [&] { editShipType(QStringLiteral("2000600070"), "ItemContainer/SlotCount", QStringLiteral("-3")); },
         "SlotCount"},
        {"slot count of 20 digits",
         [&] {
             editShipType(QStringLiteral("2000600070"), "ItemContainer/SlotCount",
                          QStringLiteral("12345678901234567890"));
         },
         "SlotCount"},
        {"stack limit -50",
         [&] { editShipType(QStringLiteral("2000600000"), "ItemContainer/StackLimit", QStringLiteral("-50")); },
         "StackLimit"},
        {"stack limit abc",
         [&] { editShipType(QStringLiteral("2000600000"), "ItemContainer/StackLimit", QStringLiteral("abc")); },
         "StackLimit"},
        {"speed -7", [&] { editShipType(QStringLiteral("2000600000"), "Walking/ForwardSpeed", QStringLiteral("-7")); },
         "ForwardSpeed"},
        {"amount -5", [&] { writeBytes(xml + QStringLiteral("/StartShips.xml"), firstSlot("0", "-5")); }, "Amount"},
        {"amount abc", [&] { writeBytes(xml + QStringLiteral("/StartShips.xml"), firstSlot("0", "abc")); }, "Amount"},
        {"amount of 10 MB",
         [&] {
             // 10 << 20 gives 10,485,760 digits of '7', a value far too large for any integer
             // type.
             writeBytes(xml + QStringLiteral("/StartShips.xml"), firstSlot("0", QByteArray(10 << 20, '7').constData()));
         },
         "Amount"},
        {"unknown good", [&] { writeBytes(xml + QStringLiteral("/StartShips.xml"), firstSlot("987654321", "50")); },
         "987654321"},
        {"seven slots", [&] { writeBytes(xml + QStringLiteral("/StartShips.xml"), withoutLastSlot()); }, "ShipLoad"},
        {"eleven ships", [&] { writeBytes(xml + QStringLiteral("/StartShips.xml"), elevenShips()); },
         "mehr als 10 Schiffe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(xml + QStringLiteral("/StartShips.xml"), fleet);
        writeBytes(xml + QStringLiteral("/Ships.xml"), ships);
        c.arrange();
        const auto before = state();
        const QString message = runExpectingError();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        // Keeps the message under 1000 characters, so a huge value is never quoted whole.
        EXPECT_LT(message.size(), 1000) << "the message repeats a huge value";
        EXPECT_EQ(state(), before);
    }
    // The unchanged files still go out.
    writeBytes(xml + QStringLiteral("/StartShips.xml"), fleet);
    writeBytes(xml + QStringLiteral("/Ships.xml"), ships);
    // The same input without the edits produces three folders, which shows that each refusal came
    // from its own edit.
    EXPECT_EQ(run().size(), 3);
}

TEST_F(ModWriterTest, SummaryNamesTheTypesAndTheModsFolder)
{
    // Names the two ship types in name order, counts the values folder as the Startwerte, and
    // gives the mods folder in native form.
    const QString summary = modRunSummary(run());
    EXPECT_EQ(summary,
              QStringLiteral("Modifikation erzeugt: 2 Schiffstypen (Flaggschiff, Klipper) und die Startwerte, "
                             "im Ordner »%1«.")
                  .arg(QDir::toNativeSeparators(mods)));
    // With one type the count takes the singular noun, and only the last path part of each folder
    // is used.
    EXPECT_TRUE(
        modRunSummary({QStringLiteral("/g/mods/[StartShips] Boreas"), QStringLiteral("/g/mods/[StartShips] Values")})
            .startsWith(QStringLiteral("Modifikation erzeugt: 1 Schiffstyp (Boreas)")));
}

TEST_F(ModWriterTest, UnwritableModsFolderFailsCleanly)
{
    // Returns early where the helper reports that folder permissions are not enforced.
    if (!runsHereWithPermissionsEnforced())
        return;
    writeBytes(mods + QStringLiteral("/[StartShips] Old/modinfo.json"), "{}");
    const auto before = state();
    // Read and enter only: nothing can be created, renamed or removed in mods.
    QFile::setPermissions(mods, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Gives write permission back on any exit, so the temporary folder can be removed.
    const auto restore = qScopeGuard([this] {
        QFile::setPermissions(mods, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    ASSERT_FALSE(test::mayWriteInto(mods)) << "folder permissions are not enforced here";
    const QString message = runExpectingError();
    EXPECT_TRUE(message.contains(QStringLiteral("Mod-Ordner"))) << message.toStdString();
    EXPECT_EQ(state(), before);
}

// ---- names from the catalogue ---------------------------------------------------------

TEST_F(ModWriterTest, UnsafeOrCollidingShipNamesAreRefusedBeforeAnythingIsWritten)
{
    // clang-format off
    const struct { QString name; const char* messagePart; } cases[] = {
        {QStringLiteral("Kli/pper"), "Zeichen »/«"},
        {QStringLiteral("Kli\\pper"), "Zeichen »\\«"},
        {QStringLiteral(".."), "enthält »..«"},
        {QStringLiteral("../../outside"), "enthält »..«"},
        {QStringLiteral("Klipper \"Neu\""), "Zeichen »\"«"},
        {QStringLiteral("Klip:per"), "Zeichen »:«"},
        {QStringLiteral("Klipper?"), "Zeichen »?«"},
        {QStringLiteral("Klipper."), "Punkt"},
        {QStringLiteral("Klipper "), "Leerzeichen"},
        {QStringLiteral("Kli\tpper"), "Steuerzeichen"},
        {QStringLiteral(""), "leer"},
        {QStringLiteral("Flaggschiff"), "denselben Ordner"},
        {QStringLiteral("FLAGGSCHIFF"), "denselben Ordner"},
        {QStringLiteral("values"), "Startwerte"},
    };
    // clang-format on
    writeBytes(mods + QStringLiteral("/[StartShips] Old/modinfo.json"), "{}");
    // Each case starts from the same Ships.xml and changes Klipper's Local name, which becomes its
    // folder name.
    const QByteArray pristine = readBytes(xml + QStringLiteral("/Ships.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        writeBytes(xml + QStringLiteral("/Ships.xml"), pristine);
        editShipType(QStringLiteral("2000600070"), "Standard/Local", c.name);
        const auto before = state();
        const QString message = runExpectingError();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        EXPECT_EQ(state(), before);
    }
}

// The ampersand and apostrophe stay literal in the folder name, file name and descriptor; only XML
// text escapes them.
TEST_F(ModWriterTest, CatalogueTextsAreEscapedWhereTheyAreWritten)
{
    editShipType(QStringLiteral("2000600070"), "Standard/Local", QStringLiteral("Kap & Co's"));
    editShipType(QStringLiteral("2000600070"), "Standard/Name", QStringLiteral("<Clipper> & \"Co\""));
    run();

    const QString folder = QStringLiteral("Kap & Co's");
    EXPECT_TRUE(QFileInfo(modFile(folder, QStringLiteral("data/icon/icon_Kap & Co's.png"))).isFile());
    const QByteArray texts = readBytes(modFile(folder, QStringLiteral("data/config/gui/texts_german.xml")));
    // In the raw texts file & is written as &amp;, while the apostrophe is left as it is.
    EXPECT_TRUE(texts.contains("\r\n<Text>Spezialstart Kap &amp; Co's</Text>\r\n")) << texts.toStdString();
    const XmlDocument parsedTexts =
        XmlDocument::loadFile(modFile(folder, QStringLiteral("data/config/gui/texts_german.xml")));
    EXPECT_EQ(xml::childText(parsedTexts.root(), "ModOp/Text/Text"), QStringLiteral("Spezialstart Kap & Co's"));

    const XmlDocument asset =
        XmlDocument::loadFile(modFile(folder, QStringLiteral("data/config/export/main/asset/assets.xml")));
    // Parsing the asset gives back the Name with its brackets, ampersand and quotes, so they were
    // escaped correctly when written.
    EXPECT_EQ(xml::childText(asset.root(), "ModOp/Asset/Values/Standard/Name"), QStringLiteral("<Clipper> & \"Co\""));
    EXPECT_EQ(xml::childText(asset.root(), "ModOp/Asset/Values/Standard/IconFilename"),
              QStringLiteral("data/icon/icon_Kap & Co's.png"));

    const QJsonObject descriptor =
        QJsonDocument::fromJson(readBytes(modFile(folder, QStringLiteral("modinfo.json")))).object();
    EXPECT_EQ(descriptor.value(QStringLiteral("ModID")).toString(), QStringLiteral("StartShips Kap & Co's"));
    EXPECT_EQ(descriptor.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("German")).toString(),
              folder);
}

// ---- the type's name in every language of the game ----------------------------------

// Each texts file: eight lines, each ended by CRLF, no declaration and no
// byte-order mark; it adds one text for the type's GUID. Returns that text.
QString checkedTextsFile(const QString& path, const QString& guid)
{
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("<?xml"));
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.size(), 9); // eight lines and the empty rest after the last CRLF
    // Each of the eight lines ends in one \r and holds no other, so no bare or doubled CR can slip
    // in.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith('\r') && lines[i].count('\r') == 1) << "line " << i + 1;
    EXPECT_EQ(lines.value(0), QByteArray("<ModOps>\r"));
    EXPECT_EQ(lines.value(1), QByteArray("<ModOp Type=\"add\" Path=\"/TextExport/Texts\">\r"));
    // Beyond its layout, the file must parse with ModOps as its root and carry the type's GUID.
    const XmlDocument parsed = XmlDocument::loadFile(path);
    EXPECT_EQ(std::string_view(parsed.root().name()), "ModOps");
    EXPECT_EQ(xml::childText(parsed.root(), "ModOp/Text/GUID"), guid);
    return xml::childText(parsed.root(), "ModOp/Text/Text");
}

// Checks all eleven files of both ship types.
TEST_F(ModWriterTest, EveryLanguageGetsTheTypesNameForItsGuid)
{
    run();
    const struct
    {
        const char* folder;
        const char* guid;
        const char* german;
        const char* english;
    } types[] = {
        {"Flaggschiff", "2000600000", "Spezialstart Flaggschiff", "Special start Flagship"},
        {"Klipper", "2000600070", "Spezialstart Klipper", "Special start Clipper"},
    };
    for (const auto& type : types) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(type.folder) + " " + language);
            const QString text =
                checkedTextsFile(modFile(QLatin1String(type.folder), textsFile(language)), QLatin1String(type.guid));
            // The catalogue has German and English names only: every other
            // language shows the English one.
            EXPECT_EQ(text, QString::fromUtf8(std::string_view(language) == "german" ? type.german : type.english));
        }
    }
}

TEST_F(ModWriterTest, ALanguageWithItsOwnNameInTheCatalogueShowsIt)
{
    setShipName(QStringLiteral("2000600070"), "LocalFrench", QStringLiteral("Clipper à voiles"));
    setShipName(QStringLiteral("2000600070"), "LocalJapanese", QStringLiteral("クリッパー"));
    setShipName(QStringLiteral("2000600070"), "LocalPolish", QStringLiteral("   ")); // blank: not a name
    run();
    // Only French and Japanese get their own names; Polish is blank and falls back to the English
    // name like the other languages.
    const QMap<QString, QString> own{{QStringLiteral("french"), QStringLiteral("Special start Clipper à voiles")},
                                     {QStringLiteral("japanese"), QStringLiteral("Special start クリッパー")}};
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        // German always takes the catalogue's German name, so it is not compared here.
        if (std::string_view(language) == "german")
            continue;
        const QString text =
            checkedTextsFile(modFile(QStringLiteral("Klipper"), textsFile(language)), QStringLiteral("2000600070"));
        EXPECT_EQ(text, own.value(QLatin1String(language), QStringLiteral("Special start Clipper")));
    }
    // The names stay out of the asset the game receives: it is the golden one.
    EXPECT_EQ(readBytes(modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/export/main/asset/assets.xml"))),
              fixture(QStringLiteral("golden/klipper_assets.xml")));
}

TEST_F(ModWriterTest, HostileEnglishNameIsEscapedInEveryFileItReaches)
{
    // Holds markup, both kinds of quote mark, a CDATA end and an already escaped entity.
    const QString hostile = QStringLiteral("<Clipper> & \"Co's\" ]]> &amp;");
    setShipName(QStringLiteral("2000600070"), "LocalEnglish", hostile);
    run();
    const QByteArray english = readBytes(modFile(QStringLiteral("Klipper"), textsFile("english")));
    // <, > and & are escaped, so "]]>" becomes "]]&gt;" and "&amp;" becomes "&amp;amp;", while
    // both quote marks stay as they are.
    EXPECT_TRUE(english.contains("\r\n<Text>Special start &lt;Clipper&gt; &amp; \"Co's\" ]]&gt; &amp;amp;</Text>\r\n"))
        << english.toStdString();
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const QString text =
            checkedTextsFile(modFile(QStringLiteral("Klipper"), textsFile(language)), QStringLiteral("2000600070"));
        EXPECT_EQ(text,
                  std::string_view(language) == "german" ? QStringLiteral("Spezialstart Klipper")
                                                         : QStringLiteral("Special start ") + hostile);
    }
    // The German file does not use the English name and stays byte for byte the golden one.
    EXPECT_EQ(readBytes(modFile(QStringLiteral("Klipper"), textsFile("german"))),
              fixture(QStringLiteral("golden/klipper_texts_german.xml")));
    const QJsonObject descriptor =
        QJsonDocument::fromJson(readBytes(modFile(QStringLiteral("Klipper"), QStringLiteral("modinfo.json")))).object();
    // The descriptor's English mod name is the raw string, so JSON escaping gives it back
    // unchanged.
    EXPECT_EQ(descriptor.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("English")).toString(),
              hostile);
}

// Working folders from before the English names: the German name stands in.
TEST_F(ModWriterTest, CatalogueWithoutEnglishNamesStillWritesElevenTextsFiles)
{
    // Removes the LocalEnglish element of both types.
    for (const char* guid : {"2000600000", "2000600070"})
        editShipType(QLatin1String(guid), "Standard/LocalEnglish", std::nullopt);
    // An empty element counts as no name.
    setShipName(QStringLiteral("2000600070"), "LocalEnglish", QString());

    EXPECT_EQ(run().size(), 3);

    const struct
    {
        const char* folder;
        const char* guid;
    } types[] = {{"Flaggschiff", "2000600000"}, {"Klipper", "2000600070"}};
    for (const auto& type : types) {
        const QString folder = QLatin1String(type.folder);
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(type.folder) + " " + language);
            const QString text = checkedTextsFile(modFile(folder, textsFile(language)), QLatin1String(type.guid));
            // Every language, German included, falls back to the folder name, which is the German
            // name.
            EXPECT_EQ(text,
                      (std::string_view(language) == "german" ? QStringLiteral("Spezialstart ")
                                                              : QStringLiteral("Special start "))
                          + folder);
        }
        EXPECT_EQ(QDir(modFile(folder, QStringLiteral("data/config/gui"))).entryList(QDir::Files).size(), 11);
        const QJsonObject descriptor =
            QJsonDocument::fromJson(readBytes(modFile(folder, QStringLiteral("modinfo.json")))).object();
        EXPECT_EQ(descriptor.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("English")).toString(),
                  folder);
    }
    // The asset is the same as when English names are present.
    EXPECT_EQ(readBytes(modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/export/main/asset/assets.xml"))),
              fixture(QStringLiteral("golden/klipper_assets.xml")));
}

// ---- earlier output that is already as it would be written --------------------------

// The time of last change of every file below the folder.
QMap<QString, QDateTime> changeTimes(const QString& folder)
{
    // Modification time of every file below folder, keyed by relative path.
    QMap<QString, QDateTime> times;
    for (const QString& file : filesBelow(folder))
        times.insert(file, QFileInfo(folder + QLatin1Char('/') + file).lastModified());
    return times;
}

// Backdates every file below folder to a fixed moment, so any file the next run writes anew shows
// a different time.
void setOldChangeTimes(const QString& folder)
{
    for (const QString& file : filesBelow(folder)) {
        QFile handle(folder + QLatin1Char('/') + file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            handle.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    }
}

TEST_F(ModWriterTest, AFolderAlreadyAsItWouldBeWrittenStaysInPlace)
{
    run();
    const QString klipper = mods + QStringLiteral("/[StartShips] Klipper");
    const QString values_ = mods + QStringLiteral("/[StartShips] Values");
    setOldChangeTimes(klipper);
    setOldChangeTimes(values_);
    const QMap<QString, QDateTime> klipperTimes = changeTimes(klipper);
    const QMap<QString, QDateTime> valuesTimes = changeTimes(values_);

    // Other start money: only the values folder differs from what lies there.
    values.startMoneyPlenty = QStringLiteral("90000");
    run();
    // Klipper was left in place: every file still has its backdated time.
    EXPECT_EQ(changeTimes(klipper), klipperTimes);
    for (auto it = valuesTimes.begin(); it != valuesTimes.end(); ++it)
        EXPECT_NE(QFileInfo(values_ + QLatin1Char('/') + it.key()).lastModified(), it.value())
            << it.key().toStdString();
    // The new start money appears in the values descriptor.
    EXPECT_TRUE(readBytes(values_ + QStringLiteral("/modinfo.json")).contains("90000"));
    EXPECT_EQ(entriesOf(mods),
              (QStringList{QStringLiteral("[StartShips] Flaggschiff"), QStringLiteral("[StartShips] Klipper"),
                           QStringLiteral("[StartShips] Values")}));

    // What lies there is what a run into an empty mods folder writes.
    const QMap<QString, QByteArray> kept = snapshot(mods);
    QDir(mods).removeRecursively();
    QDir().mkpath(mods);
    run();
    EXPECT_EQ(snapshot(mods), kept);
}

// A run that would write what is there already writes nothing: no mod file
// and no working file is touched, and the editing history stays (a change
// taken back since the last run can still be made again).
TEST_F(ModWriterTest, ARunWithNothingChangedWritesNothingAndKeepsTheHistory)
{
    // Set by the run: false when it wrote something, true when all output already matched.
    bool unchanged = true;
    options.unchanged = &unchanged;
    QStringList first = run();
    EXPECT_FALSE(unchanged);

    // A change and its undo: the history holds a step to make again, and
    // the inputs are those of the run.
    WorkingFiles files(xml + QLatin1Char('/'));
    files.setHistoryEnabled(true);
    const QByteArray fleetAtRun = readBytes(xml + QStringLiteral("/StartShips.xml"));
    // Adds a Klipper and takes it back, so the fleet file is again as it was at the run while a
    // redo step is waiting.
    ASSERT_EQ(addShip(files, QStringLiteral("2000600070")).outcome, AddShipOutcome::Added);
    ASSERT_EQ(EditHistory(xml).undo().outcome, EditHistory::Outcome::Done);
    ASSERT_EQ(readBytes(xml + QStringLiteral("/StartShips.xml")), fleetAtRun);
    ASSERT_TRUE(historyCanRedo(EditHistory::folderOf(xml)));

    // Backdating these files shows below whether the run wrote any of them.
    const QStringList workingFiles{QStringLiteral("CurrFiles.xml"), QStringLiteral("Properties.xml"),
                                   QStringLiteral("Active.png"), QStringLiteral("ModRun.json")};
    for (const QString& name : workingFiles) {
        QFile handle(xml + QLatin1Char('/') + name);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite)) << name.toStdString();
        ASSERT_TRUE(
            handle.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    }
    // A player's own folder with the tag beside ours changes nothing of it.
    writeBytes(mods + QStringLiteral("/[StartShips] meine Notizen/notes.txt"), "mine");
    // The status sees the inputs of the last run despite the undone edit and the player's folder.
    EXPECT_EQ(modStatus(files, mods, values).state, ModState::Current);
    const QMap<QString, QDateTime> modTimes = changeTimes(mods);
    const QMap<QString, QByteArray> before = state();

    QStringList again = run();
    EXPECT_TRUE(unchanged);
    // Both lists are sorted, so only the set of folders is compared.
    first.sort();
    again.sort();
    EXPECT_EQ(again, first);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(changeTimes(mods), modTimes);
    for (const QString& name : workingFiles)
        EXPECT_EQ(QFileInfo(xml + QLatin1Char('/') + name).lastModified(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)))
            << name.toStdString();
    EXPECT_TRUE(historyCanRedo(EditHistory::folderOf(xml)));
    // With true as its third argument, the summary reports that there was nothing to do.
    EXPECT_TRUE(modRunSummary(again, {}, true).startsWith(QStringLiteral("Nichts zu tun")));

    // The change made again, or other start values: a real run, which ends the history.
    for (const bool redo : {true, false}) {
        if (redo)
            ASSERT_EQ(EditHistory(xml).redo().outcome, EditHistory::Outcome::Done);
        else
            values.kontorMaxStack = QStringLiteral("130");
        run();
        EXPECT_FALSE(unchanged);
        EXPECT_FALSE(historyCanRedo(EditHistory::folderOf(xml)));
    }
}

// Each kind of change to the Klipper folder makes the next run write the whole folder again.
TEST_F(ModWriterTest, AFolderThatDiffersInAnyWayIsWrittenAnew)
{
    run();
    const QString klipper = mods + QStringLiteral("/[StartShips] Klipper");
    const QMap<QString, QByteArray> written = snapshot(klipper);
    // clang-format off
    const struct { const char* name; std::function<void()> change; } cases[] = {
        {"a byte changed", [&] {
             QByteArray texts = readBytes(klipper + QStringLiteral("/data/config/gui/texts_german.xml"));
             // Overwrites a byte close to the end of the texts file.
             texts[texts.size() - 3] = 'X';
             writeBytes(klipper + QStringLiteral("/data/config/gui/texts_german.xml"), texts);
         }},
        {"a file more", [&] { writeBytes(klipper + QStringLiteral("/data/notes.txt"), "mine"); }},
        {"a file less", [&] { QFile::remove(klipper + QStringLiteral("/data/config/gui/texts_korean.xml")); }},
        {"a folder more", [&] { QDir().mkpath(klipper + QStringLiteral("/data/empty")); }},
        {"a file cut short", [&] {
             const QString icon = klipper + QStringLiteral("/data/icon/icon_Klipper.png");
             writeBytes(icon, readBytes(icon).chopped(1));
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Backdated, so a rewrite of the folder shows on modinfo.json, which no case touches.
        setOldChangeTimes(klipper);
        c.change();
        run();
        // The same bytes and the same set of files as first written: extras are removed and
        // missing files are written.
        EXPECT_EQ(snapshot(klipper), written);
        EXPECT_NE(QFileInfo(klipper + QStringLiteral("/modinfo.json")).lastModified(),
                  QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        // The staging folder the run works in is gone once the run ends.
        EXPECT_FALSE(QFileInfo::exists(mods + QStringLiteral("/-larkspool-staging")));
    }
}

// A folder that lies as the last run left it lends the files that stay the
// same to the folder written now: they get a second name and are neither
// written nor flushed again. Where that cannot be done they are written.
// Either way the folder holds what a folder written whole holds.
TEST_F(ModWriterTest, AChangedTypeWritesAndFlushesOnlyTheFilesThatDiffer)
{
    const QString klipper = mods + QStringLiteral("/[StartShips] Klipper");
    const auto speed = [this](const char* value) {
        editShipType(QStringLiteral("2000600070"), "Walking/ForwardSpeed", QLatin1String(value));
    };
    // Number of sync calls one run makes, as counted by the file fault hooks; a written file is
    // flushed, a lent one is not.
    const auto flushedByRun = [this] {
        file_faults::clear();
        run();
        return file_faults::calls(platform_files::Call::Sync);
    };
    run();
    // Files in a Klipper folder; with 14 files and only the asset changed, 13 of them can be lent.
    const int files = int(filesBelow(klipper).size());
    ASSERT_GT(files, 2);

    // Removed by hand, so written whole.
    speed("11");
    QDir(klipper).removeRecursively();
    // Baseline: a folder written from nothing flushes every one of its files.
    const int whole = flushedByRun();
    const QMap<QString, QByteArray> atEleven = snapshot(klipper);

    // Only its asset differs from the folder there. Windows lends no files
    // (the run makes no hard links there): it writes every file again.
    speed("12");
    const int changed = flushedByRun();
#ifdef Q_OS_WIN
    EXPECT_EQ(changed, whole);
#else
    // One sync fewer for each lent file, so with 14 files whole − changed = 13.
    EXPECT_EQ(whole - changed, files - 1);
#endif
    EXPECT_NE(snapshot(klipper), atEleven);
    speed("11");
    // Going back to 11 lends the same files from the folder written at 12, so the same number of
    // files is flushed.
    EXPECT_EQ(flushedByRun(), changed);
    EXPECT_EQ(snapshot(klipper), atEleven);

#ifndef Q_OS_WIN
    // A file that cannot be linked (the second file made: the first is the
    // asset) is written instead.
    speed("12");
    file_faults::clear();
    // The second create call fails with EXDEV, the cross-device link error, so that one file is
    // written and flushed instead: one sync more.
    file_faults::inject(platform_files::Call::Create, 2, EXDEV);
    run();
    EXPECT_EQ(file_faults::calls(platform_files::Call::Sync), changed + 1);
    file_faults::clear();
    speed("11");
    run();
    // The folder still ends exactly as a folder written whole.
    EXPECT_EQ(snapshot(klipper), atEleven);

    // A link to a copy elsewhere, times kept, lies "as left" too; it lends
    // nothing, since what lies elsewhere was not made durable by the run.
    const QString copy = temp.path() + QStringLiteral("/elsewhere");
    // Copies each file elsewhere with the same modification time, so the folder looks as the last
    // run left it.
    for (const QString& file : filesBelow(klipper)) {
        writeBytes(copy + QLatin1Char('/') + file, readBytes(klipper + QLatin1Char('/') + file));
        QFile copied(copy + QLatin1Char('/') + file);
        ASSERT_TRUE(copied.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copied.setFileTime(QFileInfo(klipper + QLatin1Char('/') + file).lastModified(),
                                       QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir(klipper).removeRecursively());
    // Klipper becomes a symbolic link to the copy.
    ASSERT_TRUE(QFile::link(copy, klipper));
    ASSERT_TRUE(modStatus(WorkingFiles(xml + QLatin1Char('/')), mods, values)
                    .intactFolders.contains(QStringLiteral("[StartShips] Klipper")));
    speed("12");
    // Nothing is lent: every file is written and flushed, as in the baseline.
    EXPECT_EQ(flushedByRun(), whole);
    // The link is replaced by a real folder.
    EXPECT_FALSE(QFileInfo(klipper).isSymLink());
#endif
}

// The values mod carries Values.png as it is when it is a 128 x 128 PNG;
// a run that finds the bytes an earlier run took over takes them again
// (without reading them again), any other picture is read and, at another
// size, scaled, every time.
TEST_F(ModWriterTest, TheValuesPictureIsTakenOverOrScaledOnEveryRun)
{
    const QString picturePath = xml + QStringLiteral("/Values.png");
    const QString descriptorPath = modFile(QStringLiteral("Values"), QStringLiteral("modinfo.json"));
    // Decodes the Base64 Image of the values descriptor.
    const auto carried = [&] {
        return QByteArray::fromBase64(QJsonDocument::fromJson(readBytes(descriptorPath))
                                          .object()
                                          .value(QStringLiteral("Image"))
                                          .toString()
                                          .toLatin1());
    };
    const auto changeAType = [this](const QString& speed) {
        editShipType(QStringLiteral("2000600070"), "Walking/ForwardSpeed", speed);
    };
    const QByteArray delivered = readBytes(picturePath);
    run();
    EXPECT_EQ(carried(), delivered);
    changeAType(QStringLiteral("11"));
    run();
    // After another type changed, the values picture carried is still the delivered bytes.
    EXPECT_EQ(carried(), delivered);

    // A picture of another size goes out scaled, on the first run and on the next.
    QImage small(64, 64, QImage::Format_ARGB32);
    small.fill(QColor(20, 120, 200, 255));
    const QByteArray smallPng = pngOf(small);
    writeBytes(picturePath, smallPng);
    run();
    const QByteArray scaled = carried();
    EXPECT_NE(scaled, smallPng);
    // Scaled up to 128 x 128, the single colour is unchanged at the centre.
    EXPECT_EQ(QImage::fromData(scaled).size(), QSize(128, 128));
    EXPECT_EQ(QImage::fromData(scaled).pixelColor(64, 64), QColor(20, 120, 200, 255));
    changeAType(QStringLiteral("12"));
    run();
    // The next run scales the 64 x 64 picture again and gets the same bytes.
    EXPECT_EQ(carried(), scaled);

    // Back to the delivered picture: taken over again.
    writeBytes(picturePath, delivered);
    run();
    EXPECT_EQ(carried(), delivered);
}

// ---- the check of a written folder ------------------------------------------------

TEST_F(ModWriterTest, SelfCheckRejectsBrokenFiles)
{
    // Each case copies the good Klipper folder, overwrites one file and expects checkModFolder to
    // refuse the copy, naming that file.
    run();
    const QString good = mods + QStringLiteral("/[StartShips] Klipper");
    const QByteArray descriptor = readBytes(good + QStringLiteral("/modinfo.json"));
    const QByteArray smallPng = pngOf(QImage(64, 64, QImage::Format_ARGB32));
    const QByteArray image =
        QJsonDocument::fromJson(descriptor).object().value(QStringLiteral("Image")).toString().toLatin1();

    // clang-format off
    const struct { const char* name; QString file; QByteArray bytes; } cases[] = {
        {"assets.xml not well-formed", QStringLiteral("data/config/export/main/asset/assets.xml"), "<ModOps><ModOp>"},
        {"texts not well-formed", QStringLiteral("data/config/gui/texts_german.xml"), "<ModOps>\r\n<Text>A</Txt>\r\n</ModOps>\r\n"},
        {"Korean texts not well-formed", QStringLiteral("data/config/gui/texts_korean.xml"), "<ModOps>\r\n<ModOp Type=\"add\">\r\n<Text>A</Text>\r\n</ModOps>\r\n"},
        {"descriptor not JSON", QStringLiteral("modinfo.json"), descriptor.left(descriptor.size() / 2)},
        {"descriptor keys reordered", QStringLiteral("modinfo.json"),
         QByteArray(descriptor).replace("\"Version\"", "\"Tmp\"").replace("\"ModID\"", "\"Version\"").replace("\"Tmp\"", "\"ModID\"")},
        {"descriptor picture 64 x 64", QStringLiteral("modinfo.json"), QByteArray(descriptor).replace(image, smallPng.toBase64())},
        {"descriptor picture not Base64", QStringLiteral("modinfo.json"), QByteArray(descriptor).replace(image, "%%%")},
        {"icon 64 x 64", QStringLiteral("data/icon/icon_Klipper.png"), smallPng},
    };
    // clang-format on
    EXPECT_NO_THROW(checkModFolder(good, QStringLiteral("[StartShips] Klipper")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy folder named after it, so the cases do not affect each
        // other.
        const QString copy = temp.path() + QStringLiteral("/check/") + QLatin1String(c.name);
        for (const QString& file : filesBelow(good))
            writeBytes(copy + QLatin1Char('/') + file, readBytes(good + QLatin1Char('/') + file));
        writeBytes(copy + QLatin1Char('/') + c.file, c.bytes);
        try {
            checkModFolder(copy, QStringLiteral("[StartShips] Klipper"));
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            // Only the file name, the last part of the relative path, must appear in the message.
            EXPECT_TRUE(error.message().contains(QDir::fromNativeSeparators(c.file).section(QLatin1Char('/'), -1)))
                << error.message().toStdString();
        }
    }
}

// ---- a commit interrupted by a crash ------------------------------------------------

// Earlier output (a run of an earlier program version with other start
// values, so that every folder is written anew, and a hand-made folder), and
// what a complete run over it leaves.
struct CommitScenario
{
    // The state before the second run, in which every earlier folder is to be replaced.
    QMap<QString, QByteArray> earlier;
    // The state after a complete run over the earlier one.
    QMap<QString, QByteArray> complete;
};

CommitScenario prepareCommitScenario(ModWriterTest& t)
{
    const StartConditionTexts wanted = t.values;
    const DescriptorSettings descriptor = t.options.descriptor;
    t.values = {QStringLiteral("75"), QStringLiteral("75000"), QStringLiteral("50000"), QStringLiteral("25000")};
    t.options.descriptor.version = QStringLiteral("18.3.6.16");
    // Runs with the older version and the start values 75, 75000, 50000 and 25000.
    t.run();
    // A folder of a still earlier run, known by the program's descriptor.
    writeBytes(t.mods + QStringLiteral("/[StartShips] Schoner/modinfo.json"),
               QStringLiteral(R"({"ModID": "StartShips Schoner", "CreatorContact": "%1"})")
                   .arg(DescriptorSettings::forThisBuild().creatorContact)
                   .toUtf8());
    t.values = wanted;
    t.options.descriptor = descriptor;
    CommitScenario scenario;
    scenario.earlier = t.state();
    t.run();
    scenario.complete = t.state();
    return scenario;
}

// Puts the mods folder and the working files back to a recorded state.
void restoreState(ModWriterTest& t, const QMap<QString, QByteArray>& state)
{
    // Empties mods and removes any journal, so recover finds nothing left over from the previous
    // case.
    QDir(t.mods).removeRecursively();
    QDir().mkpath(t.mods);
    QFile::remove(FileTransaction::journalPath(t.xml));
    for (auto it = state.begin(); it != state.end(); ++it) {
        // Keys starting with mods/ go under the game folder; XMLF/ keys go under the temporary
        // root.
        const QString path = t.temp.path()
            + (it.key().startsWith(QLatin1String("mods/")) ? QStringLiteral("/Anno 1800/") + it.key()
                                                           : QLatin1Char('/') + it.key());
        // "<dir>" entries become folders, and a null value creates no file where none exists.
        if (it.value() == "<dir>")
            QDir().mkpath(path);
        else if (!it.value().isNull() || QFileInfo::exists(path))
            writeBytes(path, it.value());
    }
}

// Every folder of the program the game would load holds its descriptor: a
// folder is moved as a whole or not at all.
void expectNoHalfFolder(const QString& mods)
{
    for (const QString& name : QDir(mods).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name.startsWith(QLatin1Char('-')))
            continue; // skipped by the game's loader
        // Folder names must carry the tag or be Other Mod, and each folder must hold its
        // descriptor.
        EXPECT_TRUE(name.startsWith(QStringLiteral("[StartShips]")) || name == QLatin1String("Other Mod"))
            << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(mods + QLatin1Char('/') + name + QStringLiteral("/modinfo.json")))
            << name.toStdString();
    }
}

// Ten kill points, each tried twice: once recovered at the next start and once finished by the
// next run.
TEST_F(ModWriterTest, ARunKilledAtAnyCommitStepIsFinishedByTheNextStartOrTheNextRun)
{
    const CommitScenario scenario = prepareCommitScenario(*this);
    ASSERT_NE(scenario.earlier, scenario.complete);
    // Four earlier folders (Flaggschiff, Klipper, Schoner, Values), three new ones.
    std::vector<std::pair<ModCommitStep, int>> steps;
    // Four earlier folders move out and three new ones move in; then the three working files are
    // written.
    for (int i = 0; i < 4; ++i)
        steps.emplace_back(ModCommitStep::MoveOldFolder, i);
    for (int i = 0; i < 3; ++i)
        steps.emplace_back(ModCommitStep::MoveNewFolder, i);
    steps.emplace_back(ModCommitStep::WriteCurrFiles, 0);
    steps.emplace_back(ModCommitStep::WriteProperties, 0);
    steps.emplace_back(ModCommitStep::WriteActivePicture, 0);

    for (const bool nextRun : {false, true}) {
        for (const auto& [step, index] : steps) {
            SCOPED_TRACE(testing::Message()
                         << (nextRun ? "next run" : "next start") << ", step " << int(step) << " #" << index);
            restoreState(*this, scenario.earlier);
            bool sawStaging = false;
            // Checked before every step the run reaches: the staging folder exists and no folder
            // the game sees is half moved.
            options.beforeCommitStep = [&, step = step, index = index](ModCommitStep s, int i) {
                // The output waits where the game does not look.
                sawStaging = sawStaging || QFileInfo(mods + QStringLiteral("/-larkspool-staging/new")).isDir();
                expectNoHalfFolder(mods);
                if (s == step && i == index)
                    throw SimulatedKill{};
            };
            // The run ends at the chosen step with the simulated kill.
            EXPECT_THROW(run(), SimulatedKill);
            EXPECT_TRUE(sawStaging);
            expectNoHalfFolder(mods);
            options.beforeCommitStep = nullptr;

            if (nextRun)
                run();
            else
                EXPECT_TRUE(FileTransaction::recover(xml));
            // Either way the result is exactly the complete run's state; staging is part of the
            // comparison, so nothing may be left over.
            EXPECT_EQ(state(), scenario.complete);
        }
    }
}

TEST_F(ModWriterTest, ACrashBeforeTheCommitPointLeavesTheEarlierSetAndTheNextRunClearsItsStaging)
{
    const CommitScenario scenario = prepareCommitScenario(*this);
    restoreState(*this, scenario.earlier);
    // Stops the run just before its journal is written, while nothing is committed yet.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeJournal)
            throw SimulatedKill{};
    });
    EXPECT_THROW(run(), SimulatedKill);
    FileTransaction::setObserver(nullptr);

    // With no journal there is nothing to finish, and recover reports that.
    EXPECT_FALSE(FileTransaction::recover(xml));
    // The earlier set and working files; the built output lies in the staging
    // folder, which the game skips.
    QMap<QString, QByteArray> withoutStaging;
    const auto now = state();
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!it.key().startsWith(QStringLiteral("mods/-larkspool-staging")))
            withoutStaging.insert(it.key(), it.value());
    }
    // Apart from staging, nothing has moved.
    EXPECT_EQ(withoutStaging, scenario.earlier);
    EXPECT_TRUE(QFileInfo(mods + QStringLiteral("/-larkspool-staging")).isDir());

    // Leftovers of the staging folders of earlier versions go as well.
    writeBytes(mods + QStringLiteral("/.larkspool-staging-a1B2c3/new/[StartShips] Klipper/modinfo.json"), "{}");
    run();
    // The complete state has no staging entries, so the run removed both staging folders.
    EXPECT_EQ(state(), scenario.complete);
}

TEST_F(ModWriterTest, AFailedUndoSaysWhatIsTrueAndTheNextStartFinishesIt)
{
    const CommitScenario scenario = prepareCommitScenario(*this);
    restoreState(*this, scenario.earlier);
    // The second new folder cannot be moved; undoing then writes its journal
    // (one rename) and fails at its first move back.
    options.beforeCommitStep = [](ModCommitStep s, int i) {
        // The second rename after this point fails with EIO, and the step itself throws.
        if (s == ModCommitStep::MoveNewFolder && i == 1) {
            file_faults::inject(platform_files::Call::Rename, 2, EIO);
            throw Error(QStringLiteral("injected failure"));
        }
    };
    const QString message = runExpectingError();
    file_faults::clear();
    options.beforeCommitStep = nullptr;

    // The message gives the cause first, then reports the failed undo with the system's I/O error
    // text.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Modifikation wurde nicht erzeugt.\ninjected failure")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Ein-/Ausgabefehler"))) << message.toStdString();
    // It says the next start will finish the job; it does not claim the mods stayed unchanged and
    // does not show the staging path.
    EXPECT_TRUE(message.contains(QStringLiteral("beim nächsten Start"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("bleiben unverändert"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("/old"))) << message.toStdString();

    // The next start puts the earlier set back; the next run writes the new one.
    EXPECT_TRUE(FileTransaction::recover(xml));
    QMap<QString, QByteArray> withoutStaging;
    const auto now = state();
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!it.key().startsWith(QStringLiteral("mods/-larkspool-staging")))
            withoutStaging.insert(it.key(), it.value());
    }
    // recover put the earlier set back; only staging remains.
    EXPECT_EQ(withoutStaging, scenario.earlier);
    run();
    EXPECT_EQ(state(), scenario.complete);
}

TEST_F(ModWriterTest, AJournalThatCannotBeRemovedAfterARunIsFinishedQuietly)
{
    const CommitScenario scenario = prepareCommitScenario(*this);
    restoreState(*this, scenario.earlier);
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        // The first remove after this point fails, so the journal cannot be deleted.
        if (point.stage == CommitPoint::BeforeJournalRemoval)
            file_faults::inject(platform_files::Call::Remove, 1, EIO);
    });
    // The run counts as made: the failed removal does not surface as an error.
    EXPECT_NO_THROW(run());
    FileTransaction::setObserver(nullptr);
    // The run is made; its journal and staging folder wait for the next start.
    EXPECT_TRUE(QFileInfo::exists(FileTransaction::journalPath(xml)));
    EXPECT_TRUE(QFileInfo(mods + QStringLiteral("/-larkspool-staging")).isDir());
    expectNoHalfFolder(mods);

    // recover finds the journal and clears it along with the staging folder, leaving the complete
    // state, which the following run leaves alone.
    EXPECT_TRUE(FileTransaction::recover(xml));
    EXPECT_EQ(state(), scenario.complete);
    run();
    EXPECT_EQ(state(), scenario.complete);
}

} // namespace
