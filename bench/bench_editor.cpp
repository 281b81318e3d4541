// How long one click takes: each editor operation does its own load–change–save
// on the working files, so this is the latency the window adds to a click.
// Working folder: the delivered data pack, in a temporary folder.
#include "data/WorkingFiles.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "modoutput/ModWriter.h"
#include "startup/DataPack.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace larkspool;

namespace {

struct Sandbox
{
    QTemporaryDir dir;
    QString prg() const { return dir.path() + QStringLiteral("/"); }
    WorkingFiles files() const { return WorkingFiles(prg() + QStringLiteral("XMLF")); }
    Sandbox()
    {
        try {
            Build(prg());
        } catch (const Error& error) {
            qFatal("data pack could not be unpacked: %s", qPrintable(error.message()));
        }
    }
};

const QStringList kTypes{"2000600000", "2000600010", "2000600020", "2000600030", "2000600040",
                         "2000600050", "2000600060", "2000600070", "2000600080", "2000600090"};
const QStringList kGoods{"120008", "1010192", "1010226", "1010200"};

void AddAndRemoveShip(benchmark::State& state)
{
    Sandbox sandbox;
    const WorkingFiles files = sandbox.files();
    for (int i = 0; i < 9; ++i)
        addShip(files, kTypes[i]);
    for (auto _ : state) {
        const AddShipResult added = addShip(files, kTypes[9]);
        removeShip(files, added.lfnr);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(AddAndRemoveShip)->Unit(benchmark::kMillisecond);

void LoadAndEmptySlot(benchmark::State& state)
{
    Sandbox sandbox;
    const WorkingFiles files = sandbox.files();
    QString lfnr;
    for (int i = 0; i < 10; ++i)
        lfnr = addShip(files, kTypes[8]).lfnr;   // a full fleet of cargo ships
    for (auto _ : state) {
        const LoadGoodResult loaded = loadGood(files, lfnr, kGoods[0]);
        emptySlot(files, lfnr, loaded.slot);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(LoadAndEmptySlot)->Unit(benchmark::kMillisecond);

void ShowFleetEntryAndOverview(benchmark::State& state)
{
    Sandbox sandbox;
    const WorkingFiles files = sandbox.files();
    QString lfnr;
    for (int i = 0; i < 10; ++i) {
        lfnr = addShip(files, kTypes[i]).lfnr;
        for (const QString& good : kGoods)
            loadGood(files, lfnr, good);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fleetEntryView(files, lfnr));
        benchmark::DoNotOptimize(overviewRows(files));
    }
}
BENCHMARK(ShowFleetEntryAndOverview)->Unit(benchmark::kMillisecond);

void WriteModsForFullFleet(benchmark::State& state)
{
    Sandbox sandbox;
    const WorkingFiles files = sandbox.files();
    for (int i = 0; i < 10; ++i) {
        const QString lfnr = addShip(files, kTypes[i]).lfnr;
        for (const QString& good : kGoods)
            loadGood(files, lfnr, good);
    }
    const QString mods = sandbox.prg() + QStringLiteral("mods");
    QDir().mkpath(mods);
    const StartConditionTexts values{"75", "75000", "50000", "25000"};
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateMod(files.folder(), mods, values));
}
BENCHMARK(WriteModsForFullFleet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Pictures (icons, PNG encoding) need a Gui application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
