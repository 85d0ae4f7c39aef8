#pragma once
// Drives windows that run modally, as a learner would: steps that wait for their window and
// act in it. Every wait has a deadline, so a window that never comes fails the test instead
// of hanging it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "gui/results/u05_ResultBase.h"
#include "gui/testwin/u06_TestBase.h"

namespace guitest {

// Steps run one after another from the event loop; a step that opens a modal window runs
// the following steps inside it. A step whose window does not come in time fails the test
// and closes the modal windows, so that their loops end; a script that ends with steps
// left undone fails the test too.
class TScript {
public:
    using TCondition = std::function<bool()>;
    using TAction = std::function<void()>;

    // Far above any wait of a sound run, even on a busy machine.
    static constexpr int cStepDeadlineMs = 60000;

    TScript()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    }
    ~TScript()
    {
        if (!FSteps.empty())
            ADD_FAILURE() << FSteps.size() << " scripted step(s) never ran: their window did not come";
    }
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    TScript& When(TCondition ready, TAction action)
    {
        if (FSteps.empty())
            FWaiting.start();
        FSteps.push_back({std::move(ready), std::move(action)});
        FTimer.start();
        return *this;
    }
    TScript& Then(TAction action)
    {
        return When([] { return true; }, std::move(action));
    }
    bool Done() const { return FSteps.empty(); }

private:
    void Tick()
    {
        if (FSteps.empty()) {
            FTimer.stop();
            return;
        }
        if (!FSteps.front().first()) {
            if (FWaiting.hasExpired(cStepDeadlineMs))
                GiveUp();
            return;
        }
        // Run apart from this timer: a timer is not fired again while its own slot runs,
        // and an action may open a modal window in which the next steps must run.
        QTimer::singleShot(0, std::move(FSteps.front().second));
        FSteps.pop_front();
        FWaiting.start();
    }

    void GiveUp()
    {
        ADD_FAILURE() << "a scripted step waited " << cStepDeadlineMs / 1000 << " s for its window; "
                      << FSteps.size() << " step(s) left undone";
        FSteps.clear();
        FTimer.stop();
        // Only the windows that run a loop of their own: the main window would ask first.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isModal())
                window->close();
    }

    std::deque<std::pair<TCondition, TAction>> FSteps;
    QTimer FTimer;
    QElapsedTimer FWaiting;
};

inline bool Showing(const QWidget* window) { return window && window->isVisible(); }

// Runs `action` on the modal window once one is open, for code that opens a modal box. Keep
// the result while that code runs: when it goes, a box that never opened fails the test.
[[nodiscard]] inline std::unique_ptr<TScript> WhenModalOpens(std::function<void(QWidget*)> action)
{
    auto script = std::make_unique<TScript>();
    script->When([] { return QApplication::activeModalWidget() != nullptr; },
        [action = std::move(action)] { action(QApplication::activeModalWidget()); });
    return script;
}

// Runs `body` while the test window runs its test, then leaves the window, as its exit
// button does.
inline void WhileRunning(Tfrm06_TestBase& window, int scope, int testType, const std::function<void()>& body)
{
    TScript script;
    script.When([&] { return window.isVisible(); },
        [&] {
            body();
            window.close();
        });
    window.RunTest(scope, testType);
}

// Every result window that opens from now on runs `inspect` and is closed, until this object
// is destroyed.
class TResultCloser {
public:
    explicit TResultCloser(std::function<void(Tfrm05_ResultBase*)> inspect = {})
        : FInspect(std::move(inspect))
    {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* result = qobject_cast<Tfrm05_ResultBase*>(top); result && result->isVisible()) {
                    Shown.push_back(result);
                    if (FInspect)
                        FInspect(result);
                    result->close();
                }
        });
        FPoll.start(5);
    }
    std::vector<Tfrm05_ResultBase*> Shown;

private:
    std::function<void(Tfrm05_ResultBase*)> FInspect;
    QTimer FPoll;
};

}  // namespace guitest
