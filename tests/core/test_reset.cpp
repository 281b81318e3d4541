// The full reset: working files back to the delivered state, the program's
// mod folders removed from the mods folder and nothing else.
#include "EditorFixture.h"

#include "data/Error.h"
#include "editor/Fleet.h"
#include "editor/FullReset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"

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

} // namespace
