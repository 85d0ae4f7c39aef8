/*
 * Makes the window for a test kind number, and decides whether today's review set can be tested
 * now, telling the learner why when it cannot.
 */
#include "gui/testwin/u06_TestKinds.h"

#include "core/base/DayClock.h"
#include "core/test/ReviewSet.h"
#include "gui/kit/u09_Object.h"

#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"

std::unique_ptr<Tfrm06_TestBase> CreateTestWindow(int testType, QWidget* owner)
{
    switch (testType) {
    case 1: return std::make_unique<Tfrm02_Type1>(owner);
    case 2: return std::make_unique<Tfrm02_Type2>(owner);
    case 3: return std::make_unique<Tfrm02_Type3>(owner);
    case 4: return std::make_unique<Tfrm02_Type4>(owner);
    case 5: return std::make_unique<Tfrm02_Type5>(owner);
    // Any other number, 0 included, gives no window, so callers must check for nullptr.
    default: return nullptr;
    }
}

bool ReviewSetTestable(int testType)
{
    // An empty refusal means testable; its text depends on whether the kind is 5 and on today's
    // day count.
    const std::string refusal = ReviewSetRefusal(testType == 5, NowDayCount());
    if (!refusal.empty())
        frm09_Object->Inform("提示", QString::fromStdString(refusal));
    return refusal.empty();
}
