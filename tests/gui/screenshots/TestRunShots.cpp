// The test centre, both choice tests while they run, and both result windows.
#include <QTest>
#include <algorithm>

#include "SampleRun.h"
#include "Screenshots.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/SkinCheck.h"
#include "gui/screens/TestRunSupport.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"

namespace screenshots {
namespace {

using guitest::Showing;
using guitest::TScript;

void WriteTestCentre()
{
    Tfrm01_WordTest centre;
    centre.show();
    guitest::SaveScreenshot(centre, "testcentre.png");
    QTest::mouseClick(centre.btnMode[1], Qt::LeftButton);
    centre.btnType1MouseMove(2);
    guitest::SaveScreenshot(centre, "testcentre_wordlist.png");
}

// Word List 1: picks on the first page (the first right, the others wrong), the third
// question left open; shot while running, then handed in and the review shot.
void TakeTest(Tfrm02_ChoiceTest& test, int kind, Tfrm05_ResultBase& result, const QString& name)
{
    test.Run.WordListIndex = 1;
    guitest::WhileRunning(test, smWordList, kind, [&] {
        QTest::mouseClick(test.btnTestStart, Qt::LeftButton);
        for (int q = 0; q < 4; ++q) {
            if (q == 2)
                continue;
            const TQuestionItem2* item = test.Questions->Item(q);
            const auto right =
                std::find(item->Options.begin(), item->Options.end(), item->ItemId) - item->Options.begin();
            const int choice = static_cast<int>(right + (q == 0 ? 0 : 1)) % 4;
            QTest::mouseClick(test.ChoiceButtons[q][choice], Qt::LeftButton, {}, QPoint(6, 10));
        }
        test.Run.Seconds = 83;
        test.ctlTimeTimer();
        guitest::SaveScreenshot(test, name + "_running.png");
        TScript review;
        review.When([&] { return Showing(&result); },
            [&] {
                QTest::mouseClick(result.RowCheckBoxes[1], Qt::LeftButton, {}, QPoint(5, 5));
                guitest::SaveScreenshot(result, name + "_result.png");
                result.close();
            });
        QTest::mouseClick(test.btnTestFinished, Qt::LeftButton);
    });
}

}  // namespace

void WriteTestRuns()
{
    {
        TSampleRun run;
        WriteTestCentre();
    }
    {
        TSampleRun run;
        Tfrm02_Type1 test;
        TakeTest(test, 1, run.ResultChinese, "type1");
    }
    TSampleRun run;
    Tfrm02_Type2 test;
    TakeTest(test, 2, run.ResultEnglish, "type2");
}

}  // namespace screenshots
