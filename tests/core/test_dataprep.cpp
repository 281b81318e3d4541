// SPDX-License-Identifier: GPL-3.0-or-later
// The data preparation (command "Create XML"): a golden run over the fixture
// game export against the delivered data pack, and the rules that a golden run
// hides, each on a small export written by the test.

#include "TestSupport.h"

#include "data/Error.h"
#include "data/XmlDocument.h"
#include "dataprep/AssetScanner.h"
#include "dataprep/DataPrepRules.h"
#include "dataprep/DataUnit.h"
#include "dataprep/GermanTexts.h"
#include "dataprep/PrepareData.h"

#include <QDirIterator>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace larkspool;
using namespace larkspool::dataprep;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

// The sort of the by-product lists follows the user's locale; the program's
// users are German.
class GermanLocale : public testing::Environment
{
public:
    // Runs once before any test and makes German (Germany) the default locale. The by-product
    // lists sort by the default locale, so the expected TMP files of the golden run and the
    // icon-list orders below depend on this setting.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};
// AddGlobalTestEnvironment takes ownership of the environment. Keeping its result in a
// namespace-scope constant makes the registration run during static initialisation, before any
// test starts.
const auto* const kLocale = testing::AddGlobalTestEnvironment(new GermanLocale);

// The fixture export has ORG and TMP inputs and an expected/TMP folder with the by-products a run
// must reproduce.
QString gameExportDir() { return test::fixturesDir() + QStringLiteral("/game-export"); }

// ---------------------------------------------------------------- small exports

const char* const kDifficultyAsset =
    "<Asset><Template>GameParameters</Template><Values><Standard><GUID>2002450</GUID></Standard>"
    "<DifficultySettings><StartCredits>"
    "<Spare><StartProducts><Item><Product>1010017</Product><amount>111</amount></Item></StartProducts></Spare>"
    "<Medium><StartProducts><Item><Product>1010017</Product><amount>222</amount></Item></StartProducts></Medium>"
    "<Plenty><StartProducts><Item><Product>1010017</Product><amount>333</amount></Item></StartProducts></Plenty>"
    "</StartCredits></DifficultySettings></Values></Asset>";

// Every field defaults to a complete, valid product, so a test names only what differs by using
// designated initialisers. Setting icon or category to std::nullopt leaves that element out of the
// asset. That is how the missing-icon failure and the entry without a Category are produced.
struct ProductSpec
{
    // No default is given. An empty guid still writes an empty GUID element.
    QString guid;
    QString templ = QStringLiteral("Product");
    QString name = QStringLiteral("good");
    std::optional<QString> icon = QStringLiteral("data/ui/2kimages/main/3dicons/icon_good.png");
    // "500" is mapped to "Rohstoff" by the default text table of Export. A product with the
    // default category therefore resolves, and does not hit the unknown-category failure that GUID
    // 999 triggers.
    std::optional<QString> category = QStringLiteral("500"); // GUID of the category text
};

// Builds one Asset string in this order: Template, then Standard with GUID, Name and optional
// IconFilename, then an optional Product/ProductCategory. Values are inserted with arg and are not
// escaped, so callers pass plain text or deliberately raw markup.
QString product(const ProductSpec& p)
{
    QString s = QStringLiteral("<Asset><Template>%1</Template><Values><Standard><GUID>%2</GUID><Name>%3</Name>")
                    .arg(p.templ, p.guid, p.name);
    if (p.icon)
        s += QStringLiteral("<IconFilename>%1</IconFilename>").arg(*p.icon);
    s += QStringLiteral("</Standard>");
    if (p.category)
        s += QStringLiteral("<Product><ProductCategory>%1</ProductCategory></Product>").arg(*p.category);
    return s + QStringLiteral("</Values></Asset>");
}

// A single Might item with an Amount. It is the default expedition list of every ship and derived
// asset, so the expedition step always finds an ExpeditionAttributes list unless a test removes
// it.
const QString kExpedition = QStringLiteral(
    "<ExpeditionAttribute><ExpeditionAttributes><Item><Attribute>Might</Attribute><Amount>5</Amount></Item>"
    "</ExpeditionAttributes></ExpeditionAttribute>");

// The defaults describe a WarShip that passes every check. The flags container, walking and
// standard drop whole elements, and std::nullopt drops a single child. This lets each failure and
// default case be written as a one-field change.
struct ShipSpec
{
    QString guid;
    QString templ = QStringLiteral("WarShip");
    std::optional<QString> name = QStringLiteral("Ship");
    std::optional<QString> icon = QStringLiteral("data/ui/2kimages/main/3dicons/ships/icon_ship_x.png");
    bool container = true;
    std::optional<QString> slots = QStringLiteral("3");
    std::optional<QString> stack = QStringLiteral("40");
    bool walking = true;
    std::optional<QString> speed = QStringLiteral("4");
    std::optional<QString> factor = QStringLiteral("1");
    QString expedition = kExpedition;
    // When false, the whole Standard block goes, GUID included. A ship like that is expected to be
    // skipped silently rather than reported.
    bool standard = true;
};

// Children are written in the order Standard, Walking, ItemContainer, then the expedition markup.
// The template-pass test relies on this order: an ItemContainer that the program adds ends up
// after the expedition element, as the last child of Values.
QString ship(const ShipSpec& p)
{
    QString s = QStringLiteral("<Asset><Template>%1</Template><Values>").arg(p.templ);
    if (p.standard) {
        s += QStringLiteral("<Standard><GUID>%1</GUID>").arg(p.guid);
        if (p.name)
            s += QStringLiteral("<Name>%1</Name>").arg(*p.name);
        if (p.icon)
            s += QStringLiteral("<IconFilename>%1</IconFilename>").arg(*p.icon);
        s += QStringLiteral("</Standard>");
    }
    if (p.walking) {
        s += QStringLiteral("<Walking>");
        if (p.speed)
            s += QStringLiteral("<ForwardSpeed>%1</ForwardSpeed>").arg(*p.speed);
        if (p.factor)
            s += QStringLiteral("<SessionTransferSpeedFactor>%1</SessionTransferSpeedFactor>").arg(*p.factor);
        s += QStringLiteral("</Walking>");
    }
    if (p.container) {
        s += QStringLiteral("<ItemContainer>");
        if (p.slots)
            s += QStringLiteral("<SlotCount>%1</SlotCount>").arg(*p.slots);
        if (p.stack)
            s += QStringLiteral("<StackLimit>%1</StackLimit>").arg(*p.stack);
        s += QStringLiteral("</ItemContainer>");
    }
    // The expedition markup is spliced in raw. A test can pass an empty QString (no element at
    // all) or a self-closing <ExpeditionAttribute/>.
    return s + p.expedition + QStringLiteral("</Values></Asset>");
}

// Builds an entry for BaseGUIDList.xml. It has no Template, only the BaseAssetGUID of the template
// ship it derives from. Name and icon are optional; the derived-pass test expects a derived ship
// without an icon to take its base ship's icon.
QString derivedAsset(const QString& base, const QString& guid, std::optional<QString> name = {},
                     std::optional<QString> icon = {})
{
    QString s =
        QStringLiteral("<Asset><BaseAssetGUID>%1</BaseAssetGUID><Values><Standard><GUID>%2</GUID>").arg(base, guid);
    if (name)
        s += QStringLiteral("<Name>%1</Name>").arg(*name);
    if (icon)
        s += QStringLiteral("<IconFilename>%1</IconFilename>").arg(*icon);
    // Visited by the expedition step unless last, like every catalogue ship.
    return s + QStringLiteral("</Standard>") + kExpedition + QStringLiteral("</Values></Asset>");
}

// `links` nested <D> elements around a text.
QString chain(int links, const QString& text = QStringLiteral("tief"))
{
    // Each link adds "<D>" (3 characters) and "</D>" (4 characters), so 7 per link. For 100000
    // links that is 700000 characters plus the text, reserved once instead of growing step by
    // step.
    QString s;
    s.reserve(qsizetype(links) * 7 + text.size());
    for (int i = 0; i < links; ++i)
        s += QStringLiteral("<D>");
    s += text;
    for (int i = 0; i < links; ++i)
        s += QStringLiteral("</D>");
    return s;
}

// A product whose Standard ends with `chain`.
QString productWith(const QString& guid, const QString& inStandard)
{
    // Inserting with length 0 puts inStandard just before the first "</Standard>", after
    // IconFilename. product() always writes that tag, so indexOf finds it.
    QString s = product({.guid = guid});
    return s.replace(s.indexOf(QStringLiteral("</Standard>")), 0, inStandard);
}

// An in-memory game export. ProgramFolder::write turns it into ORG/Assets.xml,
// ORG/texts_german.xml, an optional ORG/texts_english.xml, ORG/new.xml and TMP/BaseGUIDList.xml.
struct Export
{
    // Raw Asset strings in file order. The order matters: the last ship in the catalogue is not
    // visited by the expedition step, and derived ships keep file order within a base.
    QStringList assets;
    // Tests append with <<, and repeated GUIDs stay in order. This is how the "first text wins"
    // rule is exercised.
    QList<QPair<QString, QString>> texts = {{QStringLiteral("500"), QStringLiteral("Rohstoff")}};
    QStringList derived;
    // When true, the difficulty asset is appended after all other assets. The NoDifficultyAsset
    // case clears it to get the error that names GUID 2002450 and Spare.
    bool difficulty = true;
    // texts_english.xml: written only when set.
    std::optional<QList<QPair<QString, QString>>> english;

    QByteArray assetsXml() const
    {
        QString s =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<AssetList><Groups><Group><Assets>\r\n");
        for (const QString& a : assets)
            s += a + QStringLiteral("\r\n");
        if (difficulty)
            s += QString::fromUtf8(kDifficultyAsset);
        return (s + QStringLiteral("</Assets></Group></Groups></AssetList>\r\n")).toUtf8();
    }
    // The German table is written with the same layout as the English one.
    QByteArray textsXml() const { return tableXml(texts); }
    // Only the text is HTML-escaped, so "<br/>" and "&" reach the parser as character data. The
    // program then sees, for example, the literal "Ware:<br/>eins" that cleanGermanName must
    // handle. GUIDs are inserted as they are.
    static QByteArray tableXml(const QList<QPair<QString, QString>>& table)
    {
        QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TextExport><Texts>\r\n");
        for (const auto& t : table) {
            s += QStringLiteral("<Text><GUID>%1</GUID><Text>%2</Text></Text>\r\n")
                     .arg(t.first, t.second.toHtmlEscaped());
        }
        return (s + QStringLiteral("</Texts></TextExport>\r\n")).toUtf8();
    }
    // All derived assets go on one line inside a bare AssetList with no declaration.
    QByteArray derivedXml() const
    {
        return (QStringLiteral("<AssetList>") + derived.join(QString()) + QStringLiteral("</AssetList>")).toUtf8();
    }
};

// The empty AssetList template. The TMP/Ships.xml by-product is expected to start with exactly
// this declaration.
const QByteArray kNewXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                           "<AssetList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n</AssetList>\r\n";

// A program folder with XMLF (holding an earlier catalogue), ORG and TMP.
class ProgramFolder
{
public:
    // Seeds XMLF with five files whose contents read "earlier <name>". A snapshot taken before a
    // failing run then shows whether any catalogue was replaced. QTemporaryDir gives a fresh
    // folder for each test and removes it afterwards.
    ProgramFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const char* name : {"Products.xml", "Ships.xml", "ShipsOrg.xml", "Properties.xml", "StartShips.xml"})
            writeBytes(xmlf(name), QByteArray("earlier ") + name);
    }

    // Ends with a slash so that the helpers below can append a subfolder name directly.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString xmlf(const char* name) const { return path() + QStringLiteral("XMLF/") + QLatin1String(name); }
    QString org(const char* name) const { return path() + QStringLiteral("ORG/") + QLatin1String(name); }
    QString tmp(const char* name) const { return path() + QStringLiteral("TMP/") + QLatin1String(name); }

    // Writes only into ORG and TMP beside the program, which is where prepareData looks when only
    // programDir is set. The five earlier XMLF files are left as they are.
    void write(const Export& e)
    {
        writeBytes(org("Assets.xml"), e.assetsXml());
        writeBytes(org("texts_german.xml"), e.textsXml());
        if (e.english)
            writeBytes(org("texts_english.xml"), Export::tableXml(*e.english));
        writeBytes(org("new.xml"), kNewXml);
        writeBytes(tmp("BaseGUIDList.xml"), e.derivedXml());
    }

    // Only programDir is set, so the default ORG and TMP folders are used, and progress messages
    // are discarded. An Error thrown by prepareData reaches the caller.
    PrepareSummary run()
    {
        SilentProgress silent;
        PrepareOptions options;
        options.programDir = m_dir.path();
        return prepareData(options, silent);
    }

    // Every file below the folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        // Keys are paths relative to the temporary folder and values are the full bytes. Equal
        // snapshots before and after a run prove that nothing was written, removed or replaced.
        // QDir::Files lists no directories, so new empty folders do not show here and are checked
        // separately.
        QMap<QString, QByteArray> files;
        QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(file.mid(m_dir.path().size()), readBytes(file));
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
};

// A parse failure is recorded as a non-fatal expectation carrying pugixml's description. The
// document is still returned, so later checks report on whatever was read.
pugi::xml_document parse(const QByteArray& bytes)
{
    pugi::xml_document doc;
    const auto result = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    EXPECT_TRUE(result) << result.description();
    return doc;
}

// pugixml returns an empty node for a missing child, and its text reads as "". A missing child and
// an empty one therefore look the same here; childText and shipValue keep them apart.
std::string textOf(const pugi::xml_node& node, const char* child) { return node.child(child).text().as_string(); }

// The catalogue entries of Products.xml by GUID, each as its children's (name, text).
using Children = std::vector<std::pair<std::string, std::string>>;
// Lists the direct children only, in document order. An element that holds only elements, or a
// self-closing one such as <UseAble/>, yields an empty text, so comparisons check names and order
// as well as values.
Children childrenOf(const pugi::xml_node& node)
{
    Children children;
    for (const pugi::xml_node& child : node.children())
        children.emplace_back(child.name(), child.text().as_string());
    return children;
}

// Entries are keyed by GUID, and a later entry with the same GUID overwrites an earlier one. The
// test with 1010201 in both passes therefore reads the document directly instead of using this
// map.
std::map<std::string, Children> products(const ProgramFolder& folder)
{
    std::map<std::string, Children> byGuid;
    const auto doc = parse(readBytes(folder.xmlf("Products.xml")));
    for (const pugi::xml_node& entry : doc.document_element().children("Standard"))
        byGuid[textOf(entry, "GUID")] = childrenOf(entry);
    return byGuid;
}

// Keeps duplicates and the catalogue order, unlike products().
std::vector<std::string> productOrder(const ProgramFolder& folder)
{
    std::vector<std::string> order;
    const auto doc = parse(readBytes(folder.xmlf("Products.xml")));
    for (const pugi::xml_node& entry : doc.document_element().children("Standard"))
        order.push_back(textOf(entry, "GUID"));
    return order;
}

// Returns the first child with that name. std::nullopt means the child is absent, as distinct from
// present but empty.
std::optional<std::string> childText(const Children& children, const std::string& name)
{
    for (const auto& [n, t] : children)
        if (n == name)
            return t;
    return std::nullopt;
}

// The files end with CRLF, so the split leaves one empty last item. Dropping it lets whole lists
// be compared item by item.
QStringList lines(const QByteArray& bytes)
{
    QStringList list = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

// The ship catalogue (XMLF/Ships.xml) as a document.
pugi::xml_document shipsDoc(const ProgramFolder& folder) { return parse(readBytes(folder.xmlf("Ships.xml"))); }

// Takes every child of the root. Whitespace between assets is not kept as a node by pugixml's
// default parse, so each item is an Asset.
std::vector<pugi::xml_node> shipAssets(const pugi::xml_document& doc)
{
    std::vector<pugi::xml_node> list;
    for (const pugi::xml_node& asset : doc.document_element().children())
        list.push_back(asset);
    return list;
}

// The path is a relative XPath. "<missing>" marks an absent node, so an empty text stays
// distinguishable.
std::string shipValue(const pugi::xml_node& asset, const char* path)
{
    const auto found = asset.select_node(path);
    return found ? found.node().text().as_string() : std::string("<missing>");
}

// ================================================================ golden run

TEST(GoldenRun, FixtureExportRebuildsTheDeliveredCatalogueByteForByte)
{
    // Copies the four ORG inputs and BaseGUIDList.xml from the fixture into a fresh program
    // folder. After one run, the five catalogues must equal the data pack byte for byte and the
    // six TMP by-products must equal the expected files.
    ProgramFolder folder;
    for (const char* name : {"Assets.xml", "texts_german.xml", "texts_english.xml", "new.xml"})
        writeBytes(folder.org(name), readBytes(gameExportDir() + QStringLiteral("/ORG/") + QLatin1String(name)));
    writeBytes(folder.tmp("BaseGUIDList.xml"), readBytes(gameExportDir() + QStringLiteral("/TMP/BaseGUIDList.xml")));

    const PrepareSummary summary = folder.run();

    for (const char* name : {"Products.xml", "Ships.xml", "ShipsOrg.xml", "Properties.xml", "StartShips.xml"}) {
        SCOPED_TRACE(name);
        const QByteArray delivered = readBytes(test::datapackDir() + QLatin1Char('/') + QLatin1String(name));
        // An empty reference would let an empty output pass, so the test stops here instead.
        ASSERT_FALSE(delivered.isEmpty());
        // Comparing with == and a short message keeps a mismatch from printing both whole
        // catalogues.
        EXPECT_TRUE(readBytes(folder.xmlf(name)) == delivered) << "differs from the data pack";
    }
    for (const char* name : {"ProductList.xml", "ProductIconList.txt", "TemplateShips.txt", "Ships.xml",
                             "StandardShipsWithStandardGUID.xml", "ShipIconList.txt"}) {
        SCOPED_TRACE(name);
        const QByteArray expected = readBytes(gameExportDir() + QStringLiteral("/expected/TMP/") + QLatin1String(name));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(readBytes(folder.tmp(name)) == expected) << "differs from the expected by-product";
    }

    // The five category counts add up to the total: 53+13+62+11+33 = 172. The list also fixes the
    // order in which the summary reports the categories.
    EXPECT_EQ(summary.goods, 172);
    const QList<QPair<QString, int>> perCategory = {
        {"Rohstoff", 53}, {"Baustoff", 13}, {"Markt", 62}, {"Mine", 11}, {"Zwischenprodukt", 33}};
    EXPECT_EQ(summary.goodsPerCategory, perCategory);
    // Ship types are numbered from 2000600000, which is the first GUID the renumbering gives in
    // every ship test below.
    ASSERT_EQ(summary.shipTypes.size(), 10);
    EXPECT_EQ(summary.shipTypes.first().guid, QStringLiteral("2000600000"));
    EXPECT_EQ(summary.shipTypes.first().type, QStringLiteral("Flagship"));
    EXPECT_EQ(summary.shipTypes.last().local, QStringLiteral("Boreas"));
    // Indexes 0, 1 and 2 hold Spare, Medium and Plenty, as the Properties test confirms with
    // 111/222/333.
    EXPECT_EQ(summary.startMoney[0], QStringLiteral("25000"));
    EXPECT_EQ(summary.startMoney[2], QStringLiteral("75000"));
    // Eleven is the five catalogues plus the six by-products checked above.
    EXPECT_EQ(summary.writtenFiles.size(), 11);
    // A successful run leaves all five standard folders beside the program.
    for (const char* name : {"XML", "ORG", "PNG", "TMP", "ICO"})
        EXPECT_TRUE(QFileInfo(folder.path() + QLatin1String(name)).isDir()) << name;
}

// Without the English table the catalogue is the delivered one less its
// LocalEnglish lines; everything else comes out the same.
TEST(GoldenRun, FixtureExportWithoutEnglishTextsLeavesOnlyTheEnglishNamesOut)
{
    // The same inputs as the golden run, except that texts_english.xml is not written.
    ProgramFolder folder;
    for (const char* name : {"Assets.xml", "texts_german.xml", "new.xml"})
        writeBytes(folder.org(name), readBytes(gameExportDir() + QStringLiteral("/ORG/") + QLatin1String(name)));
    writeBytes(folder.tmp("BaseGUIDList.xml"), readBytes(gameExportDir() + QStringLiteral("/TMP/BaseGUIDList.xml")));

    const PrepareSummary summary = folder.run();

    for (const char* name : {"Products.xml", "Ships.xml", "ShipsOrg.xml", "Properties.xml", "StartShips.xml"}) {
        SCOPED_TRACE(name);
        const QByteArray delivered = readBytes(test::datapackDir() + QLatin1Char('/') + QLatin1String(name));
        // A ship type's English name has a line of its own; a good's stands
        // inside the line of the elements the program adds.
        QStringList kept = QString::fromUtf8(delivered).split(QStringLiteral("\r\n"));
        // A ship type's English name is a line of its own, indented by four tabs. Removing those
        // lines must take out exactly one per ship type (10) in Ships.xml and ShipsOrg.xml, and
        // none in the other catalogues.
        const qsizetype before = kept.size();
        kept.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("\t\t\t\t<LocalEnglish>")); });
        // Only Ships.xml and ShipsOrg.xml start with "Ships"; StartShips.xml does not.
        const bool ships = std::string_view(name).starts_with("Ships");
        EXPECT_EQ(before - kept.size(), ships ? 10 : 0);
        // A good's English name sits inside its line of added elements, so it is cut out with a
        // pattern. [^<]* matches only names without markup.
        const QRegularExpression inline_(QStringLiteral("<LocalEnglish>[^<]*</LocalEnglish>"));
        // Every one of the 172 goods carries one inline English name, and only Products.xml has
        // any.
        const qsizetype goods = kept.join(QStringLiteral("\r\n")).count(inline_);
        EXPECT_EQ(goods, name == std::string_view("Products.xml") ? 172 : 0);
        for (QString& line : kept)
            line.remove(inline_);
        // Joining with CRLF restores the delivered line breaks, including the empty last item that
        // a trailing CRLF leaves. The output without the English table must equal the delivered
        // file with every LocalEnglish removed.
        EXPECT_EQ(QString::fromUtf8(readBytes(folder.xmlf(name))), kept.join(QStringLiteral("\r\n")));
    }
    // The template-pass by-product carries no English names when the English table is absent.
    EXPECT_FALSE(readBytes(folder.tmp("Ships.xml")).contains("LocalEnglish"));
    EXPECT_EQ(summary.shipTypes.size(), 10);
}

// The scanner selects exactly what the builders' XPath queries select on a
// tree of the whole file, in the same order.
TEST(GoldenRun, ScannerSelectsWhatXPathSelectsOnTheFixture)
{
    // Scans the fixture with a filter that accepts every asset, and loads the same file whole with
    // pugixml, so the two selections can be compared for each template.
    const QString path = gameExportDir() + QStringLiteral("/ORG/Assets.xml");
    const ScannedXmlFile scanned = ScannedXmlFile::scan(path, [](const ScannedAsset&) { return true; });
    pugi::xml_document whole;
    ASSERT_TRUE(whole.load_file(path.toUtf8().constData()));
    for (const char* templ : {"Product", "Product_Ammunition", "WarShip", "TradeShip", "AirShip", "FactoryBuilding7"}) {
        SCOPED_TRACE(templ);
        pugi::xpath_variable_set vars;
        vars.set("t", templ);
        std::vector<std::string> byXPath;
        // Selects Asset elements at any depth whose direct Template child equals the variable. An
        // asset without Values/Standard/GUID yields "-", which matches a scanned asset with no
        // GUIDs.
        for (const auto& node : whole.select_nodes(pugi::xpath_query("//Asset[Template = string($t)]", &vars)))
            byXPath.push_back(node.node().select_node("Values/Standard/GUID")
                                  ? node.node().select_node("Values/Standard/GUID").node().text().as_string()
                                  : "-");
        std::vector<std::string> byScan;
        for (const ScannedAsset& asset : scanned.assets())
            if (asset.hasTemplate(templ))
                byScan.push_back(asset.guids.empty() ? "-" : asset.guids.front());
        EXPECT_EQ(byScan, byXPath);
        // Every template listed occurs in the fixture, so the equality above is never two empty
        // lists.
        EXPECT_FALSE(byScan.empty());
    }
    // Every Asset element, also the references nested in lists, in document order.
    EXPECT_EQ(scanned.assets().size(), whole.select_nodes("//Asset").size());
}

// ================================================================ rules, one by one

TEST(Rules, ExclusionListsHaveTheirSizes)
{
    // The sizes of the three exclusion lists. Changing a list changes these counts and the golden
    // catalogue.
    EXPECT_EQ(productExclusionCount(), 113);
    EXPECT_EQ(templateShipExclusionCount(), 105);
    EXPECT_EQ(derivedShipExclusionCount(), 69);
    // These GUIDs are on the template-ship list. 101660 is on both lists, while 114157 is on the
    // derived list only.
    for (const char* guid : {"102577", "102594", "1737", "101660"})
        EXPECT_TRUE(isExcludedTemplateShip(guid)) << guid;
    EXPECT_FALSE(isExcludedTemplateShip("102576"));
    EXPECT_FALSE(isExcludedTemplateShip("114157")); // derived list only
    EXPECT_TRUE(isExcludedDerivedShip("114157"));
    EXPECT_FALSE(isExcludedDerivedShip("102403")); // template list only
    EXPECT_TRUE(isExcludedDerivedShip("101660"));  // both
    EXPECT_TRUE(isExcludedProduct("5387"));
    // A leading zero does not match, because GUIDs are compared as text, not as numbers.
    EXPECT_FALSE(isExcludedProduct("05387")); // compared as text
}

// A null out means that roundHalfEven must return an empty optional.
struct RoundCase
{
    const char* in;
    const char* out;
};
class Rounding : public testing::TestWithParam<RoundCase>
{};
TEST_P(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Exact ties go to the even neighbour: 4.5→4, 5.5→6, 0.5→0, -2.5→-2, -3.5→-4. "2.5000" is
    // still a tie (→2), while "2.5000001" is above it (→3). Exponents and surrounding spaces are
    // accepted, and -0.4 gives "0", not "-0". A comma decimal, an empty string, a bare "1e" and
    // words give no value.
    const auto result = roundHalfEven(QString::fromLatin1(GetParam().in));
    if (!GetParam().out) {
        EXPECT_FALSE(result) << GetParam().in;
        return;
    }
    ASSERT_TRUE(result) << GetParam().in;
    EXPECT_EQ(result->toStdString(), GetParam().out);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Speeds, Rounding, testing::Values(
    RoundCase{"4.5", "4"}, RoundCase{"5.5", "6"}, RoundCase{"1.8", "2"}, RoundCase{"3", "3"},
    RoundCase{"0.5", "0"}, RoundCase{"1.5", "2"}, RoundCase{"2.5000", "2"}, RoundCase{"2.5000001", "3"},
    RoundCase{"-2.5", "-2"}, RoundCase{"-3.5", "-4"}, RoundCase{"-0.4", "0"}, RoundCase{"9.5", "10"},
    RoundCase{"99.5", "100"}, RoundCase{"007.25", "7"}, RoundCase{".75", "1"}, RoundCase{"1e1", "10"},
    RoundCase{"2.5E-1", "0"}, RoundCase{" 12.49 ", "12"}, RoundCase{"fast", nullptr},
    RoundCase{"4,5", nullptr}, RoundCase{"", nullptr}, RoundCase{"1e", nullptr}));
// clang-format on

struct CleanCase
{
    const char* in;
    const char* out;
};
class NameCleaning : public testing::TestWithParam<CleanCase>
{};
TEST_P(NameCleaning, RemovesBreaksThenReplacesColons)
{
    // "<br/>" is removed in any letter case, but only in exactly that form; "<br />" stays. Each
    // colon then becomes a space: "Farben:<br/>und Lacke" becomes "Farben und Lacke", "A: B"
    // becomes "A  B" with two spaces, and "Ziel:" becomes "Ziel ".
    EXPECT_EQ(cleanGermanName(QString::fromUtf8(GetParam().in)).toStdString(), GetParam().out);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, NameCleaning, testing::Values(
    CleanCase{"Zucker", "Zucker"}, CleanCase{"Farben:<br/>und Lacke", "Farben und Lacke"},
    CleanCase{"A<BR/>B", "AB"}, CleanCase{"A<Br/>B<bR/>C", "ABC"}, CleanCase{"A: B", "A  B"},
    CleanCase{"Ziel:", "Ziel "}, CleanCase{"A<br />B", "A<br />B"}));
// clang-format on

struct IconCase
{
    const char* in;
    const char* file;
    const char* base;
};
class IconNames : public testing::TestWithParam<IconCase>
{};
TEST_P(IconNames, FileNameAndBaseName)
{
    // The file name is what follows the last '/', '\\' or ':'. The base name also drops everything
    // from the last dot of that file name, so "icon.x.png" gives "icon.x". A dot in a folder, as
    // in "a/b.c/icon", does not count.
    EXPECT_EQ(fileNamePart(QString::fromLatin1(GetParam().in)).toStdString(), GetParam().file);
    EXPECT_EQ(iconBaseName(QString::fromLatin1(GetParam().in)).toStdString(), GetParam().base);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, IconNames, testing::Values(
    IconCase{"data/ui/icon_a.png", "icon_a.png", "icon_a"}, IconCase{"data\\ui\\icon_b.png", "icon_b.png", "icon_b"},
    IconCase{"c:icon_c.png", "icon_c.png", "icon_c"}, IconCase{"icon_d.png", "icon_d.png", "icon_d"},
    IconCase{"a/b.c/icon", "icon", "icon"}, IconCase{"icon.x.png", "icon.x.png", "icon.x"}));
// clang-format on

struct CategoryCase
{
    const char* guid;
    const char* word;
    ProductPass pass;
    const char* category;
};
class Categories : public testing::TestWithParam<CategoryCase>
{};
TEST_P(Categories, WordTableThenOverrides)
{
    const auto& c = GetParam();
    // The category word is mapped first, and the GUID override is applied after it. "Baumaterial"
    // becomes "Baustoff" only in the product pass, and the market words become "Markt" in both
    // passes. Unknown or differently cased words such as "rohstoff" pass through unchanged. The
    // overrides depend on the pass: 1010201 and 120008 become Baustoff, 24807 becomes Rohstoff,
    // and 836 and 112706 become Mine, all in the product pass only; 840 becomes Mine in the
    // ammunition pass.
    const QString category = overrideCategory(c.guid, categoryForWord(QString::fromUtf8(c.word), c.pass), c.pass);
    EXPECT_EQ(category.toStdString(), c.category);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(PerPass, Categories, testing::Values(
    CategoryCase{"1", "Abwurfware", ProductPass::Product, "Markt"},
    CategoryCase{"1", "Grundbedürfnis", ProductPass::Product, "Markt"},
    CategoryCase{"1", "Konsumbedürfnis", ProductPass::Ammunition, "Markt"},
    CategoryCase{"1", "Lufttransportwaren", ProductPass::Product, "Markt"},
    CategoryCase{"1", "Luxusbedürfnis", ProductPass::Product, "Markt"},
    CategoryCase{"1", "Baumaterial", ProductPass::Product, "Baustoff"},
    CategoryCase{"1", "Baumaterial", ProductPass::Ammunition, "Baumaterial"},
    CategoryCase{"1", "Rohstoff", ProductPass::Product, "Rohstoff"},
    CategoryCase{"1", "Zwischenprodukt", ProductPass::Ammunition, "Zwischenprodukt"},
    CategoryCase{"1", "Spezialität", ProductPass::Product, "Spezialität"},
    CategoryCase{"1", "rohstoff", ProductPass::Product, "rohstoff"},
    CategoryCase{"1010201", "Rohstoff", ProductPass::Product, "Baustoff"},
    CategoryCase{"120008", "Markt", ProductPass::Product, "Baustoff"},
    CategoryCase{"1010201", "Rohstoff", ProductPass::Ammunition, "Rohstoff"},
    CategoryCase{"24807", "Zwischenprodukt", ProductPass::Product, "Rohstoff"},
    CategoryCase{"24807", "Zwischenprodukt", ProductPass::Ammunition, "Zwischenprodukt"},
    CategoryCase{"836", "Baumaterial", ProductPass::Product, "Mine"},
    CategoryCase{"840", "Abwurfware", ProductPass::Ammunition, "Mine"},
    CategoryCase{"112706", "Rohstoff", ProductPass::Product, "Mine"}));
// clang-format on

// ================================================================ products

TEST(Products, ExcludedProductIsInNoOutput)
{
    ProgramFolder folder;
    Export e;
    // 114433 is on the product exclusion list. 7001 is a plain good that must survive.
    e.assets << product({.guid = "114433", .icon = "x/icon_excluded.png"}) << product({.guid = "7001"});
    // 5387 is on the product exclusion list but is kept here, because the exclusion applies only
    // to the product pass, not to Product_Ammunition.
    e.assets << product({.guid = "5387", .templ = "Product_Ammunition", .icon = "x/icon_kept_ammo.png"});
    folder.write(e);
    folder.run();
    EXPECT_EQ(productOrder(folder), (std::vector<std::string>{"7001", "5387"})); // no exclusion for ammunition
    EXPECT_FALSE(readBytes(folder.tmp("ProductList.xml")).contains("114433"));
    // The icon list holds base names, so the checks look for "icon_excluded" and "icon_kept_ammo"
    // without a folder or extension.
    EXPECT_FALSE(lines(readBytes(folder.tmp("ProductIconList.txt"))).contains("icon_excluded"));
    EXPECT_TRUE(lines(readBytes(folder.tmp("ProductIconList.txt"))).contains("icon_kept_ammo"));
}

TEST(Products, EntriesTakeTheGameChildrenAndAddLocalCategoryTypeUseAble)
{
    ProgramFolder folder;
    Export e;
    // Text 501, "Baumaterial", becomes the category Baustoff for 7001 in the product pass, but
    // stays "Baumaterial" for the ammunition 7003.
    e.texts << qMakePair(QStringLiteral("7001"), QStringLiteral("Ware:<br/>eins"))
            << qMakePair(QStringLiteral("501"), QStringLiteral("Baumaterial"))
            << qMakePair(QStringLiteral("7003"), QStringLiteral("Bombe<BR/>"));
    // The ammunition comes first in the file, yet it is expected last in the catalogue, because
    // the product pass runs before the ammunition pass.
    e.assets << product({.guid = "7003",
                         .templ = "Product_Ammunition",
                         .icon = "data/ui/2kimages/main/3dicons/drop_goods/icon_bomb.png",
                         .category = "501"});
    // A backslash path is cut down to "icon_one.png" for a product, whereas the ammunition below
    // keeps its full icon path.
    e.assets << product({.guid = "7001", .name = "ware one", .icon = "data\\ui\\icon_one.png", .category = "501"});
    // No ProductCategory means no Category child and no error. Since 7002 has no German text,
    // Local becomes "no german".
    e.assets << product({.guid = "7002", .icon = "icon_two.png", .category = std::nullopt});
    folder.write(e);
    folder.run();

    const auto entries = products(folder);
    EXPECT_EQ(entries.at("7001"),
              (Children{{"GUID", "7001"},
                        {"Name", "ware one"},
                        {"IconFilename", "icon_one.png"},
                        {"Local", "Ware eins"},
                        {"Category", "Baustoff"},
                        {"Type", "Product"}}));
    // No category text GUID: no Category; no German text: "no german".
    EXPECT_EQ(entries.at("7002"),
              (Children{{"GUID", "7002"},
                        {"Name", "good"},
                        {"IconFilename", "icon_two.png"},
                        {"Local", "no german"},
                        {"Type", "Product"}}));
    // Ammunition: full icon path, "Baumaterial" untranslated, UseAble last.
    EXPECT_EQ(entries.at("7003"),
              (Children{{"GUID", "7003"},
                        {"Name", "good"},
                        {"IconFilename", "data/ui/2kimages/main/3dicons/drop_goods/icon_bomb.png"},
                        {"Local", "Bombe"},
                        {"Category", "Baumaterial"},
                        {"Type", "Product"},
                        {"UseAble", ""}}));
    // The product pass comes first, though the ammunition stands first in the file.
    EXPECT_EQ(productOrder(folder), (std::vector<std::string>{"7001", "7002", "7003"}));
    // The icon list is sorted across both passes, whereas the catalogue follows pass order.
    EXPECT_EQ(lines(readBytes(folder.tmp("ProductIconList.txt"))), (QStringList{"icon_bomb", "icon_one", "icon_two"}));

    const QByteArray bytes = readBytes(folder.xmlf("Products.xml"));
    // The file starts with the UTF-8 byte order mark and uses CRLF line ends. The game's children
    // stand on their own lines, each indented by one tab. The program's added elements share one
    // line after them, and a blank line follows each entry.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<Products>\r\n<Standard>\r\n\t<GUID>7001</GUID>\r\n"));
    EXPECT_TRUE(bytes.contains("\t<IconFilename>icon_two.png</IconFilename>\r\n"
                               "<Local>no german</Local><Type>Product</Type></Standard>\r\n\r\n"));
    EXPECT_TRUE(bytes.endsWith("<Type>Product</Type><UseAble/></Standard>\r\n\r\n</Products>\r\n"));
}

TEST(Products, SugarIconAndSharedIconsAndFirstTextWins)
{
    ProgramFolder folder;
    Export e;
    // Two texts for one GUID: only the first, "Zucker", must be used.
    e.texts << qMakePair(QStringLiteral("1010239"), QStringLiteral("Zucker"))
            << qMakePair(QStringLiteral("1010239"), QStringLiteral("Zweiter Zucker"));
    // The sugar icon is renamed from icon_sugar_cane.png to icon_sugar.png. The two icons with
    // different folders but the same base name become one line in the icon list.
    e.assets << product({.guid = "1010239", .icon = "data/ui/icon_sugar_cane.png"})
             << product({.guid = "7001", .icon = "a/icon_same.png"})
             << product({.guid = "7002", .icon = "b/icon_same.png"});
    folder.write(e);
    folder.run();
    const auto entries = products(folder);
    EXPECT_EQ(childText(entries.at("1010239"), "IconFilename"), "icon_sugar.png");
    EXPECT_EQ(childText(entries.at("1010239"), "Local"), "Zucker");
    EXPECT_EQ(lines(readBytes(folder.tmp("ProductIconList.txt"))), (QStringList{"icon_same", "icon_sugar"}));
}

TEST(Products, OverridesPerPass)
{
    ProgramFolder folder;
    Export e;
    // All five products point to category 502, "Zwischenprodukt", so any other category in the
    // result comes from a GUID override for that pass.
    e.texts << qMakePair(QStringLiteral("502"), QStringLiteral("Zwischenprodukt"));
    e.assets << product({.guid = "24807", .category = "502"}) << product({.guid = "836", .category = "502"})
             << product({.guid = "1010201", .category = "502"});
    // 1010201 appears in both passes: it becomes Baustoff as a product but stays Zwischenprodukt
    // as ammunition.
    e.assets << product({.guid = "1010201", .templ = "Product_Ammunition", .category = "502"})
             << product({.guid = "840", .templ = "Product_Ammunition", .category = "502"});
    folder.write(e);
    const PrepareSummary summary = folder.run();
    const auto doc = parse(readBytes(folder.xmlf("Products.xml")));
    std::vector<std::pair<std::string, std::string>> categories;
    for (const pugi::xml_node& entry : doc.document_element().children("Standard"))
        categories.emplace_back(textOf(entry, "GUID"), textOf(entry, "Category"));
    EXPECT_EQ(categories,
              (std::vector<std::pair<std::string, std::string>>{{"24807", "Rohstoff"},
                                                                {"836", "Mine"},
                                                                {"1010201", "Baustoff"},
                                                                {"1010201", "Zwischenprodukt"},
                                                                {"840", "Mine"}}));
    // The goods count covers both passes, so 5 entries give 5, with the duplicated GUID counted
    // twice.
    EXPECT_EQ(summary.goods, 5);
}

// ================================================================ ships

TEST(Ships, TemplatePassAddsTheProgramsElements)
{
    ProgramFolder folder;
    Export e;
    // The exact cleaned name "Flaggschiff" gives the Type Flagship. "Flaggschiff:" cleans to
    // "Flaggschiff " with a trailing space, which does not match.
    e.texts << qMakePair(QStringLiteral("9001"), QStringLiteral("Flaggschiff"))
            << qMakePair(QStringLiteral("9002"), QStringLiteral("Flaggschiff:"));
    // Speeds are rounded half to even: 4.5→4 and 1.5→2. Both the game value and the added Standard
    // copy hold the rounded number.
    e.assets << ship({.guid = "9001", .speed = "4.5", .factor = "1.5"});
    // Without an icon, Standard gets IconFilename "noiconfile.png" after Local. Without an
    // ItemContainer, one with 2 slots and stack 50 is added. Without speeds, 3 and 1 are used.
    e.assets << ship({.guid = "9002",
                      .templ = "TradeShip",
                      .icon = std::nullopt,
                      .container = false,
                      .speed = std::nullopt,
                      .factor = std::nullopt});
    // The container is present but its children are missing, so the defaults fill them too. 5.5
    // rounds to 6.
    e.assets << ship(
        {.guid = "9003", .templ = "AirShip", .slots = std::nullopt, .stack = std::nullopt, .speed = "5.5"});
    folder.write(e);
    folder.run();
    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    ASSERT_EQ(ships.size(), 3u);

    // Template ships get new GUIDs in steps of 10, starting at 2000600000. Standard gains LFNR,
    // Local, Pos, Type and Exp = "false" after the game's children.
    EXPECT_EQ(childrenOf(ships[0].child("Values").child("Standard")),
              (Children{{"GUID", "2000600000"},
                        {"Name", "Ship"},
                        {"IconFilename", "data/ui/2kimages/main/3dicons/ships/icon_ship_x.png"},
                        {"LFNR", ""},
                        {"Local", "Flaggschiff"},
                        {"Pos", ""},
                        {"Type", "Flagship"},
                        {"Exp", "false"}}));
    EXPECT_EQ(childrenOf(ships[0].child("Values").child("Walking")),
              (Children{{"ForwardSpeed", "4"},
                        {"SessionTransferSpeedFactor", "2"},
                        {"StandardForwardSpeed", "4"},
                        {"StandardSessionTransferSpeedFactor", "2"}}));
    EXPECT_EQ(
        childrenOf(ships[0].child("Values").child("ItemContainer")),
        (Children{{"SlotCount", "3"}, {"StackLimit", "40"}, {"StandardSlotCount", "3"}, {"StandardStackLimit", "40"}}));

    // No icon, no ItemContainer (appended at the end of Values), no speeds; the
    // cleaned name "Flaggschiff " is not exactly "Flaggschiff".
    const pugi::xml_node second = ships[1].child("Values");
    EXPECT_EQ(childrenOf(second.child("Standard")),
              (Children{{"GUID", "2000600010"},
                        {"Name", "Ship"},
                        {"LFNR", ""},
                        {"Local", "Flaggschiff "},
                        {"IconFilename", "noiconfile.png"},
                        {"Pos", ""},
                        {"Type", "TradeShip"},
                        {"Exp", "false"}}));
    EXPECT_STREQ(second.last_child().name(), "ItemContainer");
    EXPECT_EQ(
        childrenOf(second.child("ItemContainer")),
        (Children{{"SlotCount", "2"}, {"StackLimit", "50"}, {"StandardSlotCount", "2"}, {"StandardStackLimit", "50"}}));
    EXPECT_EQ(childrenOf(second.child("Walking")),
              (Children{{"ForwardSpeed", "3"},
                        {"SessionTransferSpeedFactor", "1"},
                        {"StandardForwardSpeed", "3"},
                        {"StandardSessionTransferSpeedFactor", "1"}}));

    EXPECT_EQ(shipValue(ships[2], "Values/Standard/Local"), "no german");
    EXPECT_EQ(shipValue(ships[2], "Values/Standard/Type"), "AirShip");
    EXPECT_EQ(shipValue(ships[2], "Values/Walking/ForwardSpeed"), "6");
    EXPECT_EQ(shipValue(ships[2], "Values/ItemContainer/StandardSlotCount"), "2");
    // Ship icons are listed as base names; "noiconfile" stands for the ship that had no icon.
    EXPECT_EQ(lines(readBytes(folder.tmp("ShipIconList.txt"))), (QStringList{"icon_ship_x", "noiconfile"}));
}

struct KeepCase
{
    const char* guid;
    const char* name;
    bool kept;
};
class TemplateShipKept : public testing::TestWithParam<KeepCase>
{};
TEST_P(TemplateShipKept, ExclusionListAndCaseSensitiveNameTest)
{
    const auto& c = GetParam();
    ProgramFolder folder;
    Export e;
    // Ship 9000 always stays, so a catalogue of 1 or 2 ships tells whether the case ship was kept.
    e.assets << ship({.guid = "9000"}) << ship({.guid = c.guid, .name = QString::fromLatin1(c.name)});
    folder.write(e);
    folder.run();
    const QStringList kept = lines(readBytes(folder.tmp("TemplateShips.txt")));
    EXPECT_EQ(kept.contains(QLatin1String(c.guid)), c.kept);
    // 102403, 102590 and 101660 are on the template list. 114157 is only on the derived list and
    // is kept. "Ship S03" and "S03" drop the ship, while "Ship s03" does not, so the name test is
    // case sensitive. "QO" and "LoL" in a name do not affect template ships.
    EXPECT_EQ(shipAssets(shipsDoc(folder)).size(), c.kept ? 2u : 1u);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TemplateShipKept, testing::Values(
    KeepCase{"102403", "Ship", false}, KeepCase{"102590", "Ship", false}, KeepCase{"101660", "Ship", false},
    KeepCase{"114157", "Ship", true},   // only on the derived-ship list
    KeepCase{"9005", "Ship S03", false}, KeepCase{"9006", "S03", false}, KeepCase{"9007", "Ship s03", true},
    KeepCase{"9008", "Ship QO LoL", true}));
// clang-format on

TEST(Ships, ShipWithoutStandardIsLeftOutAndOrderIsByTemplate)
{
    ProgramFolder folder;
    Export e;
    // The ship without a Standard block is skipped with no error. The others are ordered by
    // template (WarShip, then TradeShip, then AirShip), whatever their file order.
    e.assets << ship({.guid = "99", .templ = "AirShip"}) << ship({.guid = "", .standard = false})
             << ship({.guid = "102426", .templ = "TradeShip"}) << ship({.guid = "1010062"});
    folder.write(e);
    folder.run();
    // TemplateShips.txt lists the kept GUIDs in the catalogue order, not in file order.
    EXPECT_EQ(lines(readBytes(folder.tmp("TemplateShips.txt"))), (QStringList{"1010062", "102426", "99"}));
    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    std::vector<std::string> templates;
    for (const auto& s : ships)
        templates.push_back(textOf(s, "Template"));
    EXPECT_EQ(templates, (std::vector<std::string>{"WarShip", "TradeShip", "AirShip"}));
}

TEST(Ships, DerivedPassCopiesTemplateBeforeBaseAndTheBaseIcon)
{
    ProgramFolder folder;
    Export e;
    e.texts << qMakePair(QStringLiteral("8001"), QStringLiteral("Abgeleitet<br/>"));
    // Ship 300 is dropped by its name "Old S03", so its derived ship 8005 is dropped too, and its
    // icon never reaches the icon list.
    e.assets << ship({.guid = "200", .templ = "TradeShip", .icon = "ships/icon_base_a.png", .expedition = kExpedition})
             << ship({.guid = "1000", .icon = "ships/icon_base_b.png"})
             << ship({.guid = "300", .name = "Old S03", .icon = "ships/icon_gone.png"});
    // Only three of the eight derived assets survive. 8001, 8002 and 102403 are kept: 102403 is
    // not on the derived list, and "qo lol" differs in case. "Quest QO" and "LoL" are dropped by
    // name, 114157 by the derived list, 8005 because its base was excluded, and 8006 because base
    // 4242 does not exist.
    e.derived << derivedAsset("200", "8001", QStringLiteral("Derived A"))
              << derivedAsset("1000", "8002", std::nullopt, QStringLiteral("ships/icon_own.png"))
              << derivedAsset("200", "8003", QStringLiteral("Quest QO"))
              << derivedAsset("200", "8004", QStringLiteral("LoL")) << derivedAsset("200", "114157")
              << derivedAsset("200", "102403", QStringLiteral("qo lol")) << derivedAsset("300", "8005")
              << derivedAsset("4242", "8006");
    folder.write(e);
    const PrepareSummary summary = folder.run();
    // The summary counts only the derived ships that were kept.
    EXPECT_EQ(summary.derivedShips, 3);

    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    ASSERT_EQ(ships.size(), 5u);
    // Template ships first (WarShip before TradeShip), then the derived ships by
    // base GUID in text order ("1000" before "200"), in file order within a base.
    std::vector<std::string> names;
    for (const auto& s : ships)
        names.push_back(shipValue(s, "Values/Standard/Name"));
    // 8002 has no Name of its own, so "<missing>".
    EXPECT_EQ(names, (std::vector<std::string>{"Ship", "Ship", "<missing>", "Derived A", "qo lol"}));
    for (std::size_t i = 0; i < ships.size(); ++i)
        EXPECT_EQ(shipValue(ships[i], "Values/Standard/GUID"), std::to_string(2000600000 + 10 * i));

    std::vector<std::string> order;
    for (const auto& child : ships[2].children())
        order.emplace_back(child.name());
    // The base ship's Template is copied into the derived asset and placed before BaseAssetGUID.
    EXPECT_EQ(order, (std::vector<std::string>{"Template", "BaseAssetGUID", "Values"}));
    EXPECT_EQ(textOf(ships[2], "Template"), "WarShip");
    // A derived ship keeps its own icon. Without one (ships[3]), it takes the base's icon.
    EXPECT_EQ(shipValue(ships[2], "Values/Standard/IconFilename"), "ships/icon_own.png");
    EXPECT_EQ(shipValue(ships[2], "Values/Standard/Local"), "<missing>"); // no German text: no Local
    EXPECT_EQ(textOf(ships[3], "Template"), "TradeShip");
    // Derived entries get only Local, and only when a German text exists. They get no LFNR, Pos,
    // Type or Exp.
    EXPECT_EQ(childrenOf(ships[3].child("Values").child("Standard")),
              (Children{{"GUID", "2000600030"},
                        {"Name", "Derived A"},
                        {"IconFilename", "ships/icon_base_a.png"},
                        {"Local", "Abgeleitet"}}));
    EXPECT_EQ(lines(readBytes(folder.tmp("ShipIconList.txt"))),
              (QStringList{"icon_base_a", "icon_base_b", "icon_own"}));
    // The template-pass collection in TMP holds no derived ship.
    EXPECT_FALSE(readBytes(folder.tmp("Ships.xml")).contains("BaseAssetGUID"));
}

TEST(Ships, EnglishNamesFromTheEnglishTableBesideLocal)
{
    ProgramFolder folder;
    Export e;
    e.texts << qMakePair(QStringLiteral("9001"), QStringLiteral("Kanonenboot"))
            << qMakePair(QStringLiteral("9002"), QStringLiteral("Schoner"))
            << qMakePair(QStringLiteral("8001"), QStringLiteral("Abgeleitet"));
    // The first text of a GUID counts, and it is cleaned like a German name;
    // an empty text or none leaves LocalEnglish out.
    e.english = QList<QPair<QString, QString>>{{QStringLiteral("9001"), QStringLiteral("Gun<br/>boat")},
                                               {QStringLiteral("9001"), QStringLiteral("Later")},
                                               {QStringLiteral("9003"), QString()},
                                               {QStringLiteral("8001"), QStringLiteral("Derived & Co")},
                                               {QStringLiteral("8002"), QStringLiteral("No German")}};
    e.assets << ship({.guid = "9001"}) << ship({.guid = "9002", .templ = "TradeShip"})
             << ship({.guid = "9003", .templ = "AirShip"});
    e.derived << derivedAsset("9002", "8001", QStringLiteral("Derived A"))
              << derivedAsset("9002", "8002", QStringLiteral("Derived B"));
    folder.write(e);
    folder.run();

    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    ASSERT_EQ(ships.size(), 5u);
    // LocalEnglish follows Local. 9001 keeps the Type WarShip, because its German name is not
    // "Flaggschiff".
    EXPECT_EQ(childrenOf(ships[0].child("Values").child("Standard")),
              (Children{{"GUID", "2000600000"},
                        {"Name", "Ship"},
                        {"IconFilename", "data/ui/2kimages/main/3dicons/ships/icon_ship_x.png"},
                        {"LFNR", ""},
                        {"Local", "Kanonenboot"},
                        {"LocalEnglish", "Gunboat"},
                        {"Pos", ""},
                        {"Type", "WarShip"},
                        {"Exp", "false"}}));
    EXPECT_EQ(shipValue(ships[1], "Values/Standard/LocalEnglish"), "<missing>");
    EXPECT_EQ(shipValue(ships[2], "Values/Standard/LocalEnglish"), "<missing>");
    EXPECT_EQ(childrenOf(ships[3].child("Values").child("Standard")),
              (Children{{"GUID", "2000600030"},
                        {"Name", "Derived A"},
                        {"IconFilename", "data/ui/2kimages/main/3dicons/ships/icon_ship_x.png"},
                        {"Local", "Abgeleitet"},
                        {"LocalEnglish", "Derived & Co"}}));
    // A derived ship without German text gets no Local, but its English name.
    EXPECT_EQ(shipValue(ships[4], "Values/Standard/Local"), "<missing>");
    EXPECT_EQ(shipValue(ships[4], "Values/Standard/LocalEnglish"), "No German");
    // The goods take nothing from the English table.
    EXPECT_FALSE(readBytes(folder.xmlf("Products.xml")).contains("English"));
    // After the run the two ship catalogues are identical, English names included.
    EXPECT_EQ(readBytes(folder.xmlf("ShipsOrg.xml")), readBytes(folder.xmlf("Ships.xml")));
}

TEST(Ships, FleetFileIsEmptiedAndCataloguesAreEqual)
{
    ProgramFolder folder;
    Export e;
    e.assets << ship({.guid = "1"}) << ship({.guid = "2"});
    folder.write(e);
    folder.run();
    // The fleet file is rewritten as an empty ShipList with a byte order mark and a UTF-8
    // declaration.
    EXPECT_EQ(readBytes(folder.xmlf("StartShips.xml")),
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<ShipList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n</ShipList>\r\n"));
    EXPECT_EQ(readBytes(folder.xmlf("Ships.xml")), readBytes(folder.xmlf("ShipsOrg.xml")));
    // The catalogue and the StandardShipsWithStandardGUID by-product start with a declaration
    // without an encoding and have no byte order mark.
    EXPECT_TRUE(readBytes(folder.xmlf("Ships.xml")).startsWith("<?xml version=\"1.0\"?>\r\n<AssetList"));
    EXPECT_TRUE(readBytes(folder.tmp("StandardShipsWithStandardGUID.xml")).startsWith("<?xml version=\"1.0\"?>\r\n"));
    // The template-pass by-product is a plain save: the declaration of new.xml.
    EXPECT_TRUE(readBytes(folder.tmp("Ships.xml")).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
}

// ================================================================ expedition values

QString expedition(const QString& items)
{
    // Wraps the given items in the ExpeditionAttribute/ExpeditionAttributes elements that the
    // expedition step reads.
    return QStringLiteral("<ExpeditionAttribute><ExpeditionAttributes>%1</ExpeditionAttributes></ExpeditionAttribute>")
        .arg(items);
}
QString item(const char* attribute, const char* amount = nullptr)
{
    // An item written without an amount has no Amount element at all, which itemsOf shows as "-".
    QString s = QStringLiteral("<Item><Attribute>%1</Attribute>").arg(QLatin1String(attribute));
    if (amount)
        s += QStringLiteral("<Amount>%1</Amount>").arg(QLatin1String(amount));
    return s + QStringLiteral("</Item>");
}

using Items = std::vector<std::pair<std::string, std::string>>; // attribute, amount ("-" for none)
// Reads the expedition items of one ship in document order; an Item without Amount yields "-".
Items itemsOf(const pugi::xml_node& ship)
{
    Items items;
    for (const auto& i : ship.select_node("Values/ExpeditionAttribute/ExpeditionAttributes").node().children("Item"))
        items.emplace_back(textOf(i, "Attribute"), i.child("Amount") ? textOf(i, "Amount") : "-");
    return items;
}

TEST(Expedition, AttributesAreCompletedForAllButTheLastShip)
{
    ProgramFolder folder;
    Export e;
    // The four ships share one template, so their catalogue order is the file order and ship 4 is
    // the last one.
    e.assets << ship(
        {.guid = "1",
         .expedition = expedition(item("Navigation", "15") + item("Melee") + item("PerkSailingShip", "1"))})
             << ship({.guid = "2", .expedition = expedition(item("Might") + item("Navigation"))})
             << ship({.guid = "3",
                      .expedition = expedition(item("Might", "1") + item("Melee", "2") + item("Medicine", "3")
                                               + item("Hunting", "4") + item("Faith", "5") + item("Crafting", "6")
                                               + item("Diplomacy", "7") + item("Navigation", "8"))})
             << ship({.guid = "4", .expedition = expedition(item("Might"))});
    folder.write(e);
    folder.run();
    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    ASSERT_EQ(ships.size(), 4u);
    // The missing attributes out of Might, Melee, Medicine, Hunting, Faith, Crafting, Diplomacy
    // and Navigation are appended with Amount 0, in that order, after the existing items.
    // PerkSailingShip is kept, and Melee keeps its missing Amount here.
    EXPECT_EQ(itemsOf(ships[0]),
              (Items{{"Navigation", "15"},
                     {"Melee", "-"},
                     {"PerkSailingShip", "1"},
                     {"Might", "0"},
                     {"Medicine", "0"},
                     {"Hunting", "0"},
                     {"Faith", "0"},
                     {"Crafting", "0"},
                     {"Diplomacy", "0"}}));
    // Here both existing items without an amount are expected to carry 0 afterwards, and six items
    // are appended.
    EXPECT_EQ(itemsOf(ships[1]),
              (Items{{"Might", "0"},
                     {"Navigation", "0"},
                     {"Melee", "0"},
                     {"Medicine", "0"},
                     {"Hunting", "0"},
                     {"Faith", "0"},
                     {"Crafting", "0"},
                     {"Diplomacy", "0"}}));
    // A list that already holds all eight attributes comes out unchanged.
    EXPECT_EQ(itemsOf(ships[2]),
              (Items{{"Might", "1"},
                     {"Melee", "2"},
                     {"Medicine", "3"},
                     {"Hunting", "4"},
                     {"Faith", "5"},
                     {"Crafting", "6"},
                     {"Diplomacy", "7"},
                     {"Navigation", "8"}}));
    EXPECT_EQ(itemsOf(ships[3]), (Items{{"Might", "-"}})); // the last ship is not visited
    // The expedition values land in both ship catalogues.
    EXPECT_EQ(readBytes(folder.xmlf("Ships.xml")), readBytes(folder.xmlf("ShipsOrg.xml")));
}

TEST(Expedition, SingleShipAndLastShipWithoutListAreLeftAlone)
{
    ProgramFolder folder;
    Export e;
    // The AirShip is ordered last, so its empty ExpeditionAttribute is never visited and causes no
    // error. The WarShip before it is completed to eight items.
    e.assets << ship({.guid = "1", .expedition = expedition(item("Might"))})
             << ship({.guid = "2", .templ = "AirShip", .expedition = QStringLiteral("<ExpeditionAttribute/>")});
    folder.write(e);
    folder.run();
    const auto doc = shipsDoc(folder);
    const auto ships = shipAssets(doc);
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(itemsOf(ships[0]).size(), 8u);
    EXPECT_FALSE(ships[1].select_node("Values/ExpeditionAttribute/ExpeditionAttributes"));

    ProgramFolder single;
    Export one;
    one.assets << ship({.guid = "1", .expedition = expedition(item("Might"))});
    single.write(one);
    single.run();
    const auto singleDoc = shipsDoc(single);
    // A single ship is also the last one, so its list stays as written.
    EXPECT_EQ(itemsOf(shipAssets(singleDoc)[0]), (Items{{"Might", "-"}}));
}

// ================================================================ properties

TEST(Properties, StartMoneyFromTheDifficultyAssetFormatted)
{
    ProgramFolder folder;
    Export e;
    e.assets << product({.guid = "7001"});
    folder.write(e);
    const PrepareSummary summary = folder.run();
    // The Norm and New values both take 111/222/333 from the Spare, Medium and Plenty start
    // products of the difficulty asset. The four stack and transfer values are 50.
    EXPECT_EQ(
        readBytes(folder.xmlf("Properties.xml")),
        QByteArray(
            "<?xml version=\"1.0\"?>\r\n"
            "<Properties xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
            "\t<NormSpare>111</NormSpare>\r\n\t<NormMedium>222</NormMedium>\r\n\t<NormPlenty>333</NormPlenty>\r\n"
            "\t<NewSpare>111</NewSpare>\r\n\t<NewMedium>222</NewMedium>\r\n\t<NewPlenty>333</NewPlenty>\r\n"
            "\t<NormKontorMaxStack>50</NormKontorMaxStack>\r\n\t<NormGoodTransferAmount>50</NormGoodTransferAmount>\r\n"
            "\t<NewKontorMaxStack>50</NewKontorMaxStack>\r\n\t<NewGoodTransferAmount>50</NewGoodTransferAmount>\r\n"
            "</Properties>\r\n"));
    // Index 1 holds the Medium amount.
    EXPECT_EQ(summary.startMoney[1], QStringLiteral("222"));
}

// ================================================================ failures

struct FailureCase
{
    // The label becomes the parameter's printed name and the generated test name.
    const char* label;
    std::function<void(ProgramFolder&)> prepare;
    std::vector<const char*> messageParts;
    // Refused before anything is made (a missing input or working folder):
    // not even the output folders are made.
    bool refused = false;
};

// gtest calls this instead of printing the struct's bytes, so failure output names the case by its
// label.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class BrokenInput : public testing::TestWithParam<FailureCase>
{};

// Every broken input must throw an Error whose message holds each listed part, and it must leave
// every file as it was. The XML, PNG and ICO folders must exist exactly when the case is not
// refused. ORG and TMP are not checked, because write creates them.
TEST_P(BrokenInput, StopsWithAMessageAndLeavesEveryFileAsItWas)
{
    const auto& c = GetParam();
    ProgramFolder folder;
    c.prepare(folder);
    const auto before = folder.snapshot();
    try {
        folder.run();
        FAIL() << "no error";
    } catch (const Error& error) {
        for (const char* part : c.messageParts)
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(part))) << error.message().toStdString();
    }
    EXPECT_EQ(folder.snapshot(), before);
    for (const char* name : {"XML", "PNG", "ICO"})
        EXPECT_EQ(QFileInfo(folder.path() + QLatin1String(name)).isDir(), !c.refused) << name;
}

// The smallest complete export: one good and two ships, so the expedition step visits at least one
// ship.
Export okExport()
{
    Export e;
    e.assets << product({.guid = "7001"}) << ship({.guid = "1"}) << ship({.guid = "2"});
    return e;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BrokenInput, testing::Values(
    FailureCase{"MissingAssets", [](ProgramFolder& f) { f.write(okExport()); QFile::remove(f.org("Assets.xml")); },
                {"Assets.xml"}, true},
    FailureCase{"MissingBaseGuidList", [](ProgramFolder& f) { f.write(okExport()); QFile::remove(f.tmp("BaseGUIDList.xml")); },
                {"BaseGUIDList.xml"}, true},
    FailureCase{"MissingTextsAndNew", [](ProgramFolder& f) {
                    // Both missing files are named in one message.
                    f.write(okExport()); QFile::remove(f.org("texts_german.xml")); QFile::remove(f.org("new.xml")); },
                {"texts_german.xml", "new.xml"}, true},
    FailureCase{"AssetsNotWellFormed", [](ProgramFolder& f) {
                    f.write(okExport());
                        // clang-format on
                        writeBytes(f.org("Assets.xml"),
                                   "<AssetList>\n<Asset><Template>Product</Template>\n</Values></Asset></AssetList>");
                    },
                    {"Assets.xml", "Zeile 3", "</Values>"}},
        FailureCase{"AssetsUnclosed",
                    [](ProgramFolder& f) {
                        f.write(okExport());
                        // The comment is still open at the end of the file.
                        writeBytes(f.org("Assets.xml"), "<AssetList>\n<Asset>\n<!-- open");
                    },
                    {"Assets.xml", "Kommentar"}},
        FailureCase{"TextsNotWellFormed",
                    [](ProgramFolder& f) {
                        f.write(okExport());
                        writeBytes(f.org("texts_german.xml"), "<TextExport><Text></TextExport>");
                    },
                    {"texts_german.xml"}},
        FailureCase{"EnglishTextsNotWellFormed",
                    [](ProgramFolder& f) {
                        f.write(okExport());
                        writeBytes(f.org("texts_english.xml"), "<TextExport><Text></TextExport>");
                    },
                    {"texts_english.xml"}},
        FailureCase{"OnlyEnglishTexts",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // An English table is no substitute for the German one; the run is still
                        // refused.
                        e.english = e.texts;
                        f.write(e);
                        QFile::remove(f.org("texts_german.xml"));
                    },
                    {"texts_german.xml"},
                    true},
        FailureCase{
            "BadEntityInSelectedAsset",
            [](ProgramFolder& f) {
                Export e = okExport();
                // A raw '<' inside the GUID of a selected Product asset must be reported against
                // Assets.xml.
                e.assets << QStringLiteral(
                    "<Asset><Template>Product</Template><Values><Standard><GUID>7<x</GUID></Standard></Values></Asset>");
                f.write(e);
            },
            {"Assets.xml"}},
        FailureCase{"ProductWithoutIcon",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // The message names the file, the GUID and the XPath of the missing icon.
                        e.assets << product({.guid = "7002", .icon = std::nullopt});
                        f.write(e);
                    },
                    {"Assets.xml", "7002", "Values/Standard/IconFilename"}},
        FailureCase{"ProductWithoutGuid",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.assets << QStringLiteral(
                            "<Asset><Template>Product</Template><Values><Standard/></Values></Asset>");
                        f.write(e);
                    },
                    {"Assets.xml", "ohne GUID", "Values/Standard/GUID"}},
        FailureCase{"CategoryWithoutText",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // Category GUID 999 has no text, and all three of GUID, category and
                        // element must appear in the message.
                        e.assets << product({.guid = "7003", .category = "999"});
                        f.write(e);
                    },
                    {"7003", "999", "ProductCategory"}},
        FailureCase{"ShipWithoutWalking",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.assets << ship({.guid = "3", .walking = false});
                        f.write(e);
                    },
                    {"Asset 3", "Values/Walking"}},
        FailureCase{"ShipWithoutName",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.assets << ship({.guid = "4", .name = std::nullopt});
                        f.write(e);
                    },
                    {"Asset 4", "Values/Standard/Name"}},
        FailureCase{"SpeedNotANumber",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.assets << ship({.guid = "5", .speed = "fast"});
                        f.write(e);
                    },
                    {"Asset 5", "fast", "ForwardSpeed"}},
        FailureCase{"ShipWithoutExpeditionList",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // Inserting at index 1 puts ship 6 before ships 1 and 2. It is then not
                        // the last ship and gets visited by the expedition step; as the last ship
                        // it would be left alone and raise no error.
                        e.assets.insert(1, ship({.guid = "6", .expedition = QString()}));
                        f.write(e);
                    },
                    {"Asset 6", "ExpeditionAttributes"}},
        FailureCase{"NoDifficultyAsset",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // Without the difficulty asset, the message names its GUID 2002450 and the
                        // Spare setting.
                        e.difficulty = false;
                        f.write(e);
                    },
                    {"2002450", "Spare"}},
        FailureCase{"DerivedWithoutGuid",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // A derived entry whose Standard has no GUID is reported against
                        // BaseGUIDList.xml.
                        e.derived << QStringLiteral(
                            "<Asset><BaseAssetGUID>1</BaseAssetGUID><Values><Standard/></Values></Asset>");
                        f.write(e);
                    },
                    {"BaseGUIDList.xml", "Values/Standard/GUID"}},
        FailureCase{"AssetsNestedTooDeep",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.assets << productWith(QStringLiteral("7002"), chain(100000));
                        f.write(e);
                    },
                    {"Assets.xml", "zu tief verschachtelt", "»D«", "256 Ebenen", "Zeile 6"}},
        FailureCase{"DeepOutsideAnyAsset",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // The chain lies outside any Asset, so the depth limit covers the whole
                        // file, not just the selected assets.
                        e.assets << chain(100000, QString());
                        f.write(e);
                    },
                    {"Assets.xml", "zu tief verschachtelt", "Zeile 6"}},
        FailureCase{"BaseGuidListNestedTooDeep",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        // The chain goes in as the derived asset's name, which puts it inside
                        // Standard.
                        e.derived << derivedAsset(QStringLiteral("1"), QStringLiteral("8001"), chain(100000));
                        f.write(e);
                    },
                    {"BaseGUIDList.xml", "zu tief verschachtelt", "256 Ebenen"}},
        FailureCase{"TextsNestedTooDeep",
                    [](ProgramFolder& f) {
                        Export e = okExport();
                        e.texts << qMakePair(QStringLiteral("501"), QStringLiteral("x"));
                        f.write(e);
                        QByteArray texts = readBytes(f.org("texts_german.xml"));
                        // The deep chain is placed straight after <Texts>, before any text entry.
                        texts.replace("<Texts>", "<Texts>" + chain(100000).toUtf8());
                        writeBytes(f.org("texts_german.xml"), texts);
                    },
                    {"texts_german.xml", "zu tief verschachtelt", "256 Ebenen"}},
        FailureCase{"NewXmlNestedTooDeep",
                    [](ProgramFolder& f) {
                        f.write(okExport());
                        // The chain goes inside the AssetList of new.xml.
                        writeBytes(f.org("new.xml"), "<AssetList>" + chain(100000).toUtf8() + "</AssetList>");
                    },
                    {"new.xml", "zu tief verschachtelt", "256 Ebenen"}},
        FailureCase{"NoWorkingFolder",
                    [](ProgramFolder& f) {
                        f.write(okExport());
                        // Without XMLF the run is refused before any folder is made.
                        QDir(f.path() + QStringLiteral("XMLF")).removeRecursively();
                    },
                    {"XMLF"},
                    true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Failures, SeveralProblemsAreReportedTogether)
{
    ProgramFolder folder;
    Export e = okExport();
    // Both products lacking an icon must appear in one message, so problems are collected rather
    // than stopping at the first.
    e.assets << product({.guid = "7002", .icon = std::nullopt}) << product({.guid = "7003", .icon = std::nullopt});
    folder.write(e);
    try {
        folder.run();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("7002")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("7003")));
    }
}

// A file that cannot be written stops the command before any file is replaced.
TEST(Failures, WriteFailureReplacesNothing)
{
    ProgramFolder folder;
    folder.write(okExport());
    // Properties.xml is staged last: its temporary file cannot be made.
    ASSERT_TRUE(QDir().mkpath(folder.xmlf("Properties.xml") + QStringLiteral(".larkspool-new")));
    const auto before = folder.snapshot();
    EXPECT_THROW(folder.run(), Error);
    EXPECT_EQ(folder.snapshot(), before);
}

class RecordingProgress : public ProgressSink
{
public:
    // Keeps every step text in the order it was reported.
    void step(const QString& text) override { steps << text; }
    QStringList steps;
};

TEST(Command, BuildersRunInTheirOrder)
{
    ProgramFolder folder;
    folder.write(okExport());
    RecordingProgress progress;
    PrepareOptions options;
    options.programDir = folder.path();
    prepareData(options, progress);
    QStringList builders;
    // std::as_const stops the range-for from detaching the QStringList.
    for (const QString& step : std::as_const(progress.steps)) {
        // A builder's name is the text before the first colon.
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        // Steps without a colon, or whose prefix contains a space, are skipped, and each name is
        // kept only on its first appearance. The list therefore gives the order in which the
        // builders start.
        if (!step.contains(QLatin1Char(':')) || name.contains(QLatin1Char(' ')) || builders.contains(name))
            continue;
        builders << name;
    }
    EXPECT_EQ(
        builders,
        (QStringList{"CreateProductList", "CreateShipList", "SetNewGUID", "SetExpeditionValues", "CreateProperties"}));
}

// Excluded assets reach no output, so they need not be complete.
TEST(Failures, ExcludedAssetsNeedNotBeComplete)
{
    ProgramFolder folder;
    Export e = okExport();
    // 120020 is on the product exclusion list. It has no icon and an unknown category, yet causes
    // no error. Ship 102403, on the template list, has no name and no Walking, and the "S03" ship
    // also lacks Walking.
    e.assets << product({.guid = "120020", .icon = std::nullopt, .category = "999"})
             << ship({.guid = "102403", .name = std::nullopt, .walking = false})
             << ship({.guid = "7", .name = "S03", .walking = false});
    folder.write(e);
    EXPECT_NO_THROW(folder.run());
}

TEST(Folders, MissingInputsRefuseWithoutMakingAnyFolder)
{
    // Nothing is written to ORG or TMP, so every input is missing. The message must start with its
    // fixed phrase and name Assets.xml, and no standard folder may be created.
    ProgramFolder folder;
    const auto before = folder.snapshot();
    try {
        folder.run();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Es fehlen Eingabedateien")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Assets.xml"))) << error.message().toStdString();
    }
    EXPECT_EQ(folder.snapshot(), before);
    for (const char* name : {"XML", "ORG", "PNG", "TMP", "ICO"})
        EXPECT_FALSE(QFileInfo::exists(folder.path() + QLatin1String(name))) << name;
}

TEST(Folders, OrgAndTmpOptionsAndExistingFilesStay)
{
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    Export e = okExport();
    writeBytes(elsewhere.path() + QStringLiteral("/in/Assets.xml"), e.assetsXml());
    writeBytes(elsewhere.path() + QStringLiteral("/in/texts_german.xml"), e.textsXml());
    writeBytes(elsewhere.path() + QStringLiteral("/in/new.xml"), kNewXml);
    writeBytes(elsewhere.path() + QStringLiteral("/work/BaseGUIDList.xml"), e.derivedXml());
    // An existing file in PNG must come through the run unchanged.
    writeBytes(folder.path() + QStringLiteral("PNG/keep.png"), "png");
    SilentProgress silent;
    // The fields are the program folder, the input folder (with the ORG files) and the work folder
    // (with BaseGUIDList.xml), in that order. By-products then go to the work folder, while the
    // catalogues still go to XMLF beside the program.
    PrepareOptions options{folder.path(), elsewhere.path() + QStringLiteral("/in"),
                           elsewhere.path() + QStringLiteral("/work")};
    prepareData(options, silent);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path() + QStringLiteral("/work/TemplateShips.txt")));
    EXPECT_FALSE(QFileInfo::exists(folder.tmp("TemplateShips.txt")));
    EXPECT_EQ(readBytes(folder.path() + QStringLiteral("PNG/keep.png")), QByteArray("png"));
    EXPECT_TRUE(readBytes(folder.xmlf("Products.xml")).contains("<GUID>7001</GUID>"));
    // The default folders exist beside the program all the same.
    for (const char* name : {"XML", "ORG", "PNG", "TMP", "ICO"})
        EXPECT_TRUE(QFileInfo(folder.path() + QLatin1String(name)).isDir()) << name;
}

// ================================================================ scanner

std::vector<std::string> selectedTemplates(const QByteArray& bytes)
{
    // Keeps only assets with at least one Template and formats each as "template:first GUID", with
    // "-" when there is none. The name "test.xml" is what the error messages must quote.
    const ScannedXmlFile scanned = ScannedXmlFile::scanBytes(
        bytes, QStringLiteral("test.xml"), [](const ScannedAsset& a) { return !a.templates.empty(); });
    std::vector<std::string> out;
    for (const ScannedAsset& a : scanned.assets())
        out.push_back(a.templates.front() + ":" + (a.guids.empty() ? std::string("-") : a.guids.front()));
    return out;
}

TEST(Scanner, MarkupThatOnlyLooksLikeAnAssetIsNoAsset)
{
    // The entity value, the attribute values with '>' and '<', the comment, the CDATA section and
    // the processing instruction all contain Asset-like text, and none of them may count. The
    // character reference resolves, so the first template reads Product, and the comment inside
    // the GUID drops out to give "12". The nested <Asset>77</Asset> has no Template and is
    // filtered. A blank or empty Template gives ":-", and a Template under Values does not count.
    // Outer and Inner are both reported, in document order.
    const QByteArray xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!DOCTYPE x [<!ENTITY e \"<Asset>\">]>\r\n<Root a='>' b=\"<\">"
        "<!-- <Asset><Template>Product</Template></Asset> -->"
        "<X><![CDATA[<Asset><Template>Product</Template></Asset>]]></X>"
        "<Asset ><Template >Pro&#100;uct</Template ><Values><Standard><GUID>1<!--c-->2</GUID></Standard></Values>"
        "<Items><Item><Asset>77</Asset></Item></Items></Asset>"
        "<Asset><Template>   </Template></Asset><Asset><Template/></Asset>"
        "<Asset><Values><Template>WarShip</Template></Values></Asset>"
        "<Asset><Template>Outer</Template><Asset><Template>Inner</Template></Asset></Asset>"
        "<?pi <Asset>?></Root>";
    EXPECT_EQ(selectedTemplates(xml), (std::vector<std::string>{"Product:12", ":-", ":-", "Outer:-", "Inner:-"}));
}

TEST(Scanner, Utf16FileIsReadLikeUtf8)
{
    const QString text = QStringLiteral(
        "<Root><Asset><Template>Wäre</Template><Values><Standard><GUID>5</GUID></Standard></Values></Asset></Root>");
    // Builds UTF-16 little-endian by hand, starting with the FF FE byte order mark. Each character
    // is a single code unit, written low byte first.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(selectedTemplates(utf16), (std::vector<std::string>{"Wäre:5"}));
}

TEST(Scanner, Latin1DeclaredFileIsConverted)
{
    const QByteArray latin1(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root><Asset><Template>W\xE4re</Template></Asset></Root>");
    // The ISO-8859-1 byte E4 must come out as the UTF-8 pair C3 A4.
    EXPECT_EQ(selectedTemplates(latin1), (std::vector<std::string>{"W\xC3\xA4re:-"}));
    // The same through a file, which is mapped rather than read.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/latin1.xml");
    writeBytes(path, latin1);
    // A file on disk goes through scan(), a different route than scanBytes, and must give the same
    // converted text.
    const ScannedXmlFile scanned = ScannedXmlFile::scan(path, [](const ScannedAsset&) { return true; });
    ASSERT_EQ(scanned.assets().size(), 1u);
    EXPECT_EQ(scanned.assets()[0].templates, (std::vector<std::string>{"W\xC3\xA4re"}));
    pugi::xml_document doc;
    // The asset copied into a pugixml document keeps the converted UTF-8 text.
    const pugi::xml_node asset = scanned.appendTo(doc, scanned.assets()[0]);
    EXPECT_STREQ(asset.child_value("Template"), "W\xC3\xA4re");
}

struct ScanErrorCase
{
    const char* xml;
    const char* part;
};
class ScannerErrors : public testing::TestWithParam<ScanErrorCase>
{};
TEST_P(ScannerErrors, NameTheFileTheCauseAndTheLine)
{
    try {
        selectedTemplates(QByteArray(GetParam().xml));
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("test.xml"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().part))) << error.message().toStdString();
    }
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ScannerErrors, testing::Values(
    ScanErrorCase{"<a>\n<b>\n</a>", "Zeile 3"}, ScanErrorCase{"<a>\n<b/>", "»<a>« wird nicht geschlossen"},
    ScanErrorCase{"</a>", "ohne Start-Tag"}, ScanErrorCase{"<a><!-- x </a>", "Kommentar"},
    ScanErrorCase{"<a><![CDATA[ x </a>", "CDATA"}, ScanErrorCase{"<a b=c></a>", "Anführungszeichen"},
    ScanErrorCase{"<a b=\"c></a>", "Attributwert"}, ScanErrorCase{"<a><1/></a>", "ungültiges Zeichen"},
    ScanErrorCase{"", "kein Wurzelelement"}, ScanErrorCase{"<a><?pi </a>", "Verarbeitungsanweisung"},
    ScanErrorCase{"<a><Asset><Template>x<y</Template></Asset></a>", "Zeile 1"}));
// clang-format on

TEST(Scanner, MessagesNameAPathWithPercentSignsAsItIs)
{
    const QString name = QStringLiteral("/export/%1 %2/Assets.xml");
    for (const QByteArray& bytes : {QByteArray("<a>\n<b>\n</a>"), ("<a>\n" + chain(300) + "</a>").toUtf8()}) {
        try {
            ScannedXmlFile::scanBytes(bytes, name, [](const ScannedAsset&) { return true; });
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(name))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QRegularExpression(QStringLiteral("\\(Zeile [23]\\)"))))
                << error.message().toStdString();
        }
    }
}

// Nesting up to the limit goes through every builder and comes out in the
// product entry, one element per line; one level more is refused before any
// asset is parsed. In Assets.xml the chain inside Standard starts at level 8
// (AssetList/Groups/Group/Assets/Asset/Values/Standard).
struct ExportDepthCase
{
    // The deepest level is the innermost D.
    int levels; // of the deepest element of Assets.xml
    bool runs;
};
class ExportDepth : public testing::TestWithParam<ExportDepthCase>
{};

TEST_P(ExportDepth, UpToTheLimitRunsBeyondIsRefused)
{
    const ExportDepthCase c = GetParam();
    // Standard is at level 7, so the first D is at level 8, and a depth of N needs N − 7 links.
    // For example, 256 levels give 249 links.
    const int links = c.levels - 7;
    ProgramFolder folder;
    Export e = okExport();
    e.assets.prepend(productWith(QStringLiteral("7005"), chain(links)));
    folder.write(e);
    const auto before = folder.snapshot();

    if (!c.runs) {
        try {
            folder.run();
            FAIL() << "no error";
        } catch (const Error& error) {
            for (const char* part : {"Assets.xml", "zu tief verschachtelt", "»D«", "Zeile 3", "256 Ebenen"})
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(part))) << error.message().toStdString();
        }
        // A refused run changes no file.
        EXPECT_EQ(folder.snapshot(), before);
        // The scanner alone says the same.
        EXPECT_THROW(ScannedXmlFile::scanBytes(e.assetsXml(), QStringLiteral("Assets.xml"),
                                               [](const ScannedAsset&) { return true; }),
                     Error);
        return;
    }
    folder.run();
    const QByteArray products = readBytes(folder.xmlf("Products.xml"));
    // The innermost link on a line of its own, one tab per level below Standard.
    EXPECT_TRUE(products.contains("\r\n" + QByteArray(links, '\t') + "<D>tief</D>\r\n" + QByteArray(links - 1, '\t')
                                  + "</D>\r\n"));
    // Each link is written exactly once.
    EXPECT_EQ(products.count("<D>"), links);
    // The catalogue must load again at this depth, and product 7005's first D, found through the
    // XPath variable, must still hold "tief".
    const XmlDocument reloaded = XmlDocument::loadFile(folder.xmlf("Products.xml"));
    static const XPath byGuid("Standard[GUID=$guid]", {"guid"});
    EXPECT_EQ(xml::text(byGuid.selectSingle(reloaded.root(), {QStringLiteral("7005")}).child("D")),
              QStringLiteral("tief"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Levels, ExportDepth,
                         testing::Values(ExportDepthCase{XmlDocument::kMaxDepth - 1, true},
                                         ExportDepthCase{XmlDocument::kMaxDepth, true},
                                         ExportDepthCase{XmlDocument::kMaxDepth + 1, false},
                                         ExportDepthCase{100000, false}),
                         [](const testing::TestParamInfo<ExportDepthCase>& info) {
                             // Names each case after its depth, for example Levels100000.
                             return "Levels" + std::to_string(info.param.levels);
                             // clang-format on
                         });

TEST(Texts, LookupAnswersLikeTheQuery)
{
    // GUID 1 first appears without an inner Text. lookup must return "eins" from the next entry,
    // not "nochmal". GUID 2 sits inside a Group and is still found.
    XmlDocument doc = XmlDocument::fromBytes(
        "<T><Texts><Text><GUID>1</GUID></Text><Text><GUID>1</GUID><Text>eins</Text></Text>"
        "<Text><GUID>1</GUID><Text>nochmal</Text></Text><Group><Text><GUID>2</GUID><Text>zwei:&lt;br/&gt;x</Text></Text></Group>"
        "<Text><GUID>3</GUID><Text/></Text></Texts></T>",
        QStringLiteral("texts"));
    const GermanTexts texts(std::move(doc));
    EXPECT_EQ(texts.lookup("1"), std::optional<QString>(QStringLiteral("eins")));
    // germanName returns the cleaned name, while lookup returns the raw text with the entity
    // already decoded.
    EXPECT_EQ(texts.germanName("2"), std::optional<QString>(QStringLiteral("zwei x")));
    EXPECT_EQ(texts.lookup("2"), std::optional<QString>(QStringLiteral("zwei:<br/>x")));
    // An empty Text gives an empty string, whereas an unknown GUID gives no value at all.
    EXPECT_EQ(texts.lookup("3"), std::optional<QString>(QString()));
    EXPECT_FALSE(texts.lookup("4"));
}

} // namespace
