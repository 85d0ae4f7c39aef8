#include "gui/kit/ModalRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

void TModalRun::Exec(QWidget* window)
{
    // The window it was opened from takes the keyboard back when it closes.
    const QPointer<QWidget> opener = QApplication::activeWindow();
    QEventLoop loop;
    FLoop = &loop;
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    loop.exec();
    FLoop = nullptr;
    if (opener && opener != window && opener->isVisible())
        opener->activateWindow();
}

void TModalRun::Quit()
{
    if (FLoop)
        FLoop->quit();
}
