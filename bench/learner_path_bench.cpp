// What a learner waits for on the road through the real windows, on the sample book and on
// the synthetic books of 20,000 and 40,000 words: the first opening of every screen, entering
// and starting a whole-book test, a page, the first hand-in after the start, closing its
// result, the notebook manager and the history. Every round is a fresh process per book
// (the books interleaved) that starts as the program does, on the offscreen platform, and
// walks the road by the windows' buttons and handlers. A step runs from the learner's action
// to the event loop's first idle moment once the step's window is there and what the step
// queued to run at once has run.
//   learner_path_bench [--rounds N] [--words N]...   (--words N: also a book of N words)
//   learner_path_bench --callgrind     (one road a book under callgrind: instructions a step)
// Goal: every step <= 50 ms at 20,000 words and <= 2.1 x that at 40,000.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "ProgramFolder.h"
#include "core/base/u09_Declare.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/results/u05_ResultBase.h"
#include "gui/screens/ProgramWindows.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/kit/FirstIdle.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/MenuPanel.h"
#include "gui/kit/SkinFont.h"

using namespace programbench;

namespace {

constexpr long long cStepDeadlineNs = 120LL * 1000 * 1000 * 1000;
constexpr double cGrowthJudgedFromMs = 10;

// The visible top-level window of the class, if any.
template <class TWindow> TWindow* Showing()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<TWindow*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

Tfrm06_TestBase* ShowingTestWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* test = dynamic_cast<Tfrm06_TestBase*>(window);
            test && test->isVisible() && !dynamic_cast<Tfrm05_ResultBase*>(window))
            return test;
    return nullptr;
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The processor time of the calling thread, the one that runs the windows.
long long ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The medians of each step by book, its growth from 20k to 40k, and whether it meets the goal.
void PrintMedians(const std::vector<TBook>& books, const std::vector<std::string>& stepNames,
    std::map<std::string, std::map<std::string, std::vector<double>>>& milliseconds)
{
    for (const std::string& name : stepNames) {
        std::printf("  %-24s", name.c_str());
        for (const TBook& book : books)
            std::printf(" %9.1f", Median(milliseconds[name][book.Name]));
        const double at20k = Median(milliseconds[name]["20k"]);
        const double growth = Median(milliseconds[name]["40k"]) / at20k;
        const bool linear = growth <= 2.1 || Median(milliseconds[name]["40k"]) < cGrowthJudgedFromMs;
        std::printf(" %9.2f %s\n", growth, at20k <= 50 && linear ? "met" : "MISSED");
    }
}

// The road, step by step. Each action runs from the event loop, so that a step that opens a
// modal window runs the following steps inside that window's loop.
class TRoad final : public QObject {
public:
    struct TStep {
        const char* Name;
        std::function<void()> Act;
        std::function<bool()> Ready;
    };

    explicit TRoad(std::vector<TStep> steps)
        : FSteps(std::move(steps))
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Idle(); });
        QTimer::singleShot(0, this, [this] { Next(); });
    }

private:
    void Next()
    {
        if (FNext == FSteps.size()) {
            QCoreApplication::exit(0);
            return;
        }
        FWaiting = true;
        FStarted = MonotonicNanoseconds();
        FCpuStarted = ThreadCpuNanoseconds();
        CALLGRIND_TOGGLE_COLLECT;
        FSteps[FNext].Act();
    }

    void Idle()
    {
        if (!FWaiting || FSettling)
            return;
        const TStep& step = FSteps[FNext];
        if (!step.Ready()) {
            if (MonotonicNanoseconds() - FStarted > cStepDeadlineNs) {
                std::fprintf(stderr, "the step \"%s\" never finished\n", step.Name);
                std::_Exit(1);
            }
            return;
        }
        // What the step queued to run at once is part of it: that has run when a timer queued
        // now fires, and the step ends when the loop is about to wait after it.
        if (!FSettled) {
            FSettling = true;
            QTimer::singleShot(0, this, [this] {
                FSettling = false;
                FSettled = true;
            });
            return;
        }
        FSettled = false;
        const long long finished = MonotonicNanoseconds();
        const long long used = ThreadCpuNanoseconds();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(step.Name);
        std::printf("%lld %lld %s\n", finished - FStarted, used - FCpuStarted, step.Name);
        std::fflush(stdout);
        FWaiting = false;
        ++FNext;
        QTimer::singleShot(0, this, [this] { Next(); });
    }

    std::vector<TStep> FSteps;
    std::size_t FNext = 0;
    bool FWaiting = false;
    bool FSettling = false;
    bool FSettled = false;
    long long FStarted = 0;
    long long FCpuStarted = 0;
};

std::vector<TRoad::TStep> LearnerRoad(Tfrm00_Main& main)
{
    const auto menu = [&main](const char* command) {
        return [&main, command] { Click(main.ctlFlash->Item(command)); };
    };
    const auto mainAgain = [&main] { return main.isVisible() && !QApplication::activeModalWidget(); };
    return {
        {"open the test centre", menu(cCmdTestCenter), [] { return Showing<Tfrm01_WordTest>() != nullptr; }},
        {"choose the whole book",
            [] {
                Tfrm01_WordTest* centre = Showing<Tfrm01_WordTest>();
                Click(centre->btnType[0]);
                Click(centre->btnMode[0]);
                centre->imgComboBoxClick();
                centre->Label1Click(centre->lblFullBook);
            },
            [] { return true; }},
        {"enter the test", [] { Click(Showing<Tfrm01_WordTest>()->btnEnter); },
            [] { return ShowingTestWindow() != nullptr; }},
        {"start the test", [] { Click(ShowingTestWindow()->btnTestStart); },
            // A test of fewer questions than the book's words never counts as started.
            [] {
                const Tfrm06_TestBase* test = ShowingTestWindow();
                return test->btnTestFinished->isEnabled() &&
                       test->Questions->Count() == gWordPackage->Count();
            }},
        {"next page", [] { Click(ShowingTestWindow()->btnNextPage); },
            [] { return ShowingTestWindow()->Run.Pages.Current() == 2; }},
        {"hand in", [] { Click(ShowingTestWindow()->btnTestFinished); },
            [] { return Showing<Tfrm05_ResultBase>() != nullptr; }},
        {"close the result", [] { Click(Showing<Tfrm05_ResultBase>()->btnExit); },
            [] { return !Showing<Tfrm05_ResultBase>() && ShowingTestWindow(); }},
        {"leave the test", [] { Click(ShowingTestWindow()->btnExit); },
            [] { return !ShowingTestWindow() && Showing<Tfrm01_WordTest>(); }},
        {"leave the test centre", [] { Click(Showing<Tfrm01_WordTest>()->btnExit); }, mainAgain},
        {"open the notebooks", menu(cCmdNoteList), [] { return Showing<Tfrm04_NoteBookList>() != nullptr; }},
        {"leave the notebooks", [] { Click(Showing<Tfrm04_NoteBookList>()->btnExit); }, mainAgain},
        {"open the history", menu(cCmdTestHistory), [] { return Showing<Tfrm04_TestHistory>() != nullptr; }},
        {"leave the history", [] { Click(Showing<Tfrm04_TestHistory>()->btnExit); }, mainAgain},
    };
}

// One walk of the road in this process, started as the program starts on `programFolder`.
int Drive(int argc, char** argv, const std::string& programFolder)
{
    QApplication app(argc, argv);
    InitEnvironment(programFolder);
    InitConstants();
    THintWindow::Install();
    CreateStores();
    LoadStores();
    TProgramWindows windows;
    windows.MainWindow().show();
    // The learner sets out once the window is up and the program has done what it does then.
    std::unique_ptr<TRoad> road;
    RunWhenFirstPainted(windows.MainWindow(), [&road, &windows] {
        PrepareFonts();
        road = std::make_unique<TRoad>(LearnerRoad(windows.MainWindow()));
    });
    return app.exec();
}

int PrintInstructions(
    const std::vector<TBook>& books, const std::vector<std::unique_ptr<TProgramFolder>>& folders)
{
    std::vector<TDumps> instructions;
    for (const auto& folder : folders)
        instructions.push_back(CallgrindInstructions(
            {ThisProgram(), "--drive", folder->Root.string()}, folder->Environment(), false));
    std::printf("Instructions a step under callgrind, millions (one road a book):\n  %-24s", "");
    for (const TBook& book : books)
        std::printf(" %9s", book.Name.c_str());
    std::printf(" %9s\n", "40k÷20k");
    for (std::size_t step = 0; step + 1 < instructions.front().size(); ++step) {
        std::printf("  %-24s", instructions.front()[step].first.c_str());
        std::vector<double> millions;
        for (const TDumps& dumps : instructions)
            millions.push_back(step < dumps.size() ? dumps[step].second / 1e6 : -1);
        for (const double count : millions)
            std::printf(" %9.1f", count);
        std::printf(" %9.2f\n", millions[2] / millions[1]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--drive") == 0)
        return Drive(argc, argv, argv[2]);
    int rounds = 7;
    if (argc >= 3 && std::strcmp(argv[1], "--rounds") == 0)
        rounds = std::max(1, std::atoi(argv[2]));

    std::vector<TBook> books = StandardBooks(argc, argv);
    std::vector<std::unique_ptr<TProgramFolder>> folders;
    for (const TBook& book : books)
        folders.push_back(std::make_unique<TProgramFolder>("road-" + book.Name, book));
    if (argc >= 2 && std::strcmp(argv[1], "--callgrind") == 0)
        return PrintInstructions(books, folders);

    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::vector<std::string> stepNames;
    std::map<std::string, std::map<std::string, std::vector<double>>> milliseconds;
    std::map<std::string, std::map<std::string, std::vector<double>>> cpuMilliseconds;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t b = 0; b < books.size(); ++b) {
            const TProgramFolder& folder = *folders[(b + round) % books.size()];
            const std::string& book = books[(b + round) % books.size()].Name;
            folder.RestoreData();
            const TRun run = Spawn({"/proc/self/exe", "--drive", folder.Root.string()}, folder.Environment());
            if (!run.Reported) {
                std::fprintf(
                    stderr, "the road on the %s book did not finish:\n%s", book.c_str(), run.Errors.c_str());
                return 1;
            }
            std::istringstream lines(run.Output);
            long long nanoseconds = 0;
            long long cpuNanoseconds = 0;
            for (std::string name;
                 lines >> nanoseconds >> cpuNanoseconds && std::getline(lines >> std::ws, name);) {
                if (std::find(stepNames.begin(), stepNames.end(), name) == stepNames.end())
                    stepNames.push_back(name);
                milliseconds[name][book].push_back(static_cast<double>(nanoseconds) / 1e6);
                cpuMilliseconds[name][book].push_back(static_cast<double>(cpuNanoseconds) / 1e6);
            }
        }
    std::printf("load average after:  %s\n", LoadAverage().c_str());

    std::printf("\nMedians of %d rounds, ms (a fresh process per round and book):\n  %-24s", rounds, "");
    for (const TBook& book : books)
        std::printf(" %9s", book.Name.c_str());
    std::printf(" %9s %s\n", "40k÷20k", "goal");
    PrintMedians(books, stepNames, milliseconds);
    // The load of the machine stretches the wait, hardly the window thread's own work: what is
    // left of the wait beyond it is the disk, the sentences' read-ahead and other processes.
    std::printf("\nThe window thread's processor time in the same steps, medians, ms:\n");
    PrintMedians(books, stepNames, cpuMilliseconds);
    std::printf("  (goal: <= 50 ms at 20k and <= 2.1 x that at 40k; the growth of steps under %.0f ms at 40k "
                "is noise)\n",
        cGrowthJudgedFromMs);
    return 0;
}
