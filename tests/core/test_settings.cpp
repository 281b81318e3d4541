// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file used off Windows: the seven values in their fixed order,
// read back, deleted, rewritten.
#include "TestSupport.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "startup/SettingsStore.h"

#include <QTemporaryDir>

using namespace larkspool;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

// Every field holds a distinct value, so a swapped order or a lost value shows up in the byte
// comparisons below.
SettingsValues sampleValues()
{
    SettingsValues v;
    v.gameLocation = QStringLiteral("/games/Anno 1800");
    v.prgPath = QStringLiteral("/opt/larkspool/");
    v.modPath = QStringLiteral("/games/Anno 1800/mods");
    v.rdaPath = QStringLiteral("/games/Anno 1800/maindata");
    v.dpVer = QStringLiteral("18.3.6.17");
    v.company = QStringLiteral("Wendlecrest Workshop");
    v.timeStamp = QStringLiteral("14.12.2023");
    return v;
}

TEST(SettingsValuesTest, NamesInWriteOrder)
{
    // names() gives the keys in the order write() puts them in the file, as the exact bytes in the
    // next test show.
    EXPECT_EQ(SettingsValues::names(),
              (QStringList{QStringLiteral("GameLocation"), QStringLiteral("PRGPath"), QStringLiteral("MODPath"),
                           QStringLiteral("RDAPath"), QStringLiteral("DPVer"), QStringLiteral("Company"),
                           QStringLiteral("TimeStamp")}));
}

TEST(IniSettingsStoreTest, WritesTheSevenValuesInOrderAndReadsGameLocation)
{
    QTemporaryDir dir;
    // None of the folders on this path exist yet; write() has to create them.
    const QString path = dir.path() + QStringLiteral("/config/Larkspool/Larkspool.ini");
    IniSettingsStore store(path);
    EXPECT_FALSE(store.exists());
    // With no file, gameLocation() returns an empty string rather than failing.
    EXPECT_EQ(store.gameLocation(), QString());

    store.write(sampleValues());
    EXPECT_TRUE(store.exists());
    // The exact layout: the section header, then one key=value line per value, LF endings, and no
    // blank line.
    EXPECT_EQ(readBytes(path),
              QByteArray("[Larkspool]\n"
                         "GameLocation=/games/Anno 1800\n"
                         "PRGPath=/opt/larkspool/\n"
                         "MODPath=/games/Anno 1800/mods\n"
                         "RDAPath=/games/Anno 1800/maindata\n"
                         "DPVer=18.3.6.17\n"
                         "Company=Wendlecrest Workshop\n"
                         "TimeStamp=14.12.2023\n"));
    EXPECT_EQ(store.gameLocation(), QStringLiteral("/games/Anno 1800"));

    // remove() deletes the file, so gameLocation() is empty again.
    store.remove();
    EXPECT_FALSE(store.exists());
    EXPECT_EQ(store.gameLocation(), QString());
    store.remove(); // a missing key is no error
}

TEST(IniSettingsStoreTest, RewriteReplacesEveryValue)
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/Larkspool.ini"));
    store.write(sampleValues());
    SettingsValues second = sampleValues();
    second.gameLocation = QStringLiteral("/other");
    second.timeStamp = QStringLiteral("15.12.2023");
    store.write(second);
    EXPECT_EQ(store.gameLocation(), QStringLiteral("/other"));
    // The static value() parses given bytes, so a value can be checked without going through a
    // store.
    EXPECT_EQ(IniSettingsStore::value(readBytes(store.filePath()), QStringLiteral("TimeStamp")),
              QStringLiteral("15.12.2023"));
}

TEST(IniSettingsStoreTest, TheStoredLanguageOutlivesEveryRewrite)
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/Larkspool.ini"));
    store.write(sampleValues());
    EXPECT_EQ(store.language(), QString());
    // The user's choice, added by hand (or by a front end) after the seven values.
    writeBytes(store.filePath(), readBytes(store.filePath()) + "Language=en\n");
    EXPECT_EQ(store.language(), QStringLiteral("en"));

    SettingsValues second = sampleValues();
    second.gameLocation = QStringLiteral("/other");
    store.write(second);
    // Writing twice neither doubles nor drops the Language line; extra keys are kept after the
    // seven values.
    store.write(second);
    EXPECT_EQ(store.language(), QStringLiteral("en"));
    EXPECT_EQ(store.gameLocation(), QStringLiteral("/other"));
    // The layout after a rewrite is the serialized record followed by the kept extra lines in
    // their previous order.
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(second) + "Language=en\n");

    store.remove();
    EXPECT_EQ(store.language(), QString());
}

// One value set on its own: on a missing file, beside the record, in place of
// its earlier value, and with another program's section left alone.
TEST(IniSettingsStoreTest, SetValueChangesThatValueOnly)
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/sub/Larkspool.ini"));
    // setValue on a missing file in a missing folder creates both, with only the section header
    // and this key.
    store.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    EXPECT_EQ(readBytes(store.filePath()), QByteArray("[Larkspool]\nLanguage=en\n"));

    // write() keeps the Language line set earlier and places it after the seven values.
    store.write(sampleValues());
    // The new value equals the recorded one, so the file ends up as the record followed by the
    // Language line.
    store.setValue(QStringLiteral("GameLocation"), QStringLiteral("/games/Anno 1800"));
    SettingsValues expected = sampleValues();
    expected.gameLocation = QStringLiteral("/games/Anno 1800");
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(expected) + "Language=en\n");

    // The key matches the existing line without regard to case, and the whole line is replaced,
    // spelling of the key included.
    store.setValue(QStringLiteral("language"), QStringLiteral("de"));
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(expected) + "language=de\n");
    EXPECT_EQ(store.language(), QStringLiteral("de"));

    writeBytes(store.filePath(), "[Other]\nLanguage=fr\n[Larkspool]\nGameLocation=/g\n");
    // The other section's Language line does not match; the new key is appended at the end of the
    // program's own section.
    store.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    EXPECT_EQ(readBytes(store.filePath()),
              QByteArray("[Other]\nLanguage=fr\n[Larkspool]\nGameLocation=/g\nLanguage=en\n"));
}

TEST(IniSettingsStoreTest, ForgettingTheGameFolderKeepsEveryOtherValue)
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/Larkspool.ini"));
    // With no file, nothing is created.
    store.forgetGameLocation(); // no file: no error, nothing made
    EXPECT_FALSE(store.exists());

    store.write(sampleValues());
    writeBytes(store.filePath(), readBytes(store.filePath()) + "Language=en\n");
    const QByteArray before = readBytes(store.filePath());
    // Only the GameLocation line is removed; the remaining record and the Language line keep their
    // bytes.
    store.forgetGameLocation();
    EXPECT_EQ(store.gameLocation(), QString());
    EXPECT_EQ(store.language(), QStringLiteral("en"));
    QByteArray expected = before;
    expected.replace("GameLocation=/games/Anno 1800\n", "");
    EXPECT_EQ(readBytes(store.filePath()), expected);

    // The next start's record puts the new folder first again; the language stays.
    SettingsValues second = sampleValues();
    second.gameLocation = QStringLiteral("/other");
    store.write(second);
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(second) + "Language=en\n");
}

TEST(IniSettingsStoreTest, ARecordAlreadyStoredIsNotWrittenAgain)
{
    // Each start records the same values (the date changes once a day): the
    // file is replaced only when its bytes would change.
    using platform_files::Call;
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/Larkspool.ini"));
    store.write(sampleValues());
    writeBytes(store.filePath(), readBytes(store.filePath()) + "Language=en\n");
    const QByteArray before = readBytes(store.filePath());

    // clear() also resets the call counters, so the counts below cover only the next write.
    file_faults::clear();
    store.write(sampleValues());
    // The bytes would not change, so no file is created and none is renamed.
    EXPECT_EQ(file_faults::calls(Call::Create), 0);
    EXPECT_EQ(file_faults::calls(Call::Rename), 0);
    EXPECT_EQ(readBytes(store.filePath()), before);

    SettingsValues nextDay = sampleValues();
    nextDay.timeStamp = QStringLiteral("15.12.2023");
    store.write(nextDay);
    // A changed value is written by replacing the file through exactly one rename.
    EXPECT_EQ(file_faults::calls(Call::Rename), 1);
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(nextDay) + "Language=en\n");

    // A file that differs in any byte (here its line ends) is written anew.
    writeBytes(store.filePath(), readBytes(store.filePath()).replace("\n", "\r\n"));
    file_faults::clear();
    store.write(nextDay);
    // Even with the same values, the CRLF file differs in bytes and is rewritten with LF endings.
    EXPECT_EQ(file_faults::calls(Call::Rename), 1);
    EXPECT_EQ(readBytes(store.filePath()), IniSettingsStore::serialize(nextDay) + "Language=en\n");
    file_faults::clear();
}

TEST(IniSettingsStoreTest, OddCharactersSurviveTheRoundTrip)
{
    // Backslashes, a newline followed by a fake key, leading and trailing spaces, non-ASCII
    // letters with "=" and brackets, and a carriage return.
    const QString odd[] = {QStringLiteral("C:\\Spiele\\Anno 1800"), QStringLiteral("/a\nGameLocation=/evil"),
                           QStringLiteral(" /lead and trail "), QStringLiteral("/ä=ö[x]\r")};
    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QStringLiteral("/Larkspool.ini"));
    for (const QString& location : odd) {
        SettingsValues v = sampleValues();
        v.gameLocation = location;
        store.write(v);
        EXPECT_EQ(store.gameLocation(), location);
        // The file keeps eight LF characters (header plus seven values), so an embedded newline
        // never turns into a line of its own.
        EXPECT_EQ(readBytes(store.filePath()).count('\n'), 8);
    }
}

TEST(IniSettingsStoreTest, ReadsOnlyItsOwnSectionWhateverTheLineEnds)
{
    // Section name and key match without regard to case and CRLF endings are accepted; the same
    // key under another section is ignored.
    const QByteArray text = "[Other]\r\nGameLocation=/wrong\r\n[larkspool]\r\nPRGPath=/p\r\ngamelocation=/right\r\n";
    EXPECT_EQ(IniSettingsStore::value(text, QStringLiteral("GameLocation")), QStringLiteral("/right"));
    // A key that comes before any section header is not found.
    EXPECT_EQ(IniSettingsStore::value("GameLocation=/nosection\n", QStringLiteral("GameLocation")), QString());
}

TEST(IniSettingsStoreTest, UnwritableLocationThrows)
{
    QTemporaryDir dir;
    // A file where the folder should be fails for every user, root included.
    writeBytes(dir.path() + QStringLiteral("/blocked"), "x");
    IniSettingsStore store(dir.path() + QStringLiteral("/blocked/Larkspool.ini"));
    // write() reports a folder it cannot create by throwing Error.
    EXPECT_THROW(store.write(sampleValues()), Error);
}

} // namespace
