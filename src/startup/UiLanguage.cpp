// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/UiLanguage.h"

#include "data/Error.h"
#include "data/UserText.h"
#include "startup/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace larkspool {

namespace {
// Where the build puts the compiled catalogues, one per part of the program:
// larkspool_<part>_<language>.qm
const QString kCatalogueFolder = QStringLiteral(":/i18n");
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
    if (!systemUiLanguages.isEmpty()) {
        const QString first = systemUiLanguages.first().toLower();
        if (first == QLatin1String("en") || first.startsWith(QLatin1String("en-"))
            || first.startsWith(QLatin1String("en_")))
            return UiLanguage::English;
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
    if (language == UiLanguage::German)
        return;
    const QString suffix = QLatin1Char('_') + uiLanguageCode(language) + QStringLiteral(".qm");
    const QStringList catalogues =
        QDir(kCatalogueFolder).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString& name : catalogues) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(kCatalogueFolder + QLatin1Char('/') + name)
            && QCoreApplication::installTranslator(translator))
            installed << translator;
        else
            delete translator;
    }
}

UiLanguage installedUiLanguage() { return s_installed; }

} // namespace larkspool
