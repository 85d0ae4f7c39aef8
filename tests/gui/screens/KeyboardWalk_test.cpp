// The whole program by keys alone: main window → test centre → a test → result → a notebook
// → notebook manager → history → exit. Every key goes to whatever has the focus, as a
// keyboard would send it; the message boxes are answered by keys too.
#include <QTest>
#include <gtest/gtest.h>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/MenuPanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinMessageBox.h"
#include "gui/kit/TrackBar.h"

using namespace guitest;
using namespace testrun;

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // With no focus widget the key goes to the active window, as a keyboard would send it.
    QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes the key " << key;
    QTest::keyClick(target, key, modifiers);
}

// Tab until the control has the focus; a control Tab never reaches fails the test.
void TabTo(QWidget* control)
{
    // Sixty presses bound the walk, so a control outside the Tab order ends the loop instead of
    // cycling for ever.
    for (int presses = 0; presses < 60 && Focused() != control; ++presses)
        Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), control) << "Tab does not reach " << control->metaObject()->className() << " at "
                                  << control->x() << "," << control->y();
}

bool Active(const QWidget* window)
{
    // Visible alone is not enough: the window must also be active, where the keys go.
    return window && window->isVisible() && QApplication::activeWindow() == window;
}

bool BoxAsking(const char* text)
{
    // The message box shared by the dialog service; it counts only while active and showing
    // exactly the given text.
    TSkinMessageBox* box = frm09_Object->Dialog();
    return Active(box) && box->Text() == QString::fromUtf8(text);
}

Tfrm02_Type1* TestWindow()
{
    // The centre creates the test window itself, so it is found among the visible top-level
    // widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* test = dynamic_cast<Tfrm02_Type1*>(window); test && test->isVisible())
            return test;
    return nullptr;
}

// The main window with the three screens its menu opens, on a folder of its own.
struct TScreens {
    TScreens()
    {
        frm01_WordTest = &Centre;
        // Each menu command opens its screen modally from inside the main window's handler.
        Main.SetScreenOpener(cCmdTestCenter, [this] { Centre.ShowModal(); });
        Main.SetScreenOpener(cCmdNoteList, [this] { NoteBooks.ShowNoteBooks(); });
        Main.SetScreenOpener(cCmdTestHistory, [this] { History.ShowHistory(); });
        Main.InitMainWindow();
    }
    ~TScreens()
    {
        frm01_WordTest = nullptr;
        ForgetQuitRequest();
    }

    // Members are built in declaration order, so the run folder exists before any screen and is
    // destroyed after them all.
    TTestRunFolder Run;
    Tfrm01_WordTest Centre;
    Tfrm04_NoteBookList NoteBooks;
    Tfrm04_TestHistory History;
    Tfrm00_Main Main;
};

// Back on the main window after the history, out of the program by keys; the script runs to
// its end.
void ExitByKeys(TScript& script, TScreens& screens)
{
    script.When([&] { return Active(&screens.Main) && !screens.History.isVisible(); },
        [&] {
            // Exit is reached by Tab from wherever the focus stands after the history closes.
            TabTo(screens.Main.btnExit);
            Press(Qt::Key_Return);
        });
    script.When([] { return BoxAsking("确实要退出本软件吗？"); }, [] { Press(Qt::Key_Return); });
    screens.Main.show();
    // The main window is shown non-modally, so the test waits up to 120000 ms for the script and
    // the exit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.Done() && !screens.Main.isVisible(); }, 120000));
}

TEST(KeyboardWalk, EveryScreenByKeysAlone)
{
    TScreens screens;
    Tfrm01_WordTest& centre = screens.Centre;
    Tfrm04_NoteBookList& noteBooks = screens.NoteBooks;
    Tfrm04_TestHistory& history = screens.History;
    Tfrm00_Main& main = screens.Main;
    // The menu item expected to hold the focus whenever the main window is active.
    TImageButton* menuTestCentre = main.ctlFlash->Item(cCmdTestCenter);

    Tfrm02_Type1* test = nullptr;
    Tfrm05_ResultBase& result = *frm03_ResultChinese;
    std::int32_t tickedWord = 0;
    TScript script;
    script.When([&] { return Active(&main); },
        [&] {
            EXPECT_EQ(Focused(), menuTestCentre);
            guitest::SaveScreenshot(main, "keys_main.png");
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&centre); },
        [&] {
            TabTo(centre.btnMode[1]);
            // Space on the second mode button moves the focus into the word-list field.
            Press(Qt::Key_Space);
            EXPECT_EQ(Focused(), centre.edtWordListIdx);
        });
    script.Then([&] {
        // Ctrl+A selects the field's text, so typing 3 replaces it and chooses word list 3.
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_3);
        EXPECT_EQ(centre.SelectedWordList, 3);
        TabTo(centre.btnEnter);
        Press(Qt::Key_Return);
    });
    script.When([&] { return Active(test = TestWindow()); },
        [&] {
            TabTo(test->btnTestStart);
            Press(Qt::Key_Return);
            ASSERT_EQ(test->Questions->Count(), 4);
            // On the first choice, its focus mark shown and nothing picked.
            EXPECT_EQ(Focused(), test->ChoiceButtons[0][0]);
            EXPECT_FALSE(test->ChoiceButtons[0][0]->isChecked());
            guitest::SaveScreenshot(*test, "keys_type1_started.png");
            // Space on the focused first choice picks it, so the question's answer is that option.
            Press(Qt::Key_Space);
            EXPECT_EQ(test->Questions->Item(0)->ChosenId, test->Questions->Item(0)->Options[0]);
            TabTo(test->btnNextPage);
            Press(Qt::Key_Return);
        });
    script.When([] { return BoxAsking(cHandInQuestion); }, [] { Press(Qt::Key_Return); });
    script.When([&] { return Active(&result); },
        [&] {
            EXPECT_EQ(Focused(), result.RowCheckBoxes[0]);
            guitest::SaveScreenshot(result, "keys_result.png");
            Press(Qt::Key_Space);
            // The ticked row's word is remembered to check the notebook it is added to.
            tickedWord = result.Questions->ViewItem(0)->ItemId;
            TabTo(result.btnAddToNote);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(result.NoteBookChooser); },
        [&] {
            EXPECT_EQ(Focused(), result.NoteBookChooser->btnNote1);
            // Down from the first notebook moves to the second, which the later check expects to
            // hold the word.
            Press(Qt::Key_Down);
            Press(Qt::Key_Return);
        });
    script.When([] { return BoxAsking("此次共添加 1 个单词"); }, [] { Press(Qt::Key_Return); });
    script.When([&] { return Active(&result); },
        [&] {
            EXPECT_EQ(testbook::Members(*gWordNoteBooks, 2), testbook::Texts({tickedWord}));
            TabTo(result.btnExit);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(test) && !result.isVisible(); },
        [&] {
            EXPECT_EQ(Focused(), test->btnTestStart);
            guitest::SaveScreenshot(*test, "keys_type1_after_result.png");
            TabTo(test->btnExit);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&centre); },
        [&] {
            TabTo(centre.btnExit);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&main); },
        [&] {
            EXPECT_EQ(Focused(), menuTestCentre);
            // The test just handed in left a history record, so deleting history is offered.
            EXPECT_TRUE(main.btnDelHistory->isEnabled());
            // Two Rights move from the test centre item to the notebook list item.
            Press(Qt::Key_Right);
            Press(Qt::Key_Right);
            EXPECT_EQ(Focused(), main.ctlFlash->Item(cCmdNoteList));
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&noteBooks); },
        [&] {
            EXPECT_EQ(noteBooks.SelectedNoteBook, 7);
            // End and Home move the track bar to its ends; a maximum above zero shows there are
            // pages to move through.
            Press(Qt::Key_End);
            EXPECT_EQ(noteBooks.ctlTrack->Position(), noteBooks.ctlTrack->Max());
            EXPECT_GT(noteBooks.ctlTrack->Max(), 0);
            Press(Qt::Key_Home);
            EXPECT_EQ(noteBooks.ctlTrack->Position(), 0);
            TabTo(noteBooks.btnExit);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&main) && !noteBooks.isVisible(); },
        [&] {
            // One Left from the notebook list reaches the history item, so history lies between
            // the two in the menu's key order.
            Press(Qt::Key_Left);
            EXPECT_EQ(Focused(), main.ctlFlash->Item(cCmdTestHistory));
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&history); },
        [&] {
            // The single record fills row 0 and leaves row 1 hidden.
            EXPECT_TRUE(history.RowLabels[0][0]->isVisible());
            EXPECT_FALSE(history.RowLabels[0][1]->isVisible());
            TabTo(history.btnExit);
            Press(Qt::Key_Return);
        });
    ExitByKeys(script, screens);
    EXPECT_EQ(gTestHistory->Count(), 1);
}

// Esc leaves every screen that holds nothing unsaved, closing an open list first, and a test
// window once its test is handed in; a test under way stays.
TEST(KeyboardWalk, EscLeavesEveryScreenThatHoldsNothingUnsaved)
{
    TScreens screens;
    Tfrm01_WordTest& centre = screens.Centre;
    Tfrm04_NoteBookList& noteBooks = screens.NoteBooks;
    Tfrm04_TestHistory& history = screens.History;
    Tfrm00_Main& main = screens.Main;

    Tfrm02_Type1* test = nullptr;
    Tfrm05_ResultBase& result = *frm03_ResultChinese;
    TScript script;
    script.When([&] { return Active(&main); }, [&] { Press(Qt::Key_Return); });
    script.When([&] { return Active(&centre); },
        [&] {
            // Opening the drop-down list first checks that Esc closes only the list.
            QTest::mouseClick(centre.imgComboBox, Qt::LeftButton);
            ASSERT_TRUE(centre.ctlComboDown->isVisible());
            Press(Qt::Key_Escape);
            EXPECT_FALSE(centre.ctlComboDown->isVisible());
            EXPECT_TRUE(centre.isVisible()) << "the first Esc closes the list only";
            TabTo(centre.btnMode[1]);
            Press(Qt::Key_Space);
            Press(Qt::Key_A, Qt::ControlModifier);
            Press(Qt::Key_3);
            TabTo(centre.btnEnter);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(test = TestWindow()); },
        [&] {
            TabTo(test->btnTestStart);
            Press(Qt::Key_Return);
            // Esc during an unanswered test must not leave it.
            Press(Qt::Key_Escape);
            EXPECT_TRUE(test->isVisible()) << "a test under way stays";
            TabTo(test->btnNextPage);
            Press(Qt::Key_Return);
        });
    script.When([] { return BoxAsking(cHandInQuestion); }, [] { Press(Qt::Key_Return); });
    script.When([&] { return Active(&result); }, [] { Press(Qt::Key_Escape); });
    // After the result, the handed-in test window is left by Esc.
    script.When([&] { return Active(test) && !result.isVisible(); }, [] { Press(Qt::Key_Escape); });
    script.When([&] { return Active(&centre); }, [] { Press(Qt::Key_Escape); });
    script.When([&] { return Active(&main) && !centre.isVisible(); },
        [&] {
            Press(Qt::Key_Right);
            Press(Qt::Key_Right);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&noteBooks); }, [] { Press(Qt::Key_Escape); });
    script.When([&] { return Active(&main) && !noteBooks.isVisible(); },
        [&] {
            Press(Qt::Key_Left);
            Press(Qt::Key_Return);
        });
    script.When([&] { return Active(&history); }, [] { Press(Qt::Key_Escape); });
    ExitByKeys(script, screens);
    // Only the one handed-in test is recorded; the Esc presses saved nothing more.
    EXPECT_EQ(gTestHistory->Count(), 1);
}

}  // namespace
