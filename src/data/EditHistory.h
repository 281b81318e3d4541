// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editing history of a working folder: the last 50 changes of the
// working files, each of which can be taken back and made again.
//
// It lives in the working folder itself (History/), so the window and the
// command line share it and it survives a restart. Each step is one file,
// numbered in the order the steps were made; its name says whether the step
// is in effect:
//
//   History/<n>.step      step n, in effect
//   History/<n>.undone    step n, taken back (it can be made again)
//
// A step file holds what the step did (HistoryLabel) and every working file it
// changed, as it was before and after the step, under a digest: a step file
// changed after it was written is refused, never carried out. A step is recorded in the same
// FileTransaction as the change itself; an undo replaces the files and renames
// the step file in one transaction, so the history never disagrees with the
// files, also after a crash.

#include "data/FileTransaction.h"
#include "data/HistoryLabel.h"
#include "data/UserText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace larkspool {

class EditHistory
{
public:
    static constexpr int kMaxSteps = 50;

    // `workingFolder` is the folder XMLF, with or without trailing separator.
    explicit EditHistory(const QString& workingFolder);

    // The history folder of a working folder.
    static QString folderOf(const QString& workingFolder);
    const QString& folder() const { return m_folder; }

    // One working file changed by an operation: its name in the working
    // folder, its bytes before and after.
    struct FileChange
    {
        QString name;
        QByteArray before;
        QByteArray after;
    };

    // Adds to `change` what records the step: its step file; the steps that
    // could have been made again are dropped, and the oldest beyond
    // kMaxSteps. Files that end as they began are left out; when none is
    // left, nothing is recorded. `change` must write exactly these files of
    // the working folder.
    void record(FileTransaction& change, const HistoryLabel& label, const std::vector<FileChange>& files) const;

    // Adds to `change` the removal of the whole history: for operations that
    // cannot be undone (the mod run, the full reset).
    void clear(FileTransaction& change) const;
    // Where clear() puts the history until the change is complete; a
    // leftover of a crash is removed at the next start.
    QString asideFolder() const;
    // Removes the history at once.
    void clearNow() const;

    enum class Outcome {
        Done,    // the files are as before (after) the step
        Nothing, // no step to take back (to make again)
        Refused, // `message` says why; nothing was changed
    };
    struct Result
    {
        Outcome outcome = Outcome::Nothing;
        QString label;     // the step taken back or made again, in the UI language (historyLabelText)
        QStringList files; // the working files restored, by name
        QString message;   // with Refused and Nothing
    };

    // What the history holds for the working file `name` as its content now:
    // its copy after the last step in effect that changed it, else its copy
    // before the first step taken back that changed it. Empty when no
    // readable step changed it. The window repairs a damaged file from it, so
    // the history stays in agreement with the files.
    std::optional<QByteArray> currentCopy(const QString& name) const;

    // Takes the last step in effect back: its files get their content from
    // before the step. Refused when the step file is missing or damaged or a
    // saved copy does not parse, or when a file no longer holds what the step
    // left in it (changed outside the history; the history is then dropped).
    // Throws Error when the files cannot be written; nothing has changed then.
    Result undo() const;
    // Makes the next step that was taken back again.
    Result redo() const;

private:
    Result move(bool back) const;

    QString m_workingFolder; // trailing '/'
    QString m_folder;        // no trailing '/'
};

namespace history_text {
inline constexpr DeferredText nothingToUndo{
    QT_TRANSLATE_NOOP("UserText", "Es gibt keinen Schritt, der rückgängig gemacht werden kann.")};
inline constexpr DeferredText nothingToRedo{
    QT_TRANSLATE_NOOP("UserText", "Es gibt keinen zurückgenommenen Schritt, der wiederholt werden kann.")};
} // namespace history_text

} // namespace larkspool
