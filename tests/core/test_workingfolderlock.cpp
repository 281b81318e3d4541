// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time: the lock on the program folder excludes every other
// holder until it is released, nests within one process, and a commit
// refuses a file that changed after the operation read it.
#include "TestSupport.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/FileLock.h"
#include "data/FileTransaction.h"
#include "data/WorkingFolderLock.h"

#include <QTemporaryDir>

#include <chrono>
#include <optional>

using namespace larkspool;
using namespace larkspool::test;
using namespace std::chrono_literals;

namespace {

// A second holder of the lock file, as another process would hold it.
struct OtherHolder
{
    platform_files::LockHandle handle = platform_files::kNoLock;
    explicit OtherHolder(const QString& folder)
    {
        EXPECT_FALSE(
            platform_files::openLockFile(folder + QLatin1Char('/') + WorkingFolderLock::lockFileName(), &handle)
                .failed());
    }
    bool tryTake()
    {
        bool taken = false;
        EXPECT_FALSE(platform_files::tryLockFile(handle, &taken).failed());
        return taken;
    }
    ~OtherHolder() { platform_files::closeLockFile(handle); }
};

} // namespace

TEST(WorkingFolderLock, ExcludesOtherHoldersUntilReleasedAndNests)
{
    QTemporaryDir dir;
    {
        const WorkingFolderLock outer(dir.path());
        {
            const WorkingFolderLock inner(dir.path()); // nested: no waiting on itself
            OtherHolder other(dir.path());
            EXPECT_FALSE(other.tryTake());
        }
        OtherHolder other(dir.path());
        EXPECT_FALSE(other.tryTake()) << "the inner scope released the outer one's lock";
        EXPECT_TRUE(WorkingFolderLock::held());
    }
    EXPECT_FALSE(WorkingFolderLock::held());
    OtherHolder other(dir.path());
    EXPECT_TRUE(other.tryTake());
}

TEST(WorkingFolderLock, WaitsBoundedAndSaysWhy)
{
    QTemporaryDir dir;
    OtherHolder other(dir.path());
    ASSERT_TRUE(other.tryTake());
    try {
        const WorkingFolderLock lock(dir.path(), 50ms);
        FAIL() << "the lock was taken while another holder had it";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("anderes Larkspool-Programm")))
            << error.message().toStdString();
    }
    EXPECT_FALSE(WorkingFolderLock::held());
}

TEST(WorkingFolderLock, CommitRefusesAFileChangedAfterItWasRead)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/XMLF");
    const QString a = folder + QStringLiteral("/a.xml");
    const QString b = folder + QStringLiteral("/b.xml");
    writeBytes(a, "a1");
    writeBytes(b, "b1");
    const WorkingFolderLock lock(dir.path());
    EXPECT_EQ(readFile(a), "a1");
    writeBytes(a, "a-by-another-program");
    FileTransaction change(folder);
    change.replaceFile(a, "a2");
    change.replaceFile(b, "b2");
    try {
        change.commit();
        FAIL() << "a file changed meanwhile was overwritten";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("zwischenzeitlich"))) << error.message().toStdString();
    }
    EXPECT_EQ(readBytes(a), "a-by-another-program");
    EXPECT_EQ(readBytes(b), "b1");

    // What this process wrote itself counts as read: a second change of the
    // same files in the same scope goes through.
    EXPECT_EQ(readFile(b), "b1");
    FileTransaction first(folder);
    first.replaceFile(b, "b2");
    first.commit();
    FileTransaction second(folder);
    second.replaceFile(b, "b3");
    second.commit();
    EXPECT_EQ(readBytes(b), "b3");
}

// While the player is asked, another process may take the lock and change a
// file; afterwards the lock is this process's again, and a change built on
// what was read before the question is refused instead of overwriting.
TEST(WorkingFolderLock, GivenUpForAQuestionAndTakenAgainWithTheReadsKept)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/XMLF");
    const QString a = folder + QStringLiteral("/a.xml");
    writeBytes(a, "a1");
    const WorkingFolderLock lock(dir.path());
    EXPECT_EQ(readFile(a), "a1");
    bool asked = false;
    WorkingFolderLock::releasedWhile([&] {
        asked = true;
        OtherHolder other(dir.path());
        ASSERT_TRUE(other.tryTake()) << "the lock was kept while asking";
        writeBytes(a, "a-by-another-program");
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(WorkingFolderLock::held());
    {
        OtherHolder other(dir.path());
        EXPECT_FALSE(other.tryTake()) << "the lock was not taken again after the question";
    }
    FileTransaction change(folder);
    change.replaceFile(a, "a2");
    EXPECT_THROW(change.commit(), Error);
    EXPECT_EQ(readBytes(a), "a-by-another-program");

    // Taken again only within the wait limit: a holder that stays makes it fail.
    std::optional<OtherHolder> stays;
    try {
        qputenv("LARKSPOOL_LOCK_WAIT_MS", "50");
        WorkingFolderLock::releasedWhile([&] {
            stays.emplace(dir.path());
            EXPECT_TRUE(stays->tryTake());
        });
        qunsetenv("LARKSPOOL_LOCK_WAIT_MS");
        FAIL() << "the lock was taken again although another holder had it";
    } catch (const Error& error) {
        qunsetenv("LARKSPOOL_LOCK_WAIT_MS");
        EXPECT_TRUE(error.message().contains(QStringLiteral("anderes Larkspool-Programm")))
            << error.message().toStdString();
    }
}

// Without a lock held, the question just runs.
TEST(WorkingFolderLock, AQuestionWithoutTheLockJustRuns)
{
    QTemporaryDir dir;
    bool asked = false;
    WorkingFolderLock::releasedWhile([&] { asked = true; });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(WorkingFolderLock::held());
    OtherHolder other(dir.path());
    EXPECT_TRUE(other.tryTake());
}
