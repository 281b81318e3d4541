// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the data preparation on a synthetic export written by
// gen_game_export: one plain pugixml parse of Assets.xml (the practical limit),
// the scan of Assets.xml that replaces it, and the whole command.
//
//   LARKSPOOL_BENCH_EXPORT=DIR bench_prepare_data [--benchmark_filter=...]
//
// bench/prepare_data.sh runs these in separate processes under /usr/bin/time to
// compare wall time and peak memory.

#include "data/Error.h"
#include "dataprep/AssetScanner.h"
#include "dataprep/PrepareData.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// An unset LARKSPOOL_BENCH_EXPORT gives an empty string, which every benchmark below takes as
// "skip".
std::string exportDir()
{
    const char* dir = std::getenv("LARKSPOOL_BENCH_EXPORT");
    return dir ? std::string(dir) : std::string();
}

// The export folder, or empty after marking the benchmark skipped.
std::string exportDirOrSkip(benchmark::State& state)
{
    // SkipWithError only marks the run, so each caller still checks for an empty result and
    // returns before its timed loop.
    const std::string dir = exportDir();
    if (dir.empty())
        state.SkipWithError("LARKSPOOL_BENCH_EXPORT is not set");
    return dir;
}

// ru_maxrss is the peak of the whole process so far, not of this benchmark alone, so a benchmark
// run after a larger one reports at least that earlier peak. Example: 2048 kilobytes are shown as
// 2.0.
void addPeakMemory(benchmark::State& state)
{
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0; // Linux: kilobytes
#else
    (void)state;
#endif
}

void BM_PlainParse(benchmark::State& state)
{
    const std::string dir = exportDirOrSkip(state);
    if (dir.empty())
        return;
    const std::string path = dir + "/ORG/Assets.xml";
    // The timed loop runs only once because the registration sets Iterations(1), and UseRealTime
    // reports wall time rather than processor time.
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_file(path.c_str(), pugi::parse_default);
        // A failed parse marks the run skipped and leaves before addPeakMemory, so no memory
        // counter is reported for it.
        if (!result) {
            state.SkipWithError(result.description());
            return;
        }
        // Touching the root element keeps the parsed document from being optimised away.
        benchmark::DoNotOptimize(document.document_element());
    }
    addPeakMemory(state);
}
BENCHMARK(BM_PlainParse)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parse alone: the file read into memory first, then parsed in place.
void BM_PlainParseInPlace(benchmark::State& state)
{
    const std::string dir = exportDirOrSkip(state);
    if (dir.empty())
        return;
    const std::string path = dir + "/ORG/Assets.xml";
    for (auto _ : state) {
        // Opening and reading the file happen with the clock paused, so only
        // load_buffer_inplace_own below is timed.
        state.PauseTiming();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            state.SkipWithError("cannot open Assets.xml");
            return;
        }
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        // load_buffer_inplace_own takes ownership of the buffer and frees it with pugixml's
        // deallocation function, so the buffer must come from pugixml's matching allocation
        // function.
        void* buffer = pugi::get_memory_allocation_function()(size_t(size));
        const size_t read = std::fread(buffer, 1, size_t(size), file);
        std::fclose(file);
        state.ResumeTiming();
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace_own(buffer, read, pugi::parse_default, pugi::encoding_auto);
        if (!result) {
            state.SkipWithError(result.description());
            return;
        }
        benchmark::DoNotOptimize(document.document_element());
    }
    addPeakMemory(state);
}
BENCHMARK(BM_PlainParseInPlace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanAssets(benchmark::State& state)
{
    const std::string dir = exportDirOrSkip(state);
    if (dir.empty())
        return;
    const QString path = QString::fromStdString(dir + "/ORG/Assets.xml");
    for (auto _ : state) {
        // The filter keeps only assets with at least one template, so the scan holds those rather
        // than a full document tree.
        const auto scanned = larkspool::dataprep::ScannedXmlFile::scan(
            path, [](const larkspool::dataprep::ScannedAsset& asset) { return !asset.templates.empty(); });
        benchmark::DoNotOptimize(scanned.assets().size());
    }
    addPeakMemory(state);
}
BENCHMARK(BM_ScanAssets)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrepareData(benchmark::State& state)
{
    const std::string dir = exportDirOrSkip(state);
    if (dir.empty())
        return;
    for (auto _ : state) {
        larkspool::SilentProgress silent;
        larkspool::PrepareOptions options;
        // The export folder serves as the program folder that prepareData reads from.
        options.programDir = QString::fromStdString(dir);
        try {
            const auto summary = larkspool::prepareData(options, silent);
            benchmark::DoNotOptimize(summary.goods);
        } catch (const larkspool::Error& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    addPeakMemory(state);
}
BENCHMARK(BM_PrepareData)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// BENCHMARK_MAIN supplies main, and no Qt application object is created here.
BENCHMARK_MAIN();
