// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the core tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace larkspool::test {

inline QString fixturesDir() { return QStringLiteral(LARKSPOOL_FIXTURES_DIR); }
inline QString datapackDir() { return fixturesDir() + QStringLiteral("/../../resources/datapack/XMLF"); }

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The steps of an editing history folder (History/ in the working folder) by
// their files' names, oldest first. A step taken back that lies before one in
// effect is left over from a cut-short clean-up and is left out, as the
// history itself does.
struct ListedStep
{
    int number;
    bool inEffect;
};
inline std::vector<ListedStep> historySteps(const QString& historyFolder)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]*)\\.(step|undone)$"));
    std::vector<ListedStep> all;
    for (const QString& name : QDir(historyFolder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            all.push_back({match.captured(1).toInt(), match.captured(2) == QLatin1String("step")});
    }
    std::sort(all.begin(), all.end(), [](const ListedStep& a, const ListedStep& b) { return a.number < b.number; });
    int lastInEffect = 0;
    for (const ListedStep& step : all)
        lastInEffect = step.inEffect ? step.number : lastInEffect;
    std::vector<ListedStep> listed;
    std::copy_if(all.begin(), all.end(), std::back_inserter(listed),
                 [lastInEffect](const ListedStep& step) { return step.inEffect || step.number > lastInEffect; });
    return listed;
}
// How many of them are in effect (can be taken back), and whether one can be made again.
inline int historyStepsInEffect(const QString& historyFolder)
{
    const auto steps = historySteps(historyFolder);
    return int(std::count_if(steps.begin(), steps.end(), [](const ListedStep& step) { return step.inEffect; }));
}
inline bool historyCanRedo(const QString& historyFolder)
{
    const auto steps = historySteps(historyFolder);
    return std::any_of(steps.begin(), steps.end(), [](const ListedStep& step) { return !step.inEffect; });
}

} // namespace larkspool::test

// Lets gtest print QStrings and QByteArrays readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE
