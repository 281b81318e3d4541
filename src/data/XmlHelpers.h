// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace larkspool {

// Rewrites an XML file in place in the program's formatted layout:
// <?xml version="1.0"?>, one element per line, a tab per level, self-closing
// empty elements, comments on their own lines, CRLF after every line, UTF-8
// without byte-order mark. A file that does not parse is left untouched and an
// Error names the file, the parser's reason and the line.
bool FormatXMLFile(const QString& path);

// Sorts the list ascending (case-insensitive, in the user's locale's
// alphabetic order) and drops texts equal to an earlier one; of texts that
// differ only in letter case the one that sorts first stays.
bool DeleteDuplicate(QStringList& list);

// 8 upper-case hexadecimal digits: the first group of a new random GUID.
QString CreateGuid();

} // namespace larkspool
