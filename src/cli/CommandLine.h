// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of larkspool-cli, read and explained in one place for all
// verbs: the global options, each verb's arguments and options against its
// declaration (Cli.h), the usage errors, and the help texts wrapped to the
// terminal.

#include "Cli.h"

#include <optional>

namespace larkspool::cli {

// The one of `candidates` that `typed` (any letter case) is a slip of the
// keyboard away from, for "did you mean"; empty when none is that close.
QString closestName(const QString& typed, const QStringList& candidates);

// "larkspool-cli 18.3.6.17": --version and the version verb.
QString versionLine();

// The global options, which come before the verb.
struct GlobalCall
{
    std::optional<QString> programDir; // --program-dir
    std::optional<QString> gameDir;    // --game-dir
    std::optional<QString> language;   // --lang, unchecked
    bool help = false;                 // --help, -h
    bool version = false;              // --version
    QString problem;                   // non-empty: a usage error among the global options
    QStringList rest;                  // the verb and its arguments
};
GlobalCall parseGlobalOptions(const QStringList& arguments);

// A verb's arguments checked against its declaration.
struct VerbCall
{
    Invocation call;
    bool helpWanted = false; // --help or -h before any "--"
    QString problem;         // non-empty: the command line is refused ...
    int exitCode = ExitOk;   // ... with ExitUsage
};
VerbCall parseVerbArguments(const Verb& verb, const QStringList& arguments);

// "larkspool-cli [globale Optionen] VERB ARGUMENTS [OPTIONS]" as one line.
QString verbUsage(const Verb& verb);

// The help of one verb, and the overview of the global options and verbs.
void printVerbHelp(QTextStream& out, const Verb& verb, int width);
void printOverview(QTextStream& out, int width);

// Prints a usage error on `err`: the problem, then the verb's usage and where
// its help is (or, without a verb, where the overview is). Returns ExitUsage.
int usageError(QTextStream& err, const Verb* verb, const QString& problem);

// Joins words that wrapText keeps on one line; printed as a plain space.
inline constexpr QChar kUnbreakableSpace{0x00A0};

// Splits `text` at spaces into lines of at most `width` characters; a word
// longer than that stands alone on its line. The first line starts with
// `firstPrefix`, the others with `nextPrefix`. Line breaks in `text` are kept.
QStringList wrapText(const QString& text, int width, const QString& firstPrefix = QString(),
                     const QString& nextPrefix = QString());

// The width help texts are wrapped to: $COLUMNS, else the width of the
// terminal the stream goes to, else 80.
enum class StandardStream { Out, Err };
int helpWidth(StandardStream stream);

} // namespace larkspool::cli
