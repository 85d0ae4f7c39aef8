/*
 * Exercises the test centre window: the Word List number entry, the kind and scope choices, the
 * count and notebook drop lists, the hover mark, keyboard reach, and one whole test from the main
 * menu to the learner's files on disk. The fixture points the global frm01_WordTest at its own
 * Centre for as long as it lives, so code that opens the centre through that global reaches this
 * window. TTestRunFolder supplies the book and stores the tests read. The longest test scripts the
 * chain of modal windows with TScript, pairing each condition on which window is showing with the
 * clicks to make there. It then reloads His.dat, notes2.dat and snotes2.dat to check what the run
 * saved.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "core/store/u09_BussObj_History.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"

using namespace guitest;
using namespace testrun;

namespace {

class TestCentre : public ::testing::Test {
protected:
    TestCentre() { frm01_WordTest = &Centre; }
    // Reset here so nothing later finds the global still pointing at the destroyed Centre.
    ~TestCentre() override { frm01_WordTest = nullptr; }

    // Returns the first visible top-level widget of type T, or nullptr. It finds windows the
    // centre opens by itself, which the test holds no pointer to.
    template <class T> static T* VisibleWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<T*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    TTestRunFolder Run;
    Tfrm01_WordTest Centre;
};

TEST_F(TestCentre, WordListEntryCorrectsItselfAndTakesTwoDigits)
{
    Centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Centre));
    QTest::mouseClick(Centre.btnMode[1], Qt::LeftButton);
    ASSERT_TRUE(Centre.edtWordListIdx->isVisible());
    const struct {
        const char* Typed;
        const char* Shown;
        int Selected;
    } cases[] = {{"0", "1", 1}, {"99", "4", 4}, {"3", "3", 3}};
    for (const auto& c : cases) {
        Centre.edtWordListIdx->clear();
        QTest::keyClicks(Centre.edtWordListIdx, c.Typed);
        EXPECT_EQ(Centre.edtWordListIdx->text(), c.Shown) << c.Typed;
        EXPECT_EQ(Centre.SelectedWordList, c.Selected) << c.Typed;
    }
    // 12 is above the highest list. After the third digit, Return corrects the entry to 4.
    Centre.edtWordListIdx->setText("12");
    Centre.edtWordListIdx->setCursorPosition(2);
    QTest::keyClick(Centre.edtWordListIdx, Qt::Key_3);
    QTest::keyClick(Centre.edtWordListIdx, Qt::Key_Return);
    EXPECT_EQ(Centre.edtWordListIdx->text(), "4");
    // While editing, Backspace may leave the entry empty. It is refilled with 1 only once focus
    // leaves it.
    QTest::keyClick(Centre.edtWordListIdx, Qt::Key_Backspace);
    EXPECT_EQ(Centre.edtWordListIdx->text(), "");
    Centre.btnEnter->setFocus();
    EXPECT_EQ(Centre.edtWordListIdx->text(), "1");
}

TEST_F(TestCentre, EmptyNotebooksAreReportedAndNoTestStarts)
{
    // Notebook 1 holds a word but none of its sentences; notebook 3 only numbers outside the book.
    gWordNoteBooks->GetNoteBook(0)->AddItems(testbook::Texts({20}));
    gWordNoteBooks->GetNoteBook(2)->AddItems(testbook::Texts({0, 999999}));
    Centre.show();
    QTest::mouseClick(Centre.btnMode[2], Qt::LeftButton);
    const struct {
        int Kind;
        int NoteBookLabel;
        const char* Notice;
    } cases[] = {{1, 2, "该笔记本没有单词！"}, {5, 1, "该笔记本没有例句！"}, {1, 3, "该笔记本没有单词！"}};
    for (const auto& c : cases) {
        Tfrm09_Object::ClearAnswers();
        Tfrm09_Object::QueueAnswer(1);
        QTest::mouseClick(Centre.btnType[c.Kind - 1], Qt::LeftButton);
        Centre.AALabel1Click(Centre.NoteBookLabels[c.NoteBookLabel - 1]);
        QTest::mouseClick(Centre.btnEnter, Qt::LeftButton);
        ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1) << c.Kind;
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, QString::fromUtf8(c.Notice));
        EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Caption, "提示");
        EXPECT_EQ(VisibleWindow<Tfrm06_TestBase>(), nullptr);
    }
}

TEST_F(TestCentre, KindAndScopeChoicesShowTheirBoxes)
{
    Centre.show();
    EXPECT_TRUE(Centre.imgComboBox->isVisible());
    QTest::mouseClick(Centre.imgComboBox, Qt::LeftButton);
    EXPECT_TRUE(Centre.ctlComboDown->isVisible());
    // Picking the whole-book entry sets the caption and a Tag of 50, and closes the list. Choosing
    // scope 3 then swaps the count box for the notebook box.
    Centre.Label1Click(Centre.lblFullBook);
    EXPECT_EQ(Centre.labSelCount->Caption(), "考察全书");
    EXPECT_EQ(Centre.labSelCount->Tag(), 50);
    EXPECT_FALSE(Centre.ctlComboDown->isVisible());
    QTest::mouseClick(Centre.btnType[1], Qt::LeftButton);
    EXPECT_EQ(Centre.SelectedType, 2);
    EXPECT_TRUE(Centre.rdoType[1]->isChecked());
    EXPECT_FALSE(Centre.rdoType[0]->isChecked());
    QTest::mouseClick(Centre.btnMode[2], Qt::LeftButton);
    EXPECT_TRUE(Centre.OleNoteBookSel->isVisible());
    EXPECT_FALSE(Centre.imgComboBox->isVisible());
    // The hover mark stands beside an option that is not chosen.
    Centre.btnType1MouseMove(1);
    EXPECT_TRUE(Centre.OleGif->isVisible());
    // The mark is placed at the radio's position offset by (8, 6).
    EXPECT_EQ(Centre.OleGif->pos(), Centre.rdoType[0]->pos() + QPoint(8, 6));
    Centre.btnType1MouseMove(2);
    EXPECT_FALSE(Centre.OleGif->isVisible());
}

TEST_F(TestCentre, EveryCountOfTheListShowsWholeAndTakesAClick)
{
    Centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Centre));
    // Each pass reopens the list, because a click on an entry closes it.
    for (TAALabel* count : Centre.CountLabels) {
        SCOPED_TRACE(count->Caption().toStdString());
        QTest::mouseClick(Centre.imgComboBox, Qt::LeftButton);
        ASSERT_TRUE(Centre.ctlComboDown->isVisible());
        // Inside its list and inside the window, and nothing covers it.
        const QRect inWindow(count->mapTo(&Centre, QPoint(0, 0)), count->size());
        EXPECT_TRUE(Centre.ctlComboDown->rect().contains(count->geometry()));
        EXPECT_TRUE(Centre.rect().contains(inWindow));
        // childAt at the label's centre must return the label itself, so no sibling overlaps it
        // there.
        EXPECT_EQ(Centre.childAt(inWindow.center()), count);
        QTest::mouseClick(count, Qt::LeftButton);
        EXPECT_EQ(Centre.labSelCount->Caption(), count->Caption());
        EXPECT_FALSE(Centre.ctlComboDown->isVisible());
    }
    // The last label in CountLabels is the whole-book entry, so the loop ends on the same Tag 50
    // as picking that entry directly.
    EXPECT_EQ(Centre.labSelCount->Tag(), 50);
}

TEST_F(TestCentre, TheHoverMarkFollowsTheMouseAndNeverCoversTheChosenOption)
{
    Centre.show();
    // Sends a raw move event at (5, 5) in the control's own coordinates, with no button held, so
    // the hover handling runs without a real cursor.
    auto moveOver = [](QWidget* control) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    };
    const QPoint besideKind2 = Centre.rdoType[1]->pos() + QPoint(8, 6);
    moveOver(Centre.btnType[1]);
    EXPECT_TRUE(Centre.OleGif->isVisible());
    EXPECT_EQ(Centre.OleGif->pos(), besideKind2);

    QTest::mouseClick(Centre.btnType[1], Qt::LeftButton);
    EXPECT_FALSE(Centre.OleGif->isVisible()) << "chosen under the mouse";
    moveOver(Centre.btnType[1]);
    EXPECT_FALSE(Centre.OleGif->isVisible()) << "moving on the chosen option";

    // Hovering the radio itself counts like hovering its caption. Moving onto the background hides
    // the mark.
    moveOver(Centre.rdoMode[2]);
    EXPECT_TRUE(Centre.OleGif->isVisible());
    EXPECT_EQ(Centre.OleGif->pos(), Centre.rdoMode[2]->pos() + QPoint(8, 6));
    moveOver(Centre.imgBg);
    EXPECT_FALSE(Centre.OleGif->isVisible());

    // Chosen by the keyboard while the mouse rests on another option: the mark stays there.
    moveOver(Centre.btnType[3]);
    // click() selects without moving the pointer, so btnType[3] is still the hovered option. The
    // mark hides only once that option is itself chosen.
    Centre.btnType[4]->click();
    EXPECT_TRUE(Centre.OleGif->isVisible());
    Centre.btnType[3]->click();
    EXPECT_FALSE(Centre.OleGif->isVisible());
}

TEST_F(TestCentre, TheListsOpenAtTheChosenEntryAndTheArrowsWalkThem)
{
    Centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Centre));
    Centre.imgComboBox->setFocus();
    // Return opens the list with focus on the entry for the current count, which is the first one
    // at start.
    QTest::keyClick(Centre.imgComboBox, Qt::Key_Return);
    ASSERT_TRUE(Centre.ctlComboDown->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Centre.CountLabels[0]);
    // Twelve presses are more than the list holds, so focus stops on the last entry.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Centre.lblFullBook) << "stops at the last entry";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    guitest::SaveScreenshot(Centre, "keys_testcentre_counts.png");
    // One step up from the last entry is the one captioned 200. Return picks it and hands focus
    // back to the combo box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Centre.labSelCount->Caption(), "200");
    EXPECT_EQ(QApplication::focusWidget(), Centre.imgComboBox);

    // Space reopens the list on the chosen entry, CountLabels[7]. Escape closes it and keeps the
    // earlier pick.
    QTest::keyClick(Centre.imgComboBox, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), Centre.CountLabels[7]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Centre.ctlComboDown->isVisible());
    EXPECT_EQ(Centre.labSelCount->Caption(), "200");
    EXPECT_EQ(QApplication::focusWidget(), Centre.imgComboBox);

    // Choosing scope 3 moves focus to the notebook box. Its list opens on label index 6, and one
    // Up followed by Space picks the notebook whose Tag is 6.
    Centre.btnMode[2]->click();
    ASSERT_EQ(QApplication::focusWidget(), Centre.OleNoteBookSel);
    QTest::keyClick(Centre.OleNoteBookSel, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Centre.NoteBookLabels[6]) << "the untested notebook";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Centre.labSelNote->Caption(), "过关词汇本");
    EXPECT_EQ(Centre.labSelNote->Tag(), 6);
}

TEST_F(TestCentre, TheWordListEntryEditsLikeAnEntry)
{
    // More Word Lists than two digits reach, so no correction interferes.
    for (int list = gWordList->Count(); list < 120; ++list)
        testbook::AddWordList(*gWordList, 1, 2);
    Centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Centre));
    Centre.btnMode[1]->click();
    for (const TEntryCase& c : EntryCases())
        EXPECT_EQ(Edit(Centre.edtWordListIdx, c), c.Shown) << c.Name;
    // A third digit is refused, leaving 12, and the selection follows the text.
    EXPECT_EQ(Edit(Centre.edtWordListIdx, {"a third digit", "12", {{Qt::Key_7, {}}}, ""}), "12");
    EXPECT_EQ(Centre.SelectedWordList, 12);
}

TEST_F(TestCentre, EveryRadioStandsLevelWithItsCaption)
{
    auto level = [](const QWidget* radio, const QWidget* caption) {
        // Level means the two vertical centres are at most one pixel apart.
        return std::abs(radio->geometry().center().y() - caption->geometry().center().y()) <= 1;
    };
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(level(Centre.rdoType[k], Centre.btnType[k])) << "kind " << k + 1;
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(level(Centre.rdoMode[s], Centre.btnMode[s])) << "scope " << s + 1;
}

TEST_F(TestCentre, TabSpaceAndEnterReachEveryControl)
{
    Centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Centre));
    // TabWalk collects the widgets focus visits. Failures print the class name and position, which
    // tells controls of the same class apart.
    std::set<QWidget*> reached = TabWalk(&Centre);
    std::vector<QWidget*> expected = {
        Centre.imgComboBox, Centre.btnEnter, Centre.btnHelp, Centre.btnExit, Centre.btnMin, Centre.btnClose};
    expected.insert(expected.end(), Centre.rdoType.begin(), Centre.rdoType.end());
    expected.insert(expected.end(), Centre.btnType.begin(), Centre.btnType.end());
    expected.insert(expected.end(), Centre.rdoMode.begin(), Centre.rdoMode.end());
    expected.insert(expected.end(), Centre.btnMode.begin(), Centre.btnMode.end());
    for (QWidget* control : expected)
        EXPECT_TRUE(reached.count(control))
            << control->metaObject()->className() << " " << control->pos().x() << "," << control->pos().y();

    // Space on a radio and Return on its caption both select that kind.
    Centre.rdoType[2]->setFocus();
    QTest::keyClick(Centre.rdoType[2], Qt::Key_Space);
    EXPECT_EQ(Centre.SelectedType, 3);
    Centre.btnType[1]->setFocus();
    QTest::keyClick(Centre.btnType[1], Qt::Key_Return);
    EXPECT_EQ(Centre.SelectedType, 2);
    Centre.imgComboBox->setFocus();
    QTest::keyClick(Centre.imgComboBox, Qt::Key_Return);
    ASSERT_TRUE(Centre.ctlComboDown->isVisible());
    // While the count list is open, its labels join the tab order. Space on one picks it and
    // closes the list.
    reached = TabWalk(&Centre);
    EXPECT_TRUE(reached.count(Centre.CountLabels[3]));
    Centre.CountLabels[3]->setFocus();
    QTest::keyClick(Centre.CountLabels[3], Qt::Key_Space);
    EXPECT_EQ(Centre.labSelCount->Tag(), 80);
    EXPECT_FALSE(Centre.ctlComboDown->isVisible());
    Tfrm09_Object::ClearAnswers();
    QTest::keyClick(&Centre, Qt::Key_F1);
    // F1 reaches help through the launcher fake, which records the page name.
    EXPECT_EQ(Run.Folder->Launcher.HelpPages, std::vector<std::string>{"frmTestCenter.htm"});
}

// Main menu → test centre → kind 1 on Word List 3 → four picks → hand-in → two wrong words
// into 笔记本2 → close → exit, then the learner's files as they are on disk.
TEST_F(TestCentre, TheRoadOfOneTest)
{
    // A real main window whose test-centre opener shows the fixture's Centre modally, through the
    // global set in the constructor. The clear button starts disabled because no history exists
    // yet.
    Tfrm00_Main main;
    main.SetScreenOpener(cCmdTestCenter, [] { frm01_WordTest->ShowModal(); });
    main.InitMainWindow();
    main.show();
    ASSERT_FALSE(main.btnDelHistory->isEnabled());

    Tfrm02_Type1* test = nullptr;
    std::vector<int> wrongWords;
    std::vector<int> rightWords;
    // Steps are registered in the order the road takes them: centre, test window, result window,
    // test window again, centre again.
    TScript script;
    script.When([&] { return Showing(&Centre); },
        [&] {
            QTest::mouseClick(Centre.btnType[0], Qt::LeftButton);
            QTest::mouseClick(Centre.btnMode[1], Qt::LeftButton);
            Centre.edtWordListIdx->selectAll();
            QTest::keyClicks(Centre.edtWordListIdx, "3");
            Centre.btnEnter->setFocus();
            QTest::keyClick(Centre.btnEnter, Qt::Key_Return);
        });
    // The condition also keeps the window it found in test, for the steps that come later.
    script.When([&] { return (test = VisibleWindow<Tfrm02_Type1>()) != nullptr; },
        [&] {
            EXPECT_FALSE(Centre.isVisible());
            EXPECT_EQ(test->edtGrpIdx1->text(), "1");
            EXPECT_EQ(test->labGrpCount->Caption(), "1");
            EXPECT_EQ(test->labTime->Caption(), "0 0  :  0 0");
            QTest::mouseClick(test->btnTestStart, Qt::LeftButton);
            ASSERT_EQ(test->Questions->Count(), 4);
            // Questions 1 and 3 right, 2 and 4 wrong.
            for (int q = 0; q < 4; ++q) {
                const TQuestionItem2* item = test->Questions->Item(q);
                const auto right = std::find(item->Options.begin(), item->Options.end(), item->ItemId);
                // The pick is the index of the right option plus one on odd questions, wrapped by
                // % 4. For example, a right option at index 3 gives 4 % 4 = 0, a wrong one. So
                // questions 0 and 2 are answered right and questions 1 and 3 wrong.
                const int choice = static_cast<int>(right - item->Options.begin()) + (q % 2 ? 1 : 0);
                QTest::mouseClick(test->ChoiceButtons[q][choice % 4], Qt::LeftButton, {}, QPoint(6, 10));
                (q % 2 ? wrongWords : rightWords).push_back(item->ItemId);
            }
            // One answer for the hand-in question that the next-page button raises on the last
            // page.
            Tfrm09_Object::QueueAnswer(1);
            QTest::mouseClick(test->btnNextPage, Qt::LeftButton);
        });
    script.When([&] { return Showing(frm03_ResultChinese); },
        [&] {
            Tfrm03_ResultChinese& result = *frm03_ResultChinese;
            EXPECT_FALSE(test->isVisible());
            EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, cHandInQuestion);
            EXPECT_EQ(result.lblTestInfo->Caption(), "WL3 第1组 共4题 答对2题 答错2题 成绩50");
            // Rows whose question label is red are the wrong ones. Ticking them and adding to
            // btnNote2 adds the two wrong words, as the notice confirms.
            for (int row = 0; row < 4; ++row)
                if (result.QuestionLabels[row]->FontColor() == QColor(255, 0, 0))
                    QTest::mouseClick(result.RowCheckBoxes[row], Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(result.btnAddToNote, Qt::LeftButton);
            ASSERT_TRUE(result.NoteBookChooser->isVisible());
            Tfrm09_Object::QueueAnswer(1);
            QTest::mouseClick(result.NoteBookChooser->btnNote2, Qt::LeftButton);
            EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().last().Text, "此次共添加 2 个单词");
            QTest::mouseClick(result.btnExit, Qt::LeftButton);
        });
    // After the result window closes, the test window must be back at its start: clock zeroed,
    // start enabled, group 1.
    script.When([&] { return Showing(test) && !Showing(frm03_ResultChinese); },
        [&] {
            EXPECT_EQ(test->labTime->Caption(), "0 0  :  0 0");
            EXPECT_TRUE(test->btnTestStart->isEnabled());
            EXPECT_EQ(test->edtGrpIdx1->text(), "1");
            QTest::mouseClick(test->btnExit, Qt::LeftButton);
        });
    script.When([&] { return Showing(&Centre); },
        [&] {
            EXPECT_EQ(Centre.SelectedWordList, 3);
            EXPECT_TRUE(Centre.rdoMode[1]->isChecked());
            QTest::mouseClick(Centre.btnExit, Qt::LeftButton);
        });
    // Starting the command runs the whole chain of modal windows. script.Done() afterwards checks
    // that the scripted steps ran.
    main.ctlFlashFSCommand("FSCommand", cCmdTestCenter);

    ASSERT_TRUE(script.Done());
    // The run's history record now enables the clear button.
    EXPECT_TRUE(main.btnDelHistory->isEnabled());
    EXPECT_EQ(VisibleWindow<Tfrm02_Type1>(), nullptr);

    const fs::path data = Run.Folder->Data();
    // Reloaded from disk rather than taken from the globals, so these checks cover what was saved.
    TTestHistoryPackage history;
    ASSERT_TRUE(history.LoadFromFile((data / "His.dat").string()));
    ASSERT_EQ(history.Count(), 1);
    const auto record = history.GetItem(0);
    EXPECT_EQ(record->GetTestType(), 1);
    EXPECT_EQ(record->GetQuestionCount(), 4);
    EXPECT_EQ(record->GetRightCount(), 2);
    EXPECT_EQ(record->GetWrongCount(), 2);
    EXPECT_EQ(record->GetUnansweredCount(), 0);
    EXPECT_EQ(record->GetScore(), 50);
    EXPECT_EQ(record->GetScopeText(), "WL3 第1组");

    auto texts = [](const std::vector<int>& numbers) {
        TTextList list;
        for (int n : numbers)
            list.push_back(std::to_string(n));
        return list;
    };
    // The sentences expected in a sentence notebook: each word's sentences from gWordSenCross, in
    // word order.
    auto sentencesOf = [](const std::vector<int>& words) {
        TTextList list;
        for (int word : words)
            for (const std::string& sentence : gWordSenCross->GetSentenceList(word))
                list.push_back(sentence);
        return list;
    };
    TNoteBookList2 words;
    ASSERT_TRUE(words.LoadFromFile((data / "notes2.dat").string()));
    // Besides the notebook chosen at index 1, index 4 receives the wrong words and index 5 the
    // right ones, in both the word and the sentence notebooks. Index 6 holds 46 words and no
    // sentences.
    EXPECT_EQ(words.GetNoteBook(1)->Items(), texts(wrongWords));
    EXPECT_EQ(words.GetNoteBook(4)->Items(), texts(wrongWords));
    EXPECT_EQ(words.GetNoteBook(5)->Items(), texts(rightWords));
    EXPECT_EQ(words.GetNoteBook(6)->Count(), 46);
    TNoteBookList2 sentences;
    ASSERT_TRUE(sentences.LoadFromFile((data / "snotes2.dat").string()));
    EXPECT_EQ(sentences.GetNoteBook(1)->Items(), sentencesOf(wrongWords));
    EXPECT_EQ(sentences.GetNoteBook(4)->Items(), sentencesOf(wrongWords));
    EXPECT_EQ(sentences.GetNoteBook(5)->Items(), sentencesOf(rightWords));
    EXPECT_EQ(sentences.GetNoteBook(6)->Count(), 0);
}

}  // namespace
