// larkspool-cli: the command-line front end. Every verb is one file in this
// folder that registers itself; all of them call the core library only.
#include "Cli.h"

#include "data/Error.h"
#include "startup/InterruptedChanges.h"
#include "startup/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace larkspool::cli {

namespace {
std::vector<Verb>& verbTable()
{
    static std::vector<Verb> verbs;
    return verbs;
}
} // namespace

VerbRegistration::VerbRegistration(const Verb& verb) { verbTable().push_back(verb); }

const std::vector<Verb>& registeredVerbs() { return verbTable(); }

ParsedArguments parseArguments(const QStringList& arguments, const QStringList& valueOptions,
                               const QStringList& flags)
{
    ParsedArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            parsed.positional << argument;
            continue;
        }
        QString name = argument.mid(2);
        QString value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        const bool inlineValue = eq >= 0;
        if (inlineValue) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        if (flags.contains(name)) {
            if (inlineValue) {
                parsed.error = QStringLiteral("option --%1 takes no value").arg(name);
                return parsed;
            }
            parsed.options.insert(name, QString());
        } else if (valueOptions.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= arguments.size()) {
                    parsed.error = QStringLiteral("option --%1 needs a value").arg(name);
                    return parsed;
                }
                value = arguments.at(++i);
            }
            parsed.options.insert(name, value);
        } else {
            parsed.error = QStringLiteral("unknown option --%1").arg(name);
            return parsed;
        }
    }
    return parsed;
}

int usageError(Context& context, const char* verb, const QString& problem)
{
    for (const Verb& v : registeredVerbs()) {
        if (qstrcmp(v.name, verb) == 0) {
            context.err << "larkspool-cli " << verb << ": " << problem << "\n"
                        << "usage: larkspool-cli [--program-dir DIR] [--game-dir DIR] " << v.name
                        << (qstrlen(v.usage) ? " " : "") << v.usage << "\n";
            context.err.flush();
            return ExitUsage;
        }
    }
    context.err << "larkspool-cli: " << problem << "\n";
    return ExitUsage;
}

static void printHelp(QTextStream& out)
{
    out << "usage: larkspool-cli [--program-dir DIR] [--game-dir DIR] COMMAND [ARGS]\n\n"
        << "  --program-dir DIR  folder that holds the working folder XMLF\n"
        << "                     (default: the program's own folder)\n"
        << "  --game-dir DIR     use this game folder instead of searching for it\n\n"
        << "commands:\n";
    std::vector<Verb> verbs = registeredVerbs();
    std::sort(verbs.begin(), verbs.end(),
              [](const Verb& a, const Verb& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const Verb& verb : verbs) {
        QString line = QStringLiteral("  %1 %2").arg(QLatin1String(verb.name), QLatin1String(verb.usage));
        out << line.leftJustified(52) << " " << verb.summary << "\n";
    }
}

static bool askOnTerminal(QTextStream& out, const QString& question)
{
    out << question << " [j/N] ";
    out.flush();
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    const QString a = QString::fromStdString(answer).trimmed().toLower();
    return a == QLatin1String("j") || a == QLatin1String("ja") || a == QLatin1String("y")
        || a == QLatin1String("yes");
}

} // namespace larkspool::cli

int main(int argc, char** argv)
{
    using namespace larkspool::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Larkspool"));

    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList arguments = app.arguments().mid(1);
    std::optional<QString> programDir;
    std::optional<QString> gameDir;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            printHelp(out);
            return ExitOk;
        }
        QString name = option;
        QString value;
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            name = option.left(eq);
            value = option.mid(eq + 1);
        } else if (option == QLatin1String("--program-dir") || option == QLatin1String("--game-dir")) {
            if (arguments.isEmpty()) {
                err << "larkspool-cli: option " << option << " needs a value\n";
                return ExitUsage;
            }
            value = arguments.takeFirst();
        }
        if (name == QLatin1String("--program-dir"))
            programDir = value;
        else if (name == QLatin1String("--game-dir"))
            gameDir = value;
        else {
            err << "larkspool-cli: unknown option " << name << "\n";
            return ExitUsage;
        }
    }
    if (arguments.isEmpty()) {
        printHelp(err);
        return ExitUsage;
    }
    const QString verbName = arguments.takeFirst();
    if (verbName == QLatin1String("help")) {
        printHelp(out);
        return ExitOk;
    }

    Context context{
        larkspool::ProgramPaths::withTrailingSeparator(
            programDir ? QDir(*programDir).absolutePath()
                       : larkspool::ProgramPaths::defaultProgramFolder()),
        gameDir, out, err,
        [&out](const QString& question) { return askOnTerminal(out, question); }};

    for (const Verb& verb : registeredVerbs()) {
        if (verbName == QLatin1String(verb.name)) {
            try {
                // Before anything reads the working files: a change that a
                // crash interrupted is finished, leftovers of writes removed.
                larkspool::finishInterruptedChanges(context.programDir);
                const int code = verb.run(context, arguments);
                out.flush();
                err.flush();
                return code;
            } catch (const larkspool::Error& error) {
                out.flush();
                err << "larkspool-cli " << verb.name << ": " << error.message() << "\n";
                return ExitFailed;
            } catch (const std::exception& error) {
                out.flush();
                err << "larkspool-cli " << verb.name << ": " << error.what() << "\n";
                return ExitFailed;
            }
        }
    }
    err << "larkspool-cli: unknown command '" << verbName << "' (see larkspool-cli --help)\n";
    return ExitUsage;
}
