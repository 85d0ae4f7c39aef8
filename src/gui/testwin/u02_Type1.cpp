/*
 * The first choice test: each question shows the word's English, each choice its Chinese meaning,
 * and the hand-in is reviewed in the Chinese result window. It also builds the frame button
 * bitmaps over its own background, under the names the shared frame loader reads.
 */
#include "gui/testwin/u02_Type1.h"

#include "core/session/u09_BasePase.h"
#include "gui/results/u03_ResultChinese.h"
#include "gui/kit/u09_Object.h"
#include "core/store/u09_BussObj_Word.h"
#include "gui/kit/ImageButton.h"

Tfrm02_Type1::Tfrm02_Type1(QWidget* owner)
    : Tfrm02_ChoiceTest(owner)
{
    FormCreate();
}

QString Tfrm02_Type1::QuestionText(TWordItem& word) const
{
    return QString::fromStdString(word.GetEnglish());
}

QString Tfrm02_Type1::ChoiceText(TWordItem& word) const { return QString::fromStdString(word.GetChinese()); }

Tfrm05_ResultBase* Tfrm02_Type1::ResultWindow() const { return ResultChineseWindow(); }

// For each of the four frame buttons and each of its three states, lays that state's PNG over the
// background at the button's position and saves it as a BMP in the state's folder; e.g. btnExit's
// second state takes png/exitOn.png and writes on/btnexit3.bmp.
void Tfrm02_Type1::ComposeButtonImages()
{
    // The frame buttons of every test and result window are drawn over this background.
    const QString pic = QString::fromStdString(gPicPath);
    const QString background = pic + "img/选中文.jpg";
    const struct {
        const TImageButton* Button;
        const char* Sources[3];
        const char* Name;
    } buttons[] = {
        {btnHelp, {"helpNor", "helpOn", "helpDown"}, "btnhelp3"},
        {btnExit, {"ExitNor", "exitOn", "exitDown"}, "btnexit3"},
        {btnMin, {"MinNor", "MinOn", "MinDown"}, "btnMin3"},
        {btnClose, {"CloseNor", "CloseOn", "CloseDown"}, "btnClose3"},
    };
    // The folder at each index goes with the source at the same index in every entry.
    const char* const stateFolders[3] = {"nor", "on", "Down"};
    for (const auto& button : buttons)
        for (int state = 0; state < 3; ++state)
            frm09_Object->ComposeButtonBitmap(pic + "png/" + button.Sources[state] + ".png", background,
                pic + stateFolders[state] + "/" + button.Name + ".bmp", button.Button->x(),
                button.Button->y());
}
