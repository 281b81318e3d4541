// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Permission tests under root. Root ignores the permission bits such a test
// relies on, and CI runs as root; so there the test re-runs itself (this one
// test of this executable) as the user "nobody" through util-linux's setpriv,
// and the parent checks that the re-run passed. The platform-specific part
// lives here, in the tests only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#if defined(__linux__)
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace larkspool::test {

inline constexpr const char* kUnprivilegedRerun = "LARKSPOOL_UNPRIVILEGED_RERUN";

// Call at the start of a test whose body needs file permissions enforced.
// Returns true when the body is to run in this process: not root, or this is
// the re-run. Returns false when the body has run in a re-run as "nobody"; its
// outcome is then already recorded here (its failure or skip is a failure
// here), and the caller returns at once.
inline bool runsHereWithPermissionsEnforced()
{
#if defined(__linux__)
    if (::geteuid() != 0)
        return true;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    if (qEnvironmentVariableIsSet(kUnprivilegedRerun)) {
        ADD_FAILURE() << "the re-run of " << name.toStdString() << " still runs as root";
        return false;
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const passwd* nobody = ::getpwnam("nobody");
    if (setpriv.isEmpty() || !nobody) {
        // A skip shown in the test report; CI installs util-linux and has the user.
        [&] {
            GTEST_SKIP() << "running as root, and " << (setpriv.isEmpty() ? "setpriv (util-linux)" : "the user nobody")
                         << " is missing: permissions cannot be enforced";
        }();
        return false;
    }
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));

    // A temporary folder the re-run can write to.
    QTemporaryDir scratch;
    if (!scratch.isValid()
        || ::chown(QFile::encodeName(scratch.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        ADD_FAILURE() << "cannot prepare a temporary folder for the user nobody";
        return false;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kUnprivilegedRerun), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    environment.insert(QStringLiteral("HOME"), scratch.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv,
                {QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), self, QStringLiteral("--gtest_filter=") + name,
                 QStringLiteral("--gtest_color=no")});
    if (!child.waitForStarted(-1) || !child.waitForFinished(-1)) {
        ADD_FAILURE() << "cannot run " << self.toStdString() << " as nobody: " << child.errorString().toStdString();
        return false;
    }
    const QByteArray output = child.readAll();
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && output.contains("[  PASSED  ] 1 test.") && !output.contains("[  SKIPPED ]");
    if (!passed) {
        ADD_FAILURE() << name.toStdString() << " as the user nobody (exit code " << child.exitCode()
                      << "; the test executable and its fixtures must be readable by every user):\n"
                      << output.toStdString();
    } else {
        std::cout << "[ NOBODY   ] " << name.toStdString() << " passed as the user nobody\n";
    }
    return false;
#else
    // Folders on Windows have no permission bits to take away; the same
    // failures are injected through FileFaults in the writer's own tests.
    [] { GTEST_SKIP() << "Windows has no folder permission bits: a folder cannot be made read-only this way"; }();
    return false;
#endif
}

// Whether this process may create files in the folder, as the system decides.
inline bool mayWriteInto(const QString& folder)
{
#if defined(__linux__)
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
#else
    return QFileInfo(folder).isWritable();
#endif
}

} // namespace larkspool::test
