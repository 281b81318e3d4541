// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a step of the editing history did: the id of one of the patterns
// below and the values put into it. The history stores it so, with the
// values as the working files name things (in German), and it is put into
// words only when shown, in the UI language then.

#include "data/UserText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace larkspool {

struct HistoryLabel
{
    QString id;                // a pattern's id (history_label); empty for a label stored as text
    QList<QStringList> values; // each %n: its items (a list of settings has several)
    QString storedText;        // a label stored as text by earlier versions

    // In the UI language: the pattern's words with each value, each item of
    // a value translated when the catalogue has it as a text of its own. A
    // label stored as text comes back as historyLabelText() gives it.
    QString text() const;
    // The same in German, whatever the UI language.
    QString german() const;

    bool operator==(const HistoryLabel&) const = default;
};

struct HistoryLabelPattern
{
    const char* id;
    DeferredText words;

    template <typename... Values>
    HistoryLabel operator()(const Values&... values) const
    {
        return {QString::fromLatin1(id), {QStringList(values)...}, {}};
    }
};

// The labels the editor gives its steps. Their ids are stored: they never change.
namespace history_label {
inline constexpr HistoryLabelPattern goodLoaded{
    "goodLoaded", DeferredText{QT_TRANSLATE_NOOP("UserText", "»%1« auf Schiff %2 (»%3«) geladen")}};
inline constexpr HistoryLabelPattern slotEmptied{
    "slotEmptied", DeferredText{QT_TRANSLATE_NOOP("UserText", "Ladeplatz %1 von Schiff %2 (»%3«) geleert")}};
inline constexpr HistoryLabelPattern shipAdded{"shipAdded",
                                               DeferredText{QT_TRANSLATE_NOOP("UserText", "Schiff »%1« eingefügt")}};
inline constexpr HistoryLabelPattern shipRemoved{
    "shipRemoved", DeferredText{QT_TRANSLATE_NOOP("UserText", "Schiff %1 (»%2«) entfernt")}};
// %2: the settings that changed, as a list joined with ", "
inline constexpr HistoryLabelPattern shipTypeChanged{
    "shipTypeChanged", DeferredText{QT_TRANSLATE_NOOP("UserText", "Schiffstyp »%1«: %2 geändert")}};
inline constexpr HistoryLabelPattern startConditionsReset{
    "startConditionsReset",
    DeferredText{QT_TRANSLATE_NOOP("UserText", "Startbedingungen auf die Standardwerte gesetzt")}};
inline constexpr HistoryLabelPattern startConditionsChanged{
    "startConditionsChanged", DeferredText{QT_TRANSLATE_NOOP("UserText", "Startbedingungen geändert")}};
inline constexpr HistoryLabelPattern presetLoaded{"presetLoaded",
                                                  DeferredText{QT_TRANSLATE_NOOP("UserText", "Flotte »%1« geladen")}};
inline constexpr HistoryLabelPattern deliveredStateRestored{
    "deliveredStateRestored",
    DeferredText{QT_TRANSLATE_NOOP("UserText", "Arbeitsdateien auf den Auslieferungszustand zurückgesetzt")}};
// The most general ones last: %1 is a single setting.
inline constexpr HistoryLabelPattern settingReset{
    "settingReset", DeferredText{QT_TRANSLATE_NOOP("UserText", "%1 auf den Standardwert gesetzt")}};
inline constexpr HistoryLabelPattern settingChanged{"settingChanged",
                                                    DeferredText{QT_TRANSLATE_NOOP("UserText", "%1 geändert")}};

// Every pattern, the most specific first.
inline constexpr const HistoryLabelPattern* kAll[] = {
    &goodLoaded,
    &slotEmptied,
    &shipAdded,
    &shipRemoved,
    &shipTypeChanged,
    &startConditionsReset,
    &startConditionsChanged,
    &presetLoaded,
    &deliveredStateRestored,
    &settingReset,
    &settingChanged,
};
} // namespace history_label

// A label stored as text (by earlier versions, always in German) in the UI
// language: one made from a pattern of history_label comes back in the
// catalogue's words, each of its values (or each item of a list of values)
// translated too when the catalogue has it as a text of its own; any other
// label as stored.
QString historyLabelText(const QString& storedLabel);

} // namespace larkspool
