// SPDX-License-Identifier: GPL-3.0-or-later
// The delivered working files of the data pack: catalogue content and byte layout.
// Read straight with pugixml so these checks stand on their own.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QByteArray>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The path is assembled at compile time from the fixtures directory macro and ends in a slash, so
// file names are appended directly.
const std::string kPackDir = LARKSPOOL_FIXTURES_DIR "/../../resources/datapack/XMLF/";
// The byte-order mark that some delivered files begin with; each layout case states whether its
// file has it.
const std::string kBom = "\xEF\xBB\xBF";
// The end of the root start tag, shared by the files that declare the schema-instance namespace.
const std::string kXsiRoot = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

// Binary mode keeps every CR byte, so the CRLF checks see the file exactly as stored. A file that
// cannot be opened records a failure and yields an empty string.
std::string readBytes(const std::string& name)
{
    std::ifstream in(kPackDir + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << kPackDir + name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parse failures do not stop the test. The document comes back empty, and later lookups fail with
// their own messages.
pugi::xml_document load(const std::string& name)
{
    pugi::xml_document doc;
    const auto result = doc.load_file((kPackDir + name).c_str());
    EXPECT_TRUE(result) << name << ": " << result.description() << " at offset " << result.offset;
    return doc;
}

// A missing node records a failure and gives an empty string. A comparison with "" therefore
// passes for a missing node, so presence needs its own check where that matters.
std::string text(pugi::xml_node node, const char* path)
{
    const auto found = node.select_node(path);
    EXPECT_TRUE(found) << "missing " << path << " below " << node.name();
    return found ? found.node().text().as_string() : std::string();
}

// Splits at CRLF; fails on a bare LF or CR and when the last line lacks its CRLF.
std::vector<std::string> crlfLines(const std::string& bytes, const std::string& name)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Example: "a\r\nb\r\n" yields {"a", "b"}, while "a\nb\r\n" yields {"a\nb"}, which the
        // stray-break check below then reports.
        const auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << name << ": last line has no CRLF";
            // The unterminated tail is still kept as a line, so the content checks can run on it.
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    // Every CRLF was split off above, so any CR or LF still inside a line is a bare line break.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << name << ": stray line break in line " << i + 1;
    return lines;
}

// ---------------------------------------------------------------- byte layouts

struct LayoutCase
{
    const char* file;
    // Whether the file must begin with kBom.
    bool bom;
    const char* firstLine; // after the BOM, if any
};

// Lets gtest name a case by its file name in failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

class FileLayout : public testing::TestWithParam<LayoutCase>
{};

TEST_P(FileLayout, BomFirstLineAndCrlfEverywhere)
{
    const auto& c = GetParam();
    const auto bytes = readBytes(c.file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind(kBom, 0) == 0, c.bom) << c.file;
    // The BOM is stripped only when it is both expected and present. An unexpected BOM stays in
    // the body, so the first line fails to match as well.
    const auto body = c.bom && bytes.rfind(kBom, 0) == 0 ? bytes.substr(kBom.size()) : bytes;
    const auto lines = crlfLines(body, c.file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.firstLine) << c.file;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Delivered, FileLayout, testing::Values(
    LayoutCase{"Products.xml", true, "<Products>"},
    LayoutCase{"Ships.xml", false, "<?xml version=\"1.0\"?>"},
    LayoutCase{"ShipsOrg.xml", false, "<?xml version=\"1.0\"?>"},
    LayoutCase{"Properties.xml", false, "<?xml version=\"1.0\"?>"},
    LayoutCase{"StartShips.xml", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
    LayoutCase{"CurrFiles.xml", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"}),
    [](const auto& info) { std::string n = info.param.file; return n.substr(0, n.find('.')); });
// clang-format on

// Files saved through a document: one element per line, a tab per level,
// empty elements self-closing. Checked line by line against the nesting.
TEST(FormattedLayout, ShipsAndPropertiesIndentOneTabPerLevel)
{
    for (const char* name : {"Ships.xml", "Properties.xml"}) {
        SCOPED_TRACE(name);
        const auto lines = crlfLines(readBytes(name), name);
        int depth = 0;
        // Index 1 skips the XML declaration, which is not part of the element nesting.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const auto tabs = line.find_first_not_of('\t');
            ASSERT_NE(tabs, std::string::npos) << "blank line " << i + 1;
            const std::string tag = line.substr(tabs);
            const bool closing = tag.rfind("</", 0) == 0;
            // A closing tag stands one level out, so depth drops before its tabs are compared.
            // Example: "<A>" at 0 raises depth to 1, "\t<B/>" stays at 1, and "</A>" drops back to
            // 0 with no tab.
            if (closing)
                --depth;
            EXPECT_EQ(static_cast<int>(tabs), depth) << "line " << i + 1 << ": " << line;
            // One element per line: at most a start tag and its own end tag.
            const auto tags = std::count(tag.begin(), tag.end(), '<');
            // Two '<' are allowed only for an element with its text and its own end tag on one
            // line, such as "<GUID>1</GUID>".
            EXPECT_TRUE(tags == 1 || (tags == 2 && tag.find("</", 1) != std::string::npos)) << "line " << i + 1;
            EXPECT_EQ(tag.find("></"), std::string::npos) << "empty element written as a pair, line " << i + 1;
            EXPECT_EQ(tag.find(" />"), std::string::npos) << "self-closing tag with a space, line " << i + 1;
            // Only a start tag left open on its line raises the depth. Self-closing tags and
            // one-line elements leave it unchanged.
            if (!closing && tags == 1 && !tag.ends_with("/>"))
                ++depth;
        }
        // A balanced file comes back to depth 0 after its last closing tag.
        EXPECT_EQ(depth, 0);
    }
    // LFNR sits four levels down, below AssetList, Asset, Values and Standard. So its self-closing
    // form with four tabs is checked literally.
    EXPECT_NE(readBytes("Ships.xml").find("\t\t\t\t<LFNR/>\r\n"), std::string::npos);
}

TEST(DeliveredFiles, ShipsOrgIsByteIdenticalToShips)
{
    const auto ships = readBytes("Ships.xml");
    ASSERT_FALSE(ships.empty());
    // The files are compared as whole byte strings, so line endings and whitespace count too.
    EXPECT_TRUE(ships == readBytes("ShipsOrg.xml"));
}

TEST(DeliveredFiles, StartShipsIsTheEmptyFleetExactly)
{
    // The empty fleet must match exactly: BOM, declaration, root start tag with the namespace, and
    // the closing tag, each line ending in CRLF.
    EXPECT_EQ(readBytes("StartShips.xml"),
              kBom
                  + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<ShipList"
                  + kXsiRoot
                  + "\r\n"
                    "</ShipList>\r\n");
}

TEST(DeliveredFiles, CurrFilesHoldsTwoEarlierFolders)
{
    auto bytes = readBytes("CurrFiles.xml");
    ASSERT_EQ(bytes.rfind(kBom, 0), 0u);
    const auto lines = crlfLines(bytes.substr(kBom.size()), "CurrFiles.xml");
    // Five lines: the declaration, the root start tag, two File entries and the root end tag.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "<Files" + kXsiRoot);
    for (int i : {2, 3}) {
        EXPECT_EQ(lines[i].rfind("<File>", 0), 0u) << lines[i];
        EXPECT_TRUE(lines[i].ends_with("</File>")) << lines[i];
        // Each entry's path must contain the backslash-separated mods folder segment followed by
        // an opening bracket.
        EXPECT_NE(lines[i].find("\\mods\\["), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[4], "</Files>");
    // The parsed count confirms that the two File lines are the root's only File children.
    EXPECT_EQ(load("CurrFiles.xml").document_element().select_nodes("File").size(), 2u);
}

// ---------------------------------------------------------------- properties

TEST(DeliveredFiles, PropertiesHoldsTheDefaultsInOrder)
{
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NormSpare", "25000"}, {"NormMedium", "50000"}, {"NormPlenty", "75000"},
        {"NewSpare", "25000"}, {"NewMedium", "50000"}, {"NewPlenty", "75000"},
        {"NormKontorMaxStack", "50"}, {"NormGoodTransferAmount", "50"},
        {"NewKontorMaxStack", "50"}, {"NewGoodTransferAmount", "50"}};
    // clang-format on
    const auto doc = load("Properties.xml");
    const auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "Properties");
    EXPECT_STREQ(root.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
    std::vector<std::pair<std::string, std::string>> actual;
    // Children are collected in document order, so the comparison checks both the order and the
    // values.
    for (auto child : root.children())
        actual.emplace_back(child.name(), child.text().as_string());
    EXPECT_EQ(actual, expected);
}

// ---------------------------------------------------------------- products

TEST(ProductCatalogue, CountsGuidsCategoriesAndDropGoods)
{
    const auto doc = load("Products.xml");
    const auto root = doc.document_element();
    ASSERT_STREQ(root.name(), "Products");
    // The drop goods' GUIDs. They alone carry an empty UseAble element and a nested icon path.
    const std::set<std::string> dropGoods = {"846", "847", "848", "849", "850"};
    const std::set<std::string> categories = {"Markt", "Rohstoff", "Zwischenprodukt", "Baustoff", "Mine"};

    std::map<std::string, int> perCategory;
    std::set<std::string> guids;
    std::size_t count = 0;
    bool seenDropGood = false;
    for (auto good : root.children()) {
        ++count;
        // Every child of the root must be a Standard element, and the first other name stops the
        // test.
        ASSERT_STREQ(good.name(), "Standard");
        const std::string guid = text(good, "GUID");
        SCOPED_TRACE("good " + guid);
        // insert returns false as its second member when the GUID was already seen.
        EXPECT_TRUE(guids.insert(guid).second) << "duplicate GUID";
        EXPECT_FALSE(text(good, "Name").empty());
        EXPECT_FALSE(text(good, "Local").empty());
        EXPECT_EQ(text(good, "Type"), "Product");
        const auto category = text(good, "Category");
        EXPECT_TRUE(categories.contains(category)) << category;
        ++perCategory[category];

        const auto icon = text(good, "IconFilename");
        EXPECT_TRUE(icon.ends_with(".png")) << icon;
        const bool drop = dropGoods.contains(guid);
        // UseAble must be present exactly for the drop goods and absent for every other product.
        EXPECT_EQ(bool(good.child("UseAble")), drop);
        if (drop) {
            EXPECT_EQ(good.child("UseAble").first_child().type(), pugi::node_null) << "UseAble must be empty";
            EXPECT_EQ(icon.rfind("data/ui/2kimages/main/3dicons/drop_goods/icon_dropgood_", 0), 0u) << icon;
            EXPECT_EQ(category, "Markt");
            seenDropGood = true;
        } else {
            // Ordinary products give a bare icon file name with no folder part.
            EXPECT_EQ(icon.find('/'), std::string::npos) << icon;
            // Ordinary products all come before the drop goods.
            EXPECT_FALSE(seenDropGood) << "product after a drop good";
        }
    }
    // The per-category counts below sum to the same total: 62 + 53 + 33 + 13 + 11 = 172.
    EXPECT_EQ(count, 172u);
    const std::map<std::string, int> expected = {
        {"Markt", 62}, {"Rohstoff", 53}, {"Zwischenprodukt", 33}, {"Baustoff", 13}, {"Mine", 11}};
    EXPECT_EQ(perCategory, expected);
}

struct GoodCase
{
    const char* guid;
    const char* local;
    const char* icon;
    const char* category;
};

class ProductEntry : public testing::TestWithParam<GoodCase>
{};

TEST_P(ProductEntry, HasNameIconAndCategory)
{
    const auto& c = GetParam();
    const auto doc = load("Products.xml");
    pugi::xpath_variable_set vars;
    vars.set("guid", c.guid);
    // The GUID is passed as a string variable, so the query matches the GUID element whose text
    // equals the case's value.
    const pugi::xpath_query query("Standard[GUID = string($guid)]", &vars);
    const auto found = doc.document_element().select_node(query);
    ASSERT_TRUE(found) << c.guid;
    EXPECT_EQ(text(found.node(), "Local"), c.local);
    EXPECT_EQ(text(found.node(), "IconFilename"), c.icon);
    EXPECT_EQ(text(found.node(), "Category"), c.category);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Delivered, ProductEntry, testing::Values(
    GoodCase{"1010192", "Getreide", "icon_cereals_2.png", "Rohstoff"},
    GoodCase{"120008", "Holz", "icon_wood_log.png", "Baustoff"},
    GoodCase{"1010226", "Kohle", "icon_coal.png", "Mine"},
    GoodCase{"1010200", "Fische", "icon_fish.png", "Markt"},
    GoodCase{"1010210", "Segel", "icon_sail.png", "Zwischenprodukt"},
    GoodCase{"1010239", "Zucker", "icon_sugar.png", "Zwischenprodukt"},
    GoodCase{"24807", "Mist", "icon_dung.png", "Rohstoff"},
    GoodCase{"836", "Bauxit", "icon_bauxit.png", "Mine"},
    GoodCase{"135129", "Farben und Lacke", "icon_lacquer.png", "Zwischenprodukt"},
    GoodCase{"114410", "Meeresfrüchte-Eintopf", "icon_wat_stew.png", "Markt"},
    GoodCase{"846", "Bomben", "data/ui/2kimages/main/3dicons/drop_goods/icon_dropgood_bomb_b.png", "Markt"},
    GoodCase{"850", "Löschwasser", "data/ui/2kimages/main/3dicons/drop_goods/icon_dropgood_water.png", "Markt"}),
    [](const auto& info) { return std::string("G") + info.param.guid; });
// clang-format on

TEST(ProductCatalogue, GrainEntryReadsAsDelivered)
{
    const auto doc = load("Products.xml");
    // The first child of the root must be the grain entry, with its eight children in exactly this
    // order.
    const auto grain = doc.document_element().first_child();
    std::vector<std::pair<std::string, std::string>> children;
    for (auto child : grain.children())
        children.emplace_back(child.name(), child.text().as_string());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GUID", "1010192"},          {"Name", "grain"},     {"IconFilename", "icon_cereals_2.png"},
        {"InfoDescription", "11727"}, {"Local", "Getreide"}, {"LocalEnglish", "Grain"},
        {"Category", "Rohstoff"},     {"Type", "Product"}};
    EXPECT_EQ(children, expected);
}

// ---------------------------------------------------------------- ships

struct ShipCase
{
    const char* guid;
    const char* templ;
    const char* local;
    const char* type;
    // SlotCount and StandardSlotCount must both equal this value. Stack and speed likewise match
    // both their current and their Standard elements.
    const char* slots;
    const char* stack;
    const char* speed;
    const char* icon;
    const char* baseGuid;
    const char* might; // nullptr: no expedition items (air ship)
    const char* navigation;
    const char* maintenance;
    const char* english; // LocalEnglish
};

// clang-format off
const ShipCase kShips[] = {
    {"2000600000", "WarShip", "Flaggschiff", "Flagship", "3", "50", "3", "icon_ship_commandship", "101121", "20", "15", "0", "Flagship"},
    {"2000600010", "WarShip", "Kanonenboot", "WarShip", "1", "50", "3", "icon_ship_gunboat", "100437", "10", "20", "25", "Gunboat"},
    {"2000600020", "WarShip", "Linienschiff", "WarShip", "3", "50", "4", "icon_ship_liner", "100440", "50", "0", "75", "Ship of the Line"},
    {"2000600030", "WarShip", "Fregatte", "WarShip", "3", "50", "5", "icon_ship_frigatte", "100439", "20", "10", "75", "Frigate"},
    {"2000600040", "WarShip", "Schlachtkreuzer", "WarShip", "3", "50", "4", "icon_ship_battlecruiser", "100442", "70", "0", "75", "Battle Cruiser"},
    {"2000600050", "WarShip", "Monitor", "WarShip", "2", "50", "5", "icon_ship_monitor", "100443", "30", "20", "75", "Monitor"},
    {"2000600060", "TradeShip", "Schoner", "TradeShip", "2", "50", "4", "icon_ship_schooner", "100438", "0", "20", "75", "Schooner"},
    {"2000600070", "TradeShip", "Klipper", "TradeShip", "4", "50", "6", "icon_ship_clipper", "100441", "0", "20", "75", "Clipper"},
    {"2000600080", "TradeShip", "Frachtschiff", "TradeShip", "6", "50", "5", "icon_ship_collier", "1010062", "0", "20", "75", "Cargo Ship"},
    {"2000600090", "AirShip", "Boreas", "AirShip", "4", "50", "12", "icon_airship_artic", "114166", nullptr, nullptr, "75", "Boreas"},
};
// clang-format on

std::vector<pugi::xml_node> shipAssets(const pugi::xml_document& doc)
{
    // All root children are kept in document order, so a stray or reordered node shifts the
    // positions compared against kShips.
    std::vector<pugi::xml_node> assets;
    for (auto asset : doc.document_element().children())
        assets.push_back(asset);
    return assets;
}

TEST(ShipCatalogue, TenTypesInOrderUnderAssetList)
{
    const auto doc = load("Ships.xml");
    const auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "AssetList");
    EXPECT_STREQ(root.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
    const auto assets = shipAssets(doc);
    // The assets must match kShips one to one, in the same order.
    ASSERT_EQ(assets.size(), std::size(kShips));
    for (std::size_t i = 0; i < assets.size(); ++i) {
        EXPECT_STREQ(assets[i].name(), "Asset");
        EXPECT_EQ(text(assets[i], "Values/Standard/GUID"), kShips[i].guid) << "position " << i;
        // Template, then the game's ship it stands for, then the values.
        std::vector<std::string> order;
        for (auto child : assets[i].children())
            order.emplace_back(child.name());
        EXPECT_EQ(order, (std::vector<std::string>{"Template", "BaseAssetGUID", "Values"})) << kShips[i].local;
    }
}

class ShipType : public testing::TestWithParam<std::size_t>
{};

TEST_P(ShipType, MatchesTheDeliveredTable)
{
    // The parameter is an index into kShips, and the same index picks the asset at that position
    // in the file.
    const auto& c = kShips[GetParam()];
    SCOPED_TRACE(c.local);
    const auto doc = load("Ships.xml");
    const auto assets = shipAssets(doc);
    // ASSERT guards the index before assets is indexed with it.
    ASSERT_GT(assets.size(), GetParam());
    const auto asset = assets[GetParam()];
    const auto values = asset.child("Values");

    EXPECT_EQ(text(asset, "Template"), c.templ);
    EXPECT_EQ(text(asset, "BaseAssetGUID"), c.baseGuid);
    EXPECT_EQ(text(values, "Standard/GUID"), c.guid);
    EXPECT_EQ(text(values, "Standard/Local"), c.local);
    EXPECT_EQ(text(values, "Standard/LocalEnglish"), c.english);
    EXPECT_EQ(text(values, "Standard/Type"), c.type);
    EXPECT_EQ(text(values, "Standard/Exp"), "false");
    EXPECT_EQ(text(values, "Standard/IconFilename"),
              std::string("data/ui/2kimages/main/3dicons/ships/") + c.icon + ".png");
    EXPECT_FALSE(text(values, "Standard/Name").empty());
    EXPECT_EQ(text(values, "ItemContainer/SlotCount"), c.slots);
    EXPECT_EQ(text(values, "ItemContainer/StackLimit"), c.stack);
    EXPECT_EQ(text(values, "Walking/ForwardSpeed"), c.speed);
    // Each current value equals its Standard counterpart, so the delivered catalogue starts
    // unmodified.
    EXPECT_EQ(text(values, "ItemContainer/StandardSlotCount"), c.slots);
    EXPECT_EQ(text(values, "ItemContainer/StandardStackLimit"), c.stack);
    EXPECT_EQ(text(values, "Walking/StandardForwardSpeed"), c.speed);
    EXPECT_EQ(text(values, "Walking/SessionTransferSpeedFactor"), "1");
    EXPECT_EQ(text(values, "Walking/StandardSessionTransferSpeedFactor"), "1");
    EXPECT_EQ(text(values, "ShipMaintenance/Maintenance"), c.maintenance);

    // Placeholders of a fleet entry: present and empty in the catalogue.
    for (const char* placeholder : {"Standard/LFNR", "Standard/Pos", "Standard/InfoDescription"})
        EXPECT_TRUE(values.select_node(placeholder)) << placeholder;
    // text() also returns "" for a missing node, so the presence loop above is what proves these
    // elements exist.
    EXPECT_EQ(text(values, "Standard/LFNR"), "");
    EXPECT_EQ(text(values, "Standard/Pos"), "");

    const auto list = values.select_node("ExpeditionAttribute/ExpeditionAttributes");
    // A null might marks the air ship. It keeps the ExpeditionAttribute element but has no item
    // list, and the test ends there.
    if (!c.might) {
        EXPECT_TRUE(values.child("ExpeditionAttribute"));
        EXPECT_FALSE(list) << "the air ship has no expedition items";
        return;
    }
    ASSERT_TRUE(list);
    std::vector<std::pair<std::string, std::string>> items;
    for (auto item : list.node().children("Item"))
        items.emplace_back(item.child_value("Attribute"), item.child_value("Amount"));
    // Nine items in order: Might, Navigation, one entry starting with "Perk" at amount 1, then six
    // attributes at 0.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"Might", c.might}));
    EXPECT_EQ(items[1], (std::pair<std::string, std::string>{"Navigation", c.navigation}));
    // Only the "Perk" prefix of this name is fixed, so any name that starts with it passes.
    EXPECT_EQ(items[2].first.rfind("Perk", 0), 0u) << items[2].first;
    EXPECT_EQ(items[2].second, "1");
    const char* others[] = {"Melee", "Medicine", "Hunting", "Faith", "Crafting", "Diplomacy"};
    for (std::size_t i = 0; i < std::size(others); ++i)
        EXPECT_EQ(items[3 + i], (std::pair<std::string, std::string>{others[i], "0"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Delivered, ShipType, testing::Range<std::size_t>(0, std::size(kShips)),
    [](const auto& info) { return std::string(kShips[info.param].local); });
// clang-format on

TEST(ShipCatalogue, FlagshipStandardBlockInOrder)
{
    const auto doc = load("Ships.xml");
    // This is the Standard block of the first asset, the flagship. Its eleven children must appear
    // in this order, with LFNR and Pos empty.
    const auto standard = doc.document_element().first_child().child("Values").child("Standard");
    std::vector<std::pair<std::string, std::string>> children;
    for (auto child : standard.children())
        children.emplace_back(child.name(), child.text().as_string());
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GUID", "2000600000"}, {"Name", "Flag Ship"},
        {"IconFilename", "data/ui/2kimages/main/3dicons/ships/icon_ship_commandship.png"},
        {"ID", "Flagship"}, {"InfoDescription", "11466"}, {"LFNR", ""}, {"Local", "Flaggschiff"},
        {"LocalEnglish", "Flagship"}, {"Pos", ""}, {"Type", "Flagship"}, {"Exp", "false"}};
    // clang-format on
    EXPECT_EQ(children, expected);
}

// ---------------------------------------------------------------- help page

TEST(HelpPage, HasTheSectionsAndThreeEmbeddedPngPictures)
{
    const auto html = readBytes("Info.html");
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    for (const char* heading : {"<h1>Larkspool</h1>", "<h2>Schiffsauswahl</h2>", "<h2>Beladung</h2>",
                                "<h2>Modifikation erzeugen</h2>", "<h2>Hinweise</h2>", "«Flaggschiff»"})
        EXPECT_NE(html.find(heading), std::string::npos) << heading;

    const std::string prefix = "<img src=\"data:image/png;base64,";
    int pictures = 0;
    // Searching again from at + 1 finds each img tag once, even when two tags are adjacent.
    for (auto at = html.find(prefix); at != std::string::npos; at = html.find(prefix, at + 1)) {
        ++pictures;
        const auto start = at + prefix.size();
        const auto end = html.find('"', start);
        ASSERT_NE(end, std::string::npos);
        // With AbortOnBase64DecodingErrors, an invalid payload decodes to an empty array, which
        // then fails the signature check.
        const auto png = QByteArray::fromBase64(QByteArray::fromStdString(html.substr(start, end - start)),
                                                QByteArray::AbortOnBase64DecodingErrors);
        // The decoded bytes must start with the eight-byte PNG file signature.
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << "picture " << pictures << " is no PNG";
    }
    // The page must embed exactly three pictures, no more and no fewer.
    EXPECT_EQ(pictures, 3);
}

} // namespace
