#include "gui/kit/StartProbe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// Lives until the report: takes the first expose of the window through to the end of its
// painting, then waits for the event loop to run out of work.
class TStartProbe final : public QObject {
public:
    explicit TStartProbe(QWidget& window)
        : FShown(MonotonicNanoseconds())
        , FWindow(window.windowHandle())
    {
        if (FWindow->isExposed())
            WaitForIdle(FShown);
        else
            FWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FWindow || event->type() != QEvent::Expose || !FWindow->isExposed())
            return false;
        // Delivered here, so that the moment taken after it includes the painting and the flush.
        FWindow->removeEventFilter(this);
        QCoreApplication::sendEvent(FWindow, event);
        WaitForIdle(MonotonicNanoseconds());
        return true;
    }

private:
    void WaitForIdle(long long painted)
    {
        FPainted = painted;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Report(); });
    }

    void Report()
    {
        std::printf("%lld %lld %lld\n", FShown, FPainted, MonotonicNanoseconds());
        std::fflush(stdout);
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        QCoreApplication::exit(0);
        deleteLater();
    }

    long long FShown;
    long long FPainted = 0;
    QWindow* FWindow;
};

}  // namespace

void ReportStartAndQuit(QWidget& window) { new TStartProbe(window); }

void QuitWhenShownIfAsked(QWidget& window)
{
    if (std::getenv("VELLORA_QUIT_WHEN_SHOWN"))
        ReportStartAndQuit(window);
}
