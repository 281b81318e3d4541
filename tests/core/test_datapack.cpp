// Unpacking the data pack into the program folder: first start, over an
// existing working folder, leftovers, failures, hostile archives.
#include "TestSupport.h"
#include "Unprivileged.h"

#include "data/FileFaults.h"
#include "data/FileTransaction.h"
#include "startup/DataPack.h"
#include "startup/InterruptedChanges.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>

#include <unistd.h>

using namespace larkspool;
using larkspool::test::datapackDir;
using larkspool::test::readBytes;
using larkspool::test::writeBytes;

namespace {

struct Messages
{
    std::vector<std::pair<QString, QString>> shown;
    DataPackUi ui()
    {
        return {[this](const QString& title, const QString& text) { shown.emplace_back(title, text); }};
    }
};

// A ZIP archive built with libzip from name/content pairs, in this order.
QByteArray makeZip(const std::vector<std::pair<std::string, QByteArray>>& entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/t.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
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
    Messages messages;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prg = dir.path() + QStringLiteral("/prg/");
        QDir().mkpath(prg);
    }
    QString xmlf(const QString& name = QString()) const { return prg + QStringLiteral("XMLF/") + name; }
};

TEST_F(DataPackTest, FirstStartCreatesTheDeliveredFiles)
{
    const QMap<QString, QByteArray> delivered = filesBelow(datapackDir());
    ASSERT_FALSE(delivered.isEmpty());
    EXPECT_FALSE(workingFolderExists(prg));

    EXPECT_TRUE(Build(prg, messages.ui()));

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(workingFolderExists(prg));
    const QMap<QString, QByteArray> unpacked = filesBelow(xmlf());
    EXPECT_EQ(unpacked.keys(), delivered.keys());
    for (auto it = delivered.cbegin(); it != delivered.cend(); ++it)
        EXPECT_TRUE(unpacked.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
    EXPECT_EQ(QDir(prg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("XMLF")});
}

TEST_F(DataPackTest, OverAnExistingFolderReplacesItsFilesAndKeepsOthers)
{
    const QByteArray archive = makeZip({{"XMLF/Ships.xml", "<delivered/>"}, {"XMLF/Sub/Info.html", "<html/>"}});
    writeBytes(xmlf(QStringLiteral("Ships.xml")), "<changed by the user with a longer text/>");
    writeBytes(xmlf(QStringLiteral("Extra.txt")), "mine");

    EXPECT_TRUE(Build(prg, archive, messages.ui()));

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<delivered/>"));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Sub/Info.html"))), QByteArray("<html/>"));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Extra.txt"))), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

TEST_F(DataPackTest, LeftoverArchiveIsOverwrittenAndDeleted)
{
    writeBytes(prg + QStringLiteral("xmlf.zip"), makeZip({{"XMLF/Ships.xml", "<old crash leftover/>"}}));
    EXPECT_TRUE(Build(prg, makeZip({{"XMLF/Ships.xml", "<new/>"}}), messages.ui()));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<new/>"));
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

TEST_F(DataPackTest, UnwritableProgramFolderReportsBothSteps)
{
    if (!test::runsHereWithPermissionsEnforced())
        return;
    ASSERT_EQ(::chmod(QFile::encodeName(prg).constData(), 0555), 0);
    const auto restore = qScopeGuard([this] { ::chmod(QFile::encodeName(prg).constData(), 0755); });
    ASSERT_NE(::access(QFile::encodeName(prg).constData(), W_OK), 0) << "folder permissions are not enforced here";

    EXPECT_FALSE(Build(prg, messages.ui()));

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].first, QStringLiteral("Programmabbruch"));
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateErrorDie Datei")))
        << messages.shown[0].second.toStdString();
    EXPECT_EQ(messages.shown[1].first, QStringLiteral("Programmabbruch"));
    EXPECT_TRUE(messages.shown[1].second.startsWith(QStringLiteral("EZipExceptionDie Datei")))
        << messages.shown[1].second.toStdString();
    EXPECT_FALSE(workingFolderExists(prg));
}

// The same two failures without relying on permissions: a folder where the
// archive should be written.
TEST_F(DataPackTest, ArchiveThatCannotBeWrittenReportsBothSteps)
{
    QDir().mkpath(prg + QStringLiteral("xmlf.zip"));

    EXPECT_FALSE(Build(prg, messages.ui()));

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].first, QStringLiteral("Programmabbruch"));
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateErrorDie Datei")))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(messages.shown[0].second.contains(QStringLiteral("xmlf.zip")));
    EXPECT_TRUE(messages.shown[1].second.startsWith(QStringLiteral("EZipException")))
        << messages.shown[1].second.toStdString();
    EXPECT_FALSE(workingFolderExists(prg));
}

TEST_F(DataPackTest, WorkingFolderThatCannotBeCreatedStillDeletesTheArchive)
{
    writeBytes(prg + QStringLiteral("XMLF"), "a file in the way");

    EXPECT_FALSE(Build(prg, makeZip({{"XMLF/Ships.xml", "<x/>"}}), messages.ui()));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, QStringLiteral("Programmabbruch"));
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateErrorDer Ordner")))
        << messages.shown[0].second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
    EXPECT_EQ(readBytes(prg + QStringLiteral("XMLF")), QByteArray("a file in the way"));
}

TEST_F(DataPackTest, DamagedArchiveIsReported)
{
    EXPECT_FALSE(Build(prg, QByteArray("PK\x03\x04 this is not a zip archive"), messages.ui()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EZipExceptionDas Datenpaket")))
        << messages.shown[0].second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(prg + QStringLiteral("xmlf.zip")));
}

class HostileEntry : public DataPackTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(HostileEntry, RefusesTheWholeArchive)
{
    const QByteArray archive = makeZip({{"XMLF/Ships.xml", "<fine/>"}, {GetParam(), "evil"}});
    ASSERT_FALSE(archive.isEmpty()) << "libzip refused to build the test archive";

    EXPECT_FALSE(Build(prg, archive, messages.ui()));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, QStringLiteral("Programmabbruch"));
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EZipExceptionDas Datenpaket enthält")))
        << messages.shown[0].second.toStdString();
    // Nothing was written, not even the harmless entry before it.
    EXPECT_FALSE(QFileInfo::exists(xmlf(QStringLiteral("Ships.xml"))));
    EXPECT_EQ(filesBelow(dir.path()).keys(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/evil")));
}

INSTANTIATE_TEST_SUITE_P(DataPack, HostileEntry,
                         ::testing::Values("../evil", "XMLF/../../evil", "/evil", "/tmp/larkspool-evil",
                                           "XMLF\\..\\..\\evil", "C:/evil", "XMLF/C:evil", "evil",
                                           "XMLF/./evil", "XMLF//evil", "Other/evil"));

// ---- all files or none ------------------------------------------------------------

TEST_F(DataPackTest, AFailedFirstStartLeavesNoHalfWorkingFolder)
{
    // The archive is the first file written, the delivered files follow; the third one fails.
    file_faults::inject(platform_files::Call::Write, 4, ENOSPC);
    EXPECT_FALSE(Build(prg, messages.ui()));
    file_faults::clear();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateErrorDie Datei »")))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(messages.shown[0].second.contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr")));
    EXPECT_FALSE(workingFolderExists(prg));
    EXPECT_TRUE(QDir(prg).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The next start unpacks it as the first one should have.
    messages.shown.clear();
    EXPECT_TRUE(Build(prg, messages.ui()));
    EXPECT_EQ(filesBelow(xmlf()), filesBelow(datapackDir()));
}

TEST_F(DataPackTest, AFirstStartKilledHalfWayIsClearedAtTheNextStart)
{
    writeBytes(newWorkingFolderPath(prg) + QStringLiteral("/Ships.xml"), "<half/>");
    writeBytes(prg + QStringLiteral("xmlf.zip.larkspool-tmp-q1w2e3"), "half an archive");
    writeBytes(prg + QStringLiteral("xmlf.zip"), makeZip({{"XMLF/Ships.xml", "<from a killed Build/>"}}));
    writeBytes(prg + QStringLiteral("keep.txt"), "kept");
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
    const QMap<QString, QByteArray> mine{{"Ships.xml", "<my ships/>"},
                                         {"StartShips.xml", "<my fleet/>"},
                                         {"Properties.xml", "<my properties/>"}};
    const QMap<QString, QByteArray> delivered{{"Ships.xml", "<delivered ships/>"},
                                              {"StartShips.xml", "<delivered fleet/>"},
                                              {"Properties.xml", "<delivered properties/>"}};
    auto reset = [&] {
        for (auto it = mine.begin(); it != mine.end(); ++it)
            writeBytes(xmlf(it.key()), it.value());
    };

    // A failing rename of the second file: Build reports it, every file stays the user's.
    reset();
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            file_faults::inject(platform_files::Call::Rename, 1, EIO);
    });
    EXPECT_FALSE(Build(prg, archive, messages.ui()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateError"))) << messages.shown[0].second.toStdString();
    EXPECT_TRUE(messages.shown[0].second.contains(QStringLiteral("Ein-/Ausgabefehler")));
    EXPECT_EQ(filesBelow(xmlf()), mine);

    // Killed after the first file: the next start completes the restore.
    reset();
    FileTransaction::setObserver([](const FileTransaction&, const CommitPoint& point) {
        if (point.stage == CommitPoint::BeforeStep && point.step == 1)
            throw SimulatedKill{};
    });
    EXPECT_THROW(Build(prg, archive, messages.ui()), SimulatedKill);
    FileTransaction::setObserver(nullptr);
    EXPECT_TRUE(finishInterruptedChanges(prg));
    EXPECT_EQ(filesBelow(xmlf()), delivered);
    file_faults::clear();
}

// When the archive cannot be written, Build still unpacks a leftover
// xmlf.zip; the command line's variant changes nothing instead.
TEST_F(DataPackTest, AllOrNothingNeverUnpacksALeftoverArchive)
{
    writeBytes(xmlf(QStringLiteral("Ships.xml")), "<mine/>");
    const QByteArray leftover = makeZip({{"XMLF/Ships.xml", "<left over/>"}});

    writeBytes(prg + QStringLiteral("xmlf.zip"), leftover);
    file_faults::inject(platform_files::Call::Write, 1, ENOSPC);
    EXPECT_FALSE(BuildAllOrNothing(prg, messages.ui()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(QStringLiteral("EFCreateErrorDie Datei »")));
    EXPECT_TRUE(messages.shown[0].second.contains(QStringLiteral("kein Platz")));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<mine/>"));

    writeBytes(prg + QStringLiteral("xmlf.zip"), leftover);
    file_faults::inject(platform_files::Call::Write, 1, ENOSPC);
    EXPECT_FALSE(Build(prg, messages.ui()));
    EXPECT_EQ(readBytes(xmlf(QStringLiteral("Ships.xml"))), QByteArray("<left over/>"));
    file_faults::clear();
}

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
