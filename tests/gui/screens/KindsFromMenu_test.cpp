// The main menu opens the test centre, and the test centre starts a test of every kind.
#include <QTest>
#include <gtest/gtest.h>

#include <typeinfo>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/kit/ImageButton.h"

using namespace guitest;
using namespace testrun;

namespace {

// The first shown top-level window that is a test window but not a result window, or null; the
// second cast keeps a result window from being taken for the test.
Tfrm06_TestBase* VisibleTestWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* test = dynamic_cast<Tfrm06_TestBase*>(window);
            test && test->isVisible() && !dynamic_cast<Tfrm05_ResultBase*>(window))
            return test;
    return nullptr;
}

TEST(KindsFromMenu, TheTestCentreStartsEveryKindFromTheMainMenu)
{
    TTestRunFolder run;
    Tfrm01_WordTest centre;
    frm01_WordTest = &centre;
    Tfrm00_Main main;
    // The centre is opened modally, so the script's steps run while its modal loop waits.
    main.SetScreenOpener(cCmdTestCenter, [] { frm01_WordTest->ShowModal(); });
    main.InitMainWindow();
    main.show();

    const std::type_info* windowOfKind[] = {&typeid(Tfrm02_Type1), &typeid(Tfrm02_Type2),
        &typeid(Tfrm02_Type3), &typeid(Tfrm02_Type4), &typeid(Tfrm02_Type5)};
    std::vector<int> started;
    TScript script;
    // Each kind adds two steps: pick its button and enter, then check the test window that opens
    // and exit it, which shows the centre again for the next kind.
    for (int kind = 1; kind <= 5; ++kind) {
        script.When([&] { return Showing(&centre); },
            [&centre, kind] {
                QTest::mouseClick(centre.btnType[kind - 1], Qt::LeftButton);
                QTest::mouseClick(centre.btnEnter, Qt::LeftButton);
            });
        script.When([] { return VisibleTestWindow() != nullptr; },
            [&, kind] {
                Tfrm06_TestBase* test = VisibleTestWindow();
                EXPECT_EQ(typeid(*test), *windowOfKind[kind - 1]) << "kind " << kind;
                test->btnTestStartClick();
                EXPECT_EQ(test->Questions->TestType, kind);
                EXPECT_GT(test->Questions->Count(), 0) << "kind " << kind;
                EXPECT_EQ(test->Questions->IsSentence, kind == 5);
                // A test that was only just started has no answered boxes yet.
                EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty()) << "kind " << kind;
                started.push_back(kind);
                QTest::mouseClick(test->btnExit, Qt::LeftButton);
            });
    }
    // Closing the centre ends its modal loop, which lets the command below return.
    script.When([&] { return Showing(&centre); }, [&] { QTest::mouseClick(centre.btnExit, Qt::LeftButton); });
    // Sends the command the menu's movie would send for the test centre; the whole script runs
    // inside the modal centre this opens.
    main.ctlFlashFSCommand("FSCommand", cCmdTestCenter);

    EXPECT_TRUE(script.Done());
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5}));
    // The shared pointer is cleared before centre is destroyed at the end of the test.
    frm01_WordTest = nullptr;
}

}  // namespace
