// Start-up of the real program on the offscreen platform, on the sample book and on the
// synthetic books of 20,000 and 40,000 words, beside (a) a bare Qt program showing one empty
// 800x600 window and (b) LoadStores alone. Every start is a fresh process; its moments run
// from the fork: its main window shown, its first frame painted, its event loop idle (the
// program is ready). The configurations are interleaved round by round, in an order that
// turns every round, so that a change of the machine's load meets them all alike.
//   startup_bench [--rounds N] [--compare PROGRAM] [--callgrind] [--words N]...
// --compare starts another build of the program beside this one on every book (an A/B of a
// change); --words N adds a synthetic book of N words. Goals at 20,000 words: ready <= 1.5 x
// the bare window; peak memory <= 1.5 x the bare window's plus the data folder. --callgrind
// counts the instructions of one run of each configuration instead, a figure that the
// machine's load does not change.
#include <cstdlib>
#include <cstring>
#include <map>

#include "ProgramFolder.h"

using namespace programbench;

namespace {

struct TConfiguration {
    std::string Name;
    std::vector<std::string> Arguments;
    std::vector<std::string> Environment;
};

struct TMoments {
    std::vector<double> Shown, Painted, Ready, PeakBytes;
};

std::vector<double> Milliseconds(const TRun& run)
{
    std::vector<double> moments;
    for (const long long moment : run.Numbers())
        moments.push_back(static_cast<double>(moment - run.Started) / 1e6);
    return moments;
}

double Highest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::string MedianText(const std::vector<double>& milliseconds)
{
    char text[32] = "";
    if (!milliseconds.empty())
        std::snprintf(text, sizeof text, "%.1f", Median(milliseconds));
    return text;
}

void PrintMoments(const std::string& name, const TMoments& moments, double readyOverBare)
{
    std::printf("  %-20s %8s %8s %8s %8.1f %8.2f\n", name.c_str(), MedianText(moments.Shown).c_str(),
        MedianText(moments.Painted).c_str(), MedianText(moments.Ready).c_str(),
        Highest(moments.PeakBytes) / cMegabyte, readyOverBare);
}

// Instructions of each configuration's whole run (its start, then its exit at once).
int PrintInstructions(const std::vector<TConfiguration>& configurations)
{
    std::printf("Instructions of one run under callgrind, millions:\n");
    for (const TConfiguration& configuration : configurations) {
        const TDumps dumps = CallgrindInstructions(configuration.Arguments, configuration.Environment, true);
        std::printf(
            "  %-20s %9.1f\n", configuration.Name.c_str(), dumps.empty() ? -1.0 : dumps.back().second / 1e6);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--load-stores") == 0) {
        gDataPath = std::string(argv[2]) + "/";
        CreateStores();
        LoadStores();
        std::printf("%lld\n", MonotonicNanoseconds());
        return 0;
    }
    int rounds = 9;
    std::string compared;
    bool callgrind = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--callgrind") == 0)
            callgrind = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc)
            compared = fs::absolute(argv[++i]).string();
        else if (std::strcmp(argv[i], "--words") == 0)
            ++i;
    }

    const std::vector<TBook> books = StandardBooks(argc, argv);
    std::vector<std::unique_ptr<TProgramFolder>> folders;
    for (const TBook& book : books)
        folders.push_back(std::make_unique<TProgramFolder>("startup-" + book.Name, book));
    std::vector<TConfiguration> configurations = {
        {"bare window", {BARE_QT_WINDOW}, folders.front()->Environment()}};
    for (std::size_t b = 0; b < folders.size(); ++b) {
        const TBook& book = books[b];
        const TProgramFolder& folder = *folders[b];
        configurations.push_back(
            {"LoadStores " + book.Name, {ThisProgram(), "--load-stores", folder.Data().string()}, {}});
        configurations.push_back({"program " + book.Name, {folder.LinkProgram(VELLORA_PROGRAM, "vellora")},
            folder.Environment({"VELLORA_QUIT_WHEN_SHOWN=1"})});
        if (!compared.empty())
            configurations.push_back({"compared " + book.Name, {folder.LinkProgram(compared, "compared")},
                folder.Environment({"VELLORA_QUIT_WHEN_SHOWN=1",
                    "XDG_CACHE_HOME=" + (folder.Root / "compared-cache").string()})});
    }
    // The first start of a program folder fills its caches (the system's and the program's own).
    for (const TConfiguration& configuration : configurations)
        Spawn(configuration.Arguments, configuration.Environment);
    if (callgrind)
        return PrintInstructions(configurations);

    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::map<std::string, TMoments> results;
    std::map<std::string, std::vector<double>> readyOverBare;
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, double> ready;
        for (std::size_t i = 0; i < configurations.size(); ++i) {
            const TConfiguration& configuration = configurations[(i + round) % configurations.size()];
            const TRun run = Spawn(configuration.Arguments, configuration.Environment);
            const std::vector<double> moments = Milliseconds(run);
            if (!run.Reported || moments.empty()) {
                std::fprintf(
                    stderr, "%s did not report:\n%s", configuration.Name.c_str(), run.Errors.c_str());
                return 1;
            }
            TMoments& kept = results[configuration.Name];
            if (moments.size() == 3) {
                kept.Shown.push_back(moments[0]);
                kept.Painted.push_back(moments[1]);
            }
            kept.Ready.push_back(moments.back());
            kept.PeakBytes.push_back(run.PeakBytes);
            ready[configuration.Name] = moments.back();
        }
        for (const auto& [name, milliseconds] : ready)
            readyOverBare[name].push_back(milliseconds / ready["bare window"]);
    }
    std::printf("load average after:  %s\n", LoadAverage().c_str());

    std::printf(
        "\nMedians of %d interleaved rounds (ms from the fork; peak memory the highest, MB):\n", rounds);
    std::printf("  %-20s %8s %8s %8s %8s %8s\n", "", "shown", "painted", "ready", "peak MB", "÷ bare");
    for (const TConfiguration& configuration : configurations)
        PrintMoments(
            configuration.Name, results[configuration.Name], Median(readyOverBare[configuration.Name]));
    std::printf("  (÷ bare: the median of the rounds' ratios of ready to the bare window's ready)\n");

    const double bareReady = Median(results["bare window"].Ready);
    const double bareBytes = Highest(results["bare window"].PeakBytes);
    const TMoments& large = results["program 20k"];
    const double data = static_cast<double>(FolderBytes(folders[1]->Data()));
    const double ratio = Median(readyOverBare["program 20k"]);
    const double peak = Highest(large.PeakBytes);
    std::printf("\nGoals at 20,000 words:\n");
    std::printf("  ready %.1f ms = %.2f x the bare window's %.1f ms (median of the rounds' ratios); goal <= "
                "1.5 x: %s\n",
        Median(large.Ready), ratio, bareReady, ratio <= 1.5 ? "met" : "MISSED");
    const double peakLimit = 1.5 * bareBytes + data;
    std::printf("  peak memory %.1f MB; goal <= 1.5 x %.1f MB + data folder %.1f MB = %.1f MB: %s\n",
        peak / cMegabyte, bareBytes / cMegabyte, data / cMegabyte, peakLimit / cMegabyte,
        peak <= peakLimit ? "met" : "MISSED");
    return 0;
}
