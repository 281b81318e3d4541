// The full reset: working files back to the delivered state, the program's
// mod folders removed from the mods folder and nothing else.
#include "EditorFixture.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/FileTransaction.h"
#include "editor/Fleet.h"
#include "editor/FullReset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "startup/InterruptedChanges.h"

#include <cerrno>

using namespace larkspool;
using namespace larkspool::test;

namespace {

class ResetTest : public EditorFixture
{
protected:
    QString modPath() const { return prgPath() + QStringLiteral("game/mods"); }
    void makeFolder(const QString& name) const
    {
        QDir().mkpath(modPath() + QLatin1Char('/') + name + QStringLiteral("/data/config"));
        writeBytes(modPath() + QLatin1Char('/') + name + QStringLiteral("/modinfo.json"), "{}");
    }
    QStringList modEntries() const
    {
        return QDir(modPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }
    void changeEverything()
    {
        for (int i = 0; i < 10; ++i)
            addShip(files(), kFrachtschiff);
        NewStackLimit(files(), kFrachtschiff, 500);
        NewExpUp(files(), kFlaggschiff, true);
        storeStartConditions(files(), {{StartCondition::StartMoneySpare, 99999}});
    }
    DataPackUi quietUi() { return DataPackUi{[this](const QString&, const QString& text) { messages << text; }}; }
    QStringList messages;
};

TEST_F(ResetTest, RestoresWorkingFilesAndRemovesExactlyTheProgramsFolders)
{
    changeEverything();
    writeBytes(xmlPath() + QStringLiteral("Notes.txt"), "mine");
    for (const char* name : {"[StartShips] Frachtschiff", "[StartShips] Values", "Old [StartShips] copy",
                             "[Starter Ship] Frachtschiff", "[startships] Klipper", "[STARTSHIPS] Values",
                             "Other mod"})
        makeFolder(QString::fromUtf8(name));
    writeBytes(modPath() + QStringLiteral("/[StartShips] readme.txt"), "a file, not a folder");

    const FullResetResult result = fullReset(prgPath(), modPath(), quietUi());

    EXPECT_TRUE(result.dataPackRestored) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.removedFolders, (QStringList{QStringLiteral("Old [StartShips] copy"),
                                                  QStringLiteral("[StartShips] Frachtschiff"),
                                                  QStringLiteral("[StartShips] Values")}));
    EXPECT_EQ(modEntries(), (QStringList{QStringLiteral("Other mod"), QStringLiteral("[STARTSHIPS] Values"),
                                         QStringLiteral("[StartShips] readme.txt"),
                                         QStringLiteral("[Starter Ship] Frachtschiff"),
                                         QStringLiteral("[startships] Klipper")}));
    for (WorkingFile file : WorkingFiles::all()) {
        SCOPED_TRACE(WorkingFiles::fileName(file).toStdString());
        EXPECT_EQ(bytes(file), readBytes(datapackDir() + QLatin1Char('/') + WorkingFiles::fileName(file)));
    }
    EXPECT_EQ(readBytes(xmlPath() + QStringLiteral("Notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(readFleet(files()).empty());
    EXPECT_EQ(readStartConditions(files())[3].boxText, QStringLiteral("25000"));
}

TEST_F(ResetTest, WithoutModsFolderTheFilesAreStillRestored)
{
    changeEverything();
    const FullResetResult result = fullReset(prgPath(), modPath(), quietUi());
    EXPECT_TRUE(result.dataPackRestored);
    EXPECT_TRUE(result.removedFolders.isEmpty());
    EXPECT_FALSE(QDir(modPath()).exists());
    EXPECT_EQ(bytes(WorkingFile::Ships), readBytes(datapackDir() + QStringLiteral("/Ships.xml")));
    EXPECT_TRUE(fullReset(prgPath(), QString(), quietUi()).removedFolders.isEmpty());
}

TEST_F(ResetTest, FailedUnpackingStillRemovesTheFolders)
{
    makeFolder(QStringLiteral("[StartShips] Values"));
    int builds = 0;
    const FullResetResult result = fullReset([&builds] { ++builds; return false; }, modPath());
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(result.dataPackRestored);
    EXPECT_EQ(result.removedFolders, QStringList{QStringLiteral("[StartShips] Values")});
}

TEST_F(ResetTest, ALinkNamedLikeAModFolderLosesOnlyTheLink)
{
    const QString outside = prgPath() + QStringLiteral("precious");
    QDir().mkpath(outside);
    writeBytes(outside + QStringLiteral("/keep.txt"), "keep");
    QDir().mkpath(modPath());
    if (!QFile::link(outside, modPath() + QStringLiteral("/[StartShips] Link")))
        GTEST_SKIP() << "no symbolic links here";

    const QStringList removed = removeStartShipsFolders(modPath());
    EXPECT_EQ(removed, QStringList{QStringLiteral("[StartShips] Link")});
    EXPECT_TRUE(modEntries().isEmpty());
    EXPECT_EQ(readBytes(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

// ---- the reset as one change ----------------------------------------------------------

TEST_F(ResetTest, ACrashAtAnyPointIsFinishedByTheNextStartAndNoHalfFolderIsSeen)
{
    changeEverything();
    const QStringList ours{QStringLiteral("[StartShips] Frachtschiff"), QStringLiteral("[StartShips] Values")};
    QMap<WorkingFile, QByteArray> edited;
    for (WorkingFile file : WorkingFiles::all())
        edited.insert(file, bytes(file));

    // Nine delivered files, then the two folders.
    std::vector<CommitPoint> points{{CommitPoint::BeforeJournal, -1}};
    for (int step = 0; step < 11; ++step)
        points.push_back({CommitPoint::BeforeStep, step});
    points.push_back({CommitPoint::BeforeJournalRemoval, -1});

    for (const CommitPoint& at : points) {
        SCOPED_TRACE(testing::Message() << "stage " << at.stage << " step " << at.step);
        for (WorkingFile file : WorkingFiles::all())
            writeBytes(files().path(file), edited.value(file));
        for (const QString& name : ours)
            makeFolder(name);
        makeFolder(QStringLiteral("Other mod"));

        FileTransaction::setObserver([this, at](const FileTransaction&, const CommitPoint& point) {
            // Whatever the game loads (it skips names beginning with "-") holds its descriptor.
            for (const QString& name : modEntries())
                EXPECT_TRUE(name.startsWith(QLatin1Char('-'))
                            || QFileInfo::exists(modPath() + QLatin1Char('/') + name + QStringLiteral("/modinfo.json")))
                    << name.toStdString();
            if (point.stage == at.stage && point.step == at.step)
                throw SimulatedKill{};
        });
        EXPECT_THROW(fullReset(prgPath(), modPath(), quietUi()), SimulatedKill);
        FileTransaction::setObserver(nullptr);

        finishInterruptedChanges(prgPath());
        const bool done = at.stage != CommitPoint::BeforeJournal;
        for (WorkingFile file : WorkingFiles::all()) {
            const QByteArray delivered = readBytes(datapackDir() + QLatin1Char('/') + WorkingFiles::fileName(file));
            EXPECT_EQ(bytes(file), done ? delivered : edited.value(file)) << WorkingFiles::fileName(file).toStdString();
        }
        QStringList expected{QStringLiteral("Other mod")};
        if (!done)
            expected = QStringList{QStringLiteral("-larkspool-staging"), QStringLiteral("Other mod")} + ours;
        EXPECT_EQ(modEntries(), expected);
    }
}

TEST_F(ResetTest, AFolderThatCannotBeMovedChangesNothing)
{
    changeEverything();
    makeFolder(QStringLiteral("[StartShips] Frachtschiff"));
    makeFolder(QStringLiteral("[StartShips] Values"));
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    // The second folder's move (step 10, after nine files and one folder) is refused.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 10)
            file_faults::inject(platform_files::Call::Rename, 1, EACCES);
    });
    try {
        fullReset(prgPath(), modPath(), quietUi());
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("[StartShips] Values"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zugriff verweigert"))) << error.message().toStdString();
    }
    FileTransaction::setObserver(nullptr);
    file_faults::clear();
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_EQ(modEntries(), (QStringList{QStringLiteral("[StartShips] Frachtschiff"), QStringLiteral("[StartShips] Values")}));
    EXPECT_TRUE(QFileInfo::exists(modPath() + QStringLiteral("/[StartShips] Values/modinfo.json")));
}

TEST_F(ResetTest, StagingLeftoversAreRemoved)
{
    makeFolder(QStringLiteral("[StartShips] Values"));
    writeBytes(modPath() + QStringLiteral("/-larkspool-staging/new/[StartShips] Klipper/modinfo.json"), "{}");
    writeBytes(modPath() + QStringLiteral("/.larkspool-staging-Xy12ab/old/[StartShips] Klipper/modinfo.json"), "{}");
    const FullResetResult result = fullReset(prgPath(), modPath(), quietUi());
    EXPECT_EQ(result.removedFolders, QStringList{QStringLiteral("[StartShips] Values")});
    EXPECT_TRUE(QDir(modPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(modPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

TEST_F(ResetTest, AnUnreadableDataPackChangesNothingWhenAskedTo)
{
    changeEverything();
    makeFolder(QStringLiteral("[StartShips] Values"));
    const QByteArray fleet = bytes(WorkingFile::StartShips);
    FullResetOptions options;
    options.archive = "not a zip archive";
    options.stopWhenDataPackFails = true;
    bool refilled = false;
    options.afterWorkingFiles = [&refilled] { refilled = true; };
    const FullResetResult result = fullReset(prgPath(), modPath(), quietUi(), options);
    EXPECT_FALSE(result.dataPackRestored);
    EXPECT_TRUE(result.removedFolders.isEmpty());
    EXPECT_FALSE(refilled);
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_EQ(modEntries(), QStringList{QStringLiteral("[StartShips] Values")});

    // Without that wish (the window), the reset goes on with the files as they are.
    options.stopWhenDataPackFails = false;
    const FullResetResult goneOn = fullReset(prgPath(), modPath(), quietUi(), options);
    EXPECT_FALSE(goneOn.dataPackRestored);
    EXPECT_EQ(goneOn.removedFolders, QStringList{QStringLiteral("[StartShips] Values")});
    EXPECT_TRUE(refilled);
    EXPECT_EQ(bytes(WorkingFile::StartShips), fleet);
    EXPECT_TRUE(modEntries().isEmpty());
}

} // namespace
