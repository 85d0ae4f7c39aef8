// Merging a class folder into a fresh SQLite database and opening the teacher's view of it,
// for a class (40 learners, 120 days) and a school (400 learners, 120 days) of generated
// answer logs. Every round runs each in a fresh process, in turns, and takes the wall time of
// the merge and of the view, the process's CPU time (steadier on a shared machine) and its peak
// memory. Goals: the class within 1 s, the school within 10 s, and the peak memory
// bounded by the view: the school's, with ten times the records, well within twice the class's.
//   class_merge_bench [--rounds N] [--scale class|school]
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ClassLogs.h"
#include "gui/classdb/ClassDatabase.h"

namespace fs = std::filesystem;

namespace {

struct TScale {
    const char* Name = "";
    int Learners = 0;
    double GoalSeconds = 0;
    std::string Folder;
    std::int64_t Records = 0;
    std::int64_t End = 0;  // the moment the generated days end
    std::vector<double> MergeSeconds;
    std::vector<double> ViewSeconds;
    std::vector<double> Seconds;
    std::vector<double> CpuSeconds;
    std::vector<double> PeakMegabytes;
};

// What a child measured: the wall seconds of the merge and of the view; negative when it failed.
struct TTimes {
    double Merge = -1;
    double View = -1;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// In a child: merge into a new database and open the view.
TTimes MergeAndView(const std::string& classFolder, const std::string& database, std::int64_t now)
{
    int argc = 1;
    char name[] = "class_merge_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    TDatabaseSettings settings;
    settings.Name = QString::fromStdString(database);
    TClassDatabase db(settings);
    const QString folder = QString::fromStdString(classFolder);
    TTimes times;
    if (!db.Merge(folder))
        return times;
    const double merge = SecondsSince(start);
    const auto viewStart = std::chrono::steady_clock::now();
    const TClassView view = db.View(folder, now);
    if (!view.Learners.empty())
        times = {merge, SecondsSince(viewStart)};
    return times;
}

// One fresh process; false when it failed.
bool RunOnce(TScale& scale, const std::string& database)
{
    fs::remove(database);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const TTimes times = MergeAndView(scale.Folder, database, scale.End);
        const bool written = write(pipeEnds[1], &times, sizeof times) == sizeof times;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    TTimes times;
    const bool read = ::read(pipeEnds[0], &times, sizeof times) == sizeof times;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!read || times.View < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    scale.MergeSeconds.push_back(times.Merge);
    scale.ViewSeconds.push_back(times.View);
    scale.Seconds.push_back(times.Merge + times.View);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    scale.CpuSeconds.push_back(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    scale.PeakMegabytes.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--scale") == 0)
            only = argv[i + 1];
    }
    const fs::path work = fs::temp_directory_path() / ("class_merge_bench-" + std::to_string(getpid()));
    std::vector<TScale> scales(2);
    scales[0].Name = "class";
    scales[0].Learners = 40;
    scales[0].GoalSeconds = 1.0;
    scales[1].Name = "school";
    scales[1].Learners = 400;
    scales[1].GoalSeconds = 10.0;
    std::erase_if(scales, [&](const TScale& scale) { return !only.empty() && only != scale.Name; });
    for (TScale& scale : scales) {
        scale.Folder = (work / scale.Name).string();
        fs::create_directories(scale.Folder);
        TClassShape shape;
        shape.Learners = scale.Learners;
        scale.Records = WriteClassLogs(scale.Folder, shape);
        scale.End = shape.FirstDay + shape.Days * 24 * 3600;
    }
    const std::string database = (work / "class.sqlite").string();
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round)
        for (std::size_t i = 0; i < scales.size() && !failed; ++i)
            failed = !RunOnce(scales[(i + round) % scales.size()], database);
    std::printf("%-8s %9s %9s %8s %8s %8s %8s %7s %8s\n", "scale", "learners", "records", "merge s", "view s",
        "total s", "cpu s", "goal s", "peak MB");
    for (const TScale& scale : scales)
        std::printf("%-8s %9d %9lld %8.3f %8.3f %8.3f %8.3f %7.1f %8.1f\n", scale.Name, scale.Learners,
            static_cast<long long>(scale.Records), Median(scale.MergeSeconds), Median(scale.ViewSeconds),
            Median(scale.Seconds), Median(scale.CpuSeconds), scale.GoalSeconds, Median(scale.PeakMegabytes));
    fs::remove_all(work);
    if (failed)
        std::fprintf(stderr, "a merge failed\n");
    return failed ? 1 : 0;
}
