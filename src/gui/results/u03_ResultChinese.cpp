/*
 * Makes the result window for Chinese answers once, on demand, owned by the main window, and sets
 * its column fonts, widths and headers on top of the base window's layout. The global pointer is
 * cleared when that window is destroyed, so the next request makes a new one.
 */
#include "gui/results/u03_ResultChinese.h"

#include "gui/screens/u00_Main.h"
#include "gui/kit/AALabel.h"

Tfrm03_ResultChinese* frm03_ResultChinese = nullptr;

Tfrm03_ResultChinese* ResultChineseWindow()
{
    if (!frm03_ResultChinese)
        frm03_ResultChinese = new Tfrm03_ResultChinese(frm00_Main);
    return frm03_ResultChinese;
}

Tfrm03_ResultChinese::Tfrm03_ResultChinese(QWidget* owner)
    : Tfrm05_ResultBase(owner)
{
    FormCreate();
}

Tfrm03_ResultChinese::~Tfrm03_ResultChinese()
{
    if (frm03_ResultChinese == this)
        frm03_ResultChinese = nullptr;
}

void Tfrm03_ResultChinese::SetupColumns()
{
    // The base runs first, so the values set here replace its defaults.
    Tfrm05_ResultBase::SetupColumns();
    const int ppi = Ppi();
    QuestionFontName = "Arial";
    // Sizes scale inversely with the screen's ppi: at 96 the questions get 960 / 96 = 10 and the
    // answers a fixed 11 rather than 1152 / 96 = 12; at 120 they get 8 and 9.
    QuestionFontSize = 960 / ppi;
    QuestionBold = true;
    AnswerFontName = "宋体";
    AnswerFontSize = ppi == 96 ? 11 : 1152 / ppi;
    AnswerBold = false;
    QuestionLeft = 74;
    QuestionWidth = 115;
    AnswerLeft = 192;
    AnswerWidth = 222;
    YourAnswerLeft = 420;
    YourAnswerWidth = 221;
    // The headers keep their height and move only sideways, over their columns.
    lblQuestion->move(91, lblQuestion->y());
    lblAnswerReal->move(243, lblAnswerReal->y());
    lblYourAnswer->move(492, lblYourAnswer->y());
    ShowBackground("考试结果2");
}
