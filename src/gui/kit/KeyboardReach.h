#pragma once
// Makes picture controls reachable without a mouse: Tab gives them the focus, a
// ring shows where it is, and Space or Enter acts as a click.
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;
class TImageButton;

void MakeKeyboardReachable(QWidget* control);

// Every radio button and check box of the window shows the same ring when it has the focus.
void MarkFocusOfChecks(QWidget* window);

// A placed, hinted picture button that the keyboard reaches too.
TImageButton* NewReachableButton(QWidget* parent, QPoint at, const QString& hint = {});

// A key of the window that acts whatever control of it has the focus: it comes before the
// control's own use of the key (a focused button takes the arrows along the Tab chain).
void AddWindowKey(QWidget* window, Qt::Key key, const std::function<void()>& act);
