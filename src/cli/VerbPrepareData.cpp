// SPDX-License-Identifier: GPL-3.0-or-later
// prepare-data [--org DIR] [--tmp DIR]: the developer command "Create XML".
// Rebuilds Products.xml, Ships.xml, ShipsOrg.xml, Properties.xml and the empty
// StartShips.xml in the working folder from the game's exported files.
#include "CliEditorSupport.h"

#include "data/FileIO.h"
#include "dataprep/PrepareData.h"

#include <QElapsedTimer>
#include <QJsonArray>

namespace larkspool::cli {
namespace {

// Prints each step on a line of its own and the progress on long inputs in
// steps of ten percent.
class TerminalProgress : public ProgressSink
{
public:
    // The clock starts at construction, so each step shows the seconds since this object was made,
    // with one decimal, e.g. 2345 ms as "[2.3 s]".
    explicit TerminalProgress(QTextStream& out) : m_out(out) { m_clock.start(); }

    // Any open line of percentages is closed first so that the timestamp starts a fresh line.
    // Resetting m_lastTenth lets the next long input print from 0% again.
    void step(const QString& text) override
    {
        endProgressLine();
        m_out << QStringLiteral("[%1 s] ").arg(m_clock.elapsed() / 1000.0, 0, 'f', 1) << text << "\n";
        m_out.flush();
        m_lastTenth = -1;
    }

    // Inputs under 16 << 20 = 16777216 units print nothing. Otherwise done * 10 / total gives the
    // tenth, e.g. 50 of 100 MiB gives 5, printed as "50%". A tenth equal to the last one printed
    // is skipped, so each tenth appears once per step. The first mark on a line gets two spaces,
    // later marks one.
    void progress(qint64 done, qint64 total) override
    {
        if (total < (16 << 20)) // short inputs need no progress
            return;
        const int tenth = int(done * 10 / total);
        if (tenth == m_lastTenth)
            return;
        m_lastTenth = tenth;
        m_out << (m_onLine ? " " : "  ") << tenth * 10 << "%";
        m_out.flush();
        m_onLine = true;
    }

    // Ends a line of percentage marks with a newline; does nothing when no mark has been printed
    // since the last step.
    void endProgressLine()
    {
        if (m_onLine)
            m_out << "\n";
        m_onLine = false;
    }

private:
    // Held by reference: the stream has to outlive this object.
    QTextStream& m_out;
    QElapsedTimer m_clock;
    // -1 means that no tenth has been printed since the last step, so the next call always prints.
    int m_lastTenth = -1;
    // True while percentage marks stand on a line that has no newline yet.
    bool m_onLine = false;
};

// Fills PrepareOptions from the program folder and --org/--tmp, runs prepareData with terminal
// progress, and prints the summary as text or JSON.
int runPrepareData(Context& context, const Invocation& call)
{
    PrepareOptions options;
    options.programDir = context.programDir;
    options.orgDir = call.value("org");
    options.tmpDir = call.value("tmp");

    // With --json the steps go to stderr: stdout is the summary alone.
    const bool json = call.has("json");
    QTextStream& log = json ? context.err : context.out;
    log << "prepare-data: " << Cli::tr("Programmordner %1").arg(displayPath(context.programDir)) << "\n";
    TerminalProgress progress(log);
    PrepareSummary summary;
    // On any exception the open percentage line is closed and the log flushed before the exception
    // is rethrown, so no half line is left in the buffer.
    try {
        summary = prepareData(options, progress);
    } catch (...) {
        progress.endProgressLine();
        log.flush();
        throw;
    }
    // The same closing on success keeps the summary from starting on a progress line.
    progress.endProgressLine();

    if (json) {
        QJsonObject perCategory;
        // Each entry pairs a category key (first) with its number of goods (second).
        for (const auto& entry : std::as_const(summary.goodsPerCategory))
            perCategory.insert(entry.first, entry.second);
        QJsonArray types;
        for (const PreparedShipType& ship : std::as_const(summary.shipTypes))
            types.append(QJsonObject{{QStringLiteral("guid"), ship.guid},
                                     {QStringLiteral("name"), ship.local},
                                     {QStringLiteral("type"), ship.type}});
        QStringList written;
        for (const QString& file : std::as_const(summary.writtenFiles))
            written << displayPath(file);
        // startMoney holds the three levels by index: 0 normal, 1 advanced, 2 expert.
        printJson(context.out,
                  QJsonObject{{QStringLiteral("writtenFiles"), QJsonArray::fromStringList(written)},
                              {QStringLiteral("goods"), summary.goods},
                              {QStringLiteral("goodsPerCategory"), perCategory},
                              {QStringLiteral("shipTypes"), types},
                              {QStringLiteral("derivedShips"), summary.derivedShips},
                              {QStringLiteral("startMoney"),
                               QJsonObject{{QStringLiteral("normal"), summary.startMoney[0]},
                                           {QStringLiteral("advanced"), summary.startMoney[1]},
                                           {QStringLiteral("expert"), summary.startMoney[2]}}}});
        return ExitOk;
    }

    context.out << "\n" << Cli::tr("Geschrieben:") << "\n";
    for (const QString& file : std::as_const(summary.writtenFiles))
        context.out << "  " << displayPath(file) << "\n";
    context.out << Cli::tr("Waren: %1").arg(summary.goods) << "\n";
    for (const auto& entry : std::as_const(summary.goodsPerCategory))
        context.out << "  " << entry.first << ": " << entry.second << "\n";
    context.out << Cli::tr("Schiffstypen: %1").arg(summary.shipTypes.size());
    // The number of derived ships is added only when it is above zero.
    if (summary.derivedShips > 0)
        context.out << " " << Cli::tr("(%1 abgeleitet)").arg(summary.derivedShips);
    context.out << "\n";
    for (const PreparedShipType& ship : std::as_const(summary.shipTypes))
        context.out << "  " << ship.guid << " " << ship.local << " (" << ship.type << ")\n";
    // The game's files call the three levels Spare, Medium and Plenty; the
    // player knows them by the names the window shows.
    context.out << Cli::tr("Startkapital: Normal %1, Fortgeschritten %2, Experte %3")
                       .arg(summary.startMoney[0], summary.startMoney[1], summary.startMoney[2])
                << "\n";
    return ExitOk;
}

const VerbRegistration registration({
    .name = "prepare-data",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Kataloge in XMLF aus den exportierten Dateien des Spiels neu erzeugen"),
    .options = {{"org",
                 QT_TRANSLATE_NOOP("cli",
                                   "Ordner mit den exportierten Dateien des Spiels (Standard: ORG im "
                                   "Programmordner)"),
                 QT_TRANSLATE_NOOP("cli", "ORDNER")},
                {"tmp", QT_TRANSLATE_NOOP("cli", "Ordner für Zwischenergebnisse (Standard: TMP im Programmordner)"),
                 QT_TRANSLATE_NOOP("cli", "ORDNER")},
                jsonOption()},
    .run = &runPrepareData,
    .developer = true,
});

} // namespace
} // namespace larkspool::cli
