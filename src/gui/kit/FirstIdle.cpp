#include "gui/kit/FirstIdle.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Lives until the work is posted: waits for the window's first expose, then for the loop to
// go idle after painting it.
class TFirstIdle final : public QObject {
public:
    TFirstIdle(QWidget& window, std::function<void()> work)
        : FWork(std::move(work))
    {
        QWindow* handle = window.windowHandle();
        if (handle && !handle->isExposed())
            handle->installEventFilter(this);
        else
            WaitForIdle();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            WaitForIdle();
        }
        return false;
    }

private:
    void WaitForIdle()
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
            // Run from the loop rather than from inside its going to sleep: the work may open a
            // modal box.
            QTimer::singleShot(0, std::move(FWork));
            deleteLater();
        });
    }

    std::function<void()> FWork;
};

}  // namespace

void RunWhenFirstPainted(QWidget& window, std::function<void()> work)
{
    new TFirstIdle(window, std::move(work));
}
