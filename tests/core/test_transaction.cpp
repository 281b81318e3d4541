// SPDX-License-Identifier: GPL-3.0-or-later
// Changes to several files (and folders) as one: a failure before the commit
// point changes nothing, one after it is undone, and a crash at any point is
// finished by the recovery of the next start, so the files are always all old
// or all new.
#include "TestSupport.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/FileIO.h"
#include "data/FileTransaction.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

using namespace larkspool;
using namespace larkspool::test;
using platform_files::Call;

namespace {

using Tree = QMap<QString, QByteArray>;

// Every file and folder below `root`: relative path -> bytes, or "<dir>".
Tree snapshot(const QString& root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path), QFileInfo(path).isDir() ? QByteArray("<dir>") : readBytes(path));
    }
    return tree;
}

class Transaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file_faults::clear();
        work = dir.path() + QStringLiteral("/XMLF");
        mods = dir.path() + QStringLiteral("/mods");
        QDir(work).removeRecursively();
        QDir(mods).removeRecursively();
        writeBytes(work + QStringLiteral("/Ships.xml"), "old ships");
        writeBytes(work + QStringLiteral("/StartShips.xml"), "old fleet");
        writeBytes(work + QStringLiteral("/Notes.txt"), "untouched");
        writeBytes(mods + QStringLiteral("/[StartShips] Klipper/modinfo.json"), "old mod");
        writeBytes(mods + QStringLiteral("/-staging/new/[StartShips] Schoner/modinfo.json"), "new mod");
        QDir().mkpath(mods + QStringLiteral("/-staging/old"));
        before = state();
    }
    void TearDown() override
    {
        file_faults::clear();
        FileTransaction::setObserver(nullptr);
    }

    // Four steps: a folder out, a folder in, two files; a file that did not
    // exist before comes in too.
    FileTransaction change() const
    {
        FileTransaction t(work);
        t.moveEntry(mods + QStringLiteral("/[StartShips] Klipper"),
                    mods + QStringLiteral("/-staging/old/[StartShips] Klipper"));
        t.moveEntry(mods + QStringLiteral("/-staging/new/[StartShips] Schoner"),
                    mods + QStringLiteral("/[StartShips] Schoner"));
        t.replaceFile(work + QStringLiteral("/Ships.xml"), "new ships");
        t.replaceFile(work + QStringLiteral("/StartShips.xml"), "new fleet");
        t.replaceFile(work + QStringLiteral("/CurrFiles.xml"), "new list");
        t.removeAfterwards(mods + QStringLiteral("/-staging"));
        return t;
    }
    static constexpr int kSteps = 5;

    Tree state() const
    {
        Tree all;
        const Tree w = snapshot(work);
        for (auto it = w.begin(); it != w.end(); ++it)
            all.insert(QStringLiteral("XMLF/") + it.key(), it.value());
        const Tree m = snapshot(mods);
        for (auto it = m.begin(); it != m.end(); ++it)
            all.insert(QStringLiteral("mods/") + it.key(), it.value());
        return all;
    }

    // What a complete change leaves.
    Tree after() const
    {
        return Tree{{"XMLF/CurrFiles.xml", "new list"},     {"XMLF/Notes.txt", "untouched"},
                    {"XMLF/Ships.xml", "new ships"},        {"XMLF/StartShips.xml", "new fleet"},
                    {"mods/[StartShips] Schoner", "<dir>"}, {"mods/[StartShips] Schoner/modinfo.json", "new mod"}};
    }

    // Commits `t` expecting an error; returns it.
    static std::optional<CommitError::State> commitExpectingError(FileTransaction& t, QString* message = nullptr)
    {
        try {
            t.commit();
        } catch (const CommitError& error) {
            if (message)
                *message = error.message();
            return error.state();
        } catch (const Error& error) {
            if (message)
                *message = error.message();
            return CommitError::State::Unchanged;
        }
        ADD_FAILURE() << "the commit did not fail";
        return std::nullopt;
    }

    QTemporaryDir dir;
    QString work;
    QString mods;
    Tree before;
};

} // namespace

TEST_F(Transaction, ACompleteCommitLeavesOnlyTheNewState)
{
    FileTransaction t = change();
    t.commit();
    EXPECT_EQ(state(), after());
    EXPECT_FALSE(FileTransaction::recover(work));
    EXPECT_EQ(state(), after());
}

TEST_F(Transaction, AFailureBeforeTheCommitPointChangesNothing)
{
    struct Case
    {
        const char* name;
        Call call;
        int occurrence;
    };
    // Three sidecars and the journal are written before the commit point.
    const Case cases[] = {{"first sidecar", Call::Write, 1},
                          {"third sidecar", Call::Sync, 3},
                          {"journal", Call::Create, 4},
                          {"journal rename", Call::Rename, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file_faults::clear();
        file_faults::inject(c.call, c.occurrence, ENOSPC);
        FileTransaction t = change();
        QString message;
        commitExpectingError(t, &message);
        EXPECT_TRUE(message.contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr")))
            << message.toStdString();
        EXPECT_EQ(state(), before);
    }
}

// A folder built for the change beside the mods folder: its two files are
// written with writeNew and moved in by a step of the change.
static void buildFolder(FileTransaction& t, const QString& mods)
{
    const QString built = mods + QStringLiteral("/-staging/new/[StartShips] Boreas");
    QDir().mkpath(built + QStringLiteral("/data"));
    t.writeNew(built + QStringLiteral("/modinfo.json"), "boreas");
    t.writeNew(built + QStringLiteral("/data/assets.xml"), "<ModOps/>");
    t.moveEntry(built, mods + QStringLiteral("/[StartShips] Boreas"));
}

TEST_F(Transaction, EverythingWrittenIsMadeDurableTogetherBeforeTheCommitPoint)
{
    FileTransaction t = change();
    buildFolder(t, mods);
    int syncsBeforeJournal = -1;
    t.beforePoint = [&syncsBeforeJournal](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeJournal)
            syncsBeforeJournal = file_faults::calls(Call::Sync);
    };
    t.commit();
    // The two new files, three sidecars and the journal's content: each
    // flushed once (on Linux by one sync of the file system), all of them
    // before the commit point, and nothing written after it waits for the disk
    // again but the folders.
    EXPECT_EQ(syncsBeforeJournal, 6);
    EXPECT_EQ(file_faults::calls(Call::Sync), 6);
    Tree expected = after();
    expected.insert(QStringLiteral("mods/[StartShips] Boreas"), "<dir>");
    expected.insert(QStringLiteral("mods/[StartShips] Boreas/data"), "<dir>");
    expected.insert(QStringLiteral("mods/[StartShips] Boreas/modinfo.json"), "boreas");
    expected.insert(QStringLiteral("mods/[StartShips] Boreas/data/assets.xml"), "<ModOps/>");
    EXPECT_EQ(state(), expected);
}

// A folder built beside its place and moved there, and nothing else: the
// rename is all or nothing by itself, so no journal is written; the new files
// are still durable before it.
TEST_F(Transaction, AChangeThatIsOneRenameNeedsNoJournal)
{
    FileTransaction t(dir.path());
    const QString built = dir.path() + QStringLiteral("/XMLF.larkspool-new");
    QDir().mkpath(built + QStringLiteral("/data"));
    t.writeNew(built + QStringLiteral("/Ships.xml"), "new ships");
    t.writeNew(built + QStringLiteral("/data/assets.xml"), "<ModOps/>");
    const QString target = dir.path() + QStringLiteral("/XMLF2");
    t.moveEntry(built, target);
    std::vector<CommitPoint::Stage> points;
    int syncsBeforeRename = -1;
    t.beforePoint = [&](const CommitPoint& point) {
        points.push_back(point.stage);
        syncsBeforeRename = file_faults::calls(Call::Sync);
    };
    t.commit();
    EXPECT_EQ(points, std::vector<CommitPoint::Stage>{CommitPoint::BeforeStep});
    EXPECT_EQ(syncsBeforeRename, 2);
    EXPECT_FALSE(QFileInfo::exists(FileTransaction::journalPath(dir.path())));
    EXPECT_FALSE(QFileInfo::exists(built));
    EXPECT_EQ(readBytes(target + QStringLiteral("/Ships.xml")), QByteArray("new ships"));
    EXPECT_EQ(readBytes(target + QStringLiteral("/data/assets.xml")), QByteArray("<ModOps/>"));
    EXPECT_EQ(state(), before);

    // Its target taken meanwhile: refused, nothing moved.
    FileTransaction again(dir.path());
    QDir().mkpath(built);
    again.moveEntry(built, target);
    EXPECT_THROW(again.commit(), Error);
    EXPECT_TRUE(QFileInfo(built).isDir());
}

TEST_F(Transaction, AFailingSyncOfAnyFileChangesNothingAndNamesTheFile)
{
    const struct
    {
        int occurrence;
        const char* file;
    } cases[] = {
        {1, "modinfo.json"}, {2, "assets.xml"}, {3, "Ships.xml"}, {5, "CurrFiles.xml"}, {6, "larkspool.journal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        FileTransaction t = change();
        buildFolder(t, mods);
        file_faults::inject(Call::Sync, c.occurrence, EIO);
        QString message;
        EXPECT_EQ(commitExpectingError(t, &message), CommitError::State::Unchanged);
        EXPECT_TRUE(message.contains(QLatin1String(c.file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Ein-/Ausgabefehler"))) << message.toStdString();
        // The built folder is the caller's to remove; everything else is as before.
        Tree now = state();
        for (const QString& key : now.keys())
            if (key.startsWith(QStringLiteral("mods/-staging/new/[StartShips] Boreas")))
                now.remove(key);
        EXPECT_EQ(now, before);
        EXPECT_FALSE(FileTransaction::recover(work));
    }
}

TEST_F(Transaction, AFailureAtAnyStepIsUndone)
{
    for (int step = 0; step <= kSteps; ++step) {
        SCOPED_TRACE(step);
        FileTransaction t = change();
        t.beforePoint = [step](const CommitPoint& point) {
            const bool here = step < kSteps ? (point.stage == CommitPoint::BeforeStep && point.step == step)
                                            : point.stage == CommitPoint::BeforeJournalRemoval;
            if (here)
                throw Error(QStringLiteral("injected failure"));
        };
        QString message;
        EXPECT_EQ(commitExpectingError(t, &message), CommitError::State::Unchanged);
        EXPECT_EQ(message, QStringLiteral("injected failure"));
        EXPECT_EQ(state(), before);
    }
}

TEST_F(Transaction, ARenameThatFailsIsUndoneAndNamedWithItsCause)
{
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        FileTransaction t = change();
        t.beforePoint = [step](const CommitPoint& point) {
            if (point.stage == CommitPoint::BeforeStep && point.step == step)
                file_faults::inject(Call::Rename, 1, EIO);
        };
        QString message;
        EXPECT_EQ(commitExpectingError(t, &message), CommitError::State::Unchanged);
        EXPECT_TRUE(message.contains(QStringLiteral("Ein-/Ausgabefehler"))) << message.toStdString();
        EXPECT_TRUE(message.contains(step < 2 ? QStringLiteral("verschoben") : QStringLiteral("ersetzt")))
            << message.toStdString();
        EXPECT_EQ(state(), before);
    }
}

TEST_F(Transaction, ACrashAtAnyPointIsFinishedByTheNextStart)
{
    struct Case
    {
        CommitPoint::Stage stage;
        int step;
        bool changed; // what the next start makes of it
    };
    std::vector<Case> cases{{CommitPoint::BeforeJournal, -1, false}};
    for (int step = 0; step < kSteps; ++step)
        cases.push_back({CommitPoint::BeforeStep, step, true});
    cases.push_back({CommitPoint::BeforeJournalRemoval, -1, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " step " << c.step);
        SetUp();
        FileTransaction t = change();
        t.beforePoint = [&c](const CommitPoint& point) {
            if (point.stage == c.stage && point.step == c.step)
                throw SimulatedKill{};
        };
        EXPECT_THROW(t.commit(), SimulatedKill);
        EXPECT_EQ(FileTransaction::recover(work), c.changed);
        EXPECT_EQ(state(), c.changed ? after() : before);
        // A second recovery finds nothing more to do.
        EXPECT_FALSE(FileTransaction::recover(work));
        EXPECT_EQ(state(), c.changed ? after() : before);
    }
}

TEST_F(Transaction, WhenUndoingCannotEvenBeginTheChangeIsCompletedInstead)
{
    // Step 3 fails, and the copy of the old Ships.xml that undoing needs cannot be written.
    FileTransaction t = change();
    t.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 3) {
            file_faults::inject(Call::Rename, 1, EIO);
            file_faults::inject(Call::Create, 1, ENOSPC);
        }
    };
    EXPECT_NO_THROW(t.commit());
    EXPECT_EQ(state(), after());
}

TEST_F(Transaction, WhenNeitherUndoingNorCompletingWorksTheNextStartCompletes)
{
    FileTransaction t = change();
    t.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 3) {
            file_faults::inject(Call::Rename, 1, EIO);    // the step
            file_faults::inject(Call::Create, 1, ENOSPC); // the copy for undoing
            file_faults::inject(Call::Rename, 2, EIO);    // the second attempt
        }
    };
    QString message;
    EXPECT_EQ(commitExpectingError(t, &message), CommitError::State::CompletedAtNextStart);
    EXPECT_TRUE(message.contains(QStringLiteral("beim nächsten Start von Larkspool abgeschlossen")))
        << message.toStdString();
    EXPECT_NE(state(), before);
    EXPECT_TRUE(FileTransaction::recover(work));
    EXPECT_EQ(state(), after());
}

TEST_F(Transaction, UndoingThatStopsHalfWayIsFinishedByTheNextStart)
{
    // Step 4 fails. Undoing writes copies of Ships.xml and StartShips.xml and
    // its journal (three renames), then its first step fails.
    FileTransaction t = change();
    t.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 4) {
            file_faults::inject(Call::Rename, 1, EIO);
            file_faults::inject(Call::Rename, 5, EACCES);
        }
    };
    QString message;
    EXPECT_EQ(commitExpectingError(t, &message), CommitError::State::UndoneAtNextStart);
    EXPECT_TRUE(message.contains(QStringLiteral("Zugriff verweigert"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Das Zurücknehmen wird beim nächsten Start"))) << message.toStdString();
    EXPECT_TRUE(FileTransaction::recover(work));
    EXPECT_EQ(state(), before);
}

TEST_F(Transaction, AJournalThatCannotBeRemovedIsHarmless)
{
    FileTransaction t = change();
    t.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeJournalRemoval)
            file_faults::inject(Call::Remove, 1, EIO);
    };
    EXPECT_NO_THROW(t.commit());
    EXPECT_TRUE(QFileInfo::exists(FileTransaction::journalPath(work)));
    // Replayed at the next start: everything is done already; then it goes,
    // and with it the staging folder it names.
    EXPECT_TRUE(FileTransaction::recover(work));
    EXPECT_EQ(state(), after());

    // A later change is not disturbed by it either.
    FileTransaction next(work);
    next.replaceFile(work + QStringLiteral("/Ships.xml"), "newer ships");
    next.commit();
    EXPECT_EQ(readBytes(work + QStringLiteral("/Ships.xml")), QByteArray("newer ships"));
}

TEST_F(Transaction, LeftoversWithoutJournalAreRemovedAndTheFilesKept)
{
    writeBytes(work + QStringLiteral("/Ships.xml.larkspool-new"), "half a sidecar");
    writeBytes(work + QStringLiteral("/Sub/Info.html.larkspool-old"), "a copy for undoing");
    writeBytes(work + QStringLiteral("/StartShips.xml.larkspool-tmp-a1b2c3"), "half a temporary file");
    EXPECT_FALSE(FileTransaction::recover(work));
    Tree expected = before;
    expected.insert(QStringLiteral("XMLF/Sub"), "<dir>");
    EXPECT_EQ(state(), expected);
}

TEST_F(Transaction, AJournalWrittenByHandIsCarriedOut)
{
    // As a crash after the first rename leaves it: Ships.xml replaced, the
    // fleet's sidecar still waiting.
    writeBytes(work + QStringLiteral("/Ships.xml"), "new ships");
    writeBytes(work + QStringLiteral("/StartShips.xml.larkspool-new"), "new fleet");
    writeBytes(FileTransaction::journalPath(work),
               R"({"journal": "larkspool-journal", "steps": [
                   {"do": "replace", "from": "Ships.xml.larkspool-new", "to": "Ships.xml"},
                   {"do": "replace", "from": "StartShips.xml.larkspool-new", "to": "StartShips.xml"}],
                   "afterwards": []})");
    EXPECT_TRUE(FileTransaction::recover(work));
    EXPECT_EQ(readBytes(work + QStringLiteral("/Ships.xml")), QByteArray("new ships"));
    EXPECT_EQ(readBytes(work + QStringLiteral("/StartShips.xml")), QByteArray("new fleet"));
    EXPECT_EQ(QDir(work).entryList(QDir::Files, QDir::Name), (QStringList{"Notes.txt", "Ships.xml", "StartShips.xml"}));
}

// A journal planted in the working folder (a shared program folder) that
// names places outside it is carried out in no part: it is put aside and
// the recovery says so.
TEST_F(Transaction, AJournalReachingOutsideIsRefusedAndPutAside)
{
    const QString victim = dir.path() + QStringLiteral("/victim");
    writeBytes(victim + QStringLiteral("/secret.txt"), "secret");
    writeBytes(victim + QStringLiteral("/-old/keep.txt"), "keep");
    writeBytes(work + QStringLiteral("/Ships.xml.larkspool-new"), "planted");
    const QString abs = victim;
    const struct
    {
        const char* name;
        QString steps;
        QString afterwards;
    } cases[] = {
        {"remove with ..", R"({"do": "remove", "to": "../victim/secret.txt"})", ""},
        {"remove absolute", QStringLiteral(R"({"do": "remove", "to": "%1/secret.txt"})").arg(abs), ""},
        {"afterwards absolute", "", QStringLiteral(R"("%1")").arg(abs)},
        {"afterwards staging-like", "", QStringLiteral(R"("%1/-old")").arg(abs)},
        {"move out", R"({"do": "move", "from": "../victim/secret.txt", "to": "gone.txt"})", ""},
        {"move in a foreign folder",
         QStringLiteral(R"({"do": "move", "from": "%1", "to": "%2/-x/victim"})").arg(abs, dir.path()), ""},
        {"replace outside", R"({"do": "replace", "from": "Ships.xml.larkspool-new", "to": "../victim/secret.txt"})",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree before = snapshot(dir.path());
        writeBytes(FileTransaction::journalPath(work),
                   QStringLiteral(R"({"journal": "larkspool-journal", "steps": [%1], "afterwards": [%2]})")
                       .arg(c.steps, c.afterwards)
                       .toUtf8());
        try {
            FileTransaction::recover(work);
            ADD_FAILURE() << "the journal was carried out";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("larkspool.journal.rejected")))
                << error.message().toStdString();
        }
        EXPECT_EQ(readBytes(victim + QStringLiteral("/secret.txt")), QByteArray("secret"));
        EXPECT_EQ(readBytes(victim + QStringLiteral("/-old/keep.txt")), QByteArray("keep"));
        EXPECT_FALSE(QFileInfo::exists(FileTransaction::journalPath(work)));
        EXPECT_TRUE(QFileInfo::exists(FileTransaction::journalPath(work) + QStringLiteral(".rejected")));
        Tree after = snapshot(dir.path());
        after.remove(QStringLiteral("XMLF/larkspool.journal.rejected"));
        Tree expected = before;
        expected.remove(QStringLiteral("XMLF/larkspool.journal.rejected"));
        EXPECT_EQ(after, expected);
    }
}

// A journal step whose file cannot even be looked at must not be taken as
// done: recovery stops with the cause and tries again at the next start.
TEST_F(Transaction, RecoveryNeverTakesAFailedCheckForAMissingFile)
{
    FileTransaction t = change();
    t.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 3)
            throw SimulatedKill{};
    };
    EXPECT_THROW(t.commit(), SimulatedKill);
    const Tree stopped = state();

    // The checks made in order: the folder, the journal, the targets of the
    // two moves (found, so their sources are not checked), then the sidecar
    // of Ships.xml (consumed already: a failure here must not read as "done").
    for (int occurrence : {1, 2, 5}) {
        SCOPED_TRACE(occurrence);
        file_faults::clear();
        file_faults::inject(Call::Probe, occurrence, EIO);
        try {
            FileTransaction::recover(work);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Ein-/Ausgabefehler")))
                << error.message().toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(FileTransaction::journalPath(work)));
    }
    file_faults::clear();
    EXPECT_TRUE(FileTransaction::recover(work));
    EXPECT_EQ(state(), after());
    EXPECT_NE(stopped, after());
}

TEST_F(Transaction, ADamagedJournalStopsTheStartAndStays)
{
    writeBytes(FileTransaction::journalPath(work),
               "{\"journal\": \"larkspool-journal\", \"steps\": [{\"do\": \"dance\"}]}");
    try {
        FileTransaction::recover(work);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(FileTransaction::journalPath(work))))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("beschädigt")));
    }
    EXPECT_TRUE(QFileInfo::exists(FileTransaction::journalPath(work)));
    EXPECT_EQ(readBytes(work + QStringLiteral("/Ships.xml")), QByteArray("old ships"));
}

TEST_F(Transaction, AnEarlierJournalIsFinishedBeforeTheNextChangeBegins)
{
    FileTransaction first = change();
    first.beforePoint = [](const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 2)
            throw SimulatedKill{};
    };
    EXPECT_THROW(first.commit(), SimulatedKill);

    FileTransaction second(work);
    second.replaceFile(work + QStringLiteral("/Notes.txt"), "edited");
    second.commit();
    Tree expected = after();
    expected.insert(QStringLiteral("XMLF/Notes.txt"), "edited");
    EXPECT_EQ(state(), expected);
}

TEST_F(Transaction, TheObserverSeesEveryCommitOnce)
{
    QList<QStringList> commits;
    FileTransaction::setObserver([&commits](const FileTransaction& t, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeJournal)
            commits << t.replacedFiles();
    });
    FileTransaction t = change();
    t.replaceFile(work + QStringLiteral("/Ships.xml"), "new ships, second version");
    t.commit();
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.front().size(), 3); // Ships.xml once, with its last content
    EXPECT_EQ(readBytes(work + QStringLiteral("/Ships.xml")), QByteArray("new ships, second version"));
}
