/*
 * Checks the model behind the test screens: the five test kinds and their question flags, the
 * clock text, group and page counts, scoring, and TTestRun from opening a scope through start,
 * paging, hand-in and retake. Helper functions are tested on their own. TTestRun cases use the
 * TestRunModel fixture. It seeds the random source, sets the global group size to 40, and loads a
 * 50-word book with word lists and sentence lists into the globals that runs read, so drawn
 * questions repeat. Opened follows the screens' order: scope inputs, then Begin, then
 * PrepareScope.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/RandomSource.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/test/TestRun.h"
#include "support/TestBook.h"

using testbook::TTempFolder;

namespace {

TEST(TestKinds, EveryKindSetsTheFlagsOfItsQuestions)
{
    const struct {
        int Number;
        const char* Name;
        bool IsSentence;
        bool IsTyped;
        bool AnswerIsEnglish;
        int PerPage;
    } cases[] = {
        {1, "看英文选中文", false, false, false, 4},
        {2, "看中文选英文", false, false, true, 4},
        {3, "听音选中文", false, false, false, 1},
        {4, "单词拼写", false, true, true, 1},
        {5, "填写句子", true, true, true, 1},
    };
    // Each kind from 1 to 5 must report its name and page size, and SetTestType must set the
    // matching question flags.
    for (const auto& c : cases) {
        const TTestKind* kind = FindTestKind(c.Number);
        ASSERT_NE(kind, nullptr) << c.Number;
        EXPECT_STREQ(kind->Name, c.Name);
        EXPECT_EQ(kind->QuestionsPerPage, c.PerPage) << c.Number;
        TQuestionList2 questions;
        questions.SetTestType(c.Number);
        EXPECT_EQ(questions.IsSentence, c.IsSentence) << c.Number;
        EXPECT_EQ(questions.IsTyped, c.IsTyped) << c.Number;
        EXPECT_EQ(questions.AnswerIsEnglish, c.AnswerIsEnglish) << c.Number;
        EXPECT_EQ(IsSentenceKind(c.Number), c.IsSentence) << c.Number;
    }
    // Numbers outside 1 to 5 have no kind.
    for (int outside : {-1, 0, 6})
        EXPECT_EQ(FindTestKind(outside), nullptr) << outside;
}

TEST(TestClock, FormatTimeSpacesEveryDigit)
{
    const struct {
        int Seconds;
        const char* Text;
    } cases[] = {
        {0, "0 0  :  0 0"},
        {59, "0 0  :  5 9"},
        {125, "0 2  :  0 5"},
        {6000, "1 0 0  :  0 0"},
    };
    // Every digit is followed by a space, with two spaces on each side of the colon. Minutes are
    // not capped at 59, so 6000 seconds shows 100 minutes.
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.Seconds), c.Text) << c.Seconds;
}

TEST(TestGroups, GroupCountHasARemainderGroup)
{
    // gGroupSize is global and shared by every test in the process, so each test that depends on
    // it sets it first.
    gGroupSize = 40;
    // The count is items divided by 40, rounded up: 41 items need a second, partial group, and 0
    // items give no groups.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {40, 1}, {41, 2}, {81, 3}};
    for (const auto& [items, groups] : cases)
        EXPECT_EQ(GroupCountOf(items), groups) << items;
}

TEST(TestScore, TheScoreLineAndTheRecordCountAlike)
{
    const struct {
        std::vector<std::uint8_t> Statuses;
        TTestScore Score;
        const char* Line;
    } cases[] = {
        {{}, {0, 0, 0, 0, 0}, "WL3 第1组 共0题 答对0题 答错0题 成绩0"},
        {{qsCorrect, qsCorrect, qsWrong}, {3, 2, 1, 0, 66}, "WL3 第1组 共3题 答对2题 答错1题 成绩66"},
        // Unanswered is its own count in the record; the line counts it wrong.
        {{qsCorrect, qsUnanswered, qsWrong, qsUnanswered}, {4, 1, 1, 2, 25},
            "WL3 第1组 共4题 答对1题 答错3题 成绩25"},
        {{qsCorrect, qsCorrect}, {2, 2, 0, 0, 100}, "WL3 第1组 共2题 答对2题 答错0题 成绩100"},
    };
    // The score is right * 100 / total, truncated: 2 of 3 gives 66 and 1 of 4 gives 25. An empty
    // list scores 0 instead of dividing by zero.
    for (const auto& c : cases) {
        TQuestionList2 questions;
        for (std::size_t i = 0; i < c.Statuses.size(); ++i) {
            // Each question is added with its own word number, so the status can be set on the
            // item just appended.
            questions.AddQuestions({static_cast<std::int32_t>(i + 1)});
            questions.Items.back()->Status = c.Statuses[i];
        }
        const TTestScore score = ScoreOf(questions);
        EXPECT_EQ(score.Total, c.Score.Total) << c.Line;
        EXPECT_EQ(score.Right, c.Score.Right) << c.Line;
        EXPECT_EQ(score.Wrong, c.Score.Wrong) << c.Line;
        EXPECT_EQ(score.Unanswered, c.Score.Unanswered) << c.Line;
        EXPECT_EQ(score.Score, c.Score.Score) << c.Line;
        EXPECT_EQ(ScoreLine("WL3 第1组", score), c.Line);
    }
    // The scope text is the learner's (a notebook's name): it is never a format.
    EXPECT_EQ(ScoreLine("%1 %s", TTestScore{}), "%1 %s 共0题 答对0题 答错0题 成绩0");
}

TEST(TestPages, TheLastPageHoldsTheRemainder)
{
    const struct {
        int Items;
        int PerPage;
        int Pages;
    } cases[] = {{9, 4, 3}, {8, 4, 2}, {9, 1, 9}, {0, 4, 0}, {3, 0, 3}};
    // The page count is items divided by per-page, rounded up (9 at 4 gives 3). A per-page of 0
    // counts as 1, so 3 items give 3 pages.
    for (const auto& c : cases) {
        TPages pages;
        pages.Setup(c.Items, c.PerPage);
        EXPECT_EQ(pages.Count(), c.Pages) << c.Items << "/" << c.PerPage;
        EXPECT_EQ(pages.Current(), 1);
        pages.Show(c.Pages);
        // The last page starts at (pages - 1) * per-page; for example, 9 items at 4 per page put
        // page 3 at item 8.
        EXPECT_EQ(pages.FirstItem(), (c.Pages - 1) * std::max(c.PerPage, 1));
    }
}

// 50 words; Word Lists 1-45 (two groups), 46-50, 5-8 and 10-18 (nine words); sentences for
// words 5, 6, 7, 8 and 5, whose runs are 1-5 and an empty one; notebooks at their defaults.
class TestRunModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes every random draw in these tests repeat from run to run.
        SeedRandom(7);
        gGroupSize = 40;
        testbook::UseBookInMemory(Data.Folder(), 50, {5, 6, 7, 8, 5});
        for (const auto& [first, last] : {std::pair{1, 45}, {46, 50}, {5, 8}, {10, 18}})
            testbook::AddWordList(*gWordList, first, last);
        testbook::AddWordList(*gWordListSen, 1, 5);
        // The -1, -1 bounds give the second sentence list no words.
        testbook::AddWordList(*gWordListSen, -1, -1);
    }

    // A run as the screens open it: the scope inputs set, then begun and prepared.
    TTestRun Opened(std::uint8_t scope, int testType, int wordList = 1, int noteBook = 0)
    {
        TTestRun run;
        run.WordListIndex = wordList;
        run.NoteBookIndex = noteBook;
        run.Begin(scope, testType);
        run.PrepareScope();
        return run;
    }

    // The folder the fixture's book is loaded from, kept for the whole test.
    TTempFolder Data;
};

TEST_F(TestRunModel, EachScopeHasItsCaptionAndItsInputs)
{
    // Notebook 4 gets three words, which fit in one group of 40. Word list 1 has 45 words, which
    // need 2 groups.
    gWordNoteBooks->GetNoteBook(4)->SetItems(testbook::Texts({3, 9, 12}));
    const struct {
        std::uint8_t Scope;
        const char* Caption;
        bool HasWordList;
        bool HasGroups;
        int GroupCount;
    } cases[] = {
        {smWholeBook, "全书单词随机抽查", false, false, 0},
        {smWordList, "按Word List考察", true, true, 2},
        {smNoteBook, "错误词汇本", false, true, 1},
    };
    for (const auto& c : cases) {
        TTestRun run = Opened(c.Scope, 1, 1, 4);
        EXPECT_EQ(run.Caption(), c.Caption);
        EXPECT_EQ(run.HasWordList(), c.HasWordList) << c.Caption;
        EXPECT_EQ(run.HasGroups(), c.HasGroups) << c.Caption;
        EXPECT_EQ(run.GroupCount(), c.GroupCount) << c.Caption;
    }
    std::vector<std::string> names;
    for (const TScopeKind& scope : ScopeKinds())
        names.push_back(scope.Name);
    EXPECT_EQ(
        names, (std::vector<std::string>{"全书随机抽查", "按Word List考察", "按笔记本考察", "今日复习"}));
    // 0 is not a scope number.
    EXPECT_EQ(FindScopeKind(0), nullptr);
}

TEST_F(TestRunModel, TheWholeBookDrawsFortyUnlessToldAndIsNeverShuffled)
{
    TTestRun run;
    run.Begin(smWholeBook, 1);
    // Set before PrepareScope, which is expected to clear it for the whole-book scope.
    run.RandomOrder = true;
    run.PrepareScope();
    EXPECT_EQ(run.QuestionCount, 40);
    EXPECT_FALSE(run.RandomOrder);
    run.Start(0);
    EXPECT_EQ(run.Questions().Count(), 40);
    EXPECT_EQ(run.Questions().GroupIndex, 0);
    // A retake draws as many as the last test had.
    run.QuestionCount = 70;
    run.Start(0);
    EXPECT_EQ(run.QuestionCount, 50);
    run.PrepareScope();
    EXPECT_EQ(run.QuestionCount, 50);
}

TEST_F(TestRunModel, WordListAndGroupEntriesAreCorrectedToTheirRange)
{
    TTestRun run = Opened(smWordList, 1);
    const struct {
        std::int64_t Typed;
        std::optional<std::int64_t> Shown;
        int WordList;
        int GroupCount;
    } listCases[] = {{0, 1, 1, 2}, {99, 4, 1, 2}, {3, std::nullopt, 3, 1}, {4, std::nullopt, 4, 1},
        {1, std::nullopt, 1, 2}};
    // An out-of-range entry returns the number to show (0 becomes 1, 99 becomes 4) and leaves
    // WordListIndex as it was. A valid entry returns nothing and becomes the index; lists 3 and 4
    // each fit in one group.
    for (const auto& c : listCases) {
        EXPECT_EQ(run.ChooseWordList(c.Typed), c.Shown) << c.Typed;
        EXPECT_EQ(run.WordListIndex, c.WordList) << c.Typed;
        EXPECT_EQ(run.GroupCount(), c.GroupCount) << c.Typed;
    }
    const std::pair<std::int64_t, std::optional<std::int64_t>> groupCases[] = {
        {0, 1}, {7, 2}, {2, std::nullopt}, {1, std::nullopt}};
    for (const auto& [typed, shown] : groupCases)
        EXPECT_EQ(run.CorrectGroup(typed), shown) << typed;
}

TEST_F(TestRunModel, WithoutWordListsAnyNumberStandsAndOnlyGroupOneIsLeft)
{
    // With no word lists, any typed list number stands, there are no groups, group 1 is the only
    // valid group, and starting gives no pages. Turning to page 1 therefore asks for hand-in.
    gWordList = std::make_unique<TWordList>();
    TTestRun run = Opened(smWordList, 1);
    EXPECT_EQ(run.ChooseWordList(5), std::nullopt);
    EXPECT_EQ(run.GroupCount(), 0);
    EXPECT_EQ(run.CorrectGroup(3), std::optional<std::int64_t>{1});
    EXPECT_FALSE(run.ChosenWordListIsEmpty());
    run.Start(1);
    EXPECT_EQ(run.Pages.Count(), 0);
    EXPECT_EQ(run.TurnTo(1), TPageTurn::AskHandIn);
}

TEST_F(TestRunModel, EachKindPagesItsQuestions)
{
    const struct {
        int Kind;
        int Pages;
        int LastPageFirst;
    } cases[] = {{1, 3, 8}, {2, 3, 8}, {3, 9, 8}, {4, 9, 8}};
    // List 4 has 9 words. Kinds 1 and 2 show 4 per page (3 pages), kinds 3 and 4 show 1 per page
    // (9 pages), and in each case the last page starts at item 8.
    for (const auto& c : cases) {
        TTestRun run = Opened(smWordList, c.Kind, 4);
        run.Start(1);
        ASSERT_EQ(run.Questions().Count(), 9) << c.Kind;
        EXPECT_EQ(run.Pages.Count(), c.Pages) << c.Kind;
        EXPECT_EQ(run.TurnTo(c.Pages), TPageTurn::Shown);
        EXPECT_EQ(run.Pages.FirstItem(), c.LastPageFirst) << c.Kind;
        // Past the last page the learner is asked to hand in, and the last page stays.
        EXPECT_EQ(run.TurnTo(c.Pages + 1), TPageTurn::AskHandIn) << c.Kind;
        EXPECT_EQ(run.Pages.Current(), c.Pages) << c.Kind;
    }
}

TEST_F(TestRunModel, AHandInKeepsTheTimeAndARetakeStartsAfresh)
{
    TTestRun run = Opened(smWordList, 1);
    run.RandomOrder = true;
    run.Start(2);
    // Group 2 of list 1 holds words 41 to 45 of its 45 words.
    ASSERT_EQ(run.Questions().Count(), 5);
    EXPECT_EQ(run.ScopeText(), "WL1 第2组");
    // Chooses the option whose id is the question's own ItemId.
    run.Questions().Item(0)->ChooseOption(run.Questions().Item(0)->ItemId);
    for (int tick = 0; tick < 83; ++tick)
        run.Tick();
    // 83 ticks show as 1 minute 23 seconds.
    EXPECT_EQ(run.ClockText(), "0 1  :  2 3");
    run.HandIn();
    // Hand-in must copy the run's elapsed seconds into the question list.
    EXPECT_EQ(run.Questions().ElapsedSeconds, 83);

    run.RandomOrder = false;
    run.PrepareScope();
    // The retake must reset the clock to 0 and give 40 questions in word order, with no chosen
    // answers left over.
    run.Start(1);
    EXPECT_EQ(run.Seconds, 0);
    ASSERT_EQ(run.Questions().Count(), 40);
    for (int q = 0; q < run.Questions().Count(); ++q) {
        EXPECT_EQ(run.Questions().Item(q)->ItemId, q + 1) << q;
        EXPECT_EQ(run.Questions().Item(q)->ChosenId, 0) << q;
    }
}

TEST_F(TestRunModel, TheScopeTextNamesWhatWasDrawn)
{
    const struct {
        std::uint8_t Scope;
        int WordList;
        int NoteBook;
        std::int64_t Group;
        const char* Text;
    } cases[] = {
        {smWholeBook, 1, 0, 0, "全书随机抽查"},
        {smWordList, 2, 0, 1, "WL2 第1组"},
        {smWordList, 1, 0, 2, "WL1 第2组"},
        {smNoteBook, 1, 4, 1, "错词本 第1组"},
    };
    // Notebook 4 is filled before Opened reads it.
    gWordNoteBooks->GetNoteBook(4)->SetItems(testbook::Texts({3, 9}));
    for (const auto& c : cases) {
        TTestRun run = Opened(c.Scope, 1, c.WordList, c.NoteBook);
        run.Start(c.Group);
        EXPECT_EQ(run.ScopeText(), c.Text);
    }
    // Word List 12 is not in the book, but the text says what the learner chose.
    TTestRun run = Opened(smWordList, 1);
    // The list and group are set directly, without Start, so the text shows exactly what was
    // chosen.
    run.WordListIndex = 12;
    run.Questions().GroupIndex = 3;
    EXPECT_EQ(run.ScopeText(), "WL12 第3组");
}

TEST_F(TestRunModel, ASentenceTestOnAWordListWithoutSentencesIsKnownBeforeTheStart)
{
    const struct {
        int Kind;
        int WordList;
        bool Empty;
    } cases[] = {{5, 2, true}, {5, 1, false}, {1, 2, false}};
    // For a sentence kind, the list number is read against the sentence lists, whose second list
    // is empty. Kind 1 on list 2 draws from the word list 46 to 50, which is not empty.
    for (const auto& c : cases) {
        TTestRun run = Opened(smWordList, c.Kind, c.WordList);
        run.ChooseWordList(c.WordList);
        EXPECT_EQ(run.ChosenWordListIsEmpty(), c.Empty) << c.Kind << " " << c.WordList;
    }
}

}  // namespace
