// SPDX-License-Identifier: GPL-3.0-or-later
// The full reset: working files back to the delivered state, the program's
// mod folders removed from the mods folder and nothing else.
#include "EditorFixture.h"
#include "Unprivileged.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/FileTransaction.h"
#include "editor/Fleet.h"
#include "modoutput/FullReset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "modoutput/ModDescriptor.h"
#include "startup/InterruptedChanges.h"

#include <cerrno>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// Each test builds its own mods folder beneath the fixture's program folder, then runs fullReset
// against it and checks what it removed, what it kept and what it reported.
class ResetTest : public EditorFixture
{
protected:
    // prgPath() is joined without adding a separator, here and in the tests below, so these paths
    // hold only while it ends in one.
    QString modPath() const { return prgPath() + QStringLiteral("game/mods"); }
    // A folder with a descriptor of its own: a player's.
    void makeFolder(const QString& name) const
    {
        // The data/config subfolders give the folder content beyond its descriptor, so taking it
        // away means removing a whole tree.
        QDir().mkpath(modPath() + QLatin1Char('/') + name + QStringLiteral("/data/config"));
        // A "{}" descriptor carries neither ModID nor CreatorContact, so such a folder is taken
        // only when CurrFiles.xml records it; the first test shows both cases.
        writeBytes(modPath() + QLatin1Char('/') + name + QStringLiteral("/modinfo.json"), "{}");
    }
    // A folder with the program's descriptor: its output.
    void makeOwnFolder(const QString& name) const
    {
        QDir().mkpath(modPath() + QLatin1Char('/') + name + QStringLiteral("/data/config"));
        // ModID plus the creator contact of DescriptorSettings::forThisBuild() marks the folder as
        // the program's own, so the reset takes it even without any record.
        writeBytes(modPath() + QLatin1Char('/') + name + QStringLiteral("/modinfo.json"),
                   QStringLiteral(R"({"ModID": "StartShips X", "CreatorContact": "%1"})")
                       .arg(DescriptorSettings::forThisBuild().creatorContact)
                       .toUtf8());
    }
    // Folders named as the earlier output in CurrFiles.xml.
    void recordFolders(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << modPath() + QLatin1Char('/') + name;
        // WorkingFiles::currFilesBytes writes the record in the format the program itself reads,
        // with absolute paths below modPath().
        writeBytes(xmlPath() + QStringLiteral("CurrFiles.xml"), WorkingFiles::currFilesBytes(paths));
    }
    QStringList modEntries() const
    {
        // Hidden entries are not listed, so on Unix a dot-named staging leftover does not show
        // here; StagingLeftoversAreRemoved asks for them explicitly.
        return QDir(modPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }
    void changeEverything()
    {
        // Edits to the fleet, a ship type and the start conditions, so the restore has something
        // to undo in several working files.
        for (int i = 0; i < 10; ++i)
            addShip(files(), kFrachtschiff);
        changeStackLimit(files(), kFrachtschiff, 500);
        changeMaxExpedition(files(), kFlaggschiff, true);
        storeStartConditions(files(), {{StartCondition::StartMoneySpare, 99999}});
    }
};

TEST_F(ResetTest, RestoresWorkingFilesAndRemovesExactlyTheProgramsFolders)
{
    changeEverything();
    writeBytes(xmlPath() + QStringLiteral("Notes.txt"), "mine");
    // None of these names is recorded and none has the program's descriptor: bracket words that
    // differ, other letter cases, or the word placed later in the name. Every one of them must
    // survive.
    QStringList names{QStringLiteral("Old [StartShips] copy"), QStringLiteral("[Starter Ship] Frachtschiff"),
                      QStringLiteral("[startships] Klipper"), QStringLiteral("Other mod")};
#ifndef Q_OS_WIN
    // Only where names differing in case are different folders.
    names.append(QStringLiteral("[STARTSHIPS] Values"));
#endif
    for (const QString& name : names)
        makeFolder(name);
    makeFolder(QStringLiteral("[StartShips] Frachtschiff")); // recorded below
    // Unrecorded, but it has the program's descriptor, so it is removed all the same.
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    recordFolders({QStringLiteral("[StartShips] Frachtschiff")});
    // A file with an output-like name stays, because the reset takes only folders.
    writeBytes(modPath() + QStringLiteral("/[StartShips] readme.txt"), "a file, not a folder");

    const FullResetResult result = fullReset(prgPath(), modPath());

    EXPECT_FALSE(result.dataPackFailure.has_value());
    // removedFolders holds bare names, not paths: one folder taken by the record and one taken by
    // its descriptor.
    EXPECT_EQ(result.removedFolders,
              (QStringList{QStringLiteral("[StartShips] Frachtschiff"), QStringLiteral("[StartShips] Values")}));
    QStringList kept{QStringLiteral("Old [StartShips] copy"), QStringLiteral("Other mod"),
                     QStringLiteral("[StartShips] readme.txt"), QStringLiteral("[Starter Ship] Frachtschiff"),
                     QStringLiteral("[startships] Klipper")};
    // As these lists show, leftAloneFolders names only the kept folders whose names contain
    // "StartShips" in some letter case. "Other mod", "[Starter Ship]" and the readme file are kept
    // without being reported.
    QStringList leftAlone{QStringLiteral("Old [StartShips] copy"), QStringLiteral("[startships] Klipper")};
#ifndef Q_OS_WIN
    // Inserting at these indices keeps both lists in the same name order that modEntries()
    // returns.
    kept.insert(2, QStringLiteral("[STARTSHIPS] Values"));
    leftAlone.insert(1, QStringLiteral("[STARTSHIPS] Values"));
#endif
    EXPECT_EQ(modEntries(), kept);
    EXPECT_EQ(result.leftAloneFolders, leftAlone);
    // Every working file must match its delivered copy in datapackDir byte for byte.
    for (WorkingFile file : WorkingFiles::all()) {
        SCOPED_TRACE(WorkingFiles::fileName(file).toStdString());
        EXPECT_EQ(bytes(file), readBytes(datapackDir() + QLatin1Char('/') + WorkingFiles::fileName(file)));
    }
    // A file in the xml folder that is not a working file is left as it was.
    EXPECT_EQ(readBytes(xmlPath() + QStringLiteral("Notes.txt")), QByteArray("mine"));
    // Read back through the editor: the ten added ships are gone, and the start condition at index
    // 3 shows "25000" again.
    EXPECT_TRUE(readFleet(files()).empty());
    EXPECT_EQ(readStartConditions(files())[3].boxText, QStringLiteral("25000"));
}

TEST_F(ResetTest, WithoutModsFolderTheFilesAreStillRestored)
{
    changeEverything();
    const FullResetResult result = fullReset(prgPath(), modPath());
    EXPECT_TRUE(result.removedFolders.isEmpty());
    // The reset does not create a missing mods folder.
    EXPECT_FALSE(QDir(modPath()).exists());
    EXPECT_EQ(bytes(WorkingFile::Ships), readBytes(datapackDir() + QStringLiteral("/Ships.xml")));
    // An empty mods path is accepted, and nothing is removed.
    EXPECT_TRUE(fullReset(prgPath(), QString()).removedFolders.isEmpty());
}

// A data pack that cannot be read reaches the reset as the data pack's error:
// the reset goes on with the working files as they are, and then throws it.
TEST_F(ResetTest, FailedUnpackingStillRemovesTheFoldersAndThenReportsIt)
{
    changeEverything();
    // This snapshot is taken after the edits. Because unpacking fails, the working files must
    // still hold exactly these bytes afterwards.
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    FullResetOptions options;
    // These bytes are not a zip archive, so opening the data pack fails.
    options.archive = "not a zip archive";
    bool refilled = false;
    // The callback runs once the working-file step is over, even though that step could not refill
    // anything.
    options.afterWorkingFiles = [&refilled] { refilled = true; };
    int progress = 0;
    options.progress = [&progress] { ++progress; };
    try {
        // fullReset has to throw here; returning normally fails the test.
        fullReset(prgPath(), modPath(), options);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The message starts with the exception class name followed by its text.
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("EZipExceptionDas Datenpaket kann nicht geöffnet werden")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(refilled);
    // The folders are removed before the data pack's error is thrown.
    EXPECT_TRUE(modEntries().isEmpty());
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_GE(progress, 1); // the archive was written before it could not be read
    // The archive written to the program folder for unpacking is deleted again, even after the
    // failure.
    EXPECT_FALSE(QFileInfo::exists(prgPath() + QStringLiteral("xmlf.zip")));
}

// A folder whose content cannot all be deleted is out of the game's sight,
// but is never reported as removed: the result names it and where its
// remains lie.
TEST_F(ResetTest, AFolderNotFullyDeletedIsNotReportedRemoved)
{
    // Skipped wherever permissions are not enforced; a user who bypasses them could delete the
    // locked file.
    if (!runsHereWithPermissionsEnforced())
        return;
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    makeOwnFolder(QStringLiteral("[StartShips] Frachtschiff"));
    const QString locked = modPath() + QStringLiteral("/[StartShips] Values/data/locked");
    QDir().mkpath(locked);
    writeBytes(locked + QStringLiteral("/kept.xml"), "kept");
    // Read and execute with no write: entries inside this folder cannot be deleted.
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));

    const FullResetResult result = fullReset(prgPath(), modPath());
    const QString remains = result.remainsFolder + QStringLiteral("/[StartShips] Values/data/locked");
    // Write access is given back to the remains so that the temporary test tree can be deleted
    // later.
    QFile::setPermissions(remains, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);

    // The folder that could be fully deleted is still reported, even though its neighbour failed.
    EXPECT_EQ(result.removedFolders, QStringList{QStringLiteral("[StartShips] Frachtschiff")});
    EXPECT_EQ(result.notRemovedFolders, QStringList{QStringLiteral("[StartShips] Values")});
    EXPECT_TRUE(QFileInfo::exists(remains + QStringLiteral("/kept.xml"))) << remains.toStdString();
    // Both names are gone from the mods folder; the undeletable part now lies under remainsFolder.
    EXPECT_FALSE(QFileInfo::exists(modPath() + QStringLiteral("/[StartShips] Values")));
    EXPECT_FALSE(QFileInfo::exists(modPath() + QStringLiteral("/[StartShips] Frachtschiff")));
    // The working files are restored despite the folder that could not be fully deleted.
    EXPECT_EQ(bytes(WorkingFile::StartShips), readBytes(datapackDir() + QStringLiteral("/StartShips.xml")));
}

TEST_F(ResetTest, ALinkNamedLikeAModFolderLosesOnlyTheLink)
{
    // The link's target lies outside the mods folder, so the test can check that removal does not
    // follow the link.
    const QString outside = prgPath() + QStringLiteral("precious");
    QDir().mkpath(outside);
    writeBytes(outside + QStringLiteral("/keep.txt"), "keep");
    QDir().mkpath(modPath());
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut file on Windows, not a link to a folder";
#endif
    // Platforms or file systems that cannot create symbolic links skip the test.
    if (!QFile::link(outside, modPath() + QStringLiteral("/[StartShips] Link")))
        GTEST_SKIP() << "no symbolic links here";

    recordFolders({QStringLiteral("[StartShips] Link")});
    const FullResetResult result = fullReset(prgPath(), modPath());
    // The recorded link counts as a removed folder.
    EXPECT_EQ(result.removedFolders, QStringList{QStringLiteral("[StartShips] Link")});
    EXPECT_TRUE(modEntries().isEmpty());
    // Only the link was deleted; the folder it points to keeps its content.
    EXPECT_EQ(readBytes(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

// ---- the reset as one change ----------------------------------------------------------

TEST_F(ResetTest, ACrashAtAnyPointIsFinishedByTheNextStartAndNoHalfFolderIsSeen)
{
    changeEverything();
    const QStringList ours{QStringLiteral("[StartShips] Frachtschiff"), QStringLiteral("[StartShips] Values")};
    // The edited bytes are saved once, so every round can start from the same files.
    QMap<WorkingFile, QByteArray> edited;
    for (WorkingFile file : WorkingFiles::all())
        edited.insert(file, bytes(file));

    // Nine delivered files, then the two folders.
    std::vector<CommitPoint> points{{CommitPoint::BeforeJournal, -1}};
    for (int step = 0; step < 11; ++step)
        points.push_back({CommitPoint::BeforeStep, step});
    points.push_back({CommitPoint::BeforeJournalRemoval, -1});

    // Each round rebuilds the edited files and both folders, because the previous round's recovery
    // may have reset or removed them.
    for (const CommitPoint& at : points) {
        SCOPED_TRACE(testing::Message() << "stage " << at.stage << " step " << at.step);
        for (WorkingFile file : WorkingFiles::all())
            writeBytes(files().path(file), edited.value(file));
        for (const QString& name : ours)
            makeOwnFolder(name);
        // A player's folder that no step touches; it must be present after every recovery.
        makeFolder(QStringLiteral("Other mod"));

        // The observer is called at every commit point. First it checks that no folder the game
        // would load lacks a descriptor, then it kills the reset at the chosen point.
        FileTransaction::setObserver([this, at](const FileTransaction&, const CommitPoint& point) {
            // Whatever the game loads (it skips names beginning with "-") holds its descriptor.
            for (const QString& name : modEntries())
                EXPECT_TRUE(name.startsWith(QLatin1Char('-'))
                            || QFileInfo::exists(modPath() + QLatin1Char('/') + name + QStringLiteral("/modinfo.json")))
                    << name.toStdString();
            if (point.stage == at.stage && point.step == at.step)
                throw SimulatedKill{};
        });
        EXPECT_THROW(fullReset(prgPath(), modPath()), SimulatedKill);
        // The observer is cleared before recovery, so finishInterruptedChanges runs without checks
        // or kills.
        FileTransaction::setObserver(nullptr);

        finishInterruptedChanges(prgPath());
        // Once the journal exists, recovery carries the reset through to the end. A kill before
        // the journal leaves the edits in place.
        const bool done = at.stage != CommitPoint::BeforeJournal;
        for (WorkingFile file : WorkingFiles::all()) {
            const QByteArray delivered = readBytes(datapackDir() + QLatin1Char('/') + WorkingFiles::fileName(file));
            EXPECT_EQ(bytes(file), done ? delivered : edited.value(file)) << WorkingFiles::fileName(file).toStdString();
        }
        QStringList expected{QStringLiteral("Other mod")};
        // Before the journal, the "-larkspool-staging" folder is left behind next to the untouched
        // folders. The game skips it because of the leading "-", and the next reset removes it.
        if (!done)
            expected = QStringList{QStringLiteral("-larkspool-staging"), QStringLiteral("Other mod")} + ours;
        EXPECT_EQ(modEntries(), expected);
    }
}

TEST_F(ResetTest, AFolderThatCannotBeMovedChangesNothing)
{
    changeEverything();
    makeOwnFolder(QStringLiteral("[StartShips] Frachtschiff"));
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    // The second folder's move (step 10, after nine files and one folder) is refused.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        // The observer arms the fault only when step 10 is reached, so the first folder's move has
        // already gone through.
        if (point.stage == CommitPoint::BeforeStep && point.step == 10)
            file_faults::inject(platform_files::Call::Rename, 1, EACCES);
    });
    try {
        fullReset(prgPath(), modPath());
        // The refused move must surface as an Error.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("[StartShips] Values"))) << error.message().toStdString();
        // The message names the folder and gives the error text for EACCES.
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zugriff verweigert"))) << error.message().toStdString();
    }
    FileTransaction::setObserver(nullptr);
    // Observer and faults are cleared, so later renames in this process work again.
    file_faults::clear();
    // The whole change is rolled back: the edited fleet stays, and the folder already moved at
    // step 9 is back in place with its descriptor.
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_EQ(modEntries(),
              (QStringList{QStringLiteral("[StartShips] Frachtschiff"), QStringLiteral("[StartShips] Values")}));
    EXPECT_TRUE(QFileInfo::exists(modPath() + QStringLiteral("/[StartShips] Values/modinfo.json")));
}

TEST_F(ResetTest, StagingLeftoversAreRemoved)
{
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    // Two kinds of leftover: the "-" named staging folder and a dot-named one with a suffix. Each
    // holds a folder with an output-like name.
    writeBytes(modPath() + QStringLiteral("/-larkspool-staging/new/[StartShips] Klipper/modinfo.json"), "{}");
    writeBytes(modPath() + QStringLiteral("/.larkspool-staging-Xy12ab/old/[StartShips] Klipper/modinfo.json"), "{}");
    const FullResetResult result = fullReset(prgPath(), modPath());
    EXPECT_EQ(result.removedFolders, QStringList{QStringLiteral("[StartShips] Values")});
    // Hidden is added here so that the dot-named leftover would be seen if it were still there; on
    // failure the listing shows what is left.
    EXPECT_TRUE(QDir(modPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(modPath())
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(QLatin1Char(' '))
               .toStdString();
}

TEST_F(ResetTest, AnUnreadableDataPackChangesNothingWhenAskedTo)
{
    changeEverything();
    makeOwnFolder(QStringLiteral("[StartShips] Values"));
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    FullResetOptions options;
    options.archive = "not a zip archive";
    // With stopWhenDataPackFails set, an unreadable data pack is reported in the result instead of
    // being thrown, and nothing is touched.
    options.stopWhenDataPackFails = true;
    bool refilled = false;
    options.afterWorkingFiles = [&refilled] { refilled = true; };
    const FullResetResult refused = fullReset(prgPath(), modPath(), options);
    ASSERT_TRUE(refused.dataPackFailure.has_value());
    EXPECT_TRUE(refused.dataPackFailure->message().startsWith(QStringLiteral("EZipExceptionDas Datenpaket")))
        << refused.dataPackFailure->message().toStdString();
    EXPECT_TRUE(refused.removedFolders.isEmpty());
    // The reset stops before the working-file step, so the callback never runs.
    EXPECT_FALSE(refilled);
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_EQ(modEntries(), QStringList{QStringLiteral("[StartShips] Values")});

    // Without that wish (the window), the reset goes on with the files as they are.
    options.stopWhenDataPackFails = false;
    // With the same options but the flag off, the reset goes on as in
    // FailedUnpackingStillRemovesTheFoldersAndThenReportsIt: callback run, folders removed, Error
    // thrown.
    EXPECT_THROW(fullReset(prgPath(), modPath(), options), Error);
    EXPECT_TRUE(refilled);
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_TRUE(modEntries().isEmpty());
}

} // namespace
