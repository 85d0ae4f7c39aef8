/*
 * Exercises two popups, Tfrm05_SelType and Tfrm05_SelNoteBook. The first offers kinds as labels
 * tagged 1 to 5. The second offers four notebook buttons built from pictures written into a
 * temporary program folder. Each fixture installs a callback that appends the chosen value to
 * Chosen and calls Popup() in its constructor, so every test begins with a visible popup. Tests
 * drive the popups by mouse clicks, mouse moves and key presses, then compare Chosen, the Chosen…
 * field and visibility. A choice hides the popup and fires the callback once, while Esc or a
 * background click hides it with nothing recorded.
 */
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/screens/u05_SelType.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"

using namespace guitest;

namespace {

// Keys pressed on a popup and what they choose.
struct TKeyCase {
    // Sent one by one, in this order, through QTest::keyClick.
    std::vector<Qt::Key> Keys;
    // The values the callback must have recorded after the keys, in order; an empty list means the
    // keys closed the popup without any choice.
    std::vector<int> Chosen;
};

class SelType : public ::testing::Test {
protected:
    SelType()
    {
        // The callback asserts the popup is already hidden when it runs, so the popup hides itself
        // before it reports the choice.
        Popup.OnTypeChosen = [this](Tfrm05_SelType* chooser) {
            EXPECT_FALSE(chooser->isVisible());
            Chosen.push_back(chooser->ChosenType);
        };
        Popup.Popup();
    }

    // Scans every TAALabel child for the one whose Tag equals kind; returns nullptr when none
    // matches, which callers assert against before clicking.
    TAALabel* LabelOfKind(int kind)
    {
        for (TAALabel* label : Popup.findChildren<TAALabel*>())
            if (label->Tag() == kind)
                return label;
        return nullptr;
    }

    TProgramFolder Folder;
    QWidget Opener;
    // Built after Opener and, being a member, destroyed before it, so the parent never deletes a
    // child that is still a member object.
    Tfrm05_SelType Popup{&Opener};
    // Each ChosenType delivered to OnTypeChosen, in call order.
    std::vector<int> Chosen;
};

TEST_F(SelType, EachLabelChoosesItsKindOnce)
{
    // Indexed by kind; slot 0 only keeps captions[kind] in line with the tags 1 to 5.
    const char* captions[] = {"", "看英文选中文", "看中文选英文", "听音选中文", "单词拼写", "填写句子"};
    for (int kind = 1; kind <= 5; ++kind) {
        Chosen.clear();
        // Reopened for each kind because the previous click hid the popup.
        Popup.Popup();
        TAALabel* label = LabelOfKind(kind);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), captions[kind]);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 10));
        EXPECT_EQ(Popup.ChosenType, kind);
        EXPECT_EQ(Chosen, std::vector<int>{kind});
    }
    // Tags do not follow widget names: AALabel2 carries kind 1 and AALabel1 kind 2.
    EXPECT_EQ(Popup.AALabel2->Tag(), 1);
    EXPECT_EQ(Popup.AALabel1->Tag(), 2);
    EXPECT_EQ(Popup.AALabel5->geometry(), QRect(40, 124, 100, 20));
}

TEST_F(SelType, EscAndBackgroundCloseWithoutAChoice)
{
    QTest::keyClick(&Popup, Qt::Key_Escape);
    EXPECT_FALSE(Popup.isVisible());
    EXPECT_EQ(Popup.ChosenType, 0);

    Popup.Popup();
    // The click goes to the popup widget itself at a point outside the labels, so it counts as
    // background.
    QTest::mouseClick(&Popup, Qt::LeftButton, {}, QPoint(10, 160));
    EXPECT_FALSE(Popup.isVisible());
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(SelType, PopupAgainResetsTheChoice)
{
    // Picks kind 4, which hides the popup; the following Popup() must show it again with
    // ChosenType back at 0.
    QTest::mouseClick(LabelOfKind(4), Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(Popup.ChosenType, 4);
    Popup.Popup();
    EXPECT_TRUE(Popup.isVisible());
    EXPECT_EQ(Popup.ChosenType, 0);
}

TEST_F(SelType, OnlyTheLabelUnderTheMouseIsBlue)
{
    // The mouse passes over label 1 and then label 3, so only label 3 should remain blue and label
    // 1 must have gone back to black.
    for (int kind : {1, 3}) {
        QMouseEvent move(
            QEvent::MouseMove, QPointF(20, 5), QPointF(20, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(LabelOfKind(kind), &move);
    }
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(LabelOfKind(kind)->FontColor(), kind == 3 ? QColor(0, 0, 255) : QColor(Qt::black)) << kind;
}

TEST_F(SelType, TheKeysMarkAndChooseAKind)
{
    // Traces: Return alone gives 1, so the mark starts on kind 1; two Downs reach 3; six Downs
    // stop at 5 rather than wrapping; Down then two Ups stop at 1; a digit chooses its kind at
    // once; the out-of-range digits 7 and 0 are ignored and Esc closes with no choice.
    const TKeyCase cases[] = {
        {{Qt::Key_Return}, {1}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, {3}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space},
            {5}},
        {{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, {1}},
        {{Qt::Key_4}, {4}},
        {{Qt::Key_7, Qt::Key_0, Qt::Key_Escape}, {}},
    };
    for (const auto& c : cases) {
        Chosen.clear();
        Popup.Popup();
        for (Qt::Key key : c.Keys)
            QTest::keyClick(&Popup, key);
        EXPECT_EQ(Chosen, c.Chosen) << c.Keys.size() << " keys";
        EXPECT_FALSE(Popup.isVisible());
    }
    // The mark shows where Enter goes, and the mouse moves the same mark.
    Popup.Popup();
    // After one Down the mark sits on kind 2, shown in blue.
    QTest::keyClick(&Popup, Qt::Key_Down);
    EXPECT_EQ(LabelOfKind(2)->FontColor(), QColor(0, 0, 255));
    QMouseEvent move(
        QEvent::MouseMove, QPointF(20, 5), QPointF(20, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Hovering kind 4 moves the same mark, so kind 2 goes black and the next Up starts from 4,
    // which gives 3.
    QCoreApplication::sendEvent(LabelOfKind(4), &move);
    EXPECT_EQ(LabelOfKind(2)->FontColor(), QColor(Qt::black));
    Chosen.clear();
    QTest::keyClick(&Popup, Qt::Key_Up);
    QTest::keyClick(&Popup, Qt::Key_Return);
    EXPECT_EQ(Chosen, std::vector<int>{3});
}

TEST_F(SelType, IsAShapedToolWindowOnTop)
{
    EXPECT_TRUE(Popup.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Popup.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Popup.mask().isEmpty());
    // The mask is not the full rectangle: the corner (0, 0) lies outside it and (90, 80) lies
    // inside.
    EXPECT_FALSE(Popup.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(Popup.mask().contains(QPoint(90, 80)));
}

class SelNoteBook : public ::testing::Test {
protected:
    SelNoteBook()
    {
        // A 270 by 190 magenta picture with a light green field inset by 10 pixels; the tests
        // expect the magenta frame to fall outside the window mask.
        QImage picture = Filled(270, 190, QColor(0xFF, 0x00, 0xFF));
        for (int y = 10; y < 180; ++y)
            for (int x = 10; x < 260; ++x)
                picture.setPixelColor(x, y, QColor(220, 240, 220));
        WritePicture(Folder.Pic() / "img" / "popup.bmp", picture);
        // Writes cusnote1 to cusnote4 in the nor, on and down folders at 90 by 40, with the down
        // state darker; the data is PNG even though the names end in .gif.
        for (int n = 1; n <= 4; ++n)
            for (const char* state : {"nor", "on", "down"})
                WritePicture(Folder.Pic() / state / ("cusnote" + std::to_string(n) + ".gif"),
                    Filled(90, 40, state == std::string("down") ? Qt::darkGreen : Qt::green), "PNG");
        // Built here rather than as a plain member so that it is constructed only after the
        // pictures above exist.
        Popup = std::make_unique<Tfrm05_SelNoteBook>(&Opener);
        Popup->OnNoteBookChosen = [this](Tfrm05_SelNoteBook* chooser) {
            Chosen.push_back(chooser->ChosenNoteBook);
        };
        Popup->Popup();
    }

    TProgramFolder Folder;
    QWidget Opener;
    std::unique_ptr<Tfrm05_SelNoteBook> Popup;
    std::vector<int> Chosen;
};

// Size comes from popup.bmp. Button 3 takes its position and size from fixed layout and its
// picture. With no dis picture written, the disabled state shows the pressed picture.
TEST_F(SelNoteBook, TakesItsPicturesAndShape)
{
    EXPECT_EQ(Popup->size(), QSize(270, 190));
    EXPECT_FALSE(Popup->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(Popup->mask().contains(QPoint(20, 20)));
    EXPECT_EQ(Popup->btnNote3->pos(), QPoint(60, 130));
    EXPECT_EQ(Popup->btnNote3->size(), QSize(90, 40));
    EXPECT_EQ(
        Popup->btnNote3->Picture(TButtonState::Disabled), Popup->btnNote3->Picture(TButtonState::Pressed));
}

TEST_F(SelNoteBook, AButtonChoosesItsNotebook)
{
    QTest::mouseClick(Popup->btnNote3, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Popup->ChosenNoteBook, 3);
    EXPECT_EQ(Chosen, std::vector<int>{3});
    EXPECT_FALSE(Popup->isVisible());
}

// The traces fit a two-column grid, 1 2 over 3 4, with focus starting on button 1. Down from 1
// gives 3 and Right gives 2. Down, Right, Up gives 2. A second Down from 3 comes back to 1. Digit
// 3 chooses directly, while 5 is ignored and Esc closes.
TEST_F(SelNoteBook, TheKeysMoveOverTheGridAndChoose)
{
    const TKeyCase cases[] = {
        {{Qt::Key_Return}, {1}},
        {{Qt::Key_Space}, {1}},
        {{Qt::Key_Down, Qt::Key_Return}, {3}},
        {{Qt::Key_Right, Qt::Key_Return}, {2}},
        {{Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return}, {2}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {1}},
        {{Qt::Key_3}, {3}},
        {{Qt::Key_5, Qt::Key_Escape}, {}},
    };
    // Drops the fixture's popup so the only popup shown is the one built for each case.
    Popup.reset();
    for (const auto& c : cases) {
        // A popup of its own for each: the offscreen platform activates a window only at its first showing.
        Tfrm05_SelNoteBook popup(&Opener);
        std::vector<int> chosen;
        popup.OnNoteBookChosen = [&chosen](Tfrm05_SelNoteBook* chooser) {
            chosen.push_back(chooser->ChosenNoteBook);
        };
        popup.Popup();
        // Waits for activation so focusWidget() lies inside the popup; keys go to the focused
        // button, not to the popup window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
        EXPECT_EQ(QApplication::focusWidget(), popup.btnNote1);
        for (Qt::Key key : c.Keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(chosen, c.Chosen) << c.Keys.size() << " keys";
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST_F(SelNoteBook, BackgroundClickClosesWithoutAChoice)
{
    // (30, 20) is on the picture inside the mask but off every button.
    QTest::mouseClick(Popup.get(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Popup->ChosenNoteBook, 0);
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(SelNoteBook, DraggingThePictureMovesTheWindowWithoutClosingIt)
{
    const QPoint before = Popup->pos();
    // Press and release at different points with a move between them: a drag moves the window and
    // does not count as the background click that closes it.
    QTest::mousePress(Popup.get(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseMove(Popup.get(), QPoint(60, 45));
    QTest::mouseRelease(Popup.get(), Qt::LeftButton, {}, QPoint(60, 45));
    EXPECT_TRUE(Popup->isVisible());
    EXPECT_NE(Popup->pos(), before);
}

}  // namespace
