/*
 * Drives the spelling test window through simulated key presses and box clicks and checks how it
 * judges, shows and plays each word. The SpellingTest fixture owns one book folder and one
 * Tfrm02_Type4 window; its Run helper starts a word-list test and then runs a test's steps, while
 * Type, Enter and Question wrap the input line and the question list. On every page the first
 * Return judges the typed answer and the second moves on, so tests advance with Return pairs. Two
 * more fixtures build the book with names given to TKindsFolder and check how playback falls back
 * when the word recording or the answer cues are absent.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace kindstest;

namespace {

// Each test gets a fresh book and window, because both are fixture members.
class SpellingTest : public ::testing::Test {
protected:
    // Word List 1 in book order: apple, bread, colour/color, dinner, egg, run.
    void Run(std::function<void()> steps)
    {
        // The index is set before WhileRunning so the run opens on Word List 1. The window,
        // smWordList and 4 are handed to WhileRunning, which runs the lambda with the window in
        // that mode.
        Window.Run.WordListIndex = 1;
        WhileRunning(Window, smWordList, 4, [this, steps] {
            Window.btnTestStartClick();
            steps();
        });
    }
    void Type(const QString& text) { QTest::keyClicks(Window.edtInput, text); }
    void Enter() { QTest::keyClick(Window.edtInput, Qt::Key_Return); }
    // Takes a 1-based page number, so Question(1) is item 0, the first word.
    TQuestionItem2& Question(int number) { return *Window.Questions->Item(number - 1); }
    // Reads the text colour of the input line, which turns red when the right answer is shown.
    QColor InputColor() const { return Window.edtInput->palette().color(QPalette::Text); }

    TKindsFolder Book;
    Tfrm02_Type4 Window;
};

TEST_F(SpellingTest, TypedAnswersAreTrimmedAndComparedExactly)
{
    // Each row gives the page to answer on, the typed text, the status it must earn and whether
    // the tick shows. Leading and trailing blanks are trimmed, case and every letter count,
    // blank-only input stays unanswered, and a two-form word is right only when typed exactly as
    // "colour/color".
    const struct {
        int Page;
        const char* Typed;
        std::uint8_t Status;
        bool RightMark;
    } cases[] = {
        {1, "  apple ", qsCorrect, true},
        {1, "Apple", qsWrong, false},
        {1, "appl", qsWrong, false},
        {1, "", qsUnanswered, false},
        {1, "   ", qsUnanswered, false},
        {3, "colour", qsWrong, false},
        {3, "color", qsWrong, false},
        {3, "colour/color", qsCorrect, true},
    };
    for (const auto& c : cases) {
        // The window is restarted for every row, so no row sees the marks or answers of the one
        // before.
        Window.Run.WordListIndex = 1;
        WhileRunning(Window, smWordList, 4, [&] {
            Window.btnTestStartClick();
            // Reaching page 3 takes two Return pairs. Each pair judges an empty input on one page
            // and then moves on.
            for (int page = 1; page < c.Page; ++page) {
                Enter();
                Enter();
            }
            ASSERT_EQ(Window.Run.Pages.Current(), c.Page);
            // Drains the recording of the page's word so that the next TakePlayed sees only the
            // answer cue.
            TakePlayed();
            Type(c.Typed);
            Enter();
            EXPECT_EQ(Question(c.Page).Status, c.Status) << "'" << c.Typed << "'";
            EXPECT_EQ(Window.imgOK->isVisibleTo(Window.OleQuestion), c.RightMark) << c.Typed;
            EXPECT_EQ(Window.ImgError->isVisibleTo(Window.OleQuestion), !c.RightMark) << c.Typed;
            EXPECT_EQ(TakePlayed(),
                std::vector<std::string>{c.RightMark ? "sound/AnswerOK.mp3" : "sound/AnswerErr.mp3"})
                << c.Typed;
        });
    }
}

TEST_F(SpellingTest, FirstEnterJudgesAndFreezesTheInputSecondEnterMovesOn)
{
    Run([this] {
        Type("apple");
        Enter();
        // After the first Return the answer is judged and the input no longer takes keys. Neither
        // "xyz" nor Backspace changes the stored or shown "apple".
        EXPECT_FALSE(Window.AwaitingAnswer);
        Type("xyz");
        QTest::keyClick(Window.edtInput, Qt::Key_Backspace);
        EXPECT_EQ(Window.edtInput->text(), "apple");
        EXPECT_EQ(Question(1).UserAnswer, "apple");
        EXPECT_EQ(Window.Run.Pages.Current(), 1);

        // The second Return opens page 2 with a cleared input and no mark. No previous or next
        // page button appears in this test.
        Enter();
        EXPECT_EQ(Window.Run.Pages.Current(), 2);
        EXPECT_TRUE(Window.AwaitingAnswer);
        EXPECT_TRUE(Window.edtInput->text().isEmpty());
        EXPECT_FALSE(Window.imgOK->isVisibleTo(Window.OleQuestion));
        EXPECT_FALSE(Window.btnPrevPage->isVisibleTo(&Window));
        EXPECT_FALSE(Window.btnNextPage->isVisibleTo(&Window));
    });
}

TEST_F(SpellingTest, TabLeavesTheInputJudgedOrNot)
{
    Run([this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Tab leaves the input without judging, so the text typed in two visits adds up to
        // "apple". It is judged only by the later Return.
        for (const char* typed : {"app", "le"}) {
            Window.edtInput->setFocus();
            Type(typed);
            QTest::keyClick(Window.edtInput, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), Window.edtInput) << typed;
        }
        Window.edtInput->setFocus();
        Enter();
        ASSERT_FALSE(Window.AwaitingAnswer);
        // Focus also leaves a judged, frozen input, both forward with Tab and backward with
        // Shift+Tab.
        QTest::keyClick(Window.edtInput, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), Window.edtInput);
        Window.edtInput->setFocus();
        QTest::keyClick(Window.edtInput, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), Window.edtInput);
        EXPECT_EQ(Window.edtInput->text(), "apple");
        EXPECT_EQ(Question(1).Status, qsCorrect);
    });
}

TEST_F(SpellingTest, CancellingTheHandInKeepsTheJudgedLastWordWhereEnterAsksAgain)
{
    TResultCloser results;
    Run([this] {
        // Every page but the last is skipped with an empty answer, so only "run" is answered.
        for (int page = 1; page < Window.Run.Pages.Count(); ++page) {
            Enter();
            Enter();
        }
        Type("run");
        Enter();
        // Return on the judged last page asks the hand-in question instead of moving on. The
        // queued answer 2 cancels it, and the page, the text and the tick stay as they were.
        Tfrm09_Object::QueueAnswer(2);
        Enter();
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().back().Text, cHandInQuestion);
        EXPECT_EQ(Window.Run.Pages.Current(), Window.Run.Pages.Count());
        EXPECT_EQ(Window.edtInput->text(), "run");
        EXPECT_FALSE(Window.AwaitingAnswer);
        EXPECT_TRUE(Window.imgOK->isVisibleTo(Window.OleQuestion));

        // Answer 1 to the repeated question hands the test in, and exactly one result window
        // opens.
        Tfrm09_Object::QueueAnswer(1);
        Enter();
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 2);
    });
    ASSERT_EQ(results.Shown.size(), 1u);
    // Unanswered words count as such, not as wrong.
    EXPECT_EQ(Window.Questions->Item(5)->Status, qsCorrect);
    EXPECT_EQ(Window.Questions->Item(0)->Status, qsUnanswered);
}

TEST_F(SpellingTest, TheRightAnswerIsShownOnlyWhenAsked)
{
    Run([this] {
        // With chkShowOnError off, a wrong answer leaves the right answer hidden and the text
        // black.
        Type("Apple");
        Enter();
        EXPECT_TRUE(Window.lblTrueAnswer->Caption().isEmpty());
        EXPECT_EQ(InputColor(), QColor(Qt::black));
        Enter();

        ClickMark(Window.chkShowOnError);
        ASSERT_TRUE(Window.chkShowOnError->isChecked());
        // With the box on, "brad" is judged wrong, so "bread" is shown and the input turns red.
        // Moving on clears both again.
        Type("brad");
        Enter();
        EXPECT_EQ(Window.lblTrueAnswer->Caption(), "bread");
        EXPECT_EQ(InputColor(), QColor(Qt::red));
        Enter();
        EXPECT_TRUE(Window.lblTrueAnswer->Caption().isEmpty());
        EXPECT_EQ(InputColor(), QColor(Qt::black));

        // A right answer shows nothing, even with the box on.
        Type("colour/color");
        Enter();
        EXPECT_TRUE(Window.lblTrueAnswer->Caption().isEmpty());
    });
}

TEST_F(SpellingTest, FirstLetterGoesInAndOutWithoutTouchingTypedText)
{
    Run([this] {
        // Checking the box puts the first letter into an empty input, and unchecking takes it out
        // again. Neither counts as a given letter until an answer is judged.
        ClickMark(Window.chkFirst);
        EXPECT_EQ(Window.edtInput->text(), "a");
        ClickMark(Window.chkFirst);
        EXPECT_TRUE(Window.edtInput->text().isEmpty());
        EXPECT_FALSE(Question(1).FirstLetterGiven);

        // Text already typed is left alone: checking with "ap" in the input adds nothing.
        Type("ap");
        ClickMark(Window.chkFirst);
        EXPECT_EQ(Window.edtInput->text(), "ap");
        Window.edtInput->clear();
        // The box was still checked from the click on "ap". The first click unchecks it and the
        // second checks it on the now empty input, giving "a".
        ClickMark(Window.chkFirst);
        ClickMark(Window.chkFirst);
        ASSERT_TRUE(Window.chkFirst->isChecked());
        EXPECT_EQ(Window.edtInput->text(), "a");
        Type("pple");
        Enter();
        EXPECT_EQ(Question(1).Status, qsCorrect);
        EXPECT_TRUE(Question(1).FirstLetterGiven);

        // Judged: the input is not touched any more.
        ClickMark(Window.chkFirst);
        EXPECT_EQ(Window.edtInput->text(), "apple");
        ClickMark(Window.chkFirst);

        // The box stays checked for the next page, so page 2 opens with "b". The cursor sits after
        // the letter with nothing selected, so typing goes on from it.
        Enter();
        EXPECT_EQ(Window.edtInput->text(), "b");
        EXPECT_TRUE(Question(2).FirstLetterGiven);
        EXPECT_EQ(Window.edtInput->cursorPosition(), 1);
        EXPECT_FALSE(Window.edtInput->hasSelectedText());
    });
}

TEST_F(SpellingTest, HelpersShowWhatTheirBoxesSay)
{
    Run([this] {
        // The meaning and phonetic labels start hidden and appear only when their boxes are
        // checked.
        EXPECT_FALSE(Window.lblChinese->isVisibleTo(Window.OleQuestion));
        EXPECT_FALSE(Window.lblPhonetic->isVisibleTo(Window.OleQuestion));
        ClickMark(Window.chkChinese);
        EXPECT_TRUE(Window.lblChinese->isVisibleTo(Window.OleQuestion));
        EXPECT_EQ(Window.lblChinese->Caption(), "n. 苹果");
        ClickMark(Window.chkShowPhonetic);
        EXPECT_TRUE(Window.lblPhonetic->isVisibleTo(Window.OleQuestion));
        EXPECT_EQ(Window.lblPhonetic->Caption(), "ˈæpəl");
        // Clicking a box must not take focus away from the input. No focus widget at all is also
        // accepted, because the window need not be active here.
        EXPECT_TRUE(Window.edtInput->hasFocus() || QApplication::focusWidget() == nullptr);
        Enter();
        Enter();
        // A checked helper stays on across pages and shows the next word's meaning.
        EXPECT_TRUE(Window.lblChinese->isVisibleTo(Window.OleQuestion));
        EXPECT_EQ(Window.lblChinese->Caption(), "n. 面包");
    });
}

TEST_F(SpellingTest, EveryWordIsPlayedAndAgainOnRequest)
{
    Run([this] {
        // Opening a page plays its word recording, and btnSound plays it once more.
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/apple.mp3"});
        Window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"word/apple.mp3"});
        Enter();
        Enter();
        // The empty answer earns the error cue before the next word's recording plays.
        EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"sound/AnswerErr.mp3", "word/bread.mp3"}));
    });
}

TEST_F(SpellingTest, EveryRunAndRetakeStartsWithTheBoxesOff)
{
    TResultCloser results;
    Run([this] {
        // Every helper box is checked before the hand-in so that the reset can be seen.
        for (TSkinCheckBox* box :
            {Window.chkChinese, Window.chkShowPhonetic, Window.chkFirst, Window.chkShowOnError})
            ClickMark(box);
        Window.btnTestFinishedClick();
        // Handing in hides the question panel and unchecks all four boxes.
        EXPECT_FALSE(Window.OleQuestion->isVisibleTo(&Window));
        for (TSkinCheckBox* box :
            {Window.chkChinese, Window.chkShowPhonetic, Window.chkFirst, Window.chkShowOnError})
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        // A retake starts with an empty input, so no first letter is put in.
        Window.btnTestStartClick();
        EXPECT_TRUE(Window.edtInput->text().isEmpty());
    });
    EXPECT_EQ(results.Shown.size(), 1u);
}

class SpellingWithoutSounds : public ::testing::Test {
protected:
    // The word's recording and both cues are absent from this book, as the playback below shows.
    TKindsFolder Book{{"apple.mp3", "AnswerOK.mp3", "AnswerErr.mp3"}};
    Tfrm02_Type4 Window;
};

TEST_F(SpellingWithoutSounds, AWordWithoutItsRecordingIsSpokenAndItsPageStaysAnswerable)
{
    Window.Run.WordListIndex = 1;
    WhileRunning(Window, smWordList, 4, [this] {
        Window.btnTestStartClick();
        EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty());
        // A missing recording opens no notice box, and the page is still marked ready to answer.
        EXPECT_TRUE(Window.PageReady);
        // Without its recording the word is spoken, both at page start and from btnSound.
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say apple"});
        Window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say apple"});
        QTest::keyClicks(Window.edtInput, "apple");
        QTest::keyClick(Window.edtInput, Qt::Key_Return);
        EXPECT_EQ(Window.Questions->Item(0)->Status, qsCorrect);
        EXPECT_TRUE(Window.imgOK->isVisibleTo(Window.OleQuestion));
        // Judging still works and the mark shows, but the absent cues are not replaced by speech.
        EXPECT_TRUE(TakePlayed().empty()) << "the cues are never spoken";
    });
}

class SpellingWithoutCues : public ::testing::Test {
protected:
    TKindsFolder Book{{"AnswerOK.mp3", "AnswerErr.mp3"}};
    Tfrm02_Type4 Window;
};

TEST_F(SpellingWithoutCues, AMissingCueLeavesTheWordPlaying)
{
    // Both a right and a wrong answer are tried, each in its own run.
    for (const char* typed : {"apple", "pear"}) {
        Window.Run.WordListIndex = 1;
        WhileRunning(Window, smWordList, 4, [&] {
            Window.btnTestStartClick();
            ASSERT_EQ(TakePlayed(), std::vector<std::string>{"word/apple.mp3"});
            // The log is cleared after the word plays, so any later player call shows up.
            PlayerCalls().clear();
            QTest::keyClicks(Window.edtInput, typed);
            QTest::keyClick(Window.edtInput, Qt::Key_Return);
            EXPECT_FALSE(Window.AwaitingAnswer) << typed << " was not judged";
            // The message is streamed only when the expectation fails, so front() is read only
            // from a non-empty list.
            EXPECT_TRUE(PlayerCalls().empty()) << typed << ": " << PlayerCalls().front();
            EXPECT_TRUE(TakePlayed().empty());
        });
    }
}

}  // namespace
