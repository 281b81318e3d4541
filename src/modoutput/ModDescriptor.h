// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/StartConditionRanges.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace larkspool {

// What every descriptor carries besides the mod's own texts.
struct DescriptorSettings
{
    QString version;        // "major.minor.patch.build"
    QString creatorContact; // the maker's web address

    // The running program's version and the contact configured at build time.
    static DescriptorSettings forThisBuild();
};

// Standard Base64 of all bytes of a file, one line; throws Error naming the
// file when it cannot be read.
QString CreateBase64String(const QString& path);
QString base64Text(const QByteArray& bytes);

// A JSON string's content: quotes, backslashes and control characters escaped,
// everything else (including non-ASCII letters) unchanged.
QString jsonEscape(const QString& text);

// The descriptor of a ship mod folder (modinfo.json) as bytes: fixed lines with
// their own spacing, CRLF after every line, UTF-8 without byte-order mark.
// `local` is the type's German name, `english` its English name; the English
// lines carry English texts, the other languages stay null.
QByteArray shipDescriptor(const QString& local, const QString& english, const QString& imageBase64,
                          const DescriptorSettings& settings);
// The descriptor of the values mod folder.
QByteArray valuesDescriptor(const StartConditionTexts& values, const QString& imageBase64,
                            const DescriptorSettings& settings);
// The description line of the values mod: the start conditions in words.
QString valuesDescription(const StartConditionTexts& values);
// The same in English.
QString valuesDescriptionEnglish(const StartConditionTexts& values);

// The keys every descriptor holds at its top level, in this order.
const QStringList& descriptorKeys();

// The top-level keys of a JSON object in the order they are written, or an
// empty list when the text is not a JSON object.
QStringList topLevelJsonKeys(const QByteArray& json);
// The same for a text already known to be a JSON object.
QStringList topLevelJsonKeysOfObject(const QByteArray& json);

} // namespace larkspool
