// Every window of the program keeps its size: a window manager cannot stretch a skin drawn
// for one size into blank margins.
#include <gtest/gtest.h>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/screens/u05_SelType.h"
#include "gui/kit/SkinMessageBox.h"
#include "gui/kit/SkinPlace.h"

using namespace testrun;

namespace {

TEST(WindowSizes, EveryWindowHasOneFixedSize)
{
    TTestRunFolder run;
    Tfrm00_Main main;
    Tfrm01_WordTest centre;
    Tfrm04_NoteBookList noteBooks;
    Tfrm04_TestHistory history;
    Tfrm02_Type1 type1;
    Tfrm02_Type2 type2;
    Tfrm02_Type3 type3;
    Tfrm02_Type4 type4;
    Tfrm02_Type5 type5;
    // All top-level windows share the 800×600 screen size; the two popups take theirs from the
    // skin layout.
    const QSize screen(800, 600);
    const std::pair<QWidget*, QSize> windows[] = {
        {&main, screen},
        {&centre, screen},
        {&noteBooks, screen},
        {&history, screen},
        {&type1, screen},
        {&type2, screen},
        {&type3, screen},
        {&type4, screen},
        {&type5, screen},
        {frm03_ResultChinese, screen},
        {frm03_ResultEnglish, screen},
        {noteBooks.TypeChooser, ToQSize(skin::layout::cKindPopup)},
        {frm03_ResultChinese->NoteBookChooser, ToQSize(skin::layout::cPopup)},
    };
    // Equal minimum and maximum sizes fix the size; the non-empty check rules out a 0×0 size that
    // would pass trivially.
    for (const auto& [window, size] : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_FALSE(size.isEmpty());
        EXPECT_EQ(window->minimumSize(), size);
        EXPECT_EQ(window->maximumSize(), size);
    }
    // The message box has no entry in the table: preparing a question sizes it, and once shown it
    // must sit at its one fixed size.
    TSkinMessageBox* box = frm09_Object->Dialog();
    frm09_Object->PrepareAsk("请选择", cHandInQuestion);
    box->show();
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_EQ(box->size(), box->minimumSize());
    box->hide();
}

}  // namespace
