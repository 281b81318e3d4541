// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking the data pack into the program folder: first start, over an
// existing working folder, leftovers, failures, hostile archives.
#include "TestSupport.h"
#include "Unprivileged.h"

#include "data/FileFaults.h"
#include "data/FileTransaction.h"
#include "startup/DataPack.h"
#include "startup/InterruptedChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>

using namespace larkspool;
using larkspool::test::datapackDir;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

// The lines of the error a data pack step throws, one per failed step; none
// when it succeeds.
template <typename Step>
QStringList failureLines(Step&& step)
{
    // Any exception other than Error escapes. This is why SimulatedKill below is expected with
    // EXPECT_THROW directly.
    try {
        step();
    } catch (const Error& error) {
        return error.message().split(QLatin1Char('\n'));
    }
    return {};
}

// A ZIP archive built with libzip from name/content pairs, in this order.
QByteArray makeZip(const std::vector<std::pair<std::string, QByteArray>>& entries)
{
    // The temporary folder and its archive are removed when the function returns, after the bytes
    // have been read.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/t.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto& [name, content] : entries) {
        // freep is 0, so libzip does not free content. The caller's entries outlive zip_close,
        // which is when the buffers are read.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry. UTF-8 encoding keeps
        // non-ASCII names intact.
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // After a failed add, the source still belongs to the caller. zip_discard then drops
            // the archive without writing it.
            zip_source_free(source);
            zip_discard(archive);
            // An empty result means libzip refused the entry. The hostile-name tests assert
            // against this.
            return {};
        }
    }
    if (zip_close(archive) != 0)
        return {};
    return readBytes(dir.path() + QStringLiteral("/t.zip"));
}

// Relative path -> content of every file below `folder`.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> result;
    // QMap keeps keys sorted, so comparing keys() compares sorted lists of relative paths with '/'
    // separators.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        result.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return result;
}

class DataPackTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString prg;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // prg ends in '/', so prg + "xmlf.zip" and xmlf() join paths without adding a separator.
        prg = dir.path() + QStringLiteral("/prg/");
        QDir().mkpath(prg);
    }
    // With no name, xmlf() is the working folder itself, with a trailing '/'.
    QString xmlf(const QString& name = QString()) const { return prg + QStringLiteral("XMLF/") + name; }
};

TEST_F(DataPackTest, FirstStartCreatesTheDeliveredFiles)
{
    const QMap<QString, QByteArray> delivered = filesBelow(datapackDir());
    ASSERT_FALSE(delivered.isEmpty());
    EXPECT_FALSE(workingFolderExists(prg));

    // Build without an archive unpacks the delivered data pack. The result is compared below with
    // datapackDir().
    EXPECT_EQ(failureLines([&] { Build(prg); }), QStringList());

    EXPECT_TRUE(workingFolderExists(prg));
    const QMap<QString, QByteArray> unpacked = filesBelow(xmlf());
    EXPECT_EQ(unpacked.keys(), delivered.keys());
    for (auto it = delivered.cbegin(); it != delivered.cend(); ++it)
        EXPECT_TRUE(unpacked.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
    // XMLF must be the only entry: the temporary archive is gone and no temporary file is left.
    EXPECT_EQ(QDir(prg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("XMLF")});
}

TEST_F(DataPackTest, OverAnExistingFolderReplacesItsFilesAndKeepsOthers)
{
    const QByteArray archive = makeZip({{"XMLF/Ships.xml", "<delivered/>"}, {"XMLF/Sub/Info.html", "<html/>"}});
    // The user's text is longer than the delivered one, so a tail left by an overwrite that did
    // not truncate would show.
    writeBytes(xmlf(QStringLiteral("Ships.xml")), "<changed by the user with a longer text/>");
    writeBytes(xmlf(QStringLiteral("Extra.txt")), "mine");

    EXPECT_EQ(failureLines([&] { Build(prg, archive); }), QStringList());

    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<delivered/>"));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Sub/Info.html"))), QByteArray("<html/>"));
    // A file the archive does not contain is kept.
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Extra.txt"))), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

TEST_F(DataPackTest, LeftoverArchiveIsOverwrittenAndDeleted)
{
    // A leftover archive from a crash must not be unpacked in place of the new one; it is
    // overwritten and then removed.
    writeBytes(prg + QStringLiteral("xmlf.zip"), makeZip({{"XMLF/Ships.xml", "<old crash leftover/>"}}));
    EXPECT_EQ(failureLines([&] { Build(prg, makeZip({{"XMLF/Ships.xml", "<new/>"}})); }), QStringList());
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<new/>"));
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

TEST_F(DataPackTest, UnwritableProgramFolderReportsBothSteps)
{
    // The test runs only where the helper reports that permissions are enforced.
    if (!test::runsHereWithPermissionsEnforced())
        return;
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(prg, readable));
    // The guard gives the owner write access again, so QTemporaryDir can remove the tree even when
    // an assertion fails.
    const auto restore =
        qScopeGuard([this, readable] { QFile::setPermissions(prg, readable | QFileDevice::WriteOwner); });
    ASSERT_FALSE(test::mayWriteInto(prg)) << "folder permissions are not enforced here";

    const QStringList shown = failureLines([&] { Build(prg); });

    // Two lines: writing the archive failed, then unpacking it failed. Each line begins with the
    // step's error kind, joined to its German text without a space.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateErrorDie Datei"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("EZipExceptionDie Datei"))) << shown[1].toStdString();
    EXPECT_FALSE(workingFolderExists(prg));
}

// The same two failures without relying on permissions: a folder where the
// archive should be written.
TEST_F(DataPackTest, ArchiveThatCannotBeWrittenReportsBothSteps)
{
    // A folder named xmlf.zip makes writing the archive fail whatever the permissions are.
    QDir().mkpath(prg + QStringLiteral("xmlf.zip"));

    const QStringList shown = failureLines([&] { Build(prg); });

    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateErrorDie Datei"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("xmlf.zip")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("EZipException"))) << shown[1].toStdString();
    EXPECT_FALSE(workingFolderExists(prg));
}

TEST_F(DataPackTest, WorkingFolderThatCannotBeCreatedStillDeletesTheArchive)
{
    // A plain file named XMLF blocks the working folder. Only that one step is reported, and the
    // file stays as it was.
    writeBytes(prg + QStringLiteral("XMLF"), "a file in the way");

    const QStringList shown = failureLines([&] { Build(prg, makeZip({{"XMLF/Ships.xml", "<x/>"}})); });

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateErrorDer Ordner"))) << shown[0].toStdString();
    // The archive is deleted even though unpacking failed.
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
    EXPECT_EQ(readBytes(prg + QStringLiteral("XMLF")), QByteArray("a file in the way"));
}

TEST_F(DataPackTest, DamagedArchiveIsReported)
{
    // The bytes are not a valid archive; the archive file is removed after the failure too.
    const QStringList shown = failureLines([&] { Build(prg, QByteArray("PK\x03\x04 this is not a zip archive")); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EZipExceptionDas Datenpaket"))) << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

// The data pack reports its progress after each file and never runs the
// event loop itself: an event posted before waits for the caller's loop, so
// no click can start a handler while the working files are being written.
TEST_F(DataPackTest, ReportsProgressWithoutRunningTheEventLoop)
{
    // argc is a variable because QCoreApplication keeps a reference to it.
    int argc = 1;
    char name[] = "test_datapack";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    bool delivered = false;
    // The queued call is only posted. It runs when some event loop processes events, so delivered
    // shows whether Build ran the loop.
    QMetaObject::invokeMethod(
        &application, [&delivered] { delivered = true; }, Qt::QueuedConnection);

    const QByteArray archive =
        makeZip({{"XMLF/Ships.xml", "<a/>"}, {"XMLF/Sub/Info.html", "<b/>"}, {"XMLF/Products.xml", "<c/>"}});
    int calls = 0;
    bool deliveredMeanwhile = false;
    // The callback records whether the posted event had run by the time of each progress report.
    Build(prg, archive, [&] {
        ++calls;
        deliveredMeanwhile = deliveredMeanwhile || delivered;
    });

    EXPECT_GE(calls, 3); // at least once for each file of the archive
    EXPECT_FALSE(deliveredMeanwhile);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Sub/Info.html"))), QByteArray("<b/>"));
    // Processing events now delivers the call, which shows it was pending all along and not lost.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered); // the event was there to be delivered by the caller's loop
}

// Parameterised by the archive entry name that must make the whole archive be refused.
class HostileEntry : public DataPackTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(HostileEntry, RefusesTheWholeArchive)
{
    // The harmless entry comes first, so unpacking while reading would already have written
    // Ships.xml.
    const QByteArray archive = makeZip({{"XMLF/Ships.xml", "<fine/>"}, {GetParam(), "evil"}});
    ASSERT_FALSE(archive.isEmpty()) << "libzip refused to build the test archive";

    const QStringList shown = failureLines([&] { Build(prg, archive); });

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EZipExceptionDas Datenpaket enthält"))) << shown[0].toStdString();
    // Nothing was written, not even the harmless entry before it.
    EXPECT_FALSE(QFileInfo::exists(xmlf(QStringLiteral("Ships.xml"))));
    // No file anywhere below the temporary folder, so neither the archive nor any entry was
    // written.
    EXPECT_EQ(filesBelow(dir.path()).keys(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/evil")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DataPack, HostileEntry,
                         ::testing::Values("../evil", "XMLF/../../evil", "/evil", "/tmp/larkspool-evil",
                                           "XMLF\\..\\..\\evil", "C:/evil", "XMLF/C:evil", "evil",
                                           "XMLF/./evil", "XMLF//evil", "Other/evil"));
// clang-format on

// Archives that would unpack to more than any data pack holds: refused from
// the archive's directory, before any entry is unpacked; nothing is written.
TEST_F(DataPackTest, OversizedEntriesAreRefusedBeforeUnpacking)
{
    // Zero bytes compress well, so each archive stays under 1 MiB while its entries unpack far
    // larger.
    const QByteArray fifteen(15 * 1024 * 1024, '\0');
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, QByteArray>> entries;
        const char* said;
    } cases[] = {
        {"one entry of 17 MiB",
         {{"XMLF/Ships.xml", "<fine/>"}, {"XMLF/Big.xml", QByteArray(17 * 1024 * 1024, '\0')}},
         "Der Eintrag »XMLF/Big.xml« des Datenpakets ist entpackt 17 MiB groß; erlaubt sind höchstens 16 MiB je Eintrag."},
        {"five entries of 15 MiB",
         {{"XMLF/A.xml", fifteen},
          {"XMLF/B.xml", fifteen},
          {"XMLF/C.xml", fifteen},
          {"XMLF/D.xml", fifteen},
          {"XMLF/E.xml", fifteen}},
         "Das Datenpaket ist entpackt größer als 64 MiB (beim Eintrag »XMLF/E.xml«)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray archive = makeZip(c.entries);
        ASSERT_FALSE(archive.isEmpty()) << "libzip refused to build the test archive";
        ASSERT_LT(archive.size(), 1024 * 1024); // small as a file, large only unpacked
        const QStringList shown = failureLines([&] { Build(prg, archive); });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EZipException") + QString::fromUtf8(c.said)))
            << shown[0].toStdString();
        EXPECT_EQ(filesBelow(dir.path()).keys(), QStringList());
    }
}

// ---- all files or none ------------------------------------------------------------

TEST_F(DataPackTest, AFailedFirstStartLeavesNoHalfWorkingFolder)
{
    // The archive is the first file written, the delivered files follow; the third one fails.
    file_faults::inject(platform_files::Call::Write, 4, ENOSPC);
    // Faults are cleared right after this Build, so the second Build below runs without them.
    const QStringList shown = failureLines([&] { Build(prg); });
    file_faults::clear();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateErrorDie Datei »"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr")));
    EXPECT_FALSE(workingFolderExists(prg));
    // The program folder must be fully empty: no archive, no temporary file, no half-built working
    // folder.
    EXPECT_TRUE(QDir(prg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The next start unpacks it as the first one should have.
    EXPECT_EQ(failureLines([&] { Build(prg); }), QStringList());
    EXPECT_EQ(filesBelow(xmlf()), filesBelow(datapackDir()));
}

TEST_F(DataPackTest, AFirstStartKilledHalfWayIsClearedAtTheNextStart)
{
    // Leaves what a killed first start can leave: a half-built new working folder, a temporary
    // archive, and a complete archive. keep.txt is unrelated.
    writeBytes(newWorkingFolderPath(prg) + QStringLiteral("/Ships.xml"), "<half/>");
    writeBytes(prg + QStringLiteral("xmlf.zip.larkspool-tmp-q1w2e3"), "half an archive");
    writeBytes(prg + QStringLiteral("xmlf.zip"), makeZip({{"XMLF/Ships.xml", "<from a killed Build/>"}}));
    writeBytes(prg + QStringLiteral("keep.txt"), "kept");
    // Returns false here; after the interrupted restore below it returns true. Every leftover goes
    // and the leftover archive is not unpacked.
    EXPECT_FALSE(finishInterruptedChanges(prg));
    EXPECT_EQ(QDir(prg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("keep.txt")});
    EXPECT_FALSE(workingFolderExists(prg));
}

TEST_F(DataPackTest, RestoringOverTheWorkingFolderIsAllOrNothing)
{
    const QByteArray archive = makeZip({{"XMLF/Ships.xml", "<delivered ships/>"},
                                        {"XMLF/StartShips.xml", "<delivered fleet/>"},
                                        {"XMLF/Properties.xml", "<delivered properties/>"}});
    const QMap<QString, QByteArray> mine{
        {"Ships.xml", "<my ships/>"}, {"StartShips.xml", "<my fleet/>"}, {"Properties.xml", "<my properties/>"}};
    const QMap<QString, QByteArray> delivered{{"Ships.xml", "<delivered ships/>"},
                                              {"StartShips.xml", "<delivered fleet/>"},
                                              {"Properties.xml", "<delivered properties/>"}};
    auto reset = [&] {
        for (auto it = mine.begin(); it != mine.end(); ++it)
            writeBytes(xmlf(it.key()), it.value());
    };

    // A failing rename of the second file: Build reports it, every file stays the user's.
    reset();
    // The rename fault is armed from the observer only when step 1 is about to run. The failure
    // therefore strikes in the middle of the commit, and all files must still hold the user's
    // bytes.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            file_faults::inject(platform_files::Call::Rename, 1, EIO);
    });
    const QStringList shown = failureLines([&] { Build(prg, archive); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateError"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Ein-/Ausgabefehler")));
    EXPECT_EQ(filesBelow(xmlf()), mine);

    // Killed after the first file: the next start completes the restore.
    reset();
    // The kill is thrown from inside the commit. It is not an Error, so it escapes failureLines'
    // handling and is expected directly.
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            throw SimulatedKill{};
    });
    EXPECT_THROW(Build(prg, archive), SimulatedKill);
    // The observer is removed before finishing, so the finish step is not killed again.
    FileTransaction::setObserver(nullptr);
    EXPECT_TRUE(finishInterruptedChanges(prg));
    EXPECT_EQ(filesBelow(xmlf()), delivered);
    // This fixture has no TearDown, so the test clears its own faults.
    file_faults::clear();
}

// When the archive cannot be written, Build still unpacks a leftover
// xmlf.zip; the command line's variant changes nothing instead.
TEST_F(DataPackTest, AllOrNothingNeverUnpacksALeftoverArchive)
{
    writeBytes(xmlf(QStringLiteral("Ships.xml")), "<mine/>");
    const QByteArray leftover = makeZip({{"XMLF/Ships.xml", "<left over/>"}});

    writeBytes(prg + QStringLiteral("xmlf.zip"), leftover);
    // Write call 1 is writing the archive, so that step fails while the leftover archive is still
    // on disk.
    file_faults::inject(platform_files::Call::Write, 1, ENOSPC);
    const QStringList shown = failureLines([&] { BuildAllOrNothing(prg); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("EFCreateErrorDie Datei »"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("kein Platz")));
    // BuildAllOrNothing leaves the user's file as it was, even with a leftover archive present.
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<mine/>"));

    writeBytes(prg + QStringLiteral("xmlf.zip"), leftover);
    file_faults::inject(platform_files::Call::Write, 1, ENOSPC);
    // With the same fault, Build reports the failed write and then unpacks the leftover archive.
    const QStringList unpackedLeftover = failureLines([&] { Build(prg); });
    ASSERT_EQ(unpackedLeftover.size(), 1);
    EXPECT_TRUE(unpackedLeftover[0].startsWith(QStringLiteral("EFCreateErrorDie Datei »")));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<left over/>"));
    file_faults::clear();
}

// Only names below exactly "XMLF/", matched case-sensitively, are accepted. Folder entries with a
// trailing '/' and names starting with ".." are allowed; a bare "XMLF", an "XMLF/.." entry and
// "xmlf/" are refused.
TEST(DataPackEntryNames, OnlyPlainNamesBelowXmlf)
{
    EXPECT_TRUE(isSafeDataPackEntry(QStringLiteral("XMLF/Ships.xml")));
    EXPECT_TRUE(isSafeDataPackEntry(QStringLiteral("XMLF/")));
    EXPECT_TRUE(isSafeDataPackEntry(QStringLiteral("XMLF/Sub/")));
    EXPECT_TRUE(isSafeDataPackEntry(QStringLiteral("XMLF/..hidden")));
    EXPECT_FALSE(isSafeDataPackEntry(QStringLiteral("XMLF")));
    EXPECT_FALSE(isSafeDataPackEntry(QStringLiteral("XMLF/..")));
    EXPECT_FALSE(isSafeDataPackEntry(QStringLiteral("xmlf/Ships.xml")));
}

} // namespace
