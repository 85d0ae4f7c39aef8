/*
 * Runs the instance probe as child processes that share a runtime folder (given through
 * XDG_RUNTIME_DIR) or a program folder. It checks that a second copy prints one notice line, exits
 * with 0 and leaves its folders as they were, while a copy started after the first has ended runs.
 * Each TProbe owns one child and the test's ends of its two pipes: ReadLine reads its output
 * against a deadline, CloseInput gives it end of input so that it returns, and WaitForExit reaps
 * it. The last test takes the data folder's lock in this process and checks that loading the
 * stores removes a save's temporary only once the lock is Taken.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <thread>

#include "support/TestBook.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"

namespace fs = std::filesystem;
using testbook::TTempFolder;

namespace {

// One run of the probe program: its input and output are pipes of ours.
class TProbe {
public:
    TProbe(const std::string& runtimeFolder, const std::string& appFolder)
    {
        int input[2];
        int output[2];
        // Close-on-exec, so that no probe inherits the pipes of another.
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            return;
        // In the child the pipe ends go onto standard input and output; dup2 does not carry
        // close-on-exec over, so only these two copies survive execl.
        Pid = fork();
        if (Pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(input[1]);
            close(output[0]);
            // Set in the child only, so each probe gets its own runtime folder and the test
            // process's environment stays as it was.
            setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
            execl(VELLORA_INSTANCE_PROBE, VELLORA_INSTANCE_PROBE, appFolder.c_str(), nullptr);
            // Reached only when execl fails; _exit leaves without running this process's exit
            // handlers.
            _exit(127);
        }
        // Without closing the write end kept here, the output pipe would never report end of file
        // after the probe ends, and ReadLine would wait out its whole timeout.
        close(input[0]);
        close(output[1]);
        Input = input[1];
        Output = output[0];
    }
    ~TProbe()
    {
        // Closing input first lets a probe end by itself; one not yet reaped is killed and waited
        // for, so no stray probe keeps its lock into the next test.
        CloseInput();
        if (Output >= 0)
            close(Output);
        if (Pid > 0 && !Ended) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }

    // What the probe writes before `timeout` or the end of its output.
    std::string ReadLine(std::chrono::milliseconds timeout)
    {
        // Reads one byte at a time so nothing after the newline is taken, and recomputes the time
        // left on each pass; on timeout or end of output it returns whatever arrived, so a failed
        // check shows the partial line.
        std::string text;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{Output, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                break;
            char c;
            if (read(Output, &c, 1) != 1)
                break;
            text += c;
        }
        return text;
    }

    // Safe to call twice, as the descriptor is set to -1 after the first close.
    void CloseInput()
    {
        if (Input >= 0)
            close(Input);
        Input = -1;
    }

    // The exit code, or -1 when the probe has not ended within `timeout`.
    int WaitForExit(std::chrono::milliseconds timeout)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            // Polled with WNOHANG every 10 ms so the wait can give up; a probe ended by a signal
            // gives -2, and Ended keeps the destructor from killing and reaping it again.
            if (waitpid(Pid, &status, WNOHANG) == Pid) {
                Ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t Pid = -1;
    int Input = -1;
    int Output = -1;
    bool Ended = false;
};

// Matters only on failure, since each wait returns as soon as its line or exit arrives.
constexpr std::chrono::seconds cPatience{20};

// The line the probe writes for a notice the program shows.
std::string ToldLine(std::string text)
{
    // Built the way the probe prints a notice: the fixed title, and every line break of the text
    // turned into a space.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "told: 提示: " + text + "\n";
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    // Every path below the folder, sorted so two calls compare regardless of the iterator's order;
    // it sees entries added or removed, not changed contents.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where a second copy on the same program folder looks for the lock of its login.
struct TOtherLogin {
    const char* Name;
    // When false the second copy is pointed at a subfolder that is never created.
    bool RuntimeFolderExists;
};

void PrintTo(const TOtherLogin& login, std::ostream* out) { *out << login.Name; }

class SameDataFolder : public ::testing::TestWithParam<TOtherLogin> {};

}  // namespace

// The learner sees why nothing opens: the other copy may be minimised.
TEST(SingleInstanceTest, ASecondCopySaysAnotherRunsAndEndsBeforeTouchingItsFolder)
{
    TTempFolder runtime;
    TTempFolder firstApp;
    TTempFolder secondApp;

    TProbe first(runtime.Path.string(), firstApp.Path.string());
    ASSERT_EQ(first.ReadLine(cPatience), "running\n");
    // The first copy's lock lies in the runtime folder, not in its program folder.
    EXPECT_TRUE(fs::exists(runtime.Path / "Corvane_Vellora_6D.lock"));

    TProbe second(runtime.Path.string(), secondApp.Path.string());
    EXPECT_EQ(second.WaitForExit(cPatience), 0);
    // The output stays in the pipe after the probe exits, so it can still be read after
    // WaitForExit.
    EXPECT_EQ(second.ReadLine(cPatience), ToldLine(cRunningCopyText));
    // An empty folder shows the check ran before InitEnvironment could create anything.
    EXPECT_TRUE(fs::is_empty(secondApp.Path)) << "the second copy created folders";

    // The first copy runs on, and its lock goes with it.
    first.CloseInput();
    EXPECT_EQ(first.WaitForExit(cPatience), 0);
    // The second program folder is still empty, so a data folder appearing there shows the third
    // copy got past the check.
    TProbe third(runtime.Path.string(), secondApp.Path.string());
    EXPECT_EQ(third.ReadLine(cPatience), "running\n");
    EXPECT_TRUE(fs::is_directory(secondApp.Path / "data"));
}

// Another login on a shared folder learns which folder is in use.
TEST_P(SameDataFolder, ASecondCopyOfAnotherRuntimeFolderNamesTheFolderInUseAndEnds)
{
    TTempFolder runtime;
    TTempFolder otherRuntime;
    TTempFolder app;
    const fs::path otherRuntimeFolder =
        GetParam().RuntimeFolderExists ? otherRuntime.Path : otherRuntime.Path / "gone";

    TProbe first(runtime.Path.string(), app.Path.string());
    ASSERT_EQ(first.ReadLine(cPatience), "running\n");
    // Taken after the first copy has set up its folders, so only changes made by the second copy
    // show.
    const std::vector<std::string> before = Entries(app.Path);

    TProbe second(otherRuntimeFolder.string(), app.Path.string());
    EXPECT_EQ(second.WaitForExit(cPatience), 0);
    EXPECT_EQ(second.ReadLine(cPatience),
        ToldLine(cFolderInUseText + (app.Path / "data/").string() + cFolderInUseAdvice));
    EXPECT_EQ(Entries(app.Path), before) << "the second copy changed the program folder";

    first.CloseInput();
    EXPECT_EQ(first.WaitForExit(cPatience), 0);
    // The same runtime folder as the refused copy, so running now shows the data folder's lock
    // went with the first copy.
    TProbe third(otherRuntimeFolder.string(), app.Path.string());
    EXPECT_EQ(third.ReadLine(cPatience), "running\n");
}

INSTANTIATE_TEST_SUITE_P(Logins, SameDataFolder,
    ::testing::Values(TOtherLogin{"OtherRuntimeFolder", true}, TOtherLogin{"UnusableRuntimeFolder", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SingleInstanceTest, OnlyTheCopyHoldingTheDataFolderRemovesTemporariesThere)
{
    TTempFolder runtime;
    TTempFolder app;
    TProbe first(runtime.Path.string(), app.Path.string());
    ASSERT_EQ(first.ReadLine(cPatience), "running\n");
    // A save of the running copy under way.
    const fs::path temporary = app.Path / "data" / "His.dat.tmp99-0";
    testbook::WriteFile(temporary, "<PACKAGE");

    gDataPath = (app.Path / "data").string() + "/";
    // This process acts as a second copy: with the lock held elsewhere, loading the stores must
    // leave the running copy's temporary alone.
    EXPECT_EQ(TakeDataFolderLock(gDataPath), TLockResult::HeldElsewhere);
    CreateStores();
    LoadStores();
    EXPECT_TRUE(fs::exists(temporary));

    first.CloseInput();
    ASSERT_EQ(first.WaitForExit(cPatience), 0);
    ASSERT_EQ(TakeDataFolderLock(gDataPath), TLockResult::Taken);
    CreateStores();
    LoadStores();
    EXPECT_FALSE(fs::exists(temporary));
}
