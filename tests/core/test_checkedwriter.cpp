// SPDX-License-Identifier: GPL-3.0-or-later
// The checked writer: every failing call of a write (creating the temporary
// file, writing, syncing, closing, renaming) leaves the original file as it
// was and no temporary file behind, and says in German which file and why.
// The faults are injected through the writer's test seam, so the test runs
// the same as root and on any disk.
#include "TestSupport.h"

#include "data/Error.h"
#include "data/FileFaults.h"
#include "data/FileIO.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cerrno>

using namespace larkspool;
using namespace larkspool::test;
using platform_files::Call;

namespace {

// Runs writeFileAtomically while file_faults makes the nth call of a chosen kind fail with a
// chosen errno. It then checks that the target keeps its old bytes, that no second entry is left
// in the folder, and that the thrown Error names the file and the cause in German. The fault
// strikes once; a repeat of the same write succeeds. SetUp and TearDown both clear the faults, so
// no leftover fault or call count reaches another test. Each test gets a fresh QTemporaryDir. The
// fixture also checks platform_files::listFiles against Qt's own listing, and checks which path
// platform_files::syncFiles names when flushing fails.
class CheckedWriter : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp stops the test body, so no test runs against a missing folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file_faults::clear();
    }
    // Clearing here too means a fault that a test injected but never triggered cannot strike in
    // the next test.
    void TearDown() override { file_faults::clear(); }

    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QStringList entries() const
    {
        // Hidden and system entries are included, so a leftover temporary file shows up as an
        // extra name. Sorting by name makes the lists comparable with fixed QStringLists.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The message of the Error the write throws, or a failure of the test.
    QString failingWrite(const QString& target, const QByteArray& bytes)
    {
        // Only Error is caught; any other exception escapes and fails the test through googletest.
        try {
            writeFileAtomically(target, bytes);
        } catch (const Error& error) {
            return error.message();
        }
        // The empty string returned after the non-fatal failure also makes the caller's checks on
        // the message fail.
        ADD_FAILURE() << "the write did not fail";
        return {};
    }

    QTemporaryDir dir;
};

// Pairs an errno with the German phrase the message must contain for it. EDQUOT is listed only
// where the platform defines it.
struct ErrnoCase
{
    int error;
    const char* phrase;
};

// clang-format off
const ErrnoCase kErrnoCases[] = {
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr"},
    {EIO, "Ein-/Ausgabefehler"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Zugriff verweigert"},
    {EROFS, "Der Datenträger ist schreibgeschützt"},
#ifdef EDQUOT
    {EDQUOT, "Das Speicherkontingent auf dem Datenträger ist erschöpft"},
#endif
};
// clang-format on

const Call kWriteCalls[] = {Call::Create, Call::Write, Call::Sync, Call::Close, Call::Rename};

// Gives the call's name for SCOPED_TRACE. The "?" fallback covers a value outside the listed
// enumerators.
const char* callName(Call call)
{
    switch (call) {
    case Call::Create:
        return "create";
    case Call::Write:
        return "write";
    case Call::Sync:
        return "sync";
    case Call::Close:
        return "close";
    case Call::Rename:
        return "rename";
    case Call::SyncFolder:
        return "folder sync";
    case Call::Remove:
        return "remove";
    case Call::Probe:
        return "probe";
    }
    return "?";
}

} // namespace

// Covers every pair of the five write calls and the errno cases: 25 iterations, or 30 where EDQUOT
// exists. Each iteration restores the original first, because the previous one ended by writing
// the replacement.
TEST_F(CheckedWriter, AFailureAtAnyCallKeepsTheOriginalAndLeavesNoTemporaryFile)
{
    const QString target = path("StartShips.xml");
    const QByteArray original = "<ShipList>the user's fleet</ShipList>";
    const QByteArray replacement(100000, 'x');
    for (const Call call : kWriteCalls) {
        for (const ErrnoCase& c : kErrnoCases) {
            SCOPED_TRACE(std::string(callName(call)) + " fails with " + c.phrase);
            writeBytes(target, original);
            // Clearing after writeBytes makes the injected count start with the write under test.
            file_faults::clear();
            file_faults::inject(call, 1, c.error);

            const QString message = failingWrite(target, replacement);

            EXPECT_EQ(readBytes(target), original);
            // Exactly one entry: a temporary file left behind would be a second name.
            EXPECT_EQ(entries(), QStringList{QStringLiteral("StartShips.xml")});
            // The path is compared in native form, so on Windows the message shows backslashes.
            EXPECT_TRUE(
                message.startsWith(QStringLiteral("Die Datei »%1« kann nicht ").arg(QDir::toNativeSeparators(target))))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.phrase))) << message.toStdString();
            // Rejects a message that fell back to an untranslated generic system text.
            EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive));
            // The fault struck exactly once: the same write goes through now.
            writeFileAtomically(target, replacement);
            EXPECT_EQ(readBytes(target), replacement);
        }
    }
}

// The target never exists, so each iteration starts from an empty folder; a partial target or
// temporary file would make entries() non-empty.
TEST_F(CheckedWriter, AFailedFirstWriteLeavesNoFileAtAll)
{
    const QString target = path("CurrFiles.xml");
    for (const Call call : kWriteCalls) {
        SCOPED_TRACE(callName(call));
        file_faults::clear();
        file_faults::inject(call, 1, ENOSPC);
        const QString message = failingWrite(target, "<Files/>");
        EXPECT_TRUE(message.contains(QStringLiteral("kein Platz"))) << message.toStdString();
        EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CheckedWriter, TheNthWriteCallCanFail)
{
    // Three files written one after the other: only the second one's write fails.
    writeBytes(path("a.xml"), "old a");
    writeBytes(path("b.xml"), "old b");
    writeBytes(path("c.xml"), "old c");
    // The Write counter runs across files: a.xml's write is call 1, b.xml's is call 2 and fails,
    // c.xml's is call 3.
    file_faults::inject(Call::Write, 2, EIO);
    writeFileAtomically(path("a.xml"), "new a");
    EXPECT_TRUE(failingWrite(path("b.xml"), "new b").contains(QStringLiteral("Ein-/Ausgabefehler")));
    writeFileAtomically(path("c.xml"), "new c");
    EXPECT_EQ(readBytes(path("a.xml")), QByteArray("new a"));
    EXPECT_EQ(readBytes(path("b.xml")), QByteArray("old b"));
    EXPECT_EQ(readBytes(path("c.xml")), QByteArray("new c"));
    EXPECT_EQ(entries(), (QStringList{"a.xml", "b.xml", "c.xml"}));
    // The failed call counts too, which gives 3.
    EXPECT_EQ(file_faults::calls(Call::Write), 3);
}

// Once the rename is done the new content is in place; a failing sync of the
// folder afterwards must not claim that nothing was written.
TEST_F(CheckedWriter, AFailingFolderSyncAfterTheRenameIsNoFailure)
{
    const QString target = path("Properties.xml");
    writeBytes(target, "old");
    // The folder sync comes after the rename, so its failure must not roll anything back or throw.
    file_faults::inject(Call::SyncFolder, 1, EIO);
    EXPECT_NO_THROW(writeFileAtomically(target, "new"));
    EXPECT_EQ(readBytes(target), QByteArray("new"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Properties.xml")});
    // Shows that the folder sync was really attempted, so the test does not pass merely because no
    // sync happened.
    EXPECT_EQ(file_faults::calls(Call::SyncFolder), 1);
}

TEST_F(CheckedWriter, WritesTheBytesExactlyAndNothingElse)
{
    const QString target = path("Active.png");
    QByteArray bytes;
    // Because 7 is odd, i*7 truncated to a byte runs through all 256 byte values every 256 steps,
    // so zero and high bytes are written too.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7));
    writeBytes(target, "an older picture");
    writeFileAtomically(target, bytes);
    EXPECT_EQ(readBytes(target), bytes);
    // An empty array must still produce a file of size 0, not no file.
    writeFileAtomically(path("empty.txt"), QByteArray());
    EXPECT_TRUE(QFileInfo(path("empty.txt")).isFile());
    EXPECT_EQ(QFileInfo(path("empty.txt")).size(), 0);
    EXPECT_EQ(entries(), (QStringList{"Active.png", "empty.txt"}));
}

TEST_F(CheckedWriter, AFolderInThePlaceOfTheFileIsNamed)
{
    // A folder at the target path gives EISDIR's German text; the folder itself must stay
    // untouched.
    QDir(dir.path()).mkdir(QStringLiteral("Ships.xml"));
    const QString message = failingWrite(path("Ships.xml"), "<x/>");
    EXPECT_TRUE(message.contains(QStringLiteral("An dieser Stelle liegt ein Ordner"))) << message.toStdString();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Ships.xml")});
    // A missing parent folder gives the "fehlt" text of ENOENT.
    const QString missing = failingWrite(path("no/such/folder/x.xml"), "<x/>");
    EXPECT_TRUE(missing.contains(QStringLiteral("fehlt"))) << missing.toStdString();
}

// The listing of a folder's files gives what Qt's own listing gives, with
// the same sizes and times: nested and hidden files, an empty folder, links
// to a file, to a folder (not entered) and to nothing.
TEST_F(CheckedWriter, TheFileListingIsQtsListingWithSizesAndTimes)
{
    const QString root = path("tree");
    writeBytes(root + QStringLiteral("/modinfo.json"), "{}");
    writeBytes(root + QStringLiteral("/.hidden"), "h");
    writeBytes(root + QStringLiteral("/data/config/gui/texts_german.xml"), QByteArray(3000, 'x'));
    // The name is non-ASCII with a space, and the file is empty.
    writeBytes(root + QStringLiteral("/data/icon/Ä ö.png"), "");
    writeBytes(path("outside/far.txt"), "far away");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/data/empty")));
    {
        QFile picture(root + QStringLiteral("/data/icon/Ä ö.png"));
        ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
        // The time carries 789 milliseconds, so both listings must keep millisecond precision. The
        // block closes the file before anything is listed.
        ASSERT_TRUE(picture.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc()),
                                        QFileDevice::FileModificationTime));
    }
#ifndef Q_OS_WIN
    // Links are made only off Windows. They point to a file, to a folder outside the tree, and to
    // a path that does not exist.
    ASSERT_TRUE(QFile::link(path("outside/far.txt"), root + QStringLiteral("/link to a file")));
    ASSERT_TRUE(QFile::link(path("outside"), root + QStringLiteral("/data/link to a folder")));
    ASSERT_TRUE(QFile::link(path("nowhere"), root + QStringLiteral("/link to nothing")));
#endif
    const auto byQt = [&] {
        QStringList lines;
        // Without FollowSymlinks the iterator does not descend into the linked folder. Files and
        // Hidden limit the reference listing to non-folder entries, dot files included.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            lines << QStringLiteral("%1 %2 %3")
                         .arg(QDir(root).relativeFilePath(info.filePath()))
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
        // Both lists are sorted, because the two listings need not return entries in the same
        // order.
        lines.sort();
        return lines;
    }();
    QStringList listed;
    for (const platform_files::ListedFile& file : platform_files::listFiles(root))
        listed << QStringLiteral("%1 %2 %3").arg(file.relative).arg(file.size).arg(file.modifiedMs);
    listed.sort();
    EXPECT_EQ(listed, byQt);
    // Checks the picture against the time that was set, not only against Qt: both listings could
    // agree on a wrong value.
    EXPECT_TRUE(listed.contains(
        QStringLiteral("data/icon/Ä ö.png 0 %1")
            .arg(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc()).toMSecsSinceEpoch())))
        << listed.join(QLatin1Char('\n')).toStdString();
    // A missing root must give an empty list; a thrown exception would fail the test instead.
    EXPECT_TRUE(platform_files::listFiles(path("no such folder")).empty());
}

// Flushing a few entries or many (then on several threads at once): each
// file and folder is flushed, and of several that fail the first in the
// order given is named, files before folders.
TEST_F(CheckedWriter, FlushingNamesTheFirstEntryThatFailsInTheOrderGiven)
{
    for (const int count : {2, 40}) {
        SCOPED_TRACE(count);
        QStringList files;
        QStringList folders;
        for (int i = 0; i < count; ++i) {
            // Folders are named per count, for example flush2/f0 or flush40/f39, so the second
            // round does not meet the first one's files.
            const QString folder = dir.path() + QStringLiteral("/flush%1/f%2").arg(count).arg(i);
            ASSERT_TRUE(QDir().mkpath(folder));
            files << folder + QStringLiteral("/file");
            folders << folder;
            // Files are written without syncing, so the later syncFiles call has real work to
            // flush.
            ASSERT_FALSE(platform_files::writeNewFileUnsynced(files.last(), "bytes").failed());
        }
        QString failedPath;
        EXPECT_FALSE(platform_files::syncFiles(files, folders, &failedPath).failed());
        EXPECT_TRUE(failedPath.isEmpty());

        QStringList withGaps = files;
        // For count 2 both indices are 1, so one path gets ".gone" twice. For count 40 they are 20
        // and 39, and the expected name is index 20, the earlier one.
        withGaps[count / 2] += QStringLiteral(".gone");
        withGaps[count - 1] += QStringLiteral(".gone");
        platform_files::Failure failure = platform_files::syncFiles(withGaps, folders, &failedPath);
        EXPECT_EQ(failure.kind, platform_files::FailureKind::NotFound);
        EXPECT_EQ(failedPath, withGaps[count / 2]);

#ifndef Q_OS_WIN
        // Windows flushes no folder (its renames are written through), so
        // only elsewhere does a missing folder fail the flush.
        QStringList goneFolders = folders;
        // All files still exist, so the flush can fail only at folder index 1.
        goneFolders[1] += QStringLiteral(".gone");
        failure = platform_files::syncFiles(files, goneFolders, &failedPath);
        EXPECT_EQ(failure.kind, platform_files::FailureKind::NotFound);
        EXPECT_EQ(failedPath, goneFolders[1]);
#endif
    }
}

// Each errno passes through failureOf(Call::Write, ...) and fileErrorText. A code with no text of
// its own is shown with its number.
TEST(FileErrorTexts, EveryCauseIsWordedInGerman)
{
    struct Case
    {
        int error;
        const char* phrase;
    };
    // clang-format off
    const Case cases[] = {
        {ENOSPC, "Auf dem Datenträger ist kein Platz mehr"},
        {EIO, "Ein-/Ausgabefehler"},
        {EACCES, "Zugriff verweigert"},
        {EPERM, "Zugriff verweigert"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {ENOENT, "Die Datei oder der Ordner fehlt"},
        {EISDIR, "An dieser Stelle liegt ein Ordner"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
        {EBUSY, "Die Datei wird von einem anderen Programm benutzt"},
        {ENAMETOOLONG, "Der Pfad ist zu lang"},
        {EMFILE, "Zu viele geöffnete Dateien"},
        {ENOTEMPTY, "Der Ordner ist nicht leer"},
        {EXDEV, "Verschieben auf ein anderes Laufwerk ist nicht möglich"},
        {EFBIG, "Die Datei ist zu groß"},
#ifdef EDQUOT
        {EDQUOT, "Das Speicherkontingent auf dem Datenträger ist erschöpft"},
#endif
        {4711, "Systemfehler Nr. 4711"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QString text = fileErrorText(platform_files::failureOf(Call::Write, c.error));
        EXPECT_EQ(text, QString::fromUtf8(c.phrase)) << c.error;
    }
    // A Failure built from errno 0 is turned into a size mismatch. Its text states both sizes: 490
    // expected and 0 found.
    platform_files::Failure mismatch = platform_files::failureOf(Call::Sync, 0);
    mismatch.kind = platform_files::FailureKind::SizeMismatch;
    mismatch.expectedSize = 490;
    mismatch.actualSize = 0;
    EXPECT_EQ(fileErrorText(mismatch), QStringLiteral("Nach dem Schreiben von 490 Bytes enthält die Datei 0 Bytes"));
}
