// SPDX-License-Identifier: GPL-3.0-or-later
// Where the working folder goes: beside the program in a folder of the user's
// own, in the per-user data folder for system folders, installed copies and
// folders the program cannot write to.
#include "TestSupport.h"

#include "startup/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace larkspool;
using larkspool::test::writeBytes;

namespace {

const QString kUserData = QStringLiteral("/home/player/.local/share/Larkspool");

struct FolderCase
{
    const char* programFolder;
    bool writable;        // what the write check would answer
    const char* expected; // nullptr: the per-user data folder
    bool checkAsked;      // whether the write check may be consulted at all
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.programFolder << (c.writable ? " (writable)" : " (not writable)");
}

class ChooseProgramFolder : public testing::TestWithParam<FolderCase>
{};

TEST_P(ChooseProgramFolder, KeepsTheProgramFolderOnlyWhereThePlayerOwnsIt)
{
    const FolderCase c = GetParam();
    QStringList asked;
    const QString chosen =
        ProgramPaths::chooseProgramFolder(QString::fromUtf8(c.programFolder), kUserData, [&](const QString& folder) {
            asked << folder;
            return c.writable;
        });
    EXPECT_EQ(chosen, c.expected ? QString::fromUtf8(c.expected) : kUserData);
    if (c.checkAsked)
        EXPECT_EQ(asked.size(), 1);
    else
        EXPECT_TRUE(asked.isEmpty()) << "the write check (a probe file) ran in " << asked.join(u' ').toStdString();
}

#if defined(Q_OS_WIN)
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ChooseProgramFolder, testing::Values(
    FolderCase{"C:/Program Files/Larkspool", true, "C:/Program Files/Larkspool", true},
    FolderCase{"C:/Program Files/Larkspool", false, nullptr, true},
    FolderCase{"D:/Games/Larkspool/", true, "D:/Games/Larkspool", true},
    FolderCase{"D:\\Games\\Larkspool", true, "D:/Games/Larkspool", true}));
// clang-format on
#else
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ChooseProgramFolder, testing::Values(
    // System folders: the user's folder even when writable (run as root).
    FolderCase{"/usr/bin", true, nullptr, false},
    FolderCase{"/usr/local/bin", true, nullptr, false},
    FolderCase{"/usr/games", true, nullptr, false},
    FolderCase{"/usr/local/games", true, nullptr, false},
    FolderCase{"/usr/lib/larkspool/bin", true, nullptr, false},
    FolderCase{"/opt", true, nullptr, false},
    FolderCase{"/opt/larkspool", true, nullptr, false},
    FolderCase{"/opt/Larkspool/bin", true, nullptr, false},
    FolderCase{"/bin", true, nullptr, false},
    FolderCase{"/snap/larkspool/12/bin", true, nullptr, false},
    FolderCase{"/usr/bin/", true, nullptr, false},
    FolderCase{"/home/player/../../usr/local/bin", true, nullptr, false},
    // Folders of the user's own: beside the program as long as it can write there.
    FolderCase{"/home/player/Larkspool", true, "/home/player/Larkspool", true},
    FolderCase{"/home/player/Larkspool/", true, "/home/player/Larkspool", true},
    FolderCase{"/home/player/Larkspool", false, nullptr, true},
    FolderCase{"/tmp/larkspool", true, "/tmp/larkspool", true},
    FolderCase{"/root/Larkspool", true, "/root/Larkspool", true},
    FolderCase{"/home/player/usr/bin", true, "/home/player/usr/bin", true},
    FolderCase{"/home/player/opt/larkspool", true, "/home/player/opt/larkspool", true},
    FolderCase{"/usrlocal/bin", true, "/usrlocal/bin", true},
    FolderCase{"/optional/larkspool", true, "/optional/larkspool", true},
    FolderCase{"/usr/../home/player/Larkspool", true, "/home/player/Larkspool", true},
    FolderCase{"/mnt/games/Larkspool", false, nullptr, true}));
// clang-format on
#endif

// A copy placed by the install rules at any prefix (a staging folder, ~/.local)
// is recognised by the metainfo file its prefix holds.
TEST(ProgramPaths, AnInstalledCopyUsesTheUserFolderWhereverItsPrefixLies)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const QString& prefix :
         {root.path() + QStringLiteral("/stage/usr"), root.path() + QStringLiteral("/home/.local")}) {
        const QString bin = prefix + QStringLiteral("/bin");
        ASSERT_TRUE(QDir().mkpath(bin));
        int asked = 0;
        const auto writable = [&asked](const QString&) {
            ++asked;
            return true;
        };
        EXPECT_FALSE(ProgramPaths::isInstalledCopy(bin));
        EXPECT_EQ(ProgramPaths::chooseProgramFolder(bin, kUserData, writable), bin) << bin.toStdString();
        EXPECT_EQ(asked, 1);

        writeBytes(prefix + QLatin1Char('/') + ProgramPaths::installedMarkerRelativePath(), "<component/>");
        asked = 0;
        EXPECT_TRUE(ProgramPaths::isInstalledCopy(bin));
        EXPECT_TRUE(ProgramPaths::isInstalledCopy(bin + QLatin1Char('/')));
        EXPECT_EQ(ProgramPaths::chooseProgramFolder(bin, kUserData, writable), kUserData) << bin.toStdString();
        EXPECT_EQ(asked, 0);
    }
    // The marker must be the metainfo file itself, not a folder of that name.
    const QString odd = root.path() + QStringLiteral("/odd");
    ASSERT_TRUE(QDir().mkpath(odd + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(odd + QLatin1Char('/') + ProgramPaths::installedMarkerRelativePath()));
    EXPECT_FALSE(ProgramPaths::isInstalledCopy(odd + QStringLiteral("/bin")));
}

// The Windows installer writes its marker beside the programs, wherever the
// player installs them (Program Files, %LOCALAPPDATA%\Programs, any folder):
// that copy keeps its working folder per user even where it could write beside
// itself; the same programs unpacked from the ZIP keep it beside themselves.
TEST(ProgramPaths, ACopyFromTheWindowsInstallerKeepsItsWorkingFolderPerUser)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const QString& name : {QStringLiteral("Program Files/Larkspool"), QStringLiteral("Programs/Larkspool"),
                                QStringLiteral("Spiele/Larkspool")}) {
        const QString folder = root.path() + QLatin1Char('/') + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        int asked = 0;
        const auto writable = [&asked](const QString&) {
            ++asked;
            return true;
        };
        // Unpacked: beside the program.
        EXPECT_FALSE(ProgramPaths::isInstalledCopy(folder));
        EXPECT_EQ(ProgramPaths::chooseProgramFolder(folder, kUserData, writable), folder);
        EXPECT_EQ(asked, 1);
        // Installed: the per-user folder, without a probe file in the program folder.
        writeBytes(folder + QLatin1Char('/') + ProgramPaths::setupMarkerFileName(), "[Setup]\r\n");
        asked = 0;
        EXPECT_TRUE(ProgramPaths::isInstalledCopy(folder));
        EXPECT_TRUE(ProgramPaths::isInstalledCopy(QDir::toNativeSeparators(folder) + QDir::separator()));
        EXPECT_EQ(ProgramPaths::chooseProgramFolder(folder, kUserData, writable), kUserData);
        EXPECT_EQ(asked, 0);
    }
    // A folder of the marker's name is no marker; a marker one level up does not count.
    const QString odd = root.path() + QStringLiteral("/odd");
    ASSERT_TRUE(QDir().mkpath(odd + QLatin1Char('/') + ProgramPaths::setupMarkerFileName()));
    EXPECT_FALSE(ProgramPaths::isInstalledCopy(odd));
    writeBytes(root.path() + QStringLiteral("/up/") + ProgramPaths::setupMarkerFileName(), "x");
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/up/bin")));
    EXPECT_FALSE(ProgramPaths::isInstalledCopy(root.path() + QStringLiteral("/up/bin")));
}

TEST(ProgramPaths, TheUserDataFolderIsTheLocalOneOnWindows)
{
    QCoreApplication::setApplicationName(QStringLiteral("Larkspool")); // as both programs do
    const QString folder = ProgramPaths::userDataFolder();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Larkspool"))) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
#if defined(Q_OS_WIN)
    // %LOCALAPPDATA%\Larkspool, not the roaming %APPDATA%.
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(folder.toLower(), QDir::cleanPath(local + QStringLiteral("/Larkspool")).toLower());
    const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    EXPECT_FALSE(folder.toLower().startsWith(roaming.toLower() + QLatin1Char('/')));
#else
    // The application data folder below the XDG data home.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    EXPECT_EQ(folder, QDir::cleanPath(dataHome + QStringLiteral("/Larkspool")));
#endif
}

TEST(ProgramPaths, TheInstalledMarkerIsTheMetainfoFileOfTheInstallRules)
{
    EXPECT_EQ(ProgramPaths::installedMarkerRelativePath(),
              QStringLiteral("share/metainfo/io.github.larkspool.Larkspool.metainfo.xml"));
}

TEST(ProgramPaths, TheWriteCheckTriesTheFolderAndLeavesNothingBehind)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/prg");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(ProgramPaths::canKeepWorkingFolder(folder));
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/XMLF")));
    EXPECT_TRUE(ProgramPaths::canKeepWorkingFolder(folder));

    // A folder that does not exist cannot take a file.
    EXPECT_FALSE(ProgramPaths::canKeepWorkingFolder(root.path() + QStringLiteral("/missing")));
    EXPECT_EQ(ProgramPaths::chooseProgramFolder(root.path() + QStringLiteral("/missing"), kUserData,
                                                &ProgramPaths::canKeepWorkingFolder),
              kUserData);
    EXPECT_EQ(ProgramPaths::chooseProgramFolder(folder, kUserData, &ProgramPaths::canKeepWorkingFolder),
              QDir::cleanPath(folder));
}

} // namespace
