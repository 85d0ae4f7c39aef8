/*
 * Builds and runs the listening test window. The constructor lays out one question area over the
 * background, and each page fills it from the current question, drawing the options the first time
 * that question is shown. A pick is stored on the question as the option's word number. With the
 * judge box checked, the pick is judged at once and the choices lock. The digit keys 1 to 4 stand
 * in for clicks, and the hand-in passes the questions to the Chinese result window before
 * returning.
 */
#include "gui/testwin/u02_Type3.h"

#include <QKeyEvent>

#include "core/session/u07_PubObject.h"
#include "gui/testwin/u02_TestFrame.h"
#include "gui/results/u03_ResultChinese.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

// The question area and what lies on it, in window pixels; children are placed relative to it.
constexpr QRect cQuestionArea = ToQRect(skin::layout::cQuestionPanel);
// The lower bound given to the answer label's fit-to-box sizing.
constexpr int cSmallestAnswerSize = 12;

// Turns a window position into one inside the question area; e.g. with the area at (50, 100), the
// window point (70, 150) becomes (20, 50).
QPoint InArea(int left, int top) { return QPoint(left, top) - cQuestionArea.topLeft(); }

// Word numbers count from 1 while the package is indexed from 0: word 1 is entry 0.
QString WordChinese(std::int32_t wordNumber)
{
    return QString::fromStdString(gWordPackage->GetWord(wordNumber - 1)->GetChinese());
}

}  // namespace

Tfrm02_Type3::Tfrm02_Type3(QWidget* owner)
    : Tfrm06_TestBase(owner)
{
    // Built first, so the widgets that LoadSkin and ResetTest use are in place before FormCreate
    // runs.
    CreateQuestionArea();
    FormCreate();
}

Tfrm02_Type3::~Tfrm02_Type3() = default;

void Tfrm02_Type3::CreateQuestionArea()
{
    // Hidden until ShowPage fills a question; ResetTest hides it again.
    OleQuestion = new TImagePanel(imgBg);
    OleQuestion->setGeometry(cQuestionArea);
    OleQuestion->hide();

    imgTypeCap = new TImagePanel(imgBg);
    imgTypeCap->move(0, 0);
    imgTypeCap->SetAutoSize(true);

    lblIdx = new TAALabel(OleQuestion);
    lblIdx->setGeometry(QRect(InArea(70, 150), QSize(50, 28)));
    lblIdx->setFont(SkinFont("Arial", 22, true));

    btnSound = new TImageButton(OleQuestion);
    btnSound->move(InArea(skin::layout::cSound.Left, skin::layout::cSound.Top));
    btnSound->SetHint("再听一遍");
    connect(btnSound, &QAbstractButton::clicked, this, &Tfrm02_Type3::btnSoundClick);

    lblPhonetic = new TUnicodeLabel(OleQuestion);
    lblPhonetic->setGeometry(QRect(InArea(200, 150), QSize(300, 30)));
    lblPhonetic->setFont(SkinFont("Arial Unicode MS", 20));
    lblPhonetic->SetTransparent(true);

    chkShowPhonetic = new TSkinCheckBox("显示音标", OleQuestion);
    chkShowPhonetic->move(InArea(540, 132));
    chkShowOnError = new TSkinCheckBox("答错题后立即显示正确答案", OleQuestion);
    chkShowOnError->move(InArea(540, 160));
    // Both boxes are wired to the phonetic handler, which reads only the phonetic box, so a click
    // on the judge box just re-applies the phonetic label's visibility.
    for (TSkinCheckBox* box : {chkShowPhonetic, chkShowOnError}) {
        box->SetTheme(frm09_Object->suiFileTheme1);
        box->adjustSize();
        connect(box, &QAbstractButton::clicked, this, &Tfrm02_Type3::chkShowPhoneticClick);
    }

    rdoAnswer1_1 = new TSkinRadioButton(OleQuestion);
    rdoAnswer2_1 = new TSkinRadioButton(OleQuestion);
    rdoAnswer3_1 = new TSkinRadioButton(OleQuestion);
    rdoAnswer4_1 = new TSkinRadioButton(OleQuestion);
    // Tags run 1 to 4 in the order Choices returns, and each click passes its tag, so a tag is the
    // 1-based option index that rdoAnswerClick checks; the third button, tag 3, sits at window y
    // 210 + 2 × 44 = 298.
    int tag = 1;
    for (TSkinRadioButton* choice : Choices()) {
        choice->SetTag(tag);
        choice->setGeometry(QRect(InArea(120, 210 + (tag - 1) * 44), QSize(600, 32)));
        choice->setFont(SkinFont("宋体", 17));
        choice->SetTheme(frm09_Object->suiFileTheme1);
        connect(choice, &QAbstractButton::clicked, this, [this, tag] { rdoAnswerClick(tag); });
        ++tag;
    }

    AALabel1 = new TAALabel("答案", OleQuestion);
    AALabel1->setGeometry(QRect(InArea(120, 455), QSize(48, 26)));
    AALabel1->setFont(SkinFont("宋体", 16, true));
    lblTrueAnswer = new TAALabel(OleQuestion);
    lblTrueAnswer->setGeometry(QRect(InArea(170, 455), QSize(340, 40)));
    lblTrueAnswer->setFont(SkinFont("宋体", 16, true));
    lblTrueAnswer->SetFontColor(Qt::red);
    lblTrueAnswer->SetWordWrap(true);
    lblTrueAnswer->SetFitToBox(cSmallestAnswerSize);

    imgOK = new TImagePanel(OleQuestion);
    ImgError = new TImagePanel(OleQuestion);
    // Both marks share one spot and start hidden; Judge shows at most one of them.
    for (TImagePanel* mark : {imgOK, ImgError}) {
        mark->move(InArea(skin::layout::cListenMark.X, skin::layout::cListenMark.Y));
        mark->SetAutoSize(true);
        mark->hide();
    }
}

std::array<TSkinRadioButton*, 4> Tfrm02_Type3::Choices() const
{
    return {rdoAnswer1_1, rdoAnswer2_1, rdoAnswer3_1, rdoAnswer4_1};
}

void Tfrm02_Type3::LoadSkin()
{
    Tfrm06_TestBase::LoadSkin();
    frm09_Object->LoadButtonImages("sound", btnSound, true, true, false, false, ".gif");
    imgTypeCap->SetPicture(frm09_Object->LoadPicture("img", "type3", ".gif"));
    imgBg->SetPicture(frm09_Object->LoadPicture("img", "听音选中文", ".jpg"));
    frm09_Object->SetPanelBackground(imgBg, OleQuestion);
    imgOK->SetPicture(frm09_Object->LoadPicture("img", "AnsOK1", ".bmp"));
    ImgError->SetPicture(frm09_Object->LoadPicture("img", "AnsErr1", ".bmp"));
    LoadTestFrameButtons(*this);
    for (TSkinRadioButton* choice : Choices())
        choice->SetBackColor(ToQColor(clAnswerBack));
    imgTypeCaption->SetPicture(frm09_Object->LoadPicture("img", "type3", ".gif"));
}

// Also hides the area and both marks and unchecks both boxes; setChecked emits no clicked signal,
// so neither box handler runs here.
void Tfrm02_Type3::ResetTest()
{
    Tfrm06_TestBase::ResetTest();
    OleQuestion->hide();
    imgOK->hide();
    ImgError->hide();
    chkShowPhonetic->setChecked(false);
    chkShowOnError->setChecked(false);
}

// Fills page n, counted from 1, after the base has handled the page change; for n past the page
// count, the window stays as the base left it.
void Tfrm02_Type3::ShowPage(int n)
{
    Tfrm06_TestBase::ShowPage(n);
    if (n > Run.Pages.Count())
        return;

    // Picks are ignored until the page is filled and its sound has started.
    AnswerEnabled = false;
    imgOK->hide();
    ImgError->hide();
    // Forward only: the back button is hidden on every page.
    btnPrevPage->hide();

    TQuestionItem2* item = Questions->Item(n - 1);
    // Options are drawn only while the item is not yet Prepared, four of them for the item's word,
    // and are then stored on the item.
    if (!item->Prepared) {
        TIntArray options;
        gWordPackage->RandomOptions(4, item->ItemId, options);
        item->SetOptions(options);
    }

    lblIdx->SetCaption(QString::number(n) + ".");
    lblTrueAnswer->SetCaption(QString());
    lblPhonetic->SetCaption(QString::fromStdString(gWordPackage->GetWord(item->ItemId - 1)->GetPhonetic()));

    const auto choices = Choices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // A question with fewer options hides the spare buttons; e.g. with three options the
        // fourth button is hidden and its text left empty.
        const bool offered = i < item->Options.size();
        choices[i]->setVisible(offered);
        choices[i]->setEnabled(true);
        const QString meaning = offered ? WordChinese(item->Options[i]) : QString();
        choices[i]->setText(meaning);
        choices[i]->SetHint(meaning);
        choices[i]->setChecked(false);
    }

    lblPhonetic->setVisible(chkShowPhonetic->isChecked());
    OleQuestion->show();

    // Any sound still playing is closed before this word's sound starts.
    CloseSound();
    PlayWordSound(*item);
    AnswerEnabled = true;
}

void Tfrm02_Type3::btnSoundClick()
{
    // Replays the current page's word; Current counts from 1, like ShowPage's n.
    if (TQuestionItem2* item = Questions->Item(Run.Pages.Current() - 1))
        PlayWordSound(*item);
}

void Tfrm02_Type3::chkShowPhoneticClick() { lblPhonetic->setVisible(chkShowPhonetic->isChecked()); }

// A tag beyond the options drawn for this question is ignored, so it can't index past Options.
void Tfrm02_Type3::rdoAnswerClick(int tag)
{
    if (!AnswerEnabled)
        return;
    TQuestionItem2* item = Questions->Item(Run.Pages.Current() - 1);
    if (!item || tag < 1 || tag > static_cast<int>(item->Options.size()))
        return;
    // The pick is stored as the option's word number, not its position; Judge gets the item's
    // Status as it stands after the pick.
    item->ChooseOption(item->Options[tag - 1]);
    // Without the judge box, a pick stays changeable and makes no sound or mark.
    if (chkShowOnError->isChecked())
        Judge(item->Status == qsCorrect);
}

// One pick per question once judging is on: the choices lock, and a wrong pick shows the right meaning.
void Tfrm02_Type3::Judge(bool right)
{
    TQuestionItem2* item = Questions->Item(Run.Pages.Current() - 1);
    // The caption is always set; the visibility below decides whether the learner sees it.
    lblTrueAnswer->SetCaption(WordChinese(item->ItemId));
    for (TSkinRadioButton* choice : Choices())
        choice->setEnabled(false);
    // Away from the locked choices to where the learner goes on, not to the hand-in.
    btnNextPage->setFocus();
    // Both marks are hidden first, so only the one for this pick shows.
    imgOK->hide();
    ImgError->hide();
    if (right) {
        PlayRightSound();
        imgOK->show();
        lblTrueAnswer->hide();
    } else {
        PlayWrongSound();
        ImgError->show();
        lblTrueAnswer->show();
    }
}

// The digits 1 to 4 pick a choice as a click on it does.
void Tfrm02_Type3::keyPressEvent(QKeyEvent* event)
{
    // Qt's digit key codes are consecutive, so Key_1 gives 0 and Key_4 gives 3; any other key, or
    // no question on screen, goes to the base.
    const int index = event->key() - Qt::Key_1;
    const auto choices = Choices();
    if (index < 0 || index >= static_cast<int>(choices.size()) || !OleQuestion->isVisible()) {
        Tfrm06_TestBase::keyPressEvent(event);
        return;
    }
    TSkinRadioButton* choice = choices[index];
    // A hidden or locked choice ignores its digit; click() emits clicked, so the pick passes
    // through rdoAnswerClick and its checks like a mouse click.
    if (choice->isVisible() && choice->isEnabled()) {
        choice->setFocus(Qt::ShortcutFocusReason);
        choice->click();
    }
}

// The window and its sound are put away before the result window gets the description and the
// questions and shows them; ReturnFromResult runs last.
void Tfrm02_Type3::FinishTest()
{
    Tfrm06_TestBase::FinishTest();
    hide();
    StopSound();
    Tfrm03_ResultChinese* result = ResultChineseWindow();
    result->ScopeText = DescribeTest();
    result->Questions = Questions;
    result->ShowResult();
    ReturnFromResult();
}

QString Tfrm02_Type3::HelpPage() const { return "frmTestType3.htm"; }

// Only asks for the result window and keeps nothing.
void Tfrm02_Type3::PrepareResultWindow() { ResultChineseWindow(); }
