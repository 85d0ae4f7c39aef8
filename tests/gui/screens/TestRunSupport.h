#pragma once
// A fixture book for the test windows, and what their tests share: the Tab walk, editing keys
// on an entry.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <vector>

#include "GuiTestSupport.h"
#include "support/ModalScript.h"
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
