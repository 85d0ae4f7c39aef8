// The listening, spelling and sentence tests, each with an answer judged right and one judged
// wrong, and their result windows.
#include <QLineEdit>
#include <QTest>

#include "SampleRun.h"
#include "Screenshots.h"
#include "gui/kit/SkinCheck.h"
#include "gui/screens/KindsTestSupport.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"

namespace screenshots {
namespace {

using kindstest::ClickMark;

// Word List 1 with every helper shown: the first answer right, the second wrong, then
// handed in and the review shot.
template <typename TWindow, typename TAnswer>
void TakeTest(
    TWindow& test, int kind, const QString& name, std::vector<TSkinCheckBox*> helpers, TAnswer answer)
{
    test.Run.WordListIndex = 1;
    // Each result window that opens while this object lives is saved as "<name>_result.png" and
    // closed.
    guitest::TResultCloser results(
        [&](Tfrm05_ResultBase* result) { guitest::SaveScreenshot(*result, name + "_result.png"); });
    guitest::WhileRunning(test, smWordList, kind, [&] {
        test.btnTestStartClick();
        for (TSkinCheckBox* box : helpers)
            ClickMark(box);
        // The elapsed time is set to 47 and the timer slot is run once by hand before the first
        // shot.
        test.Run.Seconds = 47;
        test.ctlTimeTimer();
        answer(true);
        guitest::SaveScreenshot(test, name + "_right.png");
        // The wrong answer goes on the second page.
        test.NextPage();
        answer(false);
        guitest::SaveScreenshot(test, name + "_wrong.png");
        Tfrm09_Object::QueueAnswer(1);
        test.btnTestFinishedClick();
    });
    // Handing in must open exactly one result window.
    if (results.Shown.size() != 1)
        ADD_FAILURE() << name.toStdString() << ": " << results.Shown.size() << " result windows";
}

// The right answer of the current page, or a wrong one made from it.
QString Typed(const Tfrm06_TestBase& test, bool right)
{
    // Pages count from 1 and items from 0, so on page 2 this reads Item(1).
    const TQuestionItem2& item = *test.Questions->Item(test.Run.Pages.Current() - 1);
    const QString answer = QString::fromStdString(TQuestionItem2::AnswerAlternative(item.AnswerText, 0));
    // A wrong answer swaps the last character for "x": "ability" becomes "abilitx".
    return right ? answer : answer.left(answer.size() - 1) + "x";
}

void TypeAnswer(Tfrm06_TestBase& test, QLineEdit* input, bool right)
{
    QTest::keyClicks(input, Typed(test, right));
    // Return hands in what was typed.
    QTest::keyClick(input, Qt::Key_Return);
}

}  // namespace

void WriteKinds()
{
    {
        TSampleRun run;
        // The content check has a run of its own that ends before any test, so each test below
        // starts on a fresh TSampleRun.
        if (gWordPackage->Count() < 4 || gSentenceList->Count() == 0) {
            ADD_FAILURE() << "the sample content is not in " << VELLORA_APP_DIR
                          << " (build vellora_app_folder)";
            return;
        }
    }
    // While the tests run, every media player made is a kindstest::TRecordingPlayer; the empty
    // factory set after them undoes this.
    SetMediaPlayerFactory([] { return std::make_unique<kindstest::TRecordingPlayer>(); });
    {
        TSampleRun run;
        Tfrm02_Type3 test;
        TakeTest(test, 3, "type3", {test.chkShowPhonetic, test.chkShowOnError}, [&](bool right) {
            const TQuestionItem2& item = *test.Questions->Item(test.Run.Pages.Current() - 1);
            TSkinRadioButton* choices[] = {
                test.rdoAnswer1_1, test.rdoAnswer2_1, test.rdoAnswer3_1, test.rdoAnswer4_1};
            // Clicks the first option that equals the item's id for a right answer, and the first
            // that does not for a wrong one: with Options {7, 3, 9, 5} and ItemId 3, right clicks
            // choice 1 and wrong clicks choice 0.
            for (int i = 0; i < 4; ++i)
                if ((item.Options[i] == item.ItemId) == right) {
                    ClickMark(choices[i]);
                    return;
                }
        });
    }
    {
        TSampleRun run;
        Tfrm02_Type4 test;
        TakeTest(test, 4, "type4", {test.chkChinese, test.chkShowPhonetic, test.chkShowOnError},
            [&](bool right) { TypeAnswer(test, test.edtInput, right); });
    }
    {
        TSampleRun run;
        Tfrm02_Type5 test;
        TakeTest(test, 5, "type5", {test.chkChinese, test.chkShowPhonetic, test.chkShowOnError},
            [&](bool right) { TypeAnswer(test, test.edtInput, right); });
    }
    SetMediaPlayerFactory({});
}

}  // namespace screenshots
