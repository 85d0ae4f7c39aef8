/*
 * Builds the main window on a skin background: a menu panel whose three items raise commands, the
 * frame buttons, a review button carrying a count label, and a class-settings button. A menu
 * command arrives in ctlFlashFSCommand, goes to the matching hidden suiImageButton handler and
 * then to OpenScreen, which runs the opener registered with SetScreenOpener and afterwards
 * refreshes the history and review buttons. InitMainWindow must run before the review button is
 * refreshed, because LoadSkin fills the glyph strips the count label draws with. Closing asks
 * first unless gExitConfirmed is set, and only an accepted close finishes the saves. The start-up
 * single-copy check with its own notice box, and the menu panel creation test, are here too.
 */
#include "gui/screens/u00_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QMessageBox>
#include <memory>

#include "core/base/DayClock.h"
#include "core/base/NoticeSink.h"
#include "core/base/u09_Declare.h"
#include "core/session/u07_PubObject.h"
#include "core/test/ReviewSet.h"
#include "core/session/u09_BasePase.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/MenuPanel.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinMessageBox.h"
#include "gui/kit/StartProbe.h"
#include "gui/screens/u05_SelType.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/testwin/u06_TestKinds.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinPlace.h"
#include "gui/screens/u05_ClassSettings.h"

// Set by the constructor; the destructor clears it only while it still points at that window, so
// destroying an older window never clears a newer one.
Tfrm00_Main* frm00_Main = nullptr;

namespace {

// Handed to the installed hint window in InitMainWindow.
constexpr int cHintHidePause = 1000000;
// The count sits in the lower half of the review button, under its painted caption.
const QRect cReviewCountArea(4, 44, 108, 24);
// Used for the count when words are due today.
const QColor cReviewCountColor(0xF0, 0x8A, 0x24);
// Used for the next-review or nothing-due caption.
const QColor cNoReviewColor(0x3D, 0x66, 0x2D);
// The count's two fonts; the skin has pictures of their characters, so that the main window
// shows without the program's fonts.
const skin::look::TGlyphStripLook& cDueLook = skin::look::cDueCountGlyphs;
const skin::look::TGlyphStripLook& cNotDueLook = skin::look::cNextReviewGlyphs;

// Pairs the picture named by the look, from the skin's glyphs folder, with the look itself; it
// calls frm09_Object, so it runs from LoadSkin and not at static initialisation.
TGlyphStrip LoadGlyphStrip(const skin::look::TGlyphStripLook& look)
{
    return TGlyphStrip(frm09_Object->LoadPicture("glyphs", look.Name, ".png"), look);
}

// The chooser's right edge stands this far inside the review button's left edge.
constexpr int cChooserInset = 20;

// The menu's items: the command each raises, where it sits in the menu, its pictures.
struct TMenuItemSpec {
    // The command string raised by the item; ctlFlashFSCommand compares against it, and it also
    // finds the item in ctlFlash.
    const char* Args;
    QPoint Position;
    const char* Caption;
    const char* Picture;
};
// The order here is both the menu's item order and the start of the Tab order; Picture names the
// .png set LoadMenuPictures loads.
const TMenuItemSpec cMenuItems[] = {
    {cCmdTestCenter, ToQPoint(skin::layout::cMenuItemInPanel[0]), "考试中心", "menu1"},
    {cCmdTestHistory, ToQPoint(skin::layout::cMenuItemInPanel[1]), "考试记录", "menu2"},
    {cCmdNoteList, ToQPoint(skin::layout::cMenuItemInPanel[2]), "笔记本管理", "menu3"},
};

// The composed frame buttons: the PNG sources and the picture each state is written to.
struct TComposeSpec {
    // A pointer to member lets this table stay static while the buttons are made per window;
    // ComposeButtonImages reads each button's position through it.
    TImageButton* Tfrm00_Main::*Button;
    // Each pair is the source PNG and the bitmap written, both relative to gPicPath; the empty
    // braces leave a null first entry, and that state is skipped.
    const char* Normal[2];
    const char* MouseOver[2];
    const char* Pressed[2];
    const char* Disabled[2];
};
// Only btnDelHistory has a disabled-state pair.
const TComposeSpec cComposed[] = {
    {&Tfrm00_Main::btnHome, {"png/homeNor.png", "nor/btnhome1.bmp"}, {"png/homeOn.png", "on/btnhome1.bmp"},
        {"png/homeDown.png", "Down/btnhome1.bmp"}, {}},
    {&Tfrm00_Main::btnHelp, {"png/helpNor.png", "nor/btnhelp1.bmp"}, {"png/helpOn.png", "on/btnhelp1.bmp"},
        {"png/helpDown.png", "Down/btnhelp1.bmp"}, {}},
    {&Tfrm00_Main::btnExit, {"png/ExitNor.png", "nor/btnexit1.bmp"}, {"png/exitOn.png", "on/btnexit1.bmp"},
        {"png/exitDown.png", "Down/btnexit1.bmp"}, {}},
    {&Tfrm00_Main::btnDelHistory, {"png/DelHistoryNor.png", "nor/btnDelHistory1.bmp"},
        {"png/DelHistoryOn.png", "on/btnDelHistory1.bmp"},
        {"png/DelHistoryDown.png", "Down/btnDelHistory1.bmp"},
        {"png/DelHistoryDis.png", "Dis/btnDelHistory1.bmp"}},
    {&Tfrm00_Main::btnReview, {"png/ReviewNor.png", "nor/btnReview1.bmp"},
        {"png/ReviewOn.png", "on/btnReview1.bmp"}, {"png/ReviewDown.png", "Down/btnReview1.bmp"}, {}},
    {&Tfrm00_Main::btnMin, {"png/MinNor.png", "nor/btnMin1.bmp"}, {"png/MinOn.png", "on/btnMin1.bmp"},
        {"png/MinDown.png", "Down/btnMin1.bmp"}, {}},
    {&Tfrm00_Main::btnClose, {"png/CloseNor.png", "nor/btnClose1.bmp"},
        {"png/CloseOn.png", "on/btnClose1.bmp"}, {"png/CloseDown.png", "Down/btnClose1.bmp"}, {}},
};

}  // namespace

// Builds and wires every control but loads no picture; InitMainWindow does that. btnMin and
// btnClose are hidden, and the three suiImageButtons stay hidden at the origin as the click
// targets the menu commands go through.
Tfrm00_Main::Tfrm00_Main(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frm00_Main");
    PrepareScreenWindow(this);
    frm00_Main = this;

    imgBg = new TImagePanel(this);
    imgBg->setGeometry(0, 0, cScreenWidth, cScreenHeight);
    imgBg->SetAutoSize(true);

    ctlFlash = new TMenuPanel(imgBg);
    ctlFlash->setGeometry(ToQRect(skin::layout::cMenuPanel));
    for (const TMenuItemSpec& item : cMenuItems)
        ctlFlash->AddItem(item.Args, item.Position)->setText(item.Caption);
    connect(ctlFlash, &TMenuPanel::FSCommand, this, &Tfrm00_Main::ctlFlashFSCommand);

    btnHome = NewReachableButton(imgBg, ToQPoint(skin::layout::cHome), "主页");
    btnHelp = NewReachableButton(imgBg, ToQPoint(skin::layout::cMainFrame.Help), "帮助");
    btnExit = NewReachableButton(imgBg, ToQPoint(skin::layout::cMainFrame.Exit), "退出");
    // The button has no caption, so the accessible name is what names it to assistive tools.
    btnDelHistory = NewReachableButton(imgBg, ToQRect(skin::layout::cDelHistory).topLeft(), QString());
    btnDelHistory->setAccessibleName("清除记录");
    btnReview = NewReachableButton(imgBg, ToQRect(skin::layout::cReview).topLeft(), QString());
    btnReview->setText(cReviewSetName);
    // A child of btnReview, so cReviewCountArea is in the button's coordinates and the label moves
    // with it.
    lblReviewCount = new TAALabel(btnReview);
    lblReviewCount->setGeometry(cReviewCountArea);
    lblReviewCount->SetAlignment(Qt::AlignHCenter);
    // Clicks pass through the count to the review button beneath it.
    lblReviewCount->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnClass = NewReachableButton(imgBg, ToQRect(skin::layout::cClass).topLeft(), "班级文件夹和显示名称");
    btnClass->setAccessibleName("班级设置");
    btnMin = TImageButton::Place(imgBg, ToQPoint(skin::layout::cMainFrame.Min), "最小化");
    btnMin->hide();
    btnClose = TImageButton::Place(imgBg, ToQPoint(skin::layout::cMainFrame.Close), "退出程序");
    btnClose->hide();
    suiImageButton1 = TImageButton::Place(imgBg, {0, 0}, QString());
    suiImageButton1->setText("考试中心");
    suiImageButton1->hide();
    suiImageButton2 = TImageButton::Place(imgBg, {0, 0}, QString());
    suiImageButton2->setText("考试记录");
    suiImageButton2->hide();
    suiImageButton3 = TImageButton::Place(imgBg, {0, 0}, QString());
    suiImageButton3->setText("笔记本管理");
    suiImageButton3->hide();

    // Runs after every control exists, since it chains them all into the Tab order.
    PrepareKeyboardPath();

    actHelp = new QAction("帮助", this);
    actHelp->setShortcut(Qt::Key_F1);
    actHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actHelp);

    connect(btnHome, &QAbstractButton::clicked, this, &Tfrm00_Main::btnHomeClick);
    // The button triggers the action, so F1 and the button reach actHelpExecute by one path.
    connect(btnHelp, &QAbstractButton::clicked, actHelp, &QAction::trigger);
    connect(actHelp, &QAction::triggered, this, &Tfrm00_Main::actHelpExecute);
    connect(btnExit, &QAbstractButton::clicked, this, &Tfrm00_Main::btnExitClick);
    // Both buttons only call close(), so either way ends in closeEvent's question.
    connect(btnClose, &QAbstractButton::clicked, this, &Tfrm00_Main::btnExitClick);
    connect(btnMin, &QAbstractButton::clicked, this, &Tfrm00_Main::btnMinClick);
    connect(btnDelHistory, &QAbstractButton::clicked, this, &Tfrm00_Main::btnDelHistoryClick);
    connect(btnReview, &QAbstractButton::clicked, this, &Tfrm00_Main::btnReviewClick);
    connect(btnClass, &QAbstractButton::clicked, this, &Tfrm00_Main::btnClassClick);
    connect(suiImageButton1, &QAbstractButton::clicked, this, &Tfrm00_Main::suiImageButton1Click);
    connect(suiImageButton2, &QAbstractButton::clicked, this, &Tfrm00_Main::suiImageButton2Click);
    connect(suiImageButton3, &QAbstractButton::clicked, this, &Tfrm00_Main::suiImageButton3Click);
}

// Tab goes through the menu first, then today's review, the class settings, clearing, home, help
// and exit; the window opens with the first menu item focused.
void Tfrm00_Main::PrepareKeyboardPath()
{
    // The first control is only made reachable; each later one is chained after the one before.
    QWidget* previous = nullptr;
    auto chain = [&](QWidget* control) {
        MakeKeyboardReachable(control);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    };
    for (const TMenuItemSpec& item : cMenuItems)
        chain(ctlFlash->Item(item.Args));
    for (QWidget* control : {btnReview, btnClass, btnDelHistory, btnHome, btnHelp, btnExit})
        chain(control);
    FocusMenu();
}

void Tfrm00_Main::FocusMenu() { ctlFlash->Item(cCmdTestCenter)->setFocus(); }

Tfrm00_Main::~Tfrm00_Main()
{
    if (frm00_Main == this)
        frm00_Main = nullptr;
}

// LoadSkin comes first: UpdateReviewButton sets FDueGlyphs or FNotDueGlyphs on the label, and
// those are loaded there.
void Tfrm00_Main::InitMainWindow()
{
    LoadSkin();
    ApplyTitle();
    UpdateDelHistoryButton();
    UpdateReviewButton();
    THintWindow* hint = THintWindow::Install();
    hint->SetHidePause(cHintHidePause);
    hint->SetArrowBackColor(ToQColor(clHeaderBack));
}

void Tfrm00_Main::StoresRead()
{
    UpdateDelHistoryButton();
    const std::string notice = StartNotice();
    // An empty notice means the start found nothing to report, and no box shows.
    if (!notice.empty())
        frm09_Object->Inform("提示", QString::fromStdString(notice));
}

void Tfrm00_Main::LoadSkin()
{
    // In create mode the button bitmaps are composed before any picture below is loaded.
    if (gCreateMode)
        ComposeButtonImages();
    imgBg->SetPicture(frm09_Object->LoadPicture("img", "首页", ".jpg"));
    frm09_Object->LoadButtonImages("btnhelp1", btnHelp, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnHome1", btnHome, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnexit1", btnExit, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnMin1", btnMin, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnClose1", btnClose, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnDelHistory1", btnDelHistory, true, true, true, true, ".bmp");
    frm09_Object->LoadButtonImages("btnReview1", btnReview, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnClass1", btnClass, true, true, true, false, ".bmp");
    LoadMenuPictures();
    FDueGlyphs = LoadGlyphStrip(cDueLook);
    FNotDueGlyphs = LoadGlyphStrip(cNotDueLook);
}

void Tfrm00_Main::LoadMenuPictures()
{
    for (const TMenuItemSpec& spec : cMenuItems)
        frm09_Object->LoadButtonImages(
            spec.Picture, ctlFlash->Item(spec.Args), true, true, true, false, ".png");
}

void Tfrm00_Main::ApplyTitle() { setWindowTitle(QString::fromUtf8(cAppTitle)); }

// Cuts each button's place out of the home background at the button's current x and y, so the
// buttons must already be placed, as the constructor does.
void Tfrm00_Main::ComposeButtonImages()
{
    const QString picPath = QString::fromStdString(gPicPath);
    const QString background = picPath + "img/首页.jpg";
    for (const TComposeSpec& spec : cComposed) {
        const TImageButton* button = this->*spec.Button;
        // Walks the four states of one button; a state whose source is null is skipped.
        for (const auto* pair : {&spec.Normal, &spec.MouseOver, &spec.Pressed, &spec.Disabled})
            if ((*pair)[0])
                frm09_Object->ComposeButtonBitmap(
                    picPath + (*pair)[0], background, picPath + (*pair)[1], button->x(), button->y());
    }
}

void Tfrm00_Main::SetScreenOpener(const QString& command, TScreenOpener opener)
{
    // A second opener for the same command replaces the first.
    FOpeners[command] = std::move(opener);
}

void Tfrm00_Main::OpenScreen(const QString& command)
{
    const auto opener = FOpeners.find(command);
    // An unknown command or an empty opener does nothing, not even the refresh.
    if (opener == FOpeners.end() || !opener->second)
        return;
    opener->second();
    // Both buttons are refreshed after the opener returns, since the opened screen can change the
    // history or the reviews.
    UpdateDelHistoryButton();
    UpdateReviewButton();
}

void Tfrm00_Main::ctlFlashFSCommand(const QString&, const QString& args)
{
    // Only args is compared; an args matching no command does nothing.
    if (args == cCmdTestCenter)
        suiImageButton1Click();
    if (args == cCmdTestHistory)
        suiImageButton2Click();
    if (args == cCmdNoteList)
        suiImageButton3Click();
}

// A test ends in a hand-in that files sentences, and the notebooks show them: both screens
// find the sentences read, or nearly, when the learner gets there.
void Tfrm00_Main::suiImageButton1Click()
{
    gSentenceList.ReadAhead();
    OpenScreen(cCmdTestCenter);
}

void Tfrm00_Main::suiImageButton2Click() { OpenScreen(cCmdTestHistory); }

void Tfrm00_Main::suiImageButton3Click()
{
    gSentenceList.ReadAhead();
    OpenScreen(cCmdNoteList);
}

void Tfrm00_Main::UpdateDelHistoryButton()
{
    // At start the history is read after the first frame: the button waits for it.
    btnDelHistory->setEnabled(gTestHistory.Read() && gTestHistory->Count() > 0);
}

// Two branches: with words due the label shows their count in the due look; otherwise it shows the
// next review day, or 暂无 when NextReviewDay has no value, in the other look. Each branch sets
// font, colour and glyph strip together, so the label never mixes the two looks.
void Tfrm00_Main::UpdateReviewButton()
{
    const double now = NowDayCount();
    // Without reviews nothing is due: the book, read later, is not waited for.
    const std::int32_t words = gReviews->Count() > 0 ? gWordPackage->Count() : 0;
    const std::size_t due = DueWords(*gReviews, now, words).size();
    if (due > 0) {
        lblReviewCount->setFont(SkinFont("宋体", cDueLook.PixelSize, cDueLook.Bold));
        lblReviewCount->SetFontColor(cReviewCountColor);
        lblReviewCount->SetGlyphStrip(FDueGlyphs);
        // With 12 words due the caption reads "12 个单词" and the hint "今日复习 12 个单词".
        lblReviewCount->SetCaption(QString("%1 个单词").arg(due));
        btnReview->setAccessibleName(QString("今日复习 %1").arg(due));
        btnReview->SetHint(QString("今日复习 %1 个单词").arg(due));
        return;
    }
    const std::optional<double> next = NextReviewDay(*gReviews, now, words);
    lblReviewCount->setFont(SkinFont("宋体", cNotDueLook.PixelSize, cNotDueLook.Bold));
    lblReviewCount->SetFontColor(cNoReviewColor);
    lblReviewCount->SetGlyphStrip(FNotDueGlyphs);
    lblReviewCount->SetCaption(next ? "下次 " + QString::fromStdString(ReviewDateText(*next, now)) : "暂无");
    const QString nothingDue = QString::fromStdString(NoReviewText(next, now));
    btnReview->setAccessibleName(nothingDue);
    btnReview->SetHint(nothingDue);
}

void Tfrm00_Main::btnReviewClick()
{
    // Checked with kind 0 before any kind is chosen; when the set cannot be tested the button is
    // only refreshed and no chooser opens.
    if (!ReviewSetTestable(0)) {
        UpdateReviewButton();
        return;
    }
    // Made at the first review: few starts need it, and its labels cost the start.
    if (!TypeChooser) {
        TypeChooser = new Tfrm05_SelType(this);
        // The chooser calls back into StartReviewTest with itself once a kind is picked.
        TypeChooser->OnTypeChosen = [this](Tfrm05_SelType* chooser) { StartReviewTest(chooser); };
    }
    const QPoint window = mapToGlobal(QPoint(0, 0));
    // In screen coordinates the chooser's right edge ends cChooserInset inside the button's left
    // edge and its bottom meets the button's bottom: window at (100, 50), button at (600, 400) of
    // height 70, chooser 200 by 150 gives (520, 370).
    TypeChooser->move(btnReview->x() + window.x() + cChooserInset - TypeChooser->width(),
        btnReview->y() + window.y() + btnReview->height() - TypeChooser->height());
    TypeChooser->Popup();
}

void Tfrm00_Main::StartReviewTest(Tfrm05_SelType* chooser)
{
    const int testType = chooser->ChosenType;
    // Checked again with the chosen kind, which the first check could not know.
    if (!ReviewSetTestable(testType))
        return;
    std::unique_ptr<Tfrm06_TestBase> test = CreateTestWindow(testType, this);
    // A kind with no test window starts nothing.
    if (!test)
        return;
    test->RunTest(smReviewSet, testType);
    // The test window is destroyed before the buttons are refreshed or the window closes.
    test.reset();
    // The learner may have quit the program from inside the test.
    if (gExitConfirmed) {
        close();
        return;
    }
    UpdateDelHistoryButton();
    UpdateReviewButton();
}

void Tfrm00_Main::btnDelHistoryClick()
{
    if (!frm09_Object->Ask("请选择", "确实要清除历史记录吗？"))
        return;
    // Holds where the old records were kept; an empty result means they could not be kept and the
    // history was left as it was.
    const std::optional<std::string> kept = ClearAllData();
    if (!kept) {
        frm09_Object->Inform("提示", "无法保存原来的记录，历史记录没有清除。");
        return;
    }
    frm09_Object->Inform("提示", "历史记录清除完毕！\n原来的记录保存在：\n" + QString::fromStdString(*kept));
    // Disabled directly, as the history was just cleared, without reading it again.
    btnDelHistory->setEnabled(false);
    UpdateReviewButton();
    // Not on to the home page: the disabled button hands the keyboard back to the menu.
    FocusMenu();
}

void Tfrm00_Main::btnClassClick()
{
    // Made on the stack at each click and destroyed when Execute returns.
    Tfrm05_ClassSettings settings(this);
    settings.Execute();
}

void Tfrm00_Main::btnExitClick() { close(); }

void Tfrm00_Main::closeEvent(QCloseEvent* event)
{
    if (!gExitConfirmed && !frm09_Object->Ask("请选择", "确实要退出本软件吗？")) {
        event->ignore();
        return;
    }
    // Runs only when the close goes ahead.
    FinishSaves();
    event->accept();
}

void Tfrm00_Main::btnMinClick() { MinimizeApplication(); }

void Tfrm00_Main::btnHomeClick() { frm09_Object->OpenHomePage(); }

void Tfrm00_Main::actHelpExecute() { OpenHelpPage("frmMain.htm"); }

namespace {

// The notice sink of the start-up check: each notice becomes a one-button skin message box, shown,
// passed to QuitWhenShownIfAsked, then run modally.
class TStartNotices : public INoticeSink {
public:
    void Inform(const std::string& title, const std::string& text) override
    {
        TSkinMessageBox box;
        box.SetButton(1, "确定", 1);
        box.SetCaption(QString::fromStdString(title));
        box.SetText(QString::fromStdString(text));
        box.SetIcon(TMsgIcon::Information);
        box.PrepareLayout();
        box.show();
        QuitWhenShownIfAsked(box);
        box.exec();
    }
};

}  // namespace

void CheckSingleInstanceAloud(const std::string& executableFolder)
{
    TStartNotices notices;
    // The sink is installed only for the check and cleared after it, so the stack object is not
    // left registered.
    SetNoticeSink(&notices);
    CheckSingleInstance(cInstanceLockName, executableFolder);
    SetNoticeSink(nullptr);
}

bool CheckFlashPlayer()
{
    try {
        // Creates a menu panel and destroys it at once; any exception from that counts as failure
        // and is reported in a standard message box.
        std::make_unique<TMenuPanel>().reset();
        return true;
    } catch (...) {
        QMessageBox::warning(nullptr, QString(), "您的计算机未安装Flash,请安装后重新启动本软件!");
        return false;
    }
}
