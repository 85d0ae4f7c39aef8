/*
 * Builds the window shared by the list screens. It holds a background panel, a track frame with Up
 * and Down arrows, the track picture with a ball, a TTrackBar that keeps the scroll position, and
 * four frame buttons. The arrows, keys and wheel change ctlTrack's position, and its Change signal
 * goes to the subclass's ctlTrackChange; a press or left-button drag on the track calls MoveBall,
 * which redraws the ball and may turn y back into a position. LoadCommonSkin must run before
 * Travel can be nonzero, because the track and ball take their sizes from their pictures.
 * ShowModal blocks until closeEvent ends the modal run.
 */
#include "gui/screens/u04_ListScreen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "core/session/u09_BasePase.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/screens/u04_ScrollTrack.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/TrackBar.h"
#include "gui/kit/SkinPlace.h"

namespace {

// Inside the track frame: the Up button on top, the track under it, the Down button below.
constexpr QPoint cUpAt(0, 0);
// The track starts just under the 13-pixel Up arrow; Down stands at 436, the frame's 449 less the
// arrow's 13.
constexpr QPoint cTrackAt(0, 13);
constexpr QPoint cDownAt(0, 436);
constexpr QSize cArrowSize(16, 13);
constexpr QSize cTrackFrameSize(16, 449);

// The composed frame buttons: the PNG source of each state and the picture it is written to.
struct TComposeSpec {
    // A pointer to member, so one table serves every screen; it is read as this->*Button.
    TImageButton* TListScreen::*Button;
    const char* Picture;
    const char* Normal;
    const char* MouseOver;
    const char* Pressed;
};
// Each entry gives three states, so every screen composes and loads twelve bitmaps.
const TComposeSpec cComposed[] = {
    {&TListScreen::btnHelp, "btnhelp", "png/helpNor.png", "png/helpOn.png", "png/helpDown.png"},
    {&TListScreen::btnExit, "btnexit", "png/ExitNor.png", "png/exitOn.png", "png/exitDown.png"},
    {&TListScreen::btnMin, "btnMin", "png/MinNor.png", "png/MinOn.png", "png/MinDown.png"},
    {&TListScreen::btnClose, "btnClose", "png/CloseNor.png", "png/CloseOn.png", "png/CloseDown.png"},
};

}  // namespace

TListScreen::TListScreen(int screenNumber, const QString& backgroundName, const QString& helpPage,
    QPoint trackFrameAt, int rowCount, QWidget* parent)
    : QWidget(parent)
    , FScreenNumber(screenNumber)
    , FBackgroundName(backgroundName)
    , FHelpPage(helpPage)
    , FRowCount(rowCount)
{
    PrepareScreenWindow(this);

    ImgBg = new TImagePanel(this);
    ImgBg->setGeometry(0, 0, cScreenWidth, cScreenHeight);

    OlePrg = new TImagePanel(ImgBg);
    OlePrg->setGeometry(QRect(trackFrameAt, cTrackFrameSize));
    btnUp = new TImageButton(OlePrg);
    btnUp->setGeometry(QRect(cUpAt, cArrowSize));
    btnDown = new TImageButton(OlePrg);
    btnDown->setGeometry(QRect(cDownAt, cArrowSize));
    // Both take their pictures' sizes; without pictures they have no height, so no travel.
    ctlPrgBg = new TImagePanel(OlePrg);
    ctlPrgBg->setGeometry(QRect(cTrackAt, QSize(0, 0)));
    ctlPrgBg->SetAutoSize(true);
    ctlBall = new TImagePanel(OlePrg);
    ctlBall->setGeometry(0, 0, 0, 0);
    ctlBall->SetAutoSize(true);
    ctlBall->hide();
    // Max starts at 0, so the arrows, keys and BallFromPosition do nothing until a subclass sets
    // the range.
    ctlTrack = new TTrackBar(this);
    ctlTrack->SetMax(0);

    btnHelp = NewReachableButton(ImgBg, ToQPoint(skin::layout::cListFrame.Help), "帮助");
    btnExit = NewReachableButton(ImgBg, ToQPoint(skin::layout::cListFrame.Exit), "退出");
    btnMin = NewReachableButton(ImgBg, ToQPoint(skin::layout::cListFrame.Min), "最小化");
    btnClose = NewReachableButton(ImgBg, ToQPoint(skin::layout::cListFrame.Close), "退出程序");

    // WindowShortcut makes F1 work anywhere in this window; btnHelp triggers the same action, so
    // both reach actHelpExecute.
    actHelp = new QAction("帮助", this);
    actHelp->setShortcut(Qt::Key_F1);
    actHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actHelp);

    AddScrollKeys();
    // Nothing here waits to be saved: Esc leaves as the exit button does.
    AddWindowKey(this, Qt::Key_Escape, [this] { btnExitClick(); });

    connect(btnUp, &QAbstractButton::clicked, this, &TListScreen::btnUpClick);
    connect(btnDown, &QAbstractButton::clicked, this, &TListScreen::btnDownClick);
    connect(ctlPrgBg, &TImagePanel::MouseDown, this, &TListScreen::ctlPrgBgMouseDown);
    connect(ctlPrgBg, &TImagePanel::MouseMoved, this, &TListScreen::ctlPrgBgMouseMove);
    // The subclass reacts to every position change here; ReadyFlag lets it ignore them during a
    // refill.
    connect(ctlTrack, &TTrackBar::Change, this, &TListScreen::ctlTrackChange);
    connect(btnHelp, &QAbstractButton::clicked, actHelp, &QAction::trigger);
    connect(actHelp, &QAction::triggered, this, &TListScreen::actHelpExecute);
    connect(btnExit, &QAbstractButton::clicked, this, &TListScreen::btnExitClick);
    connect(btnMin, &QAbstractButton::clicked, this, &TListScreen::btnMinClick);
    connect(btnClose, &QAbstractButton::clicked, this, &TListScreen::btnCloseClick);
}

// Writes one bitmap per frame button and state by laying the PNG over the background at the
// button's x and y. For screen 2, helpOn.png becomes on/btnhelp2.bmp. It reads the button
// positions, so it must run after the constructor has placed them.
void TListScreen::ComposeButtonImages()
{
    const QString pic = QString::fromStdString(gPicPath);
    const QString background = pic + "img/" + FBackgroundName + ".jpg";
    const QString number = QString::number(FScreenNumber);
    for (const TComposeSpec& spec : cComposed) {
        const TImageButton* button = this->*spec.Button;
        const QString picture = spec.Picture + number + ".bmp";
        const struct {
            const char* Source;
            const char* Folder;
        } states[] = {{spec.Normal, "nor/"}, {spec.MouseOver, "on/"}, {spec.Pressed, "Down/"}};
        for (const auto& state : states)
            frm09_Object->ComposeButtonBitmap(
                pic + state.Source, background, pic + state.Folder + picture, button->x(), button->y());
    }
}

void TListScreen::ApplyTitle() { setWindowTitle(QString::fromUtf8(cAppTitle)); }

void TListScreen::LoadCommonSkin()
{
    // Runs first so that LoadButtonImages below reads the bitmaps just written.
    if (gCreateMode)
        ComposeButtonImages();
    const QString number = QString::number(FScreenNumber);
    for (const TComposeSpec& spec : cComposed)
        frm09_Object->LoadButtonImages(
            spec.Picture + number, this->*spec.Button, true, true, true, false, ".bmp");

    ImgBg->SetPicture(frm09_Object->LoadPicture("img", FBackgroundName, ".jpg"));
    // The frame has no picture of its own: it shows the background beneath it.
    frm09_Object->SetPanelBackground(ImgBg, OlePrg);

    btnUp->SetPicture(TButtonState::Normal, frm09_Object->LoadPicture("nor", "prgUpBtn", ".gif"));
    btnDown->SetPicture(TButtonState::Normal, frm09_Object->LoadPicture("nor", "prgDownBtn", ".gif"));
    ctlBall->SetPicture(frm09_Object->LoadPicture("img", "prgBall", ".gif"));
    // The empty track is kept so that MoveBall can draw each ball onto a clean copy, and an
    // earlier ball does not stay on the track.
    TrackBase = frm09_Object->LoadPicture("img", "prgMain", ".gif");
    ctlPrgBg->SetPicture(TrackBase);
}

int TListScreen::Travel() const { return TrackTravel(ctlPrgBg->height(), ctlBall->height()); }

void TListScreen::MoveBall(int y)
{
    const int travel = Travel();
    // With a travel of 0 (missing pictures), every y becomes 0.
    y = std::clamp(y, 0, travel);
    ctlPrgBg->SetPicture(ComposeTrack(TrackBase, ctlBall->Picture(), y, Scrollable));
    if (BallSetsPosition())
        ctlTrack->SetPosition(PositionFromBall(y, ctlTrack->Max(), travel));
}

void TListScreen::BallFromPosition()
{
    // A zero Max means there is nothing to scroll, and the ball is left where it is.
    if (ctlTrack->Max() != 0)
        MoveBall(BallFromPositionY(ctlTrack->Position(), ctlTrack->Max(), Travel()));
}

void TListScreen::btnUpClick()
{
    // These bounds keep the position within 0 to Max.
    if (ctlTrack->Position() > 0)
        ctlTrack->SetPosition(ctlTrack->Position() - 1);
}

void TListScreen::btnDownClick()
{
    if (ctlTrack->Position() < ctlTrack->Max())
        ctlTrack->SetPosition(ctlTrack->Position() + 1);
}

void TListScreen::ctlPrgBgMouseDown(QPoint position) { MoveBall(position.y()); }

void TListScreen::ctlPrgBgMouseMove(QPoint position, Qt::MouseButtons buttons)
{
    // Only a drag with the left button held moves the ball; plain hovering does not.
    if (buttons & Qt::LeftButton)
        MoveBall(position.y());
}

void TListScreen::btnExitClick() { close(); }

void TListScreen::btnMinClick() { MinimizeApplication(); }

void TListScreen::btnCloseClick() { frm09_Object->ConfirmExit(); }

void TListScreen::actHelpExecute() { OpenHelpPage(FHelpPage); }

// Returns only after closeEvent calls FModal.Quit.
void TListScreen::ShowModal() { FModal.Exec(this); }

void TListScreen::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; quitting the modal run lets ShowModal return to its caller.
    event->accept();
    FModal.Quit();
}

// Out-of-range targets are clamped. For example, at position 3 with 10 rows, Page Up asks for -7
// and stops at 0.
void TListScreen::ScrollTo(int position) { ctlTrack->SetPosition(std::clamp(position, 0, ctlTrack->Max())); }

void TListScreen::AddScrollKeys()
{
    AddWindowKey(this, Qt::Key_Up, [this] { btnUpClick(); });
    AddWindowKey(this, Qt::Key_Down, [this] { btnDownClick(); });
    AddWindowKey(this, Qt::Key_PageUp, [this] { ScrollTo(ctlTrack->Position() - FRowCount); });
    AddWindowKey(this, Qt::Key_PageDown, [this] { ScrollTo(ctlTrack->Position() + FRowCount); });
    AddWindowKey(this, Qt::Key_Home, [this] { ScrollTo(0); });
    AddWindowKey(this, Qt::Key_End, [this] { ScrollTo(ctlTrack->Max()); });
}

void TListScreen::wheelEvent(QWheelEvent* event)
{
    // A notch is 120; touchpads send less at a time, so the rest is kept for the next.
    FWheelRest += event->angleDelta().y();
    // Integer division truncates toward zero. Three touchpad events of 40 leave a rest of 40, then
    // 80, then 120, which gives one notch and a rest of 0. A single -130 gives -1 notch and keeps
    // -10.
    const int notches = FWheelRest / QWheelEvent::DefaultDeltasPerStep;
    FWheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    // Turning the wheel away from the user gives a positive delta, which lowers the position, that
    // is, scrolls toward the top.
    ScrollTo(ctlTrack->Position() - notches * QApplication::wheelScrollLines());
    event->accept();
}
