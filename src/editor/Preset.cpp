// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Preset.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "data/XmlHelpers.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "startup/AppVersion.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace larkspool {

using namespace editor_support;

namespace {

// ---- writing ----------------------------------------------------------------------

// A JSON string literal: quotes, backslashes and control characters escaped,
// other characters as UTF-8.
QString jsonString(const QString& text)
{
    // Wraps the text in a one-element array, serialises it compactly and cuts off the brackets.
    // For example, a"b becomes ["a\"b"] and then "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A start value as the boxes show it, as a JSON number.
QString jsonNumber(const QString& text, StartCondition condition)
{
    // Trims surrounding whitespace and requires a 64-bit whole number. The number is printed
    // again, so " 007" is written as 7. The Error names the condition by its translated label.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(UserText::tr("%1: »%2« ist keine ganze Zahl.")
                        .arg(translatedIfKnown(startConditionLabel(condition)), text));
    return QString::number(value);
}

QString conditionText(const StartConditionTexts& texts, StartCondition condition)
{
    // Maps each condition to its field of the texts. The final empty return is reached only for a
    // value outside the four enumerators.
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return texts.kontorMaxStack;
    case StartCondition::StartMoneyPlenty:
        return texts.startMoneyPlenty;
    case StartCondition::StartMoneyMedium:
        return texts.startMoneyMedium;
    case StartCondition::StartMoneySpare:
        return texts.startMoneySpare;
    }
    return {};
}

// ---- reading ----------------------------------------------------------------------

// A refusal with the place it concerns.
struct Refusal
{
    // Thrown inside checkPreset and caught only by parsePreset, which turns it into the reading's
    // problem text. Because it is its own type, handlers for Error do not catch it.
    QString text;
};

[[noreturn]] void refuse(const QString& where, const QString& what)
{
    // Prefixes the place, giving for example "Flotte, Schiff 2: die Ware … gibt es nicht". With an
    // empty place the text stands alone.
    throw Refusal{where.isEmpty() ? what : where + QStringLiteral(": ") + what};
}

QString shown(const QJsonValue& value)
{
    // Renders a JSON value for error texts. Numbers get up to 17 significant digits, containers
    // are abbreviated, and an undefined value gives empty text.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return jsonBool(value.toBool());
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QStringLiteral("[…]");
    case QJsonValue::Object:
        return QStringLiteral("{…}");
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    // Only JSON numbers qualify, never strings. The value must be finite, integral and at most
    // 1e15 in magnitude, so the qint64 conversion cannot overflow. 3.0 gives 3; 3.5, "3" and 1e16
    // give nullopt.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 1e15)
        return std::nullopt;
    return qint64(number);
}

// An identifier: a string, or a whole number written without quotes.
QString identifier(const QJsonValue& value, const QString& where, const char* key)
{
    // A non-blank string is returned trimmed. A whole number of 0 or more becomes its decimal
    // text, so an unquoted 2000600000 gives "2000600000". A missing key, and any other value
    // (negative, fractional, blank, boolean, null, container), is refused.
    if (value.isString() && !value.toString().trimmed().isEmpty())
        return value.toString().trimmed();
    if (const auto number = wholeNumber(value); number && *number >= 0)
        return QString::number(*number);
    if (value.isUndefined())
        refuse(where, UserText::tr("»%1« fehlt").arg(QLatin1String(key)));
    refuse(where, UserText::tr("»%1« muss eine GUID sein, nicht »%2«").arg(QLatin1String(key), shown(value)));
}

int setting(const QJsonValue& value, const QString& where, const char* key, ValueRange range)
{
    // Non-integral values are refused first, then values outside the inclusive range. With a range
    // of 1 to 8, a slots value of 9 gives "»slots« ist 9; erlaubt sind 1 bis 8".
    const auto number = wholeNumber(value);
    if (!number)
        refuse(where, UserText::tr("»%1« muss eine ganze Zahl sein, nicht »%2«").arg(QLatin1String(key), shown(value)));
    if (*number < range.minimum || *number > range.maximum)
        refuse(where,
               UserText::tr("»%1« ist %2; erlaubt sind %3 bis %4")
                   .arg(QLatin1String(key))
                   .arg(*number)
                   .arg(range.minimum)
                   .arg(range.maximum));
    return int(*number);
}

bool flag(const QJsonValue& value, const QString& where, const char* key)
{
    // Only JSON booleans pass; the string "true" is refused.
    if (!value.isBool())
        refuse(where, UserText::tr("»%1« muss true oder false sein, nicht »%2«").arg(QLatin1String(key), shown(value)));
    return value.toBool();
}

// The slot settings a fleet entry of the type gets: the preset's, or the
// standard values the reset buttons would store.
struct EffectiveType
{
    int slots = 0;
    int capacity = 0;
};

EffectiveType effectiveType(const ShipTypeView& type, const PresetShipType* given)
{
    // A preset value wins only when the preset lists the type and sets that key. Otherwise the
    // type's standard value is clamped into the property's range, as applyPreset will store it.
    // Cargo is thus checked against the slot count and capacity the import produces.
    EffectiveType effective;
    effective.slots = given && given->slots ? *given->slots
                                            : shipTypeRange(ShipTypeProperty::SlotCount).clamp(type.standardSlotCount);
    effective.capacity = given && given->capacity
        ? *given->capacity
        : shipTypeRange(ShipTypeProperty::StackLimit).clamp(type.standardStackLimit);
    return effective;
}

// The amount the editor stores in a loaded slot: the capacity for a
// product, 1 for an item; nullopt for another type (its amount is kept).
std::optional<QString> loadedAmount(const Good& good, int capacity)
{
    // Compares the good's type text exactly. "Product" gives the capacity, for example "50";
    // "Item" gives "1".
    if (good.type == QLatin1String("Product"))
        return QString::number(capacity);
    if (good.type == QLatin1String("Item"))
        return QStringLiteral("1");
    return std::nullopt;
}

// Keys of the top-level object that checkPreset reads.
const QString kFleetKey = QStringLiteral("fleet");
const QString kShipTypesKey = QStringLiteral("shipTypes");
const QString kConditionsKey = QStringLiteral("startConditions");

// Checks the envelope, then the ship types, start conditions and fleet, and throws Refusal at the
// first problem. Ship types go before the fleet because cargo is checked against the preset's slot
// count and capacity for each type. Only format, version and fleet are required. Keys it never
// reads, such as the name and program fields presetBytes writes, are ignored.
Preset checkPreset(const WorkingFiles& files, const QJsonObject& root)
{
    // The envelope.
    if (root.value(QStringLiteral("format")).toString() != kPresetFormatTag)
        refuse({},
               UserText::tr("Die Datei ist keine Larkspool-Flotte: der Eintrag »format« mit dem Wert »%1« fehlt.")
                   .arg(kPresetFormatTag));
    // version must be a JSON whole number of 1 or more. A version above kPresetFormatVersion is
    // refused with a request to update; lower ones are read by the same rules.
    const QJsonValue versionValue = root.value(QStringLiteral("version"));
    const auto version = wholeNumber(versionValue);
    if (!version || *version < 1)
        refuse({}, UserText::tr("»version« muss eine ganze Zahl ab 1 sein, nicht »%1«.").arg(shown(versionValue)));
    if (*version > kPresetFormatVersion)
        refuse({},
               UserText::tr("Die Datei hat die Formatversion %1 und stammt von einer neueren Fassung von "
                            "Larkspool; diese Fassung liest Formatversion %2. Bitte aktualisieren Sie Larkspool.")
                   .arg(*version)
                   .arg(kPresetFormatVersion));

    // typeByGuid points into types, which lives until the function returns, so the pointers stay
    // valid throughout.
    const std::vector<ShipTypeView> types = shipTypes(files);
    QHash<QString, const ShipTypeView*> typeByGuid;
    for (const ShipTypeView& type : types)
        typeByGuid.insert(type.guid, &type);
    const ProductCatalogue products = ProductCatalogue::load(files);

    Preset preset;

    // Ship types: each named once; what is left out is the standard value.
    QHash<QString, int> typeEntry; // GUID -> 1-based entry
    // A missing shipTypes gives an empty array through toArray, so no type gets a preset value.
    const QJsonValue typesValue = root.value(kShipTypesKey);
    if (!typesValue.isUndefined() && !typesValue.isArray())
        refuse(UserText::tr("Schiffstypen"), UserText::tr("»shipTypes« muss eine Liste sein"));
    const QJsonArray typeList = typesValue.toArray();
    for (qsizetype i = 0; i < typeList.size(); ++i) {
        QString where = UserText::tr("Schiffstypen, Eintrag %1").arg(i + 1);
        if (!typeList[i].isObject())
            refuse(where, UserText::tr("der Eintrag muss ein Objekt sein, nicht »%1«").arg(shown(typeList[i])));
        const QJsonObject object = typeList[i].toObject();
        PresetShipType entry;
        entry.type = identifier(object.value(QStringLiteral("type")), where, "type");
        // Unknown type GUIDs are refused, and so are repeats. typeEntry keeps each type's 1-based
        // entry number so the message can name where it first appeared.
        const ShipTypeView* type = typeByGuid.value(entry.type);
        if (!type)
            refuse(where, UserText::tr("den Schiffstyp »%1« gibt es nicht").arg(entry.type));
        where += UserText::tr(" (»%1«)").arg(type->shownName());
        if (typeEntry.contains(entry.type))
            refuse(where, UserText::tr("der Schiffstyp steht schon in Eintrag %1").arg(typeEntry.value(entry.type)));
        typeEntry.insert(entry.type, int(i + 1));
        // clang-format off
        const struct { const char* key; ShipTypeProperty property; std::optional<int>* target; } numbers[] = {
            {"slots", ShipTypeProperty::SlotCount, &entry.slots},
            {"capacity", ShipTypeProperty::StackLimit, &entry.capacity},
            {"speed", ShipTypeProperty::Speed, &entry.speed}};
        // clang-format on
        for (const auto& number : numbers) {
            // Each present key is range-checked against its property's range and stored. Absent
            // keys stay nullopt, which means the standard value at import.
            const QJsonValue value = object.value(QLatin1String(number.key));
            if (!value.isUndefined())
                *number.target = setting(value, where, number.key, shipTypeRange(number.property));
        }
        const QJsonValue expedition = object.value(QStringLiteral("expedition"));
        if (!expedition.isUndefined()) {
            // expedition true is refused for a type without expedition attributes; false is
            // accepted for every type.
            entry.expedition = flag(expedition, where, "expedition");
            if (*entry.expedition && !type->hasExpeditionAttributes)
                refuse(where,
                       UserText::tr("der Schiffstyp hat keine Expeditionswerte; »expedition« kann nicht true sein"));
        }
        preset.shipTypes.push_back(entry);
    }
    // A linear search over the checked entries. Repeats were refused, so there is at most one
    // match.
    auto givenType = [&preset](const QString& guid) -> const PresetShipType* {
        for (const PresetShipType& type : preset.shipTypes) {
            if (type.type == guid)
                return &type;
        }
        return nullptr;
    };

    // Start conditions: what is left out is the standard value.
    const QJsonValue conditionsValue = root.value(kConditionsKey);
    // A missing startConditions gives an empty object. Keys are looked up by presetConditionKey,
    // so other keys in the object are ignored.
    if (!conditionsValue.isUndefined() && !conditionsValue.isObject())
        refuse(UserText::tr("Startbedingungen"), UserText::tr("»startConditions« muss ein Objekt sein"));
    const QJsonObject conditions = conditionsValue.toObject();
    for (const StartConditionInfo& info : startConditionTable()) {
        const QString key = presetConditionKey(info.condition);
        const QJsonValue value = conditions.value(key);
        if (value.isUndefined())
            continue;
        const QString where =
            UserText::tr("Startbedingungen, %1").arg(translatedIfKnown(startConditionLabel(info.condition)));
        // The same whole-number and range rules as the ship settings, but with the box range of
        // the condition.
        const auto number = wholeNumber(value);
        if (!number)
            refuse(where, UserText::tr("»%1« muss eine ganze Zahl sein, nicht »%2«").arg(key, shown(value)));
        const BoxRange range = startConditionRange(info.condition);
        if (*number < range.minimum || *number > range.maximum)
            refuse(where,
                   UserText::tr("»%1« ist %2; erlaubt sind %3 bis %4")
                       .arg(key)
                       .arg(*number)
                       .arg(range.minimum)
                       .arg(range.maximum));
        preset.startConditions[info.condition] = *number;
    }

    // The fleet.
    const QJsonValue fleetValue = root.value(kFleetKey);
    // fleet must be present and an array; an empty array is accepted and clears the fleet at
    // import.
    if (!fleetValue.isArray())
        refuse(UserText::tr("Flotte"),
               fleetValue.isUndefined() ? UserText::tr("der Eintrag »fleet« fehlt")
                                        : UserText::tr("»fleet« muss eine Liste sein"));
    const QJsonArray fleet = fleetValue.toArray();
    // More than kMaxFleetSize entries are refused, for example 11 ships against a limit of 10.
    if (fleet.size() > kMaxFleetSize)
        refuse(UserText::tr("Flotte"),
               UserText::tr("%1 Schiffe; erlaubt sind höchstens %2").arg(fleet.size()).arg(kMaxFleetSize));
    // Exactly eight hexadecimal digits in either letter case. Being static, the expression is
    // compiled once.
    static const QRegularExpression lfnrPattern(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    QHash<QString, int> idOwner;
    for (qsizetype i = 0; i < fleet.size(); ++i) {
        const QString where = UserText::tr("Flotte, Schiff %1").arg(i + 1);
        if (!fleet[i].isObject())
            refuse(where, UserText::tr("der Eintrag muss ein Objekt sein, nicht »%1«").arg(shown(fleet[i])));
        const QJsonObject object = fleet[i].toObject();
        PresetShip ship;
        ship.type = identifier(object.value(QStringLiteral("type")), where, "type");
        const ShipTypeView* type = typeByGuid.value(ship.type);
        if (!type)
            refuse(where, UserText::tr("den Schiffstyp »%1« gibt es nicht").arg(ship.type));

        const QJsonValue id = object.value(QStringLiteral("id"));
        if (!id.isUndefined()) {
            // id is optional. It is upper-cased before the duplicate check, so "00ab12cd" and
            // "00AB12CD" in two ships collide.
            if (!id.isString() || !lfnrPattern.match(id.toString()).hasMatch())
                refuse(where, UserText::tr("die Kennung »%1« ist keine achtstellige Hexadezimalzahl").arg(shown(id)));
            ship.id = id.toString().toUpper();
            if (idOwner.contains(ship.id))
                refuse(where,
                       UserText::tr("die Kennung »%1« hat schon Schiff %2").arg(ship.id).arg(idOwner.value(ship.id)));
            idOwner.insert(ship.id, int(i + 1));
        }
        // Absent, addedWithExpedition stays nullopt and the entry keeps its type's Exp at import.
        const QJsonValue added = object.value(QStringLiteral("addedWithExpedition"));
        if (!added.isUndefined())
            ship.addedWithExpedition = flag(added, where, "addedWithExpedition");

        const QJsonValue cargoValue = object.value(QStringLiteral("cargo"));
        if (!cargoValue.isUndefined() && !cargoValue.isArray())
            refuse(where, UserText::tr("»cargo« muss eine Liste sein"));
        // A missing cargo gives an empty array. Only the listed slots are set; the rest keep their
        // default state.
        const QJsonArray cargo = cargoValue.toArray();
        if (cargo.size() > kCargoSlots)
            refuse(where, UserText::tr("%1 Ladeplätze; ein Schiff hat %2").arg(cargo.size()).arg(kCargoSlots));
        // Computed per ship from the preset's settings for its type, or from the clamped
        // standards.
        const EffectiveType effective = effectiveType(*type, givenType(ship.type));
        QHash<QString, int> goodSlot;
        for (qsizetype j = 0; j < cargo.size(); ++j) {
            const QString slotWhere = where + UserText::tr(", Ladeplatz %1").arg(j + 1);
            PresetSlot& slot = ship.cargo[size_t(j)];
            // A slot is either an object with good and amount, or the good alone written as null,
            // string or number. The bare forms leave amount undefined.
            QJsonValue good(QJsonValue::Undefined);
            QJsonValue amount(QJsonValue::Undefined);
            if (cargo[j].isObject()) {
                good = cargo[j].toObject().value(QStringLiteral("good"));
                amount = cargo[j].toObject().value(QStringLiteral("amount"));
            } else if (cargo[j].isNull() || cargo[j].isString() || cargo[j].isDouble()) {
                good = cargo[j];
            } else {
                refuse(
                    slotWhere,
                    UserText::tr("ein Ladeplatz ist null, eine GUID oder ein Objekt, nicht »%1«").arg(shown(cargo[j])));
            }
            // null leaves the slot empty. A good of "0", whether quoted or the unquoted 0 that
            // identifier turns into "0", is the stored empty marker and is cleared too.
            if (!good.isNull() && !good.isUndefined())
                slot.good = identifier(good, slotWhere, "good");
            if (slot.good == QLatin1String("0"))
                slot.good.clear();
            // amount must be a JSON string: "50" is accepted and unquoted 50 is refused.
            if (!amount.isUndefined() && !amount.isString())
                refuse(slotWhere,
                       UserText::tr("»amount« muss als Text wie in den Arbeitsdateien stehen, nicht »%1«")
                           .arg(shown(amount)));
            if (!amount.isUndefined())
                slot.amount = amount.toString();

            if (slot.good.isEmpty()) {
                // An empty slot accepts no amount, "" or "0"; anything else is refused.
                if (slot.amount && !slot.amount->isEmpty() && *slot.amount != QLatin1String("0"))
                    refuse(slotWhere,
                           UserText::tr("ein leerer Ladeplatz hat die Menge »%1«; erlaubt sind »0« "
                                        "oder nichts")
                               .arg(*slot.amount));
                continue;
            }
            // A loaded slot's good must exist in the catalogue and appear only once per ship.
            // goodSlot records its 1-based slot so the message can name the earlier one.
            const Good* product = products.find(slot.good);
            if (!product)
                refuse(slotWhere, UserText::tr("die Ware »%1« gibt es nicht").arg(slot.good));
            if (goodSlot.contains(slot.good))
                refuse(slotWhere,
                       UserText::tr("»%1« liegt schon in Ladeplatz %2. %3")
                           .arg(product->shownName())
                           .arg(goodSlot.value(slot.good))
                           .arg(fleet_text::sameGoodTwice));
            goodSlot.insert(slot.good, int(j + 1));
            // The slot index must lie within the effective slot count. With 3 slots, a good in the
            // fourth listed slot (j = 3) is refused.
            if (j >= effective.slots)
                refuse(slotWhere,
                       UserText::tr("»%1« hat in dieser Flotte %2 Ladekammer%3; der Ladeplatz kann keine "
                                    "Ware tragen")
                           .arg(type->shownName())
                           .arg(effective.slots)
                           .arg(effective.slots == 1 ? QString() : UserText::tr("n", "Pluralendung von »Ladekammer«")));
            // A stated amount must equal what the editor would store: with capacity 50, a Product
            // needs "50" and an Item "1". Goods of other types accept any amount, and an omitted
            // amount is filled in at import.
            const std::optional<QString> expected = loadedAmount(*product, effective.capacity);
            if (slot.amount && expected && *slot.amount != *expected)
                refuse(slotWhere,
                       UserText::tr("die Menge »%1« von »%2« passt nicht zur Ladekapazität %3 des "
                                    "Schiffstyps; es wären »%4«")
                           .arg(*slot.amount, product->shownName())
                           .arg(effective.capacity)
                           .arg(*expected));
        }
        preset.fleet.push_back(ship);
    }
    return preset;
}

// ---- applying ------------------------------------------------------------------------

// Sets an element's text when it differs; true when it did.
bool setDifferent(const pugi::xml_node& values, const char* path, const QString& text, const QString& where)
{
    // requireChild throws when the path is missing. The text comparison is exact, so a stored "08"
    // differs from the "8" of QString::number and gets rewritten.
    pugi::xml_node node = xml::requireChild(values, path, where);
    if (xml::text(node) == text)
        return false;
    xml::setText(node, text);
    return true;
}

} // namespace

QString presetConditionKey(StartCondition condition)
{
    // The JSON keys of the four conditions. presetBytes writes them and checkPreset reads them, so
    // changing one makes earlier preset files lose that condition.
    switch (condition) {
    case StartCondition::KontorMaxStack:
        return QStringLiteral("warehouseCapacity");
    case StartCondition::StartMoneyPlenty:
        return QStringLiteral("startMoneyNormal");
    case StartCondition::StartMoneyMedium:
        return QStringLiteral("startMoneyAdvanced");
    case StartCondition::StartMoneySpare:
        return QStringLiteral("startMoneyExpert");
    }
    return {};
}

QByteArray presetBytes(const WorkingFiles& files, const std::optional<StartConditionTexts>& values)
{
    // With values given, the start conditions come from the boxes; otherwise from the stored
    // texts.
    const StartConditionTexts texts = values ? *values : storedStartConditionTexts(files);
    const std::vector<ShipTypeView> types = shipTypes(files);
    const ProductCatalogue products = ProductCatalogue::load(files);
    const XmlDocument fleet = files.load(WorkingFile::StartShips);
    // Maps each type's GUID to its current Exp text, for comparing each entry's own Exp against
    // it.
    QHash<QString, QString> typeExp;
    for (const ShipTypeView& type : types)
        typeExp.insert(type.guid, type.exp);

    QStringList lines;
    // The JSON is written line by line with a fixed layout: two-space indent, and one line per
    // ship type and per cargo slot. jsonNumber throws Error for a box that holds no whole number,
    // before anything reaches the disk.
    lines << QStringLiteral("{") << QStringLiteral("  \"format\": %1,").arg(jsonString(kPresetFormatTag))
          << QStringLiteral("  \"version\": %1,").arg(kPresetFormatVersion)
          << QStringLiteral("  \"program\": %1,").arg(jsonString(QStringLiteral("Larkspool ") + buildVersionString()))
          << QStringLiteral("  \"startConditions\": {");
    const auto& table = startConditionTable();
    for (size_t i = 0; i < table.size(); ++i) {
        lines << QStringLiteral("    %1: %2%3")
                     .arg(jsonString(presetConditionKey(table[i].condition)),
                          jsonNumber(conditionText(texts, table[i].condition), table[i].condition),
                          i + 1 < table.size() ? QStringLiteral(",") : QString());
    }
    lines << QStringLiteral("  },") << QStringLiteral("  \"shipTypes\": [");
    for (size_t i = 0; i < types.size(); ++i) {
        const ShipTypeView& type = types[i];
        // name is written for readers only; checkPreset ignores it.
        lines << QStringLiteral("    {\"type\": %1, \"name\": %2, \"slots\": %3, \"capacity\": %4, \"speed\": %5, "
                                "\"expedition\": %6}%7")
                     .arg(jsonString(type.guid), jsonString(type.local))
                     .arg(type.slotCount)
                     .arg(type.stackLimit)
                     .arg(type.speed)
                     .arg(jsonBool(type.exp == QLatin1String("true")),
                          i + 1 < types.size() ? QStringLiteral(",") : QString());
    }
    lines << QStringLiteral("  ],") << QStringLiteral("  \"fleet\": [");
    const std::vector<pugi::xml_node> entries = fleetEntries(fleet);
    for (size_t i = 0; i < entries.size(); ++i) {
        const pugi::xml_node& entry = entries[i];
        const QString guid = xml::childText(entry, "GUID");
        lines << QStringLiteral("    {") << QStringLiteral("      \"type\": %1,").arg(jsonString(guid))
              << QStringLiteral("      \"name\": %1,").arg(jsonString(xml::childText(entry, "Local")))
              << QStringLiteral("      \"id\": %1,").arg(jsonString(xml::childText(entry, "LFNR")));
        // The entry's copy of the flag, where it differs from the type's.
        const QString exp = xml::childText(entry, "Exp");
        // Written only when the entry's Exp is exactly "true" or "false" and differs from its
        // type's current Exp. An entry whose type is gone compares against empty text, so its flag
        // is always written.
        if ((exp == QLatin1String("true") || exp == QLatin1String("false")) && exp != typeExp.value(guid))
            lines << QStringLiteral("      \"addedWithExpedition\": %1,").arg(exp);
        lines << QStringLiteral("      \"cargo\": [");
        // requireSlots throws for an entry whose cargo is not eight complete items, so the export
        // fails rather than writing partial cargo.
        const auto slots = requireSlots(files, entry);
        for (size_t j = 0; j < slots.size(); ++j) {
            const QString product = xml::childText(slots[j], "Product");
            const QString amount = jsonString(xml::childText(slots[j], "Amount"));
            const QString comma = j + 1 < slots.size() ? QStringLiteral(",") : QString();
            // Empty slots are written with good null and their stored amount. A good missing from
            // the catalogue keeps its GUID but gets an empty name.
            if (product == QLatin1String("0")) {
                lines << QStringLiteral("        {\"good\": null, \"amount\": %1}%2").arg(amount, comma);
            } else {
                const Good* good = products.find(product);
                lines << QStringLiteral("        {\"good\": %1, \"name\": %2, \"amount\": %3}%4")
                             .arg(jsonString(product), jsonString(good ? good->local : QString()), amount, comma);
            }
        }
        lines << QStringLiteral("      ]")
              << (i + 1 < entries.size() ? QStringLiteral("    },") : QStringLiteral("    }"));
    }
    lines << QStringLiteral("  ]") << QStringLiteral("}");
    // Lines are joined with newlines, a final newline is added, and the result is encoded as
    // UTF-8.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

PresetTarget presetTarget(const QString& path)
{
    // A symbolic link is followed to an existing regular file, and exists is set. A directory or
    // an existing non-regular file is refused. Any other path is written as given, with exists
    // telling whether a file is replaced.
    const QFileInfo given(path);
    PresetTarget target{path, false};
    // The lambda returns an Error rather than throwing it, so each use site throws the returned
    // value.
    auto refuse = [&path](const QString& why) {
        return Error(
            UserText::tr("Die Vorlage kann nicht nach »%1« gespeichert werden: %2.").arg(displayPath(path), why));
    };
    if (given.isSymLink()) {
        // Written where the link leads, so the link keeps pointing at it.
        const QString canonical = given.canonicalFilePath();
        const QFileInfo resolved(canonical);
        if (canonical.isEmpty() || !resolved.exists())
            throw refuse(UserText::tr("die Verknüpfung führt ins Leere"));
        if (!resolved.isFile())
            throw refuse(UserText::tr("die Verknüpfung führt nicht zu einer gewöhnlichen Datei"));
        target.file = resolved.absoluteFilePath();
        target.exists = true;
        return target;
    }
    if (given.isDir())
        throw refuse(UserText::tr("dort liegt ein Ordner"));
    if (given.exists()) {
        // A device, a pipe or a socket is never replaced by a file.
        if (!given.isFile())
            throw refuse(UserText::tr("dort liegt keine gewöhnliche Datei"));
        target.exists = true;
    }
    return target;
}

void exportPreset(const WorkingFiles& files, const QString& path, const std::optional<StartConditionTexts>& values)
{
    // The target is checked before the bytes are built, so a bad path fails without the working
    // files being read.
    const PresetTarget target = presetTarget(path);
    writeFileAtomically(target.file, presetBytes(files, values), path);
}

PresetReading parsePreset(const WorkingFiles& files, const QByteArray& bytes)
{
    // Every problem becomes problem text: JSON syntax errors, a top level that is no object, and
    // any Refusal. Only Refusal is caught, so an Error from loading the working files passes
    // through to the caller.
    PresetReading reading;
    QByteArray json = bytes;
    // A leading UTF-8 byte-order mark is dropped before parsing.
    if (json.startsWith("\xEF\xBB\xBF"))
        json.remove(0, 3);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(error.offset);
        // The line is 1 plus the newlines before the error offset. The column counts bytes after
        // the last such newline, 1-based: offset 10 with the last newline at index 4 gives column
        // 6.
        reading.problem = UserText::tr("Die Datei ist kein gültiges JSON (Fehler in Zeile %1 bei Zeichen %2).")
                              .arg(before.count('\n') + 1)
                              .arg(error.offset - (before.lastIndexOf('\n') + 1) + 1);
        return reading;
    }
    if (!document.isObject()) {
        reading.problem = UserText::tr("Die Datei ist keine Larkspool-Flotte: sie enthält kein JSON-Objekt.");
        return reading;
    }
    try {
        reading.preset = checkPreset(files, document.object());
    } catch (const Refusal& refusal) {
        // A full stop is appended unless the text already ends with one.
        reading.problem = refusal.text.endsWith(QLatin1Char('.')) ? refusal.text : refusal.text + QLatin1Char('.');
    }
    return reading;
}

PresetReading readPreset(const WorkingFiles& files, const QString& path)
{
    QByteArray bytes;
    // A preset of ten ships is a few KiB; a larger file is refused before it is read.
    constexpr qint64 kMaxPresetSize = 1024 * 1024;
    const QFileInfo info(path);
    // Only a regular file over 1 MiB is refused here, with its size rounded up to whole KiB:
    // 1,048,577 bytes shows as 1025 KiB. Anything else goes to readFile, whose Error becomes the
    // problem text.
    if (info.isFile() && info.size() > kMaxPresetSize) {
        PresetReading reading;
        reading.problem =
            UserText::tr("Die Datei ist %1 KiB groß; eine Flottenvorlage darf höchstens %2 KiB groß sein.")
                .arg(QString::number((info.size() + 1023) / 1024), QString::number(kMaxPresetSize / 1024));
        return reading;
    }
    try {
        bytes = readFile(path);
    } catch (const Error& error) {
        PresetReading reading;
        reading.problem = error.message();
        return reading;
    }
    return parsePreset(files, bytes);
}

PresetImportResult applyPreset(const WorkingFiles& files, const Preset& preset, const HistoryLabel& label)
{
    // Sets every ship type in Ships.xml, not only those the preset names. Unset keys go back to
    // their clamped standard, and expedition goes to false unless the preset says true. The fleet
    // is then rebuilt in the preset's order and the start conditions set, all in memory. Only
    // files that changed are handed to one edit under label.
    XmlDocument ships = files.load(WorkingFile::Ships);
    XmlDocument fleet = files.load(WorkingFile::StartShips);
    XmlDocument properties = files.load(WorkingFile::Properties);
    const ProductCatalogue products = ProductCatalogue::load(files);
    // ShipsOrg.xml is loaded only when the first type whose expedition state must change is
    // reached.
    std::optional<XmlDocument> original;

    // Every ship type: the preset's settings, the standard for the rest.
    bool shipsChanged = false;
    // Matches the Values of any Asset anywhere in the document, as findShipValues does.
    static const XPath allValues("//Asset/Values");
    for (const pugi::xml_node& values : allValues.nodes(ships.root())) {
        const QString guid = xml::childText(values, "Standard/GUID");
        const QString where =
            editor_support::where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(guid));
        const PresetShipType* given = nullptr;
        // checkPreset refused repeated types, so at most one entry matches.
        for (const PresetShipType& type : preset.shipTypes) {
            if (type.type == guid)
                given = &type;
        }
        // clang-format off
        const struct { const char* current; const char* standard; ShipTypeProperty property; std::optional<int> value; } settings[] = {
            {"ItemContainer/SlotCount", "ItemContainer/StandardSlotCount", ShipTypeProperty::SlotCount,
             given ? given->slots : std::nullopt},
            {"ItemContainer/StackLimit", "ItemContainer/StandardStackLimit", ShipTypeProperty::StackLimit,
             given ? given->capacity : std::nullopt},
            {"Walking/ForwardSpeed", "Walking/StandardForwardSpeed", ShipTypeProperty::Speed,
             given ? given->speed : std::nullopt}};
        // clang-format on
        for (const auto& setting : settings) {
            // A value the preset did not set is the standard value, clamped. A standard above the
            // range's maximum is stored as that maximum.
            const int value = setting.value
                ? *setting.value
                : shipTypeRange(setting.property).clamp(requireInt(values, setting.standard, where));
            // setDifferent is called before the ||, so it runs for every setting. With the
            // operands the other way round, the writes after the first change would be skipped.
            shipsChanged = setDifferent(values, setting.current, QString::number(value), where) || shipsChanged;
        }
        const bool expedition = given && given->expedition ? *given->expedition : false;
        // requireText throws when the type has no Exp. On a mismatch, setExpeditionValues gets the
        // type's Values from ShipsOrg.xml, which findShipValues gives as a null node when it has
        // no such type.
        if (xml::requireText(values, "Standard/Exp", where)
            != (expedition ? QLatin1String("true") : QLatin1String("false"))) {
            if (!original)
                original = files.load(WorkingFile::ShipsOrg);
            setExpeditionValues(values, findShipValues(*original, guid), expedition, where);
            shipsChanged = true;
        }
    }

    // The fleet, built anew in the preset's order.
    const bool hadEntries = !fleetEntries(fleet).empty();
    // The next sibling is saved before each removal. Every child of the root goes, not only the
    // Standard entries.
    for (pugi::xml_node child = fleet.root().first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        fleet.root().remove_child(child);
        child = next;
    }
    // Filled with every id the preset brings before any is generated. A generated LFNR for an
    // earlier ship therefore cannot take an id a later ship brings.
    QSet<QString> taken;
    for (const PresetShip& ship : preset.fleet) {
        if (!ship.id.isEmpty())
            taken.insert(ship.id);
    }
    int pos = 0;
    for (const PresetShip& ship : preset.fleet) {
        const pugi::xml_node values = requireShipValues(files, WorkingFile::Ships, ships, ship.type);
        const QString where =
            editor_support::where(files, WorkingFile::Ships, UserText::tr("Schiffstyp »%1«").arg(ship.type));
        // The copy is taken from Values already updated above, so the entry reflects the preset's
        // type settings, including Exp.
        pugi::xml_node entry = xml::appendCopy(fleet.root(), xml::requireChild(values, "Standard", where));
        QString lfnr = ship.id;
        // Runs only when the ship has no id, with at most 100 candidates of exactly eight
        // characters not yet taken.
        for (int attempt = 0; lfnr.isEmpty() && attempt < 100; ++attempt) {
            const QString candidate = CreateGuid();
            if (candidate.size() == 8 && !taken.contains(candidate))
                lfnr = candidate;
        }
        if (lfnr.isEmpty())
            throw Error(UserText::tr("Für einen Flotteneintrag konnte keine Kennung (LFNR) erzeugt werden."));
        taken.insert(lfnr);
        xml::setText(xml::requireChild(entry, "LFNR", where), lfnr);
        // Pos counts 1, 2, … in the preset's order.
        xml::setText(xml::requireChild(entry, "Pos", where), QString::number(++pos));
        // Exp is overwritten only when the preset sets addedWithExpedition; otherwise the copied
        // Standard keeps its type's Exp.
        if (ship.addedWithExpedition)
            xml::setText(xml::requireChild(entry, "Exp", where),
                         *ship.addedWithExpedition ? QStringLiteral("true") : QStringLiteral("false"));
        // Read after the type loop, so this is the preset's capacity or the clamped standard.
        const int capacity = requireInt(values, "ItemContainer/StackLimit", where);
        pugi::xml_node shipLoad = xml::appendElement(entry, "ShipLoad");
        for (const PresetSlot& slot : ship.cargo) {
            pugi::xml_node item = xml::appendElement(shipLoad, "Item");
            // A stated amount is kept, and an empty slot without one gets "0". A good without an
            // amount gets loadedAmount: "50" for a Product at capacity 50, "1" for an Item.
            // Another type or an unknown good gets "".
            QString amount = slot.amount.value_or(QStringLiteral("0"));
            if (!slot.good.isEmpty() && !slot.amount) {
                const Good* good = products.find(slot.good);
                amount = good ? loadedAmount(*good, capacity).value_or(QString()) : QString();
            }
            xml::appendElement(item, "Product", slot.good.isEmpty() ? QStringLiteral("0") : slot.good);
            xml::appendElement(item, "Amount", amount);
        }
    }
    const QString fleetPath = files.path(WorkingFile::StartShips);
    std::optional<QByteArray> fleetBytes;
    // A non-empty preset writes the formatted document. An empty preset over a non-empty fleet
    // writes the empty StartShips bytes. An empty preset over an empty fleet writes nothing.
    if (!preset.fleet.empty())
        fleetBytes = WorkingFiles::savedAndFormattedBytes(fleet, fleetPath);
    else if (hadEntries)
        fleetBytes = WorkingFiles::emptyStartShipsBytes();
    // Bytes equal to the file on disk are dropped, so an unchanged fleet adds no change.
    if (fleetBytes && *fleetBytes == readFile(fleetPath))
        fleetBytes.reset();

    // Start conditions: a value is stored only when the box would show
    // another one, so stored text the box shows the same way stays.
    bool propertiesChanged = false;
    const QString propertiesWhere = editor_support::where(files, WorkingFile::Properties);
    for (const StartConditionInfo& info : startConditionTable()) {
        pugi::xml_node target = xml::requireChild(properties.root(), info.newElement, propertiesWhere);
        const auto given = preset.startConditions.find(info.condition);
        // A condition the preset leaves out goes back to the box text of its norm element.
        const QString wanted = given != preset.startConditions.end()
            ? QString::number(given->second)
            : startConditionBoxText(info.condition,
                                    xml::requireText(properties.root(), info.normElement, propertiesWhere));
        if (startConditionBoxText(info.condition, xml::text(target)) != wanted) {
            xml::setText(target, wanted);
            propertiesChanged = true;
        }
    }

    PresetImportResult result;
    // Counts the preset's ships even when StartShips.xml did not change.
    result.ships = int(preset.fleet.size());
    WorkingFilesEdit change = files.edit(label);
    if (shipsChanged) {
        change.replace(WorkingFile::Ships, WorkingFiles::savedBytes(ships));
        result.changedFiles << WorkingFiles::fileName(WorkingFile::Ships);
    }
    if (fleetBytes) {
        change.replace(WorkingFile::StartShips, *fleetBytes);
        result.changedFiles << WorkingFiles::fileName(WorkingFile::StartShips);
    }
    if (propertiesChanged) {
        change.replace(WorkingFile::Properties, WorkingFiles::savedBytes(properties));
        result.changedFiles << WorkingFiles::fileName(WorkingFile::Properties);
    }
    // commit runs even when no file was replaced; changedFiles is then empty.
    change.commit();
    return result;
}

// The label names only the file name, not its folder.
HistoryLabel presetImportLabel(const QString& path) { return history_label::presetLoaded(QFileInfo(path).fileName()); }

QString presetRefusalText(const QString& path, const QString& problem)
{
    // The displayed path comes first and the problem follows on its own line.
    return UserText::tr("Die Flotte »%1« kann nicht geladen werden; es wurde nichts geändert.\n%2")
        .arg(displayPath(path), problem);
}

} // namespace larkspool
