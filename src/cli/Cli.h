#pragma once

#include <QString>
#include <QStringList>
#include <QMap>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

namespace larkspool::cli {

enum ExitCode : int {
    ExitOk = 0,
    ExitFailed = 1,   // a refused action or a failed operation; message on stderr
    ExitUsage = 2,
    ExitNoGame = 3,
};

// What every verb gets: the global options and the two streams.
struct Context
{
    QString programDir;                 // folder that holds XMLF (with trailing '/')
    std::optional<QString> gameDir;     // --game-dir, if given
    QTextStream& out;
    QTextStream& err;
    // Asks the user a yes/no question on the terminal; tests replace it.
    std::function<bool(const QString& question)> confirm;
};

using VerbFunction = int (*)(Context& context, const QStringList& arguments);

struct Verb
{
    const char* name;
    const char* usage;       // one line: arguments after the verb name
    const char* summary;     // one line for the help text
    VerbFunction run;
};

// Each verb file registers itself with a static VerbRegistration.
struct VerbRegistration
{
    explicit VerbRegistration(const Verb& verb);
};

const std::vector<Verb>& registeredVerbs();

// Small helpers shared by the verbs ------------------------------------------

// Splits "--name value" / "--name=value" options and plain arguments.
// Flags listed in `flags` take no value. Unknown options are an error.
struct ParsedArguments
{
    QStringList positional;
    QMap<QString, QString> options;   // name without dashes -> value ("" for flags)
    QString error;                    // non-empty when the arguments are malformed
    bool has(const QString& name) const { return options.contains(name); }
};
ParsedArguments parseArguments(const QStringList& arguments,
                               const QStringList& valueOptions,
                               const QStringList& flags);

// Reports a usage error for `verb` and returns ExitUsage.
int usageError(Context& context, const char* verb, const QString& problem);

} // namespace larkspool::cli
