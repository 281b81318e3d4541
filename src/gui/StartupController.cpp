// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/StartupController.h"

#include "data/Error.h"
#include "data/WorkingFolderLock.h"
#include "gui/BusyPointer.h"
#include "gui/HandlerErrors.h"
#include "gui/MessageForm.h"
#include "gui/WindowText.h"
#include "startup/InterruptedChanges.h"
#include "startup/ProgramPaths.h"
#include "startup/WorkingFolderRepair.h"

#include <QFileDialog>
#include <QMessageBox>

namespace larkspool {

StartupController::StartupController(const MainFormConfig& config) : m_config(config) {}

bool StartupController::start()
{
    // The program folder: the configured one or the program file's.
    const QString folder =
        m_config.programFolder.isEmpty() ? ProgramPaths::defaultProgramFolder() : m_config.programFolder;
    m_globals.PRGPath = ProgramPaths::withTrailingSeparator(folder);
    const ProgramPaths paths{m_globals.PRGPath};

    // Another copy running, the game folder, the settings: the start-up
    // check ends the start when it cannot go on.
    StartupUi ui = m_config.startupUi;
    if (!ui.error)
        ui.error = [](const QString& title, const QString& text) {
            QMessageBox::critical(nullptr, title, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        };
    if (!ui.pickFolder)
        ui.pickFolder = [](const QString& instruction) {
            // Neither the native folder pickers (Windows, GTK, the portal)
            // nor Qt's own show an instruction of several lines: it comes in
            // a box right before the picker, whose title repeats its request.
            const QStringList lines = QString(instruction).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
            QMessageBox::information(nullptr, QStringLiteral("Larkspool"), lines.join(QLatin1Char('\n')));
            return QFileDialog::getExistingDirectory(nullptr, lines.value(1, lines.value(0)), QString(),
                                                     QFileDialog::ShowDirsOnly);
        };
    m_config.startupUi = ui;
    try {
        StartupResult result;
        if (m_config.startWithRegistry) {
            result = m_config.startWithRegistry(m_globals.PRGPath, ui);
        } else {
            const SystemGameSearch search;
            result = StartWithRegistry(systemStartupContext(m_globals.PRGPath, search), ui);
        }
        m_outcome = result.outcome;
        if (!result.ok())
            return false; // the message has been shown; the program ends
        m_globals.GAMEPATH = result.folders.gamePath;
        m_globals.MODPath = result.folders.modPath;
        m_globals.RDAPath = result.folders.rdaPath;
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        m_outcome = StartupOutcome::NotGameFolder;
        return false;
    }

    // The working folder and the folders only the developer command writes.
    m_globals.XMLPath = paths.xmlPath();
    m_files = std::make_unique<WorkingFiles>(m_globals.XMLPath);
    // Every edit can be taken back (Ctrl+Z), also one made by the command line.
    m_files->setHistoryEnabled(true);
    m_globals.ORGPath = paths.orgPath();
    m_globals.TMPPath = paths.tmpPath();

    // Before anything reads the working files: a change that a crash
    // interrupted is finished (or undone, as its journal says).
    try {
        const WorkingFolderLock lock(m_globals.PRGPath);
        finishInterruptedChanges(m_globals.PRGPath);
    } catch (const Error& error) {
        ui.error(startup_text::errorTitle, error.message());
        return false; // the program ends
    }

    // The first start unpacks the data pack. A failure is shown, and the
    // start goes on: the check of the working files then offers to restore them.
    if (!workingFolderExists(m_globals.PRGPath)) {
        try {
            const WorkingFolderLock lock(m_globals.PRGPath);
            unpackDataPack();
        } catch (const Error& error) {
            ui.error(datapack_text::errorTitle, error.message());
        }
    }
    return true;
}

void StartupController::unpackDataPack()
{
    BusyPointer busy;
    if (m_config.dataPack.isEmpty())
        Build(m_globals.PRGPath, busy.progress());
    else
        Build(m_globals.PRGPath, m_config.dataPack, busy.progress());
}

bool StartupController::loadWorkingFilesSoundly()
{
    // A file that does not load is never written over: the core keeps it
    // under a new name and restores the delivered one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QList<BrokenWorkingFile> broken = findBrokenWorkingFiles(*m_files);
        if (broken.isEmpty())
            return true;
        QStringList reasons;
        for (const BrokenWorkingFile& entry : broken)
            reasons << entry.reason;
        const QString listing = reasons.join(QStringLiteral("\r"));
        if (attempt > 0) {
            showMessage(
                WindowText::tr("Programmabbruch"), QStringLiteral("XMLError"),
                WindowText::tr("Die Arbeitsdateien können auch nach dem Wiederherstellen nicht gelesen werden:\r%1\r")
                    .arg(listing),
                WindowText::tr("Beenden"), false);
            return false;
        }
        // Each file says what takes its place: the last good state the history
        // holds of it, else the delivered one.
        QStringList sources;
        for (const BrokenWorkingFile& entry : broken) {
            sources << (entry.lastGood ? WindowText::tr("%1: der letzte gute Stand aus dem Verlauf")
                                       : WindowText::tr("%1: die ausgelieferte Fassung"))
                           .arg(WorkingFiles::fileName(entry.file));
        }
        const QString text =
            WindowText::tr("Eine Arbeitsdatei fehlt oder ist beschädigt:\r%1\r\r"
                           "»Wiederherstellen« schreibt zurück:\r%2\r"
                           "Eine beschädigte Datei bleibt daneben als »<Name>.defekt-<Zeitpunkt>« erhalten.\r"
                           "»Abbrechen« beendet das Programm.\r")
                .arg(listing, sources.join(QStringLiteral("\r")));
        if (showMessage(WindowText::tr("Arbeitsdateien"), QStringLiteral("XMLError"), text,
                        WindowText::tr("Wiederherstellen"), true)
            != TMessageForm::ResultOk)
            return false;

        // When they cannot be restored, the error is shown and the start ends.
        bool restored = false;
        runGuarded([&] {
            BusyPointer busy;
            restoreBrokenWorkingFiles(*m_files, broken, m_config.dataPack, busy.progress());
            restored = true;
        });
        if (!restored)
            return false;
    }
    return false;
}

} // namespace larkspool
