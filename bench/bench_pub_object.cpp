// LoadStores on the large synthetic book against a bare pugixml parse of its files,
// and the peak memory of a process that runs it. Run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "BookCopy.h"
#include "BothClocks.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"

namespace fs = std::filesystem;

namespace {

// The eight files the bare parse reads on every pass. WSCross.dat and wlSen2.dat are also the two
// that RemoveDerivedFiles deletes, so they exist only after PreparedBook's first load has written
// them.
const char* const cDataFiles[] = {
    "word.dat", "word.lst", "sens.dat", "His.dat", "notes2.dat", "snotes2.dat", "WSCross.dat", "wlSen2.dat"};

// The book with every file present: the first start writes the derived ones.
const std::string& PreparedBook()
{
    // The lambda runs once per process, on the first call. gDataPath is pointed at the copy before
    // CreateStores and LoadStores run, as every load in this program does.
    static const std::string folder = [] {
        gDataPath = BookCopyFolder();
        CreateStores();
        LoadStores();
        return BookCopyFolder();
    }();
    return folder;
}

// fs::remove returns false instead of throwing when a file is already gone, so removing twice in a
// row is harmless.
void RemoveDerivedFiles(const std::string& folder)
{
    fs::remove(folder + "WSCross.dat");
    fs::remove(folder + "wlSen2.dat");
}

void BM_BareParseOfEveryDataFile(benchmark::State& state)
{
    // PreparedBook is called outside the timed loop, so the one-time copy and first load are never
    // counted.
    const std::string folder = PreparedBook();
    for (auto _ : state) {
        for (const char* name : cDataFiles) {
            // A new document for each file is destroyed at the end of each pass, so every parse
            // includes allocating and freeing its tree.
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file((folder + name).c_str()));
        }
    }
}
BENCHMARK(BM_BareParseOfEveryDataFile)->Apply(BothClocks);

void BM_LoadStores(benchmark::State& state)
{
    // Every iteration recreates and reloads the stores from the same folder, with all files
    // present.
    gDataPath = PreparedBook();
    for (auto _ : state) {
        CreateStores();
        LoadStores();
    }
}
BENCHMARK(BM_LoadStores)->Apply(BothClocks);

void BM_LoadStoresWithoutDerivedFiles(benchmark::State& state)
{
    gDataPath = PreparedBook();
    for (auto _ : state) {
        // Deleting the derived files is kept out of the timing, so only the load that must write
        // them again is measured.
        state.PauseTiming();
        RemoveDerivedFiles(gDataPath);
        state.ResumeTiming();
        CreateStores();
        LoadStores();
    }
}
BENCHMARK(BM_LoadStoresWithoutDerivedFiles)->Apply(BothClocks);

// Counts only regular files directly in the folder, not subfolders.
std::uintmax_t FolderBytes(const std::string& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

// The peak resident size of this process so far, in bytes.
long long PeakResidentBytes()
{
    // VmHWM in /proc/self/status is the resident high-water mark in kB. The function returns -1
    // when no such line is found.
    std::ifstream status("/proc/self/status");
    std::string line;
    // rfind with position 0 is a prefix test. substr(6) drops "VmHWM:", and stoll skips the spaces
    // and stops at " kB": "VmHWM:   51200 kB" gives 51200 * 1024 = 52428800 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}

// Runs this program again as a fresh process that only loads the book, and reads its peak.
long long PeakOfFreshLoad(const std::string& folder)
{
    // output[0] is the read end and output[1] the write end.
    int output[2];
    if (pipe(output) != 0)
        return -1;
    const pid_t child = fork();
    // The load is measured in a fresh process, so memory left by this process's earlier loads
    // cannot raise the high-water mark. The child's stdout goes into the pipe, and main answers
    // --peak-of-load with one printed number.
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        execl("/proc/self/exe", "bench_pub_object", "--peak-of-load", folder.c_str(), nullptr);
        // Reached only if execl fails. _exit skips the exit handlers and stdio flushes copied from
        // the parent.
        _exit(127);
    }
    // The parent drops its write end, so read sees end-of-file if the child ends without writing.
    close(output[1]);
    char text[64] = {};
    // The buffer is zero-filled and read leaves its last byte alone, so atoll always sees a
    // terminated string.
    const ssize_t length = read(output[0], text, sizeof text - 1);
    close(output[0]);
    waitpid(child, nullptr, 0);
    // A child that printed -1 passes through as -1.
    return length > 0 ? std::atoll(text) : -1;
}

void BM_PeakMemoryOfLoadStores(benchmark::State& state)
{
    // Argument 0 keeps every file; 1 deletes the derived files before each measurement.
    const bool derivedMissing = state.range(0) != 0;
    const std::string folder = PreparedBook();
    const double megabyte = 1024.0 * 1024.0;
    // Taken before any removal, so the derived files are counted too.
    const double dataBytes = static_cast<double>(FolderBytes(folder));
    long long peak = -1;
    for (auto _ : state) {
        state.PauseTiming();
        if (derivedMissing)
            RemoveDerivedFiles(folder);
        state.ResumeTiming();
        peak = PeakOfFreshLoad(folder);
    }
    if (peak < 0)
        state.SkipWithError("the measuring process failed");
    state.SetLabel(derivedMissing ? "derived files missing" : "every file present");
    state.counters["peak_MB"] = static_cast<double>(peak) / megabyte;
    state.counters["data_MB"] = dataBytes / megabyte;
    // Four times the data plus 20 MB: 50 MB of data gives a goal of 220 MB.
    state.counters["goal_MB"] = (4 * dataBytes) / megabyte + 20;
}
// Iterations(1) runs the body once per argument, and each run spawns one measuring process.
BENCHMARK(BM_PeakMemoryOfLoadStores)->Arg(0)->Arg(1)->Iterations(1)->Apply(BothClocks);

}  // namespace

// --peak-of-load is handled before the benchmark library sees argv, because
// ReportUnrecognizedArguments would end the run on it.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak-of-load") == 0) {
        gDataPath = argv[2];
        CreateStores();
        LoadStores();
        // Printed after the load so the peak includes it. This line is all the parent reads.
        std::printf("%lld\n", PeakResidentBytes());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
