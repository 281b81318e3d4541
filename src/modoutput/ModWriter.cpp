// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/ModWriter.h"

#include "modoutput/ModOwnership.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/PlatformFiles.h"
#include "data/ImageNames.h"
#include "data/UserText.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "data/XmlHelpers.h"
#include "editor/Catalogue.h"
#include "editor/EditorSupport.h"
#include "editor/Fleet.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "modoutput/ModRunRecord.h"
#include "startup/SystemRoots.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace larkspool {

namespace {

// The game's asset after which every ship asset is added.
const char* const kShipAssetSibling = "101121";
// Every warehouse asset of all levels and regions.
const char* const kWarehouseGuids =
    "114626,114627,114628,114629,114630,114631,1010517,100510,100511,100514,100515,269867,1010540,101290,"
    "101291,101292,101293,101294,101295,269879,112726,116003,116004,112659,112865,112660,112661,112867";

const QString kAssetFolder = QStringLiteral("/data/config/export/main/asset");
const QString kTextFolder = QStringLiteral("/data/config/gui");
const QString kIconFolder = QStringLiteral("/data/icon");
// Earlier versions staged in ".larkspool-staging-XXXXXX", which the game's
// loader does not skip; leftovers of those are removed as well.
const QString kOldStagingPattern = QStringLiteral(".larkspool-staging-*");

// The game's text languages besides German, each with the catalogue element
// beside Standard/Local that may hold a ship type's name in that language.
struct TextLanguage
{
    const char* file;    // data/config/gui/texts_<file>.xml
    const char* element; // Values/Standard/<element> in Ships.xml
};
// clang-format off
const TextLanguage kOtherLanguages[] = {
    {"english", "LocalEnglish"}, {"french", "LocalFrench"},   {"italian", "LocalItalian"},
    {"polish", "LocalPolish"},   {"russian", "LocalRussian"}, {"spanish", "LocalSpanish"},
    {"japanese", "LocalJapanese"}, {"korean", "LocalKorean"}, {"chinese", "LocalChinese"},
    {"taiwanese", "LocalTaiwanese"}};
// clang-format on
// The game shows "Spezialstart " and the German name; every other language
// gets the English wording, as no reviewed translation of it is at hand.
const QString kGermanTextPrefix = QStringLiteral("Spezialstart ");
const QString kOtherTextPrefix = QStringLiteral("Special start ");

struct ShipType
{
    QString guid;
    QString local;
    QString english;        // LocalEnglish, or the German name when the catalogue has none
    QStringList otherNames; // per kOtherLanguages: the catalogue's name in it, or the English name
    QString assetMarkup;    // the Asset element with icon path and maintenance replaced
    QByteArray iconPng;     // with the star, for data/icon
    QByteArray picturePng;  // plain, for the descriptor and Active.png
};

// One fleet entry as the values file carries it.
struct ValuesEntry
{
    QString guid;
    QString shipLoadMarkup;
};

QString shipFolderName(const QString& local) { return kModFolderPrefix + QLatin1Char(' ') + local; }

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(path)));
}

void requireWholeNumber(const QString& text, const QString& label)
{
    const bool digits =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        throw Error(UserText::tr("Der Wert »%1« für %2 ist keine ganze Zahl.").arg(text, label));
}

// ---- reading the run's inputs ---------------------------------------------------

// A whole number in [minimum, maximum] as element text, or an empty
// optional. Leading zeros and signs are not what the editor writes.
std::optional<qint64> wholeNumberIn(const QString& text, qint64 minimum, qint64 maximum)
{
    if (text.isEmpty() || text.size() > 18
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// Shortens a hand-edited value for a message.
QString shown(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text; }

// The fleet as the values file carries it, checked with the editor's rules:
// at most ten entries, eight slots each, every good known to the product
// catalogue, every amount empty or a whole number within the slot capacity's
// range. A hand-edited StartShips.xml must not reach the game unchecked.
std::vector<ValuesEntry> readFleetForRun(const WorkingFiles& files, const XmlDocument& fleet,
                                         const ProductCatalogue& products, QStringList& shipGuids)
{
    std::vector<ValuesEntry> entries;
    int number = 0;
    const ValueRange capacity = shipTypeRange(ShipTypeProperty::StackLimit);
    for (const pugi::xml_node& entry : fleet.root().children()) {
        if (entry.type() != pugi::node_element)
            continue;
        ++number;
        const QString where =
            UserText::tr("StartShips.xml, Schiff %1 (LFNR »%2«)").arg(number).arg(shown(xml::childText(entry, "LFNR")));
        if (number > kMaxFleetSize) {
            throw Error(UserText::tr("StartShips.xml enthält mehr als %1 Schiffe; erlaubt sind höchstens %1.")
                            .arg(kMaxFleetSize));
        }
        const QString guid = xml::requireText(entry, "GUID", where);
        // Eight slots with Product and Amount, as the editor reads them.
        const auto items = editor_support::requireSlots(files, entry);
        for (int slot = 0; slot < kCargoSlots; ++slot) {
            const pugi::xml_node item = items[size_t(slot)];
            const QString slotWhere = UserText::tr("%1, Ladeplatz %2").arg(where).arg(slot + 1);
            const QString product = xml::requireText(item, "Product", slotWhere);
            if (product != QLatin1String("0") && !products.find(product)) {
                throw Error(UserText::tr("%1: die Ware mit der GUID »%2« gibt es im Warenkatalog "
                                         "»Products.xml« nicht.")
                                .arg(slotWhere, shown(product)));
            }
            if (!item.child("Amount"))
                throw Error(UserText::tr("%1: das Element »Amount« fehlt.").arg(slotWhere));
            const QString amount = xml::childText(item, "Amount");
            if (!amount.isEmpty() && !wholeNumberIn(amount, 0, capacity.maximum)) {
                throw Error(UserText::tr("%1, Element »Amount«: der Wert »%2« ist keine ganze Zahl von 0 bis %3.")
                                .arg(slotWhere, shown(amount))
                                .arg(capacity.maximum));
            }
        }
        entries.push_back({guid, xml::markup(entry.child("ShipLoad"))});
        shipGuids << guid;
    }
    if (entries.empty())
        throw Error(UserText::tr("Die Flotte enthält kein Schiff; fügen Sie zuerst ein Schiff hinzu."));
    return entries;
}

// A type's number as the detail panel's box allows it.
void requireInBoxRange(const pugi::xml_node& values, const char* path, ShipTypeProperty property, const QString& where)
{
    const QString text = xml::requireText(values, path, where);
    const ValueRange range = shipTypeRange(property);
    if (!wholeNumberIn(text, range.minimum, range.maximum)) {
        throw Error(UserText::tr("%1, Element »%2«: der Wert »%3« ist keine ganze Zahl von %4 bis %5.")
                        .arg(where, QLatin1String(path), shown(text))
                        .arg(range.minimum)
                        .arg(range.maximum));
    }
}

// A type's name in one more language, or empty when the catalogue has none.
// It goes into a file of eight lines, so it must stay on its line.
QString languageName(const pugi::xml_node& values, const char* element, const QString& where)
{
    const QString name = xml::text(values.child("Standard").child(element));
    if (name.trimmed().isEmpty())
        return {};
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            throw Error(UserText::tr("%1, Element »Standard/%2«: der Name »%3« enthält ein Steuerzeichen.")
                            .arg(where, QLatin1String(element), shown(name.simplified())));
        }
    }
    return name;
}

ShipType readShipType(const editor_support::ShipIndex& ships, const QString& guid, const ModPictures& pictures,
                      const QByteArray& starPng)
{
    const pugi::xml_node asset = ships.find(guid).parent();
    if (!asset)
        throw Error(UserText::tr("Der Schiffstyp mit der GUID %1 fehlt in »Ships.xml«.").arg(guid));
    const QString where = UserText::tr("Ships.xml, Schiffstyp %1").arg(guid);
    const pugi::xml_node values = xml::requireChild(asset, "Values", where);

    ShipType type;
    type.guid = guid;
    type.local = xml::requireText(values, "Standard/Local", where);
    const QString iconName = ImageNames::iconName(xml::requireText(values, "Standard/IconFilename", where));
    // Written with the asset: a type whose values the editor would not accept
    // must not go out.
    requireInBoxRange(values, "ItemContainer/SlotCount", ShipTypeProperty::SlotCount, where);
    requireInBoxRange(values, "ItemContainer/StackLimit", ShipTypeProperty::StackLimit, where);
    requireInBoxRange(values, "Walking/ForwardSpeed", ShipTypeProperty::Speed, where);

    const QString reason = unsafeFolderNameReason(type.local);
    if (!reason.isEmpty()) {
        throw Error(UserText::tr("Der Name »%1« des Schiffstyps %2 kann nicht als Ordner- und Dateiname "
                                 "verwendet werden: %3.")
                        .arg(type.local, guid, reason));
    }
    // Catalogues from before the language elements have only the German name.
    const QString english = languageName(values, "LocalEnglish", where);
    type.english = english.isEmpty() ? type.local : english;
    for (const TextLanguage& language : kOtherLanguages) {
        const QString own = languageName(values, language.element, where);
        type.otherNames << (own.isEmpty() ? type.english : own);
    }

    // The mod's copy of the asset points at its own icon and costs the same
    // upkeep for every type; Ships.xml itself stays as it is.
    XmlDocument copy;
    const pugi::xml_node copied = xml::appendCopy(copy.doc(), asset);
    xml::setText(xml::requireChild(copied, "Values/Standard/IconFilename", where),
                 QStringLiteral("data/icon/icon_") + type.local + QStringLiteral(".png"));
    xml::setText(xml::requireChild(copied, "Values/ShipMaintenance/Maintenance", where), QStringLiteral("75"));
    // The names in other languages reach the game through the texts files;
    // the asset stays as the catalogues without them had it.
    pugi::xml_node copiedStandard = xml::requireChild(copied, "Values/Standard", where);
    for (const TextLanguage& language : kOtherLanguages) {
        while (const pugi::xml_node name = copiedStandard.child(language.element))
            copiedStandard.remove_child(name);
    }
    type.assetMarkup = xml::markup(copied);

    const QString what = UserText::tr("Das Bild »%1« des Schiffstyps »%2« (GUID %3)").arg(iconName, type.local, guid);
    const QByteArray icon = pictures.collectionPng ? pictures.collectionPng(iconName) : QByteArray();
    if (icon.isEmpty())
        throw Error(UserText::tr("%1 fehlt in der Bildersammlung.").arg(what));
    const ShipModPictures made = shipModPictures(icon, starPng, what);
    type.picturePng = made.picture;
    type.iconPng = made.icon;
    return type;
}

void checkNamesDistinct(const std::vector<ShipType>& types)
{
    for (size_t i = 0; i < types.size(); ++i) {
        // Folder names compare without letter case, as the game's file system does.
        if (shipFolderName(types[i].local).compare(kValuesFolderName, Qt::CaseInsensitive) == 0) {
            throw Error(UserText::tr("Der Schiffstyp %1 heißt »%2«; sein Ordner wäre der Ordner der Startwerte.")
                            .arg(types[i].guid, types[i].local));
        }
        for (size_t j = 0; j < i; ++j) {
            if (types[i].local.compare(types[j].local, Qt::CaseInsensitive) == 0) {
                throw Error(UserText::tr("Die Schiffstypen %1 und %2 der Flotte heißen beide »%3«; ihre "
                                         "Modifikationen würden in denselben Ordner geschrieben.")
                                .arg(types[j].guid, types[i].guid, types[i].local));
            }
        }
    }
}

// ---- writing into the staging folder ------------------------------------------

QStringList shipAssetLines(const ShipType& type)
{
    return {QStringLiteral("<ModOps>"),
            QStringLiteral("<ModOp Type=\"addNextSibling\" GUID=\"%1\">").arg(QLatin1String(kShipAssetSibling)),
            type.assetMarkup, QStringLiteral("</ModOp>"), QStringLiteral("</ModOps>")};
}

// One texts file: the text the game shows for the type's GUID.
QStringList shipTextLines(const QString& guid, const QString& text)
{
    return {QStringLiteral("<ModOps>"),
            QStringLiteral("<ModOp Type=\"add\" Path=\"/TextExport/Texts\">"),
            QStringLiteral("<Text>"),
            QStringLiteral("<GUID>") + xml::escapeText(guid) + QStringLiteral("</GUID>"),
            QStringLiteral("<Text>") + xml::escapeText(text) + QStringLiteral("</Text>"),
            QStringLiteral("</Text>"),
            QStringLiteral("</ModOp>"),
            QStringLiteral("</ModOps>")};
}

QStringList valuesAssetLines(const std::vector<ValuesEntry>& fleet, const StartConditionTexts& values)
{
    auto tabs = [](int count, const QString& text) { return QString(count, QLatin1Char('\t')) + text; };
    auto money = [&](const char* level, const QString& amount) {
        return QStringList{
            QStringLiteral("<!-- StartMoney %1-->").arg(QLatin1String(level)),
            QStringLiteral("<ModOp Type=\"replace\" GUID=\"2002450\" "
                           "Path=\"/Values/DifficultySettings/StartCredits/%1/StartProducts/Item/amount\">")
                .arg(QLatin1String(level)),
            QStringLiteral("<amount>") + xml::escapeText(amount) + QStringLiteral("</amount>"),
            QStringLiteral("</ModOp>")};
    };
    QStringList lines{QStringLiteral("<ModOps>"),
                      QStringLiteral("<ModOp Type=\"replace\" GUID=\"2002450\" "
                                     "Path=\"/Values/DifficultySettings/StartShips/OneShip/Ships\">"),
                      QStringLiteral("<Ships>")};
    for (const ValuesEntry& entry : fleet) {
        lines << QStringLiteral("<Item>")
              << QStringLiteral("<Ship>") + xml::escapeText(entry.guid) + QStringLiteral("</Ship>")
              << entry.shipLoadMarkup << QStringLiteral("</Item>");
    }
    lines << QStringLiteral("</Ships>") << QStringLiteral("</ModOp>")
          << tabs(
                 1,
                 QStringLiteral("<!-- Anpassung der Kontorlagerkapazitaet (alle Entwicklungsstufen, alle Regionen)-->"))
          << tabs(1,
                  QStringLiteral("<ModOp Type=\"merge\" GUID=\"%1\" Path=\"/Values\">")
                      .arg(QLatin1String(kWarehouseGuids)))
          << tabs(2, QStringLiteral("<Warehouse>")) << tabs(3, QStringLiteral("<WarehouseStorage>"))
          << tabs(4,
                  QStringLiteral("<StorageMax>") + xml::escapeText(values.kontorMaxStack)
                      + QStringLiteral("</StorageMax>"))
          << tabs(3, QStringLiteral("</WarehouseStorage>")) << tabs(2, QStringLiteral("</Warehouse>"))
          << tabs(1, QStringLiteral("</ModOp>"));
    lines << money("Spare", values.startMoneySpare) << money("Medium", values.startMoneyMedium)
          << money("Plenty", values.startMoneyPlenty) << QStringLiteral("</ModOps>");
    return lines;
}

// The lines written and then passed through FormatXMLFile, as the bytes that
// leaves in the file: the file is written once, already formatted.
QByteArray formattedLines(const QStringList& lines, const QString& path)
{
    return XmlDocument::fromBytes(plainLines(lines, false), path).formatted(true);
}

// One file of a mod folder: its path in the folder and its bytes.
struct OutputFile
{
    QString relative;
    QByteArray bytes;
};

// One mod folder as it is to be written, made and checked in memory.
struct OutputFolder
{
    QString name;
    std::vector<OutputFile> files;
    bool kept = false; // it lies in the mods folder already, exactly so
};

// Whether `path` is a folder that holds exactly the files of `folder`, byte
// for byte, and nothing else (no other file, folder or link).
bool holdsExactly(const QString& path, const OutputFolder& folder)
{
    QHash<QString, const QByteArray*> wanted;
    QSet<QString> folders;
    for (const OutputFile& file : folder.files) {
        wanted.insert(file.relative, &file.bytes);
        for (QString parent = QFileInfo(file.relative).path(); parent != QLatin1String(".");
             parent = QFileInfo(parent).path())
            folders.insert(parent);
    }
    // The names and sizes first, from the listing alone.
    const QDir base(path);
    int matched = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        const QString relative = base.relativeFilePath(entry.filePath());
        if (entry.isSymLink() || entry.isJunction())
            return false;
        if (entry.isDir()) {
            if (!folders.contains(relative))
                return false;
            continue;
        }
        const QByteArray* bytes = wanted.value(relative);
        if (!bytes || !entry.isFile() || entry.size() != bytes->size())
            return false;
        ++matched;
    }
    if (matched != int(folder.files.size()))
        return false;
    // Then the contents, in the folder's order: the file most likely to
    // differ (the asset) comes first.
    for (const OutputFile& file : folder.files) {
        QByteArray bytes;
        if (!platform_files::readWholeFile(path + QLatin1Char('/') + file.relative, bytes) || bytes != file.bytes)
            return false;
    }
    return true;
}

QString assetsFile() { return kAssetFolder.mid(1) + QStringLiteral("/assets.xml"); }

OutputFolder shipFolder(const QString& root, const ShipType& type, const DescriptorSettings& settings)
{
    OutputFolder folder{shipFolderName(type.local), {}};
    const QString base = root + QLatin1Char('/') + folder.name + QLatin1Char('/');
    // The asset first: of an earlier run's files it is the one most likely to differ.
    folder.files.push_back({assetsFile(), formattedLines(shipAssetLines(type), base + assetsFile())});
    folder.files.push_back(
        {kIconFolder.mid(1) + QStringLiteral("/icon_") + type.local + QStringLiteral(".png"), type.iconPng});
    folder.files.push_back({QStringLiteral("modinfo.json"),
                            shipDescriptor(type.local, type.english, base64Text(type.picturePng), settings)});
    // The type's name in every language of the game: one texts file per language.
    const QString texts = kTextFolder.mid(1) + QStringLiteral("/texts_%1.xml");
    folder.files.push_back({texts.arg(QLatin1String("german")),
                            plainLines(shipTextLines(type.guid, kGermanTextPrefix + type.local), false)});
    for (size_t i = 0; i < std::size(kOtherLanguages); ++i) {
        folder.files.push_back(
            {texts.arg(QLatin1String(kOtherLanguages[i].file)),
             plainLines(shipTextLines(type.guid, kOtherTextPrefix + type.otherNames[qsizetype(i)]), false)});
    }
    return folder;
}

OutputFolder valuesFolder(const QString& root, const std::vector<ValuesEntry>& fleet, const StartConditionTexts& values,
                          const QByteArray& picturePng, const DescriptorSettings& settings)
{
    OutputFolder folder{kValuesFolderName, {}};
    const QString base = root + QLatin1Char('/') + folder.name + QLatin1Char('/');
    folder.files.push_back({assetsFile(), formattedLines(valuesAssetLines(fleet, values), base + assetsFile())});
    folder.files.push_back(
        {QStringLiteral("modinfo.json"), valuesDescriptor(values, base64Text(picturePng), settings)});
    return folder;
}

// Writes the folder's files below `root` as new files of the change: made
// durable together with it, not one by one. `earlier`, when not empty, is
// the folder of the same name as the last run left it: a file that it holds
// with the very bytes wanted gets a second name instead of being written and
// flushed again (its data is on the disk since that run), so a type whose
// asset alone changed costs one file, not all its texts and pictures.
void writeFolder(FileTransaction& change, const QString& root, const OutputFolder& folder, const QString& earlier)
{
    const QString base = root + QLatin1Char('/') + folder.name + QLatin1Char('/');
    QStringList made;
    for (const OutputFile& file : folder.files) {
        const QString path = base + file.relative;
        const QString parent = QFileInfo(path).path();
        if (!made.contains(parent)) {
            makeFolder(parent);
            made << parent;
        }
        if (!earlier.isEmpty()) {
            const QString same = earlier + QLatin1Char('/') + file.relative;
            QByteArray bytes;
            if (platform_files::readWholeFile(same, bytes) && bytes == file.bytes && change.linkNew(same, path))
                continue;
        }
        change.writeNew(path, file.bytes);
    }
}

// ---- putting the output in place ------------------------------------------------

QString checkFailure(const QString& label, const QString& file, const QString& cause)
{
    return UserText::tr("Die Prüfung der erzeugten Modifikation »%1« ist fehlgeschlagen: %2 %3")
        .arg(label, file, cause);
}

bool is128Png(const QByteArray& bytes)
{
    const QSize size = pngSize(bytes);
    return size.width() == kModPictureSize && size.height() == kModPictureSize;
}

// Checks one file of a mod folder as it is to be written: XML files parse,
// PNG pictures are complete 128 x 128 PNG files, the descriptor at the top
// is a JSON object with the descriptor keys in order and a 128 x 128 PNG
// picture. `path` names the file in a parse error. Returns whether it was the descriptor.
bool checkModFile(const QString& label, const QString& relative, const QByteArray& bytes, const QString& path)
{
    const QString suffix = QFileInfo(relative).suffix().toLower();
    if (suffix == QLatin1String("xml")) {
        try {
            XmlDocument::fromBytes(bytes, path);
        } catch (const Error& error) {
            throw Error(checkFailure(label, relative, error.message()));
        }
    } else if (suffix == QLatin1String("png")) {
        if (!is128Png(bytes))
            throw Error(checkFailure(label, relative, UserText::tr("ist kein PNG-Bild mit 128 × 128 Bildpunkten.")));
    } else if (relative == QLatin1String("modinfo.json")) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()
            || topLevelJsonKeysOfObject(bytes) != descriptorKeys())
            throw Error(checkFailure(label, relative,
                                     UserText::tr("ist keine Mod-Beschreibung mit den erwarteten Einträgen.")));
        const QString image = document.object().value(QStringLiteral("Image")).toString();
        const auto decoded = QByteArray::fromBase64Encoding(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || !is128Png(*decoded))
            throw Error(
                checkFailure(label, relative, UserText::tr("enthält kein PNG-Bild mit 128 × 128 Bildpunkten.")));
        return true;
    }
    return false;
}

// The check of checkModFolder on a folder made in memory.
void checkOutputFolder(const QString& root, const OutputFolder& folder)
{
    bool descriptorSeen = false;
    for (const OutputFile& file : folder.files) {
        const QString path = root + QLatin1Char('/') + folder.name + QLatin1Char('/') + file.relative;
        descriptorSeen = checkModFile(folder.name, file.relative, file.bytes, path) || descriptorSeen;
    }
    if (!descriptorSeen)
        throw Error(checkFailure(folder.name, QStringLiteral("modinfo.json"), UserText::tr("fehlt.")));
}

// The mods folder lies in the game folder; that folder must be there and hold
// the game. A missing mods folder is normal on a fresh install and is created
// later; a file in its place is not.
void requireGameFolderOf(const QString& modDir)
{
    if (modDir.isEmpty() || modDir == QLatin1String("."))
        throw Error(UserText::tr("Es ist kein Spielordner bekannt. Wählen Sie den Hauptordner von Anno 1800 aus."));
    const QString gameDir = QFileInfo(modDir).path();
    if (!QFileInfo(gameDir).isDir()) {
        throw Error(UserText::tr("Der Spielordner »%1« existiert nicht. Wählen Sie den Hauptordner von Anno 1800 "
                                 "erneut aus.")
                        .arg(displayPath(gameDir)));
    }
    if (!holdsGameExecutable(gameDir)) {
        throw Error(UserText::tr("Der Ordner »%1« enthält das Spiel nicht (es fehlt »%2«). Wählen Sie den "
                                 "Hauptordner von Anno 1800 erneut aus.")
                        .arg(displayPath(gameDir), displayPath(gameExecutableRelativePath())));
    }
    const QFileInfo mods(modDir);
    if (mods.exists() && !mods.isDir()) {
        throw Error(UserText::tr("An der Stelle des Mod-Ordners »%1« liegt eine Datei. Benennen Sie die Datei um "
                                 "oder entfernen Sie sie; der Ordner wird dann beim nächsten Lauf angelegt.")
                        .arg(displayPath(modDir)));
    }
}

// `intact` stays true unless a failed run could not put everything back.
// What a run makes, read and checked in memory before anything is written.
struct PreparedRun
{
    WorkingFiles files;
    std::shared_ptr<const SharedDocument> ships;
    std::shared_ptr<const SharedDocument> fleetDocument;
    std::vector<ShipType> types;
    QByteArray propertiesBytes;
    QString modDir;
    QString staging;
    QString newRoot;
    QString oldRoot;
    std::vector<OutputFolder> output;
    QStringList names;
    QString valuesPictureDigest;    // of Values.png as read
    bool valuesPictureKept = false; // it went into the values mod as it was
};

PreparedRun prepareRun(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                       const ModWriterOptions& options)
{
    PreparedRun run{WorkingFiles(xmlPath), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, false};
    const QString modDir = QDir::cleanPath(QDir::fromNativeSeparators(modPath));
    requireGameFolderOf(modDir);

    requireWholeNumber(values.kontorMaxStack, UserText::tr("die Kontorlagerkapazität pro Ware"));
    requireWholeNumber(values.startMoneyPlenty, UserText::tr("das Startkapital »Normal«"));
    requireWholeNumber(values.startMoneyMedium, UserText::tr("das Startkapital »Fortgeschritten«"));
    requireWholeNumber(values.startMoneySpare, UserText::tr("das Startkapital »Experte«"));

    // Everything is read, made and checked before anything is written.
    const WorkingFiles& files = run.files;
    const auto ships = files.shared(WorkingFile::Ships);
    const auto fleetDocument = files.shared(WorkingFile::StartShips);
    XmlDocument properties = files.load(WorkingFile::Properties);

    const auto products = ProductCatalogue::shared(files);

    QStringList guids;
    const std::vector<ValuesEntry> fleet = readFleetForRun(files, fleetDocument->document(), *products, guids);
    DeleteDuplicate(guids);

    const QByteArray starPng =
        options.pictures.collectionPng ? options.pictures.collectionPng(QStringLiteral("Star")) : QByteArray();
    if (starPng.isEmpty())
        throw Error(UserText::tr("Das Bild »Star« fehlt in der Bildersammlung."));
    const editor_support::ShipIndex& shipIndex = editor_support::ShipIndex::of(*ships);
    std::vector<ShipType> types;
    for (const QString& guid : std::as_const(guids))
        types.push_back(readShipType(shipIndex, guid, options.pictures, starPng));
    checkNamesDistinct(types);

    // The player may replace the values mod's picture. Bytes an earlier run
    // had read and taken over as they were go out as they are, without
    // reading them once more (which would load the picture work); the header
    // is checked below with every other picture.
    const QString valuesPicturePath = files.path(QStringLiteral("Values.png"));
    const QByteArray valuesSource = readFile(valuesPicturePath);
    const QString valuesDigest = valuesPictureDigest(valuesSource);
    const QByteArray valuesPng = valuesPictureKeptBefore(files, valuesDigest)
        ? valuesSource
        : modPicturePng(valuesSource, UserText::tr("Das Bild »%1«").arg(displayPath(valuesPicturePath)));

    const QString where = QStringLiteral("Properties.xml");
    xml::setText(xml::requireChild(properties.root(), "NewSpare", where), values.startMoneySpare);
    xml::setText(xml::requireChild(properties.root(), "NewMedium", where), values.startMoneyMedium);
    xml::setText(xml::requireChild(properties.root(), "NewPlenty", where), values.startMoneyPlenty);
    xml::setText(xml::requireChild(properties.root(), "NewKontorMaxStack", where), values.kontorMaxStack);
    const QByteArray propertiesBytes = properties.formatted(false);

    // Build the whole output where the game does not look: its mod loader
    // skips folders whose name begins with "-".
    const QString staging = modDir + QLatin1Char('/') + kStagingFolderName;
    const QString newRoot = staging + QStringLiteral("/new");
    const QString oldRoot = staging + QStringLiteral("/old");

    // Every file of the output, made and checked in memory.
    std::vector<OutputFolder> output;
    for (const ShipType& type : types)
        output.push_back(shipFolder(newRoot, type, options.descriptor));
    output.push_back(valuesFolder(newRoot, fleet, values, valuesPng, options.descriptor));
    QStringList names;
    for (const OutputFolder& folder : output) {
        checkOutputFolder(newRoot, folder);
        names << folder.name;
    }

    run.ships = ships;
    run.fleetDocument = fleetDocument;
    run.types = std::move(types);
    run.propertiesBytes = propertiesBytes;
    run.modDir = modDir;
    run.staging = staging;
    run.newRoot = newRoot;
    run.oldRoot = oldRoot;
    run.output = std::move(output);
    run.names = names;
    run.valuesPictureDigest = valuesDigest;
    run.valuesPictureKept = valuesPng == valuesSource;
    return run;
}

// Marks each output folder that lies in the mods folder already, exactly so.
void markKeptFolders(const QString& modDir, std::vector<OutputFolder>& output)
{
    const QFileInfoList entries =
        QDir(modDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QStringList present;
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && !entry.isJunction())
            present << entry.fileName();
    }
    for (OutputFolder& folder : output)
        folder.kept = present.contains(folder.name) && holdsExactly(modDir + QLatin1Char('/') + folder.name, folder);
}

// The folders of the last run when a run now would write exactly them again
// and store the same start values: the mod status finds them current (inputs
// and folders as recorded) and the stored values are the ones given.
std::optional<QStringList> currentOutput(const WorkingFiles& files, const QString& modDir,
                                         const StartConditionTexts& values, QStringList* intactFolders = nullptr)
{
    const ModStatus status = modStatus(files, modDir, values);
    if (intactFolders)
        *intactFolders = status.intactFolders;
    if (status.state != ModState::Current)
        return std::nullopt;
    const StartConditionTexts stored = storedStartConditionTexts(files);
    if (stored.kontorMaxStack != values.kontorMaxStack || stored.startMoneyPlenty != values.startMoneyPlenty
        || stored.startMoneyMedium != values.startMoneyMedium || stored.startMoneySpare != values.startMoneySpare)
        return std::nullopt;
    const QStringList playersOwn = sortStartShipsFolders(files.folder(), modDir).foreign;
    QStringList folders;
    for (const QString& name : status.folders)
        if (!playersOwn.contains(name, Qt::CaseSensitive))
            folders << QDir::toNativeSeparators(modDir + QLatin1Char('/') + name);
    return folders;
}

QStringList runCreateMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                         const ModWriterOptions& options, bool& intact)
{
    PreparedRun run = prepareRun(xmlPath, modPath, values, options);
    const WorkingFiles& files = run.files;
    const auto& ships = run.ships;
    const auto& fleetDocument = run.fleetDocument;
    const std::vector<ShipType>& types = run.types;
    const QByteArray& propertiesBytes = run.propertiesBytes;
    const QString& modDir = run.modDir;
    const QString& staging = run.staging;
    const QString& newRoot = run.newRoot;
    const QString& oldRoot = run.oldRoot;
    std::vector<OutputFolder>& output = run.output;
    const QStringList& names = run.names;

    // Finish an interrupted earlier run first: its journal names its staging folder.
    FileTransaction::recover(files.folder());

    // A fresh game install has no mods folder yet: the run creates it, and
    // takes it away again when the run fails before anything is in it.
    const bool modDirCreated = !QFileInfo(modDir).isDir();
    if (modDirCreated)
        makeFolder(modDir);
    auto removeCreatedModDir = qScopeGuard([&] {
        if (modDirCreated)
            QDir().rmdir(modDir);
    });
    removeModStaging(modDir);

    // With an interrupted run finished and its leftovers gone: nothing to do
    // when the mods and the stored values are what this run would write.
    if (options.unchanged)
        *options.unchanged = false;
    QStringList intactFolders;
    if (const std::optional<QStringList> current = currentOutput(files, modDir, values, &intactFolders)) {
        if (options.unchanged)
            *options.unchanged = true;
        if (options.leftAlone)
            *options.leftAlone = sortStartShipsFolders(files.folder(), modDir).foreign;
        return *current;
    }

    // A failed run leaves no staging folder; one whose journal still names
    // it (a crash, or an undo that stopped half-way) leaves it to the next start.
    bool keepStaging = false;
    const auto dropStaging = qScopeGuard([&] {
        if (!keepStaging)
            removeFolderTree(staging);
    });
    if (!QDir().mkpath(newRoot) || !QDir().mkpath(oldRoot)) {
        throw Error(UserText::tr("Im Mod-Ordner »%1« kann nicht geschrieben werden: der Ordner »%2« kann nicht "
                                 "angelegt werden.")
                        .arg(displayPath(modDir), displayPath(staging)));
    }

    // A folder of the earlier output that holds exactly what would be written
    // now stays where it is; the others are written anew.
    markKeptFolders(modDir, output);

    // The files go to the disk without waiting for it; the change makes them
    // durable with one sync before its commit point.
    FileTransaction change = files.transaction();
    QStringList written;
    for (const OutputFolder& folder : output) {
        if (folder.kept)
            continue;
        // Only a folder of the mods folder itself lends its files, no link
        // to one elsewhere.
        QString earlier = modDir + QLatin1Char('/') + folder.name;
        const QFileInfo earlierInfo(earlier);
        if (!intactFolders.contains(folder.name) || earlierInfo.isSymLink() || earlierInfo.isJunction())
            earlier.clear();
        writeFolder(change, newRoot, folder, earlier);
        written << folder.name;
    }

    // Earlier output: the folders Larkspool wrote, except those kept; a
    // player's own folder with the tag in its name and every file stay.
    const ModFolderOwnership ownership = sortStartShipsFolders(files.folder(), modDir);
    QStringList oldNames;
    for (const QString& name : ownership.own) {
        const bool kept = std::any_of(output.begin(), output.end(), [&name](const OutputFolder& folder) {
            return folder.kept && folder.name == name;
        });
        if (!kept)
            oldNames << name;
    }
    if (options.leftAlone)
        *options.leftAlone = ownership.foreign;
    for (const QString& name : std::as_const(written)) {
        const QFileInfo target(modDir + QLatin1Char('/') + name);
        if (target.exists() && !target.isDir()) {
            throw Error(UserText::tr("Im Mod-Ordner liegt die Datei »%1« an der Stelle des Ordners, der "
                                     "geschrieben werden soll.")
                            .arg(displayPath(target.filePath())));
        }
    }

    QStringList folders;
    for (const QString& name : std::as_const(names))
        folders << QDir::toNativeSeparators(modDir + QLatin1Char('/') + name);

    // One change over the mods folder and the working folder: the earlier
    // folders into the staging folder, the new ones out of it, then
    // CurrFiles.xml, Properties.xml and the working folder's picture of
    // the last ship type written. The journal in the working folder lets
    // the next start finish it after a crash; the staging folder goes
    // once it is complete.
    std::vector<std::pair<ModCommitStep, int>> stepNames;
    for (int i = 0; i < oldNames.size(); ++i) {
        change.moveEntry(modDir + QLatin1Char('/') + oldNames[i], oldRoot + QLatin1Char('/') + oldNames[i]);
        stepNames.emplace_back(ModCommitStep::MoveOldFolder, i);
    }
    for (int i = 0; i < written.size(); ++i) {
        change.moveEntry(newRoot + QLatin1Char('/') + written[i], modDir + QLatin1Char('/') + written[i]);
        stepNames.emplace_back(ModCommitStep::MoveNewFolder, i);
    }
    change.replaceFile(files.path(WorkingFile::CurrFiles), WorkingFiles::currFilesBytes(folders));
    stepNames.emplace_back(ModCommitStep::WriteCurrFiles, 0);
    change.replaceFile(files.path(WorkingFile::Properties), propertiesBytes);
    stepNames.emplace_back(ModCommitStep::WriteProperties, 0);
    change.replaceFile(files.path(QStringLiteral("Active.png")), types.back().picturePng);
    stepNames.emplace_back(ModCommitStep::WriteActivePicture, 0);
    // The record of this run for the mod status (ModRunRecord.h), and the
    // end of the editing history: a mod run cannot be taken back.
    QList<std::pair<QString, QString>> recorded;
    for (const OutputFolder& folder : output)
        recorded.append({folder.name, (folder.kept ? modDir : newRoot) + QLatin1Char('/') + folder.name});
    ModRunInputs inputs = modRunInputs(ships->document(), fleetDocument->document(), values);
    inputs.valuesPicture = run.valuesPictureDigest;
    change.replaceFile(files.path(kModRunRecordName), modRunRecordBytes(inputs, recorded, run.valuesPictureKept));
    stepNames.emplace_back(ModCommitStep::WriteRunRecord, 0);
    EditHistory(files.folder()).clear(change);
    change.removeAfterwards(staging);
    change.beforePoint = [&options, &stepNames](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && options.beforeCommitStep)
            options.beforeCommitStep(stepNames[size_t(point.step)].first, stepNames[size_t(point.step)].second);
    };
    try {
        change.commit();
    } catch (const SimulatedKill&) {
        keepStaging = true;
        throw;
    } catch (const CommitError& error) {
        keepStaging = !error.unchanged();
        intact = error.unchanged();
        throw;
    }
    removeCreatedModDir.dismiss();
    // The commit removes the staging folder itself, or leaves it to the
    // next start together with a journal it could not remove.
    keepStaging = true;
    return folders;
}

} // namespace

namespace {

// The files of a folder below it, with their paths relative to it ("a/b.xml").
QStringList filesBelow(const QString& folder)
{
    QStringList relative;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        relative << base.relativeFilePath(it.next());
    relative.sort();
    return relative;
}

// Adds a change of `path` (shown as `shown`) to `bytes`, if any.
void compareFile(const QString& path, const QString& shown, const QByteArray& bytes,
                 std::vector<ModFileChange>& changes)
{
    const QFileInfo info(path);
    if (!info.exists())
        changes.push_back({shown, ModFileChange::Added});
    else if (!info.isFile() || info.size() != bytes.size() || readFile(path) != bytes)
        changes.push_back({shown, ModFileChange::Changed});
}

} // namespace

ModPlan planMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                const ModWriterOptions& options)
{
    PreparedRun run = prepareRun(xmlPath, modPath, values, options);
    markKeptFolders(run.modDir, run.output);
    ModPlan plan;
    // A run with nothing to do writes nothing, its record included.
    if (currentOutput(run.files, run.modDir, values)) {
        plan.unchanged = true;
        for (const OutputFolder& folder : run.output)
            plan.kept << folder.name;
        plan.leftAlone = sortStartShipsFolders(run.files.folder(), run.modDir).foreign;
        return plan;
    }
    QStringList folders;
    for (const OutputFolder& folder : run.output) {
        folders << QDir::toNativeSeparators(run.modDir + QLatin1Char('/') + folder.name);
        if (folder.kept) {
            plan.kept << folder.name;
            continue;
        }
        plan.written << folder.name;
        const QString target = run.modDir + QLatin1Char('/') + folder.name;
        QSet<QString> made;
        for (const OutputFile& file : folder.files) {
            made.insert(file.relative);
            compareFile(target + QLatin1Char('/') + file.relative, folder.name + QLatin1Char('/') + file.relative,
                        file.bytes, plan.files);
        }
        for (const QString& relative : filesBelow(target)) {
            if (!made.contains(relative))
                plan.files.push_back({folder.name + QLatin1Char('/') + relative, ModFileChange::Removed});
        }
    }
    const ModFolderOwnership ownership = sortStartShipsFolders(run.files.folder(), run.modDir);
    for (const QString& name : ownership.own) {
        if (!run.names.contains(name)) {
            plan.removed << name;
            for (const QString& relative : filesBelow(run.modDir + QLatin1Char('/') + name))
                plan.files.push_back({name + QLatin1Char('/') + relative, ModFileChange::Removed});
        }
    }
    plan.leftAlone = ownership.foreign;

    const WorkingFiles& files = run.files;
    compareFile(files.path(WorkingFile::CurrFiles), QStringLiteral("XMLF/CurrFiles.xml"),
                WorkingFiles::currFilesBytes(folders), plan.files);
    compareFile(files.path(WorkingFile::Properties), QStringLiteral("XMLF/Properties.xml"), run.propertiesBytes,
                plan.files);
    if (!run.types.empty())
        compareFile(files.path(QStringLiteral("Active.png")), QStringLiteral("XMLF/Active.png"),
                    run.types.back().picturePng, plan.files);
    const bool recordExists = QFileInfo::exists(files.path(kModRunRecordName));
    plan.files.push_back(
        {QStringLiteral("XMLF/") + kModRunRecordName, recordExists ? ModFileChange::Changed : ModFileChange::Added});
    return plan;
}

QString modFileChangeKey(ModFileChange::Kind kind)
{
    switch (kind) {
    case ModFileChange::Added:
        return QStringLiteral("added");
    case ModFileChange::Removed:
        return QStringLiteral("removed");
    case ModFileChange::Changed:
        break;
    }
    return QStringLiteral("changed");
}

QString modRunSummary(const QStringList& folders, const std::vector<ShipTypeView>& types, bool unchanged)
{
    QStringList names;
    QString modFolder;
    for (const QString& folder : folders) {
        const QFileInfo info(QDir::fromNativeSeparators(folder));
        modFolder = displayPath(info.path());
        const QString name = info.fileName();
        if (name.compare(kValuesFolderName, Qt::CaseInsensitive) == 0)
            continue;
        const QString german = name.mid(kModFolderPrefix.size()).trimmed();
        QString shown = german;
        for (const ShipTypeView& type : types)
            if (type.local.compare(german, Qt::CaseInsensitive) == 0)
                shown = type.shownName();
        names << shown;
    }
    const QString count =
        names.size() == 1 ? UserText::tr("1 Schiffstyp") : UserText::tr("%1 Schiffstypen").arg(names.size());
    if (unchanged)
        return UserText::tr("Nichts zu tun: die Modifikation im Ordner »%3« ist aktuell (%1: %2, und die "
                            "Startwerte).")
            .arg(count, names.join(QStringLiteral(", ")), modFolder);
    return UserText::tr("Modifikation erzeugt: %1 (%2) und die Startwerte, im Ordner »%3«.")
        .arg(count, names.join(QStringLiteral(", ")), modFolder);
}

void removeModStaging(const QString& modPath)
{
    const QString modDir = QDir::cleanPath(QDir::fromNativeSeparators(modPath));
    if (modPath.isEmpty() || !QFileInfo(modDir).isDir())
        return;
    QStringList leftovers{kStagingFolderName};
    leftovers << QDir(modDir).entryList({kOldStagingPattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : std::as_const(leftovers)) {
        const QString path = modDir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path) && !removeFolderTree(path))
            throw Error(UserText::tr("Der Ordner »%1« einer früheren Ausgabe kann nicht gelöscht werden.")
                            .arg(displayPath(path)));
    }
}

QString unsafeFolderNameReason(const QString& name)
{
    if (name.trimmed().isEmpty())
        return UserText::tr("der Name ist leer");
    if (name.contains(QLatin1String("..")))
        return UserText::tr("er enthält »..«");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return UserText::tr("er enthält ein Steuerzeichen");
        if (QStringLiteral("<>:\"/\\|?*").contains(c))
            return UserText::tr("er enthält das Zeichen »%1«").arg(c);
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return UserText::tr("er endet mit einem Punkt oder Leerzeichen");
    return {};
}

void checkModFolder(const QString& folder, const QString& label)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool descriptorSeen = false;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QLatin1String("xml") && suffix != QLatin1String("png")
            && relative != QLatin1String("modinfo.json"))
            continue;
        descriptorSeen = checkModFile(label, relative, readFile(path), path) || descriptorSeen;
    }
    if (!descriptorSeen)
        throw Error(checkFailure(label, QStringLiteral("modinfo.json"), UserText::tr("fehlt.")));
}

QStringList CreateMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                      const ModWriterOptions& options)
{
    bool intact = true;
    try {
        return runCreateMod(xmlPath, modPath, values, options, intact);
    } catch (const Error& error) {
        const auto* commit = dynamic_cast<const CommitError*>(&error);
        // Only a double failure (undoing failed as well) gets here with the
        // change in place or pending; the message then says what the next start does.
        QString message = commit && commit->state() == CommitError::State::CompletedAtNextStart
            ? UserText::tr("Die Modifikation wurde nur teilweise übernommen.\n") + error.message()
            : UserText::tr("Die Modifikation wurde nicht erzeugt.\n") + error.message();
        if (intact)
            message += UserText::tr("\nDie bisherigen Modifikationen und die Arbeitsdateien bleiben unverändert.");
        throw Error(message);
    }
}

} // namespace larkspool
