// SPDX-License-Identifier: GPL-3.0-or-later
// The XML document layer: tolerant loading, the formatted layout byte for
// byte, safe queries, and the shared helpers.
#include "TestSupport.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "data/XmlHelpers.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace larkspool;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

// The byte order mark that some inputs below start with; loading must accept it, and the formatted
// layout drops it.
const QByteArray kBom("\xEF\xBB\xBF");

// Plain-line input: BOM, declaration with encoding, LF and CRLF mixed, spaces
// for indentation, a comment, both forms of empty element.
const QByteArray kPlainInput = kBom
    + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<ShipList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "  <!-- Flotte -->\n"
      "  <Standard>\r\n"
      "    <GUID>2000600000</GUID>\n"
      "    <Local>Fracht &amp; Kohle</Local>\n"
      "    <LFNR></LFNR><Pos/>\n"
      "    <ShipLoad><Item><Product>0</Product><Amount/></Item></ShipLoad>\n"
      "  </Standard>\n"
      "</ShipList>";

// The expected result of formatting kPlainInput. The declaration keeps only its version, and the
// BOM is gone. Every line ends in CRLF, each level indents one tab, and every element gets its own
// line. The empty pair <LFNR></LFNR> becomes <LFNR/>, the comment stays where it was, and &amp;
// stays escaped.
const QByteArray kFormatted = "<?xml version=\"1.0\"?>\r\n"
                              "<ShipList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                              "\t<!-- Flotte -->\r\n"
                              "\t<Standard>\r\n"
                              "\t\t<GUID>2000600000</GUID>\r\n"
                              "\t\t<Local>Fracht &amp; Kohle</Local>\r\n"
                              "\t\t<LFNR/>\r\n"
                              "\t\t<Pos/>\r\n"
                              "\t\t<ShipLoad>\r\n"
                              "\t\t\t<Item>\r\n"
                              "\t\t\t\t<Product>0</Product>\r\n"
                              "\t\t\t\t<Amount/>\r\n"
                              "\t\t\t</Item>\r\n"
                              "\t\t</ShipLoad>\r\n"
                              "\t</Standard>\r\n"
                              "</ShipList>\r\n";

// Gives each test its own empty temporary folder. file() joins a name onto it, so tests never see
// each other's files.
class XmlFiles : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(XmlFiles, FormatXMLFileWritesTheFormattedLayoutByteForByte)
{
    const QString path = file("StartShips.xml");
    writeBytes(path, kPlainInput);
    // The input mixes LF and CRLF, spaces and two empty-element forms; one pass must still give
    // exactly kFormatted.
    FormatXMLFile(path);
    EXPECT_EQ(readBytes(path), kFormatted);

    // Formatting a formatted file changes nothing.
    FormatXMLFile(path);
    // The second pass checks that formatting is idempotent: kFormatted is already a fixed point.
    EXPECT_EQ(readBytes(path), kFormatted);
}

TEST_F(XmlFiles, FormatKeepsCommentsInPlaceAndStandaloneFlag)
{
    const QString path = file("a.xml");
    writeBytes(
        path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><!--top--><R><A>1</A><!--between--><B>2</B></R><!--end-->");
    // The encoding attribute is dropped but standalone is kept. Comments before and after the root
    // stay at column zero on lines of their own, and the comment between siblings gets one tab
    // like them.
    FormatXMLFile(path);
    EXPECT_EQ(readBytes(path),
              QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<!--top-->\r\n<R>\r\n"
                         "\t<A>1</A>\r\n\t<!--between-->\r\n\t<B>2</B>\r\n</R>\r\n<!--end-->\r\n"));
}

// Whatever the declaration held, the formatted file loads again.
TEST_F(XmlFiles, FormatEscapesTheStandaloneValueItKeeps)
{
    const QString path = file("odd.xml");
    // The standalone value holds the entities &quot; and &lt;, so it only survives when it is
    // escaped again on writing.
    writeBytes(path, "<?xml version=\"1.0\" standalone=\"y&quot;&lt;s\"?><R/>");
    FormatXMLFile(path);
    EXPECT_EQ(readBytes(path), QByteArray("<?xml version=\"1.0\" standalone=\"y&quot;&lt;s\"?>\r\n<R/>\r\n"));
    // Loading the written file gives back the unescaped value y"<s, which proves that the escaping
    // in the file is exactly one level deep.
    EXPECT_EQ(XmlDocument::loadFile(path).doc().first_child().attribute("standalone").value(), std::string("y\"<s"));
}

// Plain save, unlike FormatXMLFile, keeps a loaded declaration as it was, encoding included. A
// file without a declaration gets the version-only default, the BOM is not written back, and the
// root ends with CRLF.
TEST_F(XmlFiles, PlainSaveKeepsTheLoadedDeclarationOrAddsTheDefault)
{
    struct Case
    {
        QByteArray input;
        QByteArray firstLine;
    };
    // clang-format off
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><R/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"},
        {"<?xml version=\"1.0\"?><R/>", "<?xml version=\"1.0\"?>\r\n"},
        {kBom + "<R/>", "<?xml version=\"1.0\"?>\r\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every case reuses and overwrites the same file, so each result depends only on that
        // case's input.
        const QString path = file("plain.xml");
        writeBytes(path, c.input);
        XmlDocument::loadFile(path).save(path);
        EXPECT_EQ(readBytes(path), c.firstLine + "<R/>\r\n") << c.input.toStdString();
    }
}

TEST_F(XmlFiles, EveryByteOrderMarkAndDeclarationFormReadsTheSame)
{
    const QByteArray body =
        "<P>\n  <GUID>120008</GUID>\n  <Local>Holz &amp; Bretter</Local>\n  <Empty/><Pair></Pair>\n</P>";
    // Three declaration forms times BOM or not give six inputs that must load into the same tree.
    const QByteArray declarations[] = {"", "<?xml version=\"1.0\"?>\r\n",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"};
    QString reference;
    for (const QByteArray& declaration : declarations) {
        for (bool bom : {false, true}) {
            const XmlDocument doc = XmlDocument::fromBytes((bom ? kBom : QByteArray()) + declaration + body, "x.xml");
            const QString m = xml::markup(doc.root());
            // Markup is never empty, so only the first of the six inputs sets the reference and
            // the other five are compared against it.
            if (reference.isEmpty())
                reference = m;
            EXPECT_EQ(m, reference) << declaration.toStdString() << " bom=" << bom;
            EXPECT_EQ(xml::childText(doc.root(), "Local"), QStringLiteral("Holz & Bretter"));
            // childText gives an empty QString both for <Empty/> and for the empty pair, so
            // callers cannot tell the two forms apart.
            EXPECT_EQ(xml::childText(doc.root(), "Empty"), QString());
            EXPECT_EQ(xml::childText(doc.root(), "Pair"), QString());
        }
    }
    // Whitespace-only text between elements is not kept, and the empty pair comes out as <Pair/>.
    EXPECT_EQ(reference, QStringLiteral("<P><GUID>120008</GUID><Local>Holz &amp; Bretter</Local><Empty/><Pair/></P>"));
}

TEST_F(XmlFiles, UnparsableFileNamesFileReasonAndLineAndFormatLeavesItUntouched)
{
    const QString path = file("Ships.xml");
    const QByteArray broken =
        "<?xml version=\"1.0\"?>\r\n<AssetList>\r\n\t<Asset>\r\n\t\t<GUID>1</GIUD>\r\n</AssetList>\r\n";
    writeBytes(path, broken);
    try {
        FormatXMLFile(path);
        FAIL() << "no error";
    } catch (const Error& error) {
        // The message must name the path in native separators, the line, and the German reason for
        // the mismatch.
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zeile 4"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("End-Tag passt nicht zum Start-Tag"))) << error.what();
    }
    // Formatting throws before anything is written, so the broken file keeps every byte.
    EXPECT_EQ(readBytes(path), broken);
}

// The parser's reasons reach the player in German, never in the parser's English.
TEST(XmlParseReasons, BrokenDocumentsAreExplainedInGerman)
{
    // clang-format off
    const struct { const char* bytes; const char* reason; } cases[] = {
        {"<a><b></a>", "End-Tag passt nicht"},
        {"<a attr=></a>", "Attribut ist fehlerhaft"},
        {"<a><!-- x </a>", "Kommentar ist fehlerhaft"},
        {"", "kein Wurzelelement"},
        {"<a>", "nicht geschlossen"},
        {"<a></a", "End-Tag ist fehlerhaft"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each input must throw. The message carries a German phrase for the parser's status and
        // the name given to fromBytes.
        try {
            XmlDocument::fromBytes(QByteArray(c.bytes), QStringLiteral("Probe.xml"));
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << c.bytes << ": " << error.what();
            EXPECT_TRUE(error.message().contains(QStringLiteral("Probe.xml"))) << error.what();
        }
    }
    // Every status the parser can report has its own phrase.
    for (int status = pugi::status_ok; status <= pugi::status_no_document_element; ++status)
        EXPECT_NE(parseStatusText(pugi::xml_parse_status(status)), QStringLiteral("unbekannter Fehler")) << status;
}

TEST_F(XmlFiles, MissingAndEmptyFilesAreErrorsNotEmptyDocuments)
{
    // A missing file, a zero-byte file and a file holding only the BOM all throw instead of giving
    // an empty document.
    EXPECT_THROW(XmlDocument::loadFile(file("missing.xml")), Error);
    writeBytes(file("empty.xml"), "");
    EXPECT_THROW(XmlDocument::loadFile(file("empty.xml")), Error);
    writeBytes(file("bom-only.xml"), kBom);
    EXPECT_THROW(XmlDocument::loadFile(file("bom-only.xml")), Error);

    // The folder has no StartShips.xml, so loading it through WorkingFiles must fail with the
    // file's name in the message.
    WorkingFiles files(dir.path());
    try {
        files.load(WorkingFile::StartShips);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("StartShips.xml"))) << error.what();
    }
}

TEST_F(XmlFiles, FailedSaveLeavesTheOldFileAndNoLeftovers)
{
    const QString path = file("Properties.xml");
    writeBytes(path, "<Properties/>");
    // A folder in the way of the temporary file's rename target: saving into a
    // path that is a directory must fail without touching anything else.
    QDir(dir.path()).mkdir("Blocked.xml");
    // A directory stands where the target file should be, so the write must throw.
    EXPECT_THROW(writeFileAtomically(file("Blocked.xml"), "<x/>"), Error);
    // The parent folders do not exist, so this write must throw as well.
    EXPECT_THROW(writeFileAtomically(file("no/such/folder/x.xml"), "<x/>"), Error);
    EXPECT_EQ(readBytes(path), QByteArray("<Properties/>"));
    // Neither failed write may leave a temporary file behind: the folder holds only the untouched
    // Properties.xml.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Properties.xml"});
}

TEST(XmlQueries, ValuesGoInAsVariablesAndCannotChangeTheQuery)
{
    const XmlDocument doc = XmlDocument::fromBytes(
        "<AssetList>"
        "<Asset><Values><Standard><GUID>2000600000</GUID><Local>Flaggschiff</Local></Standard></Values></Asset>"
        "<Asset><Values><Standard><GUID>a\"b'c</GUID><Local>Quotes</Local></Standard></Values></Asset>"
        "</AssetList>",
        "Ships.xml");
    // The guid value is bound to the $guid variable of the compiled query, never pasted into its
    // text, so quotes in a value cannot change what is selected. The query is static, so it is
    // compiled once for all cases.
    static const XPath byGuid("//Asset/Values[Standard/GUID=$guid]", {"guid"});

    struct Case
    {
        QString value;
        QString expectedLocal;
    };
    // clang-format off
    const Case cases[] = {
        {"2000600000", "Flaggschiff"},
        {"a\"b'c", "Quotes"},                      // both quote kinds, matched literally
        {"2000600000\"] | //*[\"1\"=\"1", ""},     // an injection attempt matches nothing
        {"' or '1'='1", ""},
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const pugi::xml_node values = byGuid.selectSingle(doc.root(), {c.value});
        EXPECT_EQ(xml::childText(values, "Standard/Local"), c.expectedLocal) << c.value.toStdString();
    }
    // nodes() returns every match, and only one asset carries this GUID.
    EXPECT_EQ(byGuid.nodes(doc.root(), {QStringLiteral("2000600000")}).size(), 1u);
}

TEST(XmlQueries, SelectIsRelativeToTheContextAndInDocumentOrder)
{
    const XmlDocument doc = XmlDocument::fromBytes(
        "<ShipList><Standard><LFNR>B</LFNR><Pos>1</Pos></Standard><Standard><LFNR>A</LFNR><Pos>2</Pos></Standard></ShipList>",
        "StartShips.xml");
    // A leading // searches the whole document from any context, while byLfnr, having no slash,
    // looks only at children of the node it is given.
    static const XPath all("//Standard");
    static const XPath byLfnr("Standard[LFNR=$lfnr]", {"lfnr"});
    const auto entries = all.nodes(doc.root());
    ASSERT_EQ(entries.size(), 2u);
    // nodes() keeps document order, so the entry with LFNR B, written first, comes first.
    EXPECT_EQ(xml::childText(entries[0], "LFNR"), QStringLiteral("B"));
    EXPECT_EQ(xml::childText(byLfnr.selectSingle(doc.root(), {QStringLiteral("A")}), "Pos"), QStringLiteral("2"));
    // Relative query from a fleet entry finds nothing below it.
    EXPECT_FALSE(byLfnr.selectSingle(entries[0], {QStringLiteral("A")}));
}

TEST(XmlElements, TextWriteAppendCopyAndMarkup)
{
    XmlDocument target = XmlDocument::fromBytes("<ShipList/>", "t.xml");
    const XmlDocument source = XmlDocument::fromBytes(
        "<Values><Standard><GUID>2000600080</GUID><Local>Frachtschiff</Local><LFNR/></Standard></Values>", "s.xml");

    // The copy lands in target under ShipList. The edits below change only the copy, as the check
    // on the source afterwards shows.
    pugi::xml_node copy = xml::appendCopy(target.root(), source.root().child("Standard"));
    xml::setText(copy.child("LFNR"), QStringLiteral("0A1B2C3D"));
    pugi::xml_node load = xml::appendElement(copy, "ShipLoad");
    xml::appendElement(xml::appendElement(load, "Item"), "Product", QStringLiteral("0"));
    // Text set on an element is escaped on output: <, > and & become entities, while double quotes
    // in element text stay as they are.
    xml::setText(copy.child("Local"), QStringLiteral("<Fracht & \"Schiff\">"));

    EXPECT_EQ(xml::markup(target.root()),
              QStringLiteral(
                  "<ShipList><Standard><GUID>2000600080</GUID><Local>&lt;Fracht &amp; \"Schiff\"&gt;</Local>"
                  "<LFNR>0A1B2C3D</LFNR><ShipLoad><Item><Product>0</Product></Item></ShipLoad></Standard></ShipList>"));
    // The source document is unchanged by the copy.
    EXPECT_EQ(xml::childText(source.root(), "Standard/LFNR"), QString());
    // Text of an element is all text below it.
    EXPECT_EQ(xml::text(copy.child("ShipLoad")), QStringLiteral("0"));
    // Setting empty text removes every child of the element, here the whole Item subtree.
    xml::setText(copy.child("ShipLoad"), QString());
    EXPECT_FALSE(copy.child("ShipLoad").first_child());
    // requireText throws when the path is missing; the third argument is context text for the
    // message.
    EXPECT_THROW(xml::requireText(copy, "ItemContainer/SlotCount", "Ships.xml, 2000600080"), Error);
}

// DeleteDuplicate sorts case-insensitively as text and drops repeats. For example, "1010192" comes
// before "840" because '1' sorts below '8'. Each case expects it to return true, the empty list
// included.
TEST(XmlHelpers, DeleteDuplicateSortsCaseInsensitivelyAndDropsRepeats)
{
    struct Case
    {
        QStringList input;
        QStringList expected;
    };
    // clang-format off
    const Case cases[] = {
        {{"2000600080", "2000600000", "2000600080"}, {"2000600000", "2000600080"}},
        {{}, {}},
        {{"840", "1010192"}, {"1010192", "840"}},                // texts, not numbers
        {{"Klipper", "flaggschiff", "Boreas"}, {"Boreas", "flaggschiff", "Klipper"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        QStringList list = c.input;
        EXPECT_TRUE(DeleteDuplicate(list));
        EXPECT_EQ(list, c.expected) << c.input.join(',').toStdString();
    }
    // The names differ only in case and count as duplicates; the test pins only that one of them
    // stays, so it compares in lower case.
    QStringList mixedCase{"schoner", "Schoner", "Monitor"};
    DeleteDuplicate(mixedCase);
    ASSERT_EQ(mixedCase.size(), 2);
    EXPECT_EQ(mixedCase.first(), QStringLiteral("Monitor"));
    EXPECT_EQ(mixedCase.last().toLower(), QStringLiteral("schoner"));
}

TEST(XmlHelpers, CreateGuidGivesEightUpperCaseHexDigits)
{
    const QRegularExpression shape(QStringLiteral("^[0-9A-F]{8}$"));
    QSet<QString> seen;
    // Fifty GUIDs must all have the eight-hex-digit shape. Allowing up to four repeats makes the
    // uniqueness check a loose one.
    for (int i = 0; i < 50; ++i) {
        const QString guid = CreateGuid();
        EXPECT_TRUE(shape.match(guid).hasMatch()) << guid.toStdString();
        seen.insert(guid);
    }
    EXPECT_GT(seen.size(), 45);
}

TEST(WorkingFilesLayout, PlainLineFilesAreExact)
{
    // The empty fleet file starts with the BOM and a declaration that includes the encoding. The
    // empty root is written as separate start and end lines, not as a self-closing tag.
    EXPECT_EQ(WorkingFiles::emptyStartShipsBytes(),
              kBom
                  + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<ShipList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                    "</ShipList>\r\n");
    // File lines have no indentation. Backslashes and brackets in the paths pass through as they
    // are, and only the & is escaped.
    EXPECT_EQ(WorkingFiles::currFilesBytes(
                  {"C:\\Games\\Anno 1800\\mods\\[StartShips] Flaggschiff", "/home/p/mods/[StartShips] Fracht & Co"}),
              kBom
                  + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<Files xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                    "<File>C:\\Games\\Anno 1800\\mods\\[StartShips] Flaggschiff</File>\r\n"
                    "<File>/home/p/mods/[StartShips] Fracht &amp; Co</File>\r\n"
                    "</Files>\r\n");
}

TEST_F(XmlFiles, WorkingFilesRoundTripTheDeliveredFleet)
{
    WorkingFiles files(dir.path());
    auto replace = [&files](const QByteArray& bytes) {
        // Every write goes through an edit: replace stages the bytes and commit writes them to the
        // file.
        WorkingFilesEdit change = files.edit(HistoryLabel{{}, {}, QStringLiteral("test")});
        change.replace(WorkingFile::StartShips, bytes);
        change.commit();
    };
    replace(WorkingFiles::emptyStartShipsBytes());
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    xml::appendElement(xml::appendElement(fleet.root(), "Standard"), "GUID", QStringLiteral("2000600070"));
    // The declaration, encoding included, survives the reload and save, but no BOM is written, and
    // the new element is indented with tabs.
    replace(WorkingFiles::savedBytes(fleet));
    EXPECT_EQ(readBytes(files.path(WorkingFile::StartShips)),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<ShipList xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                         "\t<Standard>\r\n\t\t<GUID>2000600070</GUID>\r\n\t</Standard>\r\n</ShipList>\r\n"));
    // Formatting the same file then cuts the declaration down to its version only.
    FormatXMLFile(files.path(WorkingFile::StartShips));
    EXPECT_TRUE(readBytes(files.path(WorkingFile::StartShips)).startsWith("<?xml version=\"1.0\"?>\r\n"));
}

// ---- nesting depth ----------------------------------------------------------------

namespace {

// A chain of `levels` nested <e> elements under a declaration line, the
// innermost holding "x".
QByteArray chainOf(int levels)
{
    // Seven bytes per level cover "<e>" and "</e>", plus one for the x. For example, chainOf(2) is
    // the declaration followed by <e><e>x</e></e>.
    QByteArray bytes("<?xml version=\"1.0\"?>\r\n");
    bytes.reserve(bytes.size() + qsizetype(levels) * 7 + 1);
    for (int i = 0; i < levels; ++i)
        bytes.append("<e>");
    bytes.append('x');
    for (int i = 0; i < levels; ++i)
        bytes.append("</e>");
    return bytes;
}

// The formatted layout of chainOf(levels), spelled out line by line.
QByteArray formattedChain(int levels)
{
    // The outer levels-1 elements open on lines of their own, indented by their level. The
    // innermost one holds its text on a single line, and the closing tags follow in reverse order.
    // For example, levels 2 gives "<e>\r\n\t<e>x</e>\r\n</e>\r\n", and levels 1 gives only
    // "<e>x</e>\r\n".
    QByteArray out("<?xml version=\"1.0\"?>\r\n");
    for (int level = 0; level < levels - 1; ++level)
        out += QByteArray(level, '\t') + "<e>\r\n";
    out += QByteArray(levels - 1, '\t') + "<e>x</e>\r\n";
    for (int level = levels - 2; level >= 0; --level)
        out += QByteArray(level, '\t') + "</e>\r\n";
    return out;
}

// One nesting depth and whether loading it must succeed.
struct DepthCase
{
    int levels;
    bool loads;
};

class NestingDepth : public testing::TestWithParam<DepthCase>
{
protected:
    QTemporaryDir dir;
};

void expectTooDeep(const std::function<void()>& action, const QString& fileName)
{
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        for (const QString& part : {fileName, QStringLiteral("zu tief verschachtelt"), QStringLiteral("»e«"),
                                    QStringLiteral("Zeile 2"), QStringLiteral("256 Ebenen")})
            EXPECT_TRUE(error.message().contains(part)) << error.what();
    }
}

} // namespace

TEST_P(NestingDepth, LoadFormatAndRoundTripUpToTheLimitAndRefuseBeyond)
{
    const DepthCase c = GetParam();
    const QString path = dir.filePath(QStringLiteral("deep.xml"));
    const QByteArray bytes = chainOf(c.levels);
    writeBytes(path, bytes);

    // For a refused depth, loading from file, loading from bytes and formatting must all throw,
    // and the file must keep its bytes.
    if (!c.loads) {
        expectTooDeep([&] { XmlDocument::loadFile(path); }, QStringLiteral("deep.xml"));
        expectTooDeep([&] { XmlDocument::fromBytes(bytes, path); }, QStringLiteral("deep.xml"));
        expectTooDeep([&] { FormatXMLFile(path); }, QStringLiteral("deep.xml"));
        EXPECT_EQ(readBytes(path), bytes);
        return;
    }
    const XmlDocument loaded = XmlDocument::loadFile(path);
    EXPECT_EQ(xml::text(loaded.root()), QStringLiteral("x"));
    // indexOf('<', 1) skips the '<' of the declaration and finds the root, so the markup must
    // equal the chain without its declaration line.
    EXPECT_EQ(xml::markup(loaded.root()).toUtf8(), bytes.mid(bytes.indexOf('<', 1)));
    const QByteArray expected = formattedChain(c.levels);
    EXPECT_EQ(loaded.formatted(), expected);
    // The formatted file loads again and formats to itself.
    FormatXMLFile(path);
    EXPECT_EQ(readBytes(path), expected);
    // The formatted text loads again at the same depth and formats to itself.
    EXPECT_EQ(XmlDocument::fromBytes(expected, path).formatted(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Levels, NestingDepth,
                         testing::Values(DepthCase{1, true}, DepthCase{2, true}, DepthCase{XmlDocument::kMaxDepth - 1, true},
                                         DepthCase{XmlDocument::kMaxDepth, true},
                                         DepthCase{XmlDocument::kMaxDepth + 1, false}, DepthCase{100000, false}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                             // Each case is named after its depth, for example Levels100000, so a
                             // failing run names the depth that failed.
                             return "Levels" + std::to_string(info.param.levels);
                             // clang-format on
                         });

// A tree built in memory has no limit while it is built: the walks over it
// need no stack, and formatting refuses what could not be loaded again.
TEST_F(XmlFiles, TreeBuiltDeeperThanTheLimitIsWalkedButNotFormatted)
{
    // The chain is built node by node through pugixml, so no parsing limit applies while it grows.
    constexpr int kLevels = 100000;
    XmlDocument doc;
    pugi::xml_node node = doc.doc();
    for (int i = 0; i < kLevels; ++i)
        node = node.append_child("e");
    node.append_child(pugi::node_pcdata).set_value("x");
    // The f element is a sibling of the innermost e, so in the markup <f/> follows the innermost
    // closing tag.
    node.parent().append_child("f"); // a sibling after the deepest element

    EXPECT_EQ(xml::text(doc.root()), QStringLiteral("x"));
    const QByteArray markup = xml::markup(doc.root()).toUtf8();
    QByteArray expected;
    for (int i = 0; i < kLevels; ++i)
        expected += "<e>";
    // The expected markup opens kLevels elements, closes the innermost after x, adds <f/>, and
    // then closes the remaining kLevels-1 elements.
    expected += "x</e><f/>";
    for (int i = 1; i < kLevels; ++i)
        expected += "</e>";
    EXPECT_EQ(markup, expected);

    // The first element beyond the limit is the one at level kMaxDepth + 1.
    const pugi::xml_node deep = xml::firstTooDeep(doc.root());
    int level = 0;
    // Counting element nodes up to the document node, which has another node type and ends the
    // walk, gives the depth of the node that was found.
    for (pugi::xml_node n = deep; n.type() == pugi::node_element; n = n.parent())
        ++level;
    EXPECT_EQ(level, XmlDocument::kMaxDepth + 1);
    const pugi::xml_node sibling = node.parent().child("f");
    // The second argument is the level counted for the start node. At 1 the childless f is within
    // the limit; at kMaxDepth+1 the node itself is the first one too deep.
    EXPECT_FALSE(xml::firstTooDeep(sibling, 1));
    EXPECT_EQ(xml::firstTooDeep(sibling, XmlDocument::kMaxDepth + 1), sibling);
    const QString path = file("deep.xml");
    try {
        // Saving refuses the tree before anything is written, so no file appears at the path.
        doc.save(path);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("zu tief verschachtelt"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("256 Ebenen"))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Placeholders of the message text are filled in one pass: a path that looks
// like one is named as it is.
TEST_F(XmlFiles, MessagesNameAPathWithPercentSignsAsItIs)
{
    // The folder name holds %1, %2 and %3. If the message were filled in several passes, later
    // arguments would land in these placeholders and change the path shown.
    const QString folder = file(QStringLiteral("%1 %2 %3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/x.xml");
    const QByteArray inputs[] = {chainOf(XmlDocument::kMaxDepth + 1), "<?xml version=\"1.0\"?>\r\n<a></b>"};
    for (const QByteArray& bytes : inputs) {
        writeBytes(path, bytes);
        try {
            XmlDocument::loadFile(path);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.what();
            EXPECT_TRUE(error.message().contains(QStringLiteral("(Zeile 2)"))) << error.what();
        }
    }
}
