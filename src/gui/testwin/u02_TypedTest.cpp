/*
 * Shared base of the typed tests. It builds one question area with an input line, clue labels and
 * four option boxes; each kind places the labels and boxes and supplies the question, answer,
 * sound and result window. ShowPage clears and refills the input. Keys in the input reach
 * edtInputKeyDown through the event filter: the first Enter judges, the next moves on.
 * AwaitingAnswer separates those two halves of a page, and PageReady blocks keys while a page is
 * built.
 */
#include "gui/testwin/u02_TypedTest.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "gui/testwin/u02_TestFrame.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

constexpr QRect cQuestionArea = ToQRect(skin::layout::cQuestionPanel);
const QColor cInputBack(221, 248, 218);
const QColor cTrueAnswerColor(0xC0, 0x10, 0x10);
// The space PlaceCheckBoxes leaves between one box's right edge and the next box.
const int cCheckBoxGap = 26;

}  // namespace

// Takes answer alternative 0 and keeps at most its first character.
QString FirstLetterOf(const TQuestionItem2& item)
{
    return QString::fromStdString(TQuestionItem2::AnswerAlternative(item.AnswerText, 0)).left(1);
}

Tfrm02_TypedTest::Tfrm02_TypedTest(QWidget* owner)
    : Tfrm06_TestBase(owner)
{
    // Only the widgets are built here; each kind sets its texts and sizes and then calls
    // FormCreate itself.
    CreateQuestionArea();
}

Tfrm02_TypedTest::~Tfrm02_TypedTest() = default;

// Shifts a window rectangle into question-area coordinates and keeps its size; e.g. with the area
// at (50, 100), {120, 460, 48, 26} becomes {70, 360, 48, 26}.
QRect Tfrm02_TypedTest::InArea(const QRect& windowRect)
{
    return windowRect.translated(-cQuestionArea.topLeft());
}

void Tfrm02_TypedTest::CreateQuestionArea()
{
    OleQuestion = new TImagePanel(imgBg);
    OleQuestion->setGeometry(cQuestionArea);
    OleQuestion->hide();

    lblIdx = new TAALabel(OleQuestion);
    lblIdx->setGeometry(InArea({70, 150, 50, 28}));
    lblIdx->setFont(SkinFont("Arial", 22, true));

    btnSound = new TImageButton(OleQuestion);
    btnSound->move(InArea(ToQRect(skin::layout::cSound)).topLeft());
    btnSound->SetHint("再听一遍");
    connect(btnSound, &QAbstractButton::clicked, this, &Tfrm02_TypedTest::btnSoundClick);

    // No geometry here: each kind gives the meaning label its own place.
    lblChinese = new TAALabel(OleQuestion);
    lblChinese->setFont(SkinFont("宋体", 18));
    lblChinese->SetWordWrap(true);
    lblChinese->SetFitToBox(cSmallestTextSize);

    lblPhonetic = new TUnicodeLabel(OleQuestion);
    lblPhonetic->setGeometry(InArea({200, 150, 300, 30}));
    lblPhonetic->setFont(SkinFont("Arial Unicode MS", 20));
    lblPhonetic->SetTransparent(true);

    // The kinds set these two boxes' texts, so PlaceCheckBoxes must run after that, because it
    // sizes each box to its text.
    chkChinese = new TSkinCheckBox(OleQuestion);
    chkShowPhonetic = new TSkinCheckBox(OleQuestion);
    chkFirst = new TSkinCheckBox("首字母", OleQuestion);
    chkShowOnError = new TSkinCheckBox("答错题后立即显示正确答案", OleQuestion);
    for (TSkinCheckBox* box : {chkChinese, chkShowPhonetic, chkFirst, chkShowOnError})
        box->SetTheme(frm09_Object->suiFileTheme1);
    connect(chkChinese, &QAbstractButton::clicked, this, &Tfrm02_TypedTest::chkViewClick);
    connect(chkShowPhonetic, &QAbstractButton::clicked, this, &Tfrm02_TypedTest::chkViewClick);
    connect(chkFirst, &QAbstractButton::clicked, this, &Tfrm02_TypedTest::chkFirstClick);
    connect(chkShowOnError, &QAbstractButton::clicked, this, &Tfrm02_TypedTest::chkShowOnErrorClick);

    AALabel1 = new TAALabel("答案", OleQuestion);
    AALabel1->setGeometry(InArea({120, 460, 48, 26}));
    AALabel1->setFont(SkinFont("宋体", 18, true));

    edtInput = new QLineEdit(OleQuestion);
    edtInput->setGeometry(InArea(ToQRect(skin::layout::cTypedInput)));
    edtInput->setFont(SkinFont("Arial", 22, true));
    edtInput->setFrame(false);
    QPalette palette = edtInput->palette();
    palette.setColor(QPalette::Base, cInputBack);
    edtInput->setPalette(palette);
    // Key presses reach edtInputKeyDown through eventFilter before the line edit handles them.
    edtInput->installEventFilter(this);

    Shape1 = new QFrame(OleQuestion);
    Shape1->setGeometry(InArea({120, 442, 280, 2}));
    Shape1->setFrameShape(QFrame::NoFrame);
    Shape1->setAutoFillBackground(true);
    QPalette line = Shape1->palette();
    line.setColor(QPalette::Window, QColor(0x3D, 0x66, 0x2D));
    Shape1->setPalette(line);

    lblTrueAnswer = new TAALabel(OleQuestion);
    lblTrueAnswer->setGeometry(InArea({170, 460, 480, 30}));
    lblTrueAnswer->setFont(SkinFont("Arial", 20, true));
    lblTrueAnswer->SetFontColor(cTrueAnswerColor);
    lblTrueAnswer->SetWordWrap(true);
    lblTrueAnswer->SetFitToBox(cSmallestTextSize);

    imgOK = new TImagePanel(OleQuestion);
    ImgError = new TImagePanel(OleQuestion);
    for (TImagePanel* mark : {imgOK, ImgError}) {
        mark->move(InArea(QRect(ToQPoint(skin::layout::cTypedMark), QSize())).topLeft());
        mark->SetAutoSize(true);
        mark->hide();
    }

    // The learner moves on with Enter.
    btnPrevPage->hide();
    btnNextPage->hide();
}

// Lays the four boxes left to right on one row from x 120, each sized to its text first; e.g. a
// first box 60 wide puts the second at 120 + 60 + 26 = 206.
void Tfrm02_TypedTest::PlaceCheckBoxes(int top)
{
    int left = 120;
    for (TSkinCheckBox* box : {chkChinese, chkShowPhonetic, chkFirst, chkShowOnError}) {
        box->adjustSize();
        box->move(InArea({left, top, 0, 0}).topLeft());
        left += box->width() + cCheckBoxGap;
    }
}

// markNumber picks the AnsOK/AnsErr picture pair and testType the caption picture; the spelling
// test passes 2 and 4, loading AnsOK2, AnsErr2 and type4.
void Tfrm02_TypedTest::LoadTypedSkin(const QString& background, int markNumber, int testType)
{
    frm09_Object->LoadButtonImages("sound", btnSound, true, true, false, false, ".gif");
    imgOK->SetPicture(frm09_Object->LoadPicture("img", "AnsOK" + QString::number(markNumber), ".bmp"));
    ImgError->SetPicture(frm09_Object->LoadPicture("img", "AnsErr" + QString::number(markNumber), ".bmp"));
    imgBg->SetPicture(frm09_Object->LoadPicture("img", background, ".jpg"));
    frm09_Object->SetPanelBackground(imgBg, OleQuestion);
    LoadTestFrameButtons(*this);
    imgTypeCaption->SetPicture(frm09_Object->LoadPicture("img", "type" + QString::number(testType), ".gif"));
}

void Tfrm02_TypedTest::ResetTest()
{
    Tfrm06_TestBase::ResetTest();
    // The boxes react to clicks only, so unchecking them here moves no focus and changes no input.
    OleQuestion->hide();
    for (TSkinCheckBox* box : {chkChinese, chkFirst, chkShowPhonetic, chkShowOnError})
        box->setChecked(false);
}

// The kind supplies the result window through ShowResultWindow; sound stops before it and
// ReturnFromResult runs after.
void Tfrm02_TypedTest::FinishTest()
{
    Tfrm06_TestBase::FinishTest();
    hide();
    StopSound();
    ShowResultWindow();
    ReturnFromResult();
}

// Null while no questions are set; otherwise the item for the current 1-based page.
TQuestionItem2* Tfrm02_TypedTest::CurrentQuestion() const
{
    return Questions ? Questions->Item(Run.Pages.Current() - 1) : nullptr;
}

void Tfrm02_TypedTest::ShowPage(int n)
{
    Tfrm06_TestBase::ShowPage(n);
    if (n > Run.Pages.Count())
        return;

    // Stays false until the page is complete, so keys in the input are swallowed while it is
    // rebuilt.
    PageReady = false;
    btnPrevPage->hide();
    btnNextPage->hide();

    TQuestionItem2& item = *Questions->Item(n - 1);
    FillQuestion(item);

    lblIdx->SetCaption(QString::number(n) + ".");
    // From here the first Enter judges.
    AwaitingAnswer = true;
    lblTrueAnswer->SetCaption(QString());
    // The previous page's Judge left the input read-only; it opens again here.
    edtInput->setReadOnly(false);
    edtInput->clear();
    imgOK->hide();
    ImgError->hide();
    lblPhonetic->setVisible(chkShowPhonetic->isChecked());
    lblChinese->setVisible(chkChinese->isChecked());

    // With the box checked, each new page starts with the first letter typed in and flagged on the
    // item.
    if (chkFirst->isChecked()) {
        edtInput->setText(FirstLetterOf(item));
        item.FirstLetterGiven = true;
    }

    OleQuestion->show();
    PlayQuestionSound(item);

    // Focus and caret go after any prefilled letter so typing continues from there.
    edtInput->setFocus();
    edtInput->end(false);
    // Undoes the red text a wrong answer on an earlier page may have left.
    SetInputColor(Qt::black);
    PageReady = true;
}

// Returns true to swallow the key, false to let the input handle it.
bool Tfrm02_TypedTest::edtInputKeyDown(int key)
{
    // Tab leaves the input as it leaves every control, judged or not.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // All other keys are swallowed while the page is being filled.
    if (!PageReady)
        return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // After judging, Enter moves on if the next-page button is enabled, and every other key is
    // swallowed, so the judged text can't change.
    if (!AwaitingAnswer) {
        if (enter && btnNextPage->isEnabled())
            NextPage();
        return true;
    }
    if (enter) {
        Judge();
        return true;
    }
    // Ordinary typing before judging reaches the input.
    return false;
}

// The right or wrong sound and mark after every answer; the right answer only on request.
void Tfrm02_TypedTest::Judge()
{
    TQuestionItem2* item = CurrentQuestion();
    // The input is trimmed before it is stored; Status is read right after.
    item->SetUserAnswer(TrimAnswerInput(edtInput->text().toStdString()));
    const bool right = item->Status == qsCorrect;
    if (right)
        PlayRightSound();
    else
        PlayWrongSound();
    imgOK->setVisible(right);
    ImgError->setVisible(!right);
    // Without the box, a wrong answer gets only the mark and sound, and the text stays black.
    if (chkShowOnError->isChecked() && !right) {
        lblTrueAnswer->SetCaption(QString::fromStdString(item->AnswerText));
        SetInputColor(Qt::red);
    }
    AwaitingAnswer = false;
    // Also closes the paths that are no key: pasting with the mouse, dropping text.
    edtInput->setReadOnly(true);
}

// Only the text role changes; the green background set at creation stays.
void Tfrm02_TypedTest::SetInputColor(const QColor& color)
{
    QPalette palette = edtInput->palette();
    palette.setColor(QPalette::Text, color);
    edtInput->setPalette(palette);
}

// Focus goes back to the input so the learner can keep typing after the click.
void Tfrm02_TypedTest::btnSoundClick()
{
    if (const TQuestionItem2* item = CurrentQuestion())
        PlayQuestionSound(*item);
    edtInput->setFocus();
}

void Tfrm02_TypedTest::chkViewClick()
{
    lblPhonetic->setVisible(chkShowPhonetic->isChecked());
    lblChinese->setVisible(chkChinese->isChecked());
    if (FormActive)
        edtInput->setFocus();
}

void Tfrm02_TypedTest::chkShowOnErrorClick()
{
    if (FormActive)
        edtInput->setFocus();
}

// Puts the first letter into an empty input and takes it out again; typed text stays, and
// a judged answer is not touched.
void Tfrm02_TypedTest::chkFirstClick()
{
    // Nothing happens, not even a focus change, while FormActive is false.
    if (!FormActive)
        return;
    TQuestionItem2* item = CurrentQuestion();
    if (item && AwaitingAnswer) {
        const QString first = FirstLetterOf(*item);
        if (chkFirst->isChecked() && edtInput->text().isEmpty()) {
            edtInput->setText(first);
            item->FirstLetterGiven = true;
        } else if (!chkFirst->isChecked() && edtInput->text() == first) {
            edtInput->clear();
            item->FirstLetterGiven = false;
        }
    }
    edtInput->setFocus();
}

bool Tfrm02_TypedTest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtInput) {
        if (event->type() == QEvent::KeyPress)
            return edtInputKeyDown(static_cast<QKeyEvent*>(event)->key());
        if (event->type() == QEvent::FocusIn) {
            // After Qt's own focus handling, which may select the whole text.
            QTimer::singleShot(0, edtInput, [input = edtInput] {
                input->deselect();
                input->end(false);
            });
        }
        // The input is ours alone: the base's handling of its entries would select all of it.
        return false;
    }
    // Other watched objects keep the base's filtering.
    return Tfrm06_TestBase::eventFilter(watched, event);
}
