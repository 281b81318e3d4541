// SPDX-License-Identifier: GPL-3.0-or-later
// Broken working files at start: found with their reason, replaced by the
// delivered ones, never deleted, and intact files left alone.
#include "TestSupport.h"

#include "data/WorkingFiles.h"
#include "startup/DataPack.h"
#include "startup/WorkingFolderRepair.h"

#include <QDir>
#include <QTemporaryDir>

using namespace larkspool;
using larkspool::test::datapackDir;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

// Each ProgramFolder owns a fresh temporary folder that is removed together with the object. The
// constructor expects Build on that folder not to throw, and files() points WorkingFiles at its
// XMLF subfolder.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString prg() const { return dir.path() + QStringLiteral("/"); }
    WorkingFiles files() const { return WorkingFiles(prg() + QStringLiteral("XMLF")); }
    ProgramFolder() { EXPECT_NO_THROW(Build(prg())); }
};

} // namespace

TEST(WorkingFolderRepair, FindsMissingAndUnparsableFilesWithTheirReason)
{
    ProgramFolder program;
    const WorkingFiles files = program.files();
    // The freshly built folder has nothing broken, so both findings below come only from the two
    // edits that follow.
    EXPECT_TRUE(findBrokenWorkingFiles(files).isEmpty());

    QFile::remove(files.path(WorkingFile::ShipsOrg));
    // The NewSpare element is never closed, so Properties.xml exists but cannot be parsed, while
    // ShipsOrg.xml is simply gone.
    writeBytes(files.path(WorkingFile::Properties), "<Properties><NewSpare>1</Properties>");
    const QList<BrokenWorkingFile> broken = findBrokenWorkingFiles(files);
    ASSERT_EQ(broken.size(), 2);
    // The order is pinned as ShipsOrg before Properties, and each reason must name its own file.
    EXPECT_EQ(broken[0].file, WorkingFile::ShipsOrg);
    EXPECT_TRUE(broken[0].reason.contains(QStringLiteral("ShipsOrg.xml")));
    EXPECT_EQ(broken[1].file, WorkingFile::Properties);
    EXPECT_TRUE(broken[1].reason.contains(QStringLiteral("Properties.xml")));
    EXPECT_TRUE(broken[1].reason.contains(QStringLiteral("Zeile 1")));
}

TEST(WorkingFolderRepair, RestoresOnlyBrokenFilesAndKeepsThemBeside)
{
    ProgramFolder program;
    const WorkingFiles files = program.files();
    const QByteArray myFleet = "<?xml version=\"1.0\"?>\r\n<ShipList>\r\n\t<Standard/>\r\n</ShipList>\r\n";
    const QByteArray brokenShips = "<AssetList><Asset>";
    writeBytes(files.path(WorkingFile::StartShips), myFleet);
    writeBytes(files.path(WorkingFile::Ships), brokenShips);
    // With StartShips valid, Ships unparsable and Products missing, exactly two files count as
    // broken.
    QFile::remove(files.path(WorkingFile::Products));

    const QList<BrokenWorkingFile> broken = findBrokenWorkingFiles(files);
    ASSERT_EQ(broken.size(), 2);
    // Even with an empty third argument, both broken files must come back equal to the copies in
    // datapackDir(), as the comparisons below require.
    ASSERT_NO_THROW(restoreBrokenWorkingFiles(files, broken, QByteArray()));

    EXPECT_TRUE(findBrokenWorkingFiles(files).isEmpty());
    EXPECT_EQ(readBytes(files.path(WorkingFile::Ships)), readBytes(datapackDir() + QStringLiteral("/Ships.xml")));
    EXPECT_EQ(readBytes(files.path(WorkingFile::Products)), readBytes(datapackDir() + QStringLiteral("/Products.xml")));
    // The intact fleet stays; the broken catalogue is kept under a new name.
    EXPECT_EQ(readBytes(files.path(WorkingFile::StartShips)), myFleet);
    // The unparsable file is kept exactly once, under its own name plus ".defekt-" and a suffix,
    // and its broken bytes are unchanged.
    const QStringList kept = QDir(files.folder()).entryList({QStringLiteral("Ships.xml.defekt-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readBytes(files.folder() + kept.first()), brokenShips);
    // A missing file has nothing to keep, so no copy of Products.xml may appear.
    EXPECT_TRUE(QDir(files.folder()).entryList({QStringLiteral("Products.xml.defekt-*")}, QDir::Files).isEmpty());
}

TEST(WorkingFolderRepair, AnUnusableDataPackChangesNothing)
{
    ProgramFolder program;
    const WorkingFiles files = program.files();
    const QByteArray brokenShips = "<AssetList>";
    writeBytes(files.path(WorkingFile::Ships), brokenShips);
    try {
        restoreBrokenWorkingFiles(files, findBrokenWorkingFiles(files), QByteArray("not a zip"));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The message is expected to begin with "EZipException" run directly into the text about
        // the data pack.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("EZipExceptionDas Datenpaket")))
            << error.message().toStdString();
    }
    // A failed restore changes nothing: the broken Ships.xml keeps its bytes and no ".defekt-"
    // copy is left in the folder.
    EXPECT_EQ(readBytes(files.path(WorkingFile::Ships)), brokenShips);
    EXPECT_TRUE(QDir(files.folder()).entryList({QStringLiteral("*.defekt-*")}, QDir::Files).isEmpty());
}
