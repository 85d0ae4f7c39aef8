/*
 * Runs the listening test window on Word List 1 and checks the sounds it plays, the four meaning
 * choices, the digit keys, judging at once, and the phonetic box. Each test passes its steps to
 * Run, which starts the window through WhileRunning and clicks start before running the steps, so
 * they act on page 1 of a live test. Tests call TakePlayed once to drop the sounds played so far,
 * so that the next check sees only what follows. A subclass leaves two recordings out of the book
 * to check the spoken fallback.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace kindstest;

namespace {

class ListeningTest : public ::testing::Test {
protected:
    // Names the recording files the book folder leaves out; the default leaves none out.
    explicit ListeningTest(const std::vector<std::string>& missingSounds = {})
        : Book(missingSounds)
    {
    }
    // Word List 1 in book order: apple, bread, colour/color, dinner, egg, run.
    void Run(std::function<void()> steps)
    {
        Window.Run.WordListIndex = 1;
        WhileRunning(Window, smWordList, 3, [this, steps] {
            Window.btnTestStartClick();
            steps();
        });
    }
    // Pages count from 1 and questions from 0, hence the minus one.
    TQuestionItem2& Current() { return *Window.Questions->Item(Window.Run.Pages.Current() - 1); }
    // The choice showing the current word's meaning, or another one.
    TSkinRadioButton* Choice(bool right)
    {
        // Returns the first choice whose option equals the item's id when right is true, or the
        // first whose option differs when it is false. The const_cast only undoes the const of the
        // local array.
        const TQuestionItem2& item = Current();
        const TSkinRadioButton* choices[] = {
            Window.rdoAnswer1_1, Window.rdoAnswer2_1, Window.rdoAnswer3_1, Window.rdoAnswer4_1};
        for (int i = 0; i < 4; ++i)
            if ((item.Options[i] == item.ItemId) == right)
                return const_cast<TSkinRadioButton*>(choices[i]);
        return nullptr;
    }
    void Pick(bool right) { ClickMark(Choice(right)); }
    // Visibility is judged relative to OleQuestion, so the check holds whatever the window itself
    // is doing on screen.
    bool Shown(QWidget* control) const { return control->isVisibleTo(Window.OleQuestion); }

    TKindsFolder Book;
    Tfrm02_Type3 Window;
};

TEST_F(ListeningTest, APageShowsFourMeaningsAndPlaysItsWordOnceMore)
{
    Run([this] {
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/apple.mp3"});
        EXPECT_EQ(Window.lblIdx->Caption(), "1.");
        int rightOnes = 0;
        for (TSkinRadioButton* choice :
            {Window.rdoAnswer1_1, Window.rdoAnswer2_1, Window.rdoAnswer3_1, Window.rdoAnswer4_1}) {
            EXPECT_FALSE(choice->isChecked());
            // Counts the choices captioned with apple's meaning; exactly one of the four must show
            // it.
            rightOnes += choice->text() == "n. 苹果";
        }
        EXPECT_EQ(rightOnes, 1);
        Window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/apple.mp3"});
        Window.NextPage();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/bread.mp3"});
        // Even on page 2, the previous-page button is hidden.
        EXPECT_FALSE(Window.btnPrevPage->isVisibleTo(&Window));
    });
}

class ListeningWithoutSomeRecordings : public ListeningTest {
protected:
    // Apple and colour lose their recordings, while bread keeps its own.
    ListeningWithoutSomeRecordings()
        : ListeningTest({"apple.mp3", "colour.mp3"})
    {
    }
};

TEST_F(ListeningWithoutSomeRecordings, AWordWithoutItsRecordingIsSpokenWhereTheRecordingWouldPlay)
{
    Run([this] {
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say apple"});
        Window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say apple"});
        ClickMark(Window.chkShowOnError);
        Pick(false);
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"sound/AnswerErr.mp3"});
        Window.NextPage();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/bread.mp3"}) << "a recording wins";
        Window.NextPage();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say colour"}) << "the first of two spellings";
    });
}

TEST_F(ListeningTest, TheDigitsOneToFourPickAChoice)
{
    Run([this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        EXPECT_EQ(QApplication::focusWidget(), Window.rdoAnswer1_1) << "the first choice, not picked";
        EXPECT_FALSE(Window.rdoAnswer1_1->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        EXPECT_TRUE(Window.rdoAnswer3_1->isChecked());
        EXPECT_EQ(Current().ChosenId, Current().Options[2]);
        // 5 and 0 match no choice and change nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        EXPECT_EQ(Current().ChosenId, Current().Options[2]) << "no fifth choice";

        // With judging ticked, a pick is judged and locks the choices, so a second digit is
        // ignored.
        ClickMark(Window.chkShowOnError);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        EXPECT_EQ(Current().ChosenId, Current().Options[0]);
        EXPECT_FALSE(Window.rdoAnswer2_1->isEnabled()) << "judged at once";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        EXPECT_EQ(Current().ChosenId, Current().Options[0]) << "one pick once judged";
    });
}

TEST_F(ListeningTest, WithoutJudgingTheLastPickCountsSilently)
{
    Run([this] {
        // Drops the page's word sound, so that only feedback sounds could follow.
        TakePlayed();
        Pick(false);
        EXPECT_EQ(Current().Status, qsWrong);
        Pick(true);
        EXPECT_EQ(Current().Status, qsCorrect);
        EXPECT_TRUE(TakePlayed().empty());
        EXPECT_FALSE(Shown(Window.imgOK));
        EXPECT_FALSE(Shown(Window.ImgError));
        EXPECT_TRUE(Window.rdoAnswer1_1->isEnabled());
        // Two pages on, question 2 was never picked and is still unanswered.
        Window.NextPage();
        Window.NextPage();
        EXPECT_EQ(Window.Questions->Item(1)->Status, qsUnanswered);
    });
}

TEST_F(ListeningTest, JudgingAtOnceMarksThePickAndLocksTheChoices)
{
    const struct {
        bool Right;
        const char* Sound;
    } cases[] = {{false, "sound/AnswerErr.mp3"}, {true, "sound/AnswerOK.mp3"}};
    for (const auto& c : cases) {
        // Run restarts the test for each case, so each one starts on apple with judging off.
        Run([&] {
            ClickMark(Window.chkShowOnError);
            TakePlayed();
            Pick(c.Right);
            EXPECT_EQ(Current().Status, c.Right ? qsCorrect : qsWrong);
            EXPECT_EQ(TakePlayed(), std::vector<std::string>{c.Sound});
            EXPECT_EQ(Shown(Window.imgOK), c.Right);
            EXPECT_EQ(Shown(Window.ImgError), !c.Right);
            EXPECT_EQ(Shown(Window.lblTrueAnswer), !c.Right);
            EXPECT_EQ(Window.lblTrueAnswer->Caption(), "n. 苹果");
            for (TSkinRadioButton* choice :
                {Window.rdoAnswer1_1, Window.rdoAnswer2_1, Window.rdoAnswer3_1, Window.rdoAnswer4_1})
                EXPECT_FALSE(choice->isEnabled());

            // The next page clears the marks and the true answer and unlocks the choices.
            Window.NextPage();
            EXPECT_FALSE(Shown(Window.imgOK));
            EXPECT_FALSE(Shown(Window.ImgError));
            EXPECT_TRUE(Window.lblTrueAnswer->Caption().isEmpty());
            EXPECT_TRUE(Window.rdoAnswer1_1->isEnabled());
        });
    }
}

TEST_F(ListeningTest, TickingJudgingAfterAPickJudgesOnlyTheNextPick)
{
    Run([this] {
        Pick(false);
        TakePlayed();
        // Ticking judging after a wrong pick neither plays a sound nor marks that pick. Only the
        // next pick is judged.
        ClickMark(Window.chkShowOnError);
        EXPECT_TRUE(TakePlayed().empty());
        EXPECT_FALSE(Shown(Window.ImgError));
        Pick(true);
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"sound/AnswerOK.mp3"});
        EXPECT_TRUE(Shown(Window.imgOK));
    });
}

TEST_F(ListeningTest, PhoneticsFollowTheirBoxAndBothBoxesAreOffAfterARetake)
{
    // TResultCloser keeps the result windows that are shown. Finishing the test must show exactly
    // one, the Chinese result window.
    TResultCloser results;
    Run([this] {
        EXPECT_FALSE(Shown(Window.lblPhonetic));
        ClickMark(Window.chkShowPhonetic);
        EXPECT_TRUE(Shown(Window.lblPhonetic));
        EXPECT_EQ(Window.lblPhonetic->Caption(), "ˈæpəl");
        ClickMark(Window.chkShowOnError);
        EXPECT_TRUE(Shown(Window.lblPhonetic));
        Window.NextPage();
        EXPECT_EQ(Window.lblPhonetic->Caption(), "bred");

        // Finishing unticks both boxes and hides the question panel, so a retake starts with
        // phonetics and judging off.
        Window.btnTestFinishedClick();
        EXPECT_FALSE(Window.chkShowPhonetic->isChecked());
        EXPECT_FALSE(Window.chkShowOnError->isChecked());
        EXPECT_FALSE(Window.OleQuestion->isVisibleTo(&Window));
    });
    ASSERT_EQ(results.Shown.size(), 1u);
    EXPECT_EQ(results.Shown[0], static_cast<Tfrm05_ResultBase*>(frm03_ResultChinese));
}

}  // namespace
