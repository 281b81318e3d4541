// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check: single instance, where the game is found (stored
// location, publisher keys, Steam libraries, folder picker) and the seven
// settings values written afterwards.
#include "TestSupport.h"

#include "startup/GameLocator.h"
#include "startup/WinePrefixKeys.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <vector>

using namespace larkspool;
using larkspool::test::writeBytes;

namespace {

// Replaces the settings store. It records every write, counts forgetGameLocation calls, and
// reports its location only while keyExists is true.
class FakeSettings : public SettingsStore
{
public:
    bool keyExists = false;
    QString location;
    int removals = 0;
    std::vector<SettingsValues> writes;

    bool exists() const override { return keyExists; }
    // Returns empty while the key is absent, even if location still holds text.
    QString gameLocation() const override { return keyExists ? location : QString(); }
    QString language() const override { return {}; }
    void remove() override { keyExists = false; }
    // Counted as the start-up check's one way of dropping a stale location.
    void forgetGameLocation() override
    {
        // Counting removals lets a test require exactly one drop of a stale location, or none at
        // all.
        ++removals;
        location.clear();
    }
    void write(const SettingsValues& values) override
    {
        // After a write the key exists and holds the written gameLocation, so a later read sees
        // what was stored.
        writes.push_back(values);
        keyExists = true;
        location = values.gameLocation;
    }
    void setValue(const QString& name, const QString& value) override
    {
        // Only the GameLocation name updates location; any other name just marks the key as
        // existing.
        keyExists = true;
        if (name == QLatin1String("GameLocation"))
            location = value;
    }
};

// Returns configured install folders for each publisher key and counts reads, so a test can prove
// a lookup never reached the keys. PublisherKey::Anno1800 is answered from anno1800, and every
// other key from launcher.
class FakeKeys : public PublisherKeys
{
public:
    QStringList anno1800;
    QStringList launcher;
    // mutable because installDirs is a const override yet has to count.
    mutable int reads = 0;
    QStringList installDirs(PublisherKey key) const override
    {
        ++reads;
        return key == PublisherKey::Anno1800 ? anno1800 : launcher;
    }
};

// A folder counts as holding the game once the executable exists under Bin/Win64; the file's two
// bytes are just content.
void makeGameFolder(const QString& folder) { writeBytes(folder + QStringLiteral("/Bin/Win64/Anno1800.exe"), "MZ"); }

// Builds a StartupUi whose error callback and folder picker log their arguments. The picker
// returns pickerAnswer, which stays empty, meaning a cancel, unless a test sets it.
struct Recorder
{
    std::vector<std::pair<QString, QString>> errors;
    std::vector<QString> pickerInstructions;
    QString pickerAnswer;
    StartupUi ui()
    {
        return {[this](const QString& title, const QString& text) { errors.emplace_back(title, text); },
                [this](const QString& instruction) {
                    pickerInstructions.push_back(instruction);
                    return pickerAnswer;
                }};
    }
};

// Named folders of one scenario; "game*" folders hold the game, "bare" does not.
class GameFolderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Maps a scenario name to a path under the temporary folder. An empty name gives an empty
    // string, meaning no value. "missing" gives a path that is never created, and any other name
    // gives a subfolder.
    QString folder(const QString& name) const
    {
        if (name.isEmpty())
            return {};
        if (name == QLatin1String("missing"))
            return dir.path() + QStringLiteral("/does-not-exist");
        return dir.path() + QLatin1Char('/') + name;
    }
    // Before each test, creates the five game folders and the bare folder; "missing" is never
    // created.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"gameStored", "gameKey1", "gameKey2", "gameSteam", "gamePicked"})
            makeGameFolder(folder(QLatin1String(name)));
        QDir().mkpath(folder(QStringLiteral("bare")));
    }
    // Wires the fakes and a fixed Steam list into a StartupContext with a forward-slash separator,
    // so derived paths read as game + "/mods". The single-instance claim succeeds unless a test
    // replaces it.
    StartupContext context(FakeSettings& settings, FakeKeys& keys, QStringList steam, bool needExe)
    {
        StartupContext c;
        c.prgPath = dir.path() + QStringLiteral("/prg/");
        c.sources.settings = &settings;
        c.sources.publisherKeys = &keys;
        // steam is captured by value, so the lambda still works after context returns.
        c.sources.libraryGameFolders = [steam] { return steam; };
        c.sources.publisherFoldersNeedExecutable = needExe;
        c.sources.separator = QLatin1Char('/');
        c.claimSingleInstance = [] { return true; };
        c.version = QStringLiteral("18.3.6.17");
        c.company = QStringLiteral("Maker");
        c.today = QDate(2023, 12, 14);
        return c;
    }
};

// One row of the search-order table. Its string fields are scenario names that
// GameFolderTest::folder turns into paths.
struct SearchCase
{
    const char* name;
    const char* stored; // "" = no settings key
    const char* key1;   // "" = no value
    const char* key2;
    const char* steam;
    // When needExe is set, a publisher folder is only taken if it holds the executable.
    bool needExe;       // off Windows
    const char* picked; // nullptr = picker must not be asked; "" = cancelled
    StartupOutcome outcome;
    const char* expected; // folder that becomes GAMEPATH
    // Set when the stale stored location must be dropped through forgetGameLocation exactly once.
    bool keyDeleted;
    // Only cases that found the game through a publisher key expect the mods folder to exist
    // afterwards.
    bool modsCreated; // mods folder created below the expected folder
};

// clang-format off
const SearchCase kSearchCases[] = {
    {"StoredLocationWins", "gameStored", "gameKey1", "gameKey2", "gameSteam", false, nullptr,
     StartupOutcome::Ready, "gameStored", false, false},
    {"StaleStoredFallsToKey1", "bare", "gameKey1", "gameKey2", "", false, nullptr,
     StartupOutcome::Ready, "gameKey1", true, true},
    {"MissingStoredFolderFallsToKey1", "missing", "gameKey1", "", "", false, nullptr,
     StartupOutcome::Ready, "gameKey1", true, true},
    {"Key1WinsOverKey2", "", "gameKey1", "gameKey2", "", false, nullptr,
     StartupOutcome::Ready, "gameKey1", false, true},
    {"Key2WhenKey1Empty", "", "", "gameKey2", "", false, nullptr,
     StartupOutcome::Ready, "gameKey2", false, true},
    {"KeyFolderTakenUncheckedOnWindows", "", "bare", "gameKey2", "", false, nullptr,
     StartupOutcome::Ready, "bare", false, true},
    {"KeyFolderWithoutGameSkippedElsewhere", "", "bare", "gameKey2", "", true, nullptr,
     StartupOutcome::Ready, "gameKey2", false, true},
    {"SteamLibraryAfterKeys", "", "", "", "gameSteam", true, nullptr,
     StartupOutcome::Ready, "gameSteam", false, false},
    {"SteamFolderWithoutGameIgnored", "", "", "", "bare", true, "gamePicked",
     StartupOutcome::Ready, "gamePicked", false, false},
    {"PickerWhenNothingFound", "bare", "", "", "", true, "gamePicked",
     StartupOutcome::Ready, "gamePicked", true, false},
    {"PickerCancelled", "bare", "", "", "", true, "",
     StartupOutcome::NotGameFolder, "", true, false},
    {"PickerWrongFolder", "", "", "", "", false, "bare",
     StartupOutcome::NotGameFolder, "", false, false},
};
// clang-format on

class SearchOrder : public GameFolderTest, public ::testing::WithParamInterface<SearchCase>
{};

// Checks the order in which the game folder is searched. A stored location holding the game wins.
// Otherwise a stored value is forgotten, and the first publisher key, the launcher key and then
// the Steam folders are tried. The picker is asked only when none of these yields a game folder,
// and a picked folder without the game fails with NotGameFolder.
TEST_P(SearchOrder, FollowsTheFixedOrder)
{
    const SearchCase& c = GetParam();
    FakeSettings settings;
    // An empty table string means no value, so checking the first character is enough.
    if (*c.stored) {
        settings.keyExists = true;
        settings.location = folder(QLatin1String(c.stored));
    }
    FakeKeys keys;
    if (*c.key1)
        keys.anno1800 << folder(QLatin1String(c.key1));
    if (*c.key2)
        keys.launcher << folder(QLatin1String(c.key2));
    QStringList steam;
    if (*c.steam)
        steam << folder(QLatin1String(c.steam));
    Recorder recorder;
    // When picked is null, pickerAnswer stays empty, and the check below demands that the picker
    // was never asked.
    if (c.picked)
        recorder.pickerAnswer = folder(QLatin1String(c.picked));

    const StartupResult result = StartWithRegistry(context(settings, keys, steam, c.needExe), recorder.ui());

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(recorder.pickerInstructions.size(), c.picked ? 1u : 0u);
    EXPECT_EQ(settings.removals, c.keyDeleted ? 1 : 0);
    // A valid stored location must end the search before any publisher key is read.
    if (QLatin1String(c.stored) == QLatin1String("gameStored")) {
        EXPECT_EQ(keys.reads, 0) << "a valid stored location reads no publisher key";
    }

    if (c.outcome == StartupOutcome::Ready) {
        const QString expected = folder(QLatin1String(c.expected));
        EXPECT_EQ(result.folders.gamePath, expected);
        EXPECT_EQ(result.folders.modPath, expected + QStringLiteral("/mods"));
        EXPECT_EQ(result.folders.rdaPath, expected + QStringLiteral("/maindata"));
        // For example, Key2WhenKey1Empty expects gameKey2/mods to exist, while StoredLocationWins
        // expects gameStored to have no mods folder.
        EXPECT_EQ(QFileInfo(expected + QStringLiteral("/mods")).isDir(), c.modsCreated);
        ASSERT_EQ(settings.writes.size(), 1u);
        EXPECT_EQ(settings.writes[0].gameLocation, expected);
        EXPECT_TRUE(recorder.errors.empty());
    } else {
        // A failed start must leave the settings unwritten and report exactly one error, with this
        // title and this text.
        EXPECT_TRUE(settings.writes.empty()) << "nothing is stored after a failed start";
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(recorder.errors[0].first, QStringLiteral("Programmstartfehler"));
        EXPECT_EQ(recorder.errors[0].second,
                  QStringLiteral("Das angegebene Verzeichnis ist nicht das Spieleverzeichnis.\r\r"
                                 "Starten Sie das Programm erneut und wählen Sie\r"
                                 "einen anderen Pfad aus"));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(GameSearch, SearchOrder, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GameFolderTest, PickerGetsTheInstructionText)
{
    FakeSettings settings;
    FakeKeys keys;
    Recorder recorder;
    // With no stored location, no keys and no Steam folders, the picker is the only source left,
    // so it is asked once with this instruction.
    StartWithRegistry(context(settings, keys, {}, true), recorder.ui());
    ASSERT_EQ(recorder.pickerInstructions.size(), 1u);
    EXPECT_EQ(recorder.pickerInstructions[0],
              QStringLiteral("Das Spiel Anno 1800 kann nicht gefunden werden\r"
                             "Wählen Sie aus der Liste das Hauptverzeichnis des Spiels Anno 1800 aus.\r"));
}

// When the single-instance claim fails, startup reports AlreadyRunning before any search. The
// stale bare location is not forgotten, no key is read, nothing is written and no mods folder
// appears under the key folder.
TEST_F(GameFolderTest, SecondCopyGetsMessageAndTouchesNothing)
{
    FakeSettings settings;
    settings.keyExists = true;
    settings.location = folder(QStringLiteral("bare"));
    FakeKeys keys;
    keys.anno1800 << folder(QStringLiteral("gameKey1"));
    Recorder recorder;
    StartupContext c = context(settings, keys, {}, false);
    c.claimSingleInstance = [] { return false; };

    const StartupResult result = StartWithRegistry(c, recorder.ui());

    EXPECT_EQ(result.outcome, StartupOutcome::AlreadyRunning);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].first, QStringLiteral("Programmstartfehler"));
    EXPECT_EQ(recorder.errors[0].second, QStringLiteral("Das Programm <Larkspool> läuft bereits!"));
    EXPECT_EQ(settings.removals, 0);
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_EQ(keys.reads, 0);
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("gameKey1")) + QStringLiteral("/mods")));
}

TEST_F(GameFolderTest, SevenValuesWithTheirContent)
{
    FakeSettings settings;
    settings.keyExists = true;
    settings.location = folder(QStringLiteral("gameStored"));
    FakeKeys keys;
    Recorder recorder;
    // The German locale is set as default only around the call and reset at once, so later tests
    // see the C locale again.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const StartupResult result = StartWithRegistry(context(settings, keys, {}, true), recorder.ui());
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(settings.writes.size(), 1u);
    // inWriteOrder lists the seven name/value pairs in the order they are written, and the
    // comparison checks that order too.
    const auto values = settings.writes[0].inWriteOrder();
    const QString game = folder(QStringLiteral("gameStored"));
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("GameLocation"), game},
        {QStringLiteral("PRGPath"), dir.path() + QStringLiteral("/prg/")},
        {QStringLiteral("MODPath"), game + QStringLiteral("/mods")},
        {QStringLiteral("RDAPath"), game + QStringLiteral("/maindata")},
        {QStringLiteral("DPVer"), QStringLiteral("18.3.6.17")},
        {QStringLiteral("Company"), QStringLiteral("Maker")},
#ifdef Q_OS_WIN
        {QStringLiteral("TimeStamp"),
         QLocale(QLocale::German, QLocale::Germany).toString(QDate(2023, 12, 14), QLocale::ShortFormat)},
#else
        {QStringLiteral("TimeStamp"), QStringLiteral("14.12.2023")},
#endif
    };
    EXPECT_EQ(values, expected);
    // On every platform the TimeStamp, index 6, must begin with day and month in German order.
    EXPECT_TRUE(values[6].second.startsWith(QStringLiteral("14.12."))) << values[6].second.toStdString();
}

// shortDateWithFullYear formats a date in the locale's short format but always with a four-digit
// year. Day-first, month-first and year-first orders are each kept.
TEST(TimeStamp, ShortDateKeepsTheFullYear)
{
    struct Case
    {
        QLocale locale;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "14.12.2023"},
        {QLocale(QLocale::German, QLocale::Austria), "14.12.2023"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/14/2023"},
        {QLocale(QLocale::Chinese, QLocale::China), "2023/12/14"},   // already four digits
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(shortDateWithFullYear(QDate(2023, 12, 14), c.locale), QString::fromUtf8(c.expected))
            << c.locale.name().toStdString() << " " << c.locale.dateFormat(QLocale::ShortFormat).toStdString();
    }
}

// forGamePath joins "mods" and "maindata" to the game path with the given separator, so a
// backslash yields Windows-style paths.
TEST_F(GameFolderTest, WindowsSeparatorJoinsTheDerivedFolders)
{
    const GameFolders folders = GameFolders::forGamePath(QStringLiteral("C:\\Games\\Anno 1800"), QLatin1Char('\\'));
    EXPECT_EQ(folders.modPath, QStringLiteral("C:\\Games\\Anno 1800\\mods"));
    EXPECT_EQ(folders.rdaPath, QStringLiteral("C:\\Games\\Anno 1800\\maindata"));
}

// ---- InstallDir values --------------------------------------------------------

struct InstallDirCase
{
    PublisherKey key;
    const char* raw;
    const char* expected;
};

// For the launcher key, the raw value loses its last character whatever that is, so "X" becomes
// empty and "" stays empty. For the other key, the value only has its slashes made native, so a
// trailing backslash is kept.
TEST(PublisherInstallDir, CutsTheLaunchersSeparatorAndMakesSlashesNative)
{
    // clang-format off
    const InstallDirCase cases[] = {
        {PublisherKey::LauncherInstall, "C:/Games/Anno 1800/", "C:\\Games\\Anno 1800"},
        {PublisherKey::LauncherInstall, "D:\\Ubisoft\\Anno 1800\\", "D:\\Ubisoft\\Anno 1800"},
        {PublisherKey::LauncherInstall, "", ""},
        {PublisherKey::LauncherInstall, "X", ""},
        {PublisherKey::Anno1800, "C:/Games/Anno 1800", "C:\\Games\\Anno 1800"},
        {PublisherKey::Anno1800, "C:\\Games\\Anno 1800\\", "C:\\Games\\Anno 1800\\"},
    };
    // clang-format on
    for (const InstallDirCase& c : cases)
        EXPECT_EQ(publisherInstallDir(c.key, QString::fromUtf8(c.raw), QLatin1Char('\\')),
                  QString::fromUtf8(c.expected))
            << c.raw;
}

// ---- Wine and Proton prefixes --------------------------------------------------

QByteArray systemReg(const QByteArray& body)
{
    // Puts a registry file header and an unrelated key in front of the body, so readers must skip
    // to the key they are asked for.
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
           "[Software\\\\Classes] 1700000000\n#time=1d9f0c1a2b3c4d5\n\"Other\"=\"x\"\n\n"
        + body;
}

// Wine and Proton prefixes exist only where the game runs under Wine: the
// Windows build reads the registry itself and has no prefixes to look into
// (a prefix's drive is a symbolic link, which Windows makes a shortcut of).
#ifndef Q_OS_WIN
class WinePrefixTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString prefix;
    QString drive;
    // Gives the prefix a dosdevices/c: symlink to a separate folder, so C: paths from the registry
    // resolve into that folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefix = dir.path() + QStringLiteral("/pfx");
        drive = dir.path() + QStringLiteral("/fakedrive");
        QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
        QDir().mkpath(drive);
        ASSERT_TRUE(QFile::link(drive, prefix + QStringLiteral("/dosdevices/c:")));
    }
};

// Here only the launcher key exists, holding forward slashes and a trailing slash, so the first
// key's list is empty. Startup must still find the game by mapping the launcher value through
// dosdevices/c: and store that mapped path.
TEST_F(WinePrefixTest, LauncherKeyWithForwardSlashesMapsThroughDosdevices)
{
    makeGameFolder(drive + QStringLiteral("/Games/Anno 1800"));
    writeBytes(prefix + QStringLiteral("/system.reg"),
               systemReg("[Software\\\\Wow6432Node\\\\Ubisoft\\\\Launcher\\\\Installs\\\\4553] 1700000000\n"
                         "#time=1d9f0c1a2b3c4d5\n"
                         "\"InstallDir\"=\"C:/Games/Anno 1800/\"\n"
                         "\"Language\"=\"de-DE\"\n"));
    WinePrefixKeys keys({prefix});
    EXPECT_TRUE(keys.installDirs(PublisherKey::Anno1800).isEmpty());

    FakeSettings settings;
    StartupContext c;
    c.prgPath = dir.path() + QStringLiteral("/prg/");
    c.sources.settings = &settings;
    c.sources.publisherKeys = &keys;
    c.sources.publisherFoldersNeedExecutable = true;
    Recorder recorder;
    const StartupResult result = StartWithRegistry(c, recorder.ui());

    // The found path is in canonical form, so the expected value resolves links in the temporary
    // folder the same way.
    const QString expected = QFileInfo(drive).canonicalFilePath() + QStringLiteral("/Games/Anno 1800");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.folders.gamePath, expected);
    EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/mods")).isDir());
    ASSERT_EQ(settings.writes.size(), 1u);
    EXPECT_EQ(settings.writes[0].gameLocation, expected);
}

// Key and folder name parts that differ only in letter case must still match. A value written with
// a str: prefix is read, and doubled backslashes become single ones.
TEST_F(WinePrefixTest, KeyNamesAndPathPartsIgnoreCaseAndEscapesAreUndone)
{
    makeGameFolder(drive + QStringLiteral("/Program Files (x86)/Ubisoft/Anno 1800"));
    writeBytes(prefix + QStringLiteral("/system.reg"),
               systemReg("[Software\\\\Wow6432Node\\\\Ubisoft\\\\Anno 1800] 1700000000\n"
                         "\"InstallDir\"=str:\"c:\\\\program files (x86)\\\\UBISOFT\\\\Anno 1800\"\n"));
    WinePrefixKeys keys({prefix});
    EXPECT_EQ(
        keys.installDirs(PublisherKey::Anno1800),
        QStringList{QFileInfo(drive).canonicalFilePath() + QStringLiteral("/Program Files (x86)/Ubisoft/Anno 1800")});
}

// A key path without the Wow6432Node segment is still found; the mapped folder does not need to
// hold the game for installDirs to return it.
TEST_F(WinePrefixTest, ThirtyTwoBitPrefixHasNoWow6432Node)
{
    writeBytes(prefix + QStringLiteral("/system.reg"),
               systemReg("[Software\\\\UbiSoft\\\\Anno 1800] 1700000000\n\"InstallDir\"=\"C:\\\\Anno\"\n"));
    QDir().mkpath(drive + QStringLiteral("/Anno"));
    WinePrefixKeys keys({prefix});
    EXPECT_EQ(keys.installDirs(PublisherKey::Anno1800),
              QStringList{QFileInfo(drive).canonicalFilePath() + QStringLiteral("/Anno")});
}

#endif

// Only the exactly named key counts: a key whose name merely starts with it and a later key are
// both ignored. A value whose name starts with InstallDir is not taken. Escaped backslashes,
// quotes and a \x escape are decoded, and a key lookup in different letter case still matches. A
// missing key gives an empty string.
TEST(WineRegistryValue, ReadsOnlyTheNamedKeysValue)
{
    const QByteArray reg =
        systemReg("[Software\\\\Wow6432Node\\\\UbiSoft\\\\Anno 1800X] 1\n\"InstallDir\"=\"C:\\\\wrong\"\n\n"
                  "[Software\\\\Wow6432Node\\\\UbiSoft\\\\Anno 1800] 1\n"
                  "\"InstallDirectory\"=\"C:\\\\wrong2\"\n"
                  "\"InstallDir\"=\"C:\\\\Games\\\\\\\"q\\\"\\x00e4\"\n"
                  "[Software\\\\Next] 1\n\"InstallDir\"=\"C:\\\\wrong3\"\n");
    EXPECT_EQ(wineRegistryValue(reg, QStringLiteral("SOFTWARE\\WOW6432Node\\UbiSoft\\Anno 1800"),
                                QStringLiteral("InstallDir")),
              QStringLiteral("C:\\Games\\\"q\"ä"));
    EXPECT_EQ(wineRegistryValue(reg, QStringLiteral("SOFTWARE\\Missing"), QStringLiteral("InstallDir")), QString());
}

// C: maps to the prefix's drive_c folder, and the result is canonical. An unknown drive letter, a
// relative path, or .. steps that climb out of the drive all give an empty string.
TEST(MapWindowsPath, UnknownDriveOrRelativePathGivesNothing)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/drive_c/Games"));
    EXPECT_EQ(mapWindowsPath(dir.path(), QStringLiteral("C:\\Games")),
              QFileInfo(dir.path() + QStringLiteral("/drive_c/Games")).canonicalFilePath());
    EXPECT_EQ(mapWindowsPath(dir.path(), QStringLiteral("D:\\Games")), QString());
    EXPECT_EQ(mapWindowsPath(dir.path(), QStringLiteral("Games\\Anno")), QString());
    EXPECT_EQ(mapWindowsPath(dir.path(), QStringLiteral("C:\\Games\\..\\..\\etc")), QString());
}

// ---- Steam libraries and the usual places ----------------------------------------

TEST(LibraryFoldersVdf, ReadsBothLayouts)
{
    const QByteArray current = "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n"
                               "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"916440\"\t\t\"123\"\n\t\t}\n\t}\n"
                               "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Spiele \\\"A\\\"\"\n\t}\n}\n";
    EXPECT_EQ(libraryFoldersFromVdf(current),
              (QStringList{QStringLiteral("/home/u/.local/share/Steam"), QStringLiteral("/mnt/Spiele \"A\"")}));
    const QByteArray old = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n"
                           "\t\"ContentStatsID\"\t\t\"2\"\n\t\"1\"\t\t\"/mnt/old\"\n}\n";
    EXPECT_EQ(libraryFoldersFromVdf(old), QStringList{QStringLiteral("/mnt/old")});
}

// forHome reads the library list below home and returns only libraries holding the game under
// steamapps/common. Its Wine prefixes are the Steam compatdata prefix and then folders below home
// that contain a system.reg, in that order. A folder without system.reg is left out.
TEST(SystemRootsTest, FindsSteamGameAndPrefixesBelowHome)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    const QString library = dir.path() + QStringLiteral("/mnt/SteamLibrary");
    writeBytes(home + QStringLiteral("/.local/share/Steam/steamapps/libraryfolders.vdf"),
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + (home + "/.local/share/Steam").toUtf8()
                   + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library.toUtf8() + "\"\n\t}\n}\n");
    makeGameFolder(library + QStringLiteral("/steamapps/common/Anno 1800"));
    writeBytes(library + QStringLiteral("/steamapps/compatdata/916440/pfx/system.reg"), systemReg(""));
    writeBytes(home + QStringLiteral("/.wine/system.reg"), systemReg(""));
    writeBytes(home + QStringLiteral("/Games/anno-1800/system.reg"), systemReg(""));
    QDir().mkpath(home + QStringLiteral("/Games/not-a-prefix"));

    const SystemRoots roots = SystemRoots::forHome(home);
    const auto canon = [](const QString& p) { return QFileInfo(p).canonicalFilePath(); };
    EXPECT_EQ(roots.steamGameFolders(), QStringList{canon(library) + QStringLiteral("/steamapps/common/Anno 1800")});
    EXPECT_EQ(roots.winePrefixes(),
              (QStringList{canon(library + QStringLiteral("/steamapps/compatdata/916440/pfx")),
                           canon(home + QStringLiteral("/.wine")), canon(home + QStringLiteral("/Games/anno-1800"))}));
}

// ---- the command line's lookup -------------------------------------------------------

TEST_F(GameFolderTest, CommandLineLookupChangesNothing)
{
    FakeSettings settings;
    settings.keyExists = true;
    settings.location = folder(QStringLiteral("bare"));
    FakeKeys keys;
    keys.launcher << folder(QStringLiteral("gameKey2"));
    GameSearchSources sources = context(settings, keys, {}, true).sources;

    const auto found = findGameFolders(sources);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->gamePath, folder(QStringLiteral("gameKey2")));
    EXPECT_EQ(settings.removals, 0);
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("gameKey2")) + QStringLiteral("/mods")));
}

// resolveGameFolders takes a given folder only if it holds the game, and then reads no key. A
// given folder without the game gives no folders and a problem text. Without a given folder the
// sources are searched, and a search that finds nothing also gives a problem text.
TEST_F(GameFolderTest, CommandLineGameDirMustHoldTheGame)
{
    FakeSettings settings;
    FakeKeys keys;
    keys.anno1800 << folder(QStringLiteral("gameKey1"));
    GameSearchSources sources = context(settings, keys, {}, true).sources;

    GameFolderLookup given = resolveGameFolders(folder(QStringLiteral("gamePicked")), sources);
    ASSERT_TRUE(given.folders.has_value());
    EXPECT_EQ(given.folders->gamePath, folder(QStringLiteral("gamePicked")));
    EXPECT_EQ(keys.reads, 0);

    GameFolderLookup wrong = resolveGameFolders(folder(QStringLiteral("bare")), sources);
    EXPECT_FALSE(wrong.folders.has_value());
    EXPECT_FALSE(wrong.problem.isEmpty());

    GameFolderLookup searched = resolveGameFolders(std::nullopt, sources);
    ASSERT_TRUE(searched.folders.has_value());
    EXPECT_EQ(searched.folders->gamePath, folder(QStringLiteral("gameKey1")));

    keys.anno1800.clear();
    GameFolderLookup none = resolveGameFolders(std::nullopt, sources);
    EXPECT_FALSE(none.folders.has_value());
    EXPECT_FALSE(none.problem.isEmpty());
}

} // namespace
