// SPDX-License-Identifier: GPL-3.0-or-later
// completion bash|zsh: the shell completion script, made from the verb
// table, so that it names exactly the verbs and options the program has. The
// build writes both scripts with it for the package.
#include "CommandLine.h"

namespace larkspool::cli {
namespace {

// What the shell offers for one value: fixed words, folders or files.
struct Completion
{
    // The fixed words offered. When this is non-empty, bashReply and zshReply use it and ignore
    // both flags.
    QStringList words;
    // Set only for the untranslated value name "ORDNER"; the shell then completes directories.
    bool folders = false;
    // Set for "DATEI"; the shell then completes any file.
    bool files = false;
};

// Choices with a blank cannot be offered as one word; the others are.
QStringList plainWords(const QStringList& choices)
{
    // Choices are written space-joined into compgen -W and compadd lists, so a choice containing a
    // blank would split into two words. Such choices are left out instead.
    QStringList words;
    for (const QString& choice : choices)
        if (!choice.contains(QLatin1Char(' ')))
            words << choice;
    return words;
}

// From the untranslated value name ("ORDNER", "DATEI") or the choices.
Completion completionOf(const char* valueName, const ValueRule& rule)
{
    Completion completion;
    // Choices take precedence over the value name. A value with neither gives an empty Completion,
    // and the reply functions turn that into no offer.
    if (rule.choices)
        completion.words = plainWords(rule.choices());
    else if (valueName && qstrcmp(valueName, "ORDNER") == 0)
        completion.folders = true;
    else if (valueName && qstrcmp(valueName, "DATEI") == 0)
        completion.files = true;
    return completion;
}

// Listed in the order registeredVerbs returns them. The list is used for the top-level verb
// completion and for the argument of help.
QStringList verbNames()
{
    QStringList names;
    for (const Verb* verb : registeredVerbs())
        names << QLatin1String(verb->name);
    return names;
}

QStringList optionNames(const Verb& verb)
{
    QStringList names;
    for (const Option& option : verb.options)
        names << QStringLiteral("--") + QLatin1String(option.name);
    // --help is added to every verb's list because the parser accepts it for every verb, although
    // no verb declares it.
    names << QStringLiteral("--help");
    return names;
}

// The completion of a verb's arguments: the first argument's, or the verb
// names for help.
Completion argumentCompletion(const Verb& verb)
{
    // The help verb's argument is a verb name, and its declaration lists no choices, so the verb
    // names are supplied here.
    if (qstrcmp(verb.name, "help") == 0)
        return {verbNames(), false, false};
    // A verb without arguments completes nothing in argument position.
    if (verb.arguments.empty())
        return {};
    // Only the first argument is described. The scripts do not count positions, so every
    // non-option word after the verb gets this same completion.
    return completionOf(verb.arguments.front().name, verb.arguments.front().value);
}

// These are the global options that consume the next word. The scripts' verb search skips that
// word, so a folder path is not taken for the verb.
const QStringList kGlobalWithValue{QStringLiteral("--program-dir"), QStringLiteral("--game-dir"),
                                   QStringLiteral("--lang")};
// Offered when the word before any verb starts with "-"; -h is parsed but not offered.
const QStringList kGlobalOptions{QStringLiteral("--program-dir"), QStringLiteral("--game-dir"),
                                 QStringLiteral("--lang"), QStringLiteral("--version"), QStringLiteral("--help")};

// Builds one bash statement that sets COMPREPLY, with the words filtered against the word being
// typed, "$cur".
QString bashReply(const Completion& completion)
{
    if (!completion.words.isEmpty())
        return QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))")
            .arg(completion.words.join(QLatin1Char(' ')));
    if (completion.folders)
        return QStringLiteral("COMPREPLY=($(compgen -d -- \"$cur\"))");
    if (completion.files)
        return QStringLiteral("COMPREPLY=($(compgen -f -- \"$cur\"))");
    // An empty COMPREPLY offers nothing for that position.
    return QStringLiteral("COMPREPLY=()");
}

// The generated function first scans the words before the cursor for the verb: the first word that
// is neither an option nor the value of a global option. For example, in "larkspool-cli --game-dir
// /x add Sh" the path /x is skipped, and the verb becomes add.
void printBash(QTextStream& out)
{
    // The case on $prev comes before the verb test, so a value for --program-dir, --game-dir or
    // --lang is completed wherever it appears; the --lang values de and en are fixed here.
    out << "# bash completion for larkspool-cli; written by \"larkspool-cli completion bash\"\n"
        << "_larkspool_cli()\n{\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} verb= i\n"
        << "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        << "        case ${COMP_WORDS[i]} in\n"
        << "        " << kGlobalWithValue.join(QLatin1Char('|')) << ") ((i++)) ;;\n"
        << "        -*) ;;\n"
        << "        *) verb=${COMP_WORDS[i]}; break ;;\n"
        << "        esac\n"
        << "    done\n"
        << "    case $prev in\n"
        << "    --program-dir|--game-dir) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
        << "    --lang) COMPREPLY=($(compgen -W \"de en\" -- \"$cur\")); return ;;\n"
        << "    esac\n"
        << "    if [[ -z $verb ]]; then\n"
        << "        if [[ $cur == -* ]]; then\n"
        << "            COMPREPLY=($(compgen -W \"" << kGlobalOptions.join(QLatin1Char(' ')) << "\" -- \"$cur\"))\n"
        << "        else\n"
        << "            COMPREPLY=($(compgen -W \"" << verbNames().join(QLatin1Char(' ')) << "\" -- \"$cur\"))\n"
        << "        fi\n"
        << "        return\n"
        << "    fi\n"
        << "    case $verb in\n";
    // One case branch is written per registered verb, so the script names exactly the verbs and
    // options that are registered.
    for (const Verb* verb : registeredVerbs()) {
        out << "    " << verb->name << ")\n"
            << "        if [[ $cur == -* ]]; then\n"
            << "            COMPREPLY=($(compgen -W \"" << optionNames(*verb).join(QLatin1Char(' '))
            << "\" -- \"$cur\"))\n"
            << "            return\n"
            << "        fi\n"
            << "        case $prev in\n";
        // Options without a value name take no value and need no branch. For the others, the word
        // after the option gets that value's completion.
        for (const Option& option : verb->options) {
            if (option.valueName)
                out << "        --" << option.name << ") " << bashReply(completionOf(option.valueName, option.value))
                    << "; return ;;\n";
        }
        // Reached when the previous word is not a value-taking option, so the word is completed as
        // an argument.
        out << "        esac\n"
            << "        " << bashReply(argumentCompletion(*verb)) << "\n"
            << "        ;;\n";
    }
    // complete -F ties the function to the command name larkspool-cli.
    out << "    esac\n"
        << "}\n"
        << "complete -F _larkspool_cli larkspool-cli\n";
}

// The zsh counterpart of bashReply; compadd itself filters the words against what has been typed.
QString zshReply(const Completion& completion)
{
    if (!completion.words.isEmpty())
        return QStringLiteral("compadd -- %1").arg(completion.words.join(QLatin1Char(' ')));
    if (completion.folders)
        return QStringLiteral("_files -/");
    if (completion.files)
        return QStringLiteral("_files");
    // ":" is the shell's no-op. It keeps the generated case branch valid while offering nothing.
    return QStringLiteral(":");
}

// zsh's words array starts at 1 with the command, and CURRENT is the cursor's index, so the scan
// starts at 2. Otherwise the logic matches the bash script.
void printZsh(QTextStream& out)
{
    // The #compdef line binds the file to larkspool-cli when zsh finds it on its function path;
    // the last generated line calls the function with the arguments zsh passes.
    out << "#compdef larkspool-cli\n"
        << "# zsh completion for larkspool-cli; written by \"larkspool-cli completion zsh\"\n"
        << "_larkspool-cli() {\n"
        << "    local verb= i\n"
        << "    for ((i = 2; i < CURRENT; i++)); do\n"
        << "        case ${words[i]} in\n"
        << "        " << kGlobalWithValue.join(QLatin1Char('|')) << ") ((i++)) ;;\n"
        << "        -*) ;;\n"
        << "        *) verb=${words[i]}; break ;;\n"
        << "        esac\n"
        << "    done\n"
        << "    case ${words[CURRENT-1]} in\n"
        << "    --program-dir|--game-dir) _files -/; return ;;\n"
        << "    --lang) compadd -- de en; return ;;\n"
        << "    esac\n"
        << "    if [[ -z $verb ]]; then\n"
        << "        if [[ $PREFIX == -* ]]; then\n"
        << "            compadd -- " << kGlobalOptions.join(QLatin1Char(' ')) << "\n"
        << "        else\n"
        << "            compadd -- " << verbNames().join(QLatin1Char(' ')) << "\n"
        << "        fi\n"
        << "        return\n"
        << "    fi\n"
        << "    case $verb in\n";
    for (const Verb* verb : registeredVerbs()) {
        out << "    " << verb->name << ")\n"
            << "        if [[ $PREFIX == -* ]]; then\n"
            << "            compadd -- " << optionNames(*verb).join(QLatin1Char(' ')) << "\n"
            << "            return\n"
            << "        fi\n"
            << "        case ${words[CURRENT-1]} in\n";
        for (const Option& option : verb->options) {
            if (option.valueName)
                out << "        --" << option.name << ") " << zshReply(completionOf(option.valueName, option.value))
                    << "; return ;;\n";
        }
        out << "        esac\n"
            << "        " << zshReply(argumentCompletion(*verb)) << "\n"
            << "        ;;\n";
    }
    out << "    esac\n"
        << "}\n"
        << "_larkspool-cli \"$@\"\n";
}

int runCompletion(Context& context, const Invocation& call)
{
    // Any argument other than "zsh" gets the bash script; the argument's declared choices restrict
    // it to bash or zsh.
    if (call.argument(0) == QLatin1String("zsh"))
        printZsh(context.out);
    else
        printBash(context.out);
    return ExitOk;
}

// The verb is marked touchesNoFiles because printing the scripts reads only the verb table.
const VerbRegistration registration({
    .name = "completion",
    .summary = QT_TRANSLATE_NOOP("cli", "Das Skript für die Vervollständigung in bash oder zsh ausgeben"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "SHELL"), QT_TRANSLATE_NOOP("cli", "bash oder zsh"), Argument::One,
                   oneOf([] {
                       return QStringList{QStringLiteral("bash"), QStringLiteral("zsh")};
                   })}},
    .run = &runCompletion,
    .touchesNoFiles = true,
});

} // namespace
} // namespace larkspool::cli
