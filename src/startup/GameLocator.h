// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/UserText.h"
#include "startup/PublisherKeys.h"
#include "startup/SettingsStore.h"
#include "startup/SystemRoots.h"

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace larkspool {

// GAMEPATH and the two folders derived from it; no trailing separator.
struct GameFolders
{
    QString gamePath; // GAMEPATH: holds Bin/Win64/Anno1800.exe
    QString modPath;  // MODPath: GAMEPATH + separator + "mods"
    QString rdaPath;  // RDAPath: GAMEPATH + separator + "maindata"

    static GameFolders forGamePath(const QString& gamePath, QChar separator);
};

// Where the search looks. The front ends use forThisSystem(); tests build
// their own with a fake store, fake keys and folders in a temporary folder.
struct GameSearchSources
{
    SettingsStore* settings = nullptr;
    const PublisherKeys* publisherKeys = nullptr;
    // Game folders of the Steam libraries, tried after the publisher keys
    // (none on Windows, where the launcher's key covers Steam too).
    std::function<QStringList()> libraryGameFolders;
    // Off Windows a key names a folder inside some prefix; only one that
    // really holds the game is taken. Windows takes the key's word for it.
    bool publisherFoldersNeedExecutable = false;
    // Paths are joined with this and "/" in key values becomes this.
    QChar separator = QLatin1Char('/');
};

// The messages of a start that cannot go on.
namespace startup_text {
inline constexpr DeferredText errorTitle{QT_TRANSLATE_NOOP("UserText", "Programmstartfehler")};
inline constexpr DeferredText alreadyRunning{QT_TRANSLATE_NOOP("UserText", "Das Programm <Larkspool> läuft bereits!")};
inline constexpr DeferredText pickerInstruction{
    QT_TRANSLATE_NOOP("UserText",
                      "Das Spiel Anno 1800 kann nicht gefunden werden\r"
                      "Wählen Sie aus der Liste das Hauptverzeichnis des Spiels Anno 1800 aus.\r")};
inline constexpr DeferredText notGameFolder{
    QT_TRANSLATE_NOOP("UserText",
                      "Das angegebene Verzeichnis ist nicht das Spieleverzeichnis.\r\r"
                      "Starten Sie das Programm erneut und wählen Sie\r"
                      "einen anderen Pfad aus")};
} // namespace startup_text

// How the start-up check talks to the user; the core shows nothing itself.
struct StartupUi
{
    // A system message box with an error icon and one OK button.
    std::function<void(const QString& title, const QString& text)> error;
    // A folder chooser; returns the chosen folder or an empty text.
    std::function<QString(const QString& instruction)> pickFolder;
};

struct StartupContext
{
    QString prgPath; // program folder, trailing separator
    GameSearchSources sources;
    // Takes the single-instance lock; false when another copy holds it.
    std::function<bool()> claimSingleInstance;
    QString version; // DPVer
    QString company; // Company
    QDate today;     // TimeStamp
};

enum class StartupOutcome {
    Ready,          // folders found, settings written: go on
    AlreadyRunning, // message shown: end the process
    NotGameFolder,  // message shown: end the process
};

struct StartupResult
{
    StartupOutcome outcome = StartupOutcome::Ready;
    GameFolders folders;
    bool ok() const { return outcome == StartupOutcome::Ready; }
};

// TimeStamp: `date` as the short date of `locale`, with the year in full. The
// locale data Qt uses off Windows writes German short dates as "14.12.23",
// while the user's own date settings (and Windows) write "14.12.2023".
QString shortDateWithFullYear(const QDate& date, const QLocale& locale);

// The start-up check of the main window: single instance, game folder,
// settings. On Ready the settings are written and `folders` is set; on the
// other outcomes the message has been shown and the caller ends the process.
// Throws Error when the settings cannot be written.
StartupResult StartWithRegistry(const StartupContext& context, const StartupUi& ui);

// The search without asking and without changing anything (no key deleted,
// no settings or folders written): stored location, publisher keys, Steam
// libraries. For the command line.
std::optional<GameFolders> findGameFolders(const GameSearchSources& sources);

// The game folder for one command-line run: `gameDir` when given (it must
// hold the game), else findGameFolders(). On failure `problem` says why.
struct GameFolderLookup
{
    std::optional<GameFolders> folders;
    QString problem;
};
GameFolderLookup resolveGameFolders(const std::optional<QString>& gameDir, const GameSearchSources& sources);

// The real settings store, publisher keys and Steam libraries of this machine
// and user; owns what `sources()` points to.
class SystemGameSearch
{
public:
    explicit SystemGameSearch(const SystemRoots& roots = SystemRoots::forCurrentUser());
    ~SystemGameSearch();
    const GameSearchSources& sources() const { return m_sources; }

private:
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<PublisherKeys> m_keys;
    GameSearchSources m_sources;
};

// The context of a real start: this system's sources, the process-wide
// single-instance lock, the program's version, the maker's mark, today.
StartupContext systemStartupContext(const QString& prgPath, const SystemGameSearch& search);

} // namespace larkspool
