#pragma once

#include "data/FileTransaction.h"
#include "data/XmlDocument.h"

#include <QString>
#include <QStringList>

namespace larkspool {

enum class WorkingFile { Ships, ShipsOrg, Products, Properties, StartShips, CurrFiles };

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

    // Throws Error naming the file when it is missing or does not parse.
    XmlDocument load(WorkingFile file) const;
    // Formatted layout, declaration as loaded; atomic.
    void save(WorkingFile file, const XmlDocument& document) const;
    // Rewrites the file with the formatted layout's normalised declaration.
    void format(WorkingFile file) const;

    // An operation that changes several files (or one file twice: saved,
    // then formatted) collects their final bytes and commits them at once.
    FileTransaction transaction() const { return FileTransaction(m_folder); }
    // The bytes save() writes.
    static QByteArray savedBytes(const XmlDocument& document);
    // The bytes save() followed by format() leaves in the file.
    static QByteArray savedAndFormattedBytes(const XmlDocument& document, const QString& name);

    // The empty fleet: three lines, byte-order mark, CRLF.
    void writeEmptyStartShips() const;
    // The record of the written mod folders: byte-order mark, CRLF.
    void writeCurrFiles(const QStringList& folders) const;

    static QByteArray emptyStartShipsBytes();
    static QByteArray currFilesBytes(const QStringList& folders);

private:
    QString m_folder;
};

} // namespace larkspool
