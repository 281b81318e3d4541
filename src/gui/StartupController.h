// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/WorkingFiles.h"
#include "startup/DataPack.h"
#include "startup/GameLocator.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace larkspool {

// Everything the start of the main window takes from outside. The defaults
// are those of a real start; tests give their own folder, game search and
// answers so that nothing of the user's is touched and nobody has to click.
struct MainFormConfig
{
    // The program folder (holds XMLF). Empty: next to the program file.
    QString programFolder;
    // The start-up check. Empty: this system's settings store, publisher keys
    // and single-instance lock.
    std::function<StartupResult(const QString& prgPath, const StartupUi& ui)> startWithRegistry;
    // The system message boxes and the folder picker of the start-up check
    // (also where a failure of the data pack at the first start is shown);
    // an empty member means the standard dialog.
    StartupUi startupUi;
    // The data pack to unpack. Empty: the one the program carries.
    QByteArray dataPack;
    // The program's own font.
    QString fontResource = QStringLiteral(":/fonts/Heuristica-Bold.otf");
    // The file dialogs of the preset buttons; they return the chosen path or
    // an empty text when the user cancelled. Empty: the platform's dialogs.
    std::function<QString(const QString& caption, const QString& suggestedPath, const QString& filter)> pickSaveFile;
    std::function<QString(const QString& caption, const QString& filter)> pickOpenFile;
};

// The folders of one run.
struct ProgramGlobals
{
    QString PRGPath; // program folder, trailing separator
    QString XMLPath; // working folder XMLF, trailing separator
    QString ORGPath;
    QString TMPPath;
    QString GAMEPATH; // no trailing separator
    QString MODPath;
    QString RDAPath;
};

// The start of the program before its window shows anything: the start-up
// check (another copy, the game folder, the settings), a change a crash
// interrupted, the data pack at the first start, and the working files that
// must load. It shows only the dialogs these steps ask for.
class StartupController
{
public:
    explicit StartupController(const MainFormConfig& config);

    // The start-up check up to the unpacked working folder. False when the
    // start cannot go on; the reason has been shown.
    bool start();
    StartupOutcome outcome() const { return m_outcome; }
    const ProgramGlobals& globals() const { return m_globals; }
    // The working files, with their history on; null before a successful start.
    WorkingFiles* files() const { return m_files.get(); }

    // Every working file the window reads must load; a missing or broken
    // one is restored after asking. False when the player chose to quit or
    // the files cannot be restored.
    bool loadWorkingFilesSoundly();

private:
    void unpackDataPack();

    MainFormConfig m_config;
    ProgramGlobals m_globals;
    std::unique_ptr<WorkingFiles> m_files;
    StartupOutcome m_outcome = StartupOutcome::Ready;
};

} // namespace larkspool
