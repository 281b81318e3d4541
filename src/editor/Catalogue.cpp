// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Catalogue.h"

#include "data/Error.h"
#include "data/ImageNames.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "editor/EditorSupport.h"
#include "startup/UiLanguage.h"

#include <QRegularExpression>

namespace larkspool {

using namespace editor_support;

// Example: local "Bretter" with an empty English name gives "Bretter" even under English; any UI
// language other than English always gives the German name.
QString nameInUiLanguage(const QString& local, const QString& localEnglish)
{
    return installedUiLanguage() == UiLanguage::English && !localEnglish.isEmpty() ? localEnglish : local;
}

QString ShipTypeView::shownName() const { return nameInUiLanguage(local, localEnglish); }
QString Good::shownName() const { return nameInUiLanguage(local, localEnglish); }

namespace {

// Whether one of the eight attributes has an amount: an
// ExpeditionAttribute/ExpeditionAttributes/Item with that Attribute and an Amount.
bool hasExpeditionAttribute(const pugi::xml_node& values)
{
    // Walks every group, list and item. An Item without an Amount child is skipped even if it
    // names an attribute, and the first match returns. Names are compared case-sensitively, so
    // "might" does not count.
    for (const pugi::xml_node& group : values.children("ExpeditionAttribute"))
        for (const pugi::xml_node& list : group.children("ExpeditionAttributes"))
            for (const pugi::xml_node& item : list.children("Item")) {
                if (!item.child("Amount"))
                    continue;
                for (const pugi::xml_node& attribute : item.children("Attribute"))
                    if (expeditionAttributeNames().contains(xml::text(attribute)))
                        return true;
            }
    return false;
}

// Every required value below throws Error with a context naming the file and this GUID. The GUID
// itself is read without a check, so the context is built even when it is empty.
ShipTypeView viewOf(const WorkingFiles& files, const pugi::xml_node& values, int row)
{
    ShipTypeView view;
    view.guid = xml::childText(values, "Standard/GUID");
    const QString context = where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(view.guid));
    view.local = xml::requireText(values, "Standard/Local", context);
    view.localEnglish = xml::childText(values, "Standard/LocalEnglish");
    const pugi::xml_node icon = values.child("Standard").child("IconFilename");
    // A missing IconFilename element gives an empty icon name instead of passing empty text to
    // ImageNames.
    view.iconName = icon ? ImageNames::iconName(xml::text(icon)) : QString();
    view.catalogueRow = row;
    // requireInt trims and parses base 10, throwing on a missing element or non-integer text. One
    // bad type therefore makes shipTypes throw for the whole list.
    view.slotCount = requireInt(values, "ItemContainer/SlotCount", context);
    view.stackLimit = requireInt(values, "ItemContainer/StackLimit", context);
    view.speed = requireInt(values, "Walking/ForwardSpeed", context);
    view.standardSlotCount = requireInt(values, "ItemContainer/StandardSlotCount", context);
    view.standardStackLimit = requireInt(values, "ItemContainer/StandardStackLimit", context);
    view.standardSpeed = requireInt(values, "Walking/StandardForwardSpeed", context);
    view.exp = xml::requireText(values, "Standard/Exp", context);
    view.hasExpeditionAttributes = hasExpeditionAttribute(values);
    return view;
}

} // namespace

const QStringList& expeditionAttributeNames()
{
    static const QStringList names{QStringLiteral("Might"),     QStringLiteral("Melee"),     QStringLiteral("Medicine"),
                                   QStringLiteral("Hunting"),   QStringLiteral("Faith"),     QStringLiteral("Crafting"),
                                   QStringLiteral("Diplomacy"), QStringLiteral("Navigation")};
    return names;
}

std::vector<ShipTypeView> shipTypes(const WorkingFiles& files)
{
    const auto ships = files.shared(WorkingFile::Ships);
    std::vector<ShipTypeView> views;
    int row = 0;
    // The row counts every Values element in ShipIndex order from 0, matching catalogueRow.
    for (const pugi::xml_node& values : ShipIndex::of(*ships).rows())
        views.push_back(viewOf(files, values, row++));
    return views;
}

ShipTypeView shipTypeView(const WorkingFiles& files, const QString& typeGuid)
{
    // Takes the current shared version of Ships.xml and delegates to the overload below.
    return shipTypeView(files, *files.shared(WorkingFile::Ships), typeGuid);
}

ShipTypeView shipTypeView(const WorkingFiles& files, const SharedDocument& ships, const QString& typeGuid)
{
    const ShipIndex& index = ShipIndex::of(ships);
    // Throws before the row is asked for, so index.row only ever sees a GUID the index holds.
    const pugi::xml_node values = index.require(files, WorkingFile::Ships, typeGuid);
    return viewOf(files, values, index.row(typeGuid));
}

// Returns a copy of the shared catalogue, independent of the file's later versions.
ProductCatalogue ProductCatalogue::load(const WorkingFiles& files) { return *shared(files); }

std::shared_ptr<const ProductCatalogue> ProductCatalogue::shared(const WorkingFiles& files)
{
    std::shared_ptr<const SharedDocument> products = files.shared(WorkingFile::Products);
    // The catalogue is stored with this document version, and derived builds it with fromDocument.
    // The return below uses the aliasing constructor: it shares ownership of `products` while
    // pointing at `catalogue`.
    const ProductCatalogue& catalogue = products->derived<ProductCatalogue>(&ProductCatalogue::fromDocument);
    // Keeps the document's version (and with it the catalogue) alive.
    return std::shared_ptr<const ProductCatalogue>(std::move(products), &catalogue);
}

ProductCatalogue ProductCatalogue::fromDocument(const XmlDocument& products)
{
    ProductCatalogue catalogue;
    // Only direct Standard children of the root are read.
    for (const pugi::xml_node& standard : products.root().children("Standard")) {
        Good good;
        // Only the GUID is trimmed. Example: GUIDs " 120 " and "120" both become "120", and the
        // later one is skipped below.
        good.guid = xml::childText(standard, "GUID").trimmed();
        good.local = xml::childText(standard, "Local");
        good.localEnglish = xml::childText(standard, "LocalEnglish");
        good.iconName = ImageNames::iconName(xml::childText(standard, "IconFilename"));
        good.category = xml::childText(standard, "Category");
        good.type = xml::childText(standard, "Type");
        if (good.guid.isEmpty() || catalogue.m_index.contains(good.guid))
            continue; // the first of equal GUIDs wins, as a lookup by GUID finds it
        // The index is inserted before push_back, so size() is exactly the new good's position in
        // m_goods.
        catalogue.m_index.insert(good.guid, qsizetype(catalogue.m_goods.size()));
        catalogue.m_goods.push_back(good);
    }
    return catalogue;
}

const Good* ProductCatalogue::find(const QString& guid) const
{
    const auto it = m_index.constFind(guid);
    // The pointer stays valid as long as this catalogue does, since m_goods is filled only by
    // fromDocument.
    return it == m_index.constEnd() ? nullptr : &m_goods[size_t(*it)];
}

std::vector<Good> ProductCatalogue::goods(const QString& category) const
{
    // All, or an empty key, lists every good except category "Nothing". Any other key must equal
    // the Category text exactly and case-sensitively, so "markt" lists nothing.
    const bool everything = category.isEmpty() || category == QLatin1String(goodsCategoryInfo(GoodsCategory::All).key);
    std::vector<Good> result;
    for (const Good& good : m_goods) {
        if (everything ? good.category != QLatin1String("Nothing") : good.category == category)
            result.push_back(good);
    }
    return result;
}

std::vector<Good> ProductCatalogue::goods(GoodsCategory category) const
{
    // All maps to "AlleProdukte", which takes the everything branch above.
    return goods(QLatin1String(goodsCategoryInfo(category).key));
}

const QStringList& ProductCatalogue::categories()
{
    // Built once on first call from the table, in table order, skipping All.
    static const QStringList keys = [] {
        QStringList list;
        for (const GoodsCategoryInfo& info : goodsCategories())
            if (info.category != GoodsCategory::All)
                list << QLatin1String(info.key);
        return list;
    }();
    return keys;
}

const std::array<GoodsCategoryInfo, 6>& goodsCategories()
{
    // The key column is the Category text of Products.xml, and the row order is the order of the
    // window's buttons.
    static const std::array<GoodsCategoryInfo, 6> table{{
        {GoodsCategory::All, "AlleProdukte", "Alle Waren", "All goods"},
        {GoodsCategory::Market, "Markt", "Marktwaren", "Market goods"},
        {GoodsCategory::BuildingMaterial, "Baustoff", "Baustoffe", "Building materials"},
        {GoodsCategory::Mine, "Mine", "Bergbau", "Mining"},
        {GoodsCategory::RawMaterial, "Rohstoff", "Rohstoffe", "Raw materials"},
        {GoodsCategory::Intermediate, "Zwischenprodukt", "Zwischenprodukte", "Intermediate goods"},
    }};
    return table;
}

const GoodsCategoryInfo& goodsCategoryInfo(GoodsCategory category)
{
    for (const GoodsCategoryInfo& info : goodsCategories())
        if (info.category == category)
            return info;
    // Every enumerator has a row in the table, so front() (All) is reached only for a value
    // outside them.
    return goodsCategories().front();
}

QString GoodsCategoryInfo::shownLabel() const
{
    return nameInUiLanguage(QString::fromUtf8(label), QString::fromUtf8(englishLabel));
}

std::optional<GoodsCategory> goodsCategoryOfKey(const QString& key)
{
    // Only keys are compared, ignoring case: "markt" gives Market, but "Marktwaren" gives nothing
    // here.
    for (const GoodsCategoryInfo& info : goodsCategories())
        if (key.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0)
            return info.category;
    return std::nullopt;
}

std::optional<GoodsCategory> goodsCategoryNamed(const QString& name)
{
    // Trims, then tries key, German label and English label row by row; the first match wins. "
    // mining " gives Mine.
    const QString wanted = name.trimmed();
    for (const GoodsCategoryInfo& info : goodsCategories())
        for (const char* text : {info.key, info.label, info.englishLabel})
            if (wanted.compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0)
                return info.category;
    return std::nullopt;
}

QString goodsCategoryLabelOfKey(const QString& key)
{
    const std::optional<GoodsCategory> category = goodsCategoryOfKey(key);
    // An unknown text comes back unchanged, so "Nothing" stays "Nothing".
    return category ? goodsCategoryInfo(*category).shownLabel() : key;
}

QString namesInUiLanguage(const WorkingFiles& files, const QString& text)
{
    // Under any UI language other than English the text is returned as is, without reading either
    // catalogue.
    if (installedUiLanguage() != UiLanguage::English)
        return text;
    QHash<QString, QString> shown; // German name -> name in the UI language
    for (const ShipTypeView& type : shipTypes(files))
        shown.insert(type.local, type.shownName());
    // Goods are inserted after ship types, so a good sharing a German name with a type overwrites
    // that type's entry. A name without an English form maps to itself.
    for (const Good& good : ProductCatalogue::shared(files)->all())
        shown.insert(good.local, good.shownName());
    // One pass over the quoted parts, so a name is never renamed twice
    // (German "Goldbarren" is English "Gold", German "Gold" English "Gold Ore").
    static const QRegularExpression quoted(QStringLiteral("([\"»])([^\"»«]+)([\"«])"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : quoted.globalMatch(text)) {
        // Copies the unquoted stretch between the previous match's end and this match's start
        // verbatim.
        result += text.mid(done, match.capturedStart() - done);
        result += match.captured(1) + shown.value(match.captured(2), match.captured(2)) + match.captured(3);
        done = match.capturedEnd();
    }
    // Appends the tail after the last match; a text without quotes is returned whole.
    return result + text.mid(done);
}

QString amountLabelText(const Good& good, const QString& stackLimit)
{
    // Example: stackLimit "50" gives "50 t".
    if (good.type == QLatin1String("Product"))
        return stackLimit + QStringLiteral(" t");
    if (good.type == QLatin1String("Item"))
        return QStringLiteral("1");
    return {};
}

} // namespace larkspool
