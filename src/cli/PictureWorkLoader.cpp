// SPDX-License-Identifier: GPL-3.0-or-later
// The picture work of a mod run (modoutput/PictureWork.h) as a library loaded
// the first time it is needed: beside the program in the build folder, in the
// program's library folder once installed. LARKSPOOL_PICTURE_WORK_FILE names
// the file and LARKSPOOL_PICTURE_WORK_DIR the installed folder relative to the
// program's; the build sets them where Qt is shared (elsewhere the command
// line links the pictures library, which holds pictureWork()).
#include "modoutput/PictureWork.h"

#ifdef LARKSPOOL_PICTURE_WORK_FILE

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <mutex>

namespace larkspool {

namespace {

using Entry = const PictureWork* (*)(int abi);

const PictureWork* load(QStringList& failures)
{
    const QString file = QStringLiteral(LARKSPOOL_PICTURE_WORK_FILE);
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programFolder, programFolder + QStringLiteral("/" LARKSPOOL_PICTURE_WORK_DIR)}) {
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + file);
        if (!QFileInfo::exists(path))
            continue;
        // Kept loaded for the rest of the run: the functions stay valid.
        QLibrary library(path);
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<Entry>(library.resolve(kPictureWorkEntry));
        if (const PictureWork* functions = entry ? entry(kPictureWorkAbi) : nullptr)
            return functions;
        failures << UserText::tr("»%1« gehört zu einer anderen Programmversion").arg(displayPath(path));
    }
    if (failures.isEmpty())
        failures << UserText::tr("sie liegt weder in »%1« noch in »%2«")
                        .arg(displayPath(programFolder),
                             displayPath(
                                 QDir::cleanPath(programFolder + QStringLiteral("/" LARKSPOOL_PICTURE_WORK_DIR))));
    return nullptr;
}

} // namespace

const PictureWork& pictureWork()
{
    // A failed load throws and is tried again on the next call.
    static std::mutex lock;
    static const PictureWork* loaded = nullptr;
    const std::lock_guard guard(lock);
    if (!loaded) {
        QStringList failures;
        loaded = load(failures);
        if (!loaded)
            throw Error(UserText::tr("Die Bibliothek »%1« für die Bilder der Mods kann nicht geladen werden: %2")
                            .arg(QStringLiteral(LARKSPOOL_PICTURE_WORK_FILE), failures.join(QStringLiteral("; "))));
    }
    return *loaded;
}

} // namespace larkspool

#endif
