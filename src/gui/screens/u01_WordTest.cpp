/*
 * Builds the test-centre window, where the learner picks a test kind, a scope and the scope's
 * detail, then starts a test. Kinds and scopes each pair a skin radio with a picture caption: a
 * caption click checks its radio, and only the radio's toggled handler stores SelectedType or
 * SelectedScope and changes the preview picture. The scope decides which box shows: a count
 * drop-down, a two-digit list-number entry or a notebook drop-down, whose entries are labels
 * carrying the count or notebook number in their Tag. An event filter moves an animated mark
 * beside the option under the mouse and guards the entry. btnEnterClick hides the window, runs a
 * test window with the chosen values, then shows this window again or closes it.
 */
#include "gui/screens/u01_WordTest.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>
#include <cstdint>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/testwin/u06_TestKinds.h"
#include "core/test/ReviewSet.h"
#include "core/test/TestScope.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"
#include "gui/kit/TwiceSizePicture.h"

Tfrm01_WordTest* frm01_WordTest = nullptr;

namespace {

// The last entry is the full-book choice, whose tag showEvent sets to the word count; the others'
// tags are their own numbers.
const char* const cCountCaptions[] = {"20", "40", "60", "80", "100", "120", "160", "200", "考察全书"};
// Tags run from 1 by position, so the last label's tag equals cNoteBookCount, which is how
// ReviewSetChosen recognises the review set.
const char* const cNoteBookCaptions[] = {
    "笔记本1", "笔记本2", "笔记本3", "笔记本4", "错误词汇本", "过关词汇本", "未考词汇本", cReviewSetName};
// The default count's tag, matching the box's first caption "20".
constexpr int cFirstCount = 20;
// The default notebook's tag: 未考词汇本 is the seventh caption, so its tag is 7.
constexpr int cUntestedNoteBook = 7;
// Nine counts of this height fit between the list's place and the window's bottom edge.
constexpr int cListItemHeight = 19;
// Space above and below the count entries in their list.
constexpr int cListMargin = 4;
// Space above the notebook entries, filled by AALabel8.
constexpr int cNoteBookSpacer = 6;
const QColor cListColor(0, 0, 0);
const QColor cListHoverColor(0, 0, 255);

// A list picture shorter than its entries grows by repeating its middle row, so that its
// top and bottom edges stay as drawn.
QImage GrownToHeight(const QImage& picture, int height)
{
    // A null picture, or one already tall enough, comes back unchanged; a picture is never shrunk.
    if (picture.isNull() || PictureSize(picture).height() >= height)
        return picture;
    // Rows are repeated in device pixels, which a twice-size picture has two of a row.
    const qreal ratio = picture.devicePixelRatio();
    QImage rows = picture;
    rows.setDevicePixelRatio(1);
    // With a ratio of 2, a height of 30 asks for 60 device rows.
    const int deviceHeight = qRound(height * ratio);
    QImage grown(rows.width(), deviceHeight, QImage::Format_ARGB32_Premultiplied);
    // The top half is copied, the middle row repeated, and the bottom half drawn at the end: 10
    // rows grown to 30 copy rows 0 to 4, repeat row 5 for rows 5 to 24, and draw rows 5 to 9 at
    // row 25.
    const int middle = rows.height() / 2;
    const int bottomRows = rows.height() - middle;
    {
        QPainter painter(&grown);
        // Source mode copies the pixels, alpha included, instead of blending them onto the new
        // image's uninitialised contents.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, rows, 0, 0, -1, middle);
        for (int y = middle; y < deviceHeight - bottomRows; ++y)
            painter.drawImage(0, y, rows, 0, middle, -1, 1);
        painter.drawImage(0, deviceHeight - bottomRows, rows, 0, middle, -1, bottomRows);
    }
    // The ratio is restored, so the logical height is the one asked for.
    grown.setDevicePixelRatio(ratio);
    return grown;
}

// A caption without a picture keeps the radio where it was put.
void CentreOnCaption(QWidget* radio, const TImageButton* caption)
{
    // Centres vertically: caption at y 100 with height 30 and an 18-high radio puts the radio at y
    // 106.
    if (caption->HasPicture(TButtonState::Normal))
        radio->move(radio->x(), caption->y() + (caption->height() - radio->height()) / 2);
}

// The 120-pixel width is provisional; LoadSkin fits it to the list picture. Mouse tracking lets
// the hover colour follow the mouse without a pressed button.
TAALabel* NewListLabel(const QString& caption, QWidget* parent, int top, int tag)
{
    auto* label = new TAALabel(caption, parent);
    label->setFont(SkinFont("宋体", 14));
    label->setGeometry(10, top, 120, cListItemHeight);
    label->SetTag(tag);
    label->setMouseTracking(true);
    label->setCursor(Qt::PointingHandCursor);
    MakeKeyboardReachable(label);
    return label;
}

}  // namespace

// Order matters: controls are created before focus marks and connections are made, LoadSkin sizes
// panels the labels depend on, and InitChoices loads the preview pictures last.
Tfrm01_WordTest::Tfrm01_WordTest(QWidget* parent)
    : QWidget(parent)
{
    PrepareScreenWindow(this);
    CreateComponents();
    MarkFocusOfChecks(this);
    ConnectHandlers();
    LoadSkin();
    InitChoices();
    edtWordListIdx->setStyleSheet(
        QString("QLineEdit { background: %1; border: none; }").arg(ToQColor(clEditBack).name()));
}

void Tfrm01_WordTest::CreateComponents()
{
    imgBg = new TImagePanel(this);
    imgBg->setGeometry(0, 0, 800, 600);
    imgBg->setMouseTracking(true);
    imgTypeShow = new TImagePanel(imgBg);
    imgTypeShow->SetAutoSize(true);
    imgTypeShow->move(ToQRect(skin::layout::cViewType).topLeft());
    imgModeShow = new TImagePanel(imgBg);
    imgModeShow->SetAutoSize(true);
    imgModeShow->move(ToQRect(skin::layout::cViewMode).topLeft());
    CreateKindAndScopeControls();
    CreateScopeBoxes();
    CreateFrameButtons();

    // The mark's panel lets mouse events through, so it never takes Enter or moves away from the
    // options under it; ctlGif inside it plays the animation.
    OleGif = new TImagePanel(imgBg);
    OleGif->setAttribute(Qt::WA_TransparentForMouseEvents);
    OleGif->hide();
    ctlGif = new TImagePanel(OleGif);
}

void Tfrm01_WordTest::CreateKindAndScopeControls()
{
    // Tags are 1-based, so SelectedType and SelectedScope are too and index the arrays with tag
    // minus 1. Group index 1 for kinds and 0 for scopes keeps the two radio sets apart.
    for (int k = 0; k < cKindCount; ++k) {
        const QString name = QString::fromUtf8(cTestKinds[static_cast<std::size_t>(k)].Name);
        rdoType[k] = new TSkinRadioButton(imgBg);
        rdoType[k]->SetGroupIndex(1);
        rdoType[k]->SetTag(k + 1);
        rdoType[k]->move(ToQPoint(skin::layout::cKindRadio[k]));
        rdoType[k]->resize(18, 18);
        rdoType[k]->SetHint(name);
        btnType[k] = NewReachableButton(imgBg, ToQPoint(skin::layout::cKindCaption[k]), name);
        btnType[k]->SetTag(k + 1);
    }
    for (int s = 0; s < cScopeCount; ++s) {
        const QString name = QString::fromUtf8(ScopeKinds()[static_cast<std::size_t>(s)].Name);
        rdoMode[s] = new TSkinRadioButton(imgBg);
        rdoMode[s]->SetGroupIndex(0);
        rdoMode[s]->SetTag(s + 1);
        rdoMode[s]->move(ToQPoint(skin::layout::cModeRadio[s]));
        rdoMode[s]->resize(18, 18);
        rdoMode[s]->SetHint(name);
        btnMode[s] = NewReachableButton(imgBg, ToQPoint(skin::layout::cModeCaption[s]), name);
        btnMode[s]->SetTag(s + 1);
    }
    // Checked before ConnectHandlers runs, so no toggled handler fires here; InitChoices sets the
    // matching values directly.
    rdoType[0]->setChecked(true);
    rdoMode[0]->setChecked(true);
}

void Tfrm01_WordTest::CreateScopeBoxes()
{
    imgComboBox = new TImagePanel(imgBg);
    imgComboBox->move(ToQPoint(skin::layout::cComboBox));
    MakeKeyboardReachable(imgComboBox);
    labSelCount = new TAALabel("20", imgComboBox);
    labSelCount->SetTag(cFirstCount);
    labSelCount->setFont(SkinFont("宋体", 15, true));

    ctlComboDown = new TImagePanel(imgBg);
    ctlComboDown->hide();
    // The full-book entry's tag is 0 until showEvent replaces it with the word count.
    for (int i = 0; i < cCountChoices; ++i) {
        const bool fullBook = i == cCountChoices - 1;
        CountLabels[i] = NewListLabel(cCountCaptions[i], ctlComboDown, cListMargin + i * cListItemHeight,
            fullBook ? 0 : QString(cCountCaptions[i]).toInt());
    }
    lblFullBook = CountLabels[cCountChoices - 1];

    ctlWordListIdx = new TImagePanel(imgBg);
    ctlWordListIdx->move(ToQPoint(skin::layout::cWordListIdx));
    ctlWordListIdx->hide();
    // Starts at "1", the list InitChoices selects.
    edtWordListIdx = new QLineEdit("1", ctlWordListIdx);
    edtWordListIdx->setFont(SkinFont("Arial", 14, true));
    edtWordListIdx->setAlignment(Qt::AlignCenter);
    // Two digits at most, typed or pasted; a typed digit replaces selected text.
    edtWordListIdx->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), edtWordListIdx));
    // The filter selects the text on focus, refills it on leaving empty, and swallows Return and
    // Enter.
    edtWordListIdx->installEventFilter(this);

    OleNoteBookSel = new TImagePanel(imgBg);
    OleNoteBookSel->move(ToQPoint(skin::layout::cNoteBookSel));
    OleNoteBookSel->hide();
    MakeKeyboardReachable(OleNoteBookSel);
    labSelNote = new TAALabel("未考词汇本", OleNoteBookSel);
    labSelNote->SetTag(cUntestedNoteBook);
    labSelNote->setFont(SkinFont("宋体", 15, true));

    OleNoteBook = new TImagePanel(imgBg);
    OleNoteBook->hide();
    // An empty label filling the spacer above the first notebook entry.
    AALabel8 = new TAALabel(OleNoteBook);
    AALabel8->setGeometry(10, 0, 120, cNoteBookSpacer);
    for (int i = 0; i < cNoteBookCount; ++i)
        NoteBookLabels[i] =
            NewListLabel(cNoteBookCaptions[i], OleNoteBook, cNoteBookSpacer + i * cListItemHeight, i + 1);

    btnEnter = NewReachableButton(imgBg, ToQRect(skin::layout::cEnter).topLeft(), "进入考试");
}

void Tfrm01_WordTest::CreateFrameButtons()
{
    btnHelp = NewReachableButton(imgBg, ToQPoint(skin::layout::cCentreFrame.Help), "帮助");
    btnExit = NewReachableButton(imgBg, ToQPoint(skin::layout::cCentreFrame.Exit), "退出");
    btnMin = NewReachableButton(imgBg, ToQPoint(skin::layout::cCentreFrame.Min), "最小化");
    btnClose = NewReachableButton(imgBg, ToQPoint(skin::layout::cCentreFrame.Close), "退出程序");
    actHelp = new QAction(this);
    actHelp->setShortcut(Qt::Key_F1);
    actHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actHelp);
}

void Tfrm01_WordTest::ConnectHandlers()
{
    for (int k = 0; k < cKindCount; ++k) {
        TImageButton* button = btnType[k];
        TSkinRadioButton* radio = rdoType[k];
        // Each lambda captures its own button, so one handler serves every kind, told apart by the
        // button's tag.
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnType1Click(button); });
        // toggled fires for the radio losing its check too; only the one becoming checked is
        // handled.
        connect(radio, &QAbstractButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                rdoType1Click(radio);
        });
        // The caption and its radio both move the hover mark to that option.
        WatchHover(button);
        WatchHover(radio);
    }
    for (int s = 0; s < cScopeCount; ++s) {
        TImageButton* button = btnMode[s];
        TSkinRadioButton* radio = rdoMode[s];
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnMode1Click(button); });
        connect(radio, &QAbstractButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                rdoMode1Click(radio);
        });
        WatchHover(button);
        WatchHover(radio);
    }
    // A click on the background closes any open list, and a move over it hides the hover mark.
    connect(imgBg, &TImagePanel::Clicked, this, &Tfrm01_WordTest::HideDropDowns);
    connect(imgBg, &TImagePanel::MouseMoved, this, &Tfrm01_WordTest::HideHoverMark);
    connect(imgComboBox, &TImagePanel::Clicked, this, &Tfrm01_WordTest::imgComboBoxClick);
    // The caption inside the box opens the list as the box itself does.
    connect(labSelCount, &TAALabel::Clicked, this, &Tfrm01_WordTest::imgComboBoxClick);
    for (TAALabel* label : CountLabels) {
        connect(label, &TAALabel::Clicked, this, [this, label] { Label1Click(label); });
        connect(label, &TAALabel::MouseMoved, this, [this, label] { Label1MouseMove(label); });
    }
    connect(OleNoteBookSel, &TImagePanel::Clicked, this, &Tfrm01_WordTest::OleNoteBookSelClick);
    connect(labSelNote, &TAALabel::Clicked, this, &Tfrm01_WordTest::OleNoteBookSelClick);
    for (TAALabel* label : NoteBookLabels) {
        connect(label, &TAALabel::Clicked, this, [this, label] { AALabel1Click(label); });
        connect(label, &TAALabel::MouseMoved, this, [this, label] { AALabel1MouseMove(label); });
    }
    connect(edtWordListIdx, &QLineEdit::textChanged, this, &Tfrm01_WordTest::edtWordListIdxChange);
    connect(btnEnter, &QAbstractButton::clicked, this, &Tfrm01_WordTest::btnEnterClick);
    // Closing runs closeEvent, which ends the modal loop of ShowModal.
    connect(btnExit, &QAbstractButton::clicked, this, &QWidget::close);
    connect(btnMin, &QAbstractButton::clicked, this, [] { MinimizeApplication(); });
    connect(btnClose, &QAbstractButton::clicked, this, [] { frm09_Object->ConfirmExit(); });
    connect(btnHelp, &QAbstractButton::clicked, actHelp, &QAction::trigger);
    connect(actHelp, &QAction::triggered, this, [] { OpenHelpPage("frmTestCenter.htm"); });
}

// Mouse tracking makes moves arrive without a pressed button; eventFilter handles them.
void Tfrm01_WordTest::WatchHover(QWidget* option)
{
    option->setMouseTracking(true);
    option->installEventFilter(this);
}

void Tfrm01_WordTest::LoadSkin()
{
    if (gCreateMode)
        ComposeButtonImages();
    imgBg->SetPicture(frm09_Object->LoadPicture("img", "考试中心", ".jpg"));
    // Auto-size makes each panel take its picture's size, which the label widths below are derived
    // from.
    for (TImagePanel* panel : {imgComboBox, OleNoteBookSel, ctlWordListIdx, ctlComboDown, OleNoteBook})
        panel->SetAutoSize(true);
    imgComboBox->SetPicture(frm09_Object->LoadPicture("img", "combobox", ".gif"));
    OleNoteBookSel->SetPicture(imgComboBox->Picture());
    ctlWordListIdx->SetPicture(frm09_Object->LoadPicture("img", "WordListIdx", ".gif"));
    const QImage listPicture = frm09_Object->LoadPicture("img", "combodown", ".gif");
    // With nine counts the list is 2 × 4 + 9 × 19 = 179 pixels high.
    ctlComboDown->SetPicture(GrownToHeight(listPicture, 2 * cListMargin + cCountChoices * cListItemHeight));
    // With eight notebooks the list is 6 + 8 × 19 + 4 = 162 pixels high.
    OleNoteBook->SetPicture(
        GrownToHeight(listPicture, cNoteBookSpacer + cNoteBookCount * cListItemHeight + cListMargin));
    ctlComboDown->hide();

    // The texts sit in the boxes' slots, left of the drop arrow.
    const QRect slot(8, 3, 100, 20);
    labSelCount->setGeometry(slot);
    labSelNote->setGeometry(slot);
    for (TAALabel* label : CountLabels)
        label->resize(std::max(ctlComboDown->width() - 20, 60), cListItemHeight);
    for (TAALabel* label : NoteBookLabels)
        label->resize(std::max(OleNoteBook->width() - 20, 60), cListItemHeight);
    edtWordListIdx->setGeometry(ToQRect(skin::layout::cWordListIdxEntry));

    for (int k = 0; k < cKindCount; ++k)
        frm09_Object->LoadButtonImages(
            "type" + QString::number(k + 1), btnType[k], true, true, true, false, ".gif");
    for (int s = 0; s < cScopeCount; ++s)
        frm09_Object->LoadButtonImages(
            "mode" + QString::number(s + 1), btnMode[s], true, true, true, false, ".gif");
    frm09_Object->LoadButtonImages("enter", btnEnter, true, true, true, false, ".gif");
    frm09_Object->LoadButtonImages("btnhelp2", btnHelp, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnexit2", btnExit, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnMin2", btnMin, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnClose2", btnClose, true, true, true, false, ".bmp");
    for (TSkinRadioButton* radio : rdoType)
        radio->SetTheme(frm09_Object->ctlThemeTestCenter);
    for (TSkinRadioButton* radio : rdoMode)
        radio->SetTheme(frm09_Object->ctlThemeTestCenter);
    // The captions are pictures of their own height: each indicator stands level with its text.
    for (int k = 0; k < cKindCount; ++k)
        CentreOnCaption(rdoType[k], btnType[k]);
    for (int s = 0; s < cScopeCount; ++s)
        CentreOnCaption(rdoMode[s], btnMode[s]);

    const QString gif = Tfrm09_Object::PicturePath("on/on_03.gif");
    // Both panels take the animation's size, so the mark fits its frames.
    const QSize markSize = PictureSize(QImage(gif));
    OleGif->resize(markSize);
    ctlGif->resize(markSize);
    ctlGif->SetAnimation(gif);
}

// Create mode only: frame-button bitmaps are cut from the test-centre background at the buttons'
// current places, the other pictures at the fixed places in the tables below.
void Tfrm01_WordTest::ComposeButtonImages()
{
    const QString pic = QString::fromStdString(gPicPath);
    const struct {
        const TImageButton* Button;
        const char* Sources[3];
        const char* Name;
    } frameButtons[] = {
        {btnHelp, {"helpNor", "helpOn", "helpDown"}, "btnhelp2"},
        {btnExit, {"ExitNor", "exitOn", "exitDown"}, "btnexit2"},
        {btnMin, {"MinNor", "MinOn", "MinDown"}, "btnMin2"},
        {btnClose, {"CloseNor", "CloseOn", "CloseDown"}, "btnClose2"},
    };
    const char* const stateFolders[3] = {"nor", "on", "Down"};
    for (const auto& button : frameButtons)
        for (int state = 0; state < 3; ++state)
            frm09_Object->ComposeButtonBitmap(pic + "png/" + button.Sources[state] + ".png",
                pic + "img/考试中心.jpg", pic + stateFolders[state] + "/" + button.Name + ".bmp",
                button.Button->x(), button.Button->y());

    // Pictures of the test windows, composed on their backgrounds.
    const struct {
        const char* Background;
        const char* Png;
        const char* Output;
        int Left;
        int Top;
    } pictures[] = {
        {"听音选中文", "anserr", "img/AnsErr1.bmp", 528, 445},
        {"听音选中文", "ansOK", "img/AnsOK1.bmp", 528, 445},
        {"单词拼写", "anserr", "img/AnsErr2.bmp", 406, 402},
        {"单词拼写", "ansOK", "img/AnsOK2.bmp", 406, 402},
        {"填写句子", "anserr", "img/AnsErr3.bmp", 406, 402},
        {"填写句子", "ansOK", "img/AnsOK3.bmp", 406, 402},
    };
    for (const auto& picture : pictures)
        frm09_Object->ComposeButtonBitmap(pic + "png/" + picture.Png + ".png",
            pic + "img/" + picture.Background + ".jpg", pic + picture.Output, picture.Left, picture.Top);
    const struct {
        const char* Name;
        std::initializer_list<const char*> Folders;
        int Left;
        int Top;
    } buttons[] = {
        {"testunorder", {"nor", "on", "dis"}, 554, 36},
        {"testOnorder", {"nor", "on", "dis"}, 554, 36},
        {"Nextpage", {"nor", "on", "dis", "down"}, 590, 529},
        {"Prevpage", {"nor", "on", "dis", "down"}, 522, 529},
    };
    // Each button's folders are the states it has pictures for; all use the same background.
    for (const auto& button : buttons)
        for (const char* folder : button.Folders)
            frm09_Object->ComposeButtonBitmap(pic + folder + "/" + button.Name + ".png",
                pic + "img/选中文.jpg", pic + folder + "/" + button.Name + ".bmp", button.Left, button.Top);
}

void Tfrm01_WordTest::InitChoices()
{
    setWindowTitle(QString::fromUtf8(cAppTitle));
    // All start at 1, matching the first checked radios and the entry's "1".
    SelectedScope = 1;
    SelectedType = 1;
    SelectedWordList = 1;
    ShowScopePicture();
    ShowTypePicture();
}

void Tfrm01_WordTest::ShowTypePicture()
{
    imgTypeShow->SetPicture(
        frm09_Object->LoadPicture("img", "viewtype" + QString::number(SelectedType), ".gif"));
}

void Tfrm01_WordTest::ShowScopePicture()
{
    imgModeShow->SetPicture(
        frm09_Object->LoadPicture("img", "viewMod" + QString::number(SelectedScope), ".gif"));
}

// Runs until closeEvent calls FModal.Quit.
void Tfrm01_WordTest::ShowModal() { FModal.Exec(this); }

void Tfrm01_WordTest::showEvent(QShowEvent* event)
{
    // Set at every show, so the full-book choice asks the word count the book has at that time.
    lblFullBook->SetTag(gWordPackage->Count());
    QWidget::showEvent(event);
}

void Tfrm01_WordTest::closeEvent(QCloseEvent* event)
{
    // Lists closed here are closed when the window next opens.
    HideDropDowns();
    event->accept();
    FModal.Quit();
}

void Tfrm01_WordTest::HideDropDowns()
{
    ctlComboDown->hide();
    OleNoteBook->hide();
}

void Tfrm01_WordTest::btnType1Click(TImageButton* button)
{
    HideDropDowns();
    SelectedType = button->Tag();
    // Checking the radio fires its toggled handler, which changes the picture; when it is checked
    // already nothing fires, and the stored value is the same.
    rdoType[SelectedType - 1]->setChecked(true);
}

void Tfrm01_WordTest::rdoType1Click(TSkinRadioButton* radio)
{
    SelectedType = radio->Tag();
    // Moves the keyboard to the enter button once a kind is chosen.
    btnEnter->setFocus();
    ShowTypePicture();
    RefreshHoverMark();
}

void Tfrm01_WordTest::btnMode1Click(TImageButton* button)
{
    HideDropDowns();
    SelectedScope = button->Tag();
    rdoMode[SelectedScope - 1]->setChecked(true);
}

void Tfrm01_WordTest::rdoMode1Click(TSkinRadioButton* radio)
{
    SelectedScope = radio->Tag();
    // Every box is hidden first, so only the chosen scope's box shows; a scope without a box shows
    // none.
    for (TImagePanel* box : {imgComboBox, OleNoteBook, OleNoteBookSel, ctlWordListIdx, ctlComboDown})
        box->hide();
    switch (SelectedScope) {
    case smWholeBook:
        imgComboBox->show();
        imgComboBox->setFocus();
        break;
    case smWordList:
        ctlWordListIdx->show();
        edtWordListIdx->setFocus();
        break;
    case smNoteBook:
        OleNoteBookSel->show();
        OleNoteBookSel->setFocus();
        break;
    default: break;
    }
    ShowScopePicture();
    RefreshHoverMark();
}

void Tfrm01_WordTest::imgComboBoxClick()
{
    ctlComboDown->move(ToQPoint(skin::layout::cComboDown));
    // Each click toggles the list, moved to its place and raised above the other panels.
    ctlComboDown->setVisible(!ctlComboDown->isVisible());
    ctlComboDown->raise();
    for (TAALabel* label : CountLabels)
        label->SetFontColor(cListColor);
    // The opened list focuses the entry whose caption matches the box's caption.
    if (ctlComboDown->isVisible())
        FocusEntry(CountLabels,
            [this](const TAALabel* label) { return label->Caption() == labSelCount->Caption(); });
}

void Tfrm01_WordTest::Label1MouseMove(TAALabel* label)
{
    for (TAALabel* other : CountLabels)
        other->SetFontColor(cListColor);
    label->SetFontColor(cListHoverColor);
}

void Tfrm01_WordTest::Label1Click(TAALabel* label)
{
    labSelCount->SetCaption(label->Caption());
    // The tag carries the question count, the word count for the full book.
    labSelCount->SetTag(label->Tag());
    ctlComboDown->hide();
    imgComboBox->setFocus();
}

void Tfrm01_WordTest::OleNoteBookSelClick()
{
    OleNoteBook->move(ToQPoint(skin::layout::cNoteBookList));
    OleNoteBook->setVisible(!OleNoteBook->isVisible());
    OleNoteBook->raise();
    for (TAALabel* label : NoteBookLabels)
        label->SetFontColor(cListColor);
    if (OleNoteBook->isVisible())
        FocusEntry(
            NoteBookLabels, [this](const TAALabel* label) { return label->Tag() == labSelNote->Tag(); });
}

// An opened list takes the keyboard at the entry chosen now.
void Tfrm01_WordTest::FocusEntry(
    std::span<TAALabel* const> entries, const std::function<bool(const TAALabel*)>& chosen)
{
    // No match falls back to the first entry, so the list must not be empty.
    const auto entry = std::find_if(entries.begin(), entries.end(), chosen);
    (entry == entries.end() ? entries.front() : *entry)->setFocus(Qt::OtherFocusReason);
}

// In an open list Up and Down go from entry to entry and Esc closes the list.
bool Tfrm01_WordTest::MoveInList(std::span<TAALabel* const> entries, QWidget* list, QWidget* box, int key)
{
    // Only acts while the list shows and one of its entries has the focus.
    const auto focused = std::find(entries.begin(), entries.end(), focusWidget());
    if (!list->isVisible() || focused == entries.end())
        return false;
    const auto at = focused - entries.begin();
    switch (key) {
    // Moves stop at the ends: Up on the first entry stays there.
    case Qt::Key_Up: entries[std::max<std::ptrdiff_t>(at - 1, 0)]->setFocus(Qt::TabFocusReason); return true;
    case Qt::Key_Down:
        entries[std::min<std::ptrdiff_t>(at + 1, std::ssize(entries) - 1)]->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Escape:
        list->hide();
        box->setFocus(Qt::TabFocusReason);
        return true;
    default: return false;
    }
}

void Tfrm01_WordTest::keyPressEvent(QKeyEvent* event)
{
    // An open list takes the key before anything else.
    if (MoveInList(CountLabels, ctlComboDown, imgComboBox, event->key()) ||
        MoveInList(NoteBookLabels, OleNoteBook, OleNoteBookSel, event->key()))
        return;
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Esc closes an open list first, then leaves as the exit button does.
    if (ctlComboDown->isVisible() || OleNoteBook->isVisible()) {
        ctlComboDown->hide();
        OleNoteBook->hide();
    } else {
        btnExit->click();
    }
}

void Tfrm01_WordTest::AALabel1MouseMove(TAALabel* label)
{
    for (TAALabel* other : NoteBookLabels)
        other->SetFontColor(cListColor);
    label->SetFontColor(cListHoverColor);
}

void Tfrm01_WordTest::AALabel1Click(TAALabel* label)
{
    labSelNote->SetCaption(label->Caption());
    labSelNote->SetTag(label->Tag());
    OleNoteBook->hide();
    OleNoteBookSel->setFocus();
}

void Tfrm01_WordTest::edtWordListIdxChange()
{
    const QString text = QString::fromStdString(StripLineBreaks(edtWordListIdx->text().toStdString()));
    // Empty text leaves SelectedWordList as it was; leaving the entry puts "1" back.
    if (text.isEmpty())
        return;
    const qint64 listCount = gWordList->Count();
    const qint64 number = text.toLongLong();
    // Setting the text runs this change again on the corrected text.
    if (number == 0) {
        edtWordListIdx->setText("1");
        return;
    }
    // With 12 lists, typing 30 sets "12", and the rerun selects list 12; with no lists no cap
    // applies.
    if (number > listCount && listCount > 0) {
        edtWordListIdx->setText(QString::number(listCount));
        return;
    }
    SelectedWordList = static_cast<int>(number);
}

void Tfrm01_WordTest::edtWordListIdxExit()
{
    if (edtWordListIdx->text().isEmpty())
        edtWordListIdx->setText("1");
}

bool Tfrm01_WordTest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtWordListIdx) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, edtWordListIdx, &QLineEdit::selectAll);
        else if (event->type() == QEvent::FocusOut)
            edtWordListIdxExit();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter are swallowed in the entry.
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // A watched object without TTagged gives tag 0, which the move handlers ignore.
        const int tag = dynamic_cast<TTagged*>(watched) ? dynamic_cast<TTagged*>(watched)->Tag() : 0;
        // Anything that is not a kind control is taken for a scope option.
        const bool isKind = std::find(rdoType.begin(), rdoType.end(), watched) != rdoType.end() ||
                            std::find(btnType.begin(), btnType.end(), watched) != btnType.end();
        if (isKind)
            btnType1MouseMove(tag);
        else
            btnMode1MouseMove(tag);
        // A move without a pressed button means nothing to the option, and passed on to the
        // background it would hide the mark again.
        if (event->type() == QEvent::MouseMove)
            return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
    }
    return false;
}

void Tfrm01_WordTest::btnType1MouseMove(int tag)
{
    // Tags outside 1 to cKindCount show no mark.
    if (tag >= 1 && tag <= cKindCount)
        ShowHoverMark(rdoType[tag - 1]);
}

void Tfrm01_WordTest::btnMode1MouseMove(int tag)
{
    if (tag >= 1 && tag <= cScopeCount)
        ShowHoverMark(rdoMode[tag - 1]);
}

void Tfrm01_WordTest::ShowHoverMark(const TSkinRadioButton* radio)
{
    // Remembered so RefreshHoverMark can hide the mark once this option gets checked.
    FHoverRadio = radio;
    OleGif->raise();
    OleGif->move(radio->x() + cModeGifLeft + 1, radio->y() + cModeGifTop + 2);
    RefreshHoverMark();
}

void Tfrm01_WordTest::HideHoverMark()
{
    FHoverRadio = nullptr;
    OleGif->hide();
}

// The mark never hides the dot of the option just chosen under it.
void Tfrm01_WordTest::RefreshHoverMark() { OleGif->setVisible(FHoverRadio && !FHoverRadio->isChecked()); }

bool Tfrm01_WordTest::ReviewSetChosen() const
{
    // True only for the notebook scope with the last entry, the review set, chosen.
    return SelectedScope == smNoteBook && labSelNote->Tag() == cNoteBookCount;
}

bool Tfrm01_WordTest::NoteBookIsEmpty() const
{
    // The notebook index is the tag minus 1; sentence kinds count the notebook's sentences, other
    // kinds its words.
    return NoteBookItemCount(IsSentenceKind(SelectedType), labSelNote->Tag() - 1) == 0;
}

void Tfrm01_WordTest::btnEnterClick()
{
    HideDropDowns();
    // The review set is checked for the chosen kind and is never reported empty by the notebook
    // check below.
    if (ReviewSetChosen() && !ReviewSetTestable(SelectedType))
        return;
    if (SelectedScope == smNoteBook && !ReviewSetChosen() && NoteBookIsEmpty()) {
        frm09_Object->Inform(
            "提示", IsSentenceKind(SelectedType) ? "该笔记本没有例句！" : "该笔记本没有单词！");
        return;
    }
    std::unique_ptr<Tfrm06_TestBase> test = CreateTestWindow(SelectedType, this);
    if (!test)
        return;
    // The mark is hidden so it does not show when the window comes back.
    HideHoverMark();
    hide();
    // Only the chosen scope's field is set in the test's run values.
    switch (SelectedScope) {
    case smWholeBook: test->Run.QuestionCount = labSelCount->Tag(); break;
    case smWordList: test->Run.WordListIndex = SelectedWordList; break;
    case smNoteBook: test->Run.NoteBookIndex = labSelNote->Tag() - 1; break;
    default: break;
    }
    // The review set runs as its own scope in place of the notebook scope.
    test->RunTest(ReviewSetChosen() ? smReviewSet : SelectedScope, SelectedType);
    // The test window is destroyed before this window shows again or closes.
    test.reset();
    if (gExitConfirmed)
        close();
    else
        show();
}
