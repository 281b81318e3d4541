// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileTransaction.h"

#include "data/FileIO.h"
#include "data/PlatformFiles.h"
#include "data/UserText.h"
#include "data/WorkingFolderLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>

namespace larkspool {

using platform_files::Failure;
using platform_files::FailureKind;

namespace {

const QString kJournalName = QStringLiteral("larkspool.journal");
const QString kNewSuffix = QStringLiteral(".larkspool-new");
const QString kOldSuffix = QStringLiteral(".larkspool-old");
const QString kJournalTag = QStringLiteral("larkspool-journal");

using Kind = FileTransaction::Kind;
using Step = FileTransaction::Step;

std::function<void(const FileTransaction&, const CommitPoint&)>& observer()
{
    static std::function<void(const FileTransaction&, const CommitPoint&)> function;
    return function;
}

QString absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Whether something exists at `path`. Not being able to tell stops the
// commit or the recovery: guessing "missing" could skip a step.
bool present(const QString& path)
{
    Failure failure;
    switch (platform_files::probe(path, &failure)) {
    case platform_files::Presence::Present:
        return true;
    case platform_files::Presence::Missing:
        return false;
    case platform_files::Presence::Unknown:
        break;
    }
    throw Error(UserText::tr("»%1« kann nicht geprüft werden: %2.").arg(displayPath(path), fileErrorText(failure)));
}

// ---- the journal ----------------------------------------------------------------

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Replace:
        return QStringLiteral("replace");
    case Kind::Move:
        return QStringLiteral("move");
    case Kind::Remove:
        return QStringLiteral("remove");
    }
    return {};
}

// Paths inside the folder are kept relative, so a program folder that was
// moved after a crash is still recovered.
QString journalForm(const QString& folder, const QString& path)
{
    const QString relative = QDir(folder).relativeFilePath(path);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative == QLatin1String("..")
        || relative.startsWith(QLatin1String("../")))
        return path;
    return relative;
}

QByteArray journalBytes(const QString& folder, const std::vector<Step>& steps, const QStringList& afterwards)
{
    QJsonArray stepList;
    for (const Step& step : steps) {
        QJsonObject entry;
        entry.insert(QStringLiteral("do"), kindName(step.kind));
        if (!step.from.isEmpty())
            entry.insert(QStringLiteral("from"), journalForm(folder, step.from));
        entry.insert(QStringLiteral("to"), journalForm(folder, step.to));
        stepList.append(entry);
    }
    QJsonArray afterwardsList;
    for (const QString& path : afterwards)
        afterwardsList.append(journalForm(folder, path));
    QJsonObject root;
    root.insert(QStringLiteral("journal"), kJournalTag);
    root.insert(QStringLiteral("steps"), stepList);
    root.insert(QStringLiteral("afterwards"), afterwardsList);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

struct Journal
{
    std::vector<Step> steps;
    QStringList afterwards;
};

Journal parseJournal(const QString& folder, const QString& journalPath)
{
    const QByteArray bytes = readFile(journalPath);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject root = document.object();
    auto damaged = [&journalPath] {
        return Error(UserText::tr("Das Protokoll »%1« einer unterbrochenen Änderung ist beschädigt; die Änderung "
                                  "kann nicht abgeschlossen werden.")
                         .arg(displayPath(journalPath)));
    };
    if (!document.isObject() || root.value(QStringLiteral("journal")).toString() != kJournalTag)
        throw damaged();
    const QDir base(folder);
    auto resolve = [&base](const QJsonValue& value) {
        return value.toString().isEmpty() ? QString() : QDir::cleanPath(base.absoluteFilePath(value.toString()));
    };
    Journal journal;
    for (const QJsonValue& value : root.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(QStringLiteral("do")).toString();
        Step step{Kind::Replace, resolve(entry.value(QStringLiteral("from"))),
                  resolve(entry.value(QStringLiteral("to")))};
        if (kind == QLatin1String("replace"))
            step.kind = Kind::Replace;
        else if (kind == QLatin1String("move"))
            step.kind = Kind::Move;
        else if (kind == QLatin1String("remove"))
            step.kind = Kind::Remove;
        else
            throw damaged();
        if (step.to.isEmpty() || (step.kind != Kind::Remove && step.from.isEmpty()))
            throw damaged();
        journal.steps.push_back(step);
    }
    for (const QJsonValue& value : root.value(QStringLiteral("afterwards")).toArray())
        journal.afterwards << resolve(value);
    return journal;
}

// A journal names only places the program's changes touch: files and
// folders inside the working folder, and in one mods folder the mod folders
// (names with the tag) and the staging folders beside them (names beginning
// with "-", which the game skips). Anything else (a path leading out with
// "..", an absolute path elsewhere) is no journal the program wrote.
const QString kModTag = QStringLiteral("[StartShips]");

bool inside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'), Qt::CaseSensitive);
}

// The mods folder `path` lies in, or an empty text when it is no place of
// the mods folder a journal may name.
QString modsFolderOf(const QString& path, bool stagingOnly)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char('-')) && (!stagingOnly || i == parts.size() - 1))
            return parts.mid(0, i).join(QLatin1Char('/'));
    }
    if (!stagingOnly && parts.size() > 1 && parts.last().contains(kModTag, Qt::CaseInsensitive))
        return parts.mid(0, parts.size() - 1).join(QLatin1Char('/'));
    return {};
}

bool journalStaysInside(const QString& folder, const Journal& journal)
{
    QString modDir; // the one mods folder the journal may reach into
    auto inModsFolder = [&](const QString& path, bool stagingOnly) {
        const QString base = modsFolderOf(path, stagingOnly);
        // Never the working folder or a folder holding it.
        if (base.isEmpty() || base == folder || inside(folder, base) || inside(base, folder))
            return false;
        if (modDir.isEmpty())
            modDir = base;
        return modDir == base;
    };
    for (const Step& step : journal.steps) {
        const bool fromInside = step.from.isEmpty() || inside(step.from, folder);
        const bool toInside = inside(step.to, folder);
        if (step.kind == Kind::Replace && !(fromInside && toInside)) {
            // A file elsewhere (the data preparation's work folder) only from
            // the sidecar beside it, which whoever may write there put there.
            if (step.from != step.to + kNewSuffix && step.from != step.to + kOldSuffix)
                return false;
        } else if (step.kind == Kind::Remove) {
            if (!toInside)
                return false;
        } else if (!(fromInside && toInside) && !(inModsFolder(step.from, false) && inModsFolder(step.to, false))) {
            return false;
        }
    }
    // A staging folder is removed only in the mods folder the steps moved in.
    for (const QString& path : journal.afterwards) {
        if (!inside(path, folder) && (modDir.isEmpty() || !inModsFolder(path, true)))
            return false;
    }
    return true;
}

// ---- carrying out steps ------------------------------------------------------------

[[noreturn]] void throwMoveError(const Step& step, const Failure& failure)
{
    throw Error(UserText::tr("»%1« kann nicht nach »%2« verschoben werden: %3.")
                    .arg(displayPath(step.from), displayPath(step.to), fileErrorText(failure)));
}

void removeFileOrThrow(const QString& path)
{
    const Failure failure = platform_files::removeFile(path);
    if (failure.failed() && failure.kind != FailureKind::NotFound)
        throw Error(UserText::tr("Die Datei »%1« kann nicht gelöscht werden: %2.")
                        .arg(displayPath(path), fileErrorText(failure)));
}

// Carries out a step. Its first run finds everything as prepared; a step run
// `again` after a crash may have been carried out already: a sidecar is
// consumed by its rename, a moved entry is found at its target.
enum class Run { First, Again };

void runStep(const Step& step, Run run)
{
    const bool again = run == Run::Again;
    switch (step.kind) {
    case Kind::Replace:
        if (!again || present(step.from))
            replaceFileAtomically(step.from, step.to, step.to);
        return;
    case Kind::Move:
        if (!again || (!present(step.to) && present(step.from))) {
            if (const Failure failure = platform_files::moveEntry(step.from, step.to); failure.failed())
                throwMoveError(step, failure);
        }
        return;
    case Kind::Remove:
        if (present(step.to))
            removeFileOrThrow(step.to);
        return;
    }
}

void syncTouchedFolders(const QString& folder, const std::vector<Step>& steps)
{
    QStringList folders{folder};
    auto add = [&folders](const QString& path) {
        const QString parent = QFileInfo(path).absolutePath();
        if (!folders.contains(parent))
            folders << parent;
    };
    for (const Step& step : steps) {
        add(step.to);
        if (step.kind == Kind::Move)
            add(step.from);
    }
    syncFoldersQuietly(folders);
}

// Makes the carried-out steps durable, removes the journal and then what was
// to be removed afterwards. Returns the failure of removing the journal; the
// clean-up is then skipped, since the journal is run once more.
// The journal's removal is not waited for: should it come back after a
// crash, its steps are found done and it is simply run once more.
Failure finishSteps(const QString& folder, const std::vector<Step>& steps, const QStringList& afterwards)
{
    syncTouchedFolders(folder, steps);
    Failure failure = platform_files::removeFile(FileTransaction::journalPath(folder));
    if (failure.failed() && failure.kind != FailureKind::NotFound)
        return failure;
    for (const QString& path : afterwards)
        removeFolderTree(path);
    return {};
}

void removeLeftovers(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (name.endsWith(kNewSuffix) || name.endsWith(kOldSuffix) || name.contains(kTemporaryFileMarker))
            platform_files::removeFile(path);
    }
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const Error& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return UserText::tr("Unbekannte Ausnahme.");
    }
}

} // namespace

// ---- FileTransaction ---------------------------------------------------------------

FileTransaction::FileTransaction(const QString& folder) : m_folder(absolute(folder)) {}

QString FileTransaction::journalPath(const QString& folder) { return QDir(folder).filePath(kJournalName); }

void FileTransaction::setObserver(std::function<void(const FileTransaction&, const CommitPoint&)> function)
{
    observer() = std::move(function);
}

void FileTransaction::replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString target = absolute(path);
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].kind == Kind::Replace && m_steps[i].to == target) {
            m_contents[i] = bytes;
            return;
        }
    }
    m_steps.push_back({Kind::Replace, target + kNewSuffix, target});
    m_contents.push_back(bytes);
}

void FileTransaction::moveEntry(const QString& from, const QString& to)
{
    m_steps.push_back({Kind::Move, absolute(from), absolute(to)});
    m_contents.emplace_back();
}

void FileTransaction::removeAfterwards(const QString& folder) { m_removeAfterwards << absolute(folder); }

void FileTransaction::writeNew(const QString& path, const QByteArray& bytes, const QString& shownPath)
{
    m_written.writeNew(path, bytes, shownPath);
}

bool FileTransaction::linkNew(const QString& existing, const QString& path)
{
    return m_written.linkNew(existing, path);
}

QStringList FileTransaction::replacedFiles() const
{
    QStringList files;
    for (const Step& step : m_steps) {
        if (step.kind == Kind::Replace)
            files << step.to;
    }
    return files;
}

void FileTransaction::notify(const CommitPoint& point) const
{
    if (observer())
        observer()(*this, point);
    if (beforePoint)
        beforePoint(point);
}

void FileTransaction::commit()
{
    if (m_steps.empty()) {
        for (const QString& path : std::as_const(m_removeAfterwards))
            removeFolderTree(path);
        return;
    }
    // A change that is one rename and nothing else (a folder built beside
    // its place and then moved there) needs no journal: the rename itself
    // is all or nothing. What writeNew wrote is made durable before it, the
    // folder after it.
    if (m_steps.size() == 1 && m_steps.front().kind == Kind::Move && m_removeAfterwards.isEmpty()
        && !present(journalPath(m_folder))) {
        const Step& step = m_steps.front();
        if (!present(step.from))
            throwMoveError(step, platform_files::failureOf(platform_files::Call::Rename, ENOENT));
        if (present(step.to))
            throwMoveError(step, platform_files::failureOf(platform_files::Call::Rename, EEXIST));
        m_written.sync();
        notify({CommitPoint::BeforeStep, 0});
        runStep(step, Run::First);
        syncTouchedFolders(m_folder, m_steps);
        return;
    }
    // Each file still holds what the operation read (no other program wrote
    // it meanwhile), or nothing is written.
    for (const Step& step : m_steps) {
        if (step.kind == Kind::Replace)
            WorkingFolderLock::checkUnchanged(step.to);
    }
    // An earlier journal is finished first: two changes never mix.
    recover(m_folder);
    const QString journal = journalPath(m_folder);

    // Up to the commit point a failure changes nothing.
    std::vector<std::optional<QByteArray>> originals(m_steps.size());
    QStringList sidecars;
    QString journalTemporary;
    // Places an earlier step moves something away from (in any letter case,
    // as the file system may compare names).
    QStringList vacated;
    try {
        for (size_t i = 0; i < m_steps.size(); ++i) {
            const Step& step = m_steps[i];
            if (step.kind == Kind::Move) {
                if (!present(step.from))
                    throwMoveError(step, platform_files::failureOf(platform_files::Call::Rename, ENOENT));
                if (present(step.to) && !vacated.contains(step.to, Qt::CaseInsensitive))
                    throwMoveError(step, platform_files::failureOf(platform_files::Call::Rename, EEXIST));
                vacated << step.from;
                continue;
            }
            if (step.kind != Kind::Replace)
                continue;
            const QFileInfo target(step.to);
            if (target.isDir()) {
                Failure failure = platform_files::failureOf(platform_files::Call::Rename, 0);
                failure.kind = FailureKind::IsFolder;
                throw Error(UserText::tr("Die Datei »%1« kann nicht ersetzt werden: %2.")
                                .arg(displayPath(step.to), fileErrorText(failure)));
            }
            if (present(step.to))
                originals[i] = readFile(step.to);
            m_written.replace(step.from, m_contents[i], step.to);
            sidecars << step.from;
        }
        // The journal's content goes into a temporary file first; one sync
        // then makes it, every sidecar and every file written with writeNew
        // durable before the journal gets its name.
        journalTemporary = m_written.writeBeside(journal, journalBytes(m_folder, m_steps, m_removeAfterwards), journal);
        m_written.sync();
        notify({CommitPoint::BeforeJournal, -1});
        replaceFileAtomically(journalTemporary, journal, journal);
        syncFolderQuietly(m_folder);
    } catch (const SimulatedKill&) {
        throw;
    } catch (...) {
        for (const QString& sidecar : std::as_const(sidecars))
            platform_files::removeFile(sidecar);
        if (!journalTemporary.isEmpty())
            platform_files::removeFile(journalTemporary);
        throw;
    }

    // The commit point is passed: from here on the journal says what the
    // files are to hold.
    size_t done = 0;
    try {
        for (; done < m_steps.size(); ++done) {
            notify({CommitPoint::BeforeStep, int(done)});
            runStep(m_steps[done], Run::First);
        }
        notify({CommitPoint::BeforeJournalRemoval, -1});
    } catch (const SimulatedKill&) {
        throw;
    } catch (...) {
        // Returns only when the change could be completed after all.
        failAfterCommitPoint(done, currentExceptionText(), originals);
        return;
    }
    // A journal that cannot be removed is harmless: every step is done, and
    // the next recovery finds nothing left to do but to remove it.
    finishSteps(m_folder, m_steps, m_removeAfterwards);
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].kind == Kind::Replace)
            WorkingFolderLock::noteWritten(m_steps[i].to, m_contents[i]);
    }
}

void FileTransaction::failAfterCommitPoint(size_t done, const QString& cause,
                                           const std::vector<std::optional<QByteArray>>& originals)
{
    const QString journal = journalPath(m_folder);
    auto removeNewSidecars = [this, done] {
        for (size_t i = done; i < m_steps.size(); ++i) {
            if (m_steps[i].kind == Kind::Replace)
                platform_files::removeFile(m_steps[i].from);
        }
    };

    // The steps done, undone in reverse order, as a journal of their own that
    // replaces the forward one: from then on recovery undoes instead of completing.
    std::vector<Step> undo;
    QStringList undoSidecars;
    bool undoPrepared = false;
    try {
        for (size_t i = done; i-- > 0;) {
            const Step& step = m_steps[i];
            if (step.kind == Kind::Move) {
                undo.push_back({Kind::Move, step.to, step.from});
            } else if (step.kind == Kind::Replace) {
                if (originals[i]) {
                    const QString saved = step.to + kOldSuffix;
                    writeFileAtomically(saved, *originals[i], step.to);
                    undoSidecars << saved;
                    undo.push_back({Kind::Replace, saved, step.to});
                } else {
                    undo.push_back({Kind::Remove, QString(), step.to});
                }
            }
        }
        writeFileAtomically(journal, journalBytes(m_folder, undo, {}), journal);
        undoPrepared = true;
    } catch (const Error&) {
        for (const QString& saved : std::as_const(undoSidecars))
            platform_files::removeFile(saved);
    }

    if (!undoPrepared) {
        // Nothing can be undone, so the change is completed instead.
        try {
            for (size_t i = done; i < m_steps.size(); ++i)
                runStep(m_steps[i], Run::Again);
        } catch (const Error& error) {
            throw CommitError(cause
                                  + UserText::tr("\nDie Änderung kann weder zurückgenommen noch abgeschlossen "
                                                 "werden (%1). Sie wird beim nächsten Start von Larkspool "
                                                 "abgeschlossen.")
                                        .arg(error.message()),
                              CommitError::State::CompletedAtNextStart);
        }
        // The second attempt went through: the change is made after all.
        finishSteps(m_folder, m_steps, m_removeAfterwards);
        return;
    }

    removeNewSidecars();
    try {
        for (const Step& step : undo)
            runStep(step, Run::Again);
    } catch (const Error& error) {
        throw CommitError(cause
                              + UserText::tr("\nDie Änderung konnte nur teilweise zurückgenommen werden (%1). "
                                             "Das Zurücknehmen wird beim nächsten Start von Larkspool "
                                             "abgeschlossen.")
                                    .arg(error.message()),
                          CommitError::State::UndoneAtNextStart);
    }
    finishSteps(m_folder, undo, {});
    throw CommitError(cause, CommitError::State::Unchanged);
}

bool FileTransaction::recover(const QString& folder)
{
    const QString base = absolute(folder);
    if (!present(base) || !QFileInfo(base).isDir())
        return false;
    const QString journal = journalPath(base);
    bool found = false;
    if (present(journal)) {
        found = true;
        const Journal steps = parseJournal(base, journal);
        if (!journalStaysInside(base, steps)) {
            // Not carried out, and kept for a look: it is no change of ours.
            const QString rejected = journal + QStringLiteral(".rejected");
            platform_files::removeFile(rejected);
            const Failure moved = platform_files::moveEntry(journal, rejected);
            QString where = displayPath(rejected);
            if (moved.failed())
                where = displayPath(journal);
            throw Error(UserText::tr("Das Protokoll einer unterbrochenen Änderung nennt Orte außerhalb des "
                                     "Arbeitsordners und des Mod-Ordners; es wurde nicht ausgeführt und liegt "
                                     "jetzt als »%1«. Nichts wurde geändert.")
                            .arg(where));
        }
        for (const Step& step : steps.steps)
            runStep(step, Run::Again);
        const Failure failure = finishSteps(base, steps.steps, steps.afterwards);
        if (failure.failed())
            throw Error(UserText::tr("Das Protokoll »%1« einer abgeschlossenen Änderung kann nicht gelöscht "
                                     "werden: %2.")
                            .arg(displayPath(journal), fileErrorText(failure)));
    }
    removeLeftovers(base);
    return found;
}

} // namespace larkspool
