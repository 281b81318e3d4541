// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace larkspool {

// The language the program speaks to its user. German is the source of every
// text; English comes from translation catalogues built into the program.
// Texts that go into files (mods, working files) never depend on it.
enum class UiLanguage { German, English };

// "de" or "en", in any letter case. Anything else throws Error naming the value.
UiLanguage parseUiLanguageCode(const QString& code);
QString uiLanguageCode(UiLanguage language);

// The first that is given decides: an explicit choice (command-line option),
// the stored setting, the system's first UI language (English when it is an
// English one, German otherwise). A stored value that is not "de"/"en" is
// ignored; an explicit one must be valid (parseUiLanguageCode).
UiLanguage chooseUiLanguage(const QString& explicitCode, const QString& storedCode,
                            const QStringList& systemUiLanguages);

// chooseUiLanguage with the running user's stored setting and the system's
// UI languages.
UiLanguage uiLanguageForThisUser(const QString& explicitCode);

// Loads the translation catalogues for `language` into the application
// (none for German), in place of those an earlier call loaded. Call after
// the QCoreApplication exists; texts made afterwards speak `language`.
void installUiLanguage(UiLanguage language);
// The language the last installUiLanguage() call set; German before any.
UiLanguage installedUiLanguage();

} // namespace larkspool
