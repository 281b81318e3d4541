#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace larkspool {

// Writes `bytes` to a temporary file beside `path` and renames it over `path`,
// so a crash or a full disk never leaves a half-written file. Throws Error.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// Opens a file for reading; throws Error naming the file when it is missing
// or cannot be opened.
void openForReading(QFile& file);

// Reads a whole file; throws Error naming the file when it cannot.
QByteArray readFile(const QString& path);

// Lines joined with CRLF after every line (also the last), UTF-8, optionally
// with a byte-order mark: the layout of the program's plain-line files.
QByteArray plainLines(const QStringList& lines, bool byteOrderMark);

// A path for messages: native separators.
QString displayPath(const QString& path);

} // namespace larkspool
