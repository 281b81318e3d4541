// The mod writer: the folders, files and bytes a run writes for the example
// fleet, which earlier output it replaces, and that a failing run leaves the
// mods folder and the working files exactly as they were.

#include "TestSupport.h"
#include "Unprivileged.h"

#include "data/Error.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "modoutput/ModWriter.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <optional>

#include <unistd.h>

using namespace larkspool;
using namespace larkspool::test;

namespace {

QString modFixtures() { return fixturesDir() + QStringLiteral("/modoutput"); }

QByteArray fixture(const QString& relative) { return readBytes(modFixtures() + QLatin1Char('/') + relative); }

// Every file below `root` (relative path -> bytes) and every folder (-> "<dir>").
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        tree.insert(relative, QFileInfo(path).isDir() ? QByteArray("<dir>") : readBytes(path));
    }
    return tree;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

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
        for (const QString& name : QDir(datapackDir()).entryList(QDir::Files))
            writeBytes(xml + QLatin1Char('/') + name, readBytes(datapackDir() + QLatin1Char('/') + name));
        writeBytes(xml + QStringLiteral("/StartShips.xml"), fixture(QStringLiteral("StartShips.xml")));
        writeBytes(xml + QStringLiteral("/Values.png"), fixture(QStringLiteral("pictures/Values.png")));
        options.pictures.collectionPng = [this](const QString& name) {
            return missingPicture == name ? QByteArray() : fixture(QStringLiteral("pictures/") + name + QStringLiteral(".png"));
        };
        options.descriptor = {QStringLiteral("18.3.6.17"), QStringLiteral("https://wendlecrest.example/larkspool")};
    }

    QStringList run() { return CreateMod(xml, mods, values, options); }

    void failAt(ModCommitStep step, int index)
    {
        options.beforeCommitStep = [step, index](ModCommitStep s, int i) {
            if (s == step && i == index)
                throw Error(QStringLiteral("injected failure"));
        };
    }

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

    QString modFile(const QString& folder, const QString& relative) const
    {
        return mods + QStringLiteral("/[StartShips] ") + folder + QLatin1Char('/') + relative;
    }

    // Changes one element text of a ship type in Ships.xml, or removes the element.
    void editShipType(const QString& guid, const char* path, const std::optional<QString>& text)
    {
        XmlDocument ships = XmlDocument::loadFile(xml + QStringLiteral("/Ships.xml"));
        static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});
        pugi::xml_node element = xml::requireChild(byGuid.selectSingle(ships.root(), {guid}), path, QStringLiteral("test"));
        if (text)
            xml::setText(element, *text);
        else
            element.parent().remove_child(element);
        ships.save(xml + QStringLiteral("/Ships.xml"));
    }

    QMap<QString, QByteArray> state() const
    {
        QMap<QString, QByteArray> all;
        const auto modTree = snapshot(mods);
        for (auto it = modTree.begin(); it != modTree.end(); ++it)
            all.insert(QStringLiteral("mods/") + it.key(), it.value());
        for (const char* name : {"CurrFiles.xml", "Properties.xml", "Active.png", "Ships.xml", "StartShips.xml"})
            all.insert(QStringLiteral("XMLF/") + QLatin1String(name), readBytes(xml + QLatin1Char('/') + QLatin1String(name)));
        return all;
    }

    QTemporaryDir temp;
    QString xml;
    QString mods;
    QString missingPicture;
    StartConditionTexts values{QStringLiteral("120"), QStringLiteral("80000"), QStringLiteral("60000"),
                               QStringLiteral("30000")};
    ModWriterOptions options;
};

// ---- the example fleet: Klipper, Flaggschiff, Flaggschiff ------------------------

TEST_F(ModWriterTest, ExampleFleetWritesExactlyTheGoldenOutput)
{
    const QByteArray shipsBefore = readBytes(xml + QStringLiteral("/Ships.xml"));
    const QByteArray fleetBefore = readBytes(xml + QStringLiteral("/StartShips.xml"));
    const QByteArray propertiesBefore = readBytes(xml + QStringLiteral("/Properties.xml"));

    const QStringList written = run();

    // Ship folders in ascending GUID order, then the values folder; nothing else.
    const QString native = QDir::toNativeSeparators(mods) + QDir::separator();
    EXPECT_EQ(written, (QStringList{native + QStringLiteral("[StartShips] Flaggschiff"),
                                    native + QStringLiteral("[StartShips] Klipper"),
                                    native + QStringLiteral("[StartShips] Values")}));
    EXPECT_EQ(entriesOf(mods), (QStringList{QStringLiteral("[StartShips] Flaggschiff"),
                                            QStringLiteral("[StartShips] Klipper"),
                                            QStringLiteral("[StartShips] Values")}));
    for (const char* ship : {"Flaggschiff", "Klipper"}) {
        const QString name = QLatin1String(ship);
        EXPECT_EQ(filesBelow(mods + QStringLiteral("/[StartShips] ") + name),
                  (QStringList{QStringLiteral("data/config/export/main/asset/assets.xml"),
                               QStringLiteral("data/config/gui/texts_german.xml"),
                               QStringLiteral("data/icon/icon_") + name + QStringLiteral(".png"),
                               QStringLiteral("modinfo.json")}));
    }
    EXPECT_EQ(filesBelow(mods + QStringLiteral("/[StartShips] Values")),
              (QStringList{QStringLiteral("data/config/export/main/asset/assets.xml"), QStringLiteral("modinfo.json")}));

    const struct { QString written; QString golden; } files[] = {
        {modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/config/gui/texts_german.xml")), QStringLiteral("golden/flaggschiff_texts_german.xml")},
        {modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/gui/texts_german.xml")), QStringLiteral("golden/klipper_texts_german.xml")},
        {modFile(QStringLiteral("Klipper"), QStringLiteral("data/config/export/main/asset/assets.xml")), QStringLiteral("golden/klipper_assets.xml")},
        {modFile(QStringLiteral("Flaggschiff"), QStringLiteral("modinfo.json")), QStringLiteral("golden/flaggschiff_modinfo.json")},
        {modFile(QStringLiteral("Values"), QStringLiteral("data/config/export/main/asset/assets.xml")), QStringLiteral("golden/values_assets.xml")},
        {modFile(QStringLiteral("Values"), QStringLiteral("modinfo.json")), QStringLiteral("golden/values_modinfo.json")},
    };
    for (const auto& file : files)
        EXPECT_EQ(readBytes(file.written), fixture(file.golden)) << file.golden.toStdString();

    // The flagship's catalogue upkeep is 0; every written asset says 75.
    const XmlDocument flagship = XmlDocument::loadFile(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("data/config/export/main/asset/assets.xml")));
    EXPECT_EQ(xml::childText(flagship.root(), "ModOp/Asset/Values/ShipMaintenance/Maintenance"), QStringLiteral("75"));
    EXPECT_EQ(xml::childText(flagship.root(), "ModOp/Asset/Values/Standard/IconFilename"),
              QStringLiteral("data/icon/icon_Flaggschiff.png"));

    QByteArray currFiles = fixture(QStringLiteral("golden/CurrFiles.xml"));
    currFiles.replace("@MODS@", QDir::toNativeSeparators(mods).toUtf8()).replace("@SEP@", QDir::toNativeSeparators(QStringLiteral("/")).toUtf8());
    EXPECT_EQ(readBytes(xml + QStringLiteral("/CurrFiles.xml")), currFiles);

    // Only the four New values of Properties.xml change.
    QByteArray properties = propertiesBefore;
    properties.replace("<NewSpare>25000</NewSpare>", "<NewSpare>30000</NewSpare>")
        .replace("<NewMedium>50000</NewMedium>", "<NewMedium>60000</NewMedium>")
        .replace("<NewPlenty>75000</NewPlenty>", "<NewPlenty>80000</NewPlenty>")
        .replace("<NewKontorMaxStack>50</NewKontorMaxStack>", "<NewKontorMaxStack>120</NewKontorMaxStack>");
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Properties.xml")), properties);
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Ships.xml")), shipsBefore);
    EXPECT_EQ(readBytes(xml + QStringLiteral("/StartShips.xml")), fleetBefore);
    // The picture of the last ship type written, unchanged.
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Active.png")), fixture(QStringLiteral("pictures/icon_ship_clipper.png")));
}

TEST_F(ModWriterTest, ValuesFileCarriesEveryFleetEntryAndItsSlotsAsStored)
{
    run();
    const XmlDocument written = XmlDocument::loadFile(modFile(QStringLiteral("Values"), QStringLiteral("data/config/export/main/asset/assets.xml")));
    const XmlDocument fleet = XmlDocument::loadFile(xml + QStringLiteral("/StartShips.xml"));
    const auto items = XPath("/ModOps/ModOp[1]/Ships/Item").nodes(written.root());
    const auto entries = XPath("/ShipList/Standard").nodes(fleet.root());
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(xml::childText(items[i], "Ship"), xml::childText(entries[i], "GUID"));
        EXPECT_EQ(xml::markup(items[i].child("ShipLoad")), xml::markup(entries[i].child("ShipLoad")));
    }
    // The Klipper's slots: loaded, loaded, emptied ("0"), never loaded (empty).
    const auto amounts = XPath("ShipLoad/Item/Amount").nodes(items[0]);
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
    const auto near = [](QRgb actual, int r, int g, int b, int a) {
        return std::abs(qRed(actual) - r) <= 2 && std::abs(qGreen(actual) - g) <= 2 && std::abs(qBlue(actual) - b) <= 2
            && std::abs(qAlpha(actual) - a) <= 2;
    };
    EXPECT_TRUE(near(icon.pixel(64, 40), 200, 30, 30, 255));     // icon only
    EXPECT_EQ(qAlpha(icon.pixel(120, 4)), 0);                    // the icon's transparent corner stays so
    EXPECT_TRUE(near(icon.pixel(10, 110), 255, 200, 0, 255));    // opaque star part covers the icon
    // Half-transparent white over red: source-over.
    EXPECT_TRUE(near(icon.pixel(40, 110), 228, 143, 143, 255)) << std::hex << icon.pixel(40, 110);
    // The descriptor's picture is the plain icon, byte for byte.
    const QJsonObject descriptor = QJsonDocument::fromJson(readBytes(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("modinfo.json")))).object();
    EXPECT_EQ(QByteArray::fromBase64(descriptor.value(QStringLiteral("Image")).toString().toLatin1()),
              fixture(QStringLiteral("pictures/icon_ship_commandship.png")));
}

// ---- earlier output ----------------------------------------------------------------

TEST_F(ModWriterTest, ReplacesEveryStartShipsFolderInAnyCaseAndTouchesNothingElse)
{
    const QMap<QString, QByteArray> kept{
        {QStringLiteral("x [StartShips]/keep.txt"), "kept"},
        {QStringLiteral("Other Mod/modinfo.json"), "{}"},
        {QStringLiteral("[StartShips] notes.txt"), "a file, not a folder"},
    };
    for (auto it = kept.begin(); it != kept.end(); ++it)
        writeBytes(mods + QLatin1Char('/') + it.key(), it.value());
    writeBytes(mods + QStringLiteral("/[startships] x/data/file.xml"), "<old/>");
    writeBytes(mods + QStringLiteral("/[STARTSHIPS]Schoner/modinfo.json"), "{}");
    writeBytes(mods + QStringLiteral("/[StartShips] Flaggschiff/stale.txt"), "from an earlier run");

    run();

    EXPECT_EQ(entriesOf(mods), (QStringList{QStringLiteral("Other Mod"), QStringLiteral("[StartShips] Flaggschiff"),
                                            QStringLiteral("[StartShips] Klipper"), QStringLiteral("[StartShips] Values"),
                                            QStringLiteral("[StartShips] notes.txt"), QStringLiteral("x [StartShips]")}));
    EXPECT_FALSE(QFileInfo::exists(modFile(QStringLiteral("Flaggschiff"), QStringLiteral("stale.txt"))));
    for (auto it = kept.begin(); it != kept.end(); ++it)
        EXPECT_EQ(readBytes(mods + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
}

TEST_F(ModWriterTest, ARunAfterRemovingAShipTypeDropsItsFolder)
{
    run();
    // Keep only the first entry (the Klipper).
    XmlDocument fleet = XmlDocument::loadFile(xml + QStringLiteral("/StartShips.xml"));
    const auto entries = XPath("/ShipList/Standard").nodes(fleet.root());
    fleet.root().remove_child(entries[1]);
    fleet.root().remove_child(entries[2]);
    fleet.save(xml + QStringLiteral("/StartShips.xml"));

    const QStringList written = run();

    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(entriesOf(mods), (QStringList{QStringLiteral("[StartShips] Klipper"), QStringLiteral("[StartShips] Values")}));
    const XmlDocument record = XmlDocument::loadFile(xml + QStringLiteral("/CurrFiles.xml"));
    EXPECT_EQ(XPath("/Files/File").nodes(record.root()).size(), 2u);
    EXPECT_EQ(readBytes(xml + QStringLiteral("/Active.png")), fixture(QStringLiteral("pictures/icon_ship_clipper.png")));
}

// ---- failed runs leave everything as it was --------------------------------------

TEST_F(ModWriterTest, AFailingRunLeavesEarlierOutputAndWorkingFilesUntouched)
{
    struct Case
    {
        const char* name;
        std::function<void(ModWriterTest&)> arrange;
        const char* messagePart;
    };
    const Case cases[] = {
        {"missing ship icon", [](ModWriterTest& t) { t.missingPicture = QStringLiteral("icon_ship_clipper"); }, "icon_ship_clipper"},
        {"missing star", [](ModWriterTest& t) { t.missingPicture = QStringLiteral("Star"); }, "Star"},
        {"catalogue speed removed", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600070"), "Walking/ForwardSpeed", std::nullopt); }, "ForwardSpeed"},
        {"catalogue upkeep removed", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600000"), "ShipMaintenance/Maintenance", std::nullopt); }, "Maintenance"},
        {"fleet type not in catalogue", [](ModWriterTest& t) { t.editShipType(QStringLiteral("2000600070"), "Standard/GUID", QStringLiteral("2000600071")); }, "2000600070"},
        {"values picture missing", [](ModWriterTest& t) { QFile::remove(t.xml + QStringLiteral("/Values.png")); }, "Values.png"},
        {"values picture broken", [](ModWriterTest& t) { writeBytes(t.xml + QStringLiteral("/Values.png"), "not a picture"); }, "Values.png"},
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
    // Earlier output: a successful run with other start values, plus a hand-made folder.
    const StartConditionTexts wanted = values;
    values = {QStringLiteral("75"), QStringLiteral("75000"), QStringLiteral("50000"), QStringLiteral("25000")};
    run();
    writeBytes(mods + QStringLiteral("/[StartShips] Schoner/modinfo.json"), "{}");
    const QByteArray pristineShips = readBytes(xml + QStringLiteral("/Ships.xml"));
    const QByteArray pristineProperties = readBytes(xml + QStringLiteral("/Properties.xml"));
    const QByteArray pristinePicture = readBytes(xml + QStringLiteral("/Values.png"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values = wanted;
        missingPicture.clear();
        options.beforeCommitStep = nullptr;
        writeBytes(xml + QStringLiteral("/Ships.xml"), pristineShips);
        writeBytes(xml + QStringLiteral("/Properties.xml"), pristineProperties);
        writeBytes(xml + QStringLiteral("/Values.png"), pristinePicture);
        if (!QFileInfo(mods + QStringLiteral("/[StartShips] Values")).isDir()) {
            QFile::remove(mods + QStringLiteral("/[StartShips] Values"));
            values = {QStringLiteral("75"), QStringLiteral("75000"), QStringLiteral("50000"), QStringLiteral("25000")};
            run();
            values = wanted;
        }
        c.arrange(*this);
        const auto before = state();

        const QString message = runExpectingError();

        EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die Modifikation wurde nicht erzeugt."))) << message.toStdString();
        const auto after = state();
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(ModWriterTest, EmptyFleetOrMissingModsFolderIsRefusedWithoutWriting)
{
    writeBytes(xml + QStringLiteral("/StartShips.xml"), WorkingFiles::emptyStartShipsBytes());
    const auto before = state();
    EXPECT_TRUE(runExpectingError().contains(QStringLiteral("kein Schiff")));
    EXPECT_EQ(state(), before);

    writeBytes(xml + QStringLiteral("/StartShips.xml"), fixture(QStringLiteral("StartShips.xml")));
    mods = temp.path() + QStringLiteral("/no game/mods");
    EXPECT_TRUE(runExpectingError().contains(QStringLiteral("Mod-Ordner")));
    EXPECT_FALSE(QFileInfo::exists(mods));
}

TEST_F(ModWriterTest, UnwritableModsFolderFailsCleanly)
{
    if (!runsHereWithPermissionsEnforced())
        return;
    writeBytes(mods + QStringLiteral("/[StartShips] Old/modinfo.json"), "{}");
    const auto before = state();
    QFile::setPermissions(mods, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto restore = qScopeGuard(
        [this] { QFile::setPermissions(mods, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); });
    ASSERT_NE(::access(QFile::encodeName(mods).constData(), W_OK), 0) << "folder permissions are not enforced here";
    const QString message = runExpectingError();
    EXPECT_TRUE(message.contains(QStringLiteral("Mod-Ordner"))) << message.toStdString();
    EXPECT_EQ(state(), before);
}

// ---- names from the catalogue ---------------------------------------------------------

TEST_F(ModWriterTest, UnsafeOrCollidingShipNamesAreRefusedBeforeAnythingIsWritten)
{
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
    writeBytes(mods + QStringLiteral("/[StartShips] Old/modinfo.json"), "{}");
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

TEST_F(ModWriterTest, CatalogueTextsAreEscapedWhereTheyAreWritten)
{
    editShipType(QStringLiteral("2000600070"), "Standard/Local", QStringLiteral("Kap & Co's"));
    editShipType(QStringLiteral("2000600070"), "Standard/Name", QStringLiteral("<Clipper> & \"Co\""));
    run();

    const QString folder = QStringLiteral("Kap & Co's");
    EXPECT_TRUE(QFileInfo(modFile(folder, QStringLiteral("data/icon/icon_Kap & Co's.png"))).isFile());
    const QByteArray texts = readBytes(modFile(folder, QStringLiteral("data/config/gui/texts_german.xml")));
    EXPECT_TRUE(texts.contains("\r\n<Text>Spezialstart Kap &amp; Co's</Text>\r\n")) << texts.toStdString();
    const XmlDocument parsedTexts = XmlDocument::loadFile(modFile(folder, QStringLiteral("data/config/gui/texts_german.xml")));
    EXPECT_EQ(xml::childText(parsedTexts.root(), "ModOp/Text/Text"), QStringLiteral("Spezialstart Kap & Co's"));

    const XmlDocument asset = XmlDocument::loadFile(modFile(folder, QStringLiteral("data/config/export/main/asset/assets.xml")));
    EXPECT_EQ(xml::childText(asset.root(), "ModOp/Asset/Values/Standard/Name"), QStringLiteral("<Clipper> & \"Co\""));
    EXPECT_EQ(xml::childText(asset.root(), "ModOp/Asset/Values/Standard/IconFilename"), QStringLiteral("data/icon/icon_Kap & Co's.png"));

    const QJsonObject descriptor = QJsonDocument::fromJson(readBytes(modFile(folder, QStringLiteral("modinfo.json")))).object();
    EXPECT_EQ(descriptor.value(QStringLiteral("ModID")).toString(), QStringLiteral("StartShips Kap & Co's"));
    EXPECT_EQ(descriptor.value(QStringLiteral("ModName")).toObject().value(QStringLiteral("German")).toString(), folder);
}

// ---- the check of a written folder ------------------------------------------------

TEST_F(ModWriterTest, SelfCheckRejectsBrokenFiles)
{
    run();
    const QString good = mods + QStringLiteral("/[StartShips] Klipper");
    const QByteArray descriptor = readBytes(good + QStringLiteral("/modinfo.json"));
    const QImage small(64, 64, QImage::Format_ARGB32);
    QByteArray smallPng;
    {
        QBuffer buffer(&smallPng);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    const QByteArray image = QJsonDocument::fromJson(descriptor).object().value(QStringLiteral("Image")).toString().toLatin1();

    const struct { const char* name; QString file; QByteArray bytes; } cases[] = {
        {"assets.xml not well-formed", QStringLiteral("data/config/export/main/asset/assets.xml"), "<ModOps><ModOp>"},
        {"texts not well-formed", QStringLiteral("data/config/gui/texts_german.xml"), "<ModOps>\r\n<Text>A</Txt>\r\n</ModOps>\r\n"},
        {"descriptor not JSON", QStringLiteral("modinfo.json"), descriptor.left(descriptor.size() / 2)},
        {"descriptor keys reordered", QStringLiteral("modinfo.json"),
         QByteArray(descriptor).replace("\"Version\"", "\"Tmp\"").replace("\"ModID\"", "\"Version\"").replace("\"Tmp\"", "\"ModID\"")},
        {"descriptor picture 64 x 64", QStringLiteral("modinfo.json"), QByteArray(descriptor).replace(image, smallPng.toBase64())},
        {"descriptor picture not Base64", QStringLiteral("modinfo.json"), QByteArray(descriptor).replace(image, "%%%")},
        {"icon 64 x 64", QStringLiteral("data/icon/icon_Klipper.png"), smallPng},
    };
    EXPECT_NO_THROW(checkModFolder(good, QStringLiteral("[StartShips] Klipper")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = temp.path() + QStringLiteral("/check/") + QLatin1String(c.name);
        for (const QString& file : filesBelow(good))
            writeBytes(copy + QLatin1Char('/') + file, readBytes(good + QLatin1Char('/') + file));
        writeBytes(copy + QLatin1Char('/') + c.file, c.bytes);
        try {
            checkModFolder(copy, QStringLiteral("[StartShips] Klipper"));
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QDir::fromNativeSeparators(c.file).section(QLatin1Char('/'), -1)))
                << error.message().toStdString();
        }
    }
}

} // namespace
