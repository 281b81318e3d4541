#include "startup/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace larkspool {

QString ProgramPaths::withTrailingSeparator(const QString& folder)
{
    QString result = QDir::fromNativeSeparators(folder);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

static bool folderIsWritable(const QString& folder)
{
    // QFileInfo::isWritable says little about ACLs or read-only mounts: try it.
    QTemporaryFile probe(folder + QStringLiteral("/.larkspool-write-test-XXXXXX"));
    return probe.open();
}

QString ProgramPaths::defaultProgramFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(programFolder + QStringLiteral("/XMLF")) ? QFileInfo(programFolder + QStringLiteral("/XMLF")).isWritable()
                                                               : folderIsWritable(programFolder))
        return withTrailingSeparator(programFolder);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return withTrailingSeparator(dataFolder);
}

} // namespace larkspool
