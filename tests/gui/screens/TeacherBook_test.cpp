// A teacher's own word list without a single recording: the builder makes a book of it, and
// every test kind runs on that book to its result, speaking what has no recording.
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"

namespace {

namespace fs = std::filesystem;

// The builder gets a minute; running out fails SetUp instead of hanging the run.
constexpr int cBuilderPatienceMs = 60000;

// As a teacher types them: English and Chinese only, no pronunciations, one word in two
// spellings, one phrase, one example sentence; no sound folder.
void WriteTeacherTables(const fs::path& tables)
{
    // Both subfolders sit in the tables path handed to the builder in SetUp.
    fs::create_directories(tables / "lists");
    fs::create_directories(tables / "sentences");
    // Four rows under the header: one word in two spellings, one phrase and two plain words, so
    // kinds 1 to 4 each ask four questions.
    testbook::WriteFile(tables / "lists" / "01.tsv", "# E\tC\n"
                                                     "colour/color\tn. 颜色\n"
                                                     "look after\t照顾\n"
                                                     "dinner\tn. 晚饭\n"
                                                     "run\tv. 跑\n");
    // A single sentence row, for "run" in the form "ran", so kind 5 asks one question.
    testbook::WriteFile(
        tables / "sentences" / "01.tsv", "run\tran\tShe ran to the station.\t她跑到了车站。\n");
}

class TeacherBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteTeacherTables(Tables.Path);
        QProcess builder;
        // Merged output lets a failing exit code print the builder's messages in the assertion.
        builder.setProcessChannelMode(QProcess::MergedChannels);
        builder.start(VELLORA_BOOK_BUILDER,
            {QString::fromStdString(Tables.Path.string()), QString::fromStdString(Data.Path.string())});
        ASSERT_TRUE(builder.waitForFinished(cBuilderPatienceMs));
        ASSERT_EQ(builder.exitCode(), 0) << builder.readAll().toStdString();

        Folder = std::make_unique<guitest::TProgramFolder>(Data.Path, testrun::BuiltPictures());
        // No word sound folder exists, so nothing has a recording and every played item must come
        // from the recording player set below.
        ASSERT_FALSE(fs::exists(fs::path(gSoundPath) / "word"));
        // Emptied so TakePlayed returns only what this test plays.
        kindstest::PlayedFiles().clear();
        SetMediaPlayerFactory([] { return std::make_unique<kindstest::TRecordingPlayer>(); });
        ResultChinese = std::make_unique<Tfrm03_ResultChinese>();
        ResultEnglish = std::make_unique<Tfrm03_ResultEnglish>();
        // The result windows are reached through these globals; TearDown clears them before the
        // fixture's members destroy the windows.
        frm03_ResultChinese = ResultChinese.get();
        frm03_ResultEnglish = ResultEnglish.get();
    }
    void TearDown() override
    {
        frm03_ResultChinese = nullptr;
        frm03_ResultEnglish = nullptr;
        SetMediaPlayerFactory({});
    }

    testbook::TTempFolder Tables;
    testbook::TTempFolder Data;
    std::unique_ptr<guitest::TProgramFolder> Folder;
    std::unique_ptr<Tfrm03_ResultChinese> ResultChinese;
    std::unique_ptr<Tfrm03_ResultEnglish> ResultEnglish;
};

TEST_F(TeacherBook, EveryKindRunsToItsResultAndSpeaksWhatWouldPlay)
{
    const struct {
        int Kind;
        std::function<std::unique_ptr<Tfrm06_TestBase>()> NewWindow;
        int Questions;
        std::vector<std::string> FirstPageSounds;
    } kinds[] = {
        {1, [] { return std::make_unique<Tfrm02_Type1>(); }, 4, {}},
        {2, [] { return std::make_unique<Tfrm02_Type2>(); }, 4, {}},
        {3, [] { return std::make_unique<Tfrm02_Type3>(); }, 4, {"say colour"}},
        {4, [] { return std::make_unique<Tfrm02_Type4>(); }, 4, {"say colour"}},
        {5, [] { return std::make_unique<Tfrm02_Type5>(); }, 1, {"say She ran to the station."}},
    };
    // Each kind gets a fresh window on Word List 1; history grows by one per kind, so after kind k
    // it holds k entries.
    for (const auto& k : kinds) {
        const std::unique_ptr<Tfrm06_TestBase> window = k.NewWindow();
        window->Run.WordListIndex = 1;
        guitest::TResultCloser results;
        guitest::WhileRunning(*window, smWordList, k.Kind, [&] {
            window->btnTestStartClick();
            EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty()) << "kind " << k.Kind;
            EXPECT_EQ(window->Questions->Count(), k.Questions) << "kind " << k.Kind;
            // Only kinds 3, 4 and 5 play anything on their first page: the first spelling of the
            // first word, or the sentence for kind 5.
            EXPECT_EQ(kindstest::TakePlayed(), k.FirstPageSounds) << "kind " << k.Kind;
            window->btnTestFinishedClick();
        });
        // Handing in shows exactly one result window, which TResultCloser records.
        EXPECT_EQ(results.Shown.size(), 1u) << "kind " << k.Kind;
        EXPECT_EQ(gTestHistory->Count(), k.Kind) << "kind " << k.Kind << " was not recorded";
    }
}

}  // namespace
