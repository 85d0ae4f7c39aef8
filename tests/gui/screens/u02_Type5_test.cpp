/*
 * Drives the sentence test window, which blanks the target word of an example sentence and asks
 * the learner to type it. The SentenceTest fixture starts a word-list run in mode 5, and its GoTo
 * helper skips pages with Return pairs until the page of a given sentence is shown. The tests
 * check which sentences are asked in word-list and notebook runs, how the blank is made and
 * judged, the helpers, playback and its spoken fallback, and the result windows made at each
 * hand-in. The fixture and global lists shared with the book fixture supply the sentences, and one
 * test rewrites a sentence before the run.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "gui/testwin/u02_Type5.h"
#include "gui/results/u03_ResultEnglish.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace kindstest;

namespace {

class SentenceTest : public ::testing::Test {
protected:
    // The sentences of Word List 1: 1 (bread), 2 (dinner), 3 (running).
    void Run(std::function<void()> steps)
    {
        Window.Run.WordListIndex = 1;
        WhileRunning(Window, smWordList, 5, [this, steps] {
            Window.btnTestStartClick();
            steps();
        });
    }
    // Moves on to the page asking about `sentenceNumber`.
    void GoTo(int sentenceNumber)
    {
        // Loops until the current item's ItemId matches, so the number must be one of the run's
        // sentences. Each Return pair passes one page with an empty answer.
        while (Window.Questions->Item(Window.Run.Pages.Current() - 1)->ItemId != sentenceNumber) {
            Enter();
            Enter();
        }
    }
    void Type(const QString& text) { QTest::keyClicks(Window.edtInput, text); }
    void Enter() { QTest::keyClick(Window.edtInput, Qt::Key_Return); }
    // Returns the item of the page now shown, whatever its number.
    TQuestionItem2& Current() { return *Window.Questions->Item(Window.Run.Pages.Current() - 1); }

    TKindsFolder Book;
    Tfrm02_Type5 Window;
};

TEST_F(SentenceTest, AWordListTestAsksTheSentencesOfItsWords)
{
    Run([this] {
        std::vector<int> asked;
        for (int i = 0; i < Window.Questions->Count(); ++i)
            asked.push_back(Window.Questions->Item(i)->ItemId);
        // Word List 1 is asked as its three sentences in list order, and the list is flagged as
        // sentences.
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(Window.Questions->IsSentence);
    });
}

TEST_F(SentenceTest, OnlyTheFirstOccurrenceIsBlankedAndOnlyTheSentencesFormIsRight)
{
    const struct {
        const char* Typed;
        std::uint8_t Status;
    } cases[] = {{"running", qsCorrect}, {"run", qsWrong}, {"Running", qsWrong}, {"", qsUnanswered}};
    for (const auto& c : cases) {
        Run([&] {
            GoTo(3);
            // Only the first "running" is blanked, and only that exact form is right. "run" and
            // "Running" are judged wrong.
            EXPECT_EQ(Window.lblEnglishSentence->Caption(), "She kept _____, and running made her happy.");
            Type(c.Typed);
            Enter();
            EXPECT_EQ(Current().Status, c.Status) << c.Typed;
            EXPECT_EQ(Window.imgOK->isVisibleTo(Window.OleQuestion), c.Status == qsCorrect) << c.Typed;
            EXPECT_EQ(Window.ImgError->isVisibleTo(Window.OleQuestion), c.Status != qsCorrect) << c.Typed;
        });
    }
}

TEST_F(SentenceTest, ATargetOnlyCapitalisedInTheSentenceLeavesNoBlankButIsStillExpected)
{
    const struct {
        const char* Typed;
        std::uint8_t Status;
    } cases[] = {{"Bread", qsWrong}, {"bread", qsCorrect}};
    for (const auto& c : cases) {
        Run([&] {
            GoTo(1);
            // The sentence holds "Bread" and the target is "bread", so no blank is made because
            // the match keeps case. The lower-case target is still what the answer must be.
            EXPECT_EQ(Window.lblEnglishSentence->Caption(), "Bread is on the table.");
            Type(c.Typed);
            Enter();
            EXPECT_EQ(Current().Status, c.Status) << c.Typed;
        });
    }
}

TEST_F(SentenceTest, ATargetOfTwoFormsIsBlankedAndAnsweredInTheFormTheSentenceHolds)
{
    // GetSentence(1) is the sentence that GoTo(2) reaches, so the list is indexed from 0 here.
    // ESEN holds the sentence and TE the two-form target.
    TSentenceItem& sentence = gSentenceList->GetSentence(1);
    sentence.WriteString("ESEN", "The wall is gray.");
    sentence.WriteString("TE", "grey/gray");
    const struct {
        const char* Typed;
        std::uint8_t Status;
    } cases[] = {{"gray", qsCorrect}, {"grey", qsWrong}, {"grey/gray", qsWrong}};
    for (const auto& c : cases) {
        QString reviewAnswer;
        // The callback copies the second answer label of the review window when it opens. It shows
        // the form the sentence holds, "gray", whichever answer was typed.
        TResultCloser results(
            [&](Tfrm05_ResultBase* result) { reviewAnswer = result->AnswerLabels[1]->Caption(); });
        Run([&] {
            GoTo(2);
            EXPECT_EQ(Window.lblEnglishSentence->Caption(), "The wall is _____.");
            Type(c.Typed);
            Enter();
            EXPECT_EQ(Current().Status, c.Status) << c.Typed;
            Window.btnTestFinishedClick();
        });
        EXPECT_EQ(reviewAnswer, "gray") << c.Typed;
    }
}

TEST_F(SentenceTest, HelpersShowTheTranslationTheWordsOwnPhoneticsAndFirstLetter)
{
    Run([this] {
        GoTo(3);
        EXPECT_FALSE(Window.lblChinese->isVisibleTo(Window.OleQuestion));
        ClickMark(Window.chkChinese);
        ClickMark(Window.chkShowPhonetic);
        EXPECT_TRUE(Window.lblChinese->isVisibleTo(Window.OleQuestion));
        // The meaning label holds the sentence's translation. The phonetics and first letter come
        // from the word "run", not from the "running" in the sentence.
        EXPECT_EQ(Window.lblChinese->Caption(), "她一直跑，跑步让她快乐。");
        EXPECT_EQ(Window.lblPhonetic->Caption(), "rʌn");
        ClickMark(Window.chkFirst);
        EXPECT_EQ(Window.edtInput->text(), "r");
    });
}

TEST_F(SentenceTest, EverySentenceIsPlayedAndAgainOnRequest)
{
    Run([this] {
        // Each page plays its sentence recording, and btnSound plays it again. A right answer
        // earns the OK cue before the next sentence.
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"sentence/s1.mp3"});
        Window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"sentence/s1.mp3"});
        Type("bread");
        Enter();
        Enter();
        EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"sound/AnswerOK.mp3", "sentence/s2.mp3"}));
    });
}

TEST(SentenceWithoutARecording, TheWholeSentenceIsSpokenWhereItsRecordingWouldPlay)
{
    // s1.mp3 is absent, so the sentence text is spoken at page start and on btnSound. Sentence 2
    // still plays its recording.
    TKindsFolder book({"s1.mp3"});
    Tfrm02_Type5 window;
    window.Run.WordListIndex = 1;
    WhileRunning(window, smWordList, 5, [&] {
        window.btnTestStartClick();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say Bread is on the table."});
        window.btnSound->click();
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"say Bread is on the table."});
        QTest::keyClicks(window.edtInput, "bread");
        QTest::keyClick(window.edtInput, Qt::Key_Return);
        QTest::keyClick(window.edtInput, Qt::Key_Return);
        EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"sound/AnswerOK.mp3", "sentence/s2.mp3"}));
    });
}

TEST_F(SentenceTest, EveryHandInOpensAResultWindowOfItsOwnThatLivesWithTheTestWindow)
{
    TResultCloser results;
    Run([this] {
        // The first hand-in has no answers at all and still opens a result window.
        Window.btnTestFinishedClick();
        Window.btnTestStartClick();
        Type("running");
        Enter();
        Window.btnTestFinishedClick();
    });
    ASSERT_EQ(results.Shown.size(), 2u);
    // Each hand-in makes a new result window, parented to the test window and listed in
    // ResultWindows in the order it was shown. None of them is the shared frm03_ResultEnglish.
    EXPECT_NE(results.Shown[0], results.Shown[1]);
    ASSERT_EQ(Window.ResultWindows().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(static_cast<Tfrm05_ResultBase*>(Window.ResultWindows()[i]), results.Shown[i]);
        EXPECT_EQ(results.Shown[i]->parent(), &Window);
        EXPECT_NE(results.Shown[i], static_cast<Tfrm05_ResultBase*>(frm03_ResultEnglish));
    }
    // Each hand-in adds one entry to the test history.
    EXPECT_EQ(gTestHistory->Count(), 2);
}

TEST_F(SentenceTest, ANoteBookTestAsksTheSentencesOfTheSentenceNoteBook)
{
    // The sentence notebook holds 2 then 1, but the word notebook holds only word 2. The run
    // follows the sentence notebook's content and order.
    gSentenceNoteBooks->GetNoteBook(0)->AddItems(testbook::Texts({2, 1}));
    gWordNoteBooks->GetNoteBook(0)->AddItems(testbook::Texts({2}));
    Window.Run.NoteBookIndex = 0;
    WhileRunning(Window, smNoteBook, 5, [this] {
        Window.btnTestStartClick();
        ASSERT_EQ(Window.Questions->Count(), 2);
        EXPECT_EQ(Window.Questions->Item(0)->ItemId, 2);
        EXPECT_EQ(Window.Questions->Item(1)->ItemId, 1);
        EXPECT_EQ(Window.lblEnglishSentence->Caption(), "We had _____ at six.");
    });
}

TEST_F(SentenceTest, AWordListWithoutSentencesStartsNoTest)
{
    // Adds a word list that has no sentences, and BuildWordListSen rebuilds the sentence lookup so
    // the new list is seen.
    testbook::AddWordList(*gWordList, 1, 1);
    BuildWordListSen();
    Window.Run.WordListIndex = 2;
    WhileRunning(Window, smWordList, 5, [this] {
        // The notice is answered before the click, because btnTestStartClick shows it at once. The
        // start button stays enabled and no question is shown.
        Tfrm09_Object::QueueAnswer(1);
        Window.btnTestStartClick();
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes()[0].Text, cNoSentenceText);
        EXPECT_TRUE(Window.btnTestStart->isEnabled());
        EXPECT_FALSE(Window.OleQuestion->isVisibleTo(&Window));
    });
}

}  // namespace
