/*
 * Drives the notebook list screen with clicks, keys, wheel events and mouse drags, and checks what
 * it shows. For each test the fixture writes the track pictures and an in-memory book of
 * cWordCount words, then builds one fresh screen. Tests fill notebooks in gWordNoteBooks, show
 * that screen and inspect it through its track bar, ball top, row labels and info caption.
 * ShowNoteBooks opens the screen modally, so those tests check and close it from a WhenModalOpens
 * handler. Other tests cover tab reachability, starting a test through the type chooser, refusing
 * empty notebooks and where the chooser stands.
 */
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "ListScreenTestSupport.h"
#include "TestRunSupport.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u05_SelType.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/TrackBar.h"

using namespace guitest;
using testbook::Texts;

namespace {

// Words in the in-memory book. After a test removes three of them, the untested notebook's caption
// expects this less 3, that is 17.
constexpr int cWordCount = 20;

// Members 1 .. count.
TTextList FirstNumbers(int count)
{
    TTextList texts;
    // A count of zero or less leaves the list empty.
    for (int n = 1; n <= count; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

class NoteBookList : public ::testing::Test {
protected:
    // The screen is made last, after the track pictures and the in-memory book are in place, and
    // every test starts from a new one.
    void SetUp() override
    {
        WriteTrackPictures(Folder);
        testbook::UseBookInMemory(Folder.Data().string() + "/", cWordCount, {1, 2, 3});
        Screen = std::make_unique<Tfrm04_NoteBookList>();
    }

    // Caption of the English label in a visible row. Rows count from the top of the current page,
    // so row 0 shows the word at the track position.
    QString English(int row) const { return Screen->EnglishLabels[row]->Caption(); }

    TProgramFolder Folder;
    std::unique_ptr<Tfrm04_NoteBookList> Screen;
};

// Each case reuses the one screen, refilling notebook index 0 and reselecting it with btnNote1.
// The expected range is the word count less the page's rows, floored at zero: 8 words give 0 and 9
// give 1. With no range, BallTop reports -1.
TEST_F(NoteBookList, RowsBallAndRangeFollowTheNoteBookSize)
{
    const struct {
        int Words;
        int Maximum;
        const char* LastRowAfterDown;
    } cases[] = {{8, 0, "w8"}, {9, 1, "w9"}, {3, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Words);
        gWordNoteBooks->GetNoteBook(0)->SetItems(FirstNumbers(c.Words));
        Screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
        Screen->btnNote1->click();

        EXPECT_EQ(Screen->lblNoteBookInfo->Caption(), QString("笔记本1   共 %1 个单词").arg(c.Words));
        EXPECT_EQ(Screen->ctlTrack->Max(), c.Maximum);
        EXPECT_EQ(BallTop(*Screen), c.Maximum > 0 ? 0 : -1);
        EXPECT_EQ(English(0), "w1");
        EXPECT_EQ(Screen->ChineseLabels[0]->Hint(), "释义w1");
        // Rows past the last word stay empty: with 3 words, rows 3 onward have no caption.
        for (int row = 0; row < cNoteBookRowCount; ++row)
            EXPECT_EQ(English(row).isEmpty(), row >= c.Words) << "row " << row;

        // Down moves one row and stops at the maximum. With 9 words the last row then shows w9 and
        // the ball sits at the bottom of its 410-pixel travel.
        QTest::keyClick(Screen.get(), Qt::Key_Down);
        EXPECT_EQ(Screen->ctlTrack->Position(), c.Maximum);
        EXPECT_EQ(English(cNoteBookRowCount - 1), c.LastRowAfterDown);
        EXPECT_EQ(BallTop(*Screen), c.Maximum > 0 ? 410 : -1);
        // btnUp takes the page back to the top before the screen closes for the next case.
        Screen->btnUp->click();
        EXPECT_EQ(English(0), "w1");
        Screen->close();
    }
}

TEST_F(NoteBookList, ScrollKeysAndTheWheelWorkWhateverHasTheFocus)
{
    gWordNoteBooks->GetNoteBook(0)->SetItems(FirstNumbers(cWordCount));
    Screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Screen->btnNote1->click();
    ASSERT_EQ(Screen->ctlTrack->Max(), 12);
    // With a range of 20 − 8 = 12, page keys move eight rows, End and Home jump to the ends, and
    // every move clamps. For example, PageUp from 12 lands on 4, and Up at 0 stays at 0.
    const struct {
        Qt::Key Key;
        int Position;
    } steps[] = {
        {Qt::Key_Down, 1},
        {Qt::Key_PageDown, 9},
        {Qt::Key_End, 12},
        {Qt::Key_PageDown, 12},
        {Qt::Key_Down, 12},
        {Qt::Key_PageUp, 4},
        {Qt::Key_Up, 3},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
        {Qt::Key_PageUp, 0},
    };
    // The same steps run with the focus on three different buttons. Each key must scroll the list
    // and leave the focus where it was.
    for (QWidget* focused :
        std::initializer_list<QWidget*>{Screen->btnNote3, Screen->btnStartTest, Screen->btnExit}) {
        focused->setFocus();
        for (const auto& step : steps) {
            QTest::keyClick(focused, step.Key);
            EXPECT_EQ(Screen->ctlTrack->Position(), step.Position) << step.Key;
            // The top row always shows the word one past the track position.
            EXPECT_EQ(English(0), QString("w%1").arg(step.Position + 1)) << step.Key;
            EXPECT_TRUE(focused->hasFocus());
        }
    }
    auto wheel = [&](QWidget* over, int delta) {
        // The angle delta goes in the vertical component: 120 is one notch, and a negative value
        // scrolls down.
        QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the mouse: only such a wheel event goes on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // The event goes straight to the widget under the pointer rather than to the screen, so
        // the scroll has to come from passing it on to the parents.
        qApp->notify(over, &event);
    };
    // One notch moves as many rows as the system's wheel setting.
    const int notch = QApplication::wheelScrollLines();
    wheel(Screen->EnglishLabels[3], -120);
    EXPECT_EQ(Screen->ctlTrack->Position(), notch);
    // Half notches are added up: two of −60 make one notch.
    wheel(Screen->btnNote2, -60);
    wheel(Screen->btnNote2, -60);
    EXPECT_EQ(Screen->ctlTrack->Position(), 2 * notch) << "two half notches";
    // Ten notches up goes past the top and clamps at 0.
    wheel(Screen->ImgBg, 10 * 120);
    EXPECT_EQ(Screen->ctlTrack->Position(), 0);
}

// btnTestErr selects notebook index 4. Its 15 words leave a range of 15 − 8 = 7 over a 410-pixel
// travel.
TEST_F(NoteBookList, DroppingTheBallSnapsItToItsRow)
{
    gWordNoteBooks->GetNoteBook(4)->SetItems(FirstNumbers(15));
    Screen->show();
    Screen->btnTestErr->click();
    ASSERT_EQ(Screen->Travel(), 410);
    ASSERT_EQ(Screen->ctlTrack->Max(), 7);

    // Pressing at y 200 jumps to row 3. The ball then stands at that row's place, 3 × 410 / 7 =
    // 175.7 cut to 175, not at the pointer.
    QTest::mousePress(Screen->ctlPrgBg, Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(Screen->ctlTrack->Position(), 3);
    EXPECT_EQ(BallTop(*Screen), 175);
    EXPECT_EQ(English(0), "w4");

    // While the button is held, moving keeps dragging, and the drag clamps at the last row and the
    // bottom of the travel.
    QTest::mouseMove(Screen->ctlPrgBg, QPoint(5, 1000));
    EXPECT_EQ(Screen->ctlTrack->Position(), 7) << "dragged past the bottom";
    EXPECT_EQ(BallTop(*Screen), 410);
    QTest::mouseRelease(Screen->ctlPrgBg, Qt::LeftButton, {}, QPoint(5, 410));
    // Once the button is released, moving no longer changes the position.
    QTest::mouseMove(Screen->ctlPrgBg, QPoint(5, 0));
    EXPECT_EQ(Screen->ctlTrack->Position(), 7) << "moving without the button held";
}

// Notebook index 6 is the untested one: SelectedNoteBook reports it as 7, and its button is
// disabled while it is selected. The first opening ends with notebook 2 selected and the list
// scrolled, and the second opening must reset both.
TEST_F(NoteBookList, EveryOpeningSelectsTheUntestedNoteBookAtItsTop)
{
    gWordNoteBooks->GetNoteBook(6)->SetItems(FirstNumbers(12));
    for (int opening = 0; opening < 2; ++opening) {
        const auto modal = WhenModalOpens([&](QWidget*) {
            EXPECT_EQ(Screen->SelectedNoteBook, 7);
            EXPECT_FALSE(Screen->btnUnTest->isEnabled());
            EXPECT_EQ(Screen->lblNoteBookInfo->Caption(), "未考词汇本   共 12 个单词");
            EXPECT_EQ(Screen->ctlTrack->Position(), 0);
            // Scrolling and choosing another notebook inside the open screen are what the next
            // opening has to undo.
            Screen->btnDown->click();
            Screen->btnNote2->click();
            EXPECT_TRUE(Screen->btnUnTest->isEnabled());
            EXPECT_FALSE(Screen->btnNote2->isEnabled());
            // Exit closes the modal screen so that ShowNoteBooks returns.
            Screen->btnExit->click();
        });
        Screen->ShowNoteBooks();
    }
}

TEST_F(NoteBookList, TabSpaceAndEnterReachTheNoteBooksAndTheStartButton)
{
    gWordNoteBooks->GetNoteBook(1)->SetItems(Texts({5, 6}));
    Screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    // The selected notebook, the untested one, is the disabled one.
    const std::set<QWidget*> reached = testrun::TabWalk(Screen.get());
    // If a control is missing from the walk, its position is printed to help find it.
    for (QWidget* control : std::initializer_list<QWidget*>{Screen->btnNote1, Screen->btnNote2,
             Screen->btnNote3, Screen->btnNote4, Screen->btnTestErr, Screen->btnTestOk, Screen->btnStartTest,
             Screen->btnHelp, Screen->btnExit, Screen->btnMin, Screen->btnClose})
        EXPECT_TRUE(reached.count(control)) << control->pos().x() << "," << control->pos().y();

    Screen->btnNote2->setFocus();
    // Space presses the focused button, which selects notebook index 1, reported as 2.
    QTest::keyClick(Screen->btnNote2, Qt::Key_Space);
    EXPECT_EQ(Screen->SelectedNoteBook, 2);
    Screen->btnStartTest->setFocus();
    // Return on the start button opens the type chooser rather than starting a test at once.
    QTest::keyClick(Screen->btnStartTest, Qt::Key_Return);
    EXPECT_TRUE(Screen->TypeChooser->isVisible());
    Screen->TypeChooser->close();
}

// btnNote3 selects notebook index 2, which holds words 5, 6 and 7. The test window opens modally,
// and the handler removes those words from the untested notebook as the result window would.
TEST_F(NoteBookList, ATestRunsOnTheSelectedNoteBookAndComesBackToTheUntestedOne)
{
    gWordNoteBooks->GetNoteBook(2)->SetItems(Texts({5, 6, 7}));
    Screen->show();
    Screen->btnNote3->click();
    Screen->btnStartTest->click();
    ASSERT_TRUE(Screen->TypeChooser->isVisible());

    int testedNoteBook = -1;
    bool managerHidden = false;
    const auto modal = WhenModalOpens([&](QWidget* window) {
        auto* test = qobject_cast<Tfrm06_TestBase*>(window);
        ASSERT_NE(test, nullptr);
        // Run.NoteBookIndex counts from zero, so the third notebook is 2.
        testedNoteBook = test->Run.NoteBookIndex;
        // The manager must stay hidden while a test runs.
        managerHidden = Screen->isHidden();
        // What the result window does: tested words leave the untested notebook.
        gWordNoteBooks->GetNoteBook(6)->RemoveItems(Texts({5, 6, 7}));
        test->close();
    });
    // Choosing kind 1 starts the test, and this call returns only after the test window has
    // closed.
    Screen->TypeChooser->btnType1Click(Screen->TypeChooser->AALabel2);

    EXPECT_EQ(testedNoteBook, 2);
    EXPECT_TRUE(managerHidden);
    EXPECT_TRUE(Screen->isVisible());
    // Coming back reselects the untested notebook, now without words 5 to 7, so row 4 shows w8
    // after w1 to w4.
    EXPECT_EQ(Screen->SelectedNoteBook, 7);
    EXPECT_EQ(Screen->lblNoteBookInfo->Caption(), QString("未考词汇本   共 %1 个单词").arg(cWordCount - 3));
    EXPECT_EQ(English(4), "w8");
}

// gExitConfirmed is set while the test window is open, so the screen stays hidden on return. The
// flag is cleared afterwards so later tests start without it.
TEST_F(NoteBookList, QuittingFromInsideATestDoesNotShowTheManagerAgain)
{
    Screen->show();
    const auto modal = WhenModalOpens([&](QWidget* window) {
        gExitConfirmed = true;
        window->close();
    });
    Screen->TypeChooser->btnType1Click(Screen->TypeChooser->AALabel2);
    EXPECT_FALSE(Screen->isVisible());
    gExitConfirmed = false;
}

TEST_F(NoteBookList, AnEmptyNoteBookIsRefused)
{
    // Notebook 2 holds sentences but no words; the error notebook words but no sentences;
    // notebook 3 only numbers outside the book.
    gSentenceNoteBooks->GetNoteBook(1)->SetItems(Texts({1, 2}));
    gWordNoteBooks->GetNoteBook(4)->SetItems(Texts({1}));
    gWordNoteBooks->GetNoteBook(2)->SetItems(Texts({0, 999999}));
    gSentenceNoteBooks->GetNoteBook(2)->SetItems(Texts({999999}));
    // Each case names the notebook button to click as a pointer to member. It then either presses
    // the start button (type 0) or sets the chooser's kind and starts directly. By these cases,
    // type 5 is refused for lack of sentences and the other kinds for lack of words.
    const struct {
        TImageButton* Tfrm04_NoteBookList::*Button;
        int ChosenType;  // 0: the start button itself
        const char* Notice;
    } cases[] = {
        {&Tfrm04_NoteBookList::btnNote2, 0, "该笔记本没有单词！"},
        {&Tfrm04_NoteBookList::btnNote2, 1, "该笔记本没有单词！"},
        {&Tfrm04_NoteBookList::btnTestErr, 5, "该笔记本没有例句！"},
        {&Tfrm04_NoteBookList::btnNote3, 0, "该笔记本没有单词！"},
        {&Tfrm04_NoteBookList::btnNote3, 5, "该笔记本没有例句！"},
    };
    Screen->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notice);
        // Answers are cleared and one is queued for each case, so exactly one notice box is
        // recorded and answered.
        Tfrm09_Object::ClearAnswers();
        Tfrm09_Object::QueueAnswer(1);
        (Screen.get()->*c.Button)->click();
        if (c.ChosenType == 0) {
            Screen->btnStartTest->click();
        } else {
            Screen->TypeChooser->ChosenType = c.ChosenType;
            Screen->StartNoteBookTest(Screen->TypeChooser);
        }
        const auto boxes = Tfrm09_Object::AnsweredBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Caption, "提示");
        EXPECT_EQ(boxes[0].Text, c.Notice);
        // A refusal leaves the chooser hidden and the list screen shown.
        EXPECT_FALSE(Screen->TypeChooser->isVisible());
        EXPECT_TRUE(Screen->isVisible());
    }
}

// In global coordinates, the chooser's left edge lies 20 pixels inside the start button's right
// edge, and its bottom lines up with the button's bottom.
TEST_F(NoteBookList, TheKindChooserStandsAtTheStartButtonsBottomRight)
{
    Screen->show();
    Screen->btnStartTest->click();
    const QRect button(Screen->btnStartTest->mapToGlobal(QPoint(0, 0)), Screen->btnStartTest->size());
    const QRect chooser = Screen->TypeChooser->geometry();
    EXPECT_EQ(chooser.left(), button.right() + 1 - 20);
    EXPECT_EQ(chooser.bottom(), button.bottom());
    // Closing the screen hides the chooser too.
    Screen->close();
    EXPECT_FALSE(Screen->TypeChooser->isVisible());
}

}  // namespace
