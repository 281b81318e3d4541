// SPDX-License-Identifier: GPL-3.0-or-later
// What a click costs, measured against its floor: the least the same work can
// cost on this machine, measured in the same run.
//
//   row                         floor
//   EntryView                   ReadParseThree: read and parse StartShips.xml, Ships.xml, Products.xml
//   EntryClick                  ReadParseThree (the window's click: entry view and load overview)
//   EntryClickAfterEdit         ReadParseThree (the click after StartShips.xml was replaced)
//   AddShip, LoadGood           ReadChangeWrite: read and parse StartShips.xml, change one text,
//                               write it in the formatted layout through one atomic replace
//   AddShipWithHistory, LoadGoodWithHistory   the same floor; these also record the step
//   WriteMods/10                (a run over the output of a run with the same inputs, which finds nothing
//                               to do and writes nothing; WriteModsChanged: after every ship type was
//                               changed, so every folder is written anew)
//                               CopyTree/10: the written mod folders copied file by file (no sync),
//                               CopyTreeSynced/10: the same and one file-system sync,
//                               ReplaceTree/10: the same and the copy made before removed
//   WriteModsProcess/N          CopyTreeProcess/N: `cp -r` of the written folders in its own process;
//                               CopyTreeSyncedProcess/N: the same and `sync -f` of the copy
//                               (WriteModsProcess: nothing to do, as WriteMods)
//   WriteModsProcessChanged/N   (N = 1, 5, 10 ship types; larkspool-cli write-mods in its own process)
//
// Working folders: the delivered data pack, in temporary folders. The table at
// the end gives the medians of all repetitions (wall and processor time; for
// the process rows the processor time of the child) and the ratios. Runs
// are interleaved at random unless told otherwise; defaults: 9 repetitions.
//
//   bench_editor [--cli PATH] [--benchmark_filter=...] [--benchmark_repetitions=N]
#include "data/Error.h"
#include "data/FileIO.h"
#include "data/WorkingFiles.h"
#include "data/XmlDocument.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "editor/ShipTypeSettings.h"
#include "modoutput/ModWriter.h"
#include "startup/DataPack.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace larkspool;

namespace {

const QStringList kTypes{"2000600000", "2000600010", "2000600020", "2000600030", "2000600040",
                         "2000600050", "2000600060", "2000600070", "2000600080", "2000600090"};
const QStringList kGoods{"120008", "1010192", "1010226", "1010200"};

QString g_cli;

// A program folder with the delivered data pack and a stand-in game folder.
struct Sandbox
{
    QTemporaryDir dir;
    QString prg() const { return dir.path() + QStringLiteral("/prg/"); }
    QString game() const { return dir.path() + QStringLiteral("/game"); }
    QString mods() const { return game() + QStringLiteral("/mods"); }
    WorkingFiles files(bool history = false) const
    {
        WorkingFiles files(prg() + QStringLiteral("XMLF"));
        files.setHistoryEnabled(history);
        return files;
    }
    Sandbox()
    {
        QDir().mkpath(prg());
        try {
            Build(prg());
        } catch (const Error& error) {
            qFatal("data pack could not be unpacked: %s", qPrintable(error.message()));
        }
        QDir().mkpath(game() + QStringLiteral("/Bin/Win64"));
        QFile exe(game() + QStringLiteral("/Bin/Win64/Anno1800.exe"));
        if (!exe.open(QIODevice::WriteOnly))
            qFatal("cannot make the stand-in game");
        QDir().mkpath(mods());
    }
    // `count` ships of different types, each with four goods; the last LFNR.
    QString fleet(int count) const
    {
        QString lfnr;
        for (int i = 0; i < count; ++i) {
            lfnr = addShip(files(), kTypes[i]).lfnr;
            for (const QString& good : kGoods)
                loadGood(files(), lfnr, good);
        }
        return lfnr;
    }
};

// ---- floors ------------------------------------------------------------------------

void readParse(const QString& path)
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(path).constData()))
        qFatal("cannot parse %s", qPrintable(path));
    benchmark::DoNotOptimize(document.first_child());
}

struct ViewSandbox
{
    Sandbox sandbox;
    QString lfnr = sandbox.fleet(10);
};
ViewSandbox& viewSandbox()
{
    static ViewSandbox instance;
    return instance;
}

void ReadParseThree(benchmark::State& state)
{
    const WorkingFiles files = viewSandbox().sandbox.files();
    for (auto _ : state) {
        readParse(files.path(WorkingFile::StartShips));
        readParse(files.path(WorkingFile::Ships));
        readParse(files.path(WorkingFile::Products));
    }
}
BENCHMARK(ReadParseThree)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// ---- views -------------------------------------------------------------------------

void EntryView(benchmark::State& state)
{
    const WorkingFiles files = viewSandbox().sandbox.files();
    for (auto _ : state)
        benchmark::DoNotOptimize(fleetEntryView(files, viewSandbox().lfnr));
}
BENCHMARK(EntryView)->Unit(benchmark::kMillisecond)->MinTime(0.2);

void EntryClick(benchmark::State& state)
{
    const WorkingFiles files = viewSandbox().sandbox.files();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fleetEntryView(files, viewSandbox().lfnr));
        benchmark::DoNotOptimize(overviewRows(files));
    }
}
BENCHMARK(EntryClick)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// The click that follows an edit: StartShips.xml has been replaced (by one of
// two contents, in turn) since the last click.
void EntryClickAfterEdit(benchmark::State& state)
{
    static Sandbox sandbox;
    static const QString lfnr = sandbox.fleet(10);
    const WorkingFiles files = sandbox.files();
    const QString path = files.path(WorkingFile::StartShips);
    const QByteArray first = readFile(path);
    QByteArray second = first;
    second.replace("<Amount>50</Amount>", "<Amount>60</Amount>");
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        writeFileAtomically(path, flip ? first : second);
        flip = !flip;
        state.ResumeTiming();
        benchmark::DoNotOptimize(fleetEntryView(files, lfnr));
        benchmark::DoNotOptimize(overviewRows(files));
    }
    writeFileAtomically(path, first);
}
BENCHMARK(EntryClickAfterEdit)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// ---- edits -------------------------------------------------------------------------

struct EditSandbox
{
    Sandbox sandbox;
    QString lfnr = sandbox.fleet(9);
};
EditSandbox& editSandbox()
{
    static EditSandbox instance;
    return instance;
}

void ReadChangeWrite(benchmark::State& state)
{
    const QString path = editSandbox().sandbox.files().path(WorkingFile::StartShips);
    int round = 0;
    for (auto _ : state) {
        XmlDocument fleet = XmlDocument::loadFile(path);
        xml::setText(fleet.root().child("Standard").child("Pos"), QString::number(1 + (round++ & 1)));
        writeFileAtomically(path, fleet.formatted(true));
    }
    // Back to the entry's own position (outside the timed loop).
    XmlDocument fleet = XmlDocument::loadFile(path);
    xml::setText(fleet.root().child("Standard").child("Pos"), QStringLiteral("1"));
    writeFileAtomically(path, fleet.formatted(true));
}
BENCHMARK(ReadChangeWrite)->Unit(benchmark::kMillisecond)->MinTime(0.2);

void addShipRow(benchmark::State& state, bool history)
{
    const WorkingFiles files = editSandbox().sandbox.files(history);
    for (auto _ : state) {
        const AddShipResult added = addShip(files, kTypes[9]);
        state.PauseTiming();
        removeShip(files, added.lfnr);
        state.ResumeTiming();
    }
}
void AddShip(benchmark::State& state) { addShipRow(state, false); }
void AddShipWithHistory(benchmark::State& state) { addShipRow(state, true); }
BENCHMARK(AddShip)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(AddShipWithHistory)->Unit(benchmark::kMillisecond)->MinTime(0.2);

void loadGoodRow(benchmark::State& state, bool history)
{
    const WorkingFiles files = editSandbox().sandbox.files(history);
    const QString lfnr = editSandbox().lfnr;
    for (auto _ : state) {
        const LoadGoodResult loaded = loadGood(files, lfnr, QStringLiteral("1010195"));
        state.PauseTiming();
        emptySlot(files, lfnr, loaded.slot);
        state.ResumeTiming();
    }
}
void LoadGood(benchmark::State& state) { loadGoodRow(state, false); }
void LoadGoodWithHistory(benchmark::State& state) { loadGoodRow(state, true); }
BENCHMARK(LoadGood)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(LoadGoodWithHistory)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// ---- the mod run ---------------------------------------------------------------------

const StartConditionTexts kValues{"75", "75000", "50000", "25000"};

struct ModSandbox
{
    Sandbox sandbox;
    explicit ModSandbox(int types)
    {
        sandbox.fleet(types);
        CreateMod(sandbox.files().folder(), sandbox.mods(), kValues); // the tree the floors copy
    }
};
ModSandbox& modSandbox(int types)
{
    static std::map<int, std::unique_ptr<ModSandbox>> sandboxes;
    auto& slot = sandboxes[types];
    if (!slot)
        slot = std::make_unique<ModSandbox>(types);
    return *slot;
}

// A run over the output of the run before with the same inputs.
void WriteMods(benchmark::State& state)
{
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateMod(mod.sandbox.files().folder(), mod.sandbox.mods(), kValues));
}
BENCHMARK(WriteMods)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Every ship type's capacity changed (60 and the delivered 50 in turn), so
// that every folder of the output differs from the one before. Counted per
// sandbox: rows of other sandboxes run in between (interleaved at random),
// and one count for all let a sandbox get the same capacity twice running,
// which made some "changed" runs runs with nothing to do.
void changeEveryType(const Sandbox& sandbox, int types)
{
    static std::map<const Sandbox*, int> rounds;
    const int capacity = (++rounds[&sandbox] & 1) ? 60 : 50;
    for (int i = 0; i < types; ++i)
        changeStackLimit(sandbox.files(), kTypes[i], capacity);
}

// A run after every ship type was changed: every folder is written anew and
// the earlier output removed.
void WriteModsChanged(benchmark::State& state)
{
    const int types = int(state.range(0));
    const ModSandbox& mod = modSandbox(types);
    for (auto _ : state) {
        state.PauseTiming();
        changeEveryType(mod.sandbox, types);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CreateMod(mod.sandbox.files().folder(), mod.sandbox.mods(), kValues));
    }
}
BENCHMARK(WriteModsChanged)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile in(path);
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0)
            qFatal("cannot copy %s", qPrintable(path));
    }
}

void syncFileSystemOf(const QString& folder)
{
#ifdef __linux__
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

void copyTreeRow(benchmark::State& state, bool synced)
{
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    const QString copy = mod.sandbox.dir.path() + QStringLiteral("/copy");
    for (auto _ : state) {
        copyTree(mod.sandbox.mods(), copy);
        if (synced)
            syncFileSystemOf(copy);
        state.PauseTiming();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
}
void CopyTree(benchmark::State& state) { copyTreeRow(state, false); }
void CopyTreeSynced(benchmark::State& state) { copyTreeRow(state, true); }
BENCHMARK(CopyTree)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(CopyTreeSynced)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The file-system work a run cannot avoid: the new tree written and synced,
// the tree written before (synced as well) removed.
void ReplaceTree(benchmark::State& state)
{
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    const QString copies[] = {mod.sandbox.dir.path() + QStringLiteral("/copy-a"),
                              mod.sandbox.dir.path() + QStringLiteral("/copy-b")};
    copyTree(mod.sandbox.mods(), copies[0]);
    syncFileSystemOf(copies[0]);
    int next = 1;
    for (auto _ : state) {
        copyTree(mod.sandbox.mods(), copies[next]);
        syncFileSystemOf(copies[next]);
        QDir(copies[1 - next]).removeRecursively();
        next = 1 - next;
    }
    QDir(copies[1 - next]).removeRecursively();
}
BENCHMARK(ReplaceTree)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Processor time of the finished children, in seconds.
double childCpuSeconds()
{
#ifdef __linux__
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#else
    return 0;
#endif
}

void runProcess(const QString& program, const QStringList& arguments, const QString& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed (exit code %d)", qPrintable(program), process.exitCode());
}

void WriteModsProcess(benchmark::State& state)
{
    if (g_cli.isEmpty()) {
        state.SkipWithError("larkspool-cli not found; give --cli PATH");
        return;
    }
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    const QString home = mod.sandbox.dir.path() + QStringLiteral("/home");
    const double before = childCpuSeconds();
    for (auto _ : state)
        runProcess(g_cli,
                   {QStringLiteral("--program-dir"), mod.sandbox.prg(), QStringLiteral("--game-dir"),
                    mod.sandbox.game(), QStringLiteral("write-mods")},
                   home);
    state.counters["child_cpu_ms"] =
        benchmark::Counter(1000 * (childCpuSeconds() - before) / double(state.iterations()));
}
BENCHMARK(WriteModsProcess)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void WriteModsProcessChanged(benchmark::State& state)
{
    if (g_cli.isEmpty()) {
        state.SkipWithError("larkspool-cli not found; give --cli PATH");
        return;
    }
    const int types = int(state.range(0));
    const ModSandbox& mod = modSandbox(types);
    const QString home = mod.sandbox.dir.path() + QStringLiteral("/home");
    changeEveryType(mod.sandbox, types); // before the timed run (one iteration)
    const double before = childCpuSeconds();
    for (auto _ : state)
        runProcess(g_cli,
                   {QStringLiteral("--program-dir"), mod.sandbox.prg(), QStringLiteral("--game-dir"),
                    mod.sandbox.game(), QStringLiteral("write-mods")},
                   home);
    state.counters["child_cpu_ms"] =
        benchmark::Counter(1000 * (childCpuSeconds() - before) / double(state.iterations()));
}
BENCHMARK(WriteModsProcessChanged)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void CopyTreeProcess(benchmark::State& state)
{
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    const QString copy = mod.sandbox.dir.path() + QStringLiteral("/copy");
    const double before = childCpuSeconds();
    for (auto _ : state) {
        runProcess(QStringLiteral("cp"), {QStringLiteral("-r"), mod.sandbox.mods(), copy}, mod.sandbox.dir.path());
        state.PauseTiming();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(1000 * (childCpuSeconds() - before) / double(state.iterations()));
}
BENCHMARK(CopyTreeProcess)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same and `sync -f` of the copy in a process of its own: the copy made
// durable, as a mod run makes its output.
void CopyTreeSyncedProcess(benchmark::State& state)
{
    const ModSandbox& mod = modSandbox(int(state.range(0)));
    const QString copy = mod.sandbox.dir.path() + QStringLiteral("/copy");
    const double before = childCpuSeconds();
    for (auto _ : state) {
        runProcess(QStringLiteral("cp"), {QStringLiteral("-r"), mod.sandbox.mods(), copy}, mod.sandbox.dir.path());
        runProcess(QStringLiteral("sync"), {QStringLiteral("-f"), copy}, mod.sandbox.dir.path());
        state.PauseTiming();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(1000 * (childCpuSeconds() - before) / double(state.iterations()));
}
BENCHMARK(CopyTreeSyncedProcess)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// ---- the table of ratios -------------------------------------------------------------

struct Samples
{
    std::vector<double> wall; // milliseconds per iteration
    std::vector<double> cpu;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Prints what Google Benchmark prints, and keeps every repetition.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            Samples& samples = m_samples[name];
            const double iterations = double(run.iterations);
            samples.wall.push_back(1000 * run.real_accumulated_time / iterations);
            const auto child = run.counters.find("child_cpu_ms");
            samples.cpu.push_back(child != run.counters.end() ? double(child->second)
                                                              : 1000 * run.cpu_accumulated_time / iterations);
        }
    }

    void printTable() const
    {
        // clang-format off
        static const std::pair<const char*, const char*> rows[] = {
            {"EntryView", "ReadParseThree"},
            {"EntryClick", "ReadParseThree"},
            {"EntryClickAfterEdit", "ReadParseThree"},
            {"AddShip", "ReadChangeWrite"},
            {"LoadGood", "ReadChangeWrite"},
            {"AddShipWithHistory", "ReadChangeWrite"},
            {"LoadGoodWithHistory", "ReadChangeWrite"},
            {"WriteMods/10", "CopyTree/10"},
            {"WriteMods/10", "CopyTreeSynced/10"},
            {"WriteModsChanged/10", "CopyTree/10"},
            {"WriteModsChanged/10", "CopyTreeSynced/10"},
            {"WriteModsChanged/10", "ReplaceTree/10"},
            {"WriteModsProcess/1", "CopyTreeProcess/1"},
            {"WriteModsProcess/5", "CopyTreeProcess/5"},
            {"WriteModsProcess/10", "CopyTreeProcess/10"},
            {"WriteModsProcessChanged/1", "CopyTreeProcess/1"},
            {"WriteModsProcessChanged/5", "CopyTreeProcess/5"},
            {"WriteModsProcessChanged/10", "CopyTreeProcess/10"},
            {"WriteModsProcess/1", "CopyTreeSyncedProcess/1"},
            {"WriteModsProcess/5", "CopyTreeSyncedProcess/5"},
            {"WriteModsProcess/10", "CopyTreeSyncedProcess/10"},
            {"WriteModsProcessChanged/1", "CopyTreeSyncedProcess/1"},
            {"WriteModsProcessChanged/5", "CopyTreeSyncedProcess/5"},
            {"WriteModsProcessChanged/10", "CopyTreeSyncedProcess/10"},
        };
        // clang-format on
        std::printf("\nMedians of all repetitions (ms); processor time of the child for the process rows.\n");
        std::printf("%-27s %9s %9s   %-26s %9s %9s   %7s %7s\n", "row", "wall", "cpu", "floor", "wall", "cpu", "wall x",
                    "cpu x");
        for (const auto& [row, floor] : rows) {
            const auto r = m_samples.find(row);
            const auto f = m_samples.find(floor);
            if (r == m_samples.end() || f == m_samples.end())
                continue;
            const double rw = median(r->second.wall), rc = median(r->second.cpu);
            const double fw = median(f->second.wall), fc = median(f->second.cpu);
            std::printf("%-27s %9.3f %9.3f   %-26s %9.3f %9.3f   %6.2fx %6.2fx   (n=%zu/%zu)\n", row, rw, rc, floor, fw,
                        fc, fw > 0 ? rw / fw : 0.0, fc > 0 ? rc / fc : 0.0, r->second.wall.size(),
                        f->second.wall.size());
        }
    }

private:
    std::map<std::string, Samples> m_samples;
};

bool hasOption(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures (icons, PNG encoding) need a Gui application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // --cli PATH, else larkspool-cli of the same build.
    std::vector<char*> arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cli") == 0 && i + 1 < argc)
            g_cli = QString::fromLocal8Bit(argv[++i]);
        else
            arguments.push_back(argv[i]);
    }
    if (g_cli.isEmpty()) {
        const QString sibling = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/larkspool-cli");
        if (QFileInfo(sibling).isExecutable())
            g_cli = QFileInfo(sibling).canonicalFilePath();
    }
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!hasOption(argc, argv, "--benchmark_repetitions"))
        arguments.push_back(repetitions.data());
    if (!hasOption(argc, argv, "--benchmark_enable_random_interleaving"))
        arguments.push_back(interleave.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);

    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
