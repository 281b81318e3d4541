#pragma once

#include <QString>

namespace larkspool {

// Where the program keeps its folders. The working folder XMLF (and the
// developer folders ORG and TMP) lie in the program folder: next to the
// program file when that folder is writable (the portable layout), otherwise
// in the user's data folder (a system-wide install).
struct ProgramPaths
{
    QString prgPath;   // with trailing '/'

    QString xmlPath() const { return prgPath + QStringLiteral("XMLF/"); }
    QString orgPath() const { return prgPath + QStringLiteral("ORG/"); }
    QString tmpPath() const { return prgPath + QStringLiteral("TMP/"); }

    static ProgramPaths forFolder(const QString& folder) { return {withTrailingSeparator(folder)}; }
    // The folder of the running program file if writable, else the per-user
    // application data folder. Needs a Q(Core)Application.
    static QString defaultProgramFolder();
    static QString withTrailingSeparator(const QString& folder);
};

} // namespace larkspool
