// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DocumentCache.h"
#include "data/FileTransaction.h"
#include "data/HistoryLabel.h"
#include "data/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace larkspool {

enum class WorkingFile { Ships, ShipsOrg, Products, Properties, StartShips, CurrFiles };

class WorkingFilesEdit;

// The working folder XMLF and its six XML files: the only state the program
// keeps between two operations. Every load names the file when it fails, and
// every save replaces the file atomically.
class WorkingFiles
{
public:
    // `xmlPath` is the working folder, with or without trailing separator.
    explicit WorkingFiles(const QString& xmlPath);

    // The working folder with a trailing '/'.
    const QString& folder() const { return m_folder; }
    QString path(WorkingFile file) const;
    QString path(const QString& fileName) const { return m_folder + fileName; }
    static QString fileName(WorkingFile file);
    static const QList<WorkingFile>& all();

    // What reading a working file accepts, so that a damaged or hostile file
    // costs neither time nor memory out of proportion: the delivered files
    // are below 100 KiB and a prepared catalogue stays far below 1 MiB, so
    // 16 MiB is room enough. A name (an element Local, LocalEnglish, …) is
    // at most 1000 characters: the game's own names are below 100, and no
    // text box, mod file or list of the program needs more; a name beyond it
    // would only be carried into every file and line that shows it.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    static constexpr int kMaxNameLength = 1000;

    // Throws Error naming the file when it is missing or does not parse, is
    // larger than kMaxFileSize or holds a name longer than kMaxNameLength.
    XmlDocument load(WorkingFile file) const;
    // The file as it is now, for reading only: parsed once and shared while
    // its content stays the same (see DocumentCache.h). Throws as load().
    std::shared_ptr<const SharedDocument> shared(WorkingFile file) const;

    // An operation that changes several files (or one file twice: saved,
    // then formatted) collects their final bytes and commits them at once.
    FileTransaction transaction() const { return FileTransaction(m_folder); }

    // One change of working files by an editor operation, described in words
    // by `label` ("Schiff »Schoner« eingefügt"); see WorkingFilesEdit.
    WorkingFilesEdit edit(const HistoryLabel& label) const;
    // The editing history (EditHistory, in the working folder) records every
    // edit() while it is switched on. The front ends switch it on; core tests
    // and the data preparation leave it off.
    void setHistoryEnabled(bool on) { m_history = on; }
    bool historyEnabled() const { return m_history; }
    // The bytes save() writes.
    static QByteArray savedBytes(const XmlDocument& document);
    // The bytes save() followed by format() leaves in the file.
    static QByteArray savedAndFormattedBytes(const XmlDocument& document, const QString& name);

    // The empty fleet: three lines, byte-order mark, CRLF.
    static QByteArray emptyStartShipsBytes();
    // The record of the written mod folders: byte-order mark, CRLF.
    static QByteArray currFilesBytes(const QStringList& folders);

private:
    QString m_folder;
    bool m_history = false;
};

// The final bytes of every working file one editor operation changes,
// committed as one FileTransaction. With the history switched on, the same
// transaction records the step, so the change can be taken back: the one
// place where editing meets the history.
class WorkingFilesEdit
{
public:
    WorkingFilesEdit(const WorkingFiles& files, const HistoryLabel& label);

    // The file gets `bytes` as its whole new content; a second call for the
    // same file replaces the first one's content.
    void replace(WorkingFile file, const QByteArray& bytes);
    bool isEmpty() const { return m_changes.empty(); }
    // Throws Error as FileTransaction::commit() does; nothing has changed then.
    void commit();

private:
    WorkingFiles m_files;
    HistoryLabel m_label;
    std::vector<std::pair<WorkingFile, QByteArray>> m_changes;
};

} // namespace larkspool
