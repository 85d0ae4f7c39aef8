#pragma once
// What the benchmarks of the real program share: fresh processes whose moments and peak
// memory are read, the synthetic books, and program folders of their own on each book.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SyntheticBook.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "gui/kit/StartProbe.h"

extern char** environ;

namespace programbench {

namespace fs = std::filesystem;

constexpr double cMegabyte = 1024.0 * 1024.0;

struct TRun {
    bool Reported = false;
    long long Started = 0;
    std::string Output;
    std::string Errors;
    double PeakBytes = 0;

    // The numbers the process wrote, in order.
    std::vector<long long> Numbers() const
    {
        std::vector<long long> numbers;
        std::istringstream text(Output);
        for (long long number; text >> number;)
            numbers.push_back(number);
        return numbers;
    }
};

// Runs the program with the extra environment to its end and keeps what it wrote.
inline TRun Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        return {};
    // The program's warnings are kept apart and shown only when it fails.
    std::FILE* errors = std::tmpfile();
    TRun run;
    run.Started = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        if (errors)
            dup2(fileno(errors), STDERR_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output[1]);
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        run.Output.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.Reported = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !run.Output.empty();
    run.PeakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    if (errors) {
        std::rewind(errors);
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
            run.Errors.append(buffer, got);
        std::fclose(errors);
    }
    return run;
}

// A child's peak memory counts the memory of this process at the fork: work that grows this
// process is done in a child of its own, so that every measured process sees a small parent.
inline void InChildProcess(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

// This benchmark's own executable, for running itself in another mode.
inline std::string ThisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

// A count of instructions that the machine's load does not change: the program runs under
// callgrind, collecting from its start or only where it asks. Every dump it asks for comes
// back in order with its name, and the rest of the run last, as "at exit".
using TDumps = std::vector<std::pair<std::string, double>>;

inline TDumps CallgrindInstructions(const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, bool collectAtStart)
{
    char pattern[] = "/tmp/vellora-callgrind-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    std::vector<std::string> command = {"/usr/bin/env", "valgrind", "--tool=callgrind",
        std::string("--collect-atstart=") + (collectAtStart ? "yes" : "no"),
        "--callgrind-out-file=" + (folder / "out").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const TRun run = Spawn(command, environment);
    if (!run.Reported)
        std::fprintf(stderr, "%s failed under callgrind:\n%s", arguments.front().c_str(), run.Errors.c_str());
    // out.1, out.2, … in the order asked for, then out at the exit.
    std::map<int, std::pair<std::string, double>> byNumber;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string suffix = entry.path().extension().string();
        const int number = suffix.empty() ? std::numeric_limits<int>::max() : std::atoi(suffix.c_str() + 1);
        std::ifstream file(entry.path());
        std::pair<std::string, double> dump{"at exit", 0};
        const std::string trigger = "desc: Trigger: Client Request: ";
        for (std::string line; std::getline(file, line);) {
            if (line.rfind(trigger, 0) == 0)
                dump.first = line.substr(trigger.size());
            else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                dump.second = std::atof(line.c_str() + line.find(' ') + 1);
        }
        byNumber[number] = dump;
    }
    if (std::getenv("VELLORA_KEEP_CALLGRIND"))
        std::fprintf(stderr, "callgrind dumps kept in %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    TDumps dumps;
    for (const auto& [number, dump] : byNumber)
        dumps.push_back(dump);
    return dumps;
}

inline std::uintmax_t FolderBytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline std::string LoadAverage()
{
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    char text[64] = "?";
    if (file) {
        if (!std::fgets(text, sizeof text, file))
            text[0] = '\0';
        std::fclose(file);
    }
    std::string average(text);
    return average.substr(0, average.find(' ', average.find(' ', average.find(' ') + 1) + 1));
}

// A book: the sample book of the built program folder, or a synthetic one of `Words` words.
struct TBook {
    std::string Name;
    std::int32_t Words = 0;
};

// The sample book and the books of 20,000 and 40,000 words, then one of N words for every
// "--words N" among the arguments.
inline std::vector<TBook> StandardBooks(int argc, char** argv)
{
    std::vector<TBook> books = {{"sample", 0}, {"20k", 20000}, {"40k", 40000}};
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--words") == 0) {
            const std::int32_t words = std::max(1, std::atoi(argv[++i]));
            books.push_back({std::to_string(words / 1000) + "k", words});
        }
    return books;
}

// A program folder of its own for a book: the executable linked in, data/ holding the book
// after a first load (so the derived files exist) and a copy of it to start each round from,
// the pictures, sounds, help and sound module of the built program folder, and a runtime
// and a cache folder of its own.
class TProgramFolder {
public:
    TProgramFolder(const std::string& name, const TBook& book)
    {
        Root = fs::temp_directory_path() / ("vellora-bench-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(Root);
        fs::create_directories(Data());
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
        if (book.Words > 0)
            InChildProcess([&] { WriteSyntheticBook(Data().string(), SyntheticBookOfWords(book.Words)); });
        else
            for (const char* file :
                {"word.dat", "word.lst", "sens.dat", "His.dat", "notes2.dat", "snotes2.dat"})
                if (fs::exists(fs::path(VELLORA_APP_DIR) / "data" / file))
                    fs::copy_file(fs::path(VELLORA_APP_DIR) / "data" / file, Data() / file);
        for (const char* folder : {"Pic", "sound", "help"})
            if (fs::exists(fs::path(VELLORA_APP_DIR) / folder))
                fs::create_directory_symlink(fs::path(VELLORA_APP_DIR) / folder, Root / folder);
        for (const fs::path& module : fs::directory_iterator(VELLORA_APP_DIR))
            if (module.extension() == ".so")
                fs::create_symlink(module, Root / module.filename());
        InChildProcess([this] {
            gDataPath = Data().string() + "/";
            CreateStores();
            LoadStores();
        });
        fs::copy(Data(), Pristine());
    }
    ~TProgramFolder()
    {
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
    TProgramFolder(const TProgramFolder&) = delete;
    TProgramFolder& operator=(const TProgramFolder&) = delete;

    // Links `program` into the folder under its own name and returns its path there.
    std::string LinkProgram(const fs::path& program, const std::string& name) const
    {
        const fs::path linked = Root / name;
        std::error_code error;
        fs::create_hard_link(program, linked, error);
        if (error)
            fs::copy_file(program, linked, fs::copy_options::overwrite_existing);
        return linked.string();
    }

    // The book's files as they were before the first round: a round starts from them.
    void RestoreData() const
    {
        fs::remove_all(Data());
        fs::copy(Pristine(), Data());
    }

    // The offscreen platform, the folder's own runtime and cache folders, and `extra`.
    std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen",
            "XDG_RUNTIME_DIR=" + Runtime().string(), "XDG_CACHE_HOME=" + Cache().string()};
        environment.insert(environment.end(), extra.begin(), extra.end());
        return environment;
    }

    fs::path Data() const { return Root / "data"; }
    fs::path Pristine() const { return Root / "pristine"; }
    fs::path Runtime() const { return Root / "runtime"; }
    fs::path Cache() const { return Root / "cache"; }

    fs::path Root;
};

}  // namespace programbench
