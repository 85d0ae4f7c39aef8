/*
 * Runs the choice test windows through WhileRunning, which executes each body while a window is
 * open in a given scope (smWordList or smWholeBook). Message boxes are answered ahead of time with
 * Tfrm09_Object::QueueAnswer and then read back through AnsweredBoxes. A TScript rule closes the
 * result window when it appears after a hand-in. The tests cover clamping of the word-list and
 * group entries, paging four questions at a time, picks kept across pages, the hand-in question,
 * the reset after a test is handed in, starts that cannot be built, keyboard reach and help pages.
 */
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace testrun;

namespace {

class TestWindow : public ::testing::Test {
protected:
    // Constructed before Window and destroyed after it, so the run folder brackets the window's
    // whole life.
    TTestRunFolder Run;
    Tfrm02_Type1 Window;

    // The questions of the page shown, as their numbers 0-based.
    std::vector<int> ShownQuestions() const
    {
        // Collects the Tag of each visible question panel in QuestionPanels order; with four
        // panels per page, the last of nine pages shows only {8}.
        std::vector<int> shown;
        for (const TImagePanel* panel : Window.QuestionPanels)
            if (panel->isVisible())
                shown.push_back(panel->Tag());
        return shown;
    }

    // Returns the radio button for option choice of question panel panel, from ChoiceButtons
    // indexed panel first.
    static TSkinRadioButton* Choice(Tfrm02_ChoiceTest& window, int panel, int choice)
    {
        return window.ChoiceButtons[panel][choice];
    }
};

TEST_F(TestWindow, WordListAndGroupEntriesCorrectThemselves)
{
    Window.Run.WordListIndex = 1;
    WhileRunning(Window, smWordList, 1, [&] {
        EXPECT_EQ(Window.edtGrpIdx1->text(), "1");
        EXPECT_EQ(Window.labGrpCount->Caption(), "2");
        // Typed 0 rises to 1, typed 99 falls to the last list, 4, and 3 is kept. List 3 then
        // reports a single group.
        const std::pair<const char*, const char*> listCases[] = {{"0", "1"}, {"99", "4"}, {"3", "3"}};
        for (const auto& [typed, shown] : listCases) {
            Window.edtWordListIdx1->setText(typed);
            EXPECT_EQ(Window.edtWordListIdx1->text(), shown) << typed;
        }
        EXPECT_EQ(Window.Run.WordListIndex, 3);
        EXPECT_EQ(Window.labGrpCount->Caption(), "1");
        Window.edtWordListIdx1->setText("1");
        // On list 1, which has 2 groups, 0 rises to 1, 7 falls to 2 and 2 is kept.
        const std::pair<const char*, const char*> groupCases[] = {{"0", "1"}, {"7", "2"}, {"2", "2"}};
        for (const auto& [typed, shown] : groupCases) {
            Window.edtGrpIdx1->setText(typed);
            EXPECT_EQ(Window.edtGrpIdx1->text(), shown) << typed;
        }
        // Only digits get through the keyboard.
        Window.edtGrpIdx1->clear();
        // The letter and the minus sign are dropped, leaving only "1".
        QTest::keyClicks(Window.edtGrpIdx1, "a1-");
        EXPECT_EQ(Window.edtGrpIdx1->text(), "1");
    });
}

// List 4 holds nine questions: pages show 0 to 3, 4 to 7 and then 8 alone. Paging forward and back
// must leave every question unanswered with ChosenId 0.
TEST_F(TestWindow, NineQuestionsMakeThreePagesAndShowingThemJudgesNothing)
{
    Window.Run.WordListIndex = 4;
    WhileRunning(Window, smWordList, 1, [&] {
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        ASSERT_EQ(Window.Questions->Count(), 9);
        EXPECT_EQ(Window.Run.Pages.Count(), 3);
        EXPECT_EQ(Window.labSubjectCount->Caption(), "9");
        EXPECT_EQ(ShownQuestions(), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_FALSE(Window.btnPrevPage->isEnabled());
        QTest::mouseClick(Window.btnNextPage, Qt::LeftButton);
        QTest::mouseClick(Window.btnNextPage, Qt::LeftButton);
        EXPECT_EQ(ShownQuestions(), std::vector<int>{8});
        // Next stays open on the last page: it leads to the hand-in question.
        EXPECT_TRUE(Window.btnNextPage->isEnabled());
        EXPECT_TRUE(Window.btnPrevPage->isEnabled());
        QTest::mouseClick(Window.btnPrevPage, Qt::LeftButton);
        for (int q = 0; q < Window.Questions->Count(); ++q) {
            EXPECT_EQ(Window.Questions->Item(q)->Status, qsUnanswered) << q;
            EXPECT_EQ(Window.Questions->Item(q)->ChosenId, 0) << q;
        }
    });
}

TEST_F(TestWindow, PagingBackShowsTheSameChoicesAndPicks)
{
    Window.Run.WordListIndex = 4;
    WhileRunning(Window, smWordList, 1, [&] {
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        TQuestionItem2* first = Window.Questions->Item(0);
        const TIntArray options = first->Options;
        ASSERT_EQ(options.size(), 4u);
        // Finds the correct option by locating ItemId among the four options. The wrong pick is
        // option 0, or option 1 when the correct one is 0.
        const auto right = std::find(options.begin(), options.end(), first->ItemId) - options.begin();
        const int wrong = right == 0 ? 1 : 0;
        // (6, 10) lands on the radio button. The wrong pick marks qsWrong and the later right pick
        // replaces it with qsCorrect.
        QTest::mouseClick(Choice(Window, 0, wrong), Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_EQ(first->Status, qsWrong);
        QTest::mouseClick(Choice(Window, 0, static_cast<int>(right)), Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_EQ(first->Status, qsCorrect);
        EXPECT_EQ(first->ChosenId, first->ItemId);
        // A round trip through page 2 must restore the same options, the same checked button and
        // the caption built from the item id.
        QTest::mouseClick(Window.btnNextPage, Qt::LeftButton);
        QTest::mouseClick(Window.btnPrevPage, Qt::LeftButton);
        EXPECT_EQ(first->Options, options);
        EXPECT_TRUE(Choice(Window, 0, static_cast<int>(right))->isChecked());
        EXPECT_FALSE(Choice(Window, 0, wrong)->isChecked());
        EXPECT_EQ(Choice(Window, 0, static_cast<int>(right))->text(),
            QString::fromStdString("释义w" + std::to_string(first->ItemId)));
        EXPECT_EQ(first->Status, qsCorrect);
    });
}

TEST_F(TestWindow, NoAtTheHandInQuestionKeepsTheLastPageAndTheClock)
{
    // List 3 fits on one page, so Next there goes straight to the hand-in question. Answer 2
    // declines, which leaves page 1 current, the clock running and Finish enabled.
    Window.Run.WordListIndex = 3;
    WhileRunning(Window, smWordList, 1, [&] {
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        Tfrm09_Object::QueueAnswer(2);
        QTest::mouseClick(Window.btnNextPage, Qt::LeftButton);
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, cHandInQuestion);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Caption, "请选择");
        EXPECT_EQ(Window.Run.Pages.Current(), 1);
        EXPECT_TRUE(Window.ctlTime->isActive());
        EXPECT_TRUE(Window.btnTestFinished->isEnabled());
    });
}

TEST_F(TestWindow, ARetakeStartsAFreshListAndTheGroupEntryIsBackAtOne)
{
    Window.Run.WordListIndex = 1;
    WhileRunning(Window, smWordList, 1, [&] {
        // Group 2 of list 1 with random order switched on gives 5 questions, described as shown
        // below.
        Window.edtGrpIdx1->setText("2");
        QTest::mouseClick(Window.btnUnOrder, Qt::LeftButton);
        EXPECT_TRUE(Window.Run.RandomOrder);
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        ASSERT_EQ(Window.Questions->Count(), 5);
        EXPECT_EQ(Window.DescribeTest(), "WL1 第2组");
        QTest::mouseClick(Choice(Window, 0, 0), Qt::LeftButton, {}, QPoint(6, 10));
        ASSERT_NE(Window.Questions->Item(0)->ChosenId, 0);

        TScript review;
        // Closes the result window as soon as it shows, so the hand-in click returns to this body.
        review.When([&] { return Showing(frm03_ResultChinese); }, [&] { frm03_ResultChinese->close(); });
        QTest::mouseClick(Window.btnTestFinished, Qt::LeftButton);

        // After the hand-in the window stays open and resets: timer label zeroed, group entry back
        // to 1, random order off, Start enabled, Finish disabled and one history entry saved.
        EXPECT_TRUE(Window.isVisible());
        EXPECT_EQ(Window.labTime->Caption(), "0 0  :  0 0");
        EXPECT_EQ(Window.edtGrpIdx1->text(), "1");
        EXPECT_FALSE(Window.Run.RandomOrder);
        EXPECT_TRUE(Window.btnTestStart->isEnabled());
        EXPECT_FALSE(Window.btnTestFinished->isEnabled());
        EXPECT_EQ(gTestHistory->Count(), 1);

        // The retake loads group 1: 40 items whose ids run 1 to 40 in book order, none picked.
        // Item 4, on the second page, is not Prepared yet.
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        ASSERT_EQ(Window.Questions->Count(), 40);
        // Group 1 again, in the book's order (the random order went with the handed-in test),
        // and nothing picked.
        for (int q = 0; q < Window.Questions->Count(); ++q) {
            EXPECT_EQ(Window.Questions->Item(q)->ItemId, q + 1) << q;
            EXPECT_EQ(Window.Questions->Item(q)->ChosenId, 0) << q;
        }
        EXPECT_FALSE(Window.Questions->Item(4)->Prepared);
    });
}

TEST_F(TestWindow, WholeBookScopeHasNoGroupAndNoOrderSwitch)
{
    // In the whole-book scope the group entry is hidden and the order switch is disabled. Start
    // builds 40 questions with GroupIndex 0.
    WhileRunning(Window, smWholeBook, 1, [&] {
        EXPECT_FALSE(Window.OleGrpIdx->isVisible());
        EXPECT_FALSE(Window.btnUnOrder->isEnabled());
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        EXPECT_EQ(Window.Questions->Count(), 40);
        EXPECT_EQ(Window.Questions->GroupIndex, 0);
    });
}

TEST(TestWindowErrors, AStartThatCannotBeBuiltSaysWhyAndTheWindowStaysIdle)
{
    TTestRunFolder run;
    // The in-memory book made here is too small to give four options, so Start must refuse with
    // the 提示 box and leave the window idle.
    testbook::UseBookInMemory(gDataPath, 3, {});
    Tfrm02_Type2 window;
    WhileRunning(window, smWholeBook, 2, [&] {
        Tfrm09_Object::QueueAnswer(1);
        QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, "单词书中的单词少于4个，无法给出4个选项。");
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Caption, "提示");
        EXPECT_TRUE(window.btnTestStart->isEnabled());
        EXPECT_FALSE(window.ctlTime->isActive());
    });
}

// A test of no question would go into the history as a test taken and scored 0.
TEST_F(TestWindow, AWordListWithoutWordsStartsNoTest)
{
    // Each pair becomes a word list that yields no words: first after last, negative bounds, or
    // bounds past the book's end.
    const std::pair<int, int> emptyLists[] = {{5, 4}, {-1, -1}, {9000, 9040}};
    for (const auto& [first, last] : emptyLists) {
        SCOPED_TRACE(first);
        testbook::AddWordList(*gWordList, first, last);
        // Selects the list just appended, since the index runs from 1 to Count().
        Window.Run.WordListIndex = gWordList->Count();
        WhileRunning(Window, smWordList, 1, [this] {
            EXPECT_EQ(Window.labGrpCount->Caption(), "0");
            // With zero groups, even a huge typed group number falls back to 1.
            Window.edtGrpIdx1->setText("999999999");
            EXPECT_EQ(Window.edtGrpIdx1->text(), "1");
            // Cleared on each pass so AnsweredBoxes()[0] is the box of this pass and not the
            // previous one.
            Tfrm09_Object::ClearAnswers();
            Tfrm09_Object::QueueAnswer(1);
            // Called directly, so the assertions run on the start handler itself.
            Window.btnTestStartClick();
            ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
            EXPECT_EQ(Tfrm09_Object::AnsweredBoxes()[0].Text, cNoWordText);
            EXPECT_TRUE(Window.btnTestStart->isEnabled());
            EXPECT_FALSE(Window.ctlTime->isActive());
            EXPECT_EQ(gTestHistory->Count(), 0);
        });
    }
}

TEST(TestWindowEmpty, AStartWithoutQuestionsAsksToHandInAtOnce)
{
    TTestRunFolder run;
    // A book with no words: Start builds no pages and goes straight to the hand-in question.
    // Answer 1 hands in, which records one history entry and leaves the window open and ready.
    testbook::UseBookInMemory(gDataPath, 0, {});
    Tfrm02_Type1 window;
    WhileRunning(window, smWholeBook, 1, [&] {
        TScript review;
        review.When([&] { return Showing(frm03_ResultChinese); }, [&] { frm03_ResultChinese->close(); });
        Tfrm09_Object::QueueAnswer(1);
        QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
        EXPECT_EQ(window.Run.Pages.Count(), 0);
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, cHandInQuestion);
        EXPECT_EQ(gTestHistory->Count(), 1);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.btnTestStart->isEnabled());
    });
}

TEST_F(TestWindow, MissingSoundsPlayNothingAndReportNothing)
{
    // No sound files exist in the run folder, so every play and stop call must return quietly,
    // showing no box and leaving the first question usable.
    Window.Run.WordListIndex = 3;
    WhileRunning(Window, smWordList, 1, [&] {
        QTest::mouseClick(Window.btnTestStart, Qt::LeftButton);
        Window.PlayWordSound(*Window.Questions->Item(0));
        Window.PlaySentenceSound(gSentenceList->GetSentence(0));
        Window.PlayRightSound();
        Window.PlayWrongSound();
        Window.StopSound();
        EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty());
        EXPECT_TRUE(Window.QuestionPanels[0]->isVisible());
        EXPECT_TRUE(Choice(Window, 0, 0)->isEnabled());
    });
}

TEST_F(TestWindow, TabAndSpaceReachEveryControl)
{
    Window.Run.WordListIndex = 4;
    WhileRunning(Window, smWordList, 1, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // TabWalk returns every widget that focus reached. The controls listed below must be among
        // them, and edtGrpIdx, as opposed to edtGrpIdx1, must not.
        std::set<QWidget*> reached = TabWalk(&Window);
        for (QWidget* control :
            std::initializer_list<QWidget*>{Window.btnTestStart, Window.btnUnOrder, Window.edtWordListIdx1,
                Window.edtGrpIdx1, Window.btnHelp, Window.btnExit, Window.btnMin, Window.btnClose})
            EXPECT_TRUE(reached.count(control)) << control->pos().x() << "," << control->pos().y();
        EXPECT_FALSE(reached.count(Window.edtGrpIdx));
        Window.btnTestStart->setFocus();
        // Space on the focused Start button starts the test.
        QTest::keyClick(Window.btnTestStart, Qt::Key_Space);
        ASSERT_EQ(Window.Questions->Count(), 9);
        // The disabled start button hands the keyboard to the first choice, not to the help button.
        EXPECT_EQ(QApplication::focusWidget(), Window.ChoiceButtons[0][0]);
        reached = TabWalk(&Window);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Window.btnTestFinished, Window.btnNextPage, Window.ChoiceButtons[3][3]})
            EXPECT_TRUE(reached.count(control)) << control->pos().x() << "," << control->pos().y();
        Window.ChoiceButtons[1][2]->setFocus();
        // Space on a focused choice picks it: option 2 of question 1 becomes its ChosenId.
        QTest::keyClick(Window.ChoiceButtons[1][2], Qt::Key_Space);
        EXPECT_EQ(Window.Questions->Item(1)->ChosenId, Window.Questions->Item(1)->Options[2]);
        Window.btnNextPage->setFocus();
        // Return on the focused Next button moves from page 1 to page 2.
        QTest::keyClick(Window.btnNextPage, Qt::Key_Return);
        EXPECT_EQ(Window.Run.Pages.Current(), 2);
    });
}

TEST_F(TestWindow, WordListAndGroupEntriesEditLikeEntries)
{
    // Word Lists 5 to 124 hold 100 groups each: no correction comes between the keys.
    testbook::AddWords(*gWordPackage, 4000 - gWordPackage->Count());
    // Appends lists until 124 exist, each spanning words 1 to 4000.
    for (int list = gWordList->Count(); list < 124; ++list)
        testbook::AddWordList(*gWordList, 1, 4000);
    Window.Run.WordListIndex = 50;
    WhileRunning(Window, smWordList, 1, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Both entries run the same editing cases against Edit, and each compares the text shown
        // afterwards.
        for (QLineEdit* entry : {Window.edtWordListIdx1, Window.edtGrpIdx1}) {
            // Resets the list entry each pass so the group cases always start from list 50 and its
            // 100 groups.
            Window.edtWordListIdx1->setText("50");
            entry->setFocus();
            for (const TEntryCase& c : EntryCases())
                EXPECT_EQ(Edit(entry, c), c.Shown)
                    << c.Name << (entry == Window.edtGrpIdx1 ? " (group)" : "");
        }
    });
}

TEST_F(TestWindow, F1OpensTheKindsHelpPage)
{
    WhileRunning(Window, smWholeBook, 1, [&] {
        // F1 belongs to the window: it works once the window is the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // F1 asks for Type1's page and Type2's help action asks for its own. The launcher records
        // both names in that order.
        QTest::keyClick(&Window, Qt::Key_F1);
        Tfrm02_Type2 other;
        other.actHelp->trigger();
    });
    EXPECT_EQ(
        Run.Folder->Launcher.HelpPages, (std::vector<std::string>{"frmTestType1.htm", "frmTestType2.htm"}));
}

}  // namespace
