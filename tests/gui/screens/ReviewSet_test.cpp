// Today's review set from the main window, the test centre and the notebook manager.
#include <QTest>
#include <gtest/gtest.h>

#include "TestRunSupport.h"
#include "core/base/DayClock.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u05_SelType.h"

using namespace testrun;
using namespace guitest;

namespace {

constexpr double kToday = 46368;  // 12 December 2026
// Day values count whole days, so adding 8/24 puts the clock eight hours into kToday: words due on
// kToday are due, and words due at kToday + 3 are not.
constexpr double kMorning = kToday + 8.0 / 24;

// Keeps the question order, so a test can check both which items were asked and their sequence.
TIntArray ItemIds(const TQuestionList2& questions)
{
    TIntArray ids;
    for (const auto& item : questions.Items)
        ids.push_back(item->ItemId);
    return ids;
}

// The fixture book (50 words; sentences for the words 5, 6, 7, 8 and 5) on a fixed morning.
class ReviewSetScreens : public ::testing::Test {
protected:
    // Every screen here reads the time through the day clock, so pinning it makes the due dates
    // below fixed; the destructor hands back an empty clock function so this time does not outlive
    // the fixture.
    ReviewSetScreens()
    {
        SetDayClock([] { return kMorning; });
    }
    ~ReviewSetScreens() override { SetDayClock({}); }

    // The words fall due at `due`, all with the same memory.
    static void Schedule(std::initializer_list<int> words, double due)
    {
        // Every word in one call gets the same memory, with LastReview two days before due; only
        // the due date differs from one call to the next.
        ReviewState memory;
        memory.Stability = 2;
        memory.Difficulty = 5;
        memory.LastReview = due - 2;
        memory.Due = due;
        memory.Reps = 1;
        for (int word : words)
            gReviews->Put(word, memory);
    }

    // Expects exactly one answered box, carrying the notice caption; with none it returns an empty
    // box, so the caller's Text check fails instead of front() reading an empty list.
    static Tfrm09_Object::TAnsweredBox OnlyNotice()
    {
        const auto boxes = Tfrm09_Object::AnsweredBoxes();
        EXPECT_EQ(boxes.size(), 1);
        if (boxes.isEmpty())
            return {};
        EXPECT_EQ(boxes.front().Caption, "提示");
        return boxes.front();
    }

    // Writes the fixture book and holds the program folder and both result windows for as long as
    // the fixture lives.
    TTestRunFolder Run;
};

TEST_F(ReviewSetScreens, TheMainWindowTestsTheDueWordsAndItsCountFallsAfterTheTest)
{
    // Three words are due today and word 20 in three days, so the count is 3, not 4.
    Schedule({9, 3, 7}, kToday);
    Schedule({20}, kToday + 3);
    Tfrm00_Main main;
    main.InitMainWindow();
    main.show();
    EXPECT_EQ(main.lblReviewCount->Caption(), "3 个单词");
    EXPECT_TRUE(main.lblReviewCount->ComposedFromStrip()) << "the start sets up no fonts for the count";
    EXPECT_EQ(main.btnReview->accessibleName(), "今日复习 3");

    // The review button opens only the kind chooser; the test itself starts from the chooser
    // below, so the modal script is registered before that click.
    QTest::mouseClick(main.btnReview, Qt::LeftButton);
    ASSERT_TRUE(main.TypeChooser->isVisible());
    TIntArray asked;
    QString caption;
    const auto modal = WhenModalOpens([&](QWidget* window) {
        auto* test = qobject_cast<Tfrm06_TestBase*>(window);
        ASSERT_NE(test, nullptr);
        caption = test->lblCaption->Caption();
        test->btnTestStartClick();
        // The questions exist only after the start click; the ids come out as 3, 7, 9 although
        // they were scheduled as 9, 3, 7.
        asked = ItemIds(*test->Questions);
        // Word 3 right; 7 and 9 left unanswered stay due.
        test->Questions->Item(0)->ChooseOption(test->Questions->Item(0)->ItemId);
        const TResultCloser closer;
        test->btnTestFinishedClick();
        test->close();
    });
    // AALabel2 starts the test window, which the script above runs to its end and closes; the
    // checks below rely on that having happened.
    main.TypeChooser->btnType1Click(main.TypeChooser->AALabel2);

    EXPECT_EQ(caption, "今日复习");
    EXPECT_EQ(asked, (TIntArray{3, 7, 9}));
    // Only word 3 was answered right, so it leaves today's set and the count drops from 3 to 2;
    // the button's accessible name follows it.
    EXPECT_EQ(main.lblReviewCount->Caption(), "2 个单词");
    EXPECT_EQ(main.btnReview->accessibleName(), "今日复习 2");
    ASSERT_EQ(gTestHistory->Count(), 1);
    EXPECT_EQ(gTestHistory->GetItem(0)->GetScopeText(), "今日复习");
    EXPECT_TRUE(main.btnDelHistory->isEnabled());
}

TEST_F(ReviewSetScreens, WithNothingDueTheMainWindowSaysWhenTheNextReviewIs)
{
    const struct {
        const char* What;
        bool Scheduled;
        const char* Shown;
        const char* Notice;
    } cases[] = {
        {"a review in three days", true, "下次 12月15日", "今日无复习，下次复习：12月15日"},
        {"no word reviewed yet", false, "暂无", "今日无复习"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh store for each case, so the word scheduled in the first case does not carry into
        // the second.
        gReviews = std::make_unique<TReviewStore>();
        if (c.Scheduled)
            Schedule({20}, kToday + 3);
        Tfrm00_Main main;
        main.InitMainWindow();
        EXPECT_EQ(main.lblReviewCount->Caption(), c.Shown);
        EXPECT_TRUE(main.lblReviewCount->ComposedFromStrip());
        Tfrm09_Object::ClearAnswers();
        // The notice waits for an answer, so the answer is queued before the click that shows it.
        Tfrm09_Object::QueueAnswer(1);
        QTest::mouseClick(main.btnReview, Qt::LeftButton);
        EXPECT_EQ(OnlyNotice().Text, c.Notice);
        // The chooser may never have been created, hence the null check before isVisible.
        EXPECT_FALSE(main.TypeChooser && main.TypeChooser->isVisible());
    }
}

TEST_F(ReviewSetScreens, TheNoteBookManagerListsTheDueWordsWithTheirDates)
{
    // Word 12 is two days overdue and still counts; words 30 and 4 are due today; word 20 is not
    // yet due, giving 3 words.
    Schedule({12}, kToday - 2);
    Schedule({30, 4}, kToday);
    Schedule({20}, kToday + 3);
    Tfrm04_NoteBookList manager;
    manager.show();
    manager.btnReview->click();

    EXPECT_EQ(manager.SelectedNoteBook, cReviewSetTag);
    EXPECT_FALSE(manager.btnReview->isEnabled());
    EXPECT_EQ(manager.lblNoteBookInfo->Caption(), "今日复习   共 3 个单词");
    // Rows run by due date, with word 4 before word 30 although it was scheduled after it; the
    // fourth row is empty but its due label still shows.
    const char* const english[] = {"w12", "w4", "w30", ""};
    const char* const due[] = {"到期 12月10日", "到期 12月12日", "到期 12月12日", ""};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(manager.EnglishLabels[row]->Caption(), english[row]) << row;
        EXPECT_EQ(manager.DueLabels[row]->Caption(), due[row]) << row;
        EXPECT_TRUE(manager.DueLabels[row]->isVisible());
    }

    // On a notebook the due column hides and the phonetic label takes its room, 340 wide.
    manager.btnNote1->click();
    EXPECT_FALSE(manager.DueLabels[0]->isVisible());
    EXPECT_EQ(manager.PhoneticLabels[0]->width(), 340);
}

TEST_F(ReviewSetScreens, TheNoteBookManagerTestsTheSentencesOfTheDueWords)
{
    // Words 6 and 5 are due; the sentence test asks sentences word by word in ascending order,
    // giving 1, 5 then 2.
    Schedule({6, 5}, kToday);
    Tfrm04_NoteBookList manager;
    manager.show();
    manager.btnReview->click();
    manager.btnStartTest->click();
    ASSERT_TRUE(manager.TypeChooser->isVisible());
    TIntArray asked;
    const auto modal = WhenModalOpens([&](QWidget* window) {
        auto* test = qobject_cast<Tfrm06_TestBase*>(window);
        ASSERT_NE(test, nullptr);
        test->btnTestStartClick();
        asked = ItemIds(*test->Questions);
        test->close();
    });
    // AALabel5 picks a kind that asks sentences, since the asked ids checked below are sentence
    // numbers.
    manager.TypeChooser->btnType1Click(manager.TypeChooser->AALabel5);
    // Sentences 1 and 5 illustrate word 5, sentence 2 word 6.
    EXPECT_EQ(asked, (TIntArray{1, 5, 2}));
    EXPECT_TRUE(manager.isVisible());
}

TEST_F(ReviewSetScreens, WithNothingDueTheNoteBookManagerSaysWhenTheNextReviewIs)
{
    // Word 5 falls due tomorrow, so the set is empty: the info and the notice both name that date,
    // and the chooser stays closed.
    Schedule({5}, kToday + 1);
    Tfrm04_NoteBookList manager;
    manager.show();
    manager.btnReview->click();
    EXPECT_EQ(manager.lblNoteBookInfo->Caption(), "今日无复习，下次复习：12月13日");
    EXPECT_TRUE(manager.EnglishLabels[0]->Caption().isEmpty());
    Tfrm09_Object::QueueAnswer(1);
    manager.btnStartTest->click();
    EXPECT_EQ(OnlyNotice().Text, "今日无复习，下次复习：12月13日");
    EXPECT_FALSE(manager.TypeChooser->isVisible());
}

TEST_F(ReviewSetScreens, TheTestCentreOffersTheReviewSetInItsNoteBookList)
{
    Schedule({2, 3}, kToday);
    Tfrm01_WordTest centre;
    centre.show();
    // The review set is offered as the last entry of the centre's notebook list.
    TAALabel* reviewEntry = centre.NoteBookLabels.back();
    EXPECT_EQ(reviewEntry->Caption(), "今日复习");
    centre.btnMode[2]->click();
    centre.OleNoteBookSelClick();
    centre.AALabel1Click(reviewEntry);
    EXPECT_EQ(centre.labSelNote->Caption(), "今日复习");

    // Words 2 and 3 have no sentences.
    centre.btnType[4]->click();
    Tfrm09_Object::QueueAnswer(1);
    // With the sentence kind and due words that have no sentences, entering shows a notice instead
    // of opening a test.
    centre.btnEnterClick();
    EXPECT_EQ(OnlyNotice().Text, "今日复习的单词没有例句！");

    centre.btnType[3]->click();
    int scope = 0;
    TIntArray asked;
    const auto modal = WhenModalOpens([&](QWidget* window) {
        auto* test = qobject_cast<Tfrm06_TestBase*>(window);
        ASSERT_NE(test, nullptr);
        // Scope is read before the start click, to check the test runs over the review set.
        scope = test->Questions->Scope;
        test->btnTestStartClick();
        asked = ItemIds(*test->Questions);
        test->close();
    });
    centre.btnEnterClick();
    EXPECT_EQ(scope, smReviewSet);
    EXPECT_EQ(asked, (TIntArray{2, 3}));
    EXPECT_TRUE(centre.isVisible());
}

}  // namespace
