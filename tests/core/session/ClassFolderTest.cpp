// Handing the answer log in to a class folder: this machine's file there follows the local
// log, a folder that cannot be written is named once, and the next copy catches up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestBook.h"
#include "core/base/NoticeSink.h"
#include "core/session/ClassFolder.h"
#include "core/test/ResultBookkeeping.h"

namespace fs = std::filesystem;

namespace {

// The process's address space as the kernel counts it against RLIMIT_AS.
std::uintmax_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:"))
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

std::string Tail(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::streamoff length = std::min<std::streamoff>(size, 4096);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.seekg(size - length);
    in.read(bytes.data(), length);
    return bytes;
}

class TNoticeCounter : public INoticeSink {
public:
    void Inform(const std::string&, const std::string&) override { ++Count; }
    int Count = 0;
};

class ClassFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetNoticeSink(&Notices);
        testbook::UseBookInMemory(Data.Folder(), 8, {1, 2});
    }
    void TearDown() override { SetNoticeSink(nullptr); }

    void HandIn(int word)
    {
        TQuestionList2 questions;
        questions.SetScope(smWholeBook);
        questions.SetTestType(1);
        questions.AddQuestions({word});
        questions.Items.back()->Status = qsWrong;
        questions.BuildFullView();
        RecordHandIn(questions, "全书随机抽查");
        FinishSaves();
    }

    std::string LocalLog() const { return testbook::ReadFile(Data.Path / "answers.log"); }
    fs::path ClassFile() const { return Class.Path / ClassFileName(gAnswerLog->LearnerId); }

    TNoticeCounter Notices;
    testbook::TTempFolder Data;
    testbook::TTempFolder Class;
};

TEST_F(ClassFolderTest, EveryHandInBringsTheClassFileLevelWithTheLog)
{
    ASSERT_TRUE(SaveClassSettings({Class.Path.string(), "小明"}));
    HandIn(1);
    EXPECT_EQ(testbook::ReadFile(ClassFile()), LocalLog());
    HandIn(2);
    EXPECT_EQ(testbook::ReadFile(ClassFile()), LocalLog());
    EXPECT_EQ(Notices.Count, 0);

    std::vector<std::string> names;
    ReadLogLines(LocalLog(), {{}, [&](TLearnerName&& name) { names.push_back(name.Name); }});
    EXPECT_EQ(names, std::vector<std::string>{"小明"});
    EXPECT_EQ(LoadClassSettings().Name, "小明");
}

TEST_F(ClassFolderTest, AClassFileThatDoesNotBeginTheLogIsWrittenAgainWhole)
{
    ASSERT_TRUE(SaveClassSettings({Class.Path.string(), ""}));
    HandIn(1);
    testbook::WriteFile(ClassFile(),
        "someone else's bytes, longer than the log is so far, by a good measure........"
        "..................................................................\n");
    HandIn(2);
    EXPECT_EQ(testbook::ReadFile(ClassFile()), LocalLog());
}

TEST_F(ClassFolderTest, AFolderThatCannotBeWrittenIsNamedOnceAndTheNextCopyCatchesUp)
{
    const fs::path missing = Class.Path / "share";
    ASSERT_TRUE(SaveClassSettings({missing.string(), ""}));
    HandIn(1);
    HandIn(2);
    EXPECT_EQ(Notices.Count, 1);
    EXPECT_EQ(CopyToClassFolder(true), TClassCopy::Failed);
    EXPECT_EQ(Notices.Count, 2) << "a copy asked for is always answered";

    fs::create_directory(missing);
    HandIn(3);
    EXPECT_EQ(testbook::ReadFile(missing / ClassFileName(gAnswerLog->LearnerId)), LocalLog());
    int lines = 0;
    ReadLogLines(LocalLog(), {[&](TAnswerRecord&&) { ++lines; }, {}});
    EXPECT_EQ(lines, 3) << "nothing was lost locally";
}

TEST_F(ClassFolderTest, WithoutAFolderNothingIsCopied)
{
    HandIn(1);
    EXPECT_EQ(CopyToClassFolder(), TClassCopy::NoFolder);
    EXPECT_EQ(Notices.Count, 0);
}

// The log grows with every hand-in, for years: a copy reads what the class file lacks, not the
// whole log. Run in a child whose address space is capped below the log's size.
TEST_F(ClassFolderTest, ACopyReadsOnlyWhatTheClassFileLacks)
{
    ASSERT_TRUE(SaveClassSettings({Class.Path.string(), ""}));
    HandIn(1);
    const std::uintmax_t yearsOfAnswers = std::uintmax_t{512} << 20;
    for (const fs::path& file : {Data.Path / "answers.log", ClassFile()})
        fs::resize_file(file, yearsOfAnswers);

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // What the process maps now, and room to work, but not the log; one malloc arena, as
        // each thread's would reserve 64 MB.
        mallopt(M_ARENA_MAX, 1);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(MappedBytes() + (std::uintmax_t{160} << 20));
        setrlimit(RLIMIT_AS, &limit);
        try {
            HandIn(2);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(ClassFile()), fs::file_size(Data.Path / "answers.log"));
    EXPECT_EQ(Tail(ClassFile()), Tail(Data.Path / "answers.log"));
}

}  // namespace
