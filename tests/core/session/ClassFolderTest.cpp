// Handing the answer log in to a class folder: this machine's file there follows the local
// log, a folder that cannot be written is named once, and the next copy catches up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestBook.h"
#include "core/base/NoticeSink.h"
#include "core/session/ClassFolder.h"
#include "core/test/ResultBookkeeping.h"

namespace fs = std::filesystem;

namespace {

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

}  // namespace
