// SPDX-License-Identifier: GPL-3.0-or-later
// Latency of the preset, status and history operations on a full fleet of
// ten ships with cargo: what a click on "Flotte speichern …" or "Flotte
// laden …", the status line after every click, and Ctrl+Z cost.
// Working folder: the delivered data pack, in a temporary folder, with the
// editing history on as in the window.
#include "data/EditHistory.h"
#include "data/WorkingFiles.h"
#include "editor/Cargo.h"
#include "editor/Fleet.h"
#include "editor/Preset.h"
#include "editor/ShipTypeSettings.h"
#include "editor/StartConditions.h"
#include "modoutput/ModRunRecord.h"
#include "modoutput/ModWriter.h"
#include "startup/DataPack.h"

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace larkspool;

namespace {

const QStringList kTypes{"2000600000", "2000600010", "2000600020", "2000600030", "2000600040",
                         "2000600050", "2000600060", "2000600070", "2000600080", "2000600090"};
const QStringList kGoods{"120008", "1010192", "1010226", "1010200"};

struct Sandbox
{
    QTemporaryDir dir;
    QString prg() const { return dir.path() + QStringLiteral("/"); }
    QString mods() const { return prg() + QStringLiteral("mods"); }
    WorkingFiles files() const
    {
        WorkingFiles files(prg() + QStringLiteral("XMLF"));
        files.setHistoryEnabled(true);
        return files;
    }
    Sandbox()
    {
        try {
            Build(prg());
        } catch (const Error& error) {
            qFatal("data pack could not be unpacked: %s", qPrintable(error.message()));
        }
        QDir().mkpath(mods());
        // The mod run writes only into the mods folder of a game folder.
        QDir().mkpath(prg() + QStringLiteral("Bin/Win64"));
        QFile exe(prg() + QStringLiteral("Bin/Win64/Anno1800.exe"));
        if (!exe.open(QIODevice::WriteOnly))
            qFatal("the stand-in game folder could not be made");
    }
    // Ten ships, each of another type, with up to four goods.
    void fullFleet() const
    {
        const WorkingFiles f = files();
        for (const QString& type : kTypes) {
            const QString lfnr = addShip(f, type).lfnr;
            for (const QString& good : kGoods)
                loadGood(f, lfnr, good);
        }
        changeStackLimit(f, kTypes[8], 200);
    }
};

void ExportPreset(benchmark::State& state)
{
    Sandbox sandbox;
    sandbox.fullFleet();
    const WorkingFiles files = sandbox.files();
    const QString path = sandbox.prg() + QStringLiteral("fleet.larkspool");
    for (auto _ : state)
        exportPreset(files, path);
}
BENCHMARK(ExportPreset)->Unit(benchmark::kMillisecond);

// Two different full setups loaded in turn, so every import writes all three files.
void ImportPreset(benchmark::State& state)
{
    Sandbox sandbox;
    sandbox.fullFleet();
    const WorkingFiles files = sandbox.files();
    const QString first = sandbox.prg() + QStringLiteral("first.larkspool");
    const QString second = sandbox.prg() + QStringLiteral("second.larkspool");
    exportPreset(files, first);
    changeSpeed(files, kTypes[0], 9);
    storeStartConditions(files, {{StartCondition::StartMoneySpare, 99999}});
    for (const std::vector<FleetEntry> fleet = readFleet(files); const FleetEntry& entry : fleet)
        emptySlot(files, entry.lfnr, 0);
    exportPreset(files, second);
    bool even = false;
    for (auto _ : state) {
        const QString& path = (even = !even) ? first : second;
        const PresetReading reading = readPreset(files, path);
        if (!reading.preset)
            qFatal("%s", qPrintable(reading.problem));
        benchmark::DoNotOptimize(applyPreset(files, *reading.preset, presetImportLabel(path)));
    }
}
BENCHMARK(ImportPreset)->Unit(benchmark::kMillisecond);

void ModStatusAfterRun(benchmark::State& state)
{
    Sandbox sandbox;
    sandbox.fullFleet();
    const WorkingFiles files = sandbox.files();
    const StartConditionTexts values{"75", "75000", "50000", "25000"};
    CreateMod(files.folder(), sandbox.mods(), values);
    if (modStatus(files, sandbox.mods(), values).state != ModState::Current)
        qFatal("the status after the run is not current");
    for (auto _ : state)
        benchmark::DoNotOptimize(modStatus(files, sandbox.mods(), values));
}
BENCHMARK(ModStatusAfterRun)->Unit(benchmark::kMillisecond);

// One undo and one redo of a ship-type change that rewrote Ships.xml and StartShips.xml.
void UndoAndRedo(benchmark::State& state)
{
    Sandbox sandbox;
    sandbox.fullFleet();
    const EditHistory history(sandbox.files().folder());
    for (auto _ : state) {
        if (history.undo().outcome != EditHistory::Outcome::Done
            || history.redo().outcome != EditHistory::Outcome::Done)
            qFatal("undo or redo refused");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(UndoAndRedo)->Unit(benchmark::kMillisecond);

// What recording a step adds to an edit: the same add and remove as in
// bench_editor, with the history on (one step file more per edit).
void AddAndRemoveShipRecorded(benchmark::State& state)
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
BENCHMARK(AddAndRemoveShipRecorded)->Unit(benchmark::kMillisecond);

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
