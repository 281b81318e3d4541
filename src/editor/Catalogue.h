// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only views of the two catalogues: the ship types of Ships.xml and the
// goods of Products.xml.

#include "data/UserText.h"
#include "data/WorkingFiles.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace larkspool {

// One ship type as the ship-type list and the detail panel show it.
struct ShipTypeView
{
    QString guid;              // Standard/GUID
    QString local;             // Standard/Local, the German name
    QString localEnglish;      // Standard/LocalEnglish, "" when the catalogue has none
    QString iconName;          // icon name of Standard/IconFilename ("" when the element is missing)
    int catalogueRow = -1;     // 0-based position in Ships.xml
    int slotCount = 0;         // ItemContainer/SlotCount
    int stackLimit = 0;        // ItemContainer/StackLimit
    int speed = 0;             // Walking/ForwardSpeed
    int standardSlotCount = 0; // ItemContainer/StandardSlotCount
    int standardStackLimit = 0;
    int standardSpeed = 0;                // Walking/StandardForwardSpeed
    QString exp;                          // Standard/Exp as stored: MaxExpedition
    bool hasExpeditionAttributes = false; // any of the eight attributes present

    // Whether the detail panel offers the maximum expedition fitness: only a
    // type that has expedition attributes (the airship has none).
    bool showsExpeditionRow() const { return hasExpeditionAttributes; }
    // The "Ja" picture unless the flag is exactly "false".
    bool expeditionPictureJa() const { return exp != QLatin1String("false"); }
    // The name the window shows: nameInUiLanguage().
    QString shownName() const;
    // The English name; the German one where the catalogue has none.
    QString englishName() const { return localEnglish.isEmpty() ? local : localEnglish; }
    QString standardShipNameText() const { return UserText::tr("Einstellungen für : ") + shownName(); }
    QString shipnameText() const { return UserText::tr("Ihre Einstellungen für : ") + shownName(); }
};

// A ship type's or a good's name in the installed UI language: the English
// name under English when there is one, the German name otherwise. Files
// always take the German name.
QString nameInUiLanguage(const QString& local, const QString& localEnglish);

// The entries a typed name means, compared without regard to letter case:
// those whose name in the UI language it is; failing that, those whose name
// in the other language it is. The language the player reads decides where
// the two disagree (German "Gold" is the ore, English "Gold" the bars).
template <typename Named>
std::vector<Named> entriesNamed(const std::vector<Named>& entries, const QString& typed)
{
    const QString wanted = typed.trimmed();
    std::vector<Named> shown;
    std::vector<Named> other;
    for (const Named& entry : entries) {
        const QString shownName = entry.shownName();
        const QString otherName = shownName == entry.local ? entry.localEnglish : entry.local;
        if (shownName.compare(wanted, Qt::CaseInsensitive) == 0)
            shown.push_back(entry);
        else if (!otherName.isEmpty() && otherName.compare(wanted, Qt::CaseInsensitive) == 0)
            other.push_back(entry);
    }
    return shown.empty() ? other : shown;
}

// Every ship type in catalogue order (the rows of the ship-type list).
std::vector<ShipTypeView> shipTypes(const WorkingFiles& files);
// One ship type; throws Error naming the GUID when Ships.xml lacks it.
ShipTypeView shipTypeView(const WorkingFiles& files, const QString& typeGuid);
// The same from a version of Ships.xml the caller holds already.
ShipTypeView shipTypeView(const WorkingFiles& files, const SharedDocument& ships, const QString& typeGuid);

// The eight expedition attributes the program handles, in the order it sets them.
const QStringList& expeditionAttributeNames();

// The product picker's categories, in the order of the window's buttons.
enum class GoodsCategory { All, Market, BuildingMaterial, Mine, RawMaterial, Intermediate };

struct GoodsCategoryInfo
{
    GoodsCategory category;
    const char* key;          // the Category text of Products.xml ("AlleProdukte" for All)
    const char* label;        // what the player reads, in German (UTF-8)
    const char* englishLabel; // the same in English

    // The label in the installed UI language.
    QString shownLabel() const;
};
// The one table of the categories: key and labels of each.
const std::array<GoodsCategoryInfo, 6>& goodsCategories();
const GoodsCategoryInfo& goodsCategoryInfo(GoodsCategory category);
// The category of a key, case-insensitively; nothing for an unknown key.
std::optional<GoodsCategory> goodsCategoryOfKey(const QString& key);
// The category a player named: its key or its label in either language,
// case-insensitively; nothing for anything else.
std::optional<GoodsCategory> goodsCategoryNamed(const QString& name);
// The label of a Category text of Products.xml in the UI language; the text
// itself for a category the table does not know.
QString goodsCategoryLabelOfKey(const QString& key);

// One good of Products.xml.
struct Good
{
    QString guid;
    QString local;        // German name
    QString localEnglish; // LocalEnglish, "" when the catalogue has none
    QString iconName;     // icon name of IconFilename
    QString category;     // Markt, Baustoff, Mine, Rohstoff, Zwischenprodukt, Nothing
    QString type;         // "Product" or "Item"

    // The name the window and the command line show: nameInUiLanguage().
    QString shownName() const;
    // The English name; the German one where the catalogue has none.
    QString englishName() const { return localEnglish.isEmpty() ? local : localEnglish; }
};

// A text made for the player (an undo step's label) that quotes ship types
// and goods by their German names, with those names in the UI language. Only
// names in quotation marks change ("Bretter" -> "Timber", »Bretter« -> »Timber«).
QString namesInUiLanguage(const WorkingFiles& files, const QString& text);

// The product catalogue, read once and then only queried.
class ProductCatalogue
{
public:
    static ProductCatalogue load(const WorkingFiles& files);
    // The catalogue of Products.xml as it is now, made once per content of
    // the file and shared (see WorkingFiles::shared).
    static std::shared_ptr<const ProductCatalogue> shared(const WorkingFiles& files);
    static ProductCatalogue fromDocument(const XmlDocument& products);

    // The good with this GUID, or nullptr.
    const Good* find(const QString& guid) const;
    // The goods of one category key in catalogue order. "AlleProdukte" or an
    // empty key: every good whose category is not "Nothing".
    std::vector<Good> goods(const QString& category = {}) const;
    std::vector<Good> goods(GoodsCategory category) const;
    const std::vector<Good>& all() const { return m_goods; }

    static const QStringList& categories(); // the keys of the five categories other than All

private:
    std::vector<Good> m_goods;
    QHash<QString, qsizetype> m_index;
};

// The amount label text under a loaded slot: capacity + " t" for a product,
// "1" for an item, nothing for another type.
QString amountLabelText(const Good& good, const QString& stackLimit);

} // namespace larkspool
