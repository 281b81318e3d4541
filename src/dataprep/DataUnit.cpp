// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataprep/DataUnit.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/UserText.h"
#include "data/WorkingFiles.h"
#include "data/XmlHelpers.h"
#include "dataprep/DataPrepRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <map>
#include <optional>
#include <unordered_set>

namespace larkspool::dataprep {

namespace {

// File names are joined to the folder strings by plain concatenation, so orgPath and tmpPath must
// already end in a separator for the result to name a file inside them.
const QString kAssetsFile = QStringLiteral("Assets.xml");
const QString kTextsFile = QStringLiteral("texts_german.xml");
// Optional: the ship types' English names come from it when it is there.
const QString kEnglishTextsFile = QStringLiteral("texts_english.xml");
const QString kNewFile = QStringLiteral("new.xml");
const QString kBaseGuidFile = QStringLiteral("BaseGUIDList.xml");

// Problems found in the inputs. A builder checks every asset it reads before it
// changes it, collects what is missing and stops at its end with one message
// that lists them, so one run shows all the gaps of a broken export.
class Problems
{
public:
    // Messages keep the order in which they were added, and throwIfAny shows them in that order.
    void add(const QString& text) { m_list << text; }
    bool empty() const { return m_list.isEmpty(); }

    // Does nothing when the list is empty. Otherwise it shows at most the first 20 messages,
    // followed by a count of the rest. With 23 problems, the message has 20 lines plus "… und 3
    // weitere", then Error is thrown.
    void throwIfAny() const
    {
        if (m_list.isEmpty())
            return;
        constexpr qsizetype shown = 20;
        QStringList lines = m_list.mid(0, shown);
        if (m_list.size() > shown)
            lines << UserText::tr("… und %1 weitere").arg(m_list.size() - shown);
        throw Error(UserText::tr("Die Daten können nicht aufbereitet werden; keine Datei wurde geändert.\n%1")
                        .arg(lines.join(QLatin1Char('\n'))));
    }

private:
    QStringList m_list;
};

// Returns only the last path component, which keeps problem messages short.
QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// "Assets.xml, Asset 100437 (Zeile 812)". Made only when a problem is found:
// the line number costs a count through the file up to the asset.
struct AssetLabel
{
    // Holds references, so a label must not outlive the scanned file or the asset it names.
    const ScannedXmlFile& file;
    const ScannedAsset& asset;
    QString guid;

    // The line number is counted only here, when a message is built, through lineOf on the asset's
    // start offset. An empty GUID is shown with the "ohne GUID" wording.
    QString text() const
    {
        return UserText::tr("%1, Asset %2 (Zeile %3)")
            .arg(fileNameOf(file.path()), guid.isEmpty() ? UserText::tr("ohne GUID") : guid)
            .arg(file.lineOf(asset.begin));
    }
};

// Builds a label for a single use, where no AssetLabel is kept around.
QString assetLabel(const ScannedXmlFile& file, const ScannedAsset& asset, const QString& guid)
{
    return AssetLabel{file, asset, guid}.text();
}

// Names the full element path that is missing, after the asset label.
QString missingElement(const QString& label, const char* element)
{
    return UserText::tr("%1: das Element »%2« fehlt.").arg(label, QString::fromUtf8(element));
}

// Only element nodes can match, so text, comment and other node kinds never match a name.
bool nameIs(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && name == node.name();
}

// The same bytes as saving a document and re-indenting the file with
// FormatXMLFile: the saved text is parsed again and written in the formatted
// layout with the normalised declaration.
QByteArray savedAndFormatted(const XmlDocument& document, const QString& name)
{
    // Two steps: the document is serialised unformatted, parsed again from those bytes, and then
    // written in the formatted layout.
    return XmlDocument::fromBytes(document.formatted(false), name).formatted(true);
}

// Parses any bytes and writes them again in the formatted layout; the name is passed on to the
// parse.
QByteArray formattedFile(const QByteArray& bytes, const QString& name)
{
    return XmlDocument::fromBytes(bytes, name).formatted(true);
}

// Uses pugixml's reset from a prototype, which copies the whole tree. Each builder appends and
// removes nodes in its own copy, so inputs.collection stays as it was loaded for the next builder.
XmlDocument copyOf(const XmlDocument& source)
{
    XmlDocument copy;
    copy.doc().reset(source.doc());
    return copy;
}

// The list is taken by value, so DeleteDuplicate works on a copy and the caller's list is left
// unchanged.
QByteArray textFile(QStringList lines)
{
    DeleteDuplicate(lines);
    return plainLines(lines, false);
}

// QString::toStdString converts to UTF-8, which is the form the GUID tables and maps use as keys.
std::string utf8(const QString& text) { return text.toStdString(); }

// Items of an expedition list whose Attribute is `name`, in document order.
std::vector<pugi::xml_node> attributeItems(const pugi::xml_node& list, const QString& name)
{
    // An item is added only once, even when several of its Attribute children match, because of
    // the break. Matching compares the exact text.
    std::vector<pugi::xml_node> items;
    for (const pugi::xml_node& item : list.children("Item")) {
        for (const pugi::xml_node& attribute : item.children("Attribute")) {
            if (xml::text(attribute) == name) {
                items.push_back(item);
                break;
            }
        }
    }
    return items;
}

// Writes each attribute as ` name="value"` in the node's own order. Values are escaped; names are
// written as they are.
void appendAttributes(QByteArray& out, const pugi::xml_node& node)
{
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        out.append(' ');
        out.append(attribute.name());
        out.append("=\"");
        out.append(xml::escapeAttribute(QString::fromUtf8(attribute.value())).toUtf8());
        out.append('"');
    }
}

// Returns true only when there is at least one element child and no text or CDATA child. An empty
// element gives false, so it is written whole by xml::markup.
bool hasElementChildOnly(const pugi::xml_node& node)
{
    bool element = false;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return false;
        element = element || child.type() == pugi::node_element;
    }
    return element;
}

// A game child of a product entry: nested elements one per line, deeper by a
// tab; `depth` is the level of `top`. Walks the tree's links, not the stack.
void appendEntryChild(QByteArray& out, const pugi::xml_node& top, int depth)
{
    // Each new line is CRLF followed by one tab per level.
    auto newLine = [&out](int tabs) {
        out.append("\r\n");
        out.append(qsizetype(tabs), '\t');
    };
    // Walks the tree depth-first with a loop instead of recursion. An element whose children are
    // all elements is opened and entered one level deeper; any other node is written whole. After
    // each written node the walk moves to the next sibling, or climbs up and closes tags, and it
    // stops once it is back at `top`. At depth 1, <A><B>x</B></A> becomes
    // "<A>\r\n\t\t<B>x</B>\r\n\t</A>".
    pugi::xml_node node = top;
    for (;;) {
        if (node.type() == pugi::node_element && hasElementChildOnly(node)) {
            out.append('<');
            out.append(node.name());
            appendAttributes(out, node);
            out.append('>');
            node = node.first_child();
            ++depth;
            newLine(depth);
            continue;
        }
        out.append(xml::markup(node).toUtf8());
        for (;;) {
            // Checked before next_sibling, so the walk never moves on to siblings of `top`.
            if (node == top)
                return;
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                newLine(depth);
                break;
            }
            node = node.parent();
            --depth;
            newLine(depth);
            out.append("</");
            out.append(node.name());
            out.append('>');
        }
    }
}

// A linear search keeps categories in the order they first appear. A new category is appended with
// a count of 1.
void countCategory(PrepareSummary& summary, const QString& category)
{
    for (auto& entry : summary.goodsPerCategory) {
        if (entry.first == category) {
            ++entry.second;
            return;
        }
    }
    summary.goodsPerCategory.append({category, 1});
}

} // namespace

// ---- shared helpers ------------------------------------------------------------

QString ShipOrigin::label() const
{
    // Without a scanned file, only the GUID can be shown. Otherwise the line of the asset's start
    // offset is counted.
    if (!file)
        return UserText::tr("Schiff %1").arg(gameGuid);
    return UserText::tr("%1, Asset %2 (Zeile %3)").arg(fileNameOf(file->path()), gameGuid).arg(file->lineOf(offset));
}

// Searches depth-first with backtracking. If the first child with a matching name lacks the rest
// of the path, later siblings with the same name are tried. With two Values elements where only
// the second holds Standard/GUID, the GUID is still found. Returns an empty node when nothing
// matches.
pugi::xml_node firstPath(const pugi::xml_node& node, std::string_view path)
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const pugi::xml_node& child : node.children()) {
        if (!nameIs(child, head))
            continue;
        if (slash == std::string_view::npos)
            return child;
        if (const pugi::xml_node found = firstPath(child, path.substr(slash + 1)))
            return found;
    }
    return {};
}

// The first gameChildren child nodes are the game's own; each goes on its own line, indented by a
// tab. The children the builder appended after them are written one after another, after a single
// line break. For example, with GUID and Name from the game plus Local and Type:
// "<Standard>\r\n\t<GUID>…</GUID>\r\n\t<Name>…</Name>\r\n<Local>…</Local><Type>Product</Type></Standard>".
QByteArray productEntryMarkup(const pugi::xml_node& standard, int gameChildren)
{
    QByteArray out;
    out.append('<');
    out.append(standard.name());
    appendAttributes(out, standard);
    out.append('>');
    int index = 0;
    for (const pugi::xml_node& child : standard.children()) {
        if (index < gameChildren) {
            out.append("\r\n\t");
            appendEntryChild(out, child, 1);
        } else {
            if (index == gameChildren && gameChildren > 0)
                out.append("\r\n");
            out.append(xml::markup(child).toUtf8());
        }
        ++index;
    }
    // Without appended children, a line break still closes the game's lines. With no game children
    // at all, no line break is written.
    if (index == gameChildren && gameChildren > 0)
        out.append("\r\n");
    out.append("</");
    out.append(standard.name());
    out.append('>');
    return out;
}

// ---- staged files ---------------------------------------------------------------

void StagedFiles::put(const QString& path, QByteArray bytes)
{
    // Staging a path again replaces its bytes but keeps its first position. For example, Ships.xml
    // is staged by SetNewGUID and then replaced by SetExpeditionValues.
    for (auto& file : m_files) {
        if (file.first == path) {
            file.second = std::move(bytes);
            return;
        }
    }
    m_files.emplace_back(path, std::move(bytes));
}

bool StagedFiles::contains(const QString& path) const
{
    for (const auto& file : m_files)
        if (file.first == path)
            return true;
    return false;
}

// Throws when a builder reads a file that has not been staged, for example SetNewGUID running
// before CreateShipList.
const QByteArray& StagedFiles::get(const QString& path) const
{
    for (const auto& file : m_files)
        if (file.first == path)
            return file.second;
    throw Error(UserText::tr("Interner Fehler: die Datei »%1« wurde nicht erzeugt.").arg(displayPath(path)));
}

QStringList StagedFiles::paths() const
{
    QStringList list;
    for (const auto& file : m_files)
        list << file.first;
    return list;
}

// All staged files go into one FileTransaction, in staging order, each replaced with its final
// bytes.
QStringList StagedFiles::commit(const QString& journalFolder) const
{
    // One change over the working folder and TMP: a failure, or a crash before
    // the journal is written, replaces nothing; a crash after it is finished
    // at the next start.
    FileTransaction change(journalFolder);
    for (const auto& file : m_files)
        change.replaceFile(file.first, file.second);
    // The list is built only after a successful commit; if commit throws, no list is returned.
    change.commit();
    QStringList written;
    for (const auto& file : m_files)
        written << file.first;
    return written;
}

// ---- inputs ---------------------------------------------------------------------

void requireInputs(const QString& orgPath, const QString& tmpPath)
{
    // Checks all four files before reporting, so one message lists every missing one. The English
    // texts file is optional and is not checked here.
    QStringList missing;
    for (const QString& path :
         {orgPath + kAssetsFile, orgPath + kTextsFile, orgPath + kNewFile, tmpPath + kBaseGuidFile}) {
        if (!QFileInfo(path).isFile())
            missing << displayPath(path);
    }
    if (!missing.isEmpty()) {
        throw Error(UserText::tr("Es fehlen Eingabedateien; keine Datei wurde geändert:\n%1")
                        .arg(missing.join(QLatin1Char('\n'))));
    }
}

PrepInputs loadInputs(const QString& orgPath, const QString& tmpPath, ProgressSink& progress)
{
    // Every input is checked for presence before the long reads begin.
    requireInputs(orgPath, tmpPath);

    PrepInputs inputs;
    progress.step(UserText::tr("Lese %1").arg(displayPath(orgPath + kNewFile)));
    // New.xml is loaded as a whole document. Builders work on copies of it.
    inputs.collection = XmlDocument::loadFile(orgPath + kNewFile);

    progress.step(UserText::tr("Lese %1").arg(displayPath(tmpPath + kBaseGuidFile)));
    // Only assets that name at least one base asset are kept from BaseGUIDList.xml.
    inputs.derived = ScannedXmlFile::scan(tmpPath + kBaseGuidFile,
                                          [](const ScannedAsset& asset) { return !asset.baseAssetGuids.empty(); });
    // Maps each base GUID to the indices of the derived assets, in file order. `seen` lists an
    // asset only once per base, even if it names the same base twice; an asset with two different
    // bases is listed under both.
    for (std::size_t i = 0; i < inputs.derived.assets().size(); ++i) {
        std::unordered_set<std::string> seen;
        for (const std::string& base : inputs.derived.assets()[i].baseAssetGuids)
            if (seen.insert(base).second)
                inputs.derivedByBase[base].push_back(i);
    }

    progress.step(UserText::tr("Lese %1").arg(displayPath(orgPath + kTextsFile)));
    inputs.texts = GermanTexts::load(orgPath + kTextsFile);
    // Without this file, englishTexts stays as default-constructed.
    if (QFileInfo(orgPath + kEnglishTextsFile).isFile()) {
        progress.step(UserText::tr("Lese %1").arg(displayPath(orgPath + kEnglishTextsFile)));
        inputs.englishTexts = GermanTexts::load(orgPath + kEnglishTextsFile);
    }

    progress.step(UserText::tr("Durchsuche %1").arg(displayPath(orgPath + kAssetsFile)));
    // Keeps only product, ammunition and ship-template assets, plus the difficulty asset. Every
    // builder sees only these assets. The callback passes scan progress on to the sink.
    inputs.assets = ScannedXmlFile::scan(
        orgPath + kAssetsFile,
        [](const ScannedAsset& asset) {
            for (const std::string& name : asset.templates) {
                if (name == kProductTemplate || name == kAmmunitionTemplate)
                    return true;
                for (const char* ship : kShipTemplates)
                    if (name == ship)
                        return true;
            }
            return asset.hasGuid(kDifficultyAssetGuid);
        },
        [&progress](qint64 done, qint64 total) { progress.progress(done, total); });
    return inputs;
}

// ---- CreateProductList: the goods ---------------------------------------------------

namespace {

// LocalEnglish beside Local: the English name, cleaned as the German one is.
// Without an English text the element is left out.
void appendEnglishName(pugi::xml_node standard, const GermanTexts& englishTexts, const std::string& guidKey)
{
    // An English text that is only whitespace counts as missing.
    const std::optional<QString> english = englishTexts.germanName(guidKey);
    if (english && !english->trimmed().isEmpty())
        xml::appendElement(standard, "LocalEnglish", *english);
}

// For each asset with the pass's template, in file order, the asset is appended to the collection
// copy and checked. It is removed again if it is excluded or a check fails; otherwise Local,
// LocalEnglish, Category, Type and, for ammunition, UseAble are appended. Its entry markup then
// goes into `products` and its icon name into `icons`.
void runProductPass(PrepContext& context, ProductPass pass, pugi::xml_node root, QByteArray& products,
                    QStringList& icons, Problems& problems)
{
    const ScannedXmlFile& assets = context.inputs.assets;
    const GermanTexts& texts = context.inputs.texts;
    const char* templateName = pass == ProductPass::Product ? kProductTemplate : kAmmunitionTemplate;

    for (const ScannedAsset& scanned : assets.assets()) {
        if (!scanned.hasTemplate(templateName))
            continue;
        pugi::xml_node asset = assets.appendTo(root, scanned);
        const pugi::xml_node guidNode = firstPath(asset, "Values/Standard/GUID");
        // The asset is removed so that it does not remain in ProductList.xml, and the loop goes on
        // to collect further problems.
        if (!guidNode) {
            problems.add(missingElement(assetLabel(assets, scanned, {}), "Values/Standard/GUID"));
            root.remove_child(asset);
            continue;
        }
        const QString guid = xml::text(guidNode);
        const std::string guidKey = utf8(guid);
        // The exclusion list applies only to the product pass. Ammunition assets are never
        // excluded by GUID.
        if (pass == ProductPass::Product && isExcludedProduct(guidKey)) {
            root.remove_child(asset);
            continue;
        }
        const AssetLabel label{assets, scanned, guid};
        pugi::xml_node standard = firstPath(asset, "Values/Standard");

        // Checks first: the icon list reads Values/Standard[GUID=…]/IconFilename,
        // the category needs the German text of its GUID.
        pugi::xml_node listIcon;
        // Finds the first Values/Standard block whose GUID child equals the asset's GUID and that
        // has an IconFilename. This can be a different block from the first Values/Standard that
        // firstPath returns.
        for (const pugi::xml_node& values : asset.children("Values")) {
            for (const pugi::xml_node& block : values.children("Standard")) {
                bool match = false;
                for (const pugi::xml_node& g : block.children("GUID"))
                    match = match || xml::text(g) == guid;
                if (match && (listIcon = block.child("IconFilename")))
                    break;
            }
            if (listIcon)
                break;
        }
        const pugi::xml_node categoryNode = firstPath(asset, "Values/Product/ProductCategory");
        std::optional<QString> categoryWord;
        if (categoryNode) {
            const QString categoryGuid = xml::text(categoryNode);
            categoryWord = texts.lookup(utf8(categoryGuid));
            if (!categoryWord) {
                problems.add(UserText::tr("%1: texts_german.xml hat keinen Text für die Kategorie %2 "
                                          "(Element »Values/Product/ProductCategory«).")
                                 .arg(label.text(), categoryGuid));
            }
        }
        if (!listIcon)
            problems.add(missingElement(label.text(), "Values/Standard/IconFilename"));
        // A failed check drops the asset, but the loop continues so every gap is reported. A
        // missing ProductCategory alone is not a problem: the product is kept without a Category
        // element.
        if (!listIcon || (categoryNode && !categoryWord)) {
            root.remove_child(asset);
            continue;
        }

        // Counted before anything is appended, and counting every child node, not only elements.
        // productEntryMarkup uses this count to tell the game's children from the builder's.
        const int gameChildren = int(std::distance(standard.children().begin(), standard.children().end()));
        if (pass == ProductPass::Product) {
            // Only the product pass shortens the icon to its file name, for example
            // "a/b/icon_x.png" to "icon_x.png", and the sugar GUID gets its fixed icon. The icon
            // list reads listIcon after this, so when it is the same node the list gets the
            // rewritten name.
            if (pugi::xml_node icon = firstPath(asset, "Values/Standard/IconFilename")) {
                xml::setText(icon,
                             guidKey == kSugarGuid ? QString::fromLatin1(kSugarIcon) : fileNamePart(xml::text(icon)));
            }
        }
        // Local is always written, falling back to the marker text when the GUID has no German
        // text.
        xml::appendElement(standard, "Local", texts.germanName(guidKey).value_or(QString::fromLatin1(kNoGerman)));
        appendEnglishName(standard, context.inputs.englishTexts, guidKey);
        QString category;
        if (categoryNode) {
            // The category word table runs first and the GUID overrides second, so an override
            // wins over the table.
            category = overrideCategory(guidKey, categoryForWord(*categoryWord, pass), pass);
            xml::appendElement(standard, "Category", category);
        }
        xml::appendElement(standard, "Type", QStringLiteral("Product"));
        // Ammunition entries get an empty UseAble element.
        if (pass == ProductPass::Ammunition)
            xml::appendElement(standard, "UseAble");

        // The markup is built after all appends. Entries are separated by a blank line of two
        // CRLFs.
        products.append(productEntryMarkup(standard, gameChildren));
        products.append("\r\n\r\n");
        icons << iconBaseName(xml::text(listIcon));

        ++context.summary.goods;
        // Goods without a category are counted under a placeholder bucket of their own.
        countCategory(context.summary, categoryNode ? category : UserText::tr("(ohne Kategorie)"));
    }
}

} // namespace

// Both passes write into one collection copy and one products buffer, so all product entries come
// before all ammunition entries. Problems are thrown before anything is staged, so nothing is
// staged unless both passes were clean.
void CreateProductList(PrepContext& context)
{
    context.progress->step(UserText::tr("CreateProductList: Warenkatalog"));
    XmlDocument collection = copyOf(context.inputs.collection);
    pugi::xml_node root = collection.root();
    // The buffer starts with the UTF-8 byte order mark and the opening root tag.
    QByteArray products("\xEF\xBB\xBF<Products>\r\n");
    QStringList icons;
    Problems problems;
    runProductPass(context, ProductPass::Product, root, products, icons, problems);
    runProductPass(context, ProductPass::Ammunition, root, products, icons, problems);
    problems.throwIfAny();

    // ProductList.xml is the collection with the kept assets and their added elements, written
    // unformatted.
    context.files.put(context.tmpPath + QStringLiteral("ProductList.xml"), collection.formatted(false));
    context.files.put(context.tmpPath + QStringLiteral("ProductIconList.txt"), textFile(icons));
    products.append("</Products>\r\n");
    context.files.put(context.xmlPath + QStringLiteral("Products.xml"), products);
}

// ---- CreateShipList: the ship types ---------------------------------------------------

namespace {

struct KeptShip
{
    // Points into the collection document, so it stays valid only while the collection lives and
    // the asset is not removed.
    pugi::xml_node asset; // in the collection
};

// Reads a speed and rounds it; records a problem when it is not a number.
std::optional<QString> roundedSpeed(const pugi::xml_node& node, const AssetLabel& label, const char* path,
                                    Problems& problems)
{
    const QString text = xml::text(node);
    std::optional<QString> rounded = roundHalfEven(text);
    if (!rounded) {
        problems.add(UserText::tr("%1: »%2« in »%3« ist keine Zahl.").arg(label.text(), text, QString::fromUtf8(path)));
    }
    return rounded;
}

} // namespace

void CreateShipList(PrepContext& context)
{
    context.progress->step(UserText::tr("CreateShipList: Schiffskatalog"));
    const ScannedXmlFile& assets = context.inputs.assets;
    const GermanTexts& texts = context.inputs.texts;

    // The fleet is emptied before anything else of this builder is written.
    context.files.put(context.xmlPath + QStringLiteral("StartShips.xml"), WorkingFiles::emptyStartShipsBytes());

    XmlDocument collection = copyOf(context.inputs.collection);
    pugi::xml_node root = collection.root();
    QStringList guids;
    QStringList icons;
    std::unordered_map<std::string, KeptShip> keptByGuid;
    Problems problems;
    std::vector<ShipOrigin> origins;

    // Ships are gathered one template at a time, in the order of kShipTemplates. All WarShip
    // assets therefore come before TradeShip assets, and so on, in file order within each
    // template.
    for (const char* templateName : kShipTemplates) {
        for (const ScannedAsset& scanned : assets.assets()) {
            if (!scanned.hasTemplate(templateName))
                continue;
            pugi::xml_node asset = assets.appendTo(root, scanned);
            pugi::xml_node standard = firstPath(asset, "Values/Standard");
            // An asset without Values/Standard is dropped without recording a problem.
            if (!standard) {
                root.remove_child(asset);
                continue;
            }
            const pugi::xml_node guidNode = firstPath(asset, "Values/Standard/GUID");
            const pugi::xml_node nameNode = firstPath(asset, "Values/Standard/Name");
            const QString guid = xml::text(guidNode);
            const AssetLabel label{assets, scanned, guid};
            if (!guidNode) {
                problems.add(missingElement(label.text(), "Values/Standard/GUID"));
                root.remove_child(asset);
                continue;
            }
            const std::string guidKey = utf8(guid);
            const QString name = xml::text(nameNode);
            // A ship left out by its GUID or name reaches no output; only the
            // kept ones must hold everything the builder reads.
            if (isExcludedTemplateShip(guidKey) || (nameNode && nameExcludesTemplateShip(name))) {
                // Exclusion is tested before the other checks, so an excluded ship with missing
                // parts reports nothing.
                root.remove_child(asset);
                continue;
            }
            const pugi::xml_node values = firstPath(asset, "Values");
            const pugi::xml_node walking = firstPath(asset, "Values/Walking");
            bool broken = false;
            // Every problem of this ship is recorded before it is dropped, so one run lists them
            // all.
            if (!nameNode) {
                problems.add(missingElement(label.text(), "Values/Standard/Name"));
                broken = true;
            }
            if (!walking) {
                problems.add(missingElement(label.text(), "Values/Walking"));
                broken = true;
            }
            std::optional<QString> speed;
            std::optional<QString> factor;
            if (walking) {
                const pugi::xml_node speedNode = firstPath(asset, "Values/Walking/ForwardSpeed");
                const pugi::xml_node factorNode = firstPath(asset, "Values/Walking/SessionTransferSpeedFactor");
                // A missing ForwardSpeed counts as "3" and a missing factor as "1", without
                // rounding. Values that are present are rounded half-even: "12.5" gives "12" and
                // "13.5" gives "14".
                speed = speedNode ? roundedSpeed(speedNode, label, "Values/Walking/ForwardSpeed", problems)
                                  : std::optional<QString>(QStringLiteral("3"));
                factor = factorNode
                    ? roundedSpeed(factorNode, label, "Values/Walking/SessionTransferSpeedFactor", problems)
                    : std::optional<QString>(QStringLiteral("1"));
                broken = broken || !speed || !factor;
            }
            if (broken) {
                root.remove_child(asset);
                continue;
            }

            // An empty LFNR for the fleet, the German name (a marker when the
            // game has none) and the English one.
            xml::appendElement(standard, "LFNR");
            const QString local = texts.germanName(guidKey).value_or(QString::fromLatin1(kNoGerman));
            xml::appendElement(standard, "Local", local);
            appendEnglishName(standard, context.inputs.englishTexts, guidKey);
            // The icon; a ship without one gets the marker file name written
            // into its entry.
            QString icon;
            // A ship's own icon text is kept as it is, with any directories; only the icon list
            // takes its base name.
            if (const pugi::xml_node iconNode = firstPath(asset, "Values/Standard/IconFilename")) {
                icon = xml::text(iconNode);
            } else {
                icon = QString::fromLatin1(kNoIconFile);
                xml::appendElement(standard, "IconFilename", icon);
            }
            // Slot count and capacity the game leaves out take its defaults.
            pugi::xml_node container = firstPath(asset, "Values/ItemContainer");
            if (!container)
                container = xml::appendElement(values, "ItemContainer");
            if (!firstPath(asset, "Values/ItemContainer/SlotCount"))
                xml::appendElement(container, "SlotCount", QStringLiteral("2"));
            if (!firstPath(asset, "Values/ItemContainer/StackLimit"))
                xml::appendElement(container, "StackLimit", QStringLiteral("50"));
            // So do the speed and the factor for travelling between sessions.
            if (!firstPath(asset, "Values/Walking/ForwardSpeed"))
                xml::appendElement(walking, "ForwardSpeed", QStringLiteral("3"));
            // The defaults must exist before the standard copies below, which read these elements.
            if (!firstPath(asset, "Values/Walking/SessionTransferSpeedFactor"))
                xml::appendElement(walking, "SessionTransferSpeedFactor", QStringLiteral("1"));
            // The standard values the detail panel shows and its reset buttons restore.
            xml::appendElement(container, "StandardSlotCount",
                               xml::text(firstPath(asset, "Values/ItemContainer/SlotCount")));
            // The standard values copy the current values, including any default just added, so
            // they must come after the defaults.
            xml::appendElement(container, "StandardStackLimit",
                               xml::text(firstPath(asset, "Values/ItemContainer/StackLimit")));
            // The window shows whole speeds: the rounded values replace the
            // game's and are the standard ones.
            xml::setText(firstPath(asset, "Values/Walking/ForwardSpeed"), *speed);
            // Both the value and its standard copy hold the rounded text: "7.5" becomes "8" in
            // ForwardSpeed and in StandardForwardSpeed.
            xml::appendElement(walking, "StandardForwardSpeed", *speed);
            xml::setText(firstPath(asset, "Values/Walking/SessionTransferSpeedFactor"), *factor);
            xml::appendElement(walking, "StandardSessionTransferSpeedFactor", *factor);
            // The fleet position, the ship's role (the flagship by its German
            // name) and the expedition flag, off.
            xml::appendElement(standard, "Pos");
            // The comparison is exact, so only a German name of exactly "Flaggschiff" makes the
            // flagship. Every other ship, including one with the no-German marker, gets its
            // template name.
            xml::appendElement(standard, "Type",
                               local == QStringLiteral("Flaggschiff") ? QStringLiteral("Flagship")
                                                                      : QString::fromLatin1(templateName));
            xml::appendElement(standard, "Exp", QStringLiteral("false"));
            // The ship is kept (it already stands in the collection).
            guids << guid;
            icons << iconBaseName(icon);
            // For a repeated GUID, try_emplace keeps the first asset as the base ship. The GUID
            // list is deduplicated later.
            keptByGuid.try_emplace(guidKey, KeptShip{asset});
            // Origins are recorded in the order ships are kept. Later steps look them up by
            // element position and check the index against the list size.
            origins.push_back({&assets, guid, scanned.begin});
        }
    }
    // Problems in the template pass stop the builder before TemplateShips.txt and Ships.xml are
    // staged.
    problems.throwIfAny();

    DeleteDuplicate(guids);
    context.progress->step(UserText::tr("CreateShipList: abgeleitete Schiffe"));
    // The Ships.xml in TMP is written before the derived pass, so it holds only the template
    // ships.
    context.files.put(context.tmpPath + QStringLiteral("TemplateShips.txt"), plainLines(guids, false));
    context.files.put(context.tmpPath + QStringLiteral("Ships.xml"), collection.formatted(false));

    // Derived pass, by base GUID in the sorted order of the kept ships.
    const ScannedXmlFile& derived = context.inputs.derived;
    // The derived pass follows the order of `guids` after DeleteDuplicate.
    for (const QString& base : std::as_const(guids)) {
        const auto found = context.inputs.derivedByBase.find(utf8(base));
        if (found == context.inputs.derivedByBase.end())
            continue;
        // at() cannot fail here: each GUID added to `guids` was also added to keptByGuid.
        const KeptShip& baseShip = keptByGuid.at(utf8(base));
        // Indices come in file order. A derived asset that names two kept bases is appended once
        // under each of them.
        for (const std::size_t index : found->second) {
            const ScannedAsset& scanned = derived.assets()[index];
            pugi::xml_node asset = derived.appendTo(root, scanned);
            const pugi::xml_node guidNode = firstPath(asset, "Values/Standard/GUID");
            const QString guid = xml::text(guidNode);
            if (!guidNode) {
                problems.add(missingElement(assetLabel(derived, scanned, {}), "Values/Standard/GUID"));
                root.remove_child(asset);
                continue;
            }
            const std::string guidKey = utf8(guid);
            const pugi::xml_node nameNode = firstPath(asset, "Values/Standard/Name");
            if (isExcludedDerivedShip(guidKey) || (nameNode && nameExcludesDerivedShip(xml::text(nameNode)))) {
                root.remove_child(asset);
                continue;
            }
            pugi::xml_node standard = firstPath(asset, "Values/Standard");
            // A derived ship takes its base ship's template, directly before BaseAssetGUID,
            pugi::xml_node templateNode = asset.insert_child_before("Template", asset.child("BaseAssetGUID"));
            xml::setText(templateNode, xml::text(baseShip.asset.child("Template")));
            // and the base ship's icon when it has none of its own.
            pugi::xml_node iconNode = firstPath(asset, "Values/Standard/IconFilename");
            // Without its own icon, a derived ship gets a copy of its base ship's IconFilename
            // text.
            if (!iconNode) {
                iconNode = xml::appendElement(standard, "IconFilename",
                                              xml::text(firstPath(baseShip.asset, "Values/Standard/IconFilename")));
            }
            const QString icon = xml::text(iconNode);
            // The German name only where the game has one; the English one beside it.
            if (const std::optional<QString> local = context.inputs.texts.germanName(guidKey))
                xml::appendElement(standard, "Local", *local);
            appendEnglishName(standard, context.inputs.englishTexts, guidKey);
            // Its icon goes into the ship icon list as well.
            icons << iconBaseName(icon);
            // Only derived ships are counted in the summary here.
            ++context.summary.derivedShips;
            origins.push_back({&derived, guid, scanned.begin});
        }
    }
    // Problems of the derived pass stop the builder, but TemplateShips.txt and TMP Ships.xml are
    // already staged by then.
    problems.throwIfAny();

    const QString collected = context.tmpPath + QStringLiteral("StandardShipsWithStandardGUID.xml");
    // The collected file holds template ships and derived ships together. SetNewGUID reads it from
    // the staged files.
    context.files.put(collected, savedAndFormatted(collection, collected));
    context.files.put(context.tmpPath + QStringLiteral("ShipIconList.txt"), textFile(icons));
    context.shipOrigins = std::move(origins);
}

// ---- SetNewGUID and SetExpeditionValues -------------------------------------------------

void SetNewGUID(PrepContext& context)
{
    // Must run after CreateShipList, because get throws when the collected file has not been
    // staged.
    context.progress->step(UserText::tr("SetNewGUID: eigene GUIDs"));
    const QString source = context.tmpPath + QStringLiteral("StandardShipsWithStandardGUID.xml");
    XmlDocument ships = XmlDocument::fromBytes(context.files.get(source), source);
    // The number advances for every element child, even one without a GUID, so the n-th ship
    // (counting from 0) gets 2000600000 + 10·n; the third ship gets 2000600020.
    long long newGuid = kFirstShipGuid;
    Problems problems;
    std::size_t index = 0;
    for (const pugi::xml_node& ship : ships.root().children()) {
        if (ship.type() != pugi::node_element)
            continue;
        if (pugi::xml_node guid = firstPath(ship, "Values/Standard/GUID")) {
            xml::setText(guid, QString::number(newGuid));
        } else {
            // An index past the recorded origins gets a default origin, whose label falls back to
            // the GUID-only form.
            const ShipOrigin origin = index < context.shipOrigins.size() ? context.shipOrigins[index] : ShipOrigin{};
            problems.add(UserText::tr("%1: das Element »Values/Standard/GUID« fehlt.").arg(origin.label()));
        }
        newGuid += kShipGuidStep;
        ++index;
    }
    problems.throwIfAny();
    const QString shipsPath = context.xmlPath + QStringLiteral("Ships.xml");
    const QByteArray bytes = savedAndFormatted(ships, shipsPath);
    context.files.put(shipsPath, bytes);
    // Ships.xml and ShipsOrg.xml get the same bytes.
    context.files.put(context.xmlPath + QStringLiteral("ShipsOrg.xml"), bytes);
}

void SetExpeditionValues(PrepContext& context)
{
    context.progress->step(UserText::tr("SetExpeditionValues: Expeditionswerte"));
    const QString shipsPath = context.xmlPath + QStringLiteral("Ships.xml");
    // Reads the Ships.xml that SetNewGUID staged, so it must run after SetNewGUID.
    XmlDocument ships = XmlDocument::fromBytes(context.files.get(shipsPath), shipsPath);
    std::vector<pugi::xml_node> list;
    for (const pugi::xml_node& ship : ships.root().children())
        if (ship.type() == pugi::node_element)
            list.push_back(ship);

    Problems problems;
    // Every ship type but the last one.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const pugi::xml_node attributes = firstPath(list[i], "Values/ExpeditionAttribute/ExpeditionAttributes");
        if (!attributes) {
            const ShipOrigin origin = i < context.shipOrigins.size() ? context.shipOrigins[i] : ShipOrigin{};
            const QString local = xml::text(firstPath(list[i], "Values/Standard/Local"));
            problems.add(UserText::tr("%1, Schiffstyp %2%3: das Element "
                                      "»Values/ExpeditionAttribute/ExpeditionAttributes« fehlt.")
                             .arg(origin.label(), xml::text(firstPath(list[i], "Values/Standard/GUID")),
                                  local.isEmpty() ? QString() : UserText::tr(" »%1«").arg(local)));
            continue;
        }
        // Attributes are handled in the fixed order of kExpeditionAttributes. A missing attribute
        // gets a new item with Amount 0; for Might, the check below adds that Amount instead. For
        // Might and Navigation, if none of their items has an Amount, the first item gets "0".
        // Existing items of other attributes that lack an Amount are left as they are.
        for (const char* attributeName : kExpeditionAttributes) {
            const QString name = QString::fromLatin1(attributeName);
            const bool mightOrNavigation = name == QStringLiteral("Might") || name == QStringLiteral("Navigation");
            std::vector<pugi::xml_node> items = attributeItems(attributes, name);
            if (items.empty()) {
                pugi::xml_node item = xml::appendElement(attributes, "Item");
                xml::appendElement(item, "Attribute", name);
                // "Might" gets its Amount from the check below, the others here.
                if (name != QStringLiteral("Might"))
                    xml::appendElement(item, "Amount", QStringLiteral("0"));
                items.push_back(item);
            }
            if (mightOrNavigation) {
                bool hasAmount = false;
                for (const pugi::xml_node& item : items)
                    hasAmount = hasAmount || item.child("Amount");
                if (!hasAmount)
                    xml::appendElement(items.front(), "Amount", QStringLiteral("0"));
            }
        }
    }
    problems.throwIfAny();
    const QByteArray bytes = savedAndFormatted(ships, shipsPath);
    context.files.put(shipsPath, bytes);
    context.files.put(context.xmlPath + QStringLiteral("ShipsOrg.xml"), bytes);

    // Rebuilt from every ship, including the last one, in document order.
    context.summary.shipTypes.clear();
    for (const pugi::xml_node& ship : list) {
        context.summary.shipTypes.append({xml::text(firstPath(ship, "Values/Standard/GUID")),
                                          xml::text(firstPath(ship, "Values/Standard/Local")),
                                          xml::text(firstPath(ship, "Values/Standard/Type"))});
    }
}

// ---- CreateProperties: the start conditions -----------------------------------------------

void CreateProperties(PrepContext& context)
{
    context.progress->step(UserText::tr("CreateProperties: Startbedingungen"));
    const ScannedXmlFile& assets = context.inputs.assets;
    // The difficulty asset(s), parsed once into a scratch document.
    XmlDocument scratch;
    // Holds every scanned asset with the difficulty GUID, each parsed once, for all three levels.
    pugi::xml_node holder = scratch.doc().append_child("Assets");
    for (const ScannedAsset& scanned : assets.assets())
        if (scanned.hasGuid(kDifficultyAssetGuid))
            assets.appendTo(holder, scanned);

    Problems problems;
    QString amounts[3];
    for (int level = 0; level < 3; ++level) {
        // For the Medium level, for example, the path is
        // DifficultySettings/StartCredits/Medium/StartProducts/Item/amount under Values.
        const std::string path =
            std::string("DifficultySettings/StartCredits/") + kDifficultyLevels[level] + "/StartProducts/Item/amount";
        pugi::xml_node amount;
        // Takes the first Values block whose Standard/GUID is the difficulty GUID and that
        // contains the path; firstPath returns the first Item that has an amount.
        for (const pugi::xml_node& asset : holder.children()) {
            for (const pugi::xml_node& values : asset.children("Values")) {
                bool match = false;
                for (const pugi::xml_node& standard : values.children("Standard"))
                    for (const pugi::xml_node& guid : standard.children("GUID"))
                        match = match || xml::text(guid) == QLatin1String(kDifficultyAssetGuid);
                if (match && (amount = firstPath(values, path)))
                    break;
            }
            if (amount)
                break;
        }
        if (!amount) {
            problems.add(
                UserText::tr("%1, Asset %2: das Element »Values/%3« fehlt.")
                    .arg(fileNameOf(assets.path()), QLatin1String(kDifficultyAssetGuid), QString::fromStdString(path)));
        }
        amounts[level] = xml::text(amount);
    }
    problems.throwIfAny();

    // The Norm and New entries share the three amounts: i % 3 maps NewSpare to amounts[0] and
    // NewPlenty (i = 5) to amounts[2].
    static const char* const names[] = {"NormSpare", "NormMedium", "NormPlenty", "NewSpare", "NewMedium", "NewPlenty"};
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<Properties xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    for (int i = 0; i < 6; ++i) {
        lines << QStringLiteral("<%1>%2</%1>").arg(QLatin1String(names[i]), xml::escapeText(amounts[i % 3]));
    }
    // The stack and transfer limits are fixed at 50 for both the Norm and the New settings.
    lines << QStringLiteral("<NormKontorMaxStack>50</NormKontorMaxStack>")
          << QStringLiteral("<NormGoodTransferAmount>50</NormGoodTransferAmount>")
          << QStringLiteral("<NewKontorMaxStack>50</NewKontorMaxStack>")
          << QStringLiteral("<NewGoodTransferAmount>50</NewGoodTransferAmount>") << QStringLiteral("</Properties>");
    const QString propertiesPath = context.xmlPath + QStringLiteral("Properties.xml");
    // The lines are joined by plainLines and then parsed and written again in the formatted
    // layout.
    context.files.put(propertiesPath, formattedFile(plainLines(lines, true), propertiesPath));
    for (int i = 0; i < 3; ++i)
        context.summary.startMoney[i] = amounts[i];
}

} // namespace larkspool::dataprep
