/*
 * Gives picture controls, which take no focus by themselves, keyboard handling through an
 * event-filter object parented to each control. On focus in, the filter places its focus ring
 * around the control; the ring is created on first use as a child of the control's window. Focus
 * out or hiding the control hides the ring. Return, Enter or Space on an enabled control is
 * consumed and turned into a click: a real click for buttons, and an emitted Clicked signal for
 * TImagePanel and TAALabel. The helpers at the end attach this filter to checkable buttons and new
 * picture buttons, and add window-wide keys.
 */
#include "gui/kit/KeyboardReach.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinColor.h"

namespace {

// Drawn around the focused control, above its siblings, never taking the mouse.
class TFocusRing : public QWidget {
public:
    explicit TFocusRing(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void Surround(const QWidget* control)
    {
        // The ring is a child of the window, so mapTo gives the control's top-left in window
        // coordinates. The 3-pixel margin then puts the ring just outside the control on every
        // side.
        const QPoint at = control->mapTo(parentWidget(), QPoint(0, 0));
        setGeometry(QRect(at, control->size()).adjusted(-cMargin, -cMargin, cMargin, cMargin));
        // raise keeps the ring above its siblings, so controls added to the window later do not
        // cover it.
        raise();
        show();
    }

protected:
    // Two pixels of the deep green inside a light edge: seen at a glance on the pale panels and on
    // the dark waves alike.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
        // The half-pixel inset centres the 1-pixel pen on whole pixels so the light edge stays
        // sharp; the 2-pixel green stroke below sits 2 pixels further in.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.setPen(QPen(ToQColor(skin::look::clDeep), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 5, 5);
    }

private:
    static constexpr int cMargin = 3;
};

class TKeyboardReach : public QObject {
public:
    explicit TKeyboardReach(QWidget* control)
        : QObject(control)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The static_cast holds because MakeKeyboardReachable installs this filter only on
        // widgets.
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: Ring(control)->Surround(control); break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (FRing)
                FRing->hide();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
            if (activates && control->isEnabled()) {
                Activate(control);
                // Returning true stops the key from also reaching the control's own key handling.
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    TFocusRing* Ring(QWidget* control)
    {
        // The ring is parented to the window, so the window deletes it. The QPointer lets this
        // filter notice if the ring goes first.
        if (!FRing)
            FRing = new TFocusRing(control->window());
        return FRing;
    }

    static void Activate(QWidget* control)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->click();
        else if (auto* panel = qobject_cast<TImagePanel*>(control))
            emit panel->Clicked();
        else if (auto* label = qobject_cast<TAALabel*>(control))
            emit label->Clicked();
    }

    QPointer<TFocusRing> FRing;
};

}  // namespace

void MakeKeyboardReachable(QWidget* control)
{
    // Once is enough: a second filter would act twice on one key.
    if (control->findChild<TKeyboardReach*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // StrongFocus lets both Tab and a mouse click give the control the focus.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new TKeyboardReach(control));
}

void MarkFocusOfChecks(QWidget* window)
{
    // Every checkable button is taken, which covers radio buttons and check boxes but also any
    // other button that was made checkable.
    for (QAbstractButton* check : window->findChildren<QAbstractButton*>())
        if (check->isCheckable())
            MakeKeyboardReachable(check);
}

TImageButton* NewReachableButton(QWidget* parent, QPoint at, const QString& hint)
{
    TImageButton* button = TImageButton::Place(parent, at, hint);
    MakeKeyboardReachable(button);
    return button;
}

void AddWindowKey(QWidget* window, Qt::Key key, const std::function<void()>& act)
{
    auto* action = new QAction(window);
    action->setShortcut(key);
    // WindowShortcut makes the key act while any widget of this window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    // With the window as the context object, the connection goes away when the window is
    // destroyed.
    QObject::connect(action, &QAction::triggered, window, act);
}
