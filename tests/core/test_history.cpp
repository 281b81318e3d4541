// SPDX-License-Identifier: GPL-3.0-or-later
// The editing history: every editor operation can be taken back and made
// again, up to 50 steps, as one change each; it refuses to restore what does
// not parse or what no longer matches the files, and the mod run and the full
// reset end it.
#include "EditorFixture.h"

#include "data/EditHistory.h"
#include "data/Error.h"
#include "data/FileTransaction.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "modoutput/FullReset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"

#include <QCryptographicHash>
#include <QDir>

#include <functional>

using namespace larkspool;
using namespace larkspool::test;

namespace {

using Snapshot = std::map<QString, QByteArray>;

class HistoryTest : public EditorFixture
{
protected:
    WorkingFiles edited() const
    {
        WorkingFiles result = files();
        result.setHistoryEnabled(true);
        return result;
    }
    EditHistory history() const { return EditHistory(xmlPath()); }

    // The three files the editor changes.
    Snapshot state() const
    {
        return {{QStringLiteral("Ships.xml"), bytes(WorkingFile::Ships)},
                {QStringLiteral("StartShips.xml"), bytes(WorkingFile::StartShips)},
                {QStringLiteral("Properties.xml"), bytes(WorkingFile::Properties)}};
    }
    QString historyFolder() const { return EditHistory::folderOf(xmlPath()); }
};

// A scripted session: every kind of editing operation once or more.
std::vector<std::function<void(const WorkingFiles&)>> session()
{
    static QString first;
    static QString second;
    return {
        [](const WorkingFiles& f) { first = addShip(f, kFrachtschiff).lfnr; },
        [](const WorkingFiles& f) { second = addShip(f, kFlaggschiff).lfnr; },
        [](const WorkingFiles& f) { loadGood(f, first, kHolz); },
        [](const WorkingFiles& f) { loadGood(f, first, kKohle); },
        [](const WorkingFiles& f) { loadGood(f, second, kFische); },
        [](const WorkingFiles& f) { emptySlot(f, first, 0); },
        [](const WorkingFiles& f) { changeStackLimit(f, kFrachtschiff, 300); },
        [](const WorkingFiles& f) { changeSlotCount(f, kFlaggschiff, 1); },
        [](const WorkingFiles& f) { changeSpeed(f, kKanonenboot, 40); },
        [](const WorkingFiles& f) { changeMaxExpedition(f, kFrachtschiff, true); },
        [](const WorkingFiles& f) {
            changeShipType(f, kFlaggschiff, {5, 400, 9, true});
        },
        [](const WorkingFiles& f) {
            restoreStandardValues(f, kFlaggschiff, {ShipTypeProperty::SlotCount, ShipTypeProperty::Speed});
        },
        [](const WorkingFiles& f) {
            storeStartConditions(f, {{StartCondition::StartMoneySpare, 99999}});
        },
        [](const WorkingFiles& f) {
            resetStartConditions(f, {StartCondition::KontorMaxStack, StartCondition::StartMoneySpare});
        },
        [](const WorkingFiles& f) { removeShip(f, first); },
    };
}

TEST_F(HistoryTest, ScriptedSessionUndoneAndRedoneStepByStep)
{
    // Operations go through a history-enabled copy of the working files. states[0] is the starting
    // files and states[k] the files after step k, so the 15 scripted steps give 16 snapshots.
    const WorkingFiles f = edited();
    std::vector<Snapshot> states{state()};
    for (const auto& step : session()) {
        step(f);
        states.push_back(state());
        // If a step left the files unchanged, undoing it could not be told apart by comparing
        // snapshots, so each step must change at least one of the three files.
        ASSERT_NE(states.back(), states[states.size() - 2]) << "a step of the script changed nothing";
    }
    const int steps = int(states.size()) - 1;
    // One step file per operation, with none merged or skipped; 15 operations must give 15 steps.
    ASSERT_EQ(historySteps(historyFolder()).size(), size_t(steps));

    // Back to the start, one step at a time, through every earlier state.
    for (int i = steps; i > 0; --i) {
        // Undoing step i must give exactly the snapshot taken before it; for example, undoing step
        // 15 gives states[14].
        const EditHistory::Result result = history().undo();
        ASSERT_EQ(result.outcome, EditHistory::Outcome::Done) << result.message.toStdString();
        ASSERT_EQ(state(), states[size_t(i - 1)]) << "after undoing step " << i;
    }
    // At the start there is nothing left to undo, and this is reported as Nothing rather than as a
    // refusal.
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Nothing);
    // The delivered files, byte for byte.
    EXPECT_EQ(state().at(QStringLiteral("Ships.xml")), readBytes(datapackDir() + QStringLiteral("/Ships.xml")));
    EXPECT_EQ(state().at(QStringLiteral("StartShips.xml")),
              readBytes(datapackDir() + QStringLiteral("/StartShips.xml")));

    // And forward again, ending in the same files as before.
    for (int i = 1; i <= steps; ++i) {
        // Redoing step i must give states[i], so the last redo ends on the files as they were
        // after the whole script.
        const EditHistory::Result result = history().redo();
        ASSERT_EQ(result.outcome, EditHistory::Outcome::Done) << result.message.toStdString();
        ASSERT_EQ(state(), states[size_t(i)]) << "after redoing step " << i;
    }
    EXPECT_EQ(history().redo().outcome, EditHistory::Outcome::Nothing);
}

TEST_F(HistoryTest, LabelsSayWhatAStepDid)
{
    const WorkingFiles f = edited();
    // The three operations write step files 1, 2 and 3; 3.step belongs to the stack-limit change
    // read below.
    const QString lfnr = addShip(f, kFrachtschiff).lfnr;
    loadGood(f, lfnr, kHolz);
    changeStackLimit(f, kFrachtschiff, 200);
    // Stored as the label's id and values, not in words.
    const QByteArray stored = readBytes(historyFolder() + QStringLiteral("/3.step"));
    EXPECT_TRUE(
        stored.contains("\nlabel-id\tshipTypeChanged\nlabel-value\tFrachtschiff\nlabel-value\tLadekapazität\nfile\t"));
    QStringList labels;
    // Undo repeats until it stops reporting Done. Each label is prepended, so the list ends up
    // oldest first.
    for (EditHistory::Result undone = history().undo(); undone.outcome == EditHistory::Outcome::Done;
         undone = history().undo()) {
        // Only the first undo is checked here; it takes back the stack-limit change, which touched
        // both Ships.xml and StartShips.xml.
        if (labels.isEmpty())
            EXPECT_EQ(undone.files, (QStringList{QStringLiteral("Ships.xml"), QStringLiteral("StartShips.xml")}));
        labels.prepend(undone.label);
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Schiff »Frachtschiff« eingefügt"),
                           QStringLiteral("»Holz« auf Schiff 1 (»Frachtschiff«) geladen"),
                           QStringLiteral("Schiffstyp »Frachtschiff«: Ladekapazität geändert")}));
    // Once everything is undone, redo takes back step 1, so its label is the oldest one.
    EXPECT_EQ(history().redo().label, labels.first());
}

// Steps written by earlier versions carry their label as German text.
TEST_F(HistoryTest, AStepWithItsLabelStoredAsTextStillUndoesAndRedoes)
{
    const WorkingFiles f = edited();
    changeSpeed(f, kKanonenboot, 10);
    const QString stepFile = historyFolder() + QStringLiteral("/1.step");
    const QByteArray saved = readBytes(stepFile);
    // The content starts after the second newline, which skips the version line and the sha256
    // line.
    const qsizetype contentStart = saved.indexOf('\n', saved.indexOf('\n') + 1) + 1;
    QByteArray content = saved.mid(contentStart);
    const qsizetype fileLine = content.indexOf("file\t");
    // Only a step stored in the id form can be rewritten this way; the message shows the first 80
    // bytes if not.
    ASSERT_TRUE(content.startsWith("label-id\t")) << content.left(80).toStdString();
    // The label-id and label-value lines are swapped for a single label line with German text, and
    // everything from the first file record onward is kept.
    content = "label\tSchiffstyp »Kanonenboot«: Geschwindigkeit geändert\n" + content.mid(fileLine);
    // The header is rebuilt with a digest of the new content, so the step passes the digest check
    // and only the label form differs.
    writeBytes(stepFile,
               "larkspool-history-step 2\nsha256\t"
                   + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n' + content);

    const EditHistory::Result undone = history().undo();
    ASSERT_EQ(undone.outcome, EditHistory::Outcome::Done) << undone.message.toStdString();
    EXPECT_EQ(undone.label, QStringLiteral("Schiffstyp »Kanonenboot«: Geschwindigkeit geändert"));
    // Undo restored the speed from before the step, which was something other than 10.
    EXPECT_NE(shipTypeView(files(), kKanonenboot).speed, 10);
    const EditHistory::Result redone = history().redo();
    ASSERT_EQ(redone.outcome, EditHistory::Outcome::Done) << redone.message.toStdString();
    EXPECT_EQ(redone.label, undone.label);
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
}

// Fifty-five changes are made against a cap of kMaxSteps steps. The inner scope closes before the
// history is reopened, so only what is on disk is left.
TEST_F(HistoryTest, KeepsTheLastFiftyStepsAndSurvivesARestart)
{
    {
        const WorkingFiles f = edited();
        for (int speed = 1; speed <= 55; ++speed)
            changeSpeed(f, kKanonenboot, speed);
    }
    // A new process: only what is on disk.
    const EditHistory reopened(xmlPath());
    EXPECT_EQ(historySteps(historyFolder()).size(), size_t(EditHistory::kMaxSteps));
    // The files of dropped steps are gone: fifty steps, fifty step files.
    EXPECT_EQ(QDir(historyFolder()).entryList(QDir::Files).size(), EditHistory::kMaxSteps);
    int undone = 0;
    while (reopened.undo().outcome == EditHistory::Outcome::Done)
        ++undone;
    EXPECT_EQ(undone, EditHistory::kMaxSteps);
    // Steps 1 to 5 were dropped, so undoing the 50 kept steps (6 to 55) stops at the files as step
    // 5 left them, which is speed 5.
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 5); // the state after the fifth step
    // Every undone step is kept as a .undone file, so all 50 are there once the history is fully
    // undone.
    EXPECT_EQ(QDir(historyFolder()).entryList({QStringLiteral("*.undone")}, QDir::Files).size(),
              EditHistory::kMaxSteps);
}

TEST_F(HistoryTest, AnEditAfterUndoDropsWhatCouldBeRedone)
{
    const WorkingFiles f = edited();
    // Steps: speed 10 (step 1) and speed 20 (step 2). Undo takes back 20, and the new change to 30
    // must throw away the step that could have been redone.
    changeSpeed(f, kKanonenboot, 10);
    changeSpeed(f, kKanonenboot, 20);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    changeSpeed(f, kKanonenboot, 30);
    EXPECT_EQ(history().redo().outcome, EditHistory::Outcome::Nothing);
    // Two steps remain, the change to 10 and the change to 30. Undoing the newest brings back 10.
    EXPECT_EQ(historySteps(historyFolder()).size(), 2u);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
}

TEST_F(HistoryTest, OneUndoIsOneChangeOfFilesAndHistory)
{
    const WorkingFiles f = edited();
    addShip(f, kFrachtschiff);
    // After the ship is added, the stack-limit change is the step to undo, and it covers two
    // files.
    changeStackLimit(f, kFrachtschiff, 200); // Ships.xml and StartShips.xml together
    QList<QStringList> commits;
    // The observer records the files each transaction replaces, once per transaction, at the stage
    // before its journal is written. The observer is shared by all transactions, which is why it
    // is cleared again right after the undo.
    FileTransaction::setObserver([&commits](const FileTransaction& t, const CommitPoint& point) {
        if (point.stage != CommitPoint::BeforeJournal)
            return;
        QStringList names;
        for (const QString& path : t.replacedFiles())
            names << QDir(QFileInfo(path).absolutePath()).dirName() + QLatin1Char('/') + QFileInfo(path).fileName();
        commits << names;
    });
    history().undo();
    FileTransaction::setObserver(nullptr);
    // A single transaction means the two XML files were committed together and not one per file.
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.front(), (QStringList{QStringLiteral("XMLF/Ships.xml"), QStringLiteral("XMLF/StartShips.xml")}));
    // The step file's new name is part of the same change.
    EXPECT_TRUE(QFileInfo::exists(historyFolder() + QStringLiteral("/2.undone")));
    EXPECT_FALSE(QFileInfo::exists(historyFolder() + QStringLiteral("/2.step")));
}

TEST_F(HistoryTest, AnInterruptedUndoLeavesFilesAndHistoryTogether)
{
    const WorkingFiles f = edited();
    addShip(f, kFrachtschiff);
    const Snapshot before = state();
    changeStackLimit(f, kFrachtschiff, 200);
    const Snapshot after = state();
    // Killed after the journal, with only the first file in place.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        // The kill comes after the journal is written, just before the transaction's step 1, so
        // the files are half replaced when the throw happens.
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            throw SimulatedKill{};
    });
    EXPECT_THROW(history().undo(), SimulatedKill);
    FileTransaction::setObserver(nullptr);
    // Recovery from the journal finishes the interrupted undo. The files then match the state
    // before the stack-limit change, and only one step is still in effect, so the step's renaming
    // was recovered along with the files.
    FileTransaction::recover(xmlPath());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(historyStepsInEffect(historyFolder()), 1);
    // The recovered undo can be redone like any other, which brings back the files from after the
    // change.
    ASSERT_EQ(history().redo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(state(), after);
}

namespace {

// A step file as the program writes it, around `content` (header and copies).
QByteArray withDigest(const QByteArray& content)
{
    return "larkspool-history-step 2\nsha256\t" + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()
        + '\n' + content;
}

} // namespace

TEST_F(HistoryTest, ASavedStateThatDoesNotParseIsNotRestored)
{
    const WorkingFiles f = edited();
    addShip(f, kFrachtschiff);
    const Snapshot edited = state();
    const QString stepFile =
        historyFolder() + QStringLiteral("/%1.step").arg(historySteps(historyFolder()).back().number);
    const QByteArray saved = readBytes(stepFile);
    ASSERT_TRUE(saved.startsWith("larkspool-history-step 2\nsha256\t"));
    ASSERT_TRUE(saved.contains("\nlabel-id\tshipAdded\nlabel-value\tFrachtschiff\nfile\tStartShips.xml\t"));

    // The copy from before the step does not parse (and the digest fits).
    const QByteArray broken = "<ShipList><Standard>";
    const QByteArray after = bytes(WorkingFile::StartShips);
    // A file record is "file", the name, the size of the copy from before the step and the size of
    // the copy from after it. After "end" the two copies follow one after the other, with lengths
    // given by those sizes.
    writeBytes(stepFile,
               withDigest("file\tStartShips.xml\t" + QByteArray::number(broken.size()) + '\t'
                          + QByteArray::number(after.size()) + "\nend\n" + broken + after));
    // The digest matches, so this refusal comes from the content itself: the copy to restore does
    // not parse. The files stay as they are and the step stays in effect.
    EditHistory::Result result = history().undo();
    EXPECT_EQ(result.outcome, EditHistory::Outcome::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("»StartShips.xml«"))) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("beschädigt"))) << result.message.toStdString();
    EXPECT_EQ(state(), edited);
    EXPECT_EQ(historyStepsInEffect(historyFolder()), 1);

    // Cut short, or gone.
    writeBytes(stepFile, saved.chopped(10));
    result = history().undo();
    EXPECT_EQ(result.outcome, EditHistory::Outcome::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("unvollständig"))) << result.message.toStdString();
    // Without its file the step is gone.
    QFile::remove(stepFile);
    // With no file, there is no step to undo. This is reported as Nothing, not as a refusal.
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Nothing);
    EXPECT_EQ(state(), edited);

    // Put back, it works.
    writeBytes(stepFile, saved);
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(state().at(QStringLiteral("StartShips.xml")),
              readBytes(datapackDir() + QStringLiteral("/StartShips.xml")));
}

TEST_F(HistoryTest, FilesChangedOutsideTheHistoryEndIt)
{
    const WorkingFiles f = edited();
    changeSpeed(f, kKanonenboot, 10);
    // ForwardSpeed is changed directly in the working Ships.xml, without going through the
    // history, so the file no longer matches what the newest step recorded.
    editFile(WorkingFile::Ships, "//Asset/Values[Standard/GUID='2000600010']/Walking/ForwardSpeed",
             QStringLiteral("77"));
    const Snapshot handEdited = state();
    // The undo is refused, the message names the file that differs, and the hand edit stays in
    // place.
    const EditHistory::Result result = history().undo();
    EXPECT_EQ(result.outcome, EditHistory::Outcome::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Ships.xml"))) << result.message.toStdString();
    EXPECT_EQ(state(), handEdited);
    // The whole history folder is deleted, so a second undo finds nothing to do.
    EXPECT_FALSE(QFileInfo::exists(historyFolder()));
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Nothing);
}

// A step changed after it was written is refused as a whole, whatever was
// changed in it and whether or not the result would parse; so is a step of
// the older form, which carries no digest to check it by.
TEST_F(HistoryTest, AnAlteredOrUncheckedStepIsRefusedAndChangesNothing)
{
    const WorkingFiles f = edited();
    changeSpeed(f, kKanonenboot, 10);
    changeSpeed(f, kKanonenboot, 20);
    const Snapshot edited = state();
    const QString stepFile = historyFolder() + QStringLiteral("/2.step");
    const QByteArray saved = readBytes(stepFile);
    // The speed before the step, as the copy holds it: <ForwardSpeed>10<.
    const qsizetype at = saved.indexOf("<ForwardSpeed>10<");
    ASSERT_GT(at, 0);

    // Each case gives a description for the trace, the bytes to write, and a word the refusal
    // message must contain.
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"a value edited, same length", QByteArray(saved).replace(at + 14, 2, "99"), "Prüfsumme"},
        {"a value edited, longer", QByteArray(saved).replace(at + 14, 2, "12345"), "Prüfsumme"},
        {"a byte appended", saved + ' ', "Prüfsumme"},
        {"the digest edited", QByteArray(saved).replace(32, 1, saved.at(32) == '0' ? "1" : "0"), "Prüfsumme"},
        {"the older form without a digest", "larkspool-history-step 1\n" + saved.mid(saved.indexOf("\nlabel") + 1),
         "älteren Programmversion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(stepFile, c.bytes);
        const EditHistory::Result result = history().undo();
        EXPECT_EQ(result.outcome, EditHistory::Outcome::Refused);
        EXPECT_TRUE(result.message.contains(QStringLiteral("Nr. 2 ist beschädigt"))) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.said))) << result.message.toStdString();
        EXPECT_EQ(state(), edited);
        // After each refusal both steps are still in effect and the files are untouched, so the
        // next case starts from the same state.
        EXPECT_EQ(historyStepsInEffect(historyFolder()), 2);
    }
    // The step as written still works.
    writeBytes(stepFile, saved);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
}

TEST_F(HistoryTest, ADamagedStepIsReportedAndEditingGoesOn)
{
    const WorkingFiles f = edited();
    changeSpeed(f, kKanonenboot, 10);
    // A hand-written step of the older form, whose file record names "../Ships.xml".
    writeBytes(historyFolder() + QStringLiteral("/1.step"),
               "larkspool-history-step 1\nfile\t../Ships.xml\t1\t1\nend\nab");
    const EditHistory::Result refused = history().undo();
    EXPECT_EQ(refused.outcome, EditHistory::Outcome::Refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("Nr. 1 ist beschädigt"))) << refused.message.toStdString();
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
    // The refused step is kept and reported, not deleted.
    ASSERT_EQ(historySteps(historyFolder()).size(), 1u);

    // Editing still works after the refusal: it adds step 2, which undoes normally. The damaged
    // step 1 is refused again after that.
    changeSpeed(f, kKanonenboot, 20);
    EXPECT_EQ(historySteps(historyFolder()).size(), 2u);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Refused);
}

TEST_F(HistoryTest, LeftoversOfACutShortCleanUpAreIgnoredAndRemoved)
{
    const WorkingFiles f = edited();
    changeSpeed(f, kKanonenboot, 10);
    changeSpeed(f, kKanonenboot, 20);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    // A new step whose transaction completed, but whose clean-up (removing
    // the step that could have been made again) was cut short.
    const QByteArray dropped = readBytes(historyFolder() + QStringLiteral("/2.undone"));
    changeSpeed(f, kKanonenboot, 30);
    // The change to 30 has already removed 2.undone. Writing it back imitates a clean-up that was
    // interrupted.
    writeBytes(historyFolder() + QStringLiteral("/2.undone"), dropped);
    // The leftover is not offered for redo and not counted as a step.
    EXPECT_EQ(history().redo().outcome, EditHistory::Outcome::Nothing);
    EXPECT_EQ(historySteps(historyFolder()).size(), 2u);
    changeSpeed(f, kKanonenboot, 40);
    // The next edit removes the leftover. Undoing twice takes back 40 and then 30, which returns
    // to 10.
    EXPECT_FALSE(QFileInfo::exists(historyFolder() + QStringLiteral("/2.undone")));
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    ASSERT_EQ(history().undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(shipTypeView(files(), kKanonenboot).speed, 10);
}

TEST_F(HistoryTest, WithoutTheHistoryNothingIsRecorded)
{
    // These are plain working files with history off, so nothing creates the history folder.
    addShip(files(), kFrachtschiff);
    EXPECT_FALSE(QFileInfo::exists(historyFolder()));
    // A change that changes nothing is no step either.
    const WorkingFiles f = edited();
    // The speed is set to its current value, so the files do not change and no step is recorded.
    changeSpeed(f, kKanonenboot, shipTypeView(files(), kKanonenboot).speed);
    EXPECT_TRUE(historySteps(historyFolder()).empty());
}

TEST_F(HistoryTest, TheFullResetEndsTheHistory)
{
    const WorkingFiles f = edited();
    addShip(f, kFrachtschiff);
    ASSERT_TRUE(QFileInfo::exists(historyFolder()));
    // The full reset deletes the history folder along with the fleet, so there is nothing left to
    // undo.
    fullReset(prgPath(), prgPath() + QStringLiteral("game/mods"));
    EXPECT_FALSE(QFileInfo::exists(historyFolder()));
    EXPECT_EQ(history().undo().outcome, EditHistory::Outcome::Nothing);
    EXPECT_TRUE(readFleet(files()).empty());
}

} // namespace
