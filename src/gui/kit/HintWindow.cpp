/*
 * Implements the program's single hint window as a QLabel that filters every event of the
 * application. A ToolTip event on any widget is taken over: the widget's tool tip text is cut to a
 * bounded length, shown here below the cursor and kept on the screen, and a single-shot timer
 * hides it after the hide pause. Leaving, pressing on or hiding the control that owns the hint
 * hides it early. Install creates the window once and the aboutToQuit handler deletes it, after
 * which Instance returns null.
 */
#include "gui/kit/HintWindow.h"

#include <algorithm>

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>

#include "gui/kit/BoundedText.h"
#include "gui/kit/SkinFont.h"

namespace {

THintWindow* gHintWindow = nullptr;
// The hint sits this far below the mouse, out of the cursor's way.
constexpr int cCursorGap = 20;

}  // namespace

THintWindow* THintWindow::Install()
{
    if (!gHintWindow) {
        gHintWindow = new THintWindow;
        qApp->installEventFilter(gHintWindow);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete gHintWindow;
            gHintWindow = nullptr;
        });
    }
    return gHintWindow;
}

THintWindow* THintWindow::Instance() { return gHintWindow; }

THintWindow::THintWindow()
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setFont(SkinFont("宋体", 16));
    // A hint shows book text: never markup, so that "<img src=…>" loads no file.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMaximumWidth(cMaxWidth);
    setMargin(4);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    SetArrowBackColor(FArrowBackColor);
    FHideTimer.setSingleShot(true);
    connect(&FHideTimer, &QTimer::timeout, this, &THintWindow::HideHint);
}

void THintWindow::SetArrowBackColor(const QColor& color)
{
    FArrowBackColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void THintWindow::ShowHint(QWidget* control, const QString& hint, const QPoint& globalPos)
{
    FControl = control;
    const QString shown = BoundedText(hint);
    setText(shown);
    // Word wrap only takes effect once the width is bounded.
    const int frame = 2 * (margin() + frameWidth());
    setFixedWidth(std::min(cMaxWidth, fontMetrics().size(0, shown).width() + frame));
    adjustSize();
    QPoint at = globalPos + QPoint(0, cCursorGap);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // The upper bound is kept no lower than area.left(), so clamp never gets a bound below its
        // lower one when the hint is wider than the screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        // A hint too tall to fit below the cursor flips above it instead, 4 pixels clear of the
        // cursor point.
        if (at.y() + height() > area.bottom())
            at.setY(globalPos.y() - height() - 4);
    }
    move(at);
    show();
    raise();
    FHideTimer.start(FHidePause);
}

void THintWindow::HideHint()
{
    FHideTimer.stop();
    FControl = nullptr;
    hide();
}

bool THintWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control)
            break;
        const QString hint = control->toolTip();
        if (hint.isEmpty()) {
            HideHint();
        } else {
            ShowHint(control, hint, static_cast<QHelpEvent*>(event)->globalPos());
        }
        // Returning true stops Qt's own tool tip from showing as well. A control with an empty
        // tool tip hides whatever hint is still up.
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        // Only events of the control whose hint is showing hide it. FControl is a QPointer, so it
        // reads null once that control is destroyed.
        if (watched == FControl)
            HideHint();
        break;
    default: break;
    }
    return QLabel::eventFilter(watched, event);
}
