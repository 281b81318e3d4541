// SPDX-License-Identifier: GPL-3.0-or-later
// How the editor operations write: every operation is one commit that writes
// each file it changes exactly once, already in its final layout; several
// ship-type options are one change of Ships.xml and StartShips.xml together,
// and a crash or a full disk never leaves the two apart.
#include "EditorFixture.h"
#include "data/XmlHelpers.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/FileTransaction.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "startup/InterruptedChanges.h"

#include <QDir>

#include <cerrno>
#include <functional>

using namespace larkspool;
using namespace larkspool::test;
using platform_files::Call;

namespace {

// Each test starts from a fleet holding one Frachtschiff entry loaded with Holz, Kohle and Fische,
// so operations that load, unload or remove have an entry to act on and every case can address it
// through lfnr.
class EditorCommits : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Injected file errors are cleared before the setup operations write, so errors left over
        // from another test cannot make SetUp fail.
        file_faults::clear();
        // The entry's lfnr is kept in the fixture because the case tables reach it only through
        // the fixture reference.
        lfnr = addShip(files(), kFrachtschiff).lfnr;
        loadGood(files(), lfnr, kHolz);
        loadGood(files(), lfnr, kKohle);
        loadGood(files(), lfnr, kFische);
    }
    void TearDown() override
    {
        // The observer is set through a static call, so an observer left in place, such as one
        // that throws, would still act on the next test's writes; it is removed here as well as in
        // each test.
        FileTransaction::setObserver(nullptr);
        file_faults::clear();
    }

    // The files each commit of `operation` replaced, by name.
    QList<QStringList> commitsOf(const std::function<void()>& operation)
    {
        // Each inner list holds the file names one commit replaced, in the order the transaction
        // reports them, which is the order the expected lists are compared in.
        QList<QStringList> commits;
        FileTransaction::setObserver([&commits](const FileTransaction& t, const CommitPoint& point) {
            // The observer is called at several points of one commit, such as once before each
            // file step and again before the journal is removed, but BeforeJournal occurs once per
            // commit. Recording only there counts each commit once; a change of Ships.xml and
            // StartShips.xml together gives a single entry of two names.
            if (point.stage != CommitPoint::BeforeJournal)
                return;
            QStringList names;
            for (const QString& path : t.replacedFiles())
                names << QFileInfo(path).fileName();
            commits << names;
        });
        operation();
        // If the operation throws, this line is skipped and the observer stays set until TearDown
        // removes it.
        FileTransaction::setObserver(nullptr);
        return commits;
    }

    QStringList workingFolderEntries() const
    {
        // Hidden entries are listed too, so a leftover journal or temporary file raises the count
        // above the nine files the tests expect.
        return QDir(xmlPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

public:
    // The tables below call the operations through a reference to the fixture.
    using EditorFixture::files;
    QString lfnr;

protected:
    // Slot count 2, stack limit 120, speed 40 and expedition on. The Frachtschiff carries three
    // goods, so the slot count of 2 makes this more than a change of Ships.xml alone.
    static ShipTypeChanges allFour()
    {
        ShipTypeChanges changes;
        changes.slotCount = 2;
        changes.stackLimit = 120;
        changes.speed = 40;
        changes.expedition = true;
        return changes;
    }
};

TEST_F(EditorCommits, EveryOperationWritesEachFileOnceInOneCommit)
{
    struct Case
    {
        const char* name;
        std::function<void(EditorCommits&)> operation;
        QStringList files;
    };
    // The expected names are compared as whole lists, so their order matters as well as their
    // content.
    const QStringList fleet{QStringLiteral("StartShips.xml")};
    const QStringList both{QStringLiteral("Ships.xml"), QStringLiteral("StartShips.xml")};
    const QStringList properties{QStringLiteral("Properties.xml")};
    // clang-format off
    const Case cases[] = {
        {"add", [](EditorCommits& t) { addShip(t.files(), kFlaggschiff); }, fleet},
        {"load", [](EditorCommits& t) { loadGood(t.files(), t.lfnr, kSegel); }, fleet},
        {"unload", [](EditorCommits& t) { emptySlot(t.files(), t.lfnr, 1); }, fleet},
        {"set-type, four options", [](EditorCommits& t) { changeShipType(t.files(), kFrachtschiff, allFour()); }, both},
        // The case before has moved all three values away from their standard.
        {"reset-type, three values", [](EditorCommits& t) {
             // The three standard values are reset in one call, and the whole reset is still
             // expected to be one commit over both files.
             restoreStandardValues(t.files(), kFrachtschiff,
                                   {ShipTypeProperty::SlotCount, ShipTypeProperty::StackLimit, ShipTypeProperty::Speed});
         }, both},
        {"reset-conditions, four values", [](EditorCommits& t) {
             resetStartConditions(t.files(), {StartCondition::KontorMaxStack, StartCondition::StartMoneyPlenty,
                                              StartCondition::StartMoneyMedium, StartCondition::StartMoneySpare});
         }, properties},
        {"conditions", [](EditorCommits& t) {
             storeStartConditions(t.files(), {{StartCondition::StartMoneySpare, 30000}, {StartCondition::KontorMaxStack, 90}});
         }, properties},
        {"remove", [](EditorCommits& t) { removeShip(t.files(), t.lfnr); }, fleet},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QStringList> commits = commitsOf([&] { c.operation(*this); });
        // Exactly one commit is required, not just at least one write, which rules out an
        // operation that saves a file and then rewrites it in a second pass.
        ASSERT_EQ(commits.size(), 1);
        EXPECT_EQ(commits.front(), c.files);
        // A count of nine also shows that the commit left no journal or temporary file behind in
        // the working folder.
        EXPECT_EQ(workingFolderEntries().size(), 9) << workingFolderEntries().join(QLatin1Char(' ')).toStdString();
    }
}

// add and load used to save StartShips.xml and then format it in a second
// write; the one write now holds exactly what those two left.
TEST_F(EditorCommits, SavedAndFormattedInMemoryEqualsSaveThenFormat)
{
    // For each file, the bytes built in memory are compared with what a save followed by a
    // separate FormatXMLFile leaves on disk.
    for (WorkingFile file : {WorkingFile::StartShips, WorkingFile::Ships, WorkingFile::Properties}) {
        SCOPED_TRACE(WorkingFiles::fileName(file).toStdString());
        const XmlDocument document = files().load(file);
        const QByteArray inMemory = WorkingFiles::savedAndFormattedBytes(document, files().path(file));
        document.save(files().path(file));
        FormatXMLFile(files().path(file));
        EXPECT_EQ(bytes(file), inMemory);
    }
}

TEST_F(EditorCommits, SeveralOptionsGiveTheSameFilesAsTheSingleChanges)
{
    // The same fleet in a second working folder, changed one option at a time.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    // The second WorkingFiles works on a copy of every file, so both folders start from the same
    // bytes.
    const WorkingFiles single(other.path());
    for (const QString& name : QDir(xmlPath()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(xmlPath() + name, single.path(name)));

    // One combined call here is compared with four single-option calls on the copy, and both
    // folders must end with identical Ships.xml and StartShips.xml.
    const ShipTypeChangesResult result = changeShipType(files(), kFrachtschiff, allFour());
    changeSlotCount(single, kFrachtschiff, 2);
    changeStackLimit(single, kFrachtschiff, 120);
    changeSpeed(single, kFrachtschiff, 40);
    changeMaxExpedition(single, kFrachtschiff, true);

    EXPECT_EQ(result.outcome, ShipTypeEditOutcome::Changed);
    // Only the one fleet entry of that type is reported as changed, and the expedition value comes
    // back as the text "true".
    EXPECT_EQ(result.changedEntries, QStringList{lfnr});
    EXPECT_EQ(result.exp, QStringLiteral("true"));
    EXPECT_EQ(bytes(WorkingFile::Ships), readBytes(single.path(WorkingFile::Ships)));
    EXPECT_EQ(bytes(WorkingFile::StartShips), readBytes(single.path(WorkingFile::StartShips)));
}

TEST_F(EditorCommits, OneOptionOutOfRangeWritesNothing)
{
    const QByteArray ships = bytes(WorkingFile::Ships);
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    ShipTypeChanges changes = allFour();
    // A speed of 101 is refused while the other three options are valid; the whole change must
    // still be dropped.
    changes.speed = 101;
    int commits = 0;
    FileTransaction::setObserver([&commits](const FileTransaction&, const CommitPoint&) { ++commits; });
    const ShipTypeChangesResult result = changeShipType(files(), kFrachtschiff, changes);
    EXPECT_EQ(result.outcome, ShipTypeEditOutcome::OutOfRange);
    EXPECT_EQ(result.refusedProperty, ShipTypeProperty::Speed);
    EXPECT_EQ(result.refusedValue, 101);
    // No commit point is reached at all, so nothing was even begun on disk.
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(bytes(WorkingFile::Ships), ships);
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
}

TEST_F(EditorCommits, ACrashDuringATypeChangeLeavesBothFilesOldOrBothNew)
{
    const QByteArray oldShips = bytes(WorkingFile::Ships);
    const QByteArray oldFleet = bytes(WorkingFile::StartShips);
    changeShipType(files(), kFrachtschiff, allFour());
    const QByteArray newShips = bytes(WorkingFile::Ships);
    const QByteArray newFleet = bytes(WorkingFile::StartShips);
    ASSERT_NE(oldShips, newShips);
    ASSERT_NE(oldFleet, newFleet);

    // The crash points are before the journal is written, before each of the two file steps, and
    // before the journal is removed.
    const CommitPoint points[] = {{CommitPoint::BeforeJournal, -1},
                                  {CommitPoint::BeforeStep, 0},
                                  {CommitPoint::BeforeStep, 1},
                                  {CommitPoint::BeforeJournalRemoval, -1}};
    for (const CommitPoint& at : points) {
        SCOPED_TRACE(testing::Message() << "stage " << at.stage << " step " << at.step);
        // Both files go back to the old bytes on each pass, since the recovery of the pass before
        // may have left the new ones.
        writeBytes(files().path(WorkingFile::Ships), oldShips);
        writeBytes(files().path(WorkingFile::StartShips), oldFleet);
        FileTransaction::setObserver([at](const FileTransaction&, const CommitPoint& point) {
            if (point.stage == at.stage && point.step == at.step)
                throw SimulatedKill{};
        });
        EXPECT_THROW(changeShipType(files(), kFrachtschiff, allFour()), SimulatedKill);
        FileTransaction::setObserver(nullptr);

        // The next start, before anything reads the files.
        const bool finished = finishInterruptedChanges(prgPath());
        // Once the journal is written, the start-up recovery completes the change, so every crash
        // point but the first ends with both files new and the first ends with both old.
        const bool expectNew = at.stage != CommitPoint::BeforeJournal;
        EXPECT_EQ(finished, expectNew);
        EXPECT_EQ(bytes(WorkingFile::Ships), expectNew ? newShips : oldShips);
        EXPECT_EQ(bytes(WorkingFile::StartShips), expectNew ? newFleet : oldFleet);
        EXPECT_EQ(workingFolderEntries().size(), 9) << workingFolderEntries().join(QLatin1Char(' ')).toStdString();
    }
}

// Each case makes one kind of file call fail with ENOSPC at its given occurrence. For set-type,
// the second Write fails on StartShips.xml and the third Sync on the journal.
TEST_F(EditorCommits, AFullDiskDuringAnEditChangesNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void(EditorCommits&)> operation;
        Call call;
        int occurrence;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {
        {"set-type: second file", [](EditorCommits& t) { changeShipType(t.files(), kFrachtschiff, allFour()); },
         Call::Write, 2, "StartShips.xml"},
        {"set-type: journal", [](EditorCommits& t) { changeShipType(t.files(), kFrachtschiff, allFour()); },
         Call::Sync, 3, "larkspool.journal"},
        {"add", [](EditorCommits& t) { addShip(t.files(), kFlaggschiff); }, Call::Write, 1, "StartShips.xml"},
        {"load", [](EditorCommits& t) { loadGood(t.files(), t.lfnr, kSegel); }, Call::Close, 1, "StartShips.xml"},
        {"unload", [](EditorCommits& t) { emptySlot(t.files(), t.lfnr, 0); }, Call::Rename, 1, "StartShips.xml"},
        {"reset-conditions", [](EditorCommits& t) { resetStartConditions(t.files(), {StartCondition::StartMoneySpare}); },
         Call::Create, 1, "Properties.xml"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every working file is recorded before the operation so the check after it covers files
        // the operation never meant to touch.
        QMap<QString, QByteArray> before;
        for (WorkingFile file : WorkingFiles::all())
            before.insert(WorkingFiles::fileName(file), bytes(file));
        file_faults::clear();
        file_faults::inject(c.call, c.occurrence, ENOSPC);
        try {
            c.operation(*this);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // The error must carry the disk-full text and name the file whose call failed, not
            // only report that the write did not succeed.
            EXPECT_TRUE(error.message().contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.file))) << error.message().toStdString();
        }
        for (WorkingFile file : WorkingFiles::all())
            EXPECT_EQ(bytes(file), before.value(WorkingFiles::fileName(file)))
                << WorkingFiles::fileName(file).toStdString();
        // Besides unchanged contents, the folder must hold no partial file or journal after the
        // failure.
        EXPECT_EQ(workingFolderEntries().size(), 9) << workingFolderEntries().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(EditorCommits, AFullShipWritesNothingWhenTheCallerRefusesWithoutChanges)
{
    // With three slots, the three goods loaded in SetUp leave no room for Segel.
    changeSlotCount(files(), kFrachtschiff, 3); // the three goods fill the ship
    // An amount out of line, which a saving load would correct.
    editFile(WorkingFile::StartShips, "//Standard/ShipLoad/Item[1]/Amount", QStringLiteral("7"));
    const QByteArray before = bytes(WorkingFile::StartShips);

    // Passing false lets a refused load leave the file alone, so the amount stays out of line and
    // no commit happens.
    const QList<QStringList> refused =
        commitsOf([&] { EXPECT_EQ(loadGood(files(), lfnr, kSegel, false).outcome, LoadGoodOutcome::ShipFull); });
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(bytes(WorkingFile::StartShips), before);

    // With the default, the same refused load still saves, so one commit writes StartShips.xml and
    // its bytes differ from before.
    const QList<QStringList> saved =
        commitsOf([&] { EXPECT_EQ(loadGood(files(), lfnr, kSegel).outcome, LoadGoodOutcome::ShipFull); });
    EXPECT_EQ(saved.size(), 1);
    EXPECT_NE(bytes(WorkingFile::StartShips), before);
}

} // namespace
