// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Terminal.h"

#include "startup/AppVersion.h"

#include <QRegularExpression>

#include <algorithm>

namespace larkspool::cli {

// ---- the verb table and the value rules -------------------------------------------

QString versionLine() { return QStringLiteral("larkspool-cli ") + GetAppVersionStr(); }

// Returns the candidate nearest to `typed`, or an empty string when none is near enough. `typed`
// is lowercased first; the candidates are compared as given. Each candidate is scored with the
// edit distance below and kept only within its allowance. A strictly smaller distance replaces the
// current best, so on a tie the earlier candidate stays.
QString closestName(const QString& typed, const QStringList& candidates)
{
    // Edits (insert, delete, replace, swap two neighbours) between a and b.
    auto distance = [](const QString& a, const QString& b) {
        const qsizetype n = a.size();
        const qsizetype m = b.size();
        // d[i][j] holds the edits between the first i characters of a and the first j of b, so the
        // table has (n+1)×(m+1) cells. Row 0 and column 0 count pure insertions or deletions.
        std::vector<std::vector<qsizetype>> d(size_t(n + 1), std::vector<qsizetype>(size_t(m + 1)));
        for (qsizetype i = 0; i <= n; ++i)
            d[i][0] = i;
        for (qsizetype j = 0; j <= m; ++j)
            d[0][j] = j;
        for (qsizetype i = 1; i <= n; ++i) {
            for (qsizetype j = 1; j <= m; ++j) {
                const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // Swapping two neighbours counts as one edit, not two. For "ab" against "ba",
                // d[2][2] falls from 2 to d[0][0] + 1 = 1.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
        return d[n][m];
    };
    const QString wanted = typed.toLower();
    QString best;
    qsizetype bestDistance = 0;
    for (const QString& candidate : candidates) {
        // One slip in a short name, two in a longer one: more is a different word.
        const qsizetype allowed = std::clamp<qsizetype>(candidate.size() / 4, 1, 2);
        const qsizetype found = distance(wanted, candidate);
        // bestDistance starts at 0, so an empty `best` marks "nothing found yet" instead of the
        // distance.
        if (found <= allowed && (best.isEmpty() || found < bestDistance)) {
            best = candidate;
            bestDistance = found;
        }
    }
    return best;
}

namespace {
// The table is a function-local static, so it exists before the first VerbRegistration pushes into
// it, whatever order the statics of different files are built in.
std::vector<Verb>& verbTable()
{
    static std::vector<Verb> verbs;
    return verbs;
}
} // namespace

// Each registration copies the verb into the table. The order follows static initialisation, which
// is why registeredVerbs sorts.
VerbRegistration::VerbRegistration(const Verb& verb) { verbTable().push_back(verb); }

// Sorted by the raw bytes of the names. The pointers point into the table's vector and stay valid
// only while no further verb is registered.
std::vector<const Verb*> registeredVerbs()
{
    std::vector<const Verb*> verbs;
    for (const Verb& verb : verbTable())
        verbs.push_back(&verb);
    std::sort(verbs.begin(), verbs.end(), [](const Verb* a, const Verb* b) { return qstrcmp(a->name, b->name) < 0; });
    return verbs;
}

// The name must match exactly, in letter case too. With two verbs of the same name, the first one
// registered is found.
const Verb* findVerb(const QString& name)
{
    for (const Verb& verb : verbTable()) {
        if (name == QLatin1String(verb.name))
            return &verb;
    }
    return nullptr;
}

// `out` is flushed first so anything already printed appears before the error on stderr. A usage
// code goes to usageError, which adds the verb's usage lines. Any other code prints one prefixed
// line. Either way the code is returned so the caller can pass it on as the exit status.
int Context::fail(const QString& message, int code)
{
    out.flush();
    if (code == ExitUsage)
        return usageError(err, findVerb(QLatin1String(verb)), message);
    err << "larkspool-cli " << verb << ": " << message << "\n";
    err.flush();
    return code;
}

ValueRule wholeNumber()
{
    ValueRule rule;
    rule.number = true;
    return rule;
}

// The range is a function, called again at each check and each help text, not a pair of stored
// numbers.
ValueRule wholeNumber(std::function<NumberRange()> range)
{
    ValueRule rule = wholeNumber();
    rule.range = std::move(range);
    return rule;
}

// `shown` only changes what messages and help list. Matching always uses `choices`.
ValueRule oneOf(std::function<QStringList()> choices, std::function<QStringList()> shown)
{
    ValueRule rule;
    rule.choices = std::move(choices);
    rule.shown = std::move(shown);
    return rule;
}

// Fills an Invocation; the only code that writes one.
struct InvocationBuilder
{
    Invocation& call;
    void addArgument(const QString& value) { call.m_arguments << value; }
    // Numbers of arguments are keyed by the argument's position among the given arguments.
    void setArgumentNumber(qsizetype index, qint64 number) { call.m_argumentNumbers.insert(index, number); }
    void setOption(const QString& name, const QString& value) { call.m_options.insert(name, value); }
    void setOptionNumber(const QString& name, qint64 number) { call.m_optionNumbers.insert(name, number); }
};

namespace {

// A null text gives an empty string, so optional help texts and value names may be null.
QString translated(const char* text) { return text ? Cli::tr(text) : QString(); }

// A whole decimal number with an optional sign, at most 18 digits, blanks
// around it allowed.
std::optional<qint64> parseWholeNumber(const QString& text)
{
    // At most 18 digits always fits in a qint64 (whose maximum has 19 digits), so toLongLong
    // cannot overflow. Leading zeros are allowed, so "007" reads as 7.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

// The result of checking one value against its rule.
struct CheckedValue
{
    QString value;                // a choice as declared, else as given
    std::optional<qint64> number; // for number rules
    QString problem;              // non-empty: a usage error
};

// `what` names the value in messages: "--slots" or "PLATZ".
CheckedValue checkValue(const ValueRule& rule, const QString& what, const QString& given)
{
    // A number rule is checked first and returns, so a rule with both a number and choices uses
    // only the number. A rule with neither accepts any text unchanged. For a number rule, `value`
    // keeps the text as given, untrimmed.
    CheckedValue checked;
    checked.value = given;
    if (rule.number) {
        checked.number = parseWholeNumber(given);
        if (!checked.number) {
            checked.problem = rule.range ? Cli::tr("%1 muss eine ganze Zahl von %2 bis %3 sein, nicht »%4«")
                                               .arg(what)
                                               .arg(rule.range().minimum)
                                               .arg(rule.range().maximum)
                                               .arg(given)
                                         : Cli::tr("%1 muss eine ganze Zahl sein, nicht »%2«").arg(what, given);
            return checked;
        }
        if (rule.range) {
            const NumberRange range = rule.range();
            // The ranges are fixed rules, known before anything is read: a
            // value outside is a usage error like a mistyped number.
            if (*checked.number < range.minimum || *checked.number > range.maximum)
                checked.problem = Cli::tr("%1 muss eine ganze Zahl von %2 bis %3 sein, nicht »%4«")
                                      .arg(what)
                                      .arg(range.minimum)
                                      .arg(range.maximum)
                                      .arg(given);
        }
        return checked;
    }
    if (rule.choices) {
        const QStringList choices = rule.choices();
        for (const QString& choice : choices) {
            // Choices match without regard to case and blanks around the text. The declared
            // spelling replaces the typed one, so "EN" becomes "en".
            if (choice.compare(given.trimmed(), Qt::CaseInsensitive) == 0) {
                checked.value = choice;
                return checked;
            }
        }
        const QStringList listed = rule.shown ? rule.shown() : choices;
        checked.problem =
            Cli::tr("%1 nimmt »%2« nicht an; möglich: %3").arg(what, given, listed.join(QStringLiteral(", ")));
    }
    return checked;
}

// One option token at arguments[index] ("--name", "--name=value"), with its
// value taken from the next argument where the option has one. Advances
// `index` past a value taken.
struct OptionToken
{
    const Option* option = nullptr;
    QString value;
    QString problem;
};

// A "--name=value" token is split at its first '=', so "--x=a=b" has the value "a=b". The loop has
// no break, so if two options shared a name the last would win. An unknown name gets a suggestion
// drawn from the known options plus --help. "--slots=" gives an empty inline value, which still
// counts as present.
OptionToken readOption(const std::vector<Option>& options, const QStringList& arguments, qsizetype& index)
{
    OptionToken token;
    const QString& argument = arguments.at(index);
    QString name = argument;
    std::optional<QString> inlineValue;
    const qsizetype eq = argument.indexOf(QLatin1Char('='));
    if (argument.startsWith(QLatin1String("--")) && eq >= 0) {
        name = argument.left(eq);
        inlineValue = argument.mid(eq + 1);
    }
    if (name.startsWith(QLatin1String("--"))) {
        for (const Option& option : options) {
            if (name.mid(2) == QLatin1String(option.name))
                token.option = &option;
        }
    }
    if (!token.option) {
        QStringList known{QStringLiteral("--help")};
        for (const Option& option : options)
            known << QStringLiteral("--") + QLatin1String(option.name);
        const QString close = closestName(name, known);
        token.problem = close.isEmpty() ? Cli::tr("unbekannte Option %1").arg(name)
                                        : Cli::tr("unbekannte Option %1; meinten Sie %2?").arg(name, close);
        return token;
    }
    if (!token.option->valueName) {
        if (inlineValue)
            token.problem = Cli::tr("die Option %1 nimmt keinen Wert").arg(name);
        return token;
    }
    if (inlineValue) {
        token.value = *inlineValue;
    } else if (index + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, so "--name --json" gives --name the
        // value "--json".
        token.value = arguments.at(++index);
    } else {
        token.problem = Cli::tr("die Option %1 braucht einen Wert").arg(name);
    }
    return token;
}

bool isHelpOption(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// The options every overview shows, as the global parser reads them.
const std::vector<Option>& globalOptions()
{
    // Built once. "version" and "help" have no value name, so readOption treats them as flags.
    static const std::vector<Option> options{
        {"program-dir",
         QT_TRANSLATE_NOOP("cli",
                           "Der Ordner, der den Arbeitsordner XMLF enthält (Standard: der Ordner des "
                           "Programms, bei einer installierten Kopie der Datenordner des Benutzers)"),
         QT_TRANSLATE_NOOP("cli", "ORDNER")},
        {"game-dir", QT_TRANSLATE_NOOP("cli", "Diesen Spielordner verwenden, statt ihn zu suchen"),
         QT_TRANSLATE_NOOP("cli", "ORDNER")},
        {"lang",
         QT_TRANSLATE_NOOP("cli",
                           "Sprache der Ausgabe: de (Deutsch) oder en (Englisch); ohne die Option "
                           "entscheidet die gespeicherte Einstellung, sonst die Sprache des Systems"),
         "de|en"},
        {"version", QT_TRANSLATE_NOOP("cli", "Die Programmversion ausgeben")},
        {"help", QT_TRANSLATE_NOOP("cli", "Diese Hilfe ausgeben")},
    };
    return options;
}

// ---- help texts -----------------------------------------------------------------

QString optionLabel(const Option& option)
{
    QString label = QStringLiteral("--") + QLatin1String(option.name);
    if (option.valueName)
        label += QLatin1Char(' ') + translated(option.valueName);
    return label;
}

QString argumentLabel(const Argument& argument)
{
    const QString name = translated(argument.name);
    // The final return is reached only if `count` holds none of the three cases.
    switch (argument.count) {
    case Argument::One:
        return name;
    case Argument::Optional:
        return QLatin1Char('[') + name + QLatin1Char(']');
    case Argument::OneOrMore:
        return name + QStringLiteral("...");
    }
    return name;
}

// The help text of an option or argument with the values it allows.
QString describedValue(const char* help, const ValueRule& rule)
{
    // A range takes precedence over choices. The range is appended as " (min bis max)" in the
    // translated form; otherwise the shown (or declared) choices are joined with commas.
    QString text = translated(help);
    if (rule.range) {
        const NumberRange range = rule.range();
        text += QStringLiteral(" (") + Cli::tr("%1 bis %2").arg(range.minimum).arg(range.maximum) + QLatin1Char(')');
    } else if (rule.choices) {
        text += QStringLiteral(" (") + (rule.shown ? rule.shown() : rule.choices()).join(QStringLiteral(", "))
            + QLatin1Char(')');
    }
    return text;
}

using Rows = QList<std::pair<QString, QString>>;

// The width of the label column for these rows: the widest label, except
// that a label wider than 24 puts its text on the next line instead.
int labelColumn(const Rows& rows)
{
    // Labels over 24 characters are left out of the width. With "--slots N" (9) and a 30-character
    // label, the column is 9, and printRows puts the long label on its own line.
    constexpr int kWidestLabel = 24;
    int labelWidth = 0;
    for (const auto& row : rows) {
        if (row.first.size() <= kWidestLabel)
            labelWidth = std::max(labelWidth, int(row.first.size()));
    }
    return labelWidth;
}

// Rows of "  label  text", the texts in one column, wrapped to `width`.
void printRows(QTextStream& out, const Rows& rows, int labelWidth, int width)
{
    constexpr int kIndent = 2;
    constexpr int kGap = 2;
    const QString indent(kIndent, QLatin1Char(' '));
    const QString textIndent(kIndent + labelWidth + kGap, QLatin1Char(' '));
    // The text column keeps at least 20 characters, however narrow the terminal.
    const int lineWidth = std::max(width, int(textIndent.size()) + 20);
    for (const auto& [label, text] : rows) {
        // A label wider than the column stands alone on its line. Its text starts on the next line
        // at the text indent.
        if (label.size() > labelWidth) {
            out << indent << label << "\n";
            for (const QString& line : wrapText(text, lineWidth, textIndent, textIndent))
                out << line << "\n";
            continue;
        }
        // Padding the label to the column plus the gap makes it the first line's prefix. wrapText
        // counts that prefix against the width.
        const QString first = indent + label.leftJustified(labelWidth + kGap);
        for (const QString& line : wrapText(text, lineWidth, first, textIndent))
            out << line << "\n";
    }
}

QString globalOptionsMark() { return Cli::tr("[globale Optionen]"); }

// "larkspool-cli", "[globale Optionen]", the verb, its arguments, "[--option VALUE]"...
QStringList usageParts(const Verb& verb)
{
    QStringList parts{QStringLiteral("larkspool-cli"), globalOptionsMark(), QLatin1String(verb.name)};
    for (const Argument& argument : verb.arguments)
        parts << argumentLabel(argument);
    for (const Option& option : verb.options)
        parts << QLatin1Char('[') + optionLabel(option) + QLatin1Char(']');
    return parts;
}

} // namespace

// ---- reading the command line -----------------------------------------------------

GlobalCall parseGlobalOptions(const QStringList& arguments)
{
    // Reads options up to the first word that does not start with '-', or up to "-" or "--". A
    // "--" is consumed and not passed on. "-h" is handled here because readOption only recognises
    // "--" names, so "-x" is reported as an unknown option. The value of --lang is stored as
    // typed; nothing here checks it. Example: ["--lang", "en", "ships", "--json"] gives language
    // "en" and rest ["ships", "--json"].
    GlobalCall call;
    qsizetype index = 0;
    for (; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String("--")) {
            ++index;
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            break;
        if (argument == QLatin1String("-h")) {
            call.help = true;
            continue;
        }
        // readOption may move `index` onto the value it took, so the loop's ++index then skips
        // past that value.
        const OptionToken token = readOption(globalOptions(), arguments, index);
        if (!token.problem.isEmpty()) {
            call.problem = token.problem;
            // On a problem the call returns at once and `rest` stays empty.
            return call;
        }
        const QLatin1String name(token.option->name);
        if (name == QLatin1String("program-dir"))
            call.programDir = token.value;
        else if (name == QLatin1String("game-dir"))
            call.gameDir = token.value;
        else if (name == QLatin1String("lang"))
            call.language = token.value;
        else if (name == QLatin1String("version"))
            call.version = true;
        else if (name == QLatin1String("help"))
            call.help = true;
    }
    call.rest = arguments.mid(index);
    return call;
}

// Runs in a fixed order: help, then options and arguments in one pass, then the argument counts,
// then argument values, then the needsAnOption rule. The first problem met is returned with
// ExitUsage. Later checks do not run.
VerbCall parseVerbArguments(const Verb& verb, const QStringList& arguments)
{
    VerbCall result;
    InvocationBuilder builder{result.call};
    // Each refusal returns a copy of `result` with the problem and the code set.
    auto refuse = [&result](const QString& problem, int exitCode) {
        result.problem = problem;
        result.exitCode = exitCode;
        return result;
    };

    // Help wins over everything else on the line.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        // "-h" or "--help" before any "--" shows help even when other tokens are wrong, so
        // "set-type --bogus --help" prints help instead of an error.
        if (isHelpOption(argument)) {
            result.helpWanted = true;
            return result;
        }
    }

    bool optionsEnded = false;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Only a leading "--" marks an option. "-5" is therefore an ordinary argument, which lets
        // a negative number be passed without "--".
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            builder.addArgument(argument);
            continue;
        }
        const OptionToken token = readOption(verb.options, arguments, index);
        if (!token.problem.isEmpty())
            return refuse(token.problem, ExitUsage);
        const QString name = QLatin1String(token.option->name);
        if (!token.option->valueName) {
            // A flag is stored with an empty value so that has() finds it.
            builder.setOption(name, QString());
            continue;
        }
        const CheckedValue checked = checkValue(token.option->value, QStringLiteral("--") + name, token.value);
        if (!checked.problem.isEmpty())
            return refuse(checked.problem, ExitUsage);
        builder.setOption(name, checked.value);
        if (checked.number)
            builder.setOptionNumber(name, *checked.number);
    }

    // The arguments: each declared one given, nothing beyond them.
    const QStringList& given = result.call.arguments();
    for (qsizetype index = 0; index < qsizetype(verb.arguments.size()); ++index) {
        const Argument& argument = verb.arguments[index];
        // Reports only the first required argument that is missing.
        if (index >= given.size() && argument.count != Argument::Optional)
            return refuse(Cli::tr("es fehlt das Argument %1").arg(translated(argument.name)), ExitUsage);
    }
    const bool openEnded = !verb.arguments.empty() && verb.arguments.back().count == Argument::OneOrMore;
    // Without an open-ended last argument, the message names the first surplus argument.
    if (!openEnded && given.size() > qsizetype(verb.arguments.size()))
        return refuse(Cli::tr("unerwartetes Argument »%1«").arg(given.at(verb.arguments.size())), ExitUsage);
    for (qsizetype index = 0; index < given.size(); ++index) {
        // More given than declared is only possible here when the last argument is OneOrMore, so
        // the surplus is checked by that argument's rule. An empty declaration with given
        // arguments was refused above, so the index never becomes -1.
        const Argument& argument = verb.arguments[std::min(index, qsizetype(verb.arguments.size()) - 1)];
        const CheckedValue checked = checkValue(argument.value, translated(argument.name), given.at(index));
        if (!checked.problem.isEmpty())
            return refuse(checked.problem, ExitUsage);
        if (checked.number)
            builder.setArgumentNumber(index, *checked.number);
    }

    // --json chooses the form of the output, not something to do.
    bool doesSomething = false;
    // Any option present other than --json counts as something to do.
    for (const Option& option : verb.options)
        doesSomething = doesSomething || (qstrcmp(option.name, "json") != 0 && result.call.has(option.name));
    if (verb.needsAnOption && !doesSomething) {
        QStringList names;
        for (const Option& option : verb.options) {
            if (qstrcmp(option.name, "json") != 0)
                names << QStringLiteral("--") + QLatin1String(option.name);
        }
        return refuse(
            Cli::tr("nichts zu tun: nötig ist mindestens eine der Optionen %1").arg(names.join(QStringLiteral(", "))),
            ExitUsage);
    }
    return result;
}

// ---- help and usage -----------------------------------------------------------------

QString verbUsage(const Verb& verb) { return usageParts(verb).join(QLatin1Char(' ')); }

// Parts have their spaces made unbreakable so wrapText never splits inside one. wrapText turns
// them back into plain spaces on output. Continuation lines hang two characters deeper than the
// "Aufruf:" prefix.
void printVerbHelp(QTextStream& out, const Verb& verb, int width)
{
    // The usage wraps between its parts, never inside "[--slots N]".
    const QString usagePrefix = Cli::tr("Aufruf:") + QLatin1Char(' ');
    const QString hanging(usagePrefix.size() + 2, QLatin1Char(' '));
    QStringList parts = usageParts(verb);
    for (QString& part : parts)
        part.replace(QLatin1Char(' '), kUnbreakableSpace);
    for (const QString& line : wrapText(parts.join(QLatin1Char(' ')), width, usagePrefix, hanging))
        out << line << "\n";
    out << "\n";

    for (const QString& text : wrapText(translated(verb.summary), width))
        out << text << "\n";

    // Arguments and options with their texts in one column.
    Rows arguments;
    for (const Argument& argument : verb.arguments)
        arguments.append({translated(argument.name), describedValue(argument.help, argument.value)});
    Rows options;
    for (const Option& option : verb.options)
        options.append({optionLabel(option), describedValue(option.help, option.value)});
    options.append({QStringLiteral("-h, --help"), Cli::tr("Diese Hilfe ausgeben")});
    // One label width covers arguments and options, so both lists put their texts in the same
    // column.
    const int labelWidth = labelColumn(arguments + options);
    if (!arguments.isEmpty()) {
        out << "\n" << Cli::tr("Argumente:") << "\n";
        printRows(out, arguments, labelWidth, width);
    }
    out << "\n" << Cli::tr("Optionen:") << "\n";
    printRows(out, options, labelWidth, width);
    if (verb.needsAnOption) {
        out << "\n";
        for (const QString& text : wrapText(Cli::tr("Mindestens eine der Optionen ist nötig."), width))
            out << text << "\n";
    }
    out << "\n";
    for (const QString& text :
         wrapText(Cli::tr("Die globalen Optionen (--program-dir, --game-dir, --lang) stehen vor dem Befehl; "
                          "»larkspool-cli --help« erklärt sie."),
                  width))
        out << text << "\n";
}

// The usage line's second form sits under the first, aligned past the prefix. Verbs are split into
// ordinary and developer verbs, and one column width is shared by both lists.
void printOverview(QTextStream& out, int width)
{
    const QString usagePrefix = Cli::tr("Aufruf:") + QLatin1Char(' ');
    const QString verbWord = Cli::tr("BEFEHL");
    const QString aligned(usagePrefix.size(), QLatin1Char(' '));
    const QString hanging = aligned + QStringLiteral("  ");
    QString mark = globalOptionsMark();
    // The mark is kept whole when the usage line wraps.
    mark.replace(QLatin1Char(' '), kUnbreakableSpace);
    const QString usage = QStringLiteral("larkspool-cli %1 %2 %3").arg(mark, verbWord, Cli::tr("[ARGUMENTE]"));
    for (const QString& line : wrapText(usage, width, usagePrefix, hanging))
        out << line << "\n";
    out << aligned << "larkspool-cli " << verbWord << " --help\n\n";

    out << Cli::tr("Globale Optionen:") << "\n";
    Rows options;
    for (const Option& option : globalOptions()) {
        const QString label = qstrcmp(option.name, "help") == 0 ? QStringLiteral("-h, --help") : optionLabel(option);
        options.append({label, translated(option.help)});
    }
    printRows(out, options, labelColumn(options), width);

    Rows verbs;
    Rows developerVerbs;
    for (const Verb* verb : registeredVerbs())
        (verb->developer ? developerVerbs : verbs).append({QLatin1String(verb->name), translated(verb->summary)});
    const int verbColumn = labelColumn(verbs + developerVerbs);
    out << "\n" << Cli::tr("Befehle:") << "\n";
    printRows(out, verbs, verbColumn, width);
    out << "\n" << Cli::tr("Befehle für Entwickler:") << "\n";
    printRows(out, developerVerbs, verbColumn, width);

    out << "\n";
    for (const QString& line : wrapText(
             Cli::tr("»larkspool-cli %1 --help« zeigt die Argumente und Optionen eines Befehls.").arg(verbWord), width))
        out << line << "\n";
}

// With a verb, it prints the problem, that verb's usage line and where to find more. Without one,
// it points to the general help. stderr is flushed either way and ExitUsage is always returned.
int usageError(QTextStream& err, const Verb* verb, const QString& problem)
{
    if (verb) {
        err << "larkspool-cli " << verb->name << ": " << problem << "\n"
            << Cli::tr("Aufruf:") << " " << verbUsage(*verb) << "\n"
            << Cli::tr("Mehr dazu: »larkspool-cli %1 --help«").arg(QLatin1String(verb->name)) << "\n";
    } else {
        err << "larkspool-cli: " << problem << "\n"
            << Cli::tr("Die Befehle und Optionen listet »larkspool-cli --help«.") << "\n";
    }
    err.flush();
    return ExitUsage;
}

// Splits the text into paragraphs at '\n' and words at ' '. Runs of spaces collapse because empty
// pieces are skipped. Lines are filled greedily, and the prefixes count toward `width`. The first
// word on a line is never moved, so a long word makes a line wider than `width`. Example: width 20
// with the prefix "Aufruf: " (8) and the word "larkspool-cli" (13) gives one 21-character line.
// Each paragraph ends its own line, and an empty paragraph yields a line holding only the prefix.
QStringList wrapText(const QString& text, int width, const QString& firstPrefix, const QString& nextPrefix)
{
    QStringList lines;
    QString line = firstPrefix;
    bool lineEmpty = true;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The test includes the joining space: a 15-character line plus a 4-character word
            // needs 20, which still fits a width of 20.
            if (!lineEmpty && line.size() + 1 + word.size() > width) {
                // An unbreakable space counts as one character, as a plain space does, so
                // replacing it leaves the line length unchanged.
                lines << line.replace(kUnbreakableSpace, QLatin1Char(' '));
                line = nextPrefix;
                lineEmpty = true;
            }
            if (!lineEmpty)
                line += QLatin1Char(' ');
            line += word;
            lineEmpty = false;
        }
        lines << line.replace(kUnbreakableSpace, QLatin1Char(' '));
        line = nextPrefix;
        lineEmpty = true;
    }
    return lines;
}

// A positive COLUMNS value wins. Otherwise the width of the terminal on the chosen stream is used,
// and 80 when neither gives one. Known widths are raised to at least 40, so COLUMNS=30 gives 40,
// while COLUMNS=abc is ignored.
int helpWidth(StandardStream stream)
{
    constexpr int kNarrowest = 40;
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    if (ok && columns > 0)
        return std::max(columns, kNarrowest);
    const int terminal = terminalColumns(stream == StandardStream::Err);
    if (terminal > 0)
        return std::max(terminal, kNarrowest);
    return 80;
}

} // namespace larkspool::cli
