// SPDX-License-Identifier: GPL-3.0-or-later
// config [language de|en | game-dir DIR]: the settings the window uses, shown or stored.
#include "CliEditorSupport.h"

#include "data/Error.h"
#include "startup/GameLocator.h"
#include "startup/SettingsStore.h"
#include "startup/UiLanguage.h"

namespace larkspool::cli {
namespace {

int runConfig(Context& context, const Invocation& call)
{
    // These are the settings the window uses as well, so a value stored here also applies there.
    const std::unique_ptr<SettingsStore> settings = createUserSettingsStore();
    // The key is compared in lower case, so "Language" also matches; the value is kept as typed.
    const QString key = call.argument(0).toLower();
    // Shared by all three --json paths. An unset setting becomes JSON null instead of an empty
    // string.
    auto printJsonSettings = [&context, &settings] {
        auto valueOrNull = [](const QString& value) { return value.isEmpty() ? QJsonValue() : QJsonValue(value); };
        printJson(context.out,
                  QJsonObject{{QStringLiteral("language"), valueOrNull(settings->language())},
                              {QStringLiteral("gameDir"), valueOrNull(settings->gameLocation())}});
    };
    if (key.isEmpty() && call.has("json")) {
        printJsonSettings();
        return ExitOk;
    }
    // Without a key, both settings are listed, with "(nicht gespeichert)" shown for an unset one.
    if (key.isEmpty()) {
        const QString language = settings->language();
        const QString game = settings->gameLocation();
        context.out << "language " << (language.isEmpty() ? Cli::tr("(nicht gespeichert)") : language) << "\n";
        context.out << "game-dir " << (game.isEmpty() ? Cli::tr("(nicht gespeichert)") : game) << "\n";
        return ExitOk;
    }
    // Both arguments are declared optional, so the parser accepts a key alone. Here a key needs
    // exactly one value, so "config language" is refused with ExitUsage.
    if (call.arguments().size() != 2)
        return context.fail(Cli::tr("»config %1« braucht genau einen Wert.").arg(key), ExitUsage);
    const QString value = call.argument(1);
    // Any key other than "language" is handled as game-dir; the argument's declared choices allow
    // only these two.
    if (key == QLatin1String("language")) {
        UiLanguage language;
        try {
            // The code is parsed before anything is stored, so an invalid code leaves the settings
            // untouched. What gets stored is uiLanguageCode of the parsed language, not the typed
            // text.
            language = parseUiLanguageCode(value);
        } catch (const Error& error) { // names the allowed values
            return context.fail(error.message(), ExitUsage);
        }
        settings->setValue(QStringLiteral("Language"), uiLanguageCode(language));
        if (call.has("json")) {
            printJsonSettings();
            return ExitOk;
        }
        context.out << Cli::tr("Gespeichert: Sprache %1 (gilt für das Fenster und die Befehlszeile).")
                           .arg(uiLanguageCode(language))
                    << "\n";
        return ExitOk;
    }
    // game-dir: only a folder that holds the game is stored.
    const SystemGameSearch search;
    // The typed folder is checked through resolveGameFolders against the system's search sources.
    // On failure its problem is reported with ExitNoGame, and nothing is stored.
    const GameFolderLookup lookup = resolveGameFolders(value, search.sources());
    if (!lookup.folders)
        return context.fail(lookup.problem, ExitNoGame);
    // The stored value is the resolved gamePath, which can differ from the typed value.
    settings->setValue(QStringLiteral("GameLocation"), lookup.folders->gamePath);
    if (call.has("json")) {
        printJsonSettings();
        return ExitOk;
    }
    context.out << Cli::tr("Gespeichert: Spielordner %1").arg(lookup.folders->gamePath) << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "config",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Einstellungen des Fensters zeigen oder speichern (Sprache, Spielordner)"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "SCHLÜSSEL"),
                   QT_TRANSLATE_NOOP("cli", "»language« (de oder en) oder »game-dir« (der Spielordner)"),
                   Argument::Optional, oneOf([] {
                       return QStringList{QStringLiteral("language"), QStringLiteral("game-dir")};
                   })},
                  {QT_TRANSLATE_NOOP("cli", "WERT"), QT_TRANSLATE_NOOP("cli", "Der neue Wert"), Argument::Optional}},
    .options = {jsonOption()},
    .run = &runConfig,
});

} // namespace
} // namespace larkspool::cli
