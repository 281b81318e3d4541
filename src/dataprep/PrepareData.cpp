// SPDX-License-Identifier: GPL-3.0-or-later
// The command "Create XML" (CreateTheXMLBtnClick): folders, inputs, the five
// builders in their order, and the move of the results into place.
#include "dataprep/PrepareData.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"
#include "dataprep/DataUnit.h"
#include "startup/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace larkspool {

namespace {

QString folderIn(const QString& programPath, const QString& name) { return programPath + name + QLatin1Char('/'); }

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(path)));
}

} // namespace

PrepareSummary prepareData(const PrepareOptions& options, ProgressSink& progress)
{
    using namespace dataprep;
    const QString programPath = ProgramPaths::withTrailingSeparator(QDir(options.programDir).absolutePath());
    const QString orgPath = options.orgDir.isEmpty()
        ? folderIn(programPath, QStringLiteral("ORG"))
        : ProgramPaths::withTrailingSeparator(QDir(options.orgDir).absolutePath());
    const QString tmpPath = options.tmpDir.isEmpty()
        ? folderIn(programPath, QStringLiteral("TMP"))
        : ProgramPaths::withTrailingSeparator(QDir(options.tmpDir).absolutePath());

    // A run refused for a missing input or working folder makes nothing,
    // not even the folders. The working folder is set, not created: start-up makes it.
    const QString xmlPath = folderIn(programPath, QStringLiteral("XMLF"));
    if (!QFileInfo(xmlPath).isDir())
        throw Error(UserText::tr("Der Arbeitsordner »%1« fehlt.").arg(displayPath(xmlPath)));
    dataprep::requireInputs(orgPath, tmpPath);
    // From here the folders exist afterwards whether or not the builders
    // succeed; given ORG and TMP folders are made as well.
    for (const char* name : {"XML", "ORG", "PNG", "TMP", "ICO"})
        makeFolder(folderIn(programPath, QLatin1String(name)));
    makeFolder(orgPath);
    makeFolder(tmpPath);

    PrepContext context;
    context.orgPath = orgPath;
    context.tmpPath = tmpPath;
    context.xmlPath = xmlPath;
    context.progress = &progress;
    context.inputs = loadInputs(orgPath, tmpPath, progress);

    CreateProductList(context);
    CreateShipList(context);
    SetNewGUID(context);
    SetExpeditionValues(context);
    CreateProperties(context);

    // Everything is built: only now is any file replaced.
    context.inputs.assets.release();
    progress.step(UserText::tr("Schreibe %1 Dateien").arg(context.files.paths().size()));
    context.summary.writtenFiles = context.files.commit(context.xmlPath);
    return context.summary;
}

} // namespace larkspool
