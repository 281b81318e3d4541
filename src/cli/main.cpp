// SPDX-License-Identifier: GPL-3.0-or-later
// larkspool-cli: the command-line front end. Every verb is one file in this
// folder that declares its arguments and options and registers itself; all of
// them call the core library only. The command line is read in
// CommandLine.cpp.
#include "Cli.h"
#include "CommandLine.h"

#include "data/Error.h"
#include "data/WorkingFolderLock.h"
#include "startup/InterruptedChanges.h"
#include "startup/ProgramPaths.h"
#include "startup/UiLanguage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <string>

namespace larkspool::cli {
namespace {

// The question goes to stderr: stdout stays the command's result, which a
// script may read while the user answers.
bool askOnTerminal(QTextStream& out, QTextStream& err, const QString& question)
{
    out.flush();
    err << question << " " << Cli::tr("[j/N]") << " ";
    err.flush();
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    // Both languages' answers count, whichever language asked.
    const QString a = QString::fromStdString(answer).trimmed().toLower();
    return a == QLatin1String("j") || a == QLatin1String("ja") || a == QLatin1String("y") || a == QLatin1String("yes");
}

// Chooses the language of everything printed from here on: --lang, else the
// stored setting, else the system's. Returns the core's message for a --lang
// value it does not know (the language then is chosen as without it).
QString installLanguage(std::optional<QString> code)
{
    QString problem;
    if (code) {
        try {
            parseUiLanguageCode(*code);
        } catch (const Error& error) {
            problem = error.message();
            code.reset();
        }
    }
    installUiLanguage(uiLanguageForThisUser(code.value_or(QString())));
    return problem;
}

int runVerb(const Verb& verb, const Invocation& call, const GlobalCall& global, QTextStream& out, QTextStream& err)
{
    Context context{ProgramPaths::withTrailingSeparator(global.programDir ? QDir(*global.programDir).absolutePath()
                                                                          : ProgramPaths::defaultProgramFolder()),
                    global.gameDir,
                    out,
                    err,
                    [&out, &err](const QString& question) { return askOnTerminal(out, err, question); },
                    verb.name};
    try {
        if (verb.touchesNoFiles) {
            const int code = verb.run(context, call);
            out.flush();
            return code;
        }
        // One process at a time reads and changes the working folder: the
        // lock is held from the recovery to the verb's last write.
        const WorkingFolderLock lock(context.programDir);
        // Before anything reads the working files: a change that a crash
        // interrupted is finished, leftovers of writes removed.
        finishInterruptedChanges(context.programDir);
        const int code = verb.run(context, call);
        out.flush();
        err.flush();
        return code;
    } catch (const Error& error) {
        return context.fail(error.message());
    } catch (const std::exception& error) {
        return context.fail(QString::fromLocal8Bit(error.what()));
    }
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Read twice: first for --lang, then again so that the messages about
    // the global options are in the language chosen.
    const QString languageProblem = installLanguage(parseGlobalOptions(arguments).language);
    const GlobalCall global = parseGlobalOptions(arguments);
    if (!global.problem.isEmpty())
        return usageError(err, nullptr, global.problem);
    if (!languageProblem.isEmpty())
        return usageError(err, nullptr, languageProblem);
    if (global.help) {
        printOverview(out, helpWidth(StandardStream::Out));
        return ExitOk;
    }
    if (global.version) {
        out << versionLine() << "\n";
        return ExitOk;
    }
    if (global.rest.isEmpty()) {
        printOverview(err, helpWidth(StandardStream::Err));
        return ExitUsage;
    }

    QStringList rest = global.rest;
    const QString verbName = rest.takeFirst();
    // "help" and "help VERB" are --help and "VERB --help".
    const bool helpVerb = verbName == QLatin1String("help");
    if (helpVerb && rest.isEmpty()) {
        printOverview(out, helpWidth(StandardStream::Out));
        return ExitOk;
    }
    if (helpVerb && rest.size() > 1)
        return usageError(err, nullptr, Cli::tr("unerwartetes Argument »%1«").arg(rest.at(1)));
    // "help --help" is the help of help.
    const QString wanted = helpVerb && (rest.first() == QLatin1String("--help") || rest.first() == QLatin1String("-h"))
        ? verbName
        : helpVerb ? rest.first()
                   : verbName;
    const Verb* verb = findVerb(wanted);
    if (!verb) {
        QStringList names;
        for (const Verb* known : registeredVerbs())
            names << QLatin1String(known->name);
        const QString close = closestName(wanted, names);
        return usageError(err, nullptr,
                          close.isEmpty() ? Cli::tr("unbekannter Befehl »%1«").arg(wanted)
                                          : Cli::tr("unbekannter Befehl »%1«; meinten Sie »%2«?").arg(wanted, close));
    }

    VerbCall call;
    if (helpVerb)
        call.helpWanted = true;
    else
        call = parseVerbArguments(*verb, rest);
    if (call.helpWanted) {
        printVerbHelp(out, *verb, helpWidth(StandardStream::Out));
        return ExitOk;
    }
    if (call.exitCode == ExitUsage)
        return usageError(err, verb, call.problem);
    return runVerb(*verb, call.call, global, out, err);
}

} // namespace
} // namespace larkspool::cli

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Larkspool"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    int code;
    try {
        code = larkspool::cli::run(app.arguments().mid(1), out, err);
    } catch (const larkspool::Error& error) {
        out.flush();
        err << "larkspool-cli: " << error.message() << "\n";
        code = larkspool::cli::ExitFailed;
    }
    // Output that did not arrive (a full disk, a closed pipe) is a failure
    // for a script, never a success.
    out.flush();
    const bool outLost = out.status() == QTextStream::WriteFailed || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (outLost) {
        err << "larkspool-cli: " << larkspool::cli::Cli::tr("Die Ausgabe kann nicht geschrieben werden.") << "\n";
        code = larkspool::cli::ExitFailed;
    }
    err.flush();
    if (err.status() == QTextStream::WriteFailed || std::fflush(stderr) != 0 || std::ferror(stderr))
        code = larkspool::cli::ExitFailed;
    return code;
}
