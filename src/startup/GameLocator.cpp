// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/GameLocator.h"

#include "data/UserText.h"
#include "startup/AppVersion.h"
#include "startup/SingleInstance.h"

#include "BuildInfo.h"

#include <QDir>
#include <QLocale>

namespace larkspool {

// Joins onto `gamePath` as given, so a trailing separator would be doubled; "C:\Games\Anno 1800"
// with '\\' gives the mods folder "C:\Games\Anno 1800\mods".
GameFolders GameFolders::forGamePath(const QString& gamePath, QChar separator)
{
    return {gamePath, gamePath + separator + QStringLiteral("mods"), gamePath + separator + QStringLiteral("maindata")};
}

namespace {

// Only forward slashes are rewritten: with '\\', "D:/Steam/Anno" becomes "D:\Steam\Anno"; with
// '/', the path comes back unchanged, backslashes included.
QString withSeparator(QString path, QChar separator)
{
    path.replace(QLatin1Char('/'), separator);
    return path;
}

// The search that asks nobody: the stored location, the publisher's keys
// and the Steam libraries. `changeThings` lets the start-up check delete a
// stale key and create the mods folder of a key's folder; the command line
// only looks.
QString searchWithoutAsking(const GameSearchSources& sources, bool changeThings)
{
    // The stored location counts only while it holds the game.
    QString gamePath = sources.settings ? sources.settings->gameLocation() : QString();
    // A stored location that passes is returned as stored, without separator conversion.
    if (holdsGameExecutable(gamePath))
        return gamePath;

    // A stale location is dropped; the rest of the settings (the chosen UI
    // language) stays.
    if (changeThings && sources.settings && sources.settings->exists())
        sources.settings->forgetGameLocation();

    // The first folder taken ends the whole search: Anno1800's folders come before
    // LauncherInstall's, each in installDirs order, and empty entries are skipped. When
    // publisherFoldersNeedExecutable is false, the first non-empty folder is taken unchecked.
    if (sources.publisherKeys) {
        for (const PublisherKey key : {PublisherKey::Anno1800, PublisherKey::LauncherInstall}) {
            for (const QString& folder : sources.publisherKeys->installDirs(key)) {
                if (folder.isEmpty())
                    continue;
                if (sources.publisherFoldersNeedExecutable && !holdsGameExecutable(folder))
                    continue;
                // Only the returned folder gets a mods folder, and only in the start-up check.
                if (changeThings)
                    QDir().mkpath(folder + sources.separator + QStringLiteral("mods"));
                return folder;
            }
        }
    }

    // Reached only when no key folder was taken. These folders are checked for the game and
    // converted here, while key folders arrive already passed through publisherInstallDir.
    if (sources.libraryGameFolders) {
        for (const QString& folder : sources.libraryGameFolders()) {
            if (holdsGameExecutable(folder))
                return withSeparator(folder, sources.separator);
        }
    }
    return {};
}

} // namespace

QString shortDateWithFullYear(const QDate& date, const QLocale& locale)
{
    // "yy" outside quoted literal text becomes "yyyy"; "yyyy" stays.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Copies the format while widening each unquoted run of exactly two 'y': "dd.MM.yy" gives
    // "dd.MM.yyyy", and runs of one, three or four letters are kept.
    QString widened;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            widened += c;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            widened += c;
            continue;
        }
        // Counts the whole run so that "yyyy" is not widened pair by pair. At i = 6 in "dd.MM.yy"
        // the run is 2, so four letters are appended and i skips the second 'y'.
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == QLatin1Char('y'))
            ++run;
        widened += QString(run == 2 ? 4 : run, QLatin1Char('y'));
        i += run - 1;
    }
    return locale.toString(date, widened);
}

StartupResult StartWithRegistry(const StartupContext& context, const StartupUi& ui)
{
    StartupResult result;
    const GameSearchSources& sources = context.sources;

    // Checked before any search, so a second copy deletes no stale key, creates no folder and
    // writes no settings. An empty claimSingleInstance skips the check.
    if (context.claimSingleInstance && !context.claimSingleInstance()) {
        if (ui.error)
            ui.error(startup_text::errorTitle, startup_text::alreadyRunning);
        result.outcome = StartupOutcome::AlreadyRunning;
        return result;
    }

    QString gamePath = searchWithoutAsking(sources, true);

    if (gamePath.isEmpty()) {
        // One chance only: a wrong or cancelled choice ends the start.
        if (ui.pickFolder)
            gamePath = withSeparator(ui.pickFolder(startup_text::pickerInstruction), sources.separator);
        if (!holdsGameExecutable(gamePath)) {
            if (ui.error)
                ui.error(startup_text::errorTitle, startup_text::notGameFolder);
            result.outcome = StartupOutcome::NotGameFolder;
            return result;
        }
    }

    result.folders = GameFolders::forGamePath(gamePath, sources.separator);
    if (sources.settings) {
        SettingsValues values;
        values.gameLocation = result.folders.gamePath;
        values.prgPath = withSeparator(context.prgPath, sources.separator);
        values.modPath = result.folders.modPath;
        values.rdaPath = result.folders.rdaPath;
        values.dpVer = context.version;
        values.company = context.company;
#ifdef Q_OS_WIN
        // The user's regional short date exactly as set in Windows.
        values.timeStamp = QLocale().toString(context.today, QLocale::ShortFormat);
#else
        values.timeStamp = shortDateWithFullYear(context.today, QLocale());
#endif
        sources.settings->write(values);
    }
    return result;
}

std::optional<GameFolders> findGameFolders(const GameSearchSources& sources)
{
    // With changeThings false, no stale location is forgotten and no mods folder is created.
    const QString gamePath = searchWithoutAsking(sources, false);
    if (gamePath.isEmpty())
        return std::nullopt;
    return GameFolders::forGamePath(gamePath, sources.separator);
}

GameFolderLookup resolveGameFolders(const std::optional<QString>& gameDir, const GameSearchSources& sources)
{
    GameFolderLookup lookup;
    if (gameDir) {
        // A relative gameDir is resolved against the current directory. cleanPath drops trailing
        // separators and ".." parts, and withSeparator then converts the slashes for the folders.
        QString folder = QDir::cleanPath(QDir(*gameDir).absolutePath());
        if (!holdsGameExecutable(folder)) {
            lookup.problem =
                UserText::tr("Der Ordner »%1« enthält das Spiel Anno 1800 nicht (%2 fehlt).")
                    .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(gameExecutableRelativePath()));
            return lookup;
        }
        lookup.folders = GameFolders::forGamePath(withSeparator(folder, sources.separator), sources.separator);
        return lookup;
    }
    // Without gameDir only the search is used; problem stays empty whenever folders are found.
    lookup.folders = findGameFolders(sources);
    if (!lookup.folders)
        lookup.problem = UserText::tr("Das Spiel Anno 1800 wurde nicht gefunden. "
                                      "Geben Sie das Spieleverzeichnis mit --game-dir an.");
    return lookup;
}

SystemGameSearch::SystemGameSearch(const SystemRoots& roots)
    : m_settings(createUserSettingsStore()), m_keys(createSystemPublisherKeys(roots))
{
    // m_sources holds raw pointers to what m_settings and m_keys own, so the sources are valid
    // only while this object lives.
    m_sources.settings = m_settings.get();
    m_sources.publisherKeys = m_keys.get();
#ifdef Q_OS_WIN
    m_sources.publisherFoldersNeedExecutable = false;
    m_sources.separator = QLatin1Char('\\');
#else
    // roots is captured by value, so the argument need not outlive the constructor. On Windows
    // libraryGameFolders stays empty and the library step is skipped.
    m_sources.libraryGameFolders = [roots] { return roots.steamGameFolders(); };
    m_sources.publisherFoldersNeedExecutable = true;
    m_sources.separator = QLatin1Char('/');
#endif
}

SystemGameSearch::~SystemGameSearch() = default;

StartupContext systemStartupContext(const QString& prgPath, const SystemGameSearch& search)
{
    StartupContext context;
    context.prgPath = prgPath;
    // Copies the pointers held by `search`, which must therefore outlive the returned context.
    context.sources = search.sources();
    context.claimSingleInstance = [] { return claimProcessSingleInstance(); };
    context.version = GetAppVersionStr();
    context.company = QStringLiteral(LARKSPOOL_COMPANY);
    context.today = QDate::currentDate();
    return context;
}

} // namespace larkspool
