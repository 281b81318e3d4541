// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the UI language, and what installing a language does: the
// core's messages follow it, the files the core writes never do.
#include "EditorFixture.h"
#include "TestSupport.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "editor/Preset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "modoutput/ModWriter.h"
#include "startup/UiLanguage.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

#include <gtest/gtest.h>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// One row of the choice table: an explicit code, a stored setting and the system's list of UI
// languages, with the language the choice must yield.
struct ChoiceCase
{
    // Also becomes the test's name, after the generator below replaces every character that is not
    // a letter or digit.
    const char* name;
    QString explicitCode;
    // The stored setting is matched without regard to case, so "EN" yields English; an unknown
    // value such as "xx" is skipped and the system list decides.
    QString stored;
    // Order matters: the first entry that is German or starts with an English code wins, so "fr",
    // "de_AT", "en" yields German. "eno" does not count as English. A list with no match, or just
    // "C", falls back to German.
    QStringList system;
    UiLanguage expected;
};

class UiLanguageChoice : public testing::TestWithParam<ChoiceCase>
{};

// The precedence checked is explicit code, then stored setting, then system list, then German.
TEST_P(UiLanguageChoice, TheFirstGivenSourceDecides)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseUiLanguage(c.explicitCode, c.stored, c.system), c.expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sources, UiLanguageChoice,
    testing::Values(
        ChoiceCase{"nothing given", {}, {}, {}, UiLanguage::German},
        ChoiceCase{"C locale", {}, {}, {QStringLiteral("C")}, UiLanguage::German},
        ChoiceCase{"german system", {}, {}, {QStringLiteral("de-DE")}, UiLanguage::German},
        ChoiceCase{"english system", {}, {}, {QStringLiteral("en-US"), QStringLiteral("en")}, UiLanguage::English},
        ChoiceCase{"english after french", {}, {}, {QStringLiteral("fr-FR"), QStringLiteral("en-US")}, UiLanguage::English},
        ChoiceCase{"german before english", {}, {}, {QStringLiteral("fr"), QStringLiteral("de_AT"), QStringLiteral("en")}, UiLanguage::German},
        ChoiceCase{"neither", {}, {}, {QStringLiteral("fr-FR"), QStringLiteral("it")}, UiLanguage::German},
        ChoiceCase{"not an english prefix", {}, {}, {QStringLiteral("eno")}, UiLanguage::German},
        ChoiceCase{"stored beats system", {}, QStringLiteral("de"), {QStringLiteral("en-GB")}, UiLanguage::German},
        ChoiceCase{"stored english", {}, QStringLiteral("EN"), {QStringLiteral("de-DE")}, UiLanguage::English},
        ChoiceCase{"stored nonsense is ignored", {}, QStringLiteral("xx"), {QStringLiteral("en-GB")}, UiLanguage::English},
        ChoiceCase{"explicit beats stored", QStringLiteral("en"), QStringLiteral("de"), {}, UiLanguage::English},
        ChoiceCase{"explicit german beats system", QStringLiteral("de"), {}, {QStringLiteral("en-US")}, UiLanguage::German}),
    [](const testing::TestParamInfo<ChoiceCase>& info) {
        // GoogleTest names allow only letters, digits and underscores, so "C locale" becomes
        // "C_locale". The cast to unsigned char keeps std::isalnum defined for bytes above 127.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });
// clang-format on

TEST(UiLanguageCode, AnExplicitUnknownCodeIsRefusedByName)
{
    // Unlike a nonsensical stored setting, an unknown explicit code is not skipped:
    // chooseUiLanguage throws an Error that quotes the code.
    try {
        chooseUiLanguage(QStringLiteral("fr"), {}, {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("»fr«"))) << e.message().toStdString();
    }
    // Parsing trims spaces and ignores case: " En " parses to English, whose code is "en".
    EXPECT_EQ(uiLanguageCode(parseUiLanguageCode(QStringLiteral(" En "))), QStringLiteral("en"));
}

// ---- installing a language ---------------------------------------------------------

// Translators need the application object; each test leaves German installed.
class InstalledLanguage : public ::testing::Test
{
protected:
    // Runs once for the suite and creates the application only if none exists yet, so a second
    // suite in the same process does not make another. argc and argv are static because
    // QCoreApplication keeps referring to them for as long as it lives.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_uilanguage";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    // Putting German back keeps the next test's German expectations from depending on which test
    // ran before it.
    void TearDown() override { installUiLanguage(UiLanguage::German); }
};

TEST_F(InstalledLanguage, EveryCatalogueIsCarriedAndLoads)
{
    // Lists the catalogues compiled into the Qt resource folder; the English core catalogue must
    // be among them.
    const QStringList catalogues = QDir(QStringLiteral(":/i18n")).entryList(QDir::Files);
    EXPECT_TRUE(catalogues.contains(QStringLiteral("larkspool_core_en.qm"))) << catalogues.join(u' ').toStdString();
    for (const QString& name : catalogues) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QStringLiteral(":/i18n/") + name)) << name.toStdString();
        // A catalogue that loads but holds no translations would leave the UI silently German, so
        // emptiness counts as a failure too.
        EXPECT_FALSE(translator.isEmpty()) << name.toStdString();
    }
}

// One message checked in both languages. make builds the text anew on each call, so it reflects
// whichever language is installed at that moment.
struct MessageCase
{
    const char* name;
    std::function<QString()> make;
    QString german;
    QString english;
};

// Returns the message of the Error the action throws; other exception types pass through. If
// nothing is thrown, the "(no error)" text makes the comparison fail visibly.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// A path that does not exist, so reading it fails with the missing-file message.
const QString kNowhere = QStringLiteral("/nowhere/Ships.xml");

// The expected texts pass the path through displayPath, as the messages themselves show the path
// in that form.
std::vector<MessageCase> messageCases()
{
    return {
        {"missing file", [] { return errorOf([] { readFile(kNowhere); }); },
         QStringLiteral("Die Datei »%1« fehlt.").arg(displayPath(kNowhere)),
         QStringLiteral("The file \"%1\" is missing.").arg(displayPath(kNowhere))},
        {"unknown language", [] { return errorOf([] { parseUiLanguageCode(QStringLiteral("fr")); }); },
         QStringLiteral("Unbekannte Sprache »fr«: erlaubt sind »de« und »en«."),
         QStringLiteral("Unknown language \"fr\": use \"de\" or \"en\".")},
        // A message made of two: the parser's cause is looked up as well.
        {"broken XML", [] { return errorOf([] { XmlDocument::fromBytes("<a><b></a>", QStringLiteral("x.xml")); }); },
         QStringLiteral("Die Datei »x.xml« ist kein gültiges XML: ein End-Tag passt nicht zum Start-Tag, oder ein "
                        "Element ist nicht geschlossen (Zeile 1)"),
         QStringLiteral("The file \"x.xml\" is not valid XML: an end tag does not match its start tag, or an "
                        "element is not closed (line 1)")},
        // A constant made before any catalogue was installed.
        {"constant", [] { return QString(fleet_text::fleetFull); },
         QStringLiteral("Es können nicht mehr als 10 Schiffe zugeordnet werden!"),
         QStringLiteral("No more than 10 ships can be assigned!")},
        {"refusal", [] { return EditHistory(QStringLiteral("/nowhere/XMLF")).undo().message; },
         QStringLiteral("Es gibt keinen Schritt, der rückgängig gemacht werden kann."),
         QStringLiteral("There is no step that can be undone.")},
        // The ship's name as well: the English one under English.
        {"view text",
         [] {
             // shipnameText picks the German or the English name according to the installed
             // language.
             ShipTypeView type;
             type.local = QStringLiteral("Flaggschiff");
             type.localEnglish = QStringLiteral("Flagship");
             return type.shipnameText();
         },
         QStringLiteral("Ihre Einstellungen für : Flaggschiff"), QStringLiteral("Your settings for: Flagship")},
    };
}

// The third pass checks that installing German again removes the English texts, not merely that
// German is the default.
TEST_F(InstalledLanguage, CoreMessagesFollowTheInstalledLanguageAndAreGermanWithout)
{
    for (const MessageCase& c : messageCases())
        EXPECT_EQ(c.make(), c.german) << c.name << ", nothing installed";
    installUiLanguage(UiLanguage::English);
    for (const MessageCase& c : messageCases())
        EXPECT_EQ(c.make(), c.english) << c.name << ", English";
    installUiLanguage(UiLanguage::German);
    for (const MessageCase& c : messageCases())
        EXPECT_EQ(c.make(), c.german) << c.name << ", German again";
}

// historyLabelText translates a stored German label only when it is shown. "Experte" becomes
// "Expert" under English, while ship and good names such as "Flaggschiff" and "Holz" stay as
// stored.
TEST_F(InstalledLanguage, StoredHistoryLabelsShowInTheUiLanguage)
{
    // clang-format off
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Schiff »Flaggschiff« eingefügt"), QStringLiteral("Ship \"Flaggschiff\" added")},
        {QStringLiteral("»Holz« auf Schiff 2 (»Schoner«) geladen"), QStringLiteral("\"Holz\" loaded onto ship 2 (\"Schoner\")")},
        // A list of settings, each one looked up.
        {QStringLiteral("Schiffstyp »Frachtschiff«: Ladekapazität, Geschwindigkeit geändert"),
         QStringLiteral("Ship type \"Frachtschiff\": slot capacity, speed changed")},
        {QStringLiteral("Startkapital »Experte« geändert"), QStringLiteral("Start money \"Expert\" changed")},
        {QStringLiteral("Startbedingungen geändert"), QStringLiteral("Start conditions changed")},
        // Not made from a known pattern: as stored.
        {QStringLiteral("Von Hand beschrieben"), QStringLiteral("Von Hand beschrieben")},
    };
    // clang-format on
    for (const auto& [stored, english] : cases)
        EXPECT_EQ(historyLabelText(stored), stored) << "German";
    installUiLanguage(UiLanguage::English);
    for (const auto& [stored, english] : cases)
        EXPECT_EQ(historyLabelText(stored), english);
}

// Every file below `root`, by relative path.
QMap<QString, QByteArray> filesBelow(const QString& root)
{
    // Keys are paths relative to root, so two sessions run in the same folder can be compared key
    // by key. QDir::Hidden includes dot files, and QMap keeps the keys sorted.
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path), readBytes(path));
    }
    return tree;
}

// One session of edits with history, a preset and a mod run in `root`
// (which it empties afterwards); returns every file it left behind and the
// undo's label. Both sessions use the same folder, as some files name it.
std::pair<QMap<QString, QByteArray>, QString> editSession(const QString& root)
{
    const QString xml = root + QStringLiteral("/XMLF/");
    const QString mods = root + QStringLiteral("/mods");
    QDir().mkpath(xml);
    QDir().mkpath(mods);
    // Creates an empty file at the executable's path below root.
    writeBytes(root + QStringLiteral("/Bin/Win64/Anno1800.exe"), "");
    // Seeds XMLF with a copy of every file in the data pack.
    for (const QString& name : QDir(datapackDir()).entryList(QDir::Files))
        QFile::copy(datapackDir() + QLatin1Char('/') + name, xml + name);
    WorkingFiles files(xml);
    // With history enabled, each edit below also writes history files, which the comparison then
    // covers.
    files.setHistoryEnabled(true);

    // New fleet entries get random identifiers; a preset's entries keep theirs.
    const QString lfnr = QStringLiteral("0000A001");
    // The first entry's id equals lfnr, so loadGood below loads the good onto that freight ship.
    const QByteArray fleet = "{\"format\": \"larkspool-preset\", \"version\": 1, \"fleet\": ["
                             "{\"type\": \""
        + kFrachtschiff.toUtf8()
        + "\", \"id\": \"0000A001\"},"
          "{\"type\": \""
        + kKanonenboot.toUtf8() + "\", \"id\": \"0000A002\"}]}";
    // A failed parse is recorded but the session goes on, so the file comparison still runs.
    const PresetReading reading = parsePreset(files, fleet);
    if (!reading.preset)
        ADD_FAILURE() << reading.problem.toStdString();
    else
        applyPreset(files, *reading.preset, presetImportLabel(root + QStringLiteral("/in.larkspool")));
    loadGood(files, lfnr, kHolz);
    changeStackLimit(files, kFrachtschiff, 70);
    storeStartConditions(files, {{StartCondition::StartMoneySpare, 123456}});
    exportPreset(files, root + QStringLiteral("/fleet.larkspool"));
    // Undoes the last step, the start-money change. Its label comes back in the UI language, while
    // the history files keep one stored form.
    const QString undone = EditHistory(xml).undo().label;
    // The mod run ends the history: the steps are taken before it.
    const auto beforeRun = filesBelow(xml);
    CreateMod(xml, mods, storedStartConditionTexts(files));
    auto tree = filesBelow(root);
    for (auto it = beforeRun.cbegin(); it != beforeRun.cend(); ++it)
        tree.insert(QStringLiteral("before the mod run: ") + it.key(), it.value());
    // Emptying root lets the second session start from the same state at the same path.
    QDir(root).removeRecursively();
    // The run record keeps each written folder's digest over the files'
    // times; everything else in it must match.
    QJsonObject record = QJsonDocument::fromJson(tree.value(QStringLiteral("XMLF/ModRun.json"))).object();
    QJsonArray folders = record.value(QStringLiteral("folders")).toArray();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        QJsonObject folder = folders[i].toObject();
        folder.remove(QStringLiteral("digest"));
        folders[i] = folder;
    }
    record.insert(QStringLiteral("folders"), folders);
    tree.insert(QStringLiteral("XMLF/ModRun.json"), QJsonDocument(record).toJson());
    return {tree, undone};
}

// The German session runs first, with German installed by default or by an earlier TearDown; only
// then is English installed for the second session.
TEST_F(InstalledLanguage, TheFilesWrittenDoNotDependOnTheUiLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/session");
    const auto [german, germanLabel] = editSession(root);
    installUiLanguage(UiLanguage::English);
    const auto [english, englishLabel] = editSession(root);

    // The session did write history, a preset, a run record and mods.
    EXPECT_GE(german.size(), 20);
    EXPECT_TRUE(german.contains(QStringLiteral("fleet.larkspool")));
    EXPECT_TRUE(german.contains(QStringLiteral("XMLF/ModRun.json"))) << german.keys().join(u' ').toStdString();
    // The undone fourth step must have left its marker in the history before the mod run.
    EXPECT_TRUE(german.contains(QStringLiteral("before the mod run: History/4.undone")))
        << german.keys().join(u' ').toStdString();
    // Same file names, then the same bytes in each file.
    EXPECT_EQ(german.keys(), english.keys());
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        EXPECT_TRUE(english.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    // What was shown differs, what was stored did not.
    EXPECT_EQ(germanLabel, QStringLiteral("Startkapital »Experte« geändert"));
    EXPECT_EQ(englishLabel, QStringLiteral("Start money \"Expert\" changed"));
}

} // namespace
