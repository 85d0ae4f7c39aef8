/*
 * Makes the result window for English answers once, on demand, owned by the main window, and sets
 * its column fonts, widths and headers over the base window's layout. Its global pointer is
 * cleared when the window is destroyed, so the next request makes a new one.
 */
#include "gui/results/u03_ResultEnglish.h"

#include "gui/screens/u00_Main.h"
#include "gui/kit/AALabel.h"

Tfrm03_ResultEnglish* frm03_ResultEnglish = nullptr;

Tfrm03_ResultEnglish* ResultEnglishWindow()
{
    if (!frm03_ResultEnglish)
        frm03_ResultEnglish = new Tfrm03_ResultEnglish(frm00_Main);
    return frm03_ResultEnglish;
}

Tfrm03_ResultEnglish::Tfrm03_ResultEnglish(QWidget* owner)
    : Tfrm05_ResultBase(owner)
{
    FormCreate();
}

Tfrm03_ResultEnglish::~Tfrm03_ResultEnglish()
{
    if (frm03_ResultEnglish == this)
        frm03_ResultEnglish = nullptr;
}

void Tfrm03_ResultEnglish::SetupColumns()
{
    // The base runs first, so the values set here replace its defaults.
    Tfrm05_ResultBase::SetupColumns();
    const int ppi = Ppi();
    QuestionFontName = "宋体";
    // At 96 ppi the questions get 1152 / 96 = 12 and the answers 960 / 96 = 10; at 120 ppi integer
    // division gives 9 and 8.
    QuestionFontSize = 1152 / ppi;
    QuestionBold = false;
    AnswerFontName = "Arial";
    AnswerFontSize = 960 / ppi;
    AnswerBold = true;
    QuestionLeft = 78;
    QuestionWidth = 300;
    AnswerLeft = 385;
    AnswerWidth = 123;
    YourAnswerLeft = 517;
    YourAnswerWidth = 123;
    // The headers keep their height and move only sideways, over their columns.
    lblQuestion->move(203, lblQuestion->y());
    lblAnswerReal->move(411, lblAnswerReal->y());
    lblYourAnswer->move(548, lblYourAnswer->y());
    ShowBackground("考试结果");
}
