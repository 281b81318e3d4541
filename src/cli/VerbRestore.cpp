// SPDX-License-Identifier: GPL-3.0-or-later
// restore [--yes]: every working file back to its delivered state from the
// data pack, after saying what it replaces and asking; one step that undo
// takes back.
#include "CliEditorSupport.h"
#include "Terminal.h"

#include "data/FileIO.h"
#include "startup/WorkingFolderRepair.h"

#include <QDir>

#include <iostream>
#include <string>

namespace larkspool::cli {
namespace {

// The question goes to standard error, so that it reaches the person at the
// terminal also when the output is redirected.
bool askOnStandardError(QTextStream& err, const QString& question)
{
    // The question and the [j/N] hint go out without a newline, and the stream is flushed so they
    // show before input is read.
    err << question << " " << Cli::tr("[j/N]") << " ";
    err.flush();
    std::string answer;
    // End of input or a failed read counts as no.
    if (!std::getline(std::cin, answer))
        return false;
    // The answer is trimmed and lowercased, so " JA " is accepted. Only j, ja, y and yes mean yes;
    // an empty line means no.
    const QString a = QString::fromStdString(answer).trimmed().toLower();
    return a == QLatin1String("j") || a == QLatin1String("ja") || a == QLatin1String("y") || a == QLatin1String("yes");
}

// Prepares a plan of the restore, ends early when nothing differs, asks unless the folder is new
// or --yes is given, then applies the same plan.
int runRestore(Context& context, const Invocation& call)
{
    // The program folder is created first so that a plan can be prepared even when it is missing.
    QDir().mkpath(context.programDir);
    const QString xmlf = QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF"));
    DeliveredRestore restore;
    try {
        // A failure to prepare is printed line by line with the data-pack error title, and the
        // command exits with ExitFailed before anything is asked or written.
        restore = prepareDeliveredRestore(context.programDir);
    } catch (const Error& error) {
        for (const QString& line : error.message().split(QLatin1Char('\n')))
            context.err << datapack_text::errorTitle << ": " << line << "\n";
        return ExitFailed;
    }
    // Nothing to do: the folder exists and no file would be replaced or created.
    if (!restore.newFolder && restore.replaced.isEmpty() && restore.created.isEmpty()) {
        context.out
            << Cli::tr("Die Arbeitsdateien in %1 sind schon im Auslieferungszustand; nichts wurde geändert.").arg(xmlf)
            << "\n";
        return ExitOk;
    }

    // A new folder is restored without a question; an existing one needs --yes or a yes at the
    // terminal.
    if (!restore.newFolder && !call.has("yes")) {
        // With no terminal on standard input the question cannot be answered, so the command fails
        // instead of reading.
        if (!standardInputIsTerminal())
            return context.fail(Cli::tr("Ohne Terminal kann nicht nachgefragt werden; mit --yes wird ohne Rückfrage "
                                        "wiederhergestellt. Nichts wurde geändert."));
        QString question = Cli::tr("Diese Dateien in %1 werden durch die ausgelieferte Fassung ersetzt: %2")
                               .arg(xmlf, (restore.replaced + restore.created).join(QStringLiteral(", ")));
        question += QLatin1Char('\n');
        // Which note follows depends on undoable(): undo is offered, or the history is said to be
        // discarded.
        question += restore.undoable()
            ? Cli::tr("Mit »larkspool-cli undo« lässt sich das zurücknehmen.")
            : Cli::tr("Weil Dateien fehlen, kann das nicht rückgängig gemacht werden; der Verlauf wird verworfen.");
        question += QLatin1Char('\n') + Cli::tr("Wiederherstellen?");
        if (!askOnStandardError(context.err, question))
            return context.fail(Cli::tr("Abgebrochen; nichts wurde geändert."));
    }

    applyDeliveredRestore(context.programDir, restore);
    if (restore.newFolder) {
        context.out << Cli::tr("Der Arbeitsordner %1 wurde aus dem Datenpaket wiederhergestellt.").arg(xmlf) << "\n";
        return ExitOk;
    }
    context.out << Cli::tr("Der Arbeitsordner %1 wurde aus dem Datenpaket wiederhergestellt; ersetzt: %2")
                       .arg(xmlf, (restore.replaced + restore.created).join(QStringLiteral(", ")))
                << "\n";
    // The note about the discarded history appears only when the restore was not undoable.
    if (!restore.undoable())
        context.out << Cli::tr("Der Verlauf wurde verworfen, weil Dateien fehlten.") << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "restore",
    .summary = QT_TRANSLATE_NOOP("cli",
                                 "Die Arbeitsdateien aus dem Datenpaket wiederherstellen (fragt vorher; mit undo "
                                 "zurückzunehmen)"),
    .options = {yesOption()},
    .run = &runRestore,
});

} // namespace
} // namespace larkspool::cli
