#include "gui/testwin/u06_TestBase.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <exception>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/test/ResultBookkeeping.h"
#include "gui/kit/MediaPlayer.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/u09_Object.h"
#include "core/store/u09_BussObj_Sentence.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

constexpr int cClockInterval = 1000;

// Where the common controls sit on the 800 by 600 background.
// The letters of "共　 　题" stand this much further apart; the count fills the gap.
constexpr int cCountGapWidening = 4;
const QRect cCountBox(28, 4, 44, 20);
constexpr int cSmallestCountSize = 10;

QLineEdit* NewDigitEntry(QWidget* parent)
{
    auto* entry = new QLineEdit(parent);
    entry->setAlignment(Qt::AlignCenter);
    entry->setFrame(false);
    // Only digits go in, typed or pasted; every editing key works as in any entry.
    entry->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), entry));
    entry->setFont(SkinFont("Arial", 16, true));
    entry->setStyleSheet("QLineEdit { background: transparent; color: #00520A; }"
                         "QLineEdit:disabled { color: #6b7f66; }");
    return entry;
}

TAALabel* NewLabel(const QString& caption, QWidget* parent, int pixelSize = 14)
{
    auto* label = new TAALabel(caption, parent);
    label->setFont(SkinFont("宋体", pixelSize));
    return label;
}

// The number in an entry; entries hold digits only, so a failed read is an empty entry.
qint64 EntryNumber(const QLineEdit* entry) { return entry->text().toLongLong(); }

}  // namespace

Tfrm06_TestBase::Tfrm06_TestBase(QWidget* owner)
    : QWidget(owner)
{
    PrepareScreenWindow(this);
    CreateComponents();
    ConnectHandlers();
}

Tfrm06_TestBase::~Tfrm06_TestBase() = default;

void Tfrm06_TestBase::CreateComponents()
{
    imgBg = new TImagePanel(this);
    imgBg->setGeometry(0, 0, cScreenWidth, cScreenHeight);

    imgTypeCaption = new TImagePanel(imgBg);
    imgTypeCaption->SetAutoSize(true);

    lblCaption = NewLabel(QString(), imgBg, 18);
    lblCaption->setFont(SkinFont("黑体", 18, true));
    lblCaption->setGeometry(ToQRect(skin::layout::cCaption));

    labTime = NewLabel("0 0  :  0 0", imgBg, 18);
    labTime->setFont(SkinFont("Arial", 18, true));
    labTime->setGeometry(ToQRect(skin::layout::cClockText));
    labTime->SetAlignment(Qt::AlignHCenter);

    btnTestStart = NewReachableButton(imgBg, ToQRect(skin::layout::cTestStart).topLeft(), "开始考试");
    btnTestFinished = NewReachableButton(imgBg, ToQRect(skin::layout::cTestFinished).topLeft(), "交卷");
    btnTestFinished->setEnabled(false);
    btnPrevPage = NewReachableButton(imgBg, ToQRect(skin::layout::cPrevPage).topLeft(), "上一页");
    btnPrevPage->setEnabled(false);
    btnNextPage = NewReachableButton(imgBg, ToQRect(skin::layout::cNextPage).topLeft(), "下一页");
    btnNextPage->setEnabled(false);
    btnUnOrder = NewReachableButton(imgBg, ToQRect(skin::layout::cOrderSwitch).topLeft(), "题目顺序");

    CreateScopePanels();
    CreateFrameButtons();

    ctlTime = new QTimer(this);
    ctlTime->setInterval(cClockInterval);
    ctlAudioPlay = CreateMediaPlayer();
}

void Tfrm06_TestBase::CreateScopePanels()
{
    auto newPanel = [this](const QPoint& at) {
        auto* panel = new TImagePanel(imgBg);
        panel->setGeometry(QRect(at, ToQSize(skin::layout::cGroupPlate)));
        return panel;
    };
    auto fill = [](TAALabel* label, const QWidget* panel) {
        label->setGeometry(panel->rect());
        label->SetAlignment(Qt::AlignHCenter);
        label->move(0, 4);
    };
    // The count stands in the caption's gap, widened for five digits.
    auto newCount = [](TAALabel* caption, QWidget* panel) {
        QFont spaced = caption->font();
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, cCountGapWidening);
        caption->setFont(spaced);
        // The spacing also follows the last letter, which would pull the caption off centre.
        caption->move(caption->pos() + QPoint(cCountGapWidening / 2, 0));
        TAALabel* count = NewLabel(QString(), panel, 16);
        count->setFont(SkinFont("Arial", 16, true));
        count->setGeometry(cCountBox);
        count->SetAlignment(Qt::AlignHCenter);
        count->SetFitToBox(cSmallestCountSize);
        return count;
    };

    OleWordList = newPanel(ToQPoint(skin::layout::cScopePlates[0]));
    AALabel3 = NewLabel("Word List", OleWordList);
    AALabel3->setFont(SkinFont("Arial", 11, true));
    AALabel3->setGeometry(4, 7, 62, 18);
    edtWordListIdx1 = NewDigitEntry(OleWordList);
    edtWordListIdx1->setGeometry(68, 3, 28, 22);

    OleGrpIdx = newPanel(ToQPoint(skin::layout::cScopePlates[1]));
    labGroupCap = NewLabel("第　 　组", OleGrpIdx, 16);
    fill(labGroupCap, OleGrpIdx);
    edtGrpIdx1 = NewDigitEntry(OleGrpIdx);
    edtGrpIdx1->setGeometry(34, 3, 32, 22);

    OleGrpCount = newPanel(ToQPoint(skin::layout::cScopePlates[2]));
    labGrpCap1 = NewLabel("共　 　组", OleGrpCount, 16);
    fill(labGrpCap1, OleGrpCount);
    labGrpCount = newCount(labGrpCap1, OleGrpCount);

    OleItemCount = newPanel(ToQPoint(skin::layout::cScopePlates[3]));
    labSubCap = NewLabel("共　 　题", OleItemCount, 16);
    fill(labSubCap, OleItemCount);
    labSubjectCount = newCount(labSubCap, OleItemCount);

    for (TAALabel* caption : {labGroupCap, labGrpCap1, labSubCap, AALabel3, labGrpCount, labSubjectCount})
        caption->SetFontColor(ToQColor(clCaptionFont));

    // Twins kept from the form: never shown, they share the handlers of the entries.
    edtWordListIdx = NewDigitEntry(this);
    edtWordListIdx->hide();
    edtGrpIdx = NewDigitEntry(this);
    edtGrpIdx->hide();
}

void Tfrm06_TestBase::CreateFrameButtons()
{
    btnHelp = NewReachableButton(imgBg, ToQPoint(skin::layout::cListFrame.Help), "帮助");
    btnExit = NewReachableButton(imgBg, ToQPoint(skin::layout::cListFrame.Exit), "退出");
    btnMin = NewReachableButton(imgBg, ToQPoint(skin::layout::cListFrame.Min), "最小化");
    btnClose = NewReachableButton(imgBg, ToQPoint(skin::layout::cListFrame.Close), "退出程序");
    actHelp = new QAction(this);
    actHelp->setShortcut(Qt::Key_F1);
    actHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actHelp);
}

void Tfrm06_TestBase::ConnectHandlers()
{
    connect(btnTestStart, &QAbstractButton::clicked, this, &Tfrm06_TestBase::btnTestStartClick);
    connect(btnTestFinished, &QAbstractButton::clicked, this, &Tfrm06_TestBase::btnTestFinishedClick);
    connect(btnNextPage, &QAbstractButton::clicked, this, [this] { NextPage(); });
    connect(btnPrevPage, &QAbstractButton::clicked, this, [this] { PrevPage(); });
    connect(btnUnOrder, &QAbstractButton::clicked, this, &Tfrm06_TestBase::btnUnOrderClick);
    connect(ctlTime, &QTimer::timeout, this, &Tfrm06_TestBase::ctlTimeTimer);
    connect(btnExit, &QAbstractButton::clicked, this, &QWidget::close);
    connect(btnMin, &QAbstractButton::clicked, this, [] { MinimizeApplication(); });
    connect(btnClose, &QAbstractButton::clicked, this, [] { frm09_Object->ConfirmExit(); });
    connect(btnHelp, &QAbstractButton::clicked, actHelp, &QAction::trigger);
    connect(actHelp, &QAction::triggered, this, [this] { OpenHelpPage(HelpPage()); });
    // Esc leaves as the exit button does once nothing is under way; a test under way stays.
    AddWindowKey(this, Qt::Key_Escape, [this] {
        if (!btnTestFinished->isEnabled())
            btnExit->click();
    });

    for (QLineEdit* entry : {edtWordListIdx1, edtWordListIdx})
        connect(entry, &QLineEdit::textChanged, this, &Tfrm06_TestBase::edtWordListIdxChange);
    for (QLineEdit* entry : {edtGrpIdx1, edtGrpIdx})
        connect(entry, &QLineEdit::textChanged, this, &Tfrm06_TestBase::edtGrpIdxChange);
    for (QLineEdit* entry : {edtWordListIdx1, edtWordListIdx, edtGrpIdx})
        connect(entry, &QLineEdit::editingFinished, this, [this] { FillEmptyEntryWithOne(edtWordListIdx1); });
    connect(edtGrpIdx1, &QLineEdit::editingFinished, this, [this] { FillEmptyEntryWithOne(edtGrpIdx1); });
    // Entering an entry selects its text, so that typing replaces it.
    for (QLineEdit* entry : {edtWordListIdx1, edtGrpIdx1})
        entry->installEventFilter(this);
}

void Tfrm06_TestBase::FormCreate()
{
    LoadSkin();
    ApplyTitle();
    MarkFocusOfChecks(this);
}

void Tfrm06_TestBase::ComposeButtonImages() {}

void Tfrm06_TestBase::LoadSkin()
{
    if (gCreateMode)
        ComposeButtonImages();
    frm09_Object->LoadButtonImages("TestStart", btnTestStart, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("TestFinished", btnTestFinished, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("prevpage", btnPrevPage, true, true, true, true, ".bmp");
    frm09_Object->LoadButtonImages("nextPage", btnNextPage, true, true, true, true, ".bmp");
    UpdateOrderButton();
    const QImage slot = frm09_Object->LoadPicture("nor", "groupldx", ".gif");
    for (TImagePanel* panel : {OleWordList, OleItemCount, OleGrpIdx, OleGrpCount})
        panel->SetPicture(slot);
    OleItemCount->SetAutoSize(true);
    OleGrpIdx->SetAutoSize(true);
    lblCaption->SetFontColor(ToQColor(clCaptionFont));
}

void Tfrm06_TestBase::ApplyTitle() { setWindowTitle(QString::fromUtf8(cAppTitle)); }

void Tfrm06_TestBase::RunTest(int scope, int testType)
{
    FormActive = false;
    Run.Begin(static_cast<std::uint8_t>(scope), testType);
    Questions = &Run.Questions();
    PrepareScope();
    ResetTest();
    UpdateOrderButton();
    FormActive = true;
    // Once the window is up: the learner has the whole test to wait through it.
    QTimer::singleShot(0, this, [this] { PrepareResultWindow(); });
    ShowModal();
}

void Tfrm06_TestBase::ShowModal() { FModal.Exec(this); }

void Tfrm06_TestBase::ReturnFromResult()
{
    if (gExitConfirmed) {
        close();
        return;
    }
    show();
    PrepareScope();
    // Ready for the next test: nothing left to lose under the keyboard.
    btnTestStart->setFocus(Qt::OtherFocusReason);
}

void Tfrm06_TestBase::SetCaptionText(const QString& text)
{
    if (!text.isEmpty())
        lblCaption->SetCaption(text);
}

void Tfrm06_TestBase::PrepareScope()
{
    btnTestStart->setEnabled(true);
    btnTestFinished->setEnabled(false);
    labSubjectCount->SetCaption(QString());
    Run.PrepareScope();
    SetCaptionText(QString::fromStdString(Run.Caption()));
    const bool grouped = Run.HasGroups();
    OleWordList->setVisible(Run.HasWordList());
    OleGrpIdx->setVisible(grouped);
    OleGrpCount->setVisible(grouped);
    edtGrpIdx1->setEnabled(grouped);
    if (!grouped) {
        edtGrpIdx1->clear();
        btnUnOrder->setEnabled(false);
    } else if (Run.HasWordList()) {
        edtWordListIdx1->setEnabled(true);
        edtWordListIdx1->setText(QString::number(Run.WordListIndex));
        FillEmptyEntryWithOne(edtGrpIdx1);
        edtWordListIdxChange();
    } else {
        FillEmptyEntryWithOne(edtGrpIdx1);
        edtGrpIdxChange();
    }
    labGrpCount->SetCaption(QString::number(Run.GroupCount()));
}

void Tfrm06_TestBase::FillEmptyEntryWithOne(QLineEdit* entry)
{
    if (entry->text().isEmpty())
        entry->setText("1");
}

void Tfrm06_TestBase::edtWordListIdxChange()
{
    if (edtWordListIdx1->text().isEmpty() || !Questions)
        return;
    // Setting the text runs this change again on the corrected number.
    if (const auto corrected = Run.ChooseWordList(EntryNumber(edtWordListIdx1))) {
        edtWordListIdx1->setText(QString::number(*corrected));
        return;
    }
    labGrpCount->SetCaption(QString::number(Run.GroupCount()));
    edtGrpIdx1->setText("1");
    edtGrpIdxChange();
}

void Tfrm06_TestBase::edtGrpIdxChange()
{
    if (!FormActive || edtGrpIdx1->text().isEmpty())
        return;
    if (const auto corrected = Run.CorrectGroup(EntryNumber(edtGrpIdx1)))
        edtGrpIdx1->setText(QString::number(*corrected));
}

void Tfrm06_TestBase::ResetTest()
{
    btnPrevPage->setEnabled(false);
    btnNextPage->setEnabled(false);
    labTime->SetCaption(QString::fromStdString(FormatTime(0)));
    btnUnOrder->setEnabled(true);
    Run.RandomOrder = false;
    UpdateOrderButton();
    btnUnOrder->setEnabled(Run.HasGroups());
}

void Tfrm06_TestBase::UpdateOrderButton()
{
    const QString name = Run.RandomOrder ? "testunorder" : "testonorder";
    frm09_Object->LoadButtonImages(name, btnUnOrder, true, true, false, true, ".bmp");
    btnUnOrder->setAccessibleName(Run.RandomOrder ? "随机出题" : "顺序出题");
    btnUnOrder->update();
}

void Tfrm06_TestBase::btnUnOrderClick()
{
    Run.RandomOrder = !Run.RandomOrder;
    UpdateOrderButton();
}

void Tfrm06_TestBase::StartTest()
{
    // A test of no question would go into the history as a test taken.
    if (Run.ChosenWordListIsEmpty()) {
        frm09_Object->Inform("提示", Questions->IsSentence ? cNoSentenceText : cNoWordText);
        return;
    }
    Run.Start(EntryNumber(edtGrpIdx1));
    labSubjectCount->SetCaption(QString::number(Run.QuestionCount));
    ctlTime->start();
    btnTestStart->setEnabled(false);
    btnTestFinished->setEnabled(true);
    edtWordListIdx1->setEnabled(false);
    edtGrpIdx1->setEnabled(false);
    btnUnOrder->setEnabled(false);
    ShowPage(1);
}

void Tfrm06_TestBase::ShowPage(int n)
{
    if (Run.TurnTo(n) == TPageTurn::AskHandIn) {
        if (ConfirmHandIn())
            btnTestFinishedClick();
        return;
    }
    const std::int32_t page = Run.Pages.Current();
    if (n == 1)
        btnPrevPage->setEnabled(false);
    if (page > Run.Pages.Count())
        btnNextPage->setEnabled(false);
    if (page > 1)
        btnPrevPage->setEnabled(true);
    if (page <= Run.Pages.Count())
        btnNextPage->setEnabled(true);
}

void Tfrm06_TestBase::NextPage() { ShowPage(Run.Pages.Current() + 1); }

void Tfrm06_TestBase::PrevPage() { ShowPage(Run.Pages.Current() - 1); }

void Tfrm06_TestBase::FinishTest()
{
    // A tick already queued still counts; the learner's own input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ctlTime->stop();
    Run.HandIn();
    ResetTest();
}

bool Tfrm06_TestBase::ConfirmHandIn() { return frm09_Object->Ask("请选择", cHandInQuestion); }

void Tfrm06_TestBase::btnTestStartClick()
{
    RunGuarded(&Tfrm06_TestBase::StartTest);
    FocusFirstChoice();
    // Once the first page is up, while the learner answers.
    if (btnTestFinished->isEnabled())
        QTimer::singleShot(0, this, [] { PrepareHandIn(); });
}

void Tfrm06_TestBase::FocusFirstChoice()
{
    // The start button is disabled once the test runs, which hands the keyboard to whatever
    // follows it; in a choice test it belongs on the first choice. Typed tests focus their
    // input themselves.
    if (qobject_cast<QLineEdit*>(focusWidget()))
        return;
    for (TSkinRadioButton* choice : findChildren<TSkinRadioButton*>())
        if (choice->isEnabled() && choice->isVisibleTo(this)) {
            choice->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Tfrm06_TestBase::btnTestFinishedClick()
{
    // A second click while the result is open would hand the same test in twice.
    btnTestFinished->setEnabled(false);
    RunGuarded(&Tfrm06_TestBase::FinishTest);
}

void Tfrm06_TestBase::RunGuarded(void (Tfrm06_TestBase::*step)())
{
    try {
        (this->*step)();
    } catch (const EQuestionBuildError& error) {
        // Nothing is broken: this book cannot make this test, and the learner is told why.
        frm09_Object->Inform("提示", QString::fromStdString(error.what()));
    } catch (...) {
        frm09_Object->Inform("提示", cTestErrorText);
    }
}

void Tfrm06_TestBase::ctlTimeTimer()
{
    Run.Tick();
    labTime->SetCaption(QString::fromStdString(Run.ClockText()));
}

QString Tfrm06_TestBase::DescribeTest() const { return QString::fromStdString(Run.ScopeText()); }

void Tfrm06_TestBase::PlayFile(const std::string& fileName, const std::string& spokenText)
{
    // A recording wins; without one, or when it turns out not to play, the text is spoken, and a
    // sound that can be neither opened nor spoken plays nothing: the page goes on without it.
    ctlAudioPlay->SetFileName(fileName);
    ctlAudioPlay->SetSpokenFallback(spokenText);
    if (ctlAudioPlay->Open() || (!spokenText.empty() && ctlAudioPlay->OpenSpeech(spokenText)))
        ctlAudioPlay->Play();
}

void Tfrm06_TestBase::PlayWordSound(const TQuestionItem2& question)
{
    const auto word = gWordPackage->GetWord(question.ItemId - 1);
    // A word stored in two spellings is spoken in its first, as its recording would be.
    PlayFile(ResolveInside(gSoundPath + "word/", word->GetSoundFile()), word->GetEnglishPart(0));
}

void Tfrm06_TestBase::PlaySentenceSound(const TSentenceItem& sentence)
{
    PlayFile(ResolveInside(gSoundPath + "sentence/", sentence.GetSoundFile()), sentence.GetEnglishSentence());
}

void Tfrm06_TestBase::PlayAnswerSound(const char* fileName)
{
    // Opening a file stops what plays: a missing cue must not cut off the word still playing.
    const std::string cue = gSoundPath + fileName;
    const QFileInfo file(QString::fromStdString(cue));
    if (file.isFile() && file.isReadable())
        PlayFile(cue, {});
}

void Tfrm06_TestBase::PlayRightSound() { PlayAnswerSound("AnswerOK.mp3"); }

void Tfrm06_TestBase::PlayWrongSound() { PlayAnswerSound("AnswerErr.mp3"); }

void Tfrm06_TestBase::StopSound() { ctlAudioPlay->Stop(); }

void Tfrm06_TestBase::CloseSound() { ctlAudioPlay->Close(); }

void Tfrm06_TestBase::showEvent(QShowEvent* event)
{
    FormActive = true;
    QWidget::showEvent(event);
}

void Tfrm06_TestBase::hideEvent(QHideEvent* event)
{
    FormActive = false;
    QWidget::hideEvent(event);
}

void Tfrm06_TestBase::closeEvent(QCloseEvent* event)
{
    FormActive = false;
    ctlTime->stop();
    event->accept();
    FModal.Quit();
}

bool Tfrm06_TestBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* entry = static_cast<QLineEdit*>(watched);
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, entry, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}
