/*
 * The choice test window, showing up to four questions per page, each on a panel with a number,
 * the question text and four radio choices. The constructor builds the panels once, and LoadSkin
 * themes them. ShowPage fills the page's panels from Questions and gWordPackage. Checking a radio
 * records that option on the item, but only while PageFilling is true. FinishTest hands the
 * questions to the result window and then returns from it.
 */
#include "gui/testwin/u02_ChoiceTest.h"

#include "core/session/u07_PubObject.h"
#include "gui/results/u05_ResultBase.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

// Choices start 54 px down the panel, 33 px apart, so the fourth starts at 54 + 3 × 33 = 153.
constexpr int cChoiceTop = 54;
constexpr int cChoicePitch = 33;
// Question text shrinks to fit its box, but not below this size.
constexpr int cSmallestQuestionSize = 13;

// The names the panels and their choices are known by, top to bottom.
const char* const cPanelNames[] = {"oleQuestion1", "OleQuestion2", "OleQuestion3", "OleQuestion4"};
const char* const cChoiceNames[4][4] = {
    {"rdoAnswer1_1", "rdoAnswer2_1", "rdoAnswer3_1", "rdoAnswer4_1"},
    {"rdoAnswer1_2", "suiRadioButton5", "suiRadioButton7", "suiRadioButton6"},
    {"rdoAnswer1_3", "suiRadioButton9", "suiRadioButton11", "suiRadioButton10"},
    {"rdoAnswer1_4", "suiRadioButton13", "suiRadioButton15", "suiRadioButton14"},
};

}  // namespace

Tfrm02_ChoiceTest::Tfrm02_ChoiceTest(QWidget* owner)
    : Tfrm06_TestBase(owner)
{
    CreateQuestionPanels();
}

void Tfrm02_ChoiceTest::CreateQuestionPanels()
{
    for (int p = 0; p < cPanelCount; ++p) {
        // Panels lie on imgBg and stay hidden until a page fills them.
        auto* panel = new TImagePanel(imgBg);
        panel->setObjectName(cPanelNames[p]);
        panel->setGeometry(ToQRect(skin::layout::cQuestionCards[p]));
        panel->hide();
        QuestionPanels[p] = panel;

        NumberLabels[p] = new TAALabel(panel);
        NumberLabels[p]->SetTag(0);
        NumberLabels[p]->setFont(SkinFont("Arial", 16, true));
        NumberLabels[p]->setGeometry(12, 12, 34, 26);

        QuestionLabels[p] = new TAALabel(panel);
        QuestionLabels[p]->SetTag(1);
        QuestionLabels[p]->setFont(SkinFont("Arial", 18, true));
        QuestionLabels[p]->SetFontColor(ToQColor(clCaptionFont));
        QuestionLabels[p]->setGeometry(50, 8, 280, 30);
        QuestionLabels[p]->SetFitToBox(cSmallestQuestionSize);

        for (int c = 0; c < cChoiceCount; ++c) {
            auto* button = new TSkinRadioButton(panel);
            button->setObjectName(cChoiceNames[p][c]);
            // The tag is the choice's position counted from 1; rdoAnswerClick subtracts 1 to index
            // the item's options.
            button->SetTag(c + 1);
            button->setFont(SkinFont("宋体", 15));
            button->setGeometry(20, cChoiceTop + c * cChoicePitch, 310, 28);
            // Only the check is handled; the toggle off of the previously checked radio is
            // ignored.
            connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
                if (checked)
                    rdoAnswerClick(button);
            });
            ChoiceButtons[p][c] = button;
        }
    }
}

void Tfrm02_ChoiceTest::LoadSkin()
{
    Tfrm06_TestBase::LoadSkin();
    imgBg->SetPicture(frm09_Object->LoadPicture("img", BackgroundName(), ".jpg"));
    for (TImagePanel* panel : QuestionPanels)
        frm09_Object->SetPanelBackground(imgBg, panel);
    frm09_Object->LoadButtonImages("btnhelp3", btnHelp, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnexit3", btnExit, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnMin3", btnMin, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnClose3", btnClose, true, true, true, false, ".bmp");
    imgTypeCaption->SetPicture(frm09_Object->LoadPicture("img", TypeCaptionName(), ".gif"));
    for (const auto& buttons : ChoiceButtons)
        for (TSkinRadioButton* button : buttons)
            button->SetTheme(frm09_Object->suiFileTheme1);
}

void Tfrm02_ChoiceTest::ShowPage(int n)
{
    Tfrm06_TestBase::ShowPage(n);
    // The base class handles the page change first; a page past the last one fills nothing here.
    if (n > Run.Pages.Count())
        return;
    // Kept false while filling, so the setChecked calls that restore earlier choices are not
    // recorded again as new ones; set true once the page is done.
    PageFilling = false;
    for (int p = 0; p < cPanelCount; ++p) {
        QuestionPanels[p]->hide();
        const int q = Run.Pages.FirstItem() + p;
        // Positions past the last question stay hidden.
        if (q < Questions->Count())
            FillPanel(p, q);
    }
    PageFilling = true;
}

void Tfrm02_ChoiceTest::FillPanel(int position, int q)
{
    TQuestionItem2* item = Questions->Item(q);
    // Only an item that is not Prepared gets fresh random options.
    if (!item->Prepared) {
        TIntArray options;
        gWordPackage->RandomOptions(cChoiceCount, item->ItemId, options);
        item->SetOptions(options);
    }
    NumberLabels[position]->SetCaption(QString::number(q + 1) + ".");
    // Item and option ids count from 1, while GetWord takes an index from 0, hence the − 1.
    const auto word = gWordPackage->GetWord(item->ItemId - 1);
    const QString question = QuestionText(*word);
    QuestionLabels[position]->SetCaption(question);
    // A long meaning runs past the card; the hint shows it whole.
    QuestionLabels[position]->SetHint(question);
    for (int c = 0; c < cChoiceCount; ++c) {
        TSkinRadioButton* button = ChoiceButtons[position][c];
        // A button with no option behind it gets 0 and empty text, and is left unchecked.
        const std::int32_t option = c < static_cast<int>(item->Options.size()) ? item->Options[c] : 0;
        QString text;
        if (option > 0)
            text = ChoiceText(*gWordPackage->GetWord(option - 1));
        button->setText(text);
        if (ChoiceHasHint())
            button->SetHint(text);
        // Re-checks the option chosen earlier, so the page shows past answers.
        button->setChecked(option != 0 && option == item->ChosenId);
    }
    // The panel's tag holds the question index that rdoAnswerClick reads back.
    QuestionPanels[position]->SetTag(q);
    // A question at or past Run.QuestionCount stays hidden even when Questions holds it.
    QuestionPanels[position]->setVisible(q < Run.QuestionCount);
}

void Tfrm02_ChoiceTest::rdoAnswerClick(TSkinRadioButton* button)
{
    if (!PageFilling)
        return;
    // The button's parent is the panel it was created on in CreateQuestionPanels.
    const auto* panel = static_cast<TImagePanel*>(button->parentWidget());
    TQuestionItem2* item = Questions->Item(panel->Tag());
    const int choice = button->Tag() - 1;
    if (item && choice >= 0 && choice < static_cast<int>(item->Options.size()))
        item->ChooseOption(item->Options[choice]);
}

void Tfrm02_ChoiceTest::ResetTest()
{
    Tfrm06_TestBase::ResetTest();
    for (TImagePanel* panel : QuestionPanels)
        panel->hide();
}

void Tfrm02_ChoiceTest::FinishTest()
{
    // The window hides before the result window gets the scope text and the questions;
    // ReturnFromResult follows ShowResult.
    Tfrm06_TestBase::FinishTest();
    hide();
    Tfrm05_ResultBase* result = ResultWindow();
    result->ScopeText = DescribeTest();
    result->Questions = Questions;
    result->ShowResult();
    ReturnFromResult();
}
