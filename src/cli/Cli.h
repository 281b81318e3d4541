// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every verb file sees: the exit codes, the context a verb runs in, and
// the table in which a verb declares its arguments and options. Parsing,
// checking and converting the command line, usage errors and the help texts
// are done once for all verbs (CommandLine.cpp) from these tables.

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

namespace larkspool::cli {

// Every text the command line prints itself. The source texts are German;
// other languages come from the catalogue larkspool_cli_<language>.qm
// (context "cli"). Code calls Cli::tr("..."); tables mark their texts with
// QT_TRANSLATE_NOOP("cli", "...") and translate them where they are printed.
struct Cli
{
    Q_DECLARE_TR_FUNCTIONS(cli)
};

enum ExitCode : int {
    ExitOk = 0,
    ExitFailed = 1, // a refused action or a failed operation; message on stderr
    ExitUsage = 2,
    ExitNoGame = 3,
};

// What every verb gets: the global options and the two streams.
struct Context
{
    QString programDir;             // folder that holds XMLF (with trailing '/')
    std::optional<QString> gameDir; // --game-dir, if given
    QTextStream& out;
    QTextStream& err;
    // Asks the user a yes/no question on the terminal; tests replace it.
    std::function<bool(const QString& question)> confirm;
    const char* verb = ""; // the running verb's name

    // Prints "larkspool-cli VERB: message" on stderr and returns `code`.
    int fail(const QString& message, int code = ExitFailed);
};

// ---- declaring a verb -----------------------------------------------------------

// The whole numbers an option or argument accepts.
struct NumberRange
{
    qint64 minimum;
    qint64 maximum;
};

// How the value of an option or argument is checked (and, for numbers,
// converted) before the verb runs.
struct ValueRule
{
    bool number = false;                  // a whole decimal number, optional sign
    std::function<NumberRange()> range;   // numbers: the values allowed; outside them a usage error
    std::function<QStringList()> choices; // text: the values allowed (any letter case)
    std::function<QStringList()> shown;   // text: what help and errors list; empty: the choices
};
ValueRule wholeNumber();
ValueRule wholeNumber(std::function<NumberRange()> range);
ValueRule oneOf(std::function<QStringList()> choices, std::function<QStringList()> shown = {});

struct Argument
{
    enum Count { One, Optional, OneOrMore };
    const char* name; // QT_TRANSLATE_NOOP("cli", ...): as usage and help show it ("SCHIFF")
    const char* help; // QT_TRANSLATE_NOOP("cli", ...)
    Count count = One;
    ValueRule value = {};
};

struct Option
{
    const char* name;                // without the dashes; never translated
    const char* help;                // QT_TRANSLATE_NOOP("cli", ...)
    const char* valueName = nullptr; // QT_TRANSLATE_NOOP("cli", ...) ("N", "DATEI"); nullptr: a flag
    ValueRule value = {};
};

// The command line of one run of a verb, checked against its declaration.
// Options given twice: the last one counts.
class Invocation
{
public:
    const QStringList& arguments() const { return m_arguments; }
    QString argument(qsizetype index) const { return m_arguments.value(index); }
    // An argument declared as a number, converted.
    qint64 argumentNumber(qsizetype index) const { return m_argumentNumbers.value(index); }
    bool has(const char* option) const { return m_options.contains(QLatin1String(option)); }
    bool hasAnyOption() const { return !m_options.isEmpty(); }
    QString value(const char* option) const { return m_options.value(QLatin1String(option)); }
    // An option declared as a number, converted; `fallback` when not given.
    qint64 number(const char* option, qint64 fallback = 0) const
    {
        return m_optionNumbers.value(QLatin1String(option), fallback);
    }

private:
    friend struct InvocationBuilder;
    QStringList m_arguments;
    QMap<qsizetype, qint64> m_argumentNumbers;
    QMap<QString, QString> m_options; // name -> value ("" for a flag); a choice as declared
    QMap<QString, qint64> m_optionNumbers;
};

using VerbFunction = int (*)(Context& context, const Invocation& call);

struct Verb
{
    const char* name;
    const char* summary;                  // QT_TRANSLATE_NOOP("cli", ...): one line in the list of verbs
    std::vector<Argument> arguments = {}; // in order; only the last may be Optional or OneOrMore
    std::vector<Option> options = {};
    VerbFunction run;
    bool needsAnOption = false;  // at least one of the options must be given
    bool developer = false;      // listed apart from the player's verbs
    bool touchesNoFiles = false; // runs without the program folder's lock and recovery
};

// Each verb file registers itself with a static VerbRegistration.
struct VerbRegistration
{
    explicit VerbRegistration(const Verb& verb);
};

// In alphabetical order.
std::vector<const Verb*> registeredVerbs();
const Verb* findVerb(const QString& name);

} // namespace larkspool::cli
