/*
 * The sentence fill-in test on the typed-test window: each question is an example sentence shown
 * with a blank, with the Chinese translation and the word's phonetic as optional clues. The answer
 * is the sentence's blank target and the sound is the sentence's. Unlike the spelling test, each
 * hand-in gets a new English result window parented to this window.
 */
#include "gui/testwin/u02_Type5.h"

#include "core/session/u07_PubObject.h"
#include "gui/results/u03_ResultEnglish.h"
#include "core/store/u09_BussObj_WordList.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinFont.h"

Tfrm02_Type5::Tfrm02_Type5(QWidget* owner)
    : Tfrm02_TypedTest(owner)
{
    lblEnglishSentence = new TAALabel(OleQuestion);
    lblEnglishSentence->setGeometry(InArea({200, 136, 540, 64}));
    lblEnglishSentence->setFont(SkinFont("Arial", 18, true));
    lblEnglishSentence->SetWordWrap(true);
    lblEnglishSentence->SetFitToBox(cSmallestTextSize);
    // The translation and the phonetic go below the sentence, and the boxes drop to row 300, clear
    // of the phonetic's bottom at 276.
    lblChinese->setGeometry(InArea({200, 202, 540, 44}));
    lblChinese->setFont(SkinFont("宋体", 16));
    lblPhonetic->setGeometry(InArea({200, 248, 300, 28}));
    chkChinese->setText("译文");
    chkShowPhonetic->setText("单词原型音标");
    PlaceCheckBoxes(300);
    FormCreate();
}

Tfrm02_Type5::~Tfrm02_Type5() = default;

void Tfrm02_Type5::LoadSkin()
{
    Tfrm06_TestBase::LoadSkin();
    LoadTypedSkin("填写句子", 3, 5);
}

TSentenceItem& Tfrm02_Type5::SentenceOf(const TQuestionItem2& item) const
{
    // Sentence numbers count from 1; the list is indexed from 0.
    return gSentenceList->GetSentence(item.ItemId - 1);
}

void Tfrm02_Type5::FillQuestion(TQuestionItem2& item)
{
    TSentenceItem& sentence = SentenceOf(item);
    // The transcription is the word's own, in its dictionary form, not the sentence's form of it.
    const auto word = gWordPackage->GetWord(sentence.GetWordNo() - 1);
    // The answer is set only for an item not yet Prepared.
    if (!item.Prepared)
        item.SetAnswerText(sentence.GetBlankTarget());
    lblPhonetic->SetCaption(QString::fromStdString(word->GetPhonetic()));
    lblChinese->SetCaption(QString::fromStdString(sentence.GetChineseSentence()));
    lblEnglishSentence->SetCaption(QString::fromStdString(sentence.GetBlankedSentence()));
}

void Tfrm02_Type5::PlayQuestionSound(const TQuestionItem2& item) { PlaySentenceSound(SentenceOf(item)); }

void Tfrm02_Type5::ShowResultWindow()
{
    // A new window for each hand-in, parented here and kept in FResultWindows, so earlier ones are
    // not replaced.
    auto* result = new Tfrm03_ResultEnglish(this);
    FResultWindows.push_back(result);
    result->ScopeText = DescribeTest();
    result->Questions = Questions;
    result->ShowResult();
}

QString Tfrm02_Type5::HelpPage() const { return "frmTestType5.htm"; }
