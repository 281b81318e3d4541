// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock across processes. The test executable doubles as
// the second process: with LARKSPOOL_LOCK_HELPER set it claims the lock in
// that folder (under the name in LARKSPOOL_LOCK_NAME), prints the answer and
// holds the lock until stdin closes. Each test uses a name of its own: on
// Windows the lock is a named mutex of the whole session, whatever the folder,
// and the tests run side by side.
#include "TestSupport.h"

#include "startup/GameLocator.h"
#include "startup/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace larkspool;

namespace {

const char* const kHelperVariable = "LARKSPOOL_LOCK_HELPER";
const char* const kNameVariable = "LARKSPOOL_LOCK_NAME";

// Runs before main(): the helper never reaches the tests.
const bool helperMode = [] {
    const char* folder = std::getenv(kHelperVariable);
    if (!folder)
        return false;
    SingleInstanceLock lock(QString::fromLocal8Bit(std::getenv(kNameVariable)), QString::fromLocal8Bit(folder));
    std::printf("%s\n", lock.tryClaim() ? "claimed" : "refused");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    std::_Exit(0);
    return true;
}();

QString selfPath()
{
#ifdef Q_OS_WIN
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length && length < MAX_PATH ? QString::fromWCharArray(path, int(length)) : QString();
#else
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
#endif
}

// The lock name of a test: its temporary folder's name.
QString lockName(const QString& folder) { return QStringLiteral("Larkspool-") + QFileInfo(folder).fileName(); }

// Starts a helper and returns its first answer; the helper keeps running.
QString startHelper(QProcess& process, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHelperVariable), folder);
    environment.insert(QString::fromLatin1(kNameVariable), lockName(folder));
    process.setProcessEnvironment(environment);
    process.start(selfPath(), {});
    if (!process.waitForStarted(30000))
        return QStringLiteral("not started");
    QByteArray line;
    while (!line.contains('\n')) {
        if (!process.waitForReadyRead(30000))
            return QStringLiteral("no answer");
        line += process.readAllStandardOutput();
    }
    return QString::fromLatin1(line).trimmed();
}

void finish(QProcess& process)
{
    process.closeWriteChannel();
    process.waitForFinished(30000);
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(helperMode);
        ASSERT_FALSE(selfPath().isEmpty());
    }
};

TEST_F(SingleInstanceTest, SecondProcessIsRefusedWhileTheFirstRuns)
{
    QProcess first;
    ASSERT_EQ(startHelper(first, dir.path()), QStringLiteral("claimed"));

    QProcess second;
    EXPECT_EQ(startHelper(second, dir.path()), QStringLiteral("refused"));
    finish(second);

    // This process as a third copy: the start-up check shows the message.
    SingleInstanceLock lock(lockName(dir.path()), dir.path());
    StartupContext context;
    context.claimSingleInstance = [&lock] { return lock.tryClaim(); };
    std::vector<std::pair<QString, QString>> errors;
    StartupUi ui{[&errors](const QString& title, const QString& text) { errors.emplace_back(title, text); }, {}};
    EXPECT_EQ(StartWithRegistry(context, ui).outcome, StartupOutcome::AlreadyRunning);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, QStringLiteral("Programmstartfehler"));
    EXPECT_EQ(errors[0].second, QStringLiteral("Das Programm <Larkspool> läuft bereits!"));

    // The first copy was not disturbed and still holds the lock.
    EXPECT_EQ(first.state(), QProcess::Running);
    finish(first);
    EXPECT_EQ(first.exitCode(), 0);

    // Once it has ended, the lock is free again.
    EXPECT_TRUE(lock.tryClaim());
}

TEST_F(SingleInstanceTest, KilledHolderLeavesNoStaleLock)
{
    QProcess first;
    ASSERT_EQ(startHelper(first, dir.path()), QStringLiteral("claimed"));
    first.kill();
    first.waitForFinished(30000);
#ifndef Q_OS_WIN
    // The lock file stays; only its lock went with the process.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QLatin1Char('/') + lockName(dir.path()) + QStringLiteral(".lock")));
#endif

    QProcess second;
    EXPECT_EQ(startHelper(second, dir.path()), QStringLiteral("claimed"));
    finish(second);
}

TEST_F(SingleInstanceTest, HolderInThisProcessRefusesASecondObject)
{
    SingleInstanceLock a(lockName(dir.path()), dir.path());
    SingleInstanceLock b(lockName(dir.path()), dir.path());
    SingleInstanceLock other(lockName(dir.path()) + QStringLiteral("-other"), dir.path());
    EXPECT_TRUE(a.tryClaim());
    EXPECT_FALSE(b.tryClaim());
    EXPECT_TRUE(other.tryClaim());

    QProcess helper;
    EXPECT_EQ(startHelper(helper, dir.path()), QStringLiteral("refused"));
    finish(helper);
}

} // namespace
