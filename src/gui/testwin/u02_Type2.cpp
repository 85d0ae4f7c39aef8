/*
 * The reverse of the first choice test: the question shows the word's Chinese and each choice its
 * English, and the English result window reviews the hand-in.
 */
#include "gui/testwin/u02_Type2.h"

#include "gui/results/u03_ResultEnglish.h"
#include "core/store/u09_BussObj_Word.h"

Tfrm02_Type2::Tfrm02_Type2(QWidget* owner)
    : Tfrm02_ChoiceTest(owner)
{
    FormCreate();
}

QString Tfrm02_Type2::QuestionText(TWordItem& word) const
{
    return QString::fromStdString(word.GetChinese());
}

QString Tfrm02_Type2::ChoiceText(TWordItem& word) const { return QString::fromStdString(word.GetEnglish()); }

Tfrm05_ResultBase* Tfrm02_Type2::ResultWindow() const { return ResultEnglishWindow(); }
