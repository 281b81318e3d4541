// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the font carried as Qt resources: every icon the catalogues
// name exists, every picture has the size the window lays out and an alpha
// channel, and the embedded font registers as bold "Heuristica".

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QStringList>

#include <pugixml.hpp>

namespace {

using larkspool::test::datapackDir;

// The font database needs a GUI application object.
void ensureGuiApplication()
{
    // argc and argv are static because the application object keeps references to them for its
    // whole life. Locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "test_art";
    static char* argv[] = {name, nullptr};
    // The object is created at most once per test process and never deleted, so later tests in the
    // same binary reuse it. When any application object already exists, nothing new is created.
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

// Icon names of the delivered goods, grouped as the product picker groups them.
const char* const kGoodIcons[] = {
    // Rohstoff
    "icon_cereals_2",
    "icon_meat_raw",
    "icon_hops",
    "icon_potatoes",
    "icon_wool",
    "icon_pigs",
    "icon_fur",
    "icon_grapes",
    "icon_pepper",
    "icon_cane_sugar_1",
    "icon_tobacco",
    "icon_cotton",
    "icon_cocoa",
    "icon_caoutchouc",
    "icon_coffee_beans",
    "icon_corn",
    "icon_alpaca_wool",
    "icon_banana",
    "icon_pearls",
    "icon_fishoil",
    "icon_reindeer_meat",
    "icon_goose_feathers",
    "icon_bear_fur",
    "icon_husky",
    "icon_whale_oil_2",
    "icon_seal_skin",
    "icon_sleeping_bags",
    "icon_fur_parka",
    "icon_sled_frame",
    "icon_hibiscus_farm",
    "icon_linen_farm",
    "icon_teff_grass",
    "icon_indigo",
    "icon_spices",
    "icon_beeswax",
    "icon_watusi",
    "icon_salt",
    "icon_paper",
    "icon_seafood",
    "icon_cinamon",
    "icon_coconut",
    "icon_citrus",
    "icon_cellulose",
    "icon_wood_resin",
    "icon_cherry_wood",
    "icon_dung",
    "icon_herbs_with_flower",
    "icon_nandu_leather",
    "icon_nandu_feathers",
    "icon_sheep_milk",
    "icon_orchid",
    "icon_squid",
    "icon_minerals",
    // Baustoff
    "icon_wood_log",
    "icon_reinforced_concrete",
    "icon_wooden_planks",
    "icon_bricks",
    "icon_glass_window_3",
    "icon_clay",
    "icon_beams",
    "icon_weapons",
    "icon_advanced_weaponry",
    "icon_wansa_wood",
    "icon_mud_bricks",
    "icon_elevator",
    "icon_aluminium",
    // Markt
    "icon_fish",
    "icon_soap_2",
    "icon_fur_coats",
    "icon_light_bulb",
    "icon_sewing_machine",
    "icon_bread",
    "icon_beer",
    "icon_canned_goulash",
    "icon_schnapps_4",
    "icon_meat_sausage",
    "icon_champagne",
    "icon_steam_carriage",
    "icon_working_cloth",
    "icon_high_wheeler",
    "icon_pocket_watch",
    "icon_glasses",
    "icon_phonographs",
    "icon_jewelry",
    "icon_poncho",
    "icon_bowler_hat",
    "icon_rum_barrel",
    "icon_chocolate",
    "icon_coffe_cup",
    "icon_fried_bananas",
    "icon_burrito",
    "icon_cigars",
    "icon_pemmican",
    "icon_oil_lamps",
    "icon_sled",
    "icon_goat_milk",
    "icon_dried_meat",
    "icon_traditional_clothing",
    "icon_hibiscus_tea",
    "icon_ceramics",
    "icon_tapestries",
    "icon_wat_stew",
    "icon_tobacco_pipes",
    "icon_scriptures",
    "icon_lanterns",
    "icon_leather_shoes",
    "icon_suits",
    "icon_telephones",
    "icon_jam",
    "icon_shampoo",
    "icon_lemonade",
    "icon_souvenir",
    "icon_cookie",
    "icon_atole",
    "icon_fertilizer_good",
    "icon_tabasco_sauce",
    "icon_ventilator",
    "icon_jalea",
    "icon_icecream_cone",
    "icon_mezcal",
    "icon_ballsports",
    "icon_perfume",
    "icon_scooter",
    "icon_dropgood_bomb_b",
    "icon_dropgood_seamines",
    "icon_dropgood_pamphlets",
    "icon_dropgood_care_packages",
    "icon_dropgood_water",
    // Mine
    "icon_niter",
    "icon_quartz_sand",
    "icon_coal",
    "icon_iron",
    "icon_tin_ore",
    "icon_copper",
    "icon_cement",
    "icon_gold_ore",
    "icon_gas_red",
    "icon_bauxit",
    "icon_helium",
    // Zwischenprodukt
    "icon_sail",
    "icon_chassis",
    "icon_goulash_01",
    "icon_steel",
    "icon_dynamite",
    "icon_steam_machine",
    "icon_brass",
    "icon_tallow",
    "icon_flour",
    "icon_malt",
    "icon_glass",
    "icon_inlay",
    "icon_carbon_filament",
    "icon_gold",
    "icon_felt",
    "icon_sugar",
    "icon_cotton_fur",
    "icon_gasoline",
    "icon_linen_fabric",
    "icon_teff_flour",
    "icon_candles",
    "icon_lacquer",
    "icon_ethanol",
    "icon_celluloid",
    "icon_industrial_lubricant_a",
    "icon_extinguisher",
    "icon_police_equipment",
    "icon_medicine",
    "icon_electric_cable_3",
    "icon_costumes",
    "icon_pigments",
    "icon_motor",
    "icon_film_role",
};

// Ten ship icons, one per ship type. The first test checks them for distinctness and the second
// for size and alpha.
const char* const kShipIcons[] = {
    "icon_ship_commandship", "icon_ship_gunboat",  "icon_ship_liner",   "icon_ship_frigatte", "icon_ship_battlecruiser",
    "icon_ship_monitor",     "icon_ship_schooner", "icon_ship_clipper", "icon_ship_collier",  "icon_airship_artic",
};

// Pictures the window draws next to the goods and ship icons. No catalogue names them, so only the
// size and alpha test below covers them.
const char* const kSpecialIcons[] = {"NoIcon", "Slots", "Star", "Ja", "Nein", "Values"};

// Maps an icon name to its resource path: "icon_wool" gives ":/images/collection/icon_wool.png".
// Every existence and image check goes through this one path pattern.
QString collectionPath(const QString& iconName) { return QStringLiteral(":/images/collection/%1.png").arg(iconName); }

// "data/ui/.../icon_dropgood_bomb_b.png" and "icon_wool.png" both name their
// picture by the file name without extension.
QString iconNameOf(const char* iconFilename) { return QFileInfo(QString::fromUtf8(iconFilename)).completeBaseName(); }

// Collects the icon name of each node the XPath selects, in document order. A nested path such as
// ".../drop_goods/icon_dropgood_water.png" yields "icon_dropgood_water", the same as a bare file
// name would.
QStringList iconNamesIn(const QString& file, const char* xpath)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.toStdString().c_str());
    // A parse failure is recorded but does not stop the test. The empty document then selects
    // nothing, so the caller's count checks fail as well and point at the file.
    if (!parsed)
        ADD_FAILURE() << file.toStdString() << ": " << parsed.description();
    QStringList names;
    for (const pugi::xpath_node& node : doc.select_nodes(xpath)) {
        const char* text = node.node().text().as_string();
        // An empty IconFilename adds no name, so it shows up as a lower count in the caller rather
        // than as a lookup of an empty path.
        if (*text)
            names << iconNameOf(text);
    }
    return names;
}

TEST(Art, TheTablesCoverTheWholeCatalogue)
{
    // Guards the table itself: 172 distinct goods and 10 distinct ship types.
    QSet<QString> goods, ships;
    for (const char* n : kGoodIcons)
        goods.insert(QString::fromLatin1(n));
    for (const char* n : kShipIcons)
        ships.insert(QString::fromLatin1(n));
    // The array and the set are counted separately. A name listed twice keeps std::size at 172 but
    // drops the set to 171, which tells a duplicate apart from a missing entry.
    EXPECT_EQ(std::size(kGoodIcons), 172u);
    EXPECT_EQ(goods.size(), 172);
    EXPECT_EQ(ships.size(), 10);
}

TEST(Art, EveryCatalogueIconIsA128PixelPictureWithAlpha)
{
    QStringList names;
    for (const char* n : kGoodIcons)
        names << QString::fromLatin1(n);
    for (const char* n : kShipIcons)
        names << QString::fromLatin1(n);
    for (const char* n : kSpecialIcons)
        names << QString::fromLatin1(n);
    // Every name, the special ones included, must load from the collection folder. ASSERT stops
    // the whole loop at the first missing picture, so later names go unchecked until it exists.
    for (const QString& name : names) {
        const QImage image(collectionPath(name));
        ASSERT_FALSE(image.isNull()) << "missing picture " << collectionPath(name).toStdString();
        EXPECT_EQ(image.size(), QSize(128, 128)) << name.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << name.toStdString();
    }
}

TEST(Art, EveryIconNamedByTheDeliveredCataloguesExists)
{
    const QString products = datapackDir() + QStringLiteral("/Products.xml");
    const QString ships = datapackDir() + QStringLiteral("/Ships.xml");
    // Skipped rather than failed when the data pack is absent, so the pure resource checks in this
    // file still run without it.
    if (!QFileInfo::exists(products) || !QFileInfo::exists(ships))
        GTEST_SKIP() << "delivered catalogues not present";

    const QStringList productIcons = iconNamesIn(products, "/Products/Standard/IconFilename");
    const QStringList shipIcons = iconNamesIn(ships, "/AssetList/Asset/Values/Standard/IconFilename");
    // These counts match the hard-coded tables above, so a catalogue that gains a good also fails
    // here, not only in the existence loop.
    EXPECT_EQ(productIcons.size(), 172);
    EXPECT_EQ(shipIcons.size(), 10);
    for (const QString& name : productIcons + shipIcons)
        EXPECT_TRUE(QFileInfo::exists(collectionPath(name))) << "no picture for " << name.toStdString();
}

// One expected resource with the exact pixel size the layout reserves for it. A larger or smaller
// picture fails; the size is not a minimum.
struct SizedPicture
{
    const char* path;
    int width;
    int height;
};

// clang-format off
const SizedPicture kPictures[] = {
    {":/images/help/Achtung.png", 128, 128},
    {":/images/help/Fehler.png", 128, 128},
    {":/images/help/Frage.png", 128, 128},
    {":/images/help/Information.png", 128, 128},
    {":/images/help/NoXmlError.png", 128, 128},
    {":/images/help/Okay.png", 128, 128},
    {":/images/help/XMLError.png", 128, 128},
    {":/images/help/Header.png", 20, 20},
    {":/images/window/BackImage.png", 1602, 24},
    {":/images/window/BackLeftImage.png", 300, 24},
    {":/images/window/BackLeftLineImage.png", 8, 912},
    {":/images/window/SelectedShipLoadPanel.png", 427, 688},
    {":/images/window/ProductPanelImage.png", 427, 688},
    {":/images/window/AnnoImage.png", 166, 56},
    {":/images/window/WendlecrestImage.png", 200, 24},
    {":/images/window/Image1.png", 53, 54},
    {":/images/window/InfoImage.png", 74, 110},
    {":/images/window/StandardSlotCountImage.png", 24, 24},
    {":/images/window/StandardStackLImitImage.png", 24, 24},
    {":/images/window/StandardSpeedUpImage.png", 24, 24},
    {":/images/window/InfoBackground.png", 1602, 1000},
    {":/images/window/AppIcon.png", 256, 256},
    {":/images/buttons/Reset.png", 24, 24},
    {":/images/info/banner.png", 540, 96},
    {":/images/info/ship.png", 128, 128},
    {":/images/info/crane.png", 128, 128},
};
// clang-format on

TEST(Art, WindowAndDialogPicturesHaveTheirLayoutSizes)
{
    // Each picture must exist, have exactly its listed width and height, and carry an alpha
    // channel. A missing file ends the loop at once.
    for (const SizedPicture& p : kPictures) {
        const QImage image(QString::fromLatin1(p.path));
        ASSERT_FALSE(image.isNull()) << "missing picture " << p.path;
        EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.path;
        EXPECT_TRUE(image.hasAlphaChannel()) << p.path;
    }
}

TEST(Art, EveryCategoryButtonHasItsFourStates)
{
    // Six buttons times four states give 24 pictures named like
    // ":/images/buttons/Mine_pressed.png", and each must be 64 by 48.
    for (const char* button : {"All", "Market", "BuildingMaterial", "Mine", "Rawmaterial", "Intermediate"}) {
        for (const char* state : {"up", "disabled", "pressed", "down"}) {
            const QString path =
                QStringLiteral(":/images/buttons/%1_%2.png").arg(QLatin1String(button), QLatin1String(state));
            const QImage image(path);
            ASSERT_FALSE(image.isNull()) << "missing picture " << path.toStdString();
            EXPECT_EQ(image.size(), QSize(64, 48)) << path.toStdString();
            EXPECT_TRUE(image.hasAlphaChannel()) << path.toStdString();
        }
    }
}

TEST(Art, TheStarOverlayIsTransparentOutsideTheLowerLeftCorner)
{
    // Converting to ARGB32 makes qAlpha read a real alpha byte, whatever pixel format the PNG
    // decoded to.
    const QImage star = QImage(collectionPath(QStringLiteral("Star"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(star.isNull());
    // Pixel arguments are x then y on the 128-pixel canvas. (100, 20) lies in the upper right
    // quarter and (30, 97) in the lower left.
    EXPECT_EQ(qAlpha(star.pixel(100, 20)), 0);  // upper right
    EXPECT_EQ(qAlpha(star.pixel(64, 64)), 0);   // centre, where the icon shows through
    EXPECT_EQ(qAlpha(star.pixel(30, 97)), 255); // the star itself
}

TEST(Art, CursorFramesAre32PixelsWithTheTipAtTheTopLeft)
{
    // Frames are numbered from 0 and counted up to the first missing file. A gap in the numbering
    // ends the count there, and any later frames go unchecked.
    int frames = 0;
    for (;; ++frames) {
        const QImage frame(QStringLiteral(":/cursors/arrow_%1.png").arg(frames));
        if (frame.isNull())
            break;
        EXPECT_EQ(frame.size(), QSize(32, 32));
        EXPECT_TRUE(frame.hasAlphaChannel());
        // Pixel (1, 2) sits right beside the top-left corner. A non-zero alpha there shows that
        // the arrow tip is drawn at that corner.
        EXPECT_GT(qAlpha(frame.convertToFormat(QImage::Format_ARGB32).pixel(1, 2)), 0) << "frame " << frames;
    }
    // At least four frames, arrow_0 to arrow_3, must exist before the first gap.
    EXPECT_GE(frames, 4);
}

TEST(Art, DataPackPicturesAre128PixelsWithAlpha)
{
    // These two pictures are read from the data pack folder on disk, not from the Qt resources.
    for (const char* name : {"Values.png", "Active.png"}) {
        const QImage image(datapackDir() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(128, 128)) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
}

TEST(Art, TheEmbeddedFontRegistersAsBoldHeuristica)
{
    // Every QFontDatabase call below needs the GUI application object, so it is set up first.
    ensureGuiApplication();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Heuristica-Bold.otf"));
    // A negative id means the font data could not be registered. The family and style lookups
    // after it would then mean nothing, hence ASSERT.
    ASSERT_GE(id, 0);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    ASSERT_TRUE(families.contains(QStringLiteral("Heuristica"))) << families.join(u',').toStdString();
    EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Heuristica")).contains(QStringLiteral("Bold")));
    // The registered weight must be at least QFont::Bold, so a heavier weight also passes.
    EXPECT_GE(QFontDatabase::weight(QStringLiteral("Heuristica"), QStringLiteral("Bold")), int(QFont::Bold));
}

} // namespace
