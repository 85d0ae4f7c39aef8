// Kills a process that keeps handing in tests at random moments, starts it again as the
// program starts, and checks after every kill that the history, both notebook files, the
// reviews and the answer log are of one and the same hand-in, none saved lost.
// VELLORA_CRASH_KILLS sets the number of kills (./test.sh --long runs 1000).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "support/TestBook.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"

namespace fs = std::filesystem;

namespace {

constexpr int cShortKillCount = 40;
constexpr int cWordCount = 3000;
// Long enough for a few hand-ins of files of this size.
constexpr int cLongestWaitMicroseconds = 150000;

int KillCount()
{
    if (const char* text = std::getenv("VELLORA_CRASH_KILLS"))
        return std::max(1, std::atoi(text));
    return cShortKillCount;
}

// A book big enough that each notebook file takes a while to write.
void WriteBook(const std::string& dataFolder)
{
    gDataPath = dataFolder;
    CreateStores();
    testbook::AddWords(*gWordPackage, cWordCount);
    std::vector<int> wordOfSentence;
    for (int word = 1; word <= cWordCount; ++word)
        wordOfSentence.push_back(word);
    testbook::AddSentences(*gSentenceList, wordOfSentence);
    ASSERT_TRUE(gWordPackage->SaveToFile(dataFolder + "word.dat"));
    ASSERT_TRUE(gSentenceList->SaveToFile(dataFolder + "sens.dat"));
    CreateStores();
    LoadStores();
}

// One run of the saver: started, loaded, told to go, killed.
class TSaverRun {
public:
    explicit TSaverRun(const std::string& dataFolder)
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        Pid = fork();
        if (Pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            for (int fd : {input[0], input[1], output[0], output[1]})
                close(fd);
            execl(VELLORA_CRASH_SAVER, VELLORA_CRASH_SAVER, dataFolder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        Input = input[1];
        Output = output[0];
    }
    ~TSaverRun()
    {
        Kill();
        close(Input);
        close(Output);
    }

    // Whether it has started as the program starts, within a deadline.
    bool WaitUntilStarted()
    {
        pollfd ready{Output, POLLIN, 0};
        char mark = 0;
        return poll(&ready, 1, 30000) == 1 && read(Output, &mark, 1) == 1 && mark == 'R';
    }

    // Lets it hand in for a while, then kills it; whether it was still running then.
    bool HandInAndKill(std::chrono::microseconds wait)
    {
        if (write(Input, "g", 1) != 1)
            return false;
        std::this_thread::sleep_for(wait);
        return Kill();
    }

private:
    bool Kill()
    {
        if (Pid <= 0)
            return false;
        kill(Pid, SIGKILL);
        int status = 0;
        waitpid(Pid, &status, 0);
        Pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    pid_t Pid = -1;
    int Input = -1;
    int Output = -1;
};

enum class TAnswer { Untested, Wrong, Right };

// Word or sentence w after `handIns` hand-ins of the saver (sentence w belongs to word w).
TAnswer AnswerAfter(int w, int handIns)
{
    if (handIns < w)
        return TAnswer::Untested;
    const int round = (handIns - w) / cWordCount;
    return round % 2 == 0 ? TAnswer::Wrong : TAnswer::Right;
}

std::set<int> Members(const TNoteBook2& noteBook)
{
    std::set<int> members;
    for (int i = 0; i < noteBook.Count(); ++i)
        members.insert(noteBook.GetNumber(i));
    return members;
}

// Whether the error, passed and untested notebooks of the file are those of `handIns` hand-ins.
bool NoteBooksAfter(const std::string& path, int handIns)
{
    TNoteBookList2 store;
    if (!store.LoadFromFile(path) || store.NoteBooks.size() != 7) {
        ADD_FAILURE() << path << " does not load";
        return false;
    }
    std::set<int> wrong;
    std::set<int> right;
    std::set<int> untested;
    for (int w = 1; w <= cWordCount; ++w) {
        const TAnswer answer = AnswerAfter(w, handIns);
        (answer == TAnswer::Wrong ? wrong : answer == TAnswer::Right ? right : untested).insert(w);
    }
    return Members(*store.GetNoteBook(4)) == wrong && Members(*store.GetNoteBook(5)) == right &&
           Members(*store.GetNoteBook(6)) == untested;
}

// Whether the reviews of the file are those of `handIns` hand-ins: each word graded once per
// hand-in that asked it. Before the first hand-in there is no file.
bool ReviewsAfter(const std::string& path, int handIns)
{
    TReviewStore reviews;
    if (!reviews.LoadFromFile(path))
        return handIns == 0 && !fs::exists(path);
    for (int w = 1; w <= cWordCount; ++w) {
        const int asked = handIns < w ? 0 : (handIns - w) / cWordCount + 1;
        const std::optional<ReviewState> state = reviews.Find(w);
        if ((state ? state->Reps : 0) != asked)
            return false;
    }
    return true;
}

// Whether the answer log holds a whole line for each of `handIns` hand-ins and nothing more.
bool AnswersAfter(const std::string& path, int handIns)
{
    const std::string bytes = testbook::ReadFile(path);
    int lines = 0;
    const std::size_t whole = ReadLogLines(bytes, {[&](TAnswerRecord&&) { ++lines; }, {}});
    return whole == bytes.size() && lines == handIns;
}

// The number of hand-ins the history holds, each record as the saver made it; -1 otherwise.
int HistoryHandIns(const std::string& path)
{
    TTestHistoryPackage history;
    if (!history.LoadFromFile(path)) {
        ADD_FAILURE() << path << " does not load";
        return -1;
    }
    for (int i = 0; i < history.Count(); ++i) {
        const bool wrong = AnswerAfter(i % cWordCount + 1, i + 1) == TAnswer::Wrong;
        if (history.GetItem(i)->GetQuestionCount() != 1 ||
            history.GetItem(i)->GetWrongCount() != (wrong ? 1 : 0)) {
            ADD_FAILURE() << path << ": record " << i << " is not the saver's";
            return -1;
        }
    }
    return history.Count();
}

// What a kill left: the record of a commit, temporary files.
struct TLeftOver {
    bool Journal = false;
    bool Temporaries = false;
};

TLeftOver LeftOver(const fs::path& folder)
{
    TLeftOver left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        left.Journal = left.Journal || name == "commit.journal";
        left.Temporaries = left.Temporaries || name.find(".tmp") != std::string::npos;
    }
    return left;
}

}  // namespace

TEST(CrashSafety, EveryKillLeavesOneHandInInAllFiveFilesAndLosesNoSavedOne)
{
    testbook::TTempFolder app;
    const std::string data = app.Folder();
    WriteBook(data);
    const int kills = KillCount();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> wait(0, cLongestWaitMicroseconds);

    int handIns = 0;
    std::set<int> generations;
    int killedInCommit = 0;
    int killedAfterRecord = 0;
    int failures = 0;
    for (int kill = 0;; ++kill) {
        TSaverRun saver(data);
        ASSERT_TRUE(saver.WaitUntilStarted()) << "start after kill " << kill;
        // The start has finished or dropped what the kill cut short.
        const TLeftOver started = LeftOver(app.Path);
        const int records = HistoryHandIns(data + "His.dat");
        const bool whole =
            !started.Journal && !started.Temporaries && records >= handIns &&
            NoteBooksAfter(data + "notes2.dat", records) && NoteBooksAfter(data + "snotes2.dat", records) &&
            ReviewsAfter(data + "review.dat", records) && AnswersAfter(data + "answers.log", records);
        EXPECT_TRUE(whole) << "after kill " << kill << ": " << records << " hand-ins in His.dat, " << handIns
                           << " before; left over: journal " << started.Journal << ", temporaries "
                           << started.Temporaries;
        failures += whole ? 0 : 1;
        handIns = std::max(handIns, records);
        generations.insert(records);
        if (kill == kills || failures > 10)
            break;

        ASSERT_TRUE(saver.HandInAndKill(std::chrono::microseconds(wait(random)))) << "kill " << kill + 1;
        const TLeftOver left = LeftOver(app.Path);
        killedInCommit += left.Journal || left.Temporaries ? 1 : 0;
        killedAfterRecord += left.Journal ? 1 : 0;
    }
    EXPECT_GT(handIns, 0) << "no hand-in completed between the kills";
    std::printf("%d kills, %d inside a commit (%d after its record, finished at the next start), "
                "%zu generations seen, %d hand-ins saved, %d failures\n",
        kills, killedInCommit, killedAfterRecord, generations.size(), handIns, failures);
}
