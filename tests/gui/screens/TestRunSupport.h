#pragma once
// A fixture book for the test windows, and a script of steps that runs while a window is
// shown modally (the step waits until its window is there, acts, and the next one waits).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/results/u03_ResultChinese.h"
#include "gui/results/u03_ResultEnglish.h"

namespace testrun {

namespace fs = std::filesystem;

// 50 words "w1" … "w50" (meaning "释义w<n>"); Word Lists 1-45 (two groups), 46-50, 5-8 (four
// words) and 10-18 (nine words); sentences for words 5, 6, 7, 8 and 5 again.
inline void WriteFixtureBook(const fs::path& folder)
{
    fs::create_directories(folder);
    TWordPackage words;
    testbook::AddWords(words, 50);
    ASSERT_TRUE(words.SaveToFile((folder / "word.dat").string()));
    TWordList lists;
    for (const auto& [first, last] : {std::pair{1, 45}, {46, 50}, {5, 8}, {10, 18}})
        testbook::AddWordList(lists, first, last);
    ASSERT_TRUE(lists.SaveToFile((folder / "word.lst").string()));
    TSentenceList sentences;
    testbook::AddSentences(sentences, {5, 6, 7, 8, 5});
    ASSERT_TRUE(sentences.SaveToFile((folder / "sens.dat").string()));
}

// The pictures of the built program folder, when they are there.
inline fs::path BuiltPictures() { return fs::path(VELLORA_APP_DIR) / "Pic"; }

// A program folder on the fixture book with the two shared result windows.
class TTestRunFolder {
public:
    TTestRunFolder()
    {
        WriteFixtureBook(Book.Path);
        Folder = std::make_unique<guitest::TProgramFolder>(Book.Path, BuiltPictures());
        ResultChinese = std::make_unique<Tfrm03_ResultChinese>();
        ResultEnglish = std::make_unique<Tfrm03_ResultEnglish>();
        frm03_ResultChinese = ResultChinese.get();
        frm03_ResultEnglish = ResultEnglish.get();
    }
    ~TTestRunFolder()
    {
        frm03_ResultChinese = nullptr;
        frm03_ResultEnglish = nullptr;
        gExitConfirmed = false;
    }

    testbook::TTempFolder Book;
    std::unique_ptr<guitest::TProgramFolder> Folder;
    std::unique_ptr<Tfrm03_ResultChinese> ResultChinese;
    std::unique_ptr<Tfrm03_ResultEnglish> ResultEnglish;
};

// Steps run one after another from the event loop; a step that opens a modal window runs
// the following steps inside it. A step whose window never comes (an earlier step failed)
// fails the test and closes the modal windows, so their loops end instead of hanging.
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

// Runs `body` while the test window runs its test, then leaves the window.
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

// The controls that Tab gives the focus to, walking the window's whole focus chain.
inline std::set<QWidget*> TabWalk(QWidget* window, int presses = 80)
{
    std::set<QWidget*> reached;
    for (int i = 0; i < presses; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Tab);
        if (QWidget* now = QApplication::focusWidget())
            reached.insert(now);
    }
    return reached;
}

// Editing keys on a number entry: from the text at the start, with the cursor at its end.
struct TEntryCase {
    const char* Name;
    const char* Start;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    const char* Shown;
};

inline std::vector<TEntryCase> EntryCases()
{
    return {
        {"Ctrl+A then 5", "12", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_5, {}}}, "5"},
        {"Home then 3", "1", {{Qt::Key_Home, {}}, {Qt::Key_3, {}}}, "31"},
        {"Home then Delete", "12", {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}, "2"},
        {"Left then Backspace", "12", {{Qt::Key_Left, {}}, {Qt::Key_Backspace, {}}}, "2"},
        {"Shift+Home then 9", "12", {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_9, {}}}, "9"},
        {"a letter", "1", {{Qt::Key_X, {}}, {Qt::Key_Minus, {}}}, "1"},
    };
}

inline QString Edit(QLineEdit* entry, const TEntryCase& c)
{
    entry->setText(c.Start);
    entry->end(false);
    for (const auto& [key, modifiers] : c.Keys)
        QTest::keyClick(entry, key, modifiers);
    return entry->text();
}

// An ended program's request to quit would end every later event loop of the test binary.
inline void ForgetQuitRequest()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

}  // namespace testrun
