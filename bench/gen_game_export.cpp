// SPDX-License-Identifier: GPL-3.0-or-later
// gen_game_export: writes a synthetic game export of the game's shape and size
// for the data preparation: ORG/Assets.xml (by default about 500 MB and 300,000
// assets: products, drop goods, ships of the three templates, the difficulty
// asset 2002450 and many other assets), ORG/texts_german.xml (about 30 MB),
// ORG/new.xml, TMP/BaseGUIDList.xml (derived assets, some of kept ships) and an
// empty XMLF folder, so that `larkspool-cli --program-dir OUT prepare-data` runs
// on it. Deterministic: the same seed and sizes give the same bytes.
//
//   gen_game_export --out DIR [--seed N] [--assets-mb 500] [--texts-mb 30]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Random
{
public:
    // The seed is the whole state. Every choice in main comes from this one object in a fixed
    // order, so two runs with the same --seed draw the same sequence and write the same bytes.
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // Each call advances the state by a fixed constant and mixes the sum with xor-shift and
    // multiply steps. The state itself is only ever added to.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Returns a value in [0, n) as the remainder of a draw, e.g. below(7) in newGuid yields 0 to
    // 6. below(0) returns 0 without drawing, so it does not advance the sequence.
    std::uint64_t below(std::uint64_t n) { return n ? next() % n : 0; }
    // True when a draw in 0 to 99 falls under percent: chance(5) succeeds for 5 of the 100 values,
    // chance(0) never and chance(100) always. Each call consumes one draw.
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

// Writes indented lines with CRLF through a large buffer.
class Writer
{
public:
    // A file that cannot be opened ends the whole program with status 1, so no caller ever holds a
    // Writer without a file.
    explicit Writer(const std::filesystem::path& path) : m_file(std::fopen(path.string().c_str(), "wb"))
    {
        if (!m_file) {
            std::fprintf(stderr, "gen_game_export: cannot write %s\n", path.string().c_str());
            std::exit(1);
        }
        // Reserving a little past the flush threshold leaves room for the lines added after the
        // buffer passes kFlushAt and before the next flush.
        m_buffer.reserve(kFlushAt + 4096);
    }
    // Buffered text left over is written only here, so a file is complete once its Writer leaves
    // scope; main gives each file its own block for this reason.
    ~Writer()
    {
        flush();
        std::fclose(m_file);
    }
    // Text is appended verbatim, with no indentation or line ending, so the caller supplies its
    // own tabs and CRLF.
    void raw(const std::string& text)
    {
        m_buffer += text;
        maybeFlush();
    }
    // Each open indents everything after it by one more tab until the matching close. open, el and
    // empty never flush, so only close and raw bound the buffer's size.
    void open(const char* name)
    {
        indent();
        m_buffer += '<';
        m_buffer += name;
        m_buffer += ">\r\n";
        ++m_depth;
    }
    // The depth drops before indenting so the closing tag lines up with its opening tag; opens and
    // closes must pair up or all later lines are indented wrongly.
    void close(const char* name)
    {
        --m_depth;
        indent();
        m_buffer += "</";
        m_buffer += name;
        m_buffer += ">\r\n";
        maybeFlush();
    }
    // Writes a leaf element on one line. The text goes in as is, so markup characters must already
    // be escaped, as productAsset does with &lt;br/&gt;.
    void el(const char* name, const std::string& text)
    {
        indent();
        m_buffer += '<';
        m_buffer += name;
        m_buffer += '>';
        m_buffer += text;
        m_buffer += "</";
        m_buffer += name;
        m_buffer += ">\r\n";
    }
    void empty(const char* name)
    {
        indent();
        m_buffer += '<';
        m_buffer += name;
        m_buffer += " />\r\n";
    }
    // Counts flushed bytes plus what is still buffered, so it grows with every call and main can
    // measure the texts file before anything is flushed.
    std::uint64_t written() const { return m_written + m_buffer.size(); }

private:
    // 16 MiB, that is 16 << 20 bytes, gathered before each fwrite.
    static constexpr std::size_t kFlushAt = 16u << 20;
    void indent() { m_buffer.append(std::size_t(m_depth), '\t'); }
    void maybeFlush()
    {
        if (m_buffer.size() >= kFlushAt)
            flush();
    }
    // A short write ends the program with status 1; an empty buffer skips fwrite entirely.
    void flush()
    {
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
            std::fprintf(stderr, "gen_game_export: write failed\n");
            std::exit(1);
        }
        m_written += m_buffer.size();
        m_buffer.clear();
    }

    std::FILE* m_file;
    std::string m_buffer;
    // Current nesting level, written as that many tabs.
    int m_depth = 0;
    // Bytes already handed to fwrite.
    std::uint64_t m_written = 0;
};

// Every syllable starts with a lowercase ASCII letter, which capitalised relies on.
const char* const kSyllables[] = {"ka",   "ro",   "lin", "dor", "sel", "ta", "mu", "ber",  "ga", "ne", "ship",
                                  "wood", "iron", "sa",  "ve",  "qua", "ul", "pi", "ster", "ho", "lo", "mar"};

// Draws the syllable count first, then one syllable per position. word(random, 2, 3) draws
// below(2): 0 gives two syllables, 1 gives three.
std::string word(Random& random, int minSyllables, int maxSyllables)
{
    std::string w;
    const int n = minSyllables + int(random.below(std::uint64_t(maxSyllables - minSyllables + 1)));
    for (int i = 0; i < n; ++i)
        w += kSyllables[random.below(std::size(kSyllables))];
    return w;
}

// Turns a lowercase first letter into uppercase by shifting it within the alphabet. The argument
// is taken by value, so the caller's string is untouched; an empty string comes back unchanged.
std::string capitalised(std::string w)
{
    if (!w.empty())
        w[0] = char(w[0] - 'a' + 'A');
    return w;
}

// How many assets of each kind main writes, all derived from --assets-mb.
struct Counts
{
    std::uint64_t assets; // all assets of Assets.xml
    std::uint64_t products;
    std::uint64_t drops;
    std::uint64_t ships;
    // Entries of BaseGUIDList.xml, which is written after Assets.xml and not counted in assets.
    std::uint64_t derived;
};

// Written as the first eight entries of texts_german.xml, in this order, under the GUIDs
// kFirstCategoryText to kFirstCategoryText + 7.
const char* const kCategoryWords[] = {"Rohstoff",        "Baumaterial",    "Zwischenprodukt",    "Grundbedürfnis",
                                      "Konsumbedürfnis", "Luxusbedürfnis", "Lufttransportwaren", "Abwurfware"};
// Products point at these text GUIDs in ProductCategory. Regular products point at one of the
// first seven, and drop goods always at the eighth.
constexpr int kFirstCategoryText = 11172;
// main picks index 2 with a 10% chance and otherwise one of the first two evenly.
const char* const kShipTemplates[] = {"WarShip", "TradeShip", "AirShip"};
// One is picked uniformly for each filler asset; only the Template element differs, and the values
// have the same shape for all.
const char* const kFillerTemplates[] = {
    "ResidenceBuilding7", "FactoryBuilding7", "FarmBuilding", "GuildhouseItem", "QuestItem",  "Quest", "Street",
    "ItemSpecialAction",  "CultureItem",      "VisualObject", "Trigger",        "Achievement"};
// A few GUIDs of the game's exclusion lists, to exercise them at scale.
const char* const kExcludedShips[] = {"102403", "111881", "119093", "1735", "1736", "1737", "102577", "102594"};
// main gives these six GUIDs to products one at a time, with a 1% chance each, and keeps them out
// of the references that fillers use.
const char* const kExcludedProducts[] = {"114433", "1010017", "120020", "1010566", "24846", "5387"};

// A GUID and the German text queued for it in texts_german.xml.
struct Named
{
    std::string guid;
    std::string german;
};

// guid must be all digits, since stoull parses it. For "3000004", InfoDescription is 10000 +
// 3000004 % 90000 = 10000 + 30004 = 40004, and the result always lies in 10000 to 99999. An empty
// icon leaves IconFilename out.
void standardBlock(Writer& w, const std::string& guid, const std::string& name, const std::string& icon)
{
    w.open("Standard");
    w.el("GUID", guid);
    w.el("Name", name);
    if (!icon.empty())
        w.el("IconFilename", icon);
    w.el("InfoDescription", std::to_string(10000 + std::stoull(guid) % 90000));
    w.close("Standard");
}

// The nesting and status values are always the same; only the English text varies.
void englishText(Writer& w, const std::string& text)
{
    w.open("Text");
    w.open("LocaText");
    w.open("English");
    w.el("Text", text);
    w.el("Status", "Exported");
    w.el("ExportCount", "1");
    w.close("English");
    w.close("LocaText");
    w.el("LineID", "0");
    w.close("Text");
}

// Drop goods use the ammunition template, the drop-goods icon path and category kFirstCategoryText
// + 7, while regular products draw their category. The asset carries the English name, and a
// separately drawn German name is queued for the texts file.
void productAsset(Writer& w, Random& random, const std::string& guid, bool drop, std::vector<Named>& texts)
{
    const std::string name = word(random, 2, 3);
    w.open("Asset");
    w.el("Template", drop ? "Product_Ammunition" : "Product");
    w.open("Values");
    const std::string icon = drop ? "data/ui/2kimages/main/3dicons/drop_goods/icon_dropgood_" + name + ".png"
                                  : "data/ui/2kimages/main/3dicons/icon_" + name + ".png";
    standardBlock(w, guid, name, icon);
    englishText(w, capitalised(name));
    w.open("Product");
    w.el("StorageLevel", "Building");
    w.el("ProductCategory", std::to_string(kFirstCategoryText + (drop ? 7 : random.below(7))));
    w.el("BasePrice", std::to_string(1 + random.below(500)));
    w.el("CivLevel", std::to_string(random.below(6)));
    w.close("Product");
    w.open("ExpeditionAttribute");
    w.el("BaseMorale", std::to_string(random.below(20)));
    w.close("ExpeditionAttribute");
    w.close("Values");
    w.close("Asset");
    // With a 5% chance each, the German name gets an escaped line break appended and,
    // independently, a "Ware:" prefix. Both can apply, giving a text such as
    // "Ware:Kaber&lt;br/&gt;".
    std::string german = capitalised(word(random, 2, 4));
    if (random.chance(5))
        german += "&lt;br/&gt;";
    if (random.chance(5))
        german = "Ware:" + german;
    texts.push_back({guid, german});
}

void shipAsset(Writer& w, Random& random, const std::string& guid, const char* templ, bool lastOfAll,
               std::vector<Named>& texts, const std::string& name)
{
    w.open("Asset");
    w.el("Template", templ);
    w.open("Values");
    standardBlock(w, guid, name,
                  random.chance(95) ? "data/ui/2kimages/main/3dicons/ships/icon_" + name + ".png" : std::string());
    englishText(w, capitalised(name));
    w.open("Object");
    w.el("Variations", "1");
    w.el("Filename", "data/graphics/ships/" + name + ".cfg");
    w.close("Object");
    w.open("Walking");
    // Integer part 2 to 11 and one decimal digit; draws of 5 and 3 give "7.3".
    w.el("ForwardSpeed", std::to_string(2 + random.below(10)) + "." + std::to_string(random.below(10)));
    if (random.chance(70))
        w.el("SessionTransferSpeedFactor", "1." + std::to_string(random.below(10)));
    w.el("RotationSpeed", std::to_string(20 + random.below(60)));
    w.close("Walking");
    if (random.chance(90)) {
        w.open("ItemContainer");
        w.el("SlotCount", std::to_string(1 + random.below(8)));
        if (random.chance(80))
            w.el("StackLimit", "50");
        w.close("ItemContainer");
    }
    w.open("Attackable");
    w.el("MaximumHitPoints", std::to_string(500 + random.below(5000)));
    w.close("Attackable");
    // With lastOfAll set, the ship gets an empty self-closing expedition element. Otherwise it
    // lists the three attributes, each with an Amount in 80% of cases.
    if (lastOfAll) {
        w.empty("ExpeditionAttribute");
    } else {
        w.open("ExpeditionAttribute");
        w.open("ExpeditionAttributes");
        for (const char* attribute : {"Might", "Navigation", "PerkSailingShip"}) {
            w.open("Item");
            w.el("Attribute", attribute);
            if (random.chance(80))
                w.el("Amount", std::to_string(random.below(80)));
            w.close("Item");
        }
        w.close("ExpeditionAttributes");
        w.close("ExpeditionAttribute");
    }
    w.open("ShipMaintenance");
    // Always one of 0, 25, 50 or 75.
    w.el("Maintenance", std::to_string(25 * random.below(4)));
    w.close("ShipMaintenance");
    w.close("Values");
    w.close("Asset");
    // The queued German name is drawn separately from the ship's English name.
    texts.push_back({guid, capitalised(word(random, 2, 3))});
}

// references holds the product GUIDs written so far, so early fillers can only name products that
// came before them. While there are none, every reference falls back to 1010196.
void fillerAsset(Writer& w, Random& random, const std::string& guid, const std::vector<std::string>& references)
{
    const char* templ = kFillerTemplates[random.below(std::size(kFillerTemplates))];
    const std::string name = word(random, 2, 4);
    w.open("Asset");
    w.el("Template", templ);
    w.open("Values");
    standardBlock(w, guid, name, "data/ui/2kimages/main/icons/icon_" + name + ".png");
    englishText(w, capitalised(name) + " " + word(random, 1, 3));
    w.open("Building");
    w.el("BuildingType", "Factory");
    w.el("TerrainType", random.chance(50) ? "Coast" : "Land");
    w.el("AssociatedRegions", "Moderate;Colony01");
    w.close("Building");
    // Lists that name other assets with <Asset> elements of their own.
    w.open("Cost");
    w.open("Costs");
    // One to five cost items and one to four pool entries each name a drawn reference; the two
    // maintenance items always name 1010017.
    const int items = 1 + int(random.below(5));
    for (int i = 0; i < items; ++i) {
        w.open("Item");
        w.el("Ingredient", references.empty() ? "1010196" : references[random.below(references.size())]);
        w.el("Amount", std::to_string(1 + random.below(40)));
        w.close("Item");
    }
    w.close("Costs");
    w.close("Cost");
    w.open("Maintenance");
    w.open("Maintenances");
    for (int i = 0; i < 2; ++i) {
        w.open("Item");
        w.el("Product", "1010017");
        w.el("Amount", std::to_string(random.below(300)));
        w.close("Item");
    }
    w.close("Maintenances");
    w.close("Maintenance");
    w.open("AssetPool");
    w.open("AssetList");
    const int pool = 1 + int(random.below(4));
    for (int i = 0; i < pool; ++i) {
        w.open("Item");
        w.el("Asset", references.empty() ? "1010196" : references[random.below(references.size())]);
        w.close("Item");
    }
    w.close("AssetList");
    w.close("AssetPool");
    w.close("Values");
    w.close("Asset");
}

// Its GUID 2002450 and the three start-credit levels are fixed and draw nothing from the random
// sequence; only its place in the file comes from main's draw.
void difficultyAsset(Writer& w)
{
    // raw adds no indentation, so this comment line carries its own tabs.
    w.raw("\t\t\t\t<!-- difficulty settings -->\r\n");
    w.open("Asset");
    w.el("Template", "GameParameters");
    w.open("Values");
    w.open("Standard");
    w.el("GUID", "2002450");
    w.el("Name", "Difficulty settings");
    w.close("Standard");
    w.open("DifficultySettings");
    w.open("StartCredits");
    const char* levels[] = {"Spare", "Medium", "Plenty"};
    const char* amounts[] = {"25000", "50000", "75000"};
    for (int i = 0; i < 3; ++i) {
        w.open(levels[i]);
        w.open("StartProducts");
        w.open("Item");
        w.el("Product", "1010017");
        w.el("amount", amounts[i]);
        w.close("Item");
        w.close("StartProducts");
        w.close(levels[i]);
    }
    w.close("StartCredits");
    w.close("DifficultySettings");
    w.close("Values");
    w.close("Asset");
}

// Exits with status 2 for any bad or missing argument.
[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: gen_game_export --out DIR [--seed N] [--assets-mb MB] [--texts-mb MB]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path out;
    std::uint64_t seed = 1;
    double assetsMb = 500;
    double textsMb = 30;
    // Options come in pairs. An option with no value after it, or an unknown option, ends in
    // usage.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (option == "--out")
            out = value;
        else if (option == "--seed")
            seed = std::strtoull(value, nullptr, 10);
        else if (option == "--assets-mb")
            assetsMb = std::atof(value);
        else if (option == "--texts-mb")
            textsMb = std::atof(value);
        else
            usage();
    }
    // atof yields 0 for text that is not a number, so such sizes are rejected here along with
    // negative ones. A seed that does not parse becomes 0 and is accepted.
    if (out.empty() || assetsMb <= 0 || textsMb <= 0)
        usage();
    std::filesystem::create_directories(out / "ORG");
    std::filesystem::create_directories(out / "TMP");
    std::filesystem::create_directories(out / "XMLF");

    Random random(seed);
    const std::uint64_t assetsBytes = std::uint64_t(assetsMb * 1024 * 1024);
    // About 1.8 KB per asset: some 290,000 assets in 500 MB.
    Counts counts;
    // The default 500 MB is 524,288,000 bytes, giving 286,496 assets, 1,145 products, 19 drop
    // goods, 409 ships and 19,099 derived assets. The minimums keep tiny sizes workable, e.g. 50
    // assets with 20 products, 2 drop goods and 6 ships.
    counts.assets = std::max<std::uint64_t>(50, assetsBytes / 1830);
    counts.products = std::max<std::uint64_t>(20, counts.assets / 250);
    counts.drops = std::max<std::uint64_t>(2, counts.assets / 15000);
    counts.ships = std::max<std::uint64_t>(6, counts.assets / 700);
    counts.derived = std::max<std::uint64_t>(10, counts.assets / 15);

    // GUIDs: increasing with gaps, clear of the game's exclusion lists.
    std::uint64_t nextGuid = 3000000;
    // Each GUID exceeds the last by 1 to 7, so the GUIDs from here are unique and increasing,
    // starting at 3000001 or above.
    auto newGuid = [&] {
        nextGuid += 1 + random.below(7);
        return std::to_string(nextGuid);
    };

    // texts gathers German names in the order assets are written. productGuids feeds filler
    // references, and keptShipGuids and fillerGuids are the bases for BaseGUIDList.xml.
    std::vector<Named> texts;
    std::vector<std::string> productGuids;
    std::vector<std::string> keptShipGuids;
    std::vector<std::string> fillerGuids;
    std::uint64_t written = 0;
    {
        Writer w(out / "ORG" / "Assets.xml");
        w.raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
        w.open("AssetList");
        w.open("Groups");
        // Where the special assets go among the others.
        const std::uint64_t others = counts.assets - counts.products - counts.drops - counts.ships - 1;
        const std::uint64_t perGroup = 500;
        std::uint64_t products = 0, drops = 0, ships = 0, fillers = 0, excludedProducts = 0, excludedShips = 0;
        bool difficulty = false;
        std::uint64_t index = 0;
        // Each pass writes one outer Group holding a nested Group of up to 500 assets. The loop
        // ends once every kind is used up and the difficulty asset is written.
        while (products < counts.products || drops < counts.drops || ships < counts.ships || fillers < others
               || !difficulty) {
            w.open("Group");
            w.el("Name", "Group " + std::to_string(index / perGroup));
            w.open("Groups");
            w.open("Group");
            w.open("Assets");
            for (std::uint64_t k = 0; k < perGroup; ++k, ++index) {
                // left counts every asset not yet written, so pick chooses a kind in proportion to
                // what remains of it. The kinds spread evenly through the file and run out
                // together, and the difficulty asset, the last value of the range, is written
                // exactly once.
                const std::uint64_t left = (counts.products - products) + (counts.drops - drops)
                    + (counts.ships - ships) + (others - fillers) + (difficulty ? 0 : 1);
                // Ends a partly filled last group; the while condition then fails, so no empty
                // group follows.
                if (left == 0)
                    break;
                const std::uint64_t pick = random.below(left);
                std::uint64_t edge = counts.products - products;
                if (pick < edge) {
                    // While excluded GUIDs remain, about one product in a hundred takes the next
                    // of them instead of a new GUID.
                    const bool excluded = excludedProducts < std::size(kExcludedProducts) && random.chance(1);
                    const std::string guid = excluded ? kExcludedProducts[excludedProducts++] : newGuid();
                    productAsset(w, random, guid, false, texts);
                    if (!excluded)
                        productGuids.push_back(guid);
                    ++products;
                    continue;
                }
                edge += counts.drops - drops;
                if (pick < edge) {
                    productAsset(w, random, newGuid(), true, texts);
                    ++drops;
                    continue;
                }
                edge += counts.ships - ships;
                if (pick < edge) {
                    // Every ship carries an expedition list: derived ships of
                    // kept ships follow the last template ship in the catalogue,
                    // so no template ship is sure to be the last one.
                    const char* templ = kShipTemplates[random.chance(10) ? 2 : random.below(2)];
                    std::string name = word(random, 2, 3);
                    std::string guid;
                    bool kept = false;
                    // Excluded GUIDs are never kept. Of the ships with new GUIDs, about 3% get the
                    // " S03" suffix and are not kept either; only the rest become bases of derived
                    // assets.
                    if (excludedShips < std::size(kExcludedShips) && random.chance(3)) {
                        guid = kExcludedShips[excludedShips++];
                    } else {
                        guid = newGuid();
                        if (random.chance(3))
                            name += " S03";
                        else
                            kept = true;
                    }
                    shipAsset(w, random, guid, templ, false, texts, name);
                    if (kept)
                        keptShipGuids.push_back(guid);
                    ++ships;
                    continue;
                }
                edge += others - fillers;
                if (pick < edge) {
                    const std::string guid = newGuid();
                    fillerAsset(w, random, guid, productGuids);
                    // About one filler in ten becomes a possible base for a derived asset.
                    if (random.chance(10))
                        fillerGuids.push_back(guid);
                    ++fillers;
                    continue;
                }
                difficultyAsset(w);
                difficulty = true;
            }
            w.close("Assets");
            w.close("Group");
            w.close("Groups");
            w.close("Group");
        }
        w.close("Groups");
        w.close("AssetList");
        // Read while the Writer is alive. written() already includes the unflushed tail, so this
        // is the final size.
        written = w.written();
    }

    // Derived assets: most derive from other assets, some from kept ships, of
    // which some fail the name tests or stand on the exclusion list.
    std::uint64_t derivedKept = 0;
    {
        Writer w(out / "TMP" / "BaseGUIDList.xml");
        w.raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
        w.open("AssetList");
        w.open("Assets");
        for (std::uint64_t i = 0; i < counts.derived; ++i) {
            // About 3% of derived assets have a kept ship as base, when any exist. The others use
            // a recorded filler, or 1010196 if none was recorded.
            const bool ofShip = !keptShipGuids.empty() && random.chance(3);
            const std::string base = ofShip
                ? keptShipGuids[random.below(keptShipGuids.size())]
                : (fillerGuids.empty() ? std::string("1010196") : fillerGuids[random.below(fillerGuids.size())]);
            std::string name = word(random, 2, 3);
            // Kind 0 appends " QO", kind 1 prefixes "LoL " and kind 2 leaves the Name out; kinds 3
            // to 9, seven in ten, keep the plain name.
            const int kind = int(random.below(10));
            if (kind == 0)
                name += " QO";
            if (kind == 1)
                name = "LoL " + name;
            const std::string guid = newGuid();
            w.open("Asset");
            w.el("BaseAssetGUID", base);
            w.open("Values");
            w.open("Standard");
            w.el("GUID", guid);
            if (kind != 2)
                w.el("Name", name);
            if (random.chance(50))
                w.el("IconFilename", "data/ui/2kimages/main/3dicons/ships/icon_" + name.substr(0, 4) + ".png");
            w.close("Standard");
            w.open("ExpeditionAttribute");
            w.open("ExpeditionAttributes");
            w.open("Item");
            w.el("Attribute", "Might");
            w.el("Amount", std::to_string(random.below(50)));
            w.close("Item");
            w.close("ExpeditionAttributes");
            w.close("ExpeditionAttribute");
            w.close("Values");
            w.close("Asset");
            // Counts ship-based entries of kinds 2 to 9, which includes the nameless kind 2.
            if (ofShip && kind > 1)
                ++derivedKept;
            // Only ship-based derived assets get a German text.
            if (ofShip)
                texts.push_back({guid, capitalised(word(random, 2, 3))});
        }
        w.close("Assets");
        w.close("AssetList");
    }

    // The German texts: the needed ones spread among filler texts up to the size.
    std::uint64_t textsWritten = 0;
    {
        Writer w(out / "ORG" / "texts_german.xml");
        w.raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
        w.open("TextExport");
        w.open("Texts");
        auto entry = [&w](const std::string& guid, const std::string& text) {
            w.open("Text");
            w.el("GUID", guid);
            w.el("Text", text);
            w.close("Text");
        };
        // The category texts come first, before any size check.
        for (int i = 0; i < 8; ++i)
            entry(std::to_string(kFirstCategoryText + i), kCategoryWords[i]);
        const std::uint64_t textsBytes = std::uint64_t(textsMb * 1024 * 1024);
        std::size_t next = 0;
        std::uint64_t fillerGuid = 50000000;
        // Runs until the file has reached the wanted size and every queued text is out, so the
        // file passes textsBytes whenever queued texts remain at that point.
        while (w.written() < textsBytes || next < texts.size()) {
            // Below the size, each entry is a queued text with a 25% chance and otherwise a
            // filler. Once the size is reached, the remaining queued texts follow one after
            // another in the order they were gathered.
            const bool needed = next < texts.size() && (w.written() >= textsBytes || random.chance(25));
            if (needed) {
                entry(texts[next].guid, texts[next].german);
                ++next;
            } else {
                // Filler text GUIDs step by 1 to 3 upward from 50000000.
                fillerGuid += 1 + random.below(3);
                entry(std::to_string(fillerGuid), capitalised(word(random, 3, 8)) + " " + word(random, 2, 10));
            }
        }
        w.close("Texts");
        w.close("TextExport");
        textsWritten = w.written();
    }
    {
        // new.xml holds only an empty AssetList root, with the XML Schema instance namespace
        // declared.
        Writer w(out / "ORG" / "new.xml");
        w.raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<AssetList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n</AssetList>\r\n");
    }

    // The asset counts printed are the planned ones; the kept-ship count is the number actually
    // gathered.
    std::printf("Assets.xml: %.1f MB, %llu assets (%llu products, %llu drop goods, %llu ships, %zu of them kept)\n",
                double(written) / (1024 * 1024), static_cast<unsigned long long>(counts.assets),
                static_cast<unsigned long long>(counts.products), static_cast<unsigned long long>(counts.drops),
                static_cast<unsigned long long>(counts.ships), keptShipGuids.size());
    std::printf("texts_german.xml: %.1f MB\n", double(textsWritten) / (1024 * 1024));
    std::printf("BaseGUIDList.xml: %llu derived assets (about %llu of kept ships with a keepable name)\n",
                static_cast<unsigned long long>(counts.derived), static_cast<unsigned long long>(derivedKept));
    return 0;
}
