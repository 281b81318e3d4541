// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

namespace larkspool {

// Texts the core shows to its user (error messages, notices, status lines).
// They are written in German, the source language, as UserText::tr("..."),
// and looked up when they are made in the catalogue of the UI language
// (startup/UiLanguage); without a catalogue they stay German. Texts that go
// into files (mods, working files, history, run record, presets) never pass
// through here.
//
// The catalogue context is the class's own name: lupdate files a call under
// it also where it cannot resolve the class (a function whose signature
// names a type it does not know).
struct UserText
{
    Q_DECLARE_TR_FUNCTIONS(UserText)
};

// A fixed user text as a constant: it keeps its German source, marked for the
// catalogue with QT_TRANSLATE_NOOP("UserText", ...), and is looked up each
// time it becomes a QString. So a constant made before the catalogue is
// installed still speaks the UI language.
class DeferredText
{
public:
    constexpr explicit DeferredText(const char* german) : m_german(german) {}

    operator QString() const { return QCoreApplication::translate(kContext, m_german); }
    QString text() const { return *this; }
    // The source text, whatever the UI language.
    QString german() const { return QString::fromUtf8(m_german); }

    static constexpr const char* kContext = "UserText";

private:
    const char* m_german;
};

inline QString operator+(const DeferredText& a, const QString& b) { return a.text() + b; }
inline QString operator+(const QString& a, const DeferredText& b) { return a + b.text(); }
inline QString operator+(const DeferredText& a, QChar b) { return a.text() + b; }
inline bool operator==(const DeferredText& a, const QString& b) { return a.text() == b; }
inline bool operator==(const QString& a, const DeferredText& b) { return a == b.text(); }

// `text` looked up as a whole in the catalogue: its translation when it is one
// of the catalogue's source texts, `text` itself otherwise (a name, a number).
inline QString translatedIfKnown(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return QCoreApplication::translate(DeferredText::kContext, utf8.constData());
}

} // namespace larkspool
