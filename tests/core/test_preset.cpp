// SPDX-License-Identifier: GPL-3.0-or-later
// Fleet presets: a setup saved, the program reset and the preset loaded again
// gives the same working files byte for byte; a preset with anything wrong is
// refused with the place named and changes nothing; an import is one change.
#include "EditorFixture.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileTransaction.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "modoutput/FullReset.h"
#include "editor/Preset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Ship type GUID given wherever a type is named; the bad-preset table uses the same text as a
// known type beside an unknown one.
const QString kSchoner = QStringLiteral("2000600060");
// Type whose expedition flag is switched in two tests; the Navigation amount checked later is read
// from the Ships asset with this GUID.
const QString kKlipper = QStringLiteral("2000600070");

using Snapshot = std::map<QString, QByteArray>;

// Fixture for presets: it takes byte snapshots of every working file, builds one setup that uses
// everything a preset carries, and reads and applies presets in the same two steps the tests check
// on their own.
class PresetTest : public EditorFixture
{
protected:
    // Maps each working file's name to its full bytes. Two snapshots are equal only if every file
    // is byte for byte the same, so one comparison proves either "nothing changed" or "restored
    // exactly".
    Snapshot state() const
    {
        Snapshot all;
        // Iterates over WorkingFiles::all(), so a file added there is covered by every snapshot
        // comparison without changing the tests.
        for (WorkingFile file : WorkingFiles::all())
            all[WorkingFiles::fileName(file)] = bytes(file);
        return all;
    }
    // The name is joined straight onto prgPath(), as the mods path given to fullReset is, so
    // prgPath() must end in a separator. The default name is the one the undo label test expects.
    QString presetPath(const QString& name = QStringLiteral("setup.larkspool")) const { return prgPath() + name; }

    // Reads the file, then applies it. A refused preset records a failure with the problem text
    // and returns a default result, so the calling test still runs its later checks.
    PresetImportResult import(const QString& path, const WorkingFiles& target)
    {
        const PresetReading reading = readPreset(target, path);
        if (!reading.preset) {
            ADD_FAILURE() << reading.problem.toStdString();
            return {};
        }
        // The label comes from the path. AnImportCanBeTakenBack finds the same label again on the
        // undo step.
        return applyPreset(target, *reading.preset, presetImportLabel(path));
    }

    // Parses the bytes directly against the current files, so no file is written. The preset is
    // expected to be refused, and the problem text is returned.
    QString problemOf(const QByteArray& json) const
    {
        const PresetReading reading = parsePreset(files(), json);
        EXPECT_FALSE(reading.preset) << "accepted: " << json.toStdString();
        return reading.problem;
    }

    // A setup that uses everything a preset carries: loaded, emptied and
    // never-loaded slots, entries added before and after the expedition
    // flag of their type changed, settings of types in and out of the
    // fleet, and start values.
    void buildSetup()
    {
        const WorkingFiles f = files();
        // This cargo ship gets three goods, and then its slot 1 is emptied. It ends with a loaded
        // slot, an emptied slot and slots that were never loaded.
        const QString cargo = addShip(f, kFrachtschiff).lfnr;
        loadGood(f, cargo, kHolz);
        loadGood(f, cargo, kKohle);
        loadGood(f, cargo, kFische);
        const QString flagship = addShip(f, kFlaggschiff).lfnr;
        // The schooner is loaded in one slot before its slot count drops to 1, so the loaded slot
        // is still within the reduced count.
        const QString schooner = addShip(f, kSchoner).lfnr;
        loadGood(f, schooner, kSegel);
        // The flag changes after the first flagship was added and before the second one at the
        // addShip below. This gives entries from before and after the change.
        changeMaxExpedition(f, kFlaggschiff, true);
        emptySlot(f, cargo, 1);
        // Two of these settings belong to types in the fleet, and the gunboat's speed belongs to a
        // type that has no ship in it.
        changeStackLimit(f, kFrachtschiff, 250);
        changeSlotCount(f, kSchoner, 1);
        changeSpeed(f, kKanonenboot, 40);
        addShip(f, kFlaggschiff);
        // Loads the first flagship only after the flag change, so that entry is edited on both
        // sides of the change.
        loadGood(f, flagship, kGetreide);
        // Sets two start values, so the preset carries non-standard start conditions as well.
        storeStartConditions(f, {{StartCondition::StartMoneySpare, 99999}, {StartCondition::StartMoneyPlenty, 80000}});
    }
};

// Exports the full setup and resets to the delivered state. Importing must then rebuild every
// working file exactly, and exporting again must give the same preset bytes.
TEST_F(PresetTest, SavedResetAndLoadedGivesTheSameFilesByteForByte)
{
    buildSetup();
    const Snapshot before = state();
    exportPreset(files(), presetPath());
    const QByteArray exported = readBytes(presetPath());

    // Brings the files back to the delivered state. The assertion after it makes sure the import
    // really starts from an empty fleet.
    fullReset(prgPath(), prgPath() + QStringLiteral("game/mods"));
    ASSERT_TRUE(readFleet(files()).empty());
    const PresetImportResult result = import(presetPath(), files());
    // Four ships: the cargo ship, the first flagship, the schooner and the second flagship added
    // after the flag change.
    EXPECT_EQ(result.ships, 4);
    // The changed files are checked as an ordered list, so a change in the order of writes also
    // fails here.
    EXPECT_EQ(
        result.changedFiles,
        (QStringList{QStringLiteral("Ships.xml"), QStringLiteral("StartShips.xml"), QStringLiteral("Properties.xml")}));
    // Reads the written files from xmlPath() on disk, so the check covers what reached the disk.
    for (const auto& [name, content] : before) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readBytes(xmlPath() + name), content);
    }
    // Saving again gives the same file: stable for diffs.
    EXPECT_EQ(presetBytes(files()), exported);
}

// A preset exported from the untouched state and imported again must write no file at all. On
// failure the changed file names are printed.
TEST_F(PresetTest, TheDeliveredStateRoundTripsWithoutWritingAnything)
{
    const Snapshot delivered = state();
    exportPreset(files(), presetPath());
    const PresetImportResult result = import(presetPath(), files());
    EXPECT_TRUE(result.changedFiles.isEmpty()) << result.changedFiles.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(state(), delivered);
}

// Pins the layout of the preset text: the format tag and version, the order of the top-level keys,
// and the exact indentation and field order of a ship type line, a cargo entry and an id.
TEST_F(PresetTest, TheFileIsSmallDocumentedJsonInAFixedOrder)
{
    const QString lfnr = addShip(files(), kKanonenboot).lfnr;
    loadGood(files(), lfnr, kHolz);
    // Four start-condition texts are passed in. The third one, 60000, must come out under
    // startMoneyAdvanced, as the check below shows.
    const QByteArray bytes = presetBytes(files(), StartConditionTexts{"80", "90000", "60000", "30000"});
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), kPresetFormatTag);
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), kPresetFormatVersion);
    EXPECT_EQ(
        root.value(QStringLiteral("startConditions")).toObject().value(QStringLiteral("startMoneyAdvanced")).toInt(),
        60000);
    const QString text = QString::fromUtf8(bytes);
    const QStringList order{QStringLiteral("\"format\""),    QStringLiteral("\"version\""),
                            QStringLiteral("\"program\""),   QStringLiteral("\"startConditions\""),
                            QStringLiteral("\"shipTypes\""), QStringLiteral("\"fleet\"")};
    // Starts at -1 so the first key may sit anywhere. indexOf returns -1 for a missing key, and -1
    // is never greater than the previous value, so a missing key also fails.
    qsizetype last = -1;
    for (const QString& key : order) {
        // The keys are searched with their quotes, so a key name that also appears inside other
        // text does not count as a match.
        const qsizetype at = text.indexOf(key);
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    // The whole line is matched, including the four-space indent and the trailing comma and
    // newline. Any change to spacing or field order breaks this check.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "    {\"type\": \"2000600010\", \"name\": \"Kanonenboot\", \"slots\": 1, \"capacity\": 50, \"speed\": 3, "
        "\"expedition\": false},\n")))
        << text.toStdString();
    // Cargo entries are indented eight spaces, and the amount is written as text, not as a number.
    EXPECT_TRUE(
        text.contains(QStringLiteral("        {\"good\": \"120008\", \"name\": \"Holz\", \"amount\": \"50\"},\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("      \"id\": \"%1\",\n").arg(lfnr)));
    // Line ends must be LF only, and the file must not start with the UTF-8 byte order mark.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

// One table row: a readable case name, the preset text that gets written to the file, and a
// fragment the refusal message must contain.
struct BadPreset
{
    // Turned into the parameterised test name after every character that is not alphanumeric is
    // replaced.
    const char* name;
    const char* json;
    const char* expected; // part of the problem text
};

// Every case starts from a sound preset and breaks one thing.
// clang-format off
const BadPreset kBadPresets[] = {
    {"not JSON", R"({"format": "larkspool-preset", "version": 1, "fleet": [)", "kein gültiges JSON (Fehler in Zeile 1"},
    {"not an object", R"([1, 2])", "kein JSON-Objekt"},
    {"other format", R"({"format": "fleet", "version": 1, "fleet": []})", "keine Larkspool-Flotte"},
    {"newer version", R"({"format": "larkspool-preset", "version": 2, "fleet": []})",
     "Formatversion 2 und stammt von einer neueren Fassung"},
    {"version as text", R"({"format": "larkspool-preset", "version": "1", "fleet": []})",
     "»version« muss eine ganze Zahl ab 1 sein"},
    {"no fleet", R"({"format": "larkspool-preset", "version": 1})", "Flotte: der Eintrag »fleet« fehlt"},
    {"eleven ships", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600060"}, {"type": "2000600060"}, {"type": "2000600060"}, {"type": "2000600060"},
        {"type": "2000600060"}, {"type": "2000600060"}, {"type": "2000600060"}, {"type": "2000600060"},
        {"type": "2000600060"}, {"type": "2000600060"}, {"type": "2000600060"}]})",
     "Flotte: 11 Schiffe; erlaubt sind höchstens 10"},
    // clang-format on
    {"ship not an object", R"({"format": "larkspool-preset", "version": 1, "fleet": ["2000600060"]})",
     "Flotte, Schiff 1: der Eintrag muss ein Objekt sein"},
    {"unknown ship type", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600060"}, {"type": "2000600999"}]})",
     "Flotte, Schiff 2: den Schiffstyp »2000600999« gibt es nicht"},
    {"ship type missing", R"({"format": "larkspool-preset", "version": 1, "fleet": [{"cargo": []}]})",
     "Flotte, Schiff 1: »type« fehlt"},
    {"unknown good", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": ["120008", "999999"]}]})",
     "Flotte, Schiff 1, Ladeplatz 2: die Ware »999999« gibt es nicht"},
    {"nine slots", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": [null, null, null, null, null, null, null, null, null]}]})",
     "Flotte, Schiff 1: 9 Ladeplätze; ein Schiff hat 8"},
    {"same good twice", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": [{"good": "120008"}, null, {"good": "120008"}]}]})",
     "Flotte, Schiff 1, Ladeplatz 3: »Holz« liegt schon in Ladeplatz 1. Jede Ware kann nur einmal pro Schiff"},
    {"beyond the standard slot count", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600010", "cargo": [null, "120008"]}]})",
     "Flotte, Schiff 1, Ladeplatz 2: »Kanonenboot« hat in dieser Flotte 1 Ladekammer;"},
    {"beyond the preset's slot count", R"({"format": "larkspool-preset", "version": 1,
        "shipTypes": [{"type": "2000600080", "slots": 2}],
        "fleet": [{"type": "2000600080", "cargo": ["120008", "1010226", "1010200"]}]})",
     "Flotte, Schiff 1, Ladeplatz 3: »Frachtschiff« hat in dieser Flotte 2 Ladekammern"},
    {"amount not the capacity", R"({"format": "larkspool-preset", "version": 1,
        "shipTypes": [{"type": "2000600080", "capacity": 300}],
        "fleet": [{"type": "2000600080", "cargo": [{"good": "120008", "amount": "50"}]}]})",
     "Flotte, Schiff 1, Ladeplatz 1: die Menge »50« von »Holz« passt nicht zur Ladekapazität 300"},
    {"amount as a number", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": [{"good": "120008", "amount": 50}]}]})",
     "»amount« muss als Text"},
    {"empty slot with an amount", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": [{"good": null, "amount": "5"}]}]})",
     "Flotte, Schiff 1, Ladeplatz 1: ein leerer Ladeplatz hat die Menge »5«"},
    {"slot of another kind", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": [true]}]})",
     "Ladeplatz 1: ein Ladeplatz ist null, eine GUID oder ein Objekt"},
    {"cargo not a list", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "cargo": "120008"}]})",
     "Flotte, Schiff 1: »cargo« muss eine Liste sein"},
    {"malformed id", R"({"format": "larkspool-preset", "version": 1, "fleet": [{"type": "2000600080", "id": "XYZ"}]})",
     "Flotte, Schiff 1: die Kennung »XYZ« ist keine achtstellige Hexadezimalzahl"},
    {"id twice", R"({"format": "larkspool-preset", "version": 1, "fleet": [
        {"type": "2000600080", "id": "0000ABCD"}, {"type": "2000600060", "id": "0000abcd"}]})",
     "Flotte, Schiff 2: die Kennung »0000ABCD« hat schon Schiff 1"},
    {"slot count out of range", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000", "slots": 9}]})",
     "Schiffstypen, Eintrag 1 (»Flaggschiff«): »slots« ist 9; erlaubt sind 1 bis 8"},
    {"capacity out of range", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000"}, {"type": "2000600080", "capacity": 49}]})",
     "Schiffstypen, Eintrag 2 (»Frachtschiff«): »capacity« ist 49; erlaubt sind 50 bis 5000"},
    {"speed not a number", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000", "speed": "fast"}]})",
     "»speed« muss eine ganze Zahl sein, nicht »fast«"},
    {"fractional speed", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000", "speed": 4.5}]})",
     "»speed« muss eine ganze Zahl sein, nicht »4.5«"},
    {"type twice", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000"}, {"type": "2000600000", "speed": 4}]})",
     "Schiffstypen, Eintrag 2 (»Flaggschiff«): der Schiffstyp steht schon in Eintrag 1"},
    {"unknown type setting", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "42"}]})",
     "Schiffstypen, Eintrag 1: den Schiffstyp »42« gibt es nicht"},
    {"expedition for the airship", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600090", "expedition": true}]})",
     "(»Boreas«): der Schiffstyp hat keine Expeditionswerte"},
    {"expedition as text", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000", "expedition": "ja"}]})",
     "»expedition« muss true oder false sein"},
    {"warehouse below its range", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "startConditions": {"warehouseCapacity": 74}})",
     "Startbedingungen, Kontorlagerkapazität pro Ware: »warehouseCapacity« ist 74; erlaubt sind 75 bis 5000"},
    {"start money above its range", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "startConditions": {"startMoneyExpert": 10000001}})",
     "Startbedingungen, Startkapital »Experte«: »startMoneyExpert« ist 10000001"},
    {"start conditions not an object", R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "startConditions": [75]})",
     "»startConditions« muss ein Objekt sein"},
};

// Runs each table row on the preset fixture, so every row starts from the full setup.
class BadPresetTest : public PresetTest, public ::testing::WithParamInterface<BadPreset>
{};

// Each bad preset is read from a file after the setup is built with history on. The refusal must
// name the place of the problem, leave all files and the history unchanged, and be shown behind
// the fixed sentence.
TEST_P(BadPresetTest, IsRefusedWithThePlaceNamedAndNothingChanges)
{
    buildSetup();
    WorkingFiles target = files();
    // With history enabled, any write would add a step. The count taken before the read detects
    // such a write.
    target.setHistoryEnabled(true);
    const Snapshot before = state();
    const auto historyBefore = historySteps(EditHistory::folderOf(xmlPath())).size();
    // Goes through a real file, so the file-reading path is exercised along with parsing.
    writeBytes(presetPath(), GetParam().json);

    const PresetReading reading = readPreset(target, presetPath());
    ASSERT_FALSE(reading.preset);
    // A substring check, because each expected text is only part of the message.
    EXPECT_TRUE(reading.problem.contains(QString::fromUtf8(GetParam().expected)))
        << "problem: " << reading.problem.toStdString() << "\nexpected: " << GetParam().expected;
    EXPECT_EQ(state(), before);
    EXPECT_EQ(historySteps(EditHistory::folderOf(xmlPath())).size(), historyBefore);
    // The shown text must start with the native form of the path, so on Windows the backslashes
    // are expected.
    const QString shown = presetRefusalText(presetPath(), reading.problem);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Die Flotte »%1« kann nicht geladen werden; es wurde nichts geändert.")
                                     .arg(QDir::toNativeSeparators(presetPath()))))
        << shown.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BadPresetTest, ::testing::ValuesIn(kBadPresets),
                         [](const ::testing::TestParamInfo<BadPreset>& info) {
                             // Test names may hold only letters, digits and underscores. For
                             // example, "beyond the preset's slot count" becomes
                             // "beyond_the_preset_s_slot_count".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
// clang-format on

TEST_F(PresetTest, AMissingFileIsRefusedByName)
{
    // The file does not exist. The refusal must still name it, so the player can see which file
    // was meant.
    const PresetReading reading = readPreset(files(), presetPath(QStringLiteral("fehlt.larkspool")));
    ASSERT_FALSE(reading.preset);
    EXPECT_TRUE(reading.problem.contains(QStringLiteral("fehlt.larkspool"))) << reading.problem.toStdString();
}

TEST_F(PresetTest, UnknownFieldsAreIgnoredAndShortFormsTakeTheEditorsAmounts)
{
    // Mixes unknown fields at every level, a type GUID given as a number, and the short cargo
    // forms: a bare GUID string, null, and an object without an amount.
    const QByteArray json = R"({
      "format": "larkspool-preset", "version": 1, "made by": "a friend",
      "startConditions": {"startMoneyNormal": 100000, "colour": "blue"},
      "shipTypes": [{"type": 2000600080, "capacity": 120, "note": "more room"}],
      "fleet": [{"type": "2000600080", "flag": "red", "cargo": ["120008", null, {"good": "1010226", "extra": 1}]}]
    })";
    const PresetReading reading = parsePreset(files(), json);
    ASSERT_TRUE(reading.preset) << reading.problem.toStdString();
    applyPreset(files(), *reading.preset, presetImportLabel(QStringLiteral("test")));
    const std::vector<FleetEntry> fleet = readFleet(files());
    ASSERT_EQ(fleet.size(), 1u);
    // Both loaded slots get the capacity 120 from the preset's type setting, because neither form
    // gives an amount. Empty slots are stored as product "0" with amount "0".
    const std::array<std::pair<QString, QString>, 8> expected{
        {{kHolz, "120"}, {"0", "0"}, {kKohle, "120"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}};
    for (int i = 0; i < kCargoSlots; ++i) {
        EXPECT_EQ(fleet[0].slots[size_t(i)].product, expected[size_t(i)].first) << i;
        EXPECT_EQ(fleet[0].slots[size_t(i)].amount, expected[size_t(i)].second) << i;
    }
    // The single ship is placed at position 1.
    EXPECT_EQ(fleet[0].pos, QStringLiteral("1"));
    // No id was given, so a new eight-character id is generated.
    EXPECT_EQ(fleet[0].lfnr.size(), 8);
    // Index 1 of the start conditions holds startMoneyNormal, which was taken from the preset even
    // though an unknown key sat beside it.
    EXPECT_EQ(readStartConditions(files())[1].stored, QStringLiteral("100000"));
}

TEST_F(PresetTest, TypesAndValuesThePresetLeavesOutGoBackToStandard)
{
    // These four changes are all things the preset below leaves out, so each one must be undone by
    // the import.
    changeMaxExpedition(files(), kKlipper, true);
    changeSpeed(files(), kKanonenboot, 40);
    changeSlotCount(files(), kFlaggschiff, 8);
    storeStartConditions(files(), {{StartCondition::KontorMaxStack, 900}, {StartCondition::StartMoneyMedium, 70000}});
    const QByteArray json = R"({"format": "larkspool-preset", "version": 1, "fleet": [],
        "shipTypes": [{"type": "2000600000", "speed": 7}], "startConditions": {"startMoneyAdvanced": 60000}})";
    const PresetReading reading = parsePreset(files(), json);
    ASSERT_TRUE(reading.preset) << reading.problem.toStdString();
    applyPreset(files(), *reading.preset, presetImportLabel(QStringLiteral("test")));

    // Every ship type must be back at its standard slot count, stack limit and speed. The one
    // exception is the flagship's speed of 7, which the preset names. The expedition flag must be
    // off everywhere.
    for (const ShipTypeView& type : shipTypes(files())) {
        SCOPED_TRACE(type.local.toStdString());
        EXPECT_EQ(type.slotCount, type.standardSlotCount);
        EXPECT_EQ(type.stackLimit, type.standardStackLimit);
        EXPECT_EQ(type.speed, type.guid == kFlaggschiff ? 7 : type.standardSpeed);
        EXPECT_EQ(type.exp, QStringLiteral("false"));
    }
    // Switching the expedition fitness off restored the delivered amounts.
    EXPECT_EQ(textAt(WorkingFile::Ships,
                     "//Asset/Values[Standard/GUID='2000600070']/ExpeditionAttribute/"
                     "ExpeditionAttributes/Item[Attribute='Navigation']/Amount"),
              QStringLiteral("20"));
    const auto values = readStartConditions(files());
    EXPECT_EQ(values[0].boxText, QStringLiteral("75")); // the standard 50, brought into the box's range
    // startMoneyAdvanced, the only start value the preset names, is stored as given.
    EXPECT_EQ(values[2].stored, QStringLiteral("60000"));
    // A start value the preset does not name holds 25000. No value kept from before the import is
    // left there.
    EXPECT_EQ(values[3].stored, QStringLiteral("25000"));
}

// The import must commit all three files in one transaction. A failure inside that transaction
// must leave every file as delivered.
TEST_F(PresetTest, AnImportIsOneChangeOfTheThreeFilesOrNone)
{
    buildSetup();
    exportPreset(files(), presetPath());
    // The setup snapshot is taken before the reset, so it can later be compared with the result of
    // the import.
    const Snapshot setup = state();
    fullReset(prgPath(), prgPath() + QStringLiteral("game/mods"));
    const Snapshot delivered = state();
    const PresetReading reading = readPreset(files(), presetPath());
    ASSERT_TRUE(reading.preset);

    // A failure after the first file is in place: all three stay as they were.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            throw Error(QStringLiteral("injected"));
    });
    // The injected error must come out of applyPreset and must not be swallowed.
    EXPECT_THROW(applyPreset(files(), *reading.preset, presetImportLabel(QStringLiteral("test"))), Error);
    EXPECT_EQ(state(), delivered);

    QList<QStringList> commits;
    // Records the replaced file names at each journal point, so every commit shows up as one
    // entry.
    FileTransaction::setObserver([&commits](const FileTransaction& t, const CommitPoint& point) {
        if (point.stage != CommitPoint::BeforeJournal)
            return;
        QStringList names;
        for (const QString& path : t.replacedFiles())
            names << QFileInfo(path).fileName();
        commits << names;
    });
    applyPreset(files(), *reading.preset, presetImportLabel(QStringLiteral("test")));
    // Cleared so that later tests do not run with this observer still in place.
    FileTransaction::setObserver(nullptr);
    // Exactly one commit holding the three files in this order. Two commits would mean an import
    // that could be only half done.
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(
        commits.front(),
        (QStringList{QStringLiteral("Ships.xml"), QStringLiteral("StartShips.xml"), QStringLiteral("Properties.xml")}));
    // The committed import reproduces the exported setup exactly.
    EXPECT_EQ(state(), setup);
}

TEST_F(PresetTest, AnImportCanBeTakenBack)
{
    buildSetup();
    const Snapshot setup = state();
    // The example preset is copied to setup.larkspool, so the undo label names that file and not
    // the example's own name.
    writeBytes(presetPath(), readBytes(fixturesDir() + QStringLiteral("/../../docs/presets/militaerstart.larkspool")));
    WorkingFiles target = files();
    // Only this target writes history, so the import adds the undo step that the undo below takes
    // back.
    target.setHistoryEnabled(true);
    import(presetPath(), target);
    ASSERT_NE(state(), setup);
    // The history is opened on the working folder, not through the WorkingFiles object, and undoes
    // the most recent step.
    const EditHistory::Result undone = EditHistory(xmlPath()).undo();
    ASSERT_EQ(undone.outcome, EditHistory::Outcome::Done) << undone.message.toStdString();
    EXPECT_EQ(undone.label, QStringLiteral("Flotte »setup.larkspool« geladen"));
    EXPECT_EQ(state(), setup);
}

// Each shipped example preset must be accepted, load at least one good, and survive an export and
// a second import without any file changing.
TEST_F(PresetTest, TheExamplePresetsImportCleanly)
{
    const QDir examples(fixturesDir() + QStringLiteral("/../../docs/presets"));
    // Sorted by name, so the military start is applied last. The expedition check after the loop
    // depends on that order.
    const QStringList names = examples.entryList({QStringLiteral("*.larkspool")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names,
              (QStringList{QStringLiteral("expeditionsstart.larkspool"), QStringLiteral("handelsstart.larkspool"),
                           QStringLiteral("militaerstart.larkspool")}));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const PresetReading reading = readPreset(files(), examples.filePath(name));
        ASSERT_TRUE(reading.preset) << reading.problem.toStdString();
        applyPreset(files(), *reading.preset, presetImportLabel(name));
        const std::vector<FleetEntry> fleet = readFleet(files());
        // Every ship in the preset must appear in the fleet.
        EXPECT_EQ(fleet.size(), reading.preset->fleet.size());
        int loaded = 0;
        for (const FleetEntry& entry : fleet)
            for (const StoredSlot& slot : entry.slots)
                loaded += slot.product != QLatin1String("0");
        EXPECT_GT(loaded, 0);
        // Saved again and read back, the setup is the same.
        exportPreset(files(), presetPath());
        const Snapshot imported = state();
        const PresetReading again = readPreset(files(), presetPath());
        ASSERT_TRUE(again.preset) << again.problem.toStdString();
        // The second import of the re-exported preset must change no file, which proves the export
        // is complete.
        EXPECT_TRUE(applyPreset(files(), *again.preset, presetImportLabel(name)).changedFiles.isEmpty());
        EXPECT_EQ(state(), imported);
    }
    // The expedition start switches the fitness on where it says so.
    EXPECT_EQ(shipTypeView(files(), kKlipper).exp, QStringLiteral("false")); // the military start came last
    // The expedition start is applied again on top of the military start. It must switch the
    // klipper's flag back on and set the schooner's speed.
    const PresetReading expedition =
        readPreset(files(), examples.filePath(QStringLiteral("expeditionsstart.larkspool")));
    ASSERT_TRUE(expedition.preset);
    applyPreset(files(), *expedition.preset, presetImportLabel(QStringLiteral("test")));
    EXPECT_EQ(shipTypeView(files(), kKlipper).exp, QStringLiteral("true"));
    EXPECT_EQ(shipTypeView(files(), kSchoner).speed, 6);
}

} // namespace
