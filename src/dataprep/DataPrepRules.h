// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed tables and small text rules of the data preparation: exclusion
// lists, the category word table and its overrides, the name tests, icon names,
// the cleaning of German names and the rounding of speeds. Kept apart from the
// builders so that each rule can be tested on its own.

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace larkspool::dataprep {

// The product builder has two passes with different rules.
enum class ProductPass { Product, Ammunition };

// Asset templates the builders select.
inline constexpr const char* kProductTemplate = "Product";
inline constexpr const char* kAmmunitionTemplate = "Product_Ammunition";
// The ship templates, in the order of the template pass.
inline constexpr const char* kShipTemplates[] = {"WarShip", "TradeShip", "AirShip"};

// The asset that holds the start money of the difficulty levels, and the levels.
inline constexpr const char* kDifficultyAssetGuid = "2002450";
inline constexpr const char* kDifficultyLevels[] = {"Spare", "Medium", "Plenty"};

// The program's own ship GUIDs: the first, then this much more per ship type.
inline constexpr long long kFirstShipGuid = 2000600000LL;
inline constexpr long long kShipGuidStep = 10;

// The expedition attributes the program sets, in the order it handles them.
inline constexpr const char* kExpeditionAttributes[] = {"Might", "Melee",    "Medicine",  "Hunting",
                                                        "Faith", "Crafting", "Diplomacy", "Navigation"};

// Fallbacks written by the builders.
inline constexpr const char* kNoGerman = "no german";
inline constexpr const char* kNoIconFile = "noiconfile.png";

// GUIDs compared as text, exactly as they stand in the game's files.
bool isExcludedProduct(std::string_view guid);
bool isExcludedTemplateShip(std::string_view guid);
bool isExcludedDerivedShip(std::string_view guid);
// Sizes of the three lists (for the tests that guard them).
int productExclusionCount();
int templateShipExclusionCount();
int derivedShipExclusionCount();

// Case-sensitive substring tests on a ship's English name.
bool nameExcludesTemplateShip(const QString& name); // contains "S03"
bool nameExcludesDerivedShip(const QString& name);  // contains "QO" or "LoL"

// The category word table: the German text of a product's category becomes a
// catalogue category. "Baumaterial" is translated in the product pass only.
QString categoryForWord(const QString& germanWord, ProductPass pass);
// Overrides by product GUID, applied after the table to products that have a
// category; the "Mine" overrides hold in both passes.
QString overrideCategory(std::string_view productGuid, const QString& category, ProductPass pass);

// The product whose icon the product pass replaces, and the icon it gets.
inline constexpr const char* kSugarGuid = "1010239";
inline constexpr const char* kSugarIcon = "icon_sugar.png";

// The part after the last '\\', '/' or ':' (the whole text when none occurs).
QString fileNamePart(const QString& path);
// fileNamePart without the part from its last '.' on.
QString iconBaseName(const QString& path);

// A German text as a name: every "<br/>" removed (any letter case), then every
// ':' replaced by one space.
QString cleanGermanName(const QString& text);

// A decimal number with '.' as decimal mark (optional sign and exponent),
// rounded to the nearest integer with halves to the even neighbour, as decimal
// digits. Exact on the decimal text, not on a binary approximation. Empty when
// the text is not a number.
std::optional<QString> roundHalfEven(const QString& decimal);

} // namespace larkspool::dataprep
