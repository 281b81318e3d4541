#include "modoutput/ModWriter.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"
#include "data/ImageLibrary.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "data/XmlHelpers.h"
#include "modoutput/ModRunRecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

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

struct ShipType
{
    QString guid;
    QString local;
    QString assetMarkup;     // the Asset element with icon path and maintenance replaced
    QByteArray iconPng;      // with the star, for data/icon
    QByteArray picturePng;   // plain, for the descriptor and Active.png
};

struct FleetEntry
{
    QString guid;
    QString shipLoadMarkup;
};

QString shipFolderName(const QString& local) { return kModFolderPrefix + QLatin1Char(' ') + local; }

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(path)));
}

void requireWholeNumber(const QString& text, const QString& label)
{
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        throw Error(QStringLiteral("Der Wert »%1« für %2 ist keine ganze Zahl.").arg(text, label));
}

// ---- reading the run's inputs ---------------------------------------------------

std::vector<FleetEntry> readFleet(const XmlDocument& fleet, QStringList& shipGuids)
{
    std::vector<FleetEntry> entries;
    int number = 0;
    for (const pugi::xml_node& entry : fleet.root().children()) {
        if (entry.type() != pugi::node_element)
            continue;
        ++number;
        const QString where = QStringLiteral("StartShips.xml, Schiff %1 (LFNR »%2«)")
                                  .arg(number)
                                  .arg(xml::childText(entry, "LFNR"));
        const QString guid = xml::requireText(entry, "GUID", where);
        entries.push_back({guid, xml::markup(xml::requireChild(entry, "ShipLoad", where))});
        shipGuids << guid;
    }
    if (entries.empty())
        throw Error(QStringLiteral("Die Flotte enthält kein Schiff; fügen Sie zuerst ein Schiff hinzu."));
    return entries;
}

ShipType readShipType(const XmlDocument& ships, const QString& guid, const ModPictures& pictures,
                      const QByteArray& starPng)
{
    static const XPath assetByGuid("//Asset[Values/Standard/GUID=$guid]", {"guid"});
    const pugi::xml_node asset = assetByGuid.selectSingle(ships.root(), {guid});
    if (!asset)
        throw Error(QStringLiteral("Der Schiffstyp mit der GUID %1 fehlt in »Ships.xml«.").arg(guid));
    const QString where = QStringLiteral("Ships.xml, Schiffstyp %1").arg(guid);
    const pugi::xml_node values = xml::requireChild(asset, "Values", where);

    ShipType type;
    type.guid = guid;
    type.local = xml::requireText(values, "Standard/Local", where);
    const QString iconName = ImageLibrary::iconName(xml::requireText(values, "Standard/IconFilename", where));
    // Read though not written: a type without them is broken and must not go out.
    xml::requireText(values, "ItemContainer/SlotCount", where);
    xml::requireText(values, "ItemContainer/StackLimit", where);
    xml::requireText(values, "Walking/ForwardSpeed", where);

    const QString reason = unsafeFolderNameReason(type.local);
    if (!reason.isEmpty()) {
        throw Error(QStringLiteral("Der Name »%1« des Schiffstyps %2 kann nicht als Ordner- und Dateiname "
                                   "verwendet werden: %3.")
                        .arg(type.local, guid, reason));
    }

    // The mod's copy of the asset points at its own icon and costs the same
    // upkeep for every type; Ships.xml itself stays as it is.
    XmlDocument copy;
    const pugi::xml_node copied = xml::appendCopy(copy.doc(), asset);
    xml::setText(xml::requireChild(copied, "Values/Standard/IconFilename", where),
                 QStringLiteral("data/icon/icon_") + type.local + QStringLiteral(".png"));
    xml::setText(xml::requireChild(copied, "Values/ShipMaintenance/Maintenance", where), QStringLiteral("75"));
    type.assetMarkup = xml::markup(copied);

    const QString what = QStringLiteral("Das Bild »%1« des Schiffstyps »%2« (GUID %3)").arg(iconName, type.local, guid);
    const QByteArray icon = pictures.collectionPng ? pictures.collectionPng(iconName) : QByteArray();
    if (icon.isEmpty())
        throw Error(QStringLiteral("%1 fehlt in der Bildersammlung.").arg(what));
    type.picturePng = modPicturePng(icon, what);
    type.iconPng = composeShipIcon(icon, starPng, what);
    return type;
}

void checkNamesDistinct(const std::vector<ShipType>& types)
{
    for (size_t i = 0; i < types.size(); ++i) {
        // Folder names compare without letter case, as the game's file system does.
        if (shipFolderName(types[i].local).compare(kValuesFolderName, Qt::CaseInsensitive) == 0) {
            throw Error(QStringLiteral("Der Schiffstyp %1 heißt »%2«; sein Ordner wäre der Ordner der Startwerte.")
                            .arg(types[i].guid, types[i].local));
        }
        for (size_t j = 0; j < i; ++j) {
            if (types[i].local.compare(types[j].local, Qt::CaseInsensitive) == 0) {
                throw Error(QStringLiteral("Die Schiffstypen %1 und %2 der Flotte heißen beide »%3«; ihre "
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

QStringList shipTextLines(const ShipType& type)
{
    return {QStringLiteral("<ModOps>"),
            QStringLiteral("<ModOp Type=\"add\" Path=\"/TextExport/Texts\">"),
            QStringLiteral("<Text>"),
            QStringLiteral("<GUID>") + xml::escapeText(type.guid) + QStringLiteral("</GUID>"),
            QStringLiteral("<Text>Spezialstart ") + xml::escapeText(type.local) + QStringLiteral("</Text>"),
            QStringLiteral("</Text>"),
            QStringLiteral("</ModOp>"),
            QStringLiteral("</ModOps>")};
}

QStringList valuesAssetLines(const std::vector<FleetEntry>& fleet, const StartConditionTexts& values)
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
    for (const FleetEntry& entry : fleet) {
        lines << QStringLiteral("<Item>") << QStringLiteral("<Ship>") + xml::escapeText(entry.guid) + QStringLiteral("</Ship>")
              << entry.shipLoadMarkup << QStringLiteral("</Item>");
    }
    lines << QStringLiteral("</Ships>") << QStringLiteral("</ModOp>")
          << tabs(1, QStringLiteral("<!-- Anpassung der Kontorlagerkapazitaet (alle Entwicklungsstufen, alle Regionen)-->"))
          << tabs(1, QStringLiteral("<ModOp Type=\"merge\" GUID=\"%1\" Path=\"/Values\">").arg(QLatin1String(kWarehouseGuids)))
          << tabs(2, QStringLiteral("<Warehouse>")) << tabs(3, QStringLiteral("<WarehouseStorage>"))
          << tabs(4, QStringLiteral("<StorageMax>") + xml::escapeText(values.kontorMaxStack) + QStringLiteral("</StorageMax>"))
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

void writeShipFolder(const QString& folder, const ShipType& type, const DescriptorSettings& settings)
{
    makeFolder(folder + kAssetFolder);
    makeFolder(folder + kIconFolder);
    writeFileAtomically(folder + kIconFolder + QStringLiteral("/icon_") + type.local + QStringLiteral(".png"), type.iconPng);
    const QString assets = folder + kAssetFolder + QStringLiteral("/assets.xml");
    writeFileAtomically(assets, formattedLines(shipAssetLines(type), assets));
    CreateShipJSON(folder, type.local, type.picturePng, settings);
}

void writeShipTexts(const QString& folder, const ShipType& type)
{
    makeFolder(folder + kTextFolder);
    writeFileAtomically(folder + kTextFolder + QStringLiteral("/texts_german.xml"), plainLines(shipTextLines(type), false));
}

void writeValuesFolder(const QString& folder, const std::vector<FleetEntry>& fleet, const StartConditionTexts& values,
                       const QByteArray& picturePng, const DescriptorSettings& settings)
{
    makeFolder(folder + kAssetFolder);
    const QString assets = folder + kAssetFolder + QStringLiteral("/assets.xml");
    writeFileAtomically(assets, formattedLines(valuesAssetLines(fleet, values), assets));
    CreateShipValuesJSON(folder, values, picturePng, settings);
}

// ---- putting the output in place ------------------------------------------------

QString checkFailure(const QString& label, const QString& file, const QString& cause)
{
    return QStringLiteral("Die Prüfung der erzeugten Modifikation »%1« ist fehlgeschlagen: %2 %3")
        .arg(label, file, cause);
}

bool is128Png(const QByteArray& bytes)
{
    QImage picture;
    return bytes.startsWith("\x89PNG\r\n\x1a\n") && picture.loadFromData(bytes, "PNG")
        && picture.width() == kModPictureSize && picture.height() == kModPictureSize;
}

// `intact` stays true unless a failed run could not put everything back.
QStringList runCreateMod(const QString& xmlPath, const QString& modPath, const StartConditionTexts& values,
                         const ModWriterOptions& options, bool& intact)
{
    const QString modDir = QDir::cleanPath(QDir::fromNativeSeparators(modPath));
    if (modPath.isEmpty() || !QFileInfo(modDir).isDir())
        throw Error(QStringLiteral("Der Mod-Ordner »%1« fehlt.").arg(displayPath(modPath)));

    requireWholeNumber(values.kontorMaxStack, QStringLiteral("die Kontorlagerkapazität pro Ware"));
    requireWholeNumber(values.startMoneyPlenty, QStringLiteral("das Startkapital »Normal«"));
    requireWholeNumber(values.startMoneyMedium, QStringLiteral("das Startkapital »Fortgeschritten«"));
    requireWholeNumber(values.startMoneySpare, QStringLiteral("das Startkapital »Experte«"));

    // Everything is read and checked before anything is written.
    const WorkingFiles files(xmlPath);
    const XmlDocument ships = files.load(WorkingFile::Ships);
    const XmlDocument fleetDocument = files.load(WorkingFile::StartShips);
    XmlDocument properties = files.load(WorkingFile::Properties);

    QStringList guids;
    const std::vector<FleetEntry> fleet = readFleet(fleetDocument, guids);
    DeleteDuplicate(guids);

    const QByteArray starPng = options.pictures.collectionPng ? options.pictures.collectionPng(QStringLiteral("Star"))
                                                              : QByteArray();
    if (starPng.isEmpty())
        throw Error(QStringLiteral("Das Bild »Star« fehlt in der Bildersammlung."));
    std::vector<ShipType> types;
    for (const QString& guid : std::as_const(guids))
        types.push_back(readShipType(ships, guid, options.pictures, starPng));
    checkNamesDistinct(types);

    const QString valuesPicturePath = files.path(QStringLiteral("Values.png"));
    const QByteArray valuesPng =
        modPicturePng(readFile(valuesPicturePath), QStringLiteral("Das Bild »%1«").arg(displayPath(valuesPicturePath)));

    const QString where = QStringLiteral("Properties.xml");
    xml::setText(xml::requireChild(properties.root(), "NewSpare", where), values.startMoneySpare);
    xml::setText(xml::requireChild(properties.root(), "NewMedium", where), values.startMoneyMedium);
    xml::setText(xml::requireChild(properties.root(), "NewPlenty", where), values.startMoneyPlenty);
    xml::setText(xml::requireChild(properties.root(), "NewKontorMaxStack", where), values.kontorMaxStack);
    const QByteArray propertiesBytes = properties.formatted(false);

    // Finish an interrupted earlier run first: its journal names its staging folder.
    FileTransaction::recover(files.folder());
    removeModStaging(modDir);

    // Build the whole output where the game does not look: its mod loader
    // skips folders whose name begins with "-".
    const QString staging = modDir + QLatin1Char('/') + kStagingFolderName;
    const QString newRoot = staging + QStringLiteral("/new");
    const QString oldRoot = staging + QStringLiteral("/old");
    try {
        makeFolder(newRoot);
        makeFolder(oldRoot);

        QStringList names;
        for (const ShipType& type : types) {
            writeShipFolder(newRoot + QLatin1Char('/') + shipFolderName(type.local), type, options.descriptor);
            names << shipFolderName(type.local);
        }
        for (const ShipType& type : types)
            writeShipTexts(newRoot + QLatin1Char('/') + shipFolderName(type.local), type);
        writeValuesFolder(newRoot + QLatin1Char('/') + kValuesFolderName, fleet, values, valuesPng, options.descriptor);
        names << kValuesFolderName;

        for (const QString& name : std::as_const(names))
            checkModFolder(newRoot + QLatin1Char('/') + name, name);

        // Earlier output: every folder directly in the mods folder whose name
        // begins with the prefix, in any letter case; files stay.
        QStringList oldNames;
        const QFileInfoList entries =
            QDir(modDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.fileName().startsWith(kModFolderPrefix, Qt::CaseInsensitive))
                oldNames << entry.fileName();
        }
        for (const QString& name : std::as_const(names)) {
            const QFileInfo target(modDir + QLatin1Char('/') + name);
            if (target.exists() && !target.isDir()) {
                throw Error(QStringLiteral("Im Mod-Ordner liegt die Datei »%1« an der Stelle des Ordners, der "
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
        FileTransaction change = files.transaction();
        std::vector<std::pair<ModCommitStep, int>> stepNames;
        for (int i = 0; i < oldNames.size(); ++i) {
            change.moveEntry(modDir + QLatin1Char('/') + oldNames[i], oldRoot + QLatin1Char('/') + oldNames[i]);
            stepNames.emplace_back(ModCommitStep::MoveOldFolder, i);
        }
        for (int i = 0; i < names.size(); ++i) {
            change.moveEntry(newRoot + QLatin1Char('/') + names[i], modDir + QLatin1Char('/') + names[i]);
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
        change.replaceFile(files.path(kModRunRecordName),
                           modRunRecordBytes(modRunInputs(ships, fleetDocument, values), newRoot, names));
        stepNames.emplace_back(ModCommitStep::WriteRunRecord, 0);
        EditHistory(files.folder()).clear(change);
        change.removeAfterwards(staging);
        change.beforePoint = [&options, &stepNames](const CommitPoint& point) {
            if (point.stage == CommitPoint::BeforeStep && options.beforeCommitStep)
                options.beforeCommitStep(stepNames[size_t(point.step)].first, stepNames[size_t(point.step)].second);
        };
        change.commit();
        return folders;
    } catch (const CommitError& error) {
        if (!error.unchanged()) {
            // The journal still names the staging folder: it stays for the next start.
            intact = false;
            throw;
        }
        removeFolderTree(staging);
        throw;
    } catch (const Error&) {
        removeFolderTree(staging);
        throw;
    }
}

} // namespace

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
            throw Error(QStringLiteral("Der Ordner »%1« einer früheren Ausgabe kann nicht gelöscht werden.")
                            .arg(displayPath(path)));
    }
}

QString unsafeFolderNameReason(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("der Name ist leer");
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("er enthält »..«");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("er enthält ein Steuerzeichen");
        if (QStringLiteral("<>:\"/\\|?*").contains(c))
            return QStringLiteral("er enthält das Zeichen »%1«").arg(c);
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("er endet mit einem Punkt oder Leerzeichen");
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
        if (suffix == QLatin1String("xml")) {
            try {
                XmlDocument::loadFile(path);
            } catch (const Error& error) {
                throw Error(checkFailure(label, relative, error.message()));
            }
        } else if (suffix == QLatin1String("png")) {
            if (!is128Png(readFile(path)))
                throw Error(checkFailure(label, relative, QStringLiteral("ist kein PNG-Bild mit 128 × 128 Bildpunkten.")));
        } else if (QFileInfo(path).fileName() == QLatin1String("modinfo.json") && relative == QLatin1String("modinfo.json")) {
            descriptorSeen = true;
            const QByteArray json = readFile(path);
            if (topLevelJsonKeys(json) != descriptorKeys())
                throw Error(checkFailure(label, relative, QStringLiteral("ist keine Mod-Beschreibung mit den erwarteten Einträgen.")));
            const QString image = QJsonDocument::fromJson(json).object().value(QStringLiteral("Image")).toString();
            const auto decoded = QByteArray::fromBase64Encoding(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || !is128Png(*decoded))
                throw Error(checkFailure(label, relative, QStringLiteral("enthält kein PNG-Bild mit 128 × 128 Bildpunkten.")));
        }
    }
    if (!descriptorSeen)
        throw Error(checkFailure(label, QStringLiteral("modinfo.json"), QStringLiteral("fehlt.")));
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
            ? QStringLiteral("Die Modifikation wurde nur teilweise übernommen.\n") + error.message()
            : QStringLiteral("Die Modifikation wurde nicht erzeugt.\n") + error.message();
        if (intact)
            message += QStringLiteral("\nDie bisherigen Modifikationen und die Arbeitsdateien bleiben unverändert.");
        throw Error(message);
    }
}

} // namespace larkspool
