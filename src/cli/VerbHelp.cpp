// SPDX-License-Identifier: GPL-3.0-or-later
// help [VERB]: the overview, or one verb's help. The command line reads it
// before anything else (main.cpp), so it never touches the program folder.
#include "CommandLine.h"

namespace larkspool::cli {
namespace {

int runHelp(Context& context, const Invocation& call)
{
    const Verb* verb = call.arguments().isEmpty() ? nullptr : findVerb(call.argument(0));
    if (verb)
        printVerbHelp(context.out, *verb, helpWidth(StandardStream::Out));
    else
        printOverview(context.out, helpWidth(StandardStream::Out));
    return ExitOk;
}

const VerbRegistration registration({
    .name = "help",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Übersicht ausgeben, oder die Hilfe eines Befehls"),
    .arguments = {{QT_TRANSLATE_NOOP("cli", "BEFEHL"), QT_TRANSLATE_NOOP("cli", "Der Befehl, dessen Hilfe erscheint"),
                   Argument::Optional}},
    .run = &runHelp,
});

} // namespace
} // namespace larkspool::cli
