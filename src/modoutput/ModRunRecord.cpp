// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/ModRunRecord.h"

#include "modoutput/ModOwnership.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/PlatformFiles.h"
#include "data/UserText.h"
#include "data/XmlHelpers.h"
#include "modoutput/ModWriter.h"
#include "startup/AppVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace larkspool {

namespace {

// readRecord accepts a record only with this format tag and this version; any other value makes
// the state Unknown.
const QString kRecordTag = QStringLiteral("larkspool-modrun");
constexpr int kRecordVersion = 1;

// Each piece is preceded by its length, so no two different lists of pieces
// give the same bytes to hash.
class Digest
{
public:
    // The order of add() calls matters: the same pieces in another order give another digest.
    Digest() : m_hash(QCryptographicHash::Sha256) {}
    Digest& add(const QString& text) { return add(text.toUtf8()); }
    Digest& add(const QByteArray& bytes)
    {
        // The length is the UTF-8 byte count. Example: add("ab").add("c") hashes 2:ab1:c, while
        // add("a").add("bc") hashes 1:a2:bc.
        m_hash.addData(QByteArray::number(bytes.size()) + ':');
        m_hash.addData(bytes);
        return *this;
    }
    // The SHA-256 result as 64 lowercase hex characters.
    QString hex() const { return QString::fromLatin1(m_hash.result().toHex()); }

private:
    QCryptographicHash m_hash;
};

// The entry at index i names the pair at index i in changedParts and must match the keys
// inputsObject writes; changedParts reports the parts in this order.
const char* const kPartKeys[] = {"fleet", "shipTypes", "startValues", "program", "valuesPicture"};
const QString kValuesPictureKey = QStringLiteral("valuesPicture");
const QString kValuesPictureKeptKey = QStringLiteral("valuesPictureKept");

// The record's inputs object; readRecord reads back the same five keys.
QJsonObject inputsObject(const ModRunInputs& inputs)
{
    QJsonObject object;
    object.insert(QStringLiteral("fleet"), inputs.fleet);
    object.insert(QStringLiteral("shipTypes"), inputs.shipTypes);
    object.insert(QStringLiteral("startValues"), inputs.startValues);
    object.insert(QStringLiteral("program"), inputs.program);
    object.insert(kValuesPictureKey, inputs.valuesPicture);
    return object;
}

// Compares the recorded digests with the current ones, part by part; an empty result means the
// written mods still match the current inputs.
QStringList changedParts(const ModRunInputs& recorded, const ModRunInputs& now)
{
    const QString pairs[][2] = {{recorded.fleet, now.fleet},
                                {recorded.shipTypes, now.shipTypes},
                                {recorded.startValues, now.startValues},
                                {recorded.program, now.program},
                                {recorded.valuesPicture, now.valuesPicture}};
    QStringList parts;
    for (size_t i = 0; i < std::size(pairs); ++i) {
        // A part an older record does not hold is not compared.
        if (pairs[i][0].isEmpty() && QLatin1String(kPartKeys[i]) == kValuesPictureKey)
            continue;
        if (pairs[i][0] != pairs[i][1])
            parts << QLatin1String(kPartKeys[i]);
    }
    return parts;
}

// No part gives an empty text and one part gives its phrase alone. More parts give a list ending
// with "und", e.g. fleet, startValues and program give "die Flotte, die Startwerte und die
// Programmversion".
QString partsInWords(const QStringList& parts)
{
    QStringList words;
    for (const QString& part : parts) {
        if (part == QLatin1String("fleet"))
            words << UserText::tr("die Flotte");
        else if (part == QLatin1String("shipTypes"))
            words << UserText::tr("ein Schiffstyp");
        else if (part == QLatin1String("startValues"))
            words << UserText::tr("die Startwerte");
        else if (part == QLatin1String("program"))
            words << UserText::tr("die Programmversion");
        else if (part == kValuesPictureKey)
            words << UserText::tr("das Bild der Startwerte (Values.png)");
    }
    if (words.size() <= 1)
        return words.join(QString());
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + UserText::tr(" und ") + last;
}

// Puts each name in »« marks and joins them with commas, for the lists of missing, changed and
// unrecorded folders.
QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << UserText::tr("»%1«").arg(name);
    return quoted.join(QStringLiteral(", "));
}

// The folders of the mods folder the writer counts as its own, as the writer
// finds them: directly in the mods folder, prefix in any letter case.
QStringList presentFolders(const QString& modPath)
{
    QStringList names;
    const QString modDir = QDir::cleanPath(QDir::fromNativeSeparators(modPath));
    if (modPath.isEmpty() || !QFileInfo(modDir).isDir())
        return names;
    for (const QFileInfo& entry :
         QDir(modDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        // Only names that begin with the prefix count here, so a name with the tag in its middle
        // is not listed; the result is sorted by name.
        if (entry.fileName().startsWith(kModFolderPrefix, Qt::CaseInsensitive))
            names << entry.fileName();
    }
    return names;
}

// The parsed ModRun.json: the input digests, the kept flag, and the folders with their digests in
// the order written.
struct Record
{
    ModRunInputs inputs;
    bool valuesPictureKept = false;
    std::vector<std::pair<QString, QString>> folders; // name, digest
};

// nullopt with `problem` empty: no record at all.
std::optional<Record> readRecord(const QString& path, QString& problem)
{
    // There are three outcomes. No file gives nullopt with `problem` untouched. A non-object, or
    // another format or version, gives nullopt with `problem` set. Anything else gives a record.
    // `problem` is only ever set, never cleared, so callers pass it empty.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &parseError);
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kRecordTag
        || root.value(QStringLiteral("version")).toInt(0) != kRecordVersion) {
        problem = UserText::tr("Die Aufzeichnung »%1« des letzten Laufs ist beschädigt oder stammt von einer "
                               "anderen Fassung.")
                      .arg(displayPath(path));
        return std::nullopt;
    }
    // Missing keys read as empty strings or false; changedParts then skips an empty recorded
    // valuesPicture.
    Record record;
    const QJsonObject inputs = root.value(QStringLiteral("inputs")).toObject();
    record.inputs.fleet = inputs.value(QStringLiteral("fleet")).toString();
    record.inputs.shipTypes = inputs.value(QStringLiteral("shipTypes")).toString();
    record.inputs.startValues = inputs.value(QStringLiteral("startValues")).toString();
    record.inputs.program = inputs.value(QStringLiteral("program")).toString();
    record.inputs.valuesPicture = inputs.value(kValuesPictureKey).toString();
    record.valuesPictureKept = root.value(kValuesPictureKeptKey).toBool(false);
    for (const QJsonValue& value : root.value(QStringLiteral("folders")).toArray()) {
        const QJsonObject folder = value.toObject();
        record.folders.emplace_back(folder.value(QStringLiteral("name")).toString(),
                                    folder.value(QStringLiteral("digest")).toString());
    }
    return record;
}

// The top-level "program" holds the build version as plain text; the value that is compared is the
// digest in inputs.program.
QByteArray recordBytes(const ModRunInputs& inputs, const QJsonArray& folders, bool valuesPictureKept)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), kRecordTag);
    root.insert(QStringLiteral("version"), kRecordVersion);
    root.insert(QStringLiteral("program"), buildVersionString());
    root.insert(QStringLiteral("inputs"), inputsObject(inputs));
    root.insert(kValuesPictureKeptKey, valuesPictureKept);
    root.insert(QStringLiteral("folders"), folders);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

ModRunInputs modRunInputs(const XmlDocument& ships, const XmlDocument& fleet, const StartConditionTexts& values)
{
    ModRunInputs inputs;
    // What the values mod carries of the fleet: each ship's type and cargo.
    Digest fleetDigest;
    QStringList guids;
    // Each element child of the fleet root adds its GUID and the markup of its ShipLoad, or an
    // empty text when it has none; other node types are skipped. The digest follows the fleet's
    // order, so reordering ships counts as a change.
    for (const pugi::xml_node& entry : fleet.root().children()) {
        if (entry.type() != pugi::node_element)
            continue;
        const QString guid = xml::childText(entry, "GUID");
        const pugi::xml_node shipLoad = entry.child("ShipLoad");
        fleetDigest.add(guid).add(shipLoad ? xml::markup(shipLoad) : QString());
        guids << guid;
    }
    inputs.fleet = fleetDigest.hex();

    // What the ship mods carry: the whole Asset of each type of the fleet, in
    // the order the writer writes them.
    DeleteDuplicate(guids);
    // Compiled once for all calls; it selects the first Asset whose Values/Standard/GUID equals
    // the GUID bound to $guid.
    static const XPath assetByGuid("//Asset[Values/Standard/GUID=$guid]", {"guid"});
    Digest typeDigest;
    for (const QString& guid : std::as_const(guids)) {
        const pugi::xml_node asset = assetByGuid.selectSingle(ships.root(), {guid});
        // A type missing from the ships document adds "-", so it differs from an Asset whose
        // markup is empty.
        typeDigest.add(guid).add(asset ? xml::markup(asset) : QStringLiteral("-"));
    }
    inputs.shipTypes = typeDigest.hex();

    // The four texts are added in this fixed order; changing the order would change every stored
    // digest and make existing records out of date.
    inputs.startValues = Digest()
                             .add(values.kontorMaxStack)
                             .add(values.startMoneyPlenty)
                             .add(values.startMoneyMedium)
                             .add(values.startMoneySpare)
                             .hex();
    // Any change to the build version string changes this part, so a new build reports the mods as
    // out of date until they are written again.
    inputs.program = Digest().add(buildVersionString()).hex();
    return inputs;
}

ModRunInputs modRunInputs(const WorkingFiles& files, const StartConditionTexts& values)
{
    // Combines the digests of the ships and start-ships working documents with a digest of
    // Values.png from the working folder.
    ModRunInputs inputs = modRunInputs(files.shared(WorkingFile::Ships)->document(),
                                       files.shared(WorkingFile::StartShips)->document(), values);
    // A picture that cannot be read differs from every recorded one.
    QByteArray picture;
    inputs.valuesPicture = platform_files::readWholeFile(files.path(QStringLiteral("Values.png")), picture)
        ? valuesPictureDigest(picture)
        : QStringLiteral("-");
    return inputs;
}

QString valuesPictureDigest(const QByteArray& png)
{
    return QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex());
}

// True only when a record exists and marks the picture as kept, and its recorded picture digest
// equals a non-empty `digest`; a damaged record counts as no record.
bool valuesPictureKeptBefore(const WorkingFiles& files, const QString& digest)
{
    QString problem;
    const std::optional<Record> record = readRecord(files.path(kModRunRecordName), problem);
    return record && record->valuesPictureKept && !digest.isEmpty() && record->inputs.valuesPicture == digest;
}

// Built from each file's relative path, size and modification time in milliseconds, not from file
// contents; sorting by relative path makes the result independent of listing order.
QString modFolderDigest(const QString& folder)
{
    std::vector<platform_files::ListedFile> entries = platform_files::listFiles(folder);
    std::sort(entries.begin(), entries.end(),
              [](const platform_files::ListedFile& a, const platform_files::ListedFile& b) {
                  return a.relative < b.relative;
              });
    Digest digest;
    for (const platform_files::ListedFile& entry : entries)
        digest.add(entry.relative).add(QByteArray::number(entry.size)).add(QByteArray::number(entry.modifiedMs));
    return digest.hex();
}

// Each folder is digested at builtIn + "/" + name but recorded under its bare name. modStatus
// later digests the folder of that name in the mods folder, so the listing there must match the
// one at builtIn for the folder to count as intact.
QByteArray modRunRecordBytes(const ModRunInputs& inputs, const QString& builtIn, const QStringList& names)
{
    QList<std::pair<QString, QString>> folders;
    for (const QString& name : names)
        folders.append({name, builtIn + QLatin1Char('/') + name});
    return modRunRecordBytes(inputs, folders);
}

QByteArray modRunRecordBytes(const ModRunInputs& inputs, const QList<std::pair<QString, QString>>& folders,
                             bool valuesPictureKept)
{
    QJsonArray list;
    for (const auto& [name, path] : folders) {
        QJsonObject folder;
        folder.insert(QStringLiteral("name"), name);
        // The digest is taken at this moment, from the folder at `path`.
        folder.insert(QStringLiteral("digest"), modFolderDigest(path));
        list.append(folder);
    }
    return recordBytes(inputs, list, valuesPictureKept);
}

// One fixed key per state; a value outside the enum gives an empty string.
QString modStateKey(ModState state)
{
    switch (state) {
    case ModState::NoneWritten:
        return QStringLiteral("none");
    case ModState::Current:
        return QStringLiteral("current");
    case ModState::OutOfDate:
        return QStringLiteral("out-of-date");
    case ModState::ChangedByHand:
        return QStringLiteral("changed");
    case ModState::Unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

// Decides the state in a fixed order: first whether a usable record exists, then whether folders
// are missing, changed or unrecorded, and only when every recorded folder is intact, the
// comparison of inputs. The first check that applies sets state, text and summary.
ModStatus modStatus(const WorkingFiles& files, const QString& modPath, const StartConditionTexts& values)
{
    ModStatus status;
    status.folders = presentFolders(modPath);
    const QString modDir = QDir::cleanPath(QDir::fromNativeSeparators(modPath));
    // A player's own folder with the tag in its name is none of the runs'
    // business: no run removes it, so it says nothing about their state.
    const QStringList playersOwn = sortStartShipsFolders(files.folder(), modDir).foreign;
    QStringList ours;
    // Player folders are dropped by exact name; both lists come from listings of the same folder.
    for (const QString& name : std::as_const(status.folders))
        if (!playersOwn.contains(name, Qt::CaseSensitive))
            ours << name;

    QString problem;
    const std::optional<Record> record = readRecord(files.path(kModRunRecordName), problem);
    if (!record) {
        // A damaged record makes the state Unknown even when no folder is present.
        if (!problem.isEmpty()) {
            status.state = ModState::Unknown;
            status.text = problem;
            status.summary = UserText::tr("Modifikationen im Spiel: Stand unbekannt.");
        } else if (ours.isEmpty()) {
            status.state = ModState::NoneWritten;
            status.text = UserText::tr("Es wurde noch keine Modifikation erzeugt.");
            status.summary = UserText::tr("Modifikationen im Spiel: noch keine erzeugt.");
        } else {
            status.state = ModState::Unknown;
            status.text = UserText::tr("Stand unbekannt: Für die Modifikationen im Spiel gibt es keine "
                                       "Aufzeichnung des letzten Laufs.");
            status.summary =
                UserText::tr("Modifikationen im Spiel: Stand unbekannt (kein Protokoll des letzten Laufs).");
        }
        return status;
    }

    // Recorded names are kept in lower case, so unrecorded folders are found regardless of letter
    // case, while presence is checked with exact case. A recorded folder present under other
    // letter case is therefore counted as missing but not as foreign.
    QSet<QString> recordedNames;
    for (const auto& [name, digest] : record->folders) {
        recordedNames.insert(name.toLower());
        const QString path = modDir + QLatin1Char('/') + name;
        // The directory check is repeated on the path itself, so a folder gone since the listing
        // counts as missing.
        if (!status.folders.contains(name, Qt::CaseSensitive) || !QFileInfo(path).isDir())
            status.missingFolders << name;
        else if (modFolderDigest(path) != digest)
            status.changedFolders << name;
        else
            status.intactFolders << name;
    }
    for (const QString& name : std::as_const(ours)) {
        if (!recordedNames.contains(name.toLower()))
            status.foreignFolders << name;
    }

    // Any difference made by hand outranks changed inputs; the inputs are not compared at all in
    // that case.
    if (!status.missingFolders.isEmpty() || !status.changedFolders.isEmpty() || !status.foreignFolders.isEmpty()) {
        status.state = ModState::ChangedByHand;
        QStringList reasons;
        if (!status.missingFolders.isEmpty())
            reasons << (status.missingFolders.size() == 1 ? UserText::tr("%1 fehlt") : UserText::tr("%1 fehlen"))
                           .arg(quotedList(status.missingFolders));
        if (!status.changedFolders.isEmpty())
            reasons << (status.changedFolders.size() == 1 ? UserText::tr("%1 wurde verändert")
                                                          : UserText::tr("%1 wurden verändert"))
                           .arg(quotedList(status.changedFolders));
        if (!status.foreignFolders.isEmpty())
            reasons << (status.foreignFolders.size() == 1 ? UserText::tr("%1 stammt nicht vom letzten Lauf")
                                                          : UserText::tr("%1 stammen nicht vom letzten Lauf"))
                           .arg(quotedList(status.foreignFolders));
        status.text = UserText::tr("Die Modifikationen im Spiel wurden von Hand geändert oder entfernt (%1).")
                          .arg(reasons.join(QStringLiteral("; ")));
        status.summary = UserText::tr("Modifikationen im Spiel: von Hand geändert oder entfernt.");
        return status;
    }

    // Computing the current inputs reads the working documents and Values.png, and it happens only
    // once every recorded folder is intact.
    status.changedParts = changedParts(record->inputs, modRunInputs(files, values));
    if (status.changedParts.isEmpty()) {
        status.state = ModState::Current;
        status.text = UserText::tr("Die Modifikationen im Spiel sind aktuell.");
        status.summary = UserText::tr("Modifikationen im Spiel: aktuell.");
    } else {
        status.state = ModState::OutOfDate;
        QString parts = partsInWords(status.changedParts);
        // Only the first character is upper-cased, for the start of the sentence; the summary uses
        // the lower-case form mid-sentence. changedParts is non-empty here, so parts has a first
        // character.
        parts[0] = parts[0].toUpper();
        // The verb agrees with its subject: "die Startwerte" alone is plural too.
        const bool plural =
            status.changedParts.size() > 1 || status.changedParts.front() == QLatin1String("startValues");
        const QString verb = plural ? UserText::tr("wurden") : UserText::tr("wurde");
        status.text = UserText::tr("Die Modifikationen im Spiel sind veraltet: %1 %2 seit dem letzten Erzeugen "
                                   "geändert.")
                          .arg(parts, verb);
        status.summary = UserText::tr("Modifikationen im Spiel: veraltet – %1 %2 seit dem letzten Erzeugen geändert.")
                             .arg(partsInWords(status.changedParts), verb);
    }
    return status;
}

} // namespace larkspool
