// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/XmlHelpers.h"

#include "data/FileIO.h"
#include "data/XmlDocument.h"

#include <QCollator>
#include <QLocale>
#include <QUuid>

#include <algorithm>

namespace larkspool {

bool FormatXMLFile(const QString& path)
{
    // Loading first means a file that does not parse throws before anything is written; true makes
    // the declaration read version 1.0 whatever the file had.
    const XmlDocument document = XmlDocument::loadFile(path);
    writeFileAtomically(path, document.formatted(true));
    return true;
}

bool DeleteDuplicate(QStringList& list)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // The stable sort keeps texts the collator calls equal in their input order, so the loop keeps
    // the first of them from the input.
    std::stable_sort(list.begin(), list.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList unique;
    for (const QString& text : std::as_const(list)) {
        // The list is sorted, so a repeat can only equal the last one kept.
        if (!unique.isEmpty() && collator.compare(unique.last(), text) == 0)
            continue;
        unique << text;
    }
    list = unique;
    return true;
}

QString CreateGuid()
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return {};
    // The braced form is '{' followed by the first group's eight digits, which mid(1, 8) takes.
    return uuid.toString(QUuid::WithBraces).mid(1, 8).toUpper();
}

} // namespace larkspool
