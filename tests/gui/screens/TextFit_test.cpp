// Every text of the sample book in every box that shows it: it shows whole, measured against
// the box with the font the box really uses, or, where a box of one line cannot hold it, it
// is shortened and its hint holds it whole. The windows with the longest texts are written
// into the screenshot folder for people to look at.
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"
#include "gui/results/u03_ResultChinese.h"
#include "gui/results/u03_ResultEnglish.h"
#include "core/store/u09_BussObj_Sentence.h"
#include "core/store/u09_BussObj_Word.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImagePanel.h"

namespace {

namespace fs = std::filesystem;

const fs::path cAppDir = VELLORA_APP_DIR;

struct TBookTexts {
    QStringList Words;
    QStringList FirstForms;
    QStringList Meanings;
    QStringList Sentences;
    QStringList Translations;
    QStringList Targets;
};

TBookTexts SampleBookTexts()
{
    TBookTexts texts;
    for (std::int32_t i = 0; i < gWordPackage->Count(); ++i) {
        const auto word = gWordPackage->GetWord(i);
        texts.Words << QString::fromStdString(word->GetEnglish());
        texts.FirstForms << QString::fromStdString(word->GetEnglishPart(0));
        texts.Meanings << QString::fromStdString(word->GetChinese());
    }
    for (std::int32_t i = 0; i < gSentenceList->Count(); ++i) {
        TSentenceItem& sentence = gSentenceList->GetSentence(i);
        texts.Sentences << QString::fromStdString(sentence.GetBlankedSentence());
        texts.Translations << QString::fromStdString(sentence.GetChineseSentence());
        texts.Targets << QString::fromStdString(sentence.GetTarget());
    }
    return texts;
}

// The room the text takes in the label's own font and layout.
QSize NeededSize(const TAALabel& label, const QString& text)
{
    const QFontMetrics metrics(label.ShownFont());
    if (label.WordWrap())
        return metrics.boundingRect(QRect(0, 0, label.width(), 1 << 20), Qt::TextWordWrap, text).size();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Shows each text in the label and checks that it fits; returns the one that needs the most room.
QString ExpectEachFits(TAALabel& label, const QStringList& texts, const char* box)
{
    QString largest;
    int largestArea = -1;
    for (const QString& text : texts) {
        label.SetCaption(text);
        const QSize need = NeededSize(label, text);
        EXPECT_FALSE(label.Shortened()) << box << ": " << text.toStdString();
        EXPECT_LE(need.width(), label.width()) << box << ": " << text.toStdString();
        EXPECT_LE(need.height(), label.height()) << box << ": " << text.toStdString();
        const int area = QFontMetrics(label.font()).horizontalAdvance(text);
        if (area > largestArea) {
            largestArea = area;
            largest = text;
        }
    }
    label.SetCaption(largest);
    return largest;
}

// A box of one line: each text fits, or shows shortened with its hint holding it whole.
void ExpectEachFitsOrHintsWhole(TAALabel& label, const QStringList& texts, const char* box)
{
    for (const QString& text : texts) {
        label.SetCaption(text);
        if (label.Shortened()) {
            EXPECT_EQ(label.Hint(), text) << box;
            EXPECT_TRUE(label.ShownText().endsWith(QChar(0x2026))) << box;
        } else {
            EXPECT_LE(NeededSize(label, text).width(), label.width()) << box << ": " << text.toStdString();
        }
    }
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (gWordPackage->Count() < 4 || gSentenceList->Count() == 0)
            GTEST_SKIP() << "the sample content is not in " << cAppDir << " (build vellora_app_folder)";
        Texts = SampleBookTexts();
    }

    guitest::TProgramFolder Folder{cAppDir / "data", cAppDir / "Pic"};
    TBookTexts Texts;
};

TEST_F(TextFit, TheListeningTestsRightAnswerShowsWhole)
{
    Tfrm02_Type3 test;
    ExpectEachFits(*test.lblTrueAnswer, Texts.Meanings, "right answer");
    test.OleQuestion->show();
    guitest::SaveScreenshot(test, "type3_longest_answer.png");
}

TEST_F(TextFit, TheSpellingTestsMeaningAndAnswerShowWhole)
{
    Tfrm02_Type4 test;
    ExpectEachFits(*test.lblChinese, Texts.Meanings, "meaning");
    ExpectEachFits(*test.lblTrueAnswer, Texts.Words, "right answer");
}

TEST_F(TextFit, TheFillInTestsSentenceTranslationAndAnswerShowWhole)
{
    Tfrm02_Type5 test;
    ExpectEachFits(*test.lblEnglishSentence, Texts.Sentences, "sentence");
    ExpectEachFits(*test.lblChinese, Texts.Translations, "translation");
    ExpectEachFits(*test.lblTrueAnswer, Texts.Targets, "right answer");
    test.OleQuestion->show();
    guitest::SaveScreenshot(test, "type5_longest_sentence.png");
}

TEST_F(TextFit, ChoiceTestQuestionsShowWholeOrInTheirHint)
{
    Tfrm02_Type1 english;
    ExpectEachFits(*english.QuestionLabels[0], Texts.Words, "word");
    Tfrm02_Type2 chinese;
    ExpectEachFitsOrHintsWhole(*chinese.QuestionLabels[0], Texts.Meanings, "meaning");
}

TEST_F(TextFit, ReviewRowsShowEnglishWordsWholeAndMeaningsWholeOrInTheirHint)
{
    Tfrm03_ResultChinese chineseAnswers;
    ExpectEachFits(*chineseAnswers.QuestionLabels[0], Texts.Words, "word");
    ExpectEachFitsOrHintsWhole(*chineseAnswers.AnswerLabels[0], Texts.Meanings, "meaning");
    Tfrm03_ResultEnglish englishAnswers;
    ExpectEachFits(*englishAnswers.AnswerLabels[0], Texts.FirstForms, "word");
    ExpectEachFitsOrHintsWhole(*englishAnswers.QuestionLabels[0], Texts.Meanings, "meaning");
}

TEST_F(TextFit, CountsOfUpToFiveDigitsShowWhole)
{
    Tfrm02_Type3 test;
    const QStringList counts = {"1", "10", "100", "1000", "20000", "99999"};
    ExpectEachFits(*test.labSubjectCount, counts, "question count");
    ExpectEachFits(*test.labGrpCount, counts, "group count");
    test.edtWordListIdx1->setText("10");
    guitest::SaveScreenshot(test, "type3_largest_counts.png");
}

}  // namespace
