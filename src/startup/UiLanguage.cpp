// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/UiLanguage.h"

#include "data/Error.h"
#include "data/UserText.h"
#include "startup/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace larkspool {

namespace {
// Where the build puts the compiled catalogues, one per part of the program:
// larkspool_<part>_<language>.qm
const QString kCatalogueFolder = QStringLiteral(":/i18n");
// Qt's own catalogues where the build carries them (qtbase_<language>.qm).
const QString kQtCatalogueFolder = QStringLiteral(":/i18n/qt");
UiLanguage s_installed = UiLanguage::German;
} // namespace

UiLanguage parseUiLanguageCode(const QString& code)
{
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("de"))
        return UiLanguage::German;
    if (c == QLatin1String("en"))
        return UiLanguage::English;
    throw Error(UserText::tr("Unbekannte Sprache »%1«: erlaubt sind »de« und »en«.").arg(code));
}

QString uiLanguageCode(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("de");
}

UiLanguage chooseUiLanguage(const QString& explicitCode, const QString& storedCode,
                            const QStringList& systemUiLanguages)
{
    if (!explicitCode.isEmpty())
        return parseUiLanguageCode(explicitCode);
    const QString stored = storedCode.trimmed().toLower();
    if (stored == QLatin1String("de") || stored == QLatin1String("en"))
        return parseUiLanguageCode(stored);
    // The system's languages in the user's order (LANGUAGE=fr:en:de lists
    // three): the first the program speaks decides.
    for (const QString& system : systemUiLanguages) {
        const QString code = system.toLower().left(3);
        if (code == QLatin1String("en") || code == QLatin1String("en-") || code == QLatin1String("en_"))
            return UiLanguage::English;
        if (code == QLatin1String("de") || code == QLatin1String("de-") || code == QLatin1String("de_"))
            return UiLanguage::German;
    }
    return UiLanguage::German;
}

UiLanguage uiLanguageForThisUser(const QString& explicitCode)
{
    QString stored;
    if (explicitCode.isEmpty())
        stored = createUserSettingsStore()->language();
    return chooseUiLanguage(explicitCode, stored, QLocale::system().uiLanguages());
}

void installUiLanguage(UiLanguage language)
{
    // The catalogues of an earlier call go first, so the last call decides.
    static QList<QPointer<QTranslator>> installed;
    for (const QPointer<QTranslator>& translator : std::as_const(installed)) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed.clear();
    s_installed = language;
    auto install = [](const QString& path) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(path) && QCoreApplication::installTranslator(translator))
            installed << translator;
        else
            delete translator;
    };
    // Qt's own texts (file pickers, context menus, standard buttons): the
    // system's catalogue where Qt is installed, else the one the program
    // carries (a build that brings its own Qt).
    const QString qtCatalogue = QStringLiteral("qtbase_") + uiLanguageCode(language) + QStringLiteral(".qm");
    const QString systemCatalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + qtCatalogue;
    install(QFileInfo::exists(systemCatalogue) ? systemCatalogue : kQtCatalogueFolder + QLatin1Char('/') + qtCatalogue);
    if (language == UiLanguage::German)
        return;
    const QString suffix = QLatin1Char('_') + uiLanguageCode(language) + QStringLiteral(".qm");
    const QStringList catalogues =
        QDir(kCatalogueFolder).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString& name : catalogues)
        install(kCatalogueFolder + QLatin1Char('/') + name);
}

UiLanguage installedUiLanguage() { return s_installed; }

} // namespace larkspool
