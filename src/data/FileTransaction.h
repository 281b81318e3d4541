// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All changes of one operation to files (and folders), made together or not
// at all, also across a crash.
//
// commit() first writes the new content of every file as a "sidecar" beside
// it (<name>.larkspool-new, through the checked writer) and makes all of them
// durable with one sync, then a journal in the transaction's folder naming
// every step (the commit point), then carries out the steps (renaming each
// sidecar over its file, moving folders), and then removes the journal. recover(), run at every start before anything reads
// the files, finishes a commit that a crash interrupted after its commit
// point and removes the sidecars of one interrupted before it. So the files
// are always either all old or all new.

#include "data/Error.h"
#include "data/FileIO.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace larkspool {

// Thrown only by test hooks: the commit stops where it stands, as if the
// process had been killed there; nothing is undone or cleaned up. It is no
// Error, so no handler of the program catches it.
struct SimulatedKill
{};

// Where a commit stands, for test hooks.
struct CommitPoint
{
    enum Stage {
        BeforeJournal,        // every sidecar written, journal not yet
        BeforeStep,           // journal written; `step` is about to be carried out
        BeforeJournalRemoval, // every step carried out
    };
    Stage stage = BeforeJournal;
    int step = -1;
};

// A commit that failed after its commit point. What the files hold then:
class CommitError : public Error
{
public:
    enum class State {
        Unchanged,            // every step was undone: all as before
        UndoneAtNextStart,    // undoing stopped half-way; the next start finishes undoing it
        CompletedAtNextStart, // could not be undone; the next start finishes the change
    };
    CommitError(const QString& message, State state) : Error(message), m_state(state) {}
    State state() const { return m_state; }
    bool unchanged() const { return m_state == State::Unchanged; }

private:
    State m_state;
};

class FileTransaction
{
public:
    // `folder` holds the journal and is the folder recover() is run on;
    // every replaced file lies in it or below it.
    explicit FileTransaction(const QString& folder);

    // The file gets `bytes` as its whole new content. A second call for the
    // same file replaces the first one's content.
    void replaceFile(const QString& path, const QByteArray& bytes);
    // Moves a folder (or file); `to` must not exist.
    void moveEntry(const QString& from, const QString& to);
    // Writes a new file now that a later step moves into place with its folder
    // (a folder built in a staging area): it is made durable together with the
    // sidecars, before the commit point, instead of one sync per file. Throws
    // Error naming the file; removing what was written after a failure is
    // left to the caller, who owns the folder. `shownPath` names the file in
    // messages (where it will be once moved); empty: `path`.
    void writeNew(const QString& path, const QByteArray& bytes, const QString& shownPath = QString());
    // The same for a file whose bytes an existing file holds already and has
    // made durable (an earlier commit wrote it): `path` becomes a second name
    // of `existing`, and only its folder entry waits for the disk. Returns
    // false, changing nothing, where that cannot be done; the caller then
    // writes the file with writeNew.
    bool linkNew(const QString& existing, const QString& path);
    // Removed with everything in it once the commit is complete; a failure
    // to remove it is not reported (it holds nothing the game or the
    // program reads).
    void removeAfterwards(const QString& folder);

    bool isEmpty() const { return m_steps.empty(); }
    // The files replaced, in the order given.
    QStringList replacedFiles() const;

    // Called at every point of the commit; tests throw from here to see a
    // commit fail (an Error) or stop as in a crash (SimulatedKill) there.
    std::function<void(const CommitPoint&)> beforePoint;

    // Carries out every change. Throws Error and changes nothing when the
    // failure comes before the commit point; after it the steps done are
    // undone and CommitError says whether that worked. (Should undoing be
    // impossible, the change is completed instead; when that works, commit()
    // returns normally, since the change is then made.)
    void commit();

    // The journal of `folder`.
    static QString journalPath(const QString& folder);
    // Finishes an interrupted commit whose journal lies in `folder` and
    // removes sidecars and temporary files of writes that never reached
    // their commit point. Returns true when a journal was found. Throws
    // Error when a step cannot be carried out; the journal then stays.
    static bool recover(const QString& folder);

    // Test seam: sees every commit point of every transaction in the process,
    // before the transaction's own beforePoint.
    static void setObserver(std::function<void(const FileTransaction&, const CommitPoint&)> observer);

    enum class Kind { Replace, Move, Remove };
    struct Step
    {
        Kind kind;
        QString from; // Replace: the sidecar; Move: the entry moved
        QString to;   // Replace, Move: the target; Remove: the file removed
    };

private:
    void notify(const CommitPoint& point) const;
    // Undoes the steps done so far and throws CommitError; returns only when
    // undoing was impossible but completing the change worked.
    void failAfterCommitPoint(size_t done, const QString& cause,
                              const std::vector<std::optional<QByteArray>>& originals);

    QString m_folder;
    std::vector<Step> m_steps;
    std::vector<QByteArray> m_contents; // per Replace step, in step order
    QStringList m_removeAfterwards;
    UnsyncedWrites m_written; // by writeNew, and the sidecars while committing
};

} // namespace larkspool
