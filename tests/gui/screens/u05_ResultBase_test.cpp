/*
 * Checks the result windows shown after a test. The fixture holds three kind 1 questions on words
 * 5, 6 and 7. Review gives these questions and a scope text to a window and opens it with
 * ShowResult. A script that fires once the window is visible runs the checks and closes it.
 * Opening scores the test, adds a history record and saves the automatic notebooks. The tests then
 * cover the score line, answer colours and hints, ticking and its buttons, the wrong-only view,
 * adding to a notebook by keyboard, and quitting from the review.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TestRunSupport.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace testrun;

namespace {

class ResultWindow : public ::testing::Test {
protected:
    // Words 5, 6, 7 asked in a kind 1 test: 5 right, 6 left unanswered, 7 right.
    ResultWindow()
    {
        Questions.SetScope(smWordList);
        Questions.SetTestType(1);
        Questions.AddQuestions({5, 6, 7});
        // Choosing the question's own word counts as right. Word 6 stays unanswered, so two of
        // three are right.
        Questions.Item(0)->ChooseOption(5);
        Questions.Item(2)->ChooseOption(7);
    }

    // Opens the review of `window` and runs `body` while it is open, then closes it.
    void Review(Tfrm05_ResultBase& window, const std::function<void()>& body)
    {
        window.ScopeText = "WL3 第1组";
        window.Questions = &Questions;
        TScript script;
        script.When([&] { return window.isVisible(); },
            [&] {
                body();
                window.close();
            });
        window.ShowResult();
    }

    TTestRunFolder Run;
    TQuestionList2 Questions;
};

// The inode of each learner's file: a save replaces it.
std::vector<ino_t> LearnerFileInodes(const fs::path& data)
{
    // A missing file gives inode 0, so comparing two lists also catches a file that appears or
    // vanishes.
    std::vector<ino_t> inodes;
    for (const char* name : {"His.dat", "notes2.dat", "snotes2.dat"}) {
        struct stat info {};
        inodes.push_back(::stat((data / name).c_str(), &info) == 0 ? info.st_ino : 0);
    }
    return inodes;
}

TTextList SavedMembers(const fs::path& path, int book)
{
    TNoteBookList2 saved;
    EXPECT_TRUE(saved.LoadFromFile(path.string())) << path;
    // A notebook index past the saved list gives an empty list rather than failing.
    return saved.NoteBooks.size() > static_cast<std::size_t>(book) ? saved.GetNoteBook(book)->Items()
                                                                   : TTextList{};
}

TEST_F(ResultWindow, ScoresRecordsAndShowsTheUnansweredInRed)
{
    // The score line shows 66 for two right of three. The unanswered answer is red, while answered
    // ones stay black.
    const int historyBefore = gTestHistory->Count();
    std::vector<ino_t> savedAtOpening;
    Review(*frm03_ResultChinese, [&] {
        // Saves are finished first, so the files and inodes read are the ones that opening wrote.
        FinishSaves();
        savedAtOpening = LearnerFileInodes(Run.Folder->Data());
        EXPECT_EQ(gTestHistory->Count(), historyBefore + 1);
        EXPECT_EQ(SavedMembers(Run.Folder->Data() / "notes2.dat", 4), testbook::Texts({6}));
        EXPECT_EQ(SavedMembers(Run.Folder->Data() / "snotes2.dat", 5), testbook::Texts({1, 5, 3}));
        EXPECT_EQ(frm03_ResultChinese->lblTestInfo->Caption(), "WL3 第1组 共3题 答对2题 答错1题 成绩66");
        EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[1]->Caption(), "此题未做");
        EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[1]->FontColor(), QColor(255, 0, 0));
        EXPECT_EQ(frm03_ResultChinese->QuestionLabels[0]->Caption(), "w5");
        EXPECT_EQ(frm03_ResultChinese->AnswerLabels[0]->Caption(), "释义w5");
        EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[0]->FontColor(), QColor(0, 0, 0));
        // There are only three questions, so the fourth row's box is hidden.
        EXPECT_FALSE(frm03_ResultChinese->RowCheckBoxes[3]->isVisible());
    });
    // Opening moved the words between the automatic notebooks and saved them with the
    // history; closing saves nothing more.
    EXPECT_EQ(LearnerFileInodes(Run.Folder->Data()), savedAtOpening);
    // The right words, 5 and 7, end up in notebook index 5 of the saved words.
    EXPECT_EQ(SavedMembers(Run.Folder->Data() / "notes2.dat", 5), testbook::Texts({5, 7}));
}

TEST_F(ResultWindow, EnglishAnswersShowTheChosenWord)
{
    // In kind 2 the question is the meaning and the answer a word. Choosing 9 for word 5 makes it
    // wrong, leaving one right of three, score 33.
    Questions.SetTestType(2);
    Questions.Item(0)->ChooseOption(9);
    Review(*frm03_ResultEnglish, [&] {
        EXPECT_EQ(frm03_ResultEnglish->QuestionLabels[0]->Caption(), "释义w5");
        EXPECT_EQ(frm03_ResultEnglish->AnswerLabels[0]->Caption(), "w5");
        EXPECT_EQ(frm03_ResultEnglish->YourAnswerLabels[0]->Caption(), "w9");
        EXPECT_EQ(frm03_ResultEnglish->lblTestInfo->Caption(), "WL3 第1组 共3题 答对1题 答错2题 成绩33");
    });
}

TEST_F(ResultWindow, ATestWithoutQuestionsShowsItsOwnScoreLine)
{
    // A review with questions runs first. The empty review that follows must still show zero
    // everywhere, with a score of 0.
    Review(*frm03_ResultChinese, [] {});
    Questions.Clear();
    Review(*frm03_ResultChinese, [] {
        EXPECT_EQ(frm03_ResultChinese->lblTestInfo->Caption(), "WL3 第1组 共0题 答对0题 答错0题 成绩0");
    });
}

TEST_F(ResultWindow, TickingButtonsFollowTheTicks)
{
    Tfrm05_ResultBase& window = *frm03_ResultChinese;
    Review(window, [&] {
        EXPECT_FALSE(window.btnAddToNote->isEnabled());
        EXPECT_FALSE(window.btnClear->isEnabled());
        EXPECT_TRUE(window.btnSelAll->isEnabled());
        // Clicking a row's answer label ticks both the question and its box.
        QTest::mouseClick(window.AnswerLabels[1], Qt::LeftButton);
        EXPECT_TRUE(Questions.Item(1)->Selected);
        EXPECT_TRUE(window.RowCheckBoxes[1]->isChecked());
        EXPECT_TRUE(window.btnAddToNote->isEnabled());
        // Select all disables itself. Unselect all then clears every tick and disables adding.
        QTest::mouseClick(window.btnSelAll, Qt::LeftButton);
        EXPECT_FALSE(window.btnSelAll->isEnabled());
        QTest::mouseClick(window.btnUnSel, Qt::LeftButton);
        EXPECT_FALSE(window.btnAddToNote->isEnabled());
        EXPECT_FALSE(window.RowCheckBoxes[0]->isChecked());
        // Clear runs with nothing ticked and leaves every question unselected.
        QTest::mouseClick(window.btnUnSel, Qt::LeftButton);
        QTest::mouseClick(window.btnClear, Qt::LeftButton);
        for (int q = 0; q < Questions.Count(); ++q)
            EXPECT_FALSE(Questions.Item(q)->Selected) << q;
    });
}

TEST_F(ResultWindow, ButtonsFollowTheViewAfterEverySwitch)
{
    Tfrm05_ResultBase& window = *frm03_ResultChinese;
    Review(window, [&] {
        // The buttons, in order: add to notebook, clear, select all.
        auto buttons = [&] {
            return std::vector<bool>{window.btnAddToNote->isEnabled(), window.btnClear->isEnabled(),
                window.btnSelAll->isEnabled()};
        };
        // Word 5 is right: ticked, it is not in the view of wrong questions.
        window.RowCheckBoxes[0]->click();
        ASSERT_EQ(buttons(), (std::vector<bool>{true, true, true}));
        window.chkShowError->click();
        EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true})) << "only word 6, unticked";
        // Ticking word 6 ticks everything that view shows, so select all turns off.
        window.RowCheckBoxes[0]->click();
        EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
        window.chkShowError->click();
        EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true})) << "words 5 and 6 ticked, 7 not";
        // After clearing, switching back to the wrong-only view shows nothing ticked.
        window.btnClearClick();
        window.chkShowError->click();
        EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    });
}

TEST_F(ResultWindow, TheKeyboardTicksAndAddsToANotebook)
{
    Tfrm05_ResultBase& window = *frm03_ResultChinese;
    Review(window, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const std::set<QWidget*> reached = TabWalk(&window);
        for (QWidget* control :
            std::initializer_list<QWidget*>{window.RowCheckBoxes[0], window.RowCheckBoxes[2],
                window.chkShowError, window.btnSelAll, window.btnUnSel, window.btnExit})
            EXPECT_TRUE(reached.count(control)) << control->pos().x() << "," << control->pos().y();
        // Space ticks the focused row's box and selects question 1.
        window.RowCheckBoxes[1]->setFocus();
        QTest::keyClick(window.RowCheckBoxes[1], Qt::Key_Space);
        ASSERT_TRUE(Questions.Item(1)->Selected);
        window.btnAddToNote->setFocus();
        QTest::keyClick(window.btnAddToNote, Qt::Key_Return);
        ASSERT_TRUE(window.NoteBookChooser->isVisible());
        Tfrm09_Object::QueueAnswer(1);
        // With one answer queued, Return on the chooser's fourth notebook adds word 6 to word
        // notebook index 3 and sentence 2 to sentence notebook index 3.
        QTest::keyClick(window.NoteBookChooser->btnNote4, Qt::Key_Return);
        EXPECT_EQ(gWordNoteBooks->GetNoteBook(3)->Items(), testbook::Texts({6}));
        EXPECT_EQ(gSentenceNoteBooks->GetNoteBook(3)->Items(), testbook::Texts({2}));
    });
}

TEST_F(ResultWindow, OnlyWrongQuestionsOfAPerfectTestShowNoRows)
{
    // Answering word 6 correctly leaves no wrong questions, so the wrong-only view is empty and
    // every row is hidden.
    Questions.Item(1)->ChooseOption(6);
    Tfrm05_ResultBase& window = *frm03_ResultChinese;
    Review(window, [&] {
        window.chkShowError->setChecked(true);
        EXPECT_TRUE(Questions.View.empty());
        for (int row = 0; row < Tfrm05_ResultBase::cRowCount; ++row)
            EXPECT_FALSE(window.RowCheckBoxes[row]->isVisible()) << row;
        window.chkShowError->setChecked(false);
        EXPECT_TRUE(window.RowCheckBoxes[2]->isVisible());
    });
}

TEST_F(ResultWindow, EndingTheProgramFromTheReviewStillSavesTheNotebooks)
{
    // Answer 1 confirms ending the program from the close button.
    Review(*frm03_ResultChinese, [&] {
        Tfrm09_Object::QueueAnswer(1);
        QTest::mouseClick(frm03_ResultChinese->btnClose, Qt::LeftButton);
    });
    EXPECT_TRUE(gExitConfirmed);
    ForgetQuitRequest();
    // The saved word notebooks still hold word 6 in index 4 after the quit.
    TNoteBookList2 saved;
    ASSERT_TRUE(saved.LoadFromFile((Run.Folder->Data() / "notes2.dat").string()));
    EXPECT_EQ(saved.GetNoteBook(4)->Items(), testbook::Texts({6}));
}

TEST_F(ResultWindow, AnUnansweredRowKeepsNoHintOfAnEarlierTest)
{
    // In the first test the second question gets a wrong answer, so its your-answer label carries
    // that word's meaning as its hint.
    Questions.Item(1)->ChooseOption(9);
    Review(
        *frm03_ResultChinese, [&] { EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[1]->Hint(), "释义w9"); });
    // The next test in the same window leaves its second question unanswered.
    Questions.Clear();
    Questions.SetTestType(3);
    Questions.AddQuestions({8, 9});
    Questions.Item(0)->ChooseOption(8);
    // The same row, now unanswered, must have no hint left, while the right answer's label still
    // shows its meaning.
    Review(*frm03_ResultChinese, [&] {
        EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[1]->Caption(), "此题未做");
        EXPECT_EQ(frm03_ResultChinese->YourAnswerLabels[1]->Hint(), "");
        EXPECT_EQ(frm03_ResultChinese->AnswerLabels[1]->Hint(), "释义w9");
    });
}

TEST_F(ResultWindow, TheSentenceHintShowsTheTranslationBelowTheBlankedSentence)
{
    // The first sentence gets its English, its translation and its TE text before a single kind 5
    // question is built.
    TSentenceItem& sentence = gSentenceList->GetSentence(0);
    sentence.WriteString("ESEN", "The wall is gray.");
    sentence.WriteString("CSEN", "墙是灰色的。");
    sentence.WriteString("TE", "grey/gray");
    Questions.Clear();
    Questions.SetTestType(5);
    Questions.AddQuestions({1});
    Review(*frm03_ResultEnglish, [&] {
        TAALabel* question = frm03_ResultEnglish->QuestionLabels[0];
        // The hint blanks the answer word in the sentence and adds the translation after an empty
        // line. The answer column shows gray.
        EXPECT_EQ(question->Hint(), "The wall is _____.\n\n墙是灰色的。");
        EXPECT_EQ(frm03_ResultEnglish->AnswerLabels[0]->Caption(), "gray");
        // Shown, the hint takes three lines: the sentence, a blank one and the translation.
        THintWindow* hint = THintWindow::Install();
        hint->ShowHint(question, question->Caption(), question->mapToGlobal(QPoint()));
        const int oneLine = hint->height();
        hint->ShowHint(question, question->Hint(), question->mapToGlobal(QPoint()));
        // Compared with a one-line hint, the three-line hint must be at least two line spacings
        // taller.
        EXPECT_GE(hint->height() - oneLine, 2 * hint->fontMetrics().lineSpacing());
        hint->HideHint();
    });
}

}  // namespace
