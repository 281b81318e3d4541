// SPDX-License-Identifier: GPL-3.0-or-later
// The mod status: whether the mods in the game are what the working files
// would write now, through every state — none written, current, out of date
// (fleet, a type of the fleet, start values), changed or removed by hand,
// unknown — and back.
#include "EditorFixture.h"

#include "data/EditHistory.h"
#include "data/FileTransaction.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "modoutput/FullReset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "modoutput/ModDescriptor.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace larkspool;
using namespace larkspool::test;

namespace {

// A folder with the tag as Larkspool writes it (its ModID form and maker
// contact), as an earlier run leaves it.
void makeOurFolder(const QString& path)
{
    writeBytes(path + QStringLiteral("/modinfo.json"),
               QStringLiteral(R"({"ModID": "StartShips X", "CreatorContact": "%1"})")
                   .arg(DescriptorSettings::forThisBuild().creatorContact)
                   .toUtf8());
}

const QString kKlipper = QStringLiteral("2000600070"); // icon_ship_clipper, in the picture fixtures

QByteArray picture(const QString& name)
{
    return readBytes(fixturesDir() + QStringLiteral("/modoutput/pictures/") + name + QStringLiteral(".png"));
}

class ModStatusTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(mods()));
        writeBytes(prgPath() + QStringLiteral("game/Bin/Win64/Anno1800.exe"), "");
        writeBytes(xmlPath() + QStringLiteral("Values.png"), picture(QStringLiteral("Values")));
        options.pictures.collectionPng = [](const QString& name) { return picture(name); };
        options.descriptor = {QStringLiteral("18.3.6.17"), QStringLiteral("https://wendlecrest.example/larkspool")};
        editing.setHistoryEnabled(true);
    }

    QString mods() const { return prgPath() + QStringLiteral("game/mods"); }
    ModStatus status(const StartConditionTexts& boxes) const { return modStatus(files(), mods(), boxes); }
    ModStatus status() const { return status(values); }
    void run() { CreateMod(xmlPath(), mods(), values, options); }

    // A fleet of two types, written.
    void writtenFleet()
    {
        flagship = addShip(editing, kFlaggschiff).lfnr;
        loadGood(editing, flagship, kHolz);
        const QString clipper = addShip(editing, kKlipper).lfnr;
        loadGood(editing, clipper, kFische);
        run();
        ASSERT_EQ(status().state, ModState::Current) << status().text.toStdString();
    }

    void expectOutOfDate(const QStringList& parts) const
    {
        const ModStatus now = status();
        EXPECT_EQ(now.state, ModState::OutOfDate) << now.text.toStdString();
        EXPECT_EQ(now.changedParts, parts);
    }

    WorkingFiles editing{xmlPath()};
    ModWriterOptions options;
    StartConditionTexts values{QStringLiteral("120"), QStringLiteral("80000"), QStringLiteral("60000"),
                               QStringLiteral("30000")};
    QString flagship;
};

TEST_F(ModStatusTest, NothingWrittenAndFoldersWithoutRecord)
{
    EXPECT_EQ(status().state, ModState::NoneWritten);
    EXPECT_EQ(status().text, QStringLiteral("Es wurde noch keine Modifikation erzeugt."));
    // A player's own folder with the tag is no output of a run.
    QDir().mkpath(mods() + QStringLiteral("/[StartShips] meine Notizen"));
    EXPECT_EQ(status().state, ModState::NoneWritten);
    // Folders from an older working folder, which kept no record.
    makeOurFolder(mods() + QStringLiteral("/[StartShips] Values"));
    const ModStatus unknown = status();
    EXPECT_EQ(unknown.state, ModState::Unknown);
    EXPECT_EQ(unknown.folders,
              (QStringList{QStringLiteral("[StartShips] Values"), QStringLiteral("[StartShips] meine Notizen")}));
    EXPECT_EQ(modStateKey(unknown.state), QStringLiteral("unknown"));
}

TEST_F(ModStatusTest, OutOfDateAfterEachKindOfChangeAndCurrentAgainAfterUndo)
{
    writtenFleet();
    const EditHistory history(xmlPath());
    // The run ended the history; what follows starts a new one.
    EXPECT_FALSE(QFileInfo::exists(EditHistory::folderOf(xmlPath())));

    loadGood(editing, flagship, kKohle);
    expectOutOfDate({QStringLiteral("fleet")});
    EXPECT_EQ(status().text,
              QStringLiteral("Die Modifikationen im Spiel sind veraltet: Die Flotte wurde seit dem "
                             "letzten Erzeugen geändert."));
    ASSERT_EQ(history.undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(status().state, ModState::Current);

    // A type of the fleet: its asset; a new capacity rewrites the cargo as well.
    changeSpeed(editing, kKlipper, 11);
    expectOutOfDate({QStringLiteral("shipTypes")});
    changeStackLimit(editing, kFlaggschiff, 300);
    expectOutOfDate({QStringLiteral("fleet"), QStringLiteral("shipTypes")});
    EXPECT_EQ(status().text,
              QStringLiteral("Die Modifikationen im Spiel sind veraltet: Die Flotte und ein "
                             "Schiffstyp wurden seit dem letzten Erzeugen geändert."));
    ASSERT_EQ(history.undo().outcome, EditHistory::Outcome::Done);
    ASSERT_EQ(history.undo().outcome, EditHistory::Outcome::Done);
    EXPECT_EQ(status().state, ModState::Current);

    // A type outside the fleet writes nothing.
    changeSpeed(editing, kKanonenboot, 50);
    EXPECT_EQ(status().state, ModState::Current);

    // Other start values in the boxes.
    StartConditionTexts typed = values;
    typed.startMoneySpare = QStringLiteral("30001");
    EXPECT_EQ(status(typed).state, ModState::OutOfDate);
    EXPECT_EQ(status(typed).changedParts, QStringList{QStringLiteral("startValues")});
    // The run stored its values: read back as the boxes show them, they are the same.
    EXPECT_EQ(status(storedStartConditionTexts(files())).state, ModState::Current);
}

TEST_F(ModStatusTest, FoldersChangedOrRemovedByHand)
{
    writtenFleet();
    const QString valuesFolder = mods() + QStringLiteral("/[StartShips] Values");
    const QString flagshipFolder = mods() + QStringLiteral("/[StartShips] Flaggschiff");

    // A file edited (its size changes).
    const QString descriptor = flagshipFolder + QStringLiteral("/modinfo.json");
    const QByteArray original = readBytes(descriptor);
    writeBytes(descriptor, original + "\n");
    ModStatus now = status();
    EXPECT_EQ(now.state, ModState::ChangedByHand);
    EXPECT_EQ(now.changedFolders, QStringList{QStringLiteral("[StartShips] Flaggschiff")});
    EXPECT_TRUE(now.text.contains(QStringLiteral("»[StartShips] Flaggschiff« wurde verändert")))
        << now.text.toStdString();

    // Written again: current; then a file added by hand.
    run();
    EXPECT_EQ(status().state, ModState::Current);
    writeBytes(flagshipFolder + QStringLiteral("/data/notes.txt"), "mine");
    EXPECT_EQ(status().changedFolders, QStringList{QStringLiteral("[StartShips] Flaggschiff")});
    run();

    // A folder removed, another put beside them.
    QDir(valuesFolder).removeRecursively();
    makeOurFolder(mods() + QStringLiteral("/[StartShips] Galeone"));
    QDir().mkpath(mods() + QStringLiteral("/[StartShips] meine Notizen")); // a player's, not counted
    now = status();
    EXPECT_EQ(now.state, ModState::ChangedByHand);
    EXPECT_EQ(now.missingFolders, QStringList{QStringLiteral("[StartShips] Values")});
    EXPECT_EQ(now.foreignFolders, QStringList{QStringLiteral("[StartShips] Galeone")});
    EXPECT_EQ(modStateKey(now.state), QStringLiteral("changed"));
    // Even with the working files changed as well, the hand-made change is what counts.
    loadGood(editing, flagship, kKohle);
    EXPECT_EQ(status().state, ModState::ChangedByHand);
}

// The values mod carries the working folder's Values.png, which a player
// may replace: another picture makes the mods out of date, and a run, which
// would otherwise find nothing to do, writes it. A record of an earlier
// version holds no digest of the picture and is not judged by it.
TEST_F(ModStatusTest, AReplacedValuesPictureIsOutOfDateUntilWritten)
{
    writtenFleet();
    const QString picturePath = xmlPath() + QStringLiteral("Values.png");
    const QByteArray first = readBytes(picturePath);
    const QByteArray replacement = picture(QStringLiteral("icon_ship_clipper"));
    ASSERT_NE(replacement, first);

    writeBytes(picturePath, replacement);
    expectOutOfDate({QStringLiteral("valuesPicture")});
    EXPECT_EQ(status().text,
              QStringLiteral("Die Modifikationen im Spiel sind veraltet: Das Bild der Startwerte (Values.png) wurde "
                             "seit dem letzten Erzeugen geändert."));
    bool unchanged = true;
    options.unchanged = &unchanged;
    run();
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(status().state, ModState::Current);
    const QJsonObject descriptor =
        QJsonDocument::fromJson(readBytes(mods() + QStringLiteral("/[StartShips] Values/modinfo.json"))).object();
    EXPECT_EQ(QByteArray::fromBase64(descriptor.value(QStringLiteral("Image")).toString().toLatin1()), replacement);

    // The first picture back differs from the last run's as well; a missing one too.
    writeBytes(picturePath, first);
    expectOutOfDate({QStringLiteral("valuesPicture")});
    QFile::remove(picturePath);
    expectOutOfDate({QStringLiteral("valuesPicture")});
    writeBytes(picturePath, replacement);
    EXPECT_EQ(status().state, ModState::Current);

    // An earlier version's record.
    QJsonObject record = QJsonDocument::fromJson(readBytes(xmlPath() + kModRunRecordName)).object();
    QJsonObject inputs = record.value(QStringLiteral("inputs")).toObject();
    ASSERT_TRUE(inputs.contains(QStringLiteral("valuesPicture")));
    inputs.remove(QStringLiteral("valuesPicture"));
    record.insert(QStringLiteral("inputs"), inputs);
    writeBytes(xmlPath() + kModRunRecordName, QJsonDocument(record).toJson());
    writeBytes(picturePath, first);
    EXPECT_EQ(status().state, ModState::Current);
}

TEST_F(ModStatusTest, TheRecordIsPartOfTheRunsOwnChange)
{
    addShip(editing, kFlaggschiff);
    QStringList replaced;
    FileTransaction::setObserver([&replaced](const FileTransaction& t, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeJournal)
            for (const QString& path : t.replacedFiles())
                replaced << QFileInfo(path).fileName();
    });
    run();
    FileTransaction::setObserver(nullptr);
    EXPECT_TRUE(replaced.contains(kModRunRecordName)) << replaced.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(replaced.contains(QStringLiteral("CurrFiles.xml")));

    // A run that fails leaves the record of the last successful one.
    writeBytes(xmlPath() + kModRunRecordName, "earlier");
    options.beforeCommitStep = [](ModCommitStep step, int) {
        if (step == ModCommitStep::WriteRunRecord)
            throw Error(QStringLiteral("injected"));
    };
    EXPECT_THROW(run(), Error);
    EXPECT_EQ(readBytes(xmlPath() + kModRunRecordName), QByteArray("earlier"));
}

TEST_F(ModStatusTest, ADamagedRecordMeansUnknownAndTheFullResetMeansNone)
{
    writtenFleet();
    writeBytes(xmlPath() + kModRunRecordName, "{ not json");
    EXPECT_EQ(status().state, ModState::Unknown);
    EXPECT_TRUE(status().text.contains(kModRunRecordName)) << status().text.toStdString();

    run();
    EXPECT_EQ(status().state, ModState::Current);
    fullReset(prgPath(), mods());
    EXPECT_FALSE(QFileInfo::exists(xmlPath() + kModRunRecordName));
    EXPECT_EQ(status().state, ModState::NoneWritten);
}

} // namespace
