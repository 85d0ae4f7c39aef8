// Time and peak memory of a start on hostile data folders: a process of its own loads the
// stores and builds a test on a Word List and on a notebook, as the screens would.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/test/u08_BussObj_Questions.h"
#include "core/store/unt99_XMLOpModal_Dom.h"

namespace fs = std::filesystem;

namespace {

constexpr double cMegabyte = 1024.0 * 1024.0;
// 100 MiB, the size the large folders aim at.
constexpr std::size_t cHundredMegabytes = 100u << 20;

// Streams `count` pieces into a file, so the writer never holds the whole of it.
void WritePieces(const fs::path& path, const std::string& head, const std::string& piece, std::size_t count,
    const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::size_t i = 0; i < count; ++i)
        out << piece;
    out << tail;
}

// An ordinary word entry; its UTF-8 text makes its byte size, not its character count, the divisor
// for the 100 MiB files.
const std::string cWord = "<ITEM TFN=\"w.mp3\" C=\"n. 词义，释义\" E=\"word\" P=\"wɜːd\"/>";

struct THostileFolder {
    const char* Name;
    std::function<void(const fs::path& data)> Write;
};

// Each entry writes only the files named in its lambda; every other data file is absent from the
// folder.
const THostileFolder cFolders[] = {
    {"100MB_word_dat_of_words",
        [](const fs::path& data) {
            WritePieces(
                data / "word.dat", "<PACKAGE>", cWord, cHundredMegabytes / cWord.size(), "</PACKAGE>");
        }},
    {"100MB_word_dat_of_empty_items",
        [](const fs::path& data) {
            WritePieces(data / "word.dat", "<PACKAGE>", "<ITEM/>", cHundredMegabytes / 7, "</PACKAGE>");
        }},
    {"word_dat_of_empty_items_at_its_limit",
        [](const fs::path& data) {
            // The 19 bytes are the 9 of <PACKAGE> plus the 10 of </PACKAGE>, and 7 is the size of
            // <ITEM/>, so the file ends at or just under cLargestDataFile.
            WritePieces(data / "word.dat", "<PACKAGE>", "<ITEM/>", (cLargestDataFile - 19) / 7, "</PACKAGE>");
        }},
    {"sens_dat_of_empty_items_at_its_limit",
        [](const fs::path& data) {
            WritePieces(
                data / "sens.dat", "<PACKAGE>", "<ITEM/>", (cLargestSentenceFile - 19) / 7, "</PACKAGE>");
        }},
    {"100MB_word_dat_one_attribute",
        [](const fs::path& data) {
            // A single item whose one attribute value is 100 MiB of text.
            WritePieces(data / "word.dat", "<PACKAGE><ITEM E=\"", "abcdefgh", cHundredMegabytes / 8,
                "\"/></PACKAGE>");
        }},
    {"100MB_word_dat_not_xml",
        [](const fs::path& data) {
            // Angle brackets only, with the package never closed.
            WritePieces(data / "word.dat", "<PACKAGE>", "<<<<>>>>", cHundredMegabytes / 8, "");
        }},
    {"billion_laughs",
        [](const fs::path& data) {
            std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE PACKAGE [<!ENTITY a0 \"lol\">";
            // Each entity a1 to a9 repeats the one below it ten times, so a9 would expand to 10^9
            // copies of lol, about 3 GB, in both attributes of each of the 1000 items.
            for (int i = 1; i <= 9; ++i) {
                bomb += "<!ENTITY a" + std::to_string(i) + " \"";
                for (int k = 0; k < 10; ++k)
                    bomb += "&a" + std::to_string(i - 1) + ";";
                bomb += "\">";
            }
            WritePieces(
                data / "word.dat", bomb + "<PACKAGE>", "<ITEM E=\"&a9;\" C=\"&a9;\"/>", 1000, "</PACKAGE>");
        }},
    {"nesting_1M_deep",
        [](const fs::path& data) {
            // A million ITEM elements, each opened inside the one before; the closing tags are
            // appended afterwards as one string of about 7 MB.
            WritePieces(data / "word.dat", "<PACKAGE>", "<ITEM E=\"w\">", 1000000, "");
            std::ofstream(data / "word.dat", std::ios::app) << [] {
                std::string closing;
                for (int i = 0; i < 1000000; ++i)
                    closing += "</ITEM>";
                return closing + "</PACKAGE>";
            }();
        }},
    {"1MB_attributes_x20",
        [](const fs::path& data) {
            // Ten items with two 1 MiB attributes each, twenty in all.
            const std::string huge(1u << 20, 'a');
            WritePieces(data / "word.dat", "<PACKAGE>", "<ITEM E=\"" + huge + "\" C=\"" + huge + "\"/>", 10,
                "</PACKAGE>");
        }},
    {"numbers_beyond_32_bits",
        [](const fs::path& data) {
            WritePieces(data / "word.dat", "<PACKAGE>", cWord, 100, "</PACKAGE>");
            // Word-list bounds at both ends of the signed 32-bit range and one end beyond it, next
            // to 100 ordinary words.
            std::ofstream(data / "word.lst") << "<PACKAGE><ITEM BIDX=\"-2147483648\" EIDX=\"2147483647\"/>"
                                                "<ITEM BIDX=\"1\" EIDX=\"99999999999\"/></PACKAGE>";
        }},
};

void BuildTests()
{
    // Builds a test of type 4 from a Word List and from notebook 6, as the screens would; the
    // questions are discarded, so only the work and memory of building them count.
    for (const std::uint8_t scope : {smWordList, smNoteBook}) {
        TQuestionList2 questions;
        questions.SetTestType(4);
        questions.SetScope(scope);
        TQuestionSource source;
        source.NoteBookIndex = 6;
        BuildQuestionNumbers(questions, source);
    }
}

// This program again, as a fresh process that only starts on the folder; its peak in bytes.
double PeakOfStart(const fs::path& data)
{
    const pid_t child = fork();
    if (child == 0) {
        // The child runs main's --start branch on data; the second argument is only the name it
        // sees.
        execl("/proc/self/exe", "bench_hostile", "--start", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // A crash or a nonzero exit gives -1, which the benchmark reports as an error.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // On Linux ru_maxrss is in kilobytes, so it is scaled to bytes.
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_StartOnHostileFolder(benchmark::State& state, const THostileFolder& folder)
{
    // The process id keeps concurrent runs of this benchmark from sharing a folder.
    const fs::path data = fs::temp_directory_path() / ("vellora-hostile-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    folder.Write(data);
    // Measured before any start, while only the hostile files are present.
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(data))
        bytes += entry.file_size();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Files a start may write are removed before each round, outside the timing, so every
        // start sees only the hostile files.
        for (const char* derived : {"His.dat", "notes2.dat", "snotes2.dat", "WSCross.dat", "wlSen2.dat"})
            fs::remove(data / derived);
        state.ResumeTiming();
        // The timed part is the whole child process; with a single iteration, peak is that one
        // start's.
        peak = PeakOfStart(data);
    }
    fs::remove_all(data);
    if (peak < 0)
        state.SkipWithError("the start failed");
    state.counters["data_MB"] = static_cast<double>(bytes) / cMegabyte;
    state.counters["peak_MB"] = peak / cMegabyte;
}

}  // namespace

int main(int argc, char** argv)
{
    // The mode PeakOfStart runs in; it exits 0 only when loading and building both finish.
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
        gDataPath = std::string(argv[2]) + "/";
        CreateStores();
        LoadStores();
        BuildTests();
        return 0;
    }
    // One benchmark per folder, each run once: a start on 100 MiB files is long, and its peak
    // memory is not averaged.
    for (const THostileFolder& folder : cFolders)
        benchmark::RegisterBenchmark(folder.Name, BM_StartOnHostileFolder, folder)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
