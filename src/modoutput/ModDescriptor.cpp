// SPDX-License-Identifier: GPL-3.0-or-later
#include "modoutput/ModDescriptor.h"

#include "BuildInfo.h"
#include "data/Error.h"
#include "data/FileIO.h"
#include "startup/AppVersion.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace larkspool {

namespace {

// Wraps the escaped text in double quotes, so a value such as He said "hi" is written as "He said
// \"hi\"" and stays one JSON string.
QString quoted(const QString& value) { return QLatin1Char('"') + jsonEscape(value) + QLatin1Char('"'); }

// Prefixes the text with the given number of spaces; the descriptor's nesting is laid out by hand
// with this, not by a JSON writer.
QString indent(int spaces, const QString& text) { return QString(spaces, QLatin1Char(' ')) + text; }

// The six lines of the category block, the same in both descriptors.
QStringList categoryLines()
{
    // The category text is fixed, so both descriptors carry the same block; only German and
    // English have values, and the other languages are written as null.
    return {indent(2, QStringLiteral("\"Category\": {")),
            indent(4, QStringLiteral("\"German\"  : \"StartShips\",")),
            indent(4, QStringLiteral("\"English\" :  \"StartShips\",")),
            indent(4, QStringLiteral("\"French\"  :  null,")),
            indent(4, QStringLiteral("\"Italian\" :  null,")),
            indent(4, QStringLiteral("\"Polish\"  :  null,")),
            indent(4, QStringLiteral("\"Russian\" :  null")),
            indent(2, QStringLiteral("},"))};
}

// The language lines below the German line of one block: English carries
// the block's English text, the other languages are left to the game (null).
// The two descriptors space these lines differently.
QStringList shipLanguageLines(const QString& english)
{
    return {indent(4, QStringLiteral("\"English\": ") + quoted(english) + QLatin1Char(',')),
            indent(4, QStringLiteral("\"French\" : null,")), indent(4, QStringLiteral("\"Italian\": null,")),
            indent(4, QStringLiteral("\"Polish\" : null,")), indent(4, QStringLiteral("\"Russian\": null"))};
}

// Where shipLanguageLines writes "English": "…", these lines put a space before each colon, e.g.
// "English" : "Values", and align the null lines to match.
QStringList valuesLanguageLines(const QString& english)
{
    return {indent(4, QStringLiteral("\"English\" : ") + quoted(english) + QLatin1Char(',')),
            indent(4, QStringLiteral("\"French\"  : null,")), indent(4, QStringLiteral("\"Italian\" : null,")),
            indent(4, QStringLiteral("\"Polish\"  : null,")), indent(4, QStringLiteral("\"Russian\" : null"))};
}

// The language lines of the three text blocks of one descriptor.
struct LanguageBlocks
{
    // Each list is spliced in below the German line of its block, so it has to end with a line
    // without a trailing comma; both language-line helpers end with the Russian null line.
    QStringList name;
    QStringList description;
    QStringList knownIssues;
};

// Lays out the whole descriptor line by line, with the top-level keys in the order
// descriptorKeys() lists. Only nameLine is inserted as given, so the caller passes the complete
// German name line with key, quotes and trailing comma; description, known issue, version, contact
// and image are escaped and quoted here.
QByteArray descriptor(const QString& modId, const QString& nameLine, const QString& description,
                      const QString& knownIssue, const LanguageBlocks& languages, const QString& imageBase64,
                      const DescriptorSettings& settings)
{
    QStringList lines;
    // Version and ModID are written without indentation, while the other top-level keys get two
    // spaces; the spacing of every line is fixed here.
    lines << QStringLiteral("{") << QStringLiteral("\"Version\": ") + quoted(settings.version) + QLatin1Char(',')
          << QStringLiteral("\"ModID\": ") + quoted(modId) + QLatin1Char(',')
          << indent(2, QStringLiteral("\"IncompatibleIds\": null,"))
          << indent(2, QStringLiteral("\"ModDependencies\": null,"));
    lines << categoryLines();
    lines << indent(2, QStringLiteral("\"ModName\": {")) << indent(4, nameLine) << languages.name
          << indent(2, QStringLiteral("},"));
    lines << indent(2, QStringLiteral("\"Description\": {"))
          << indent(4, QStringLiteral("\"German\": ") + quoted(description) + QLatin1Char(',')) << languages.description
          << indent(2, QStringLiteral("},"));
    // KnownIssues is an array holding one object, with the same language keys as the other text
    // blocks.
    lines << indent(2, QStringLiteral("\"KnownIssues\": [")) << indent(4, QStringLiteral("{"))
          << indent(4, QStringLiteral("\"German\": ") + quoted(knownIssue) + QLatin1Char(',')) << languages.knownIssues
          << indent(4, QStringLiteral("}")) << indent(2, QStringLiteral("],"));
    // CreatorName is always an empty string. The contact comes from the settings and is the value
    // carriesOurDescriptor in ModOwnership.cpp compares to recognise the program's folders.
    lines << indent(2, QStringLiteral("\"DLCDependencies\": null,"))
          << indent(2, QStringLiteral("\"CreatorName\": \"\","))
          << indent(2, QStringLiteral("\"CreatorContact\": ") + quoted(settings.creatorContact) + QLatin1Char(','))
          << indent(2, QStringLiteral("\"Image\": ") + quoted(imageBase64)) << QStringLiteral("}");
    // plainLines turns the finished list into the descriptor's bytes; Image is the last key and
    // carries no trailing comma, so the object closes validly.
    return plainLines(lines, false);
}

} // namespace

// Both values are fixed at build time. If LARKSPOOL_CREATOR_CONTACT changes, folders written by
// builds with another contact are recognised as the program's only through the run records, not
// through their descriptor.
DescriptorSettings DescriptorSettings::forThisBuild()
{
    return {GetAppVersionStr(), QStringLiteral(LARKSPOOL_CREATOR_CONTACT)};
}

// Base64 output is ASCII only, so reading it as Latin-1 loses nothing; no line breaks are
// inserted.
QString base64Text(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Any read failure comes from readFile; the whole file is held in memory before it is encoded.
QString CreateBase64String(const QString& path) { return base64Text(readFile(path)); }

// Scans first for anything that needs escaping and returns the input itself when nothing does, so
// a large Base64 picture is not rebuilt character by character.
QString jsonEscape(const QString& text)
{
    // Most texts (a picture's Base64, plain names) need nothing escaped.
    const bool plain =
        std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'"' || c == u'\\'; });
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// Joins the four texts as given, without reformatting them; with kontorMaxStack "50", the capacity
// part reads "Kontorkapazität pro Ware : 50 t". The spacing before the colons is part of the
// written text.
QString valuesDescription(const StartConditionTexts& values)
{
    return QStringLiteral("Startbedingungen - ") + QStringLiteral("Startkapital Normal : ") + values.startMoneyPlenty
        + QStringLiteral(" - ") + QStringLiteral("Startkapital Fortgeschritten: ") + values.startMoneyMedium
        + QStringLiteral(" - ") + QStringLiteral("Startkapital Experte : ") + values.startMoneySpare
        + QStringLiteral(" - ") + QStringLiteral("Kontorkapazität pro Ware : ") + values.kontorMaxStack
        + QStringLiteral(" t") + QStringLiteral(" - ")
        + QStringLiteral("sowie die Warenlisten der Schiffe des Starterprogramms");
}

// Lists the values in the same order as valuesDescription, so both languages of the values
// descriptor name the same four values. valuesDescriptor prefixes this text with "Larkspool start
// values - ".
QString valuesDescriptionEnglish(const StartConditionTexts& values)
{
    return QStringLiteral("Start conditions - Start money Normal: ") + values.startMoneyPlenty
        + QStringLiteral(" - Start money Advanced: ") + values.startMoneyMedium
        + QStringLiteral(" - Start money Expert: ") + values.startMoneySpare
        + QStringLiteral(" - Warehouse capacity per good: ") + values.kontorMaxStack
        + QStringLiteral(" t - and the cargo lists of the start ships");
}

// The ModID is "StartShips " followed by the German name, e.g. "StartShips Kogge".
// carriesOurDescriptor checks for that prefix, so changing it here stops unrecorded folders from
// being recognised as the program's.
QByteArray shipDescriptor(const QString& local, const QString& english, const QString& imageBase64,
                          const DescriptorSettings& settings)
{
    // The three lists fill ModName, Description and KnownIssues, in that order.
    const LanguageBlocks languages{
        shipLanguageLines(english), shipLanguageLines(QStringLiteral("Larkspool start ship")),
        shipLanguageLines(QStringLiteral("This ship type modification is meant only as a start ship in the game. "
                                         "The ship cannot be built in the game's shipyards. If this modification "
                                         "is removed, this ship type no longer exists!"))};
    return descriptor(QStringLiteral("StartShips ") + local,
                      QStringLiteral("\"German\" : ") + quoted(local) + QLatin1Char(','),
                      QStringLiteral("Larkspool Startschiff"),
                      QStringLiteral("Diese Schiffstyp Modifikation ist ausschließlich als Startschiff im Spiel "
                                     "vorgesehen. Das Schiff kann nicht in den Werften des Spiels gebaut werden. "
                                     "Wird diese Modifikation entfernt ist dieser Schiffstyp nicht mehr vorhanden!"),
                      languages, imageBase64, settings);
}

// The ModID "StartShips Values" shares the prefix of the ship mods, so the values folder passes
// the same descriptor check in ModOwnership.cpp.
QByteArray valuesDescriptor(const StartConditionTexts& values, const QString& imageBase64,
                            const DescriptorSettings& settings)
{
    const LanguageBlocks languages{
        valuesLanguageLines(QStringLiteral("Values")),
        valuesLanguageLines(QStringLiteral("Larkspool start values - ") + valuesDescriptionEnglish(values)),
        valuesLanguageLines(QStringLiteral("This modification serves only as the information file for the start "
                                           "ships that belong to it. As long as it is in use (game start), it must "
                                           "not be removed."))};
    return descriptor(QStringLiteral("StartShips Values"), QStringLiteral("\"German\": \"Values\","),
                      QStringLiteral("Larkspool Startwerte - ") + valuesDescription(values),
                      QStringLiteral("Diese Modifikation ist ausschließlich für die Verwendung als Informationsdatei "
                                     "für die dazugehörigen Startschiffe vorgesehen. Solange diese Modifikation "
                                     "verwendet wird (Spielstart), darf sie nicht entfernt werden."),
                      languages, imageBase64, settings);
}

// Built once on first use. The order matches the order in which descriptor() writes the keys, so
// the list can be compared with topLevelJsonKeys of a written descriptor.
const QStringList& descriptorKeys()
{
    static const QStringList keys{
        QStringLiteral("Version"),         QStringLiteral("ModID"),          QStringLiteral("IncompatibleIds"),
        QStringLiteral("ModDependencies"), QStringLiteral("Category"),       QStringLiteral("ModName"),
        QStringLiteral("Description"),     QStringLiteral("KnownIssues"),    QStringLiteral("DLCDependencies"),
        QStringLiteral("CreatorName"),     QStringLiteral("CreatorContact"), QStringLiteral("Image")};
    return keys;
}

// A full parse first rejects broken text, and arrays or other non-objects, with an empty list;
// only after that is the key order read by the text scan.
QStringList topLevelJsonKeys(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return topLevelJsonKeysOfObject(json);
}

QStringList topLevelJsonKeysOfObject(const QByteArray& json)
{
    // QJsonObject sorts its keys, so the written order comes from the text:
    // a string at depth one followed by a colon is a key of the outer object.
    QStringList keys;
    int depth = 0;
    // The inner loop consumes each string whole, so a brace or bracket inside a string never
    // changes the depth.
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            QByteArray token;
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                // The character after a backslash is taken as it is, so an escaped quote does not
                // end the string. The key keeps the raw letter, e.g. the key a\nb comes out as
                // "anb".
                if (json.at(i) == '\\')
                    ++i; // the escaped character is part of the string
                token.append(json.at(i));
            }
            // Whitespace between a string and a colon is skipped. A string at depth one followed
            // by a comma or a closing brace is a value, not a key. Example: {"a":{"b":1},"c":"d"}
            // gives a and c, because b lies at depth two and d is followed by a brace.
            qsizetype next = i + 1;
            while (next < json.size() && QChar::isSpace(uchar(json.at(next))))
                ++next;
            if (depth == 1 && next < json.size() && json.at(next) == ':')
                keys << QString::fromUtf8(token);
        }
    }
    return keys;
}

} // namespace larkspool
