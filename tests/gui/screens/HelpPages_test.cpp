// The help pages name only buttons their screens have: every name a page marks as a button
// (<b class="button">…</b>) is the caption, hint or name of a button of the screen whose help
// button opens that page, or of a popup the screen opens.
#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/testwin/u02_Type2.h"
#include "gui/testwin/u02_Type3.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/testwin/u02_Type5.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/screens/u05_SelNoteBook.h"

using namespace testrun;

namespace {

using TNames = std::set<QString>;

// What names the buttons of a window: their captions, hints and names for screen readers.
void AddButtonNames(const QWidget& window, TNames& names)
{
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        for (const QString& name : {button->text(), button->toolTip(), button->accessibleName()})
            if (!name.isEmpty())
                names.insert(name);
}

// The page the window's help button opens.
std::string PageOf(QWidget& window, guitest::TRecordingLauncher& launcher)
{
    launcher.HelpPages.clear();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->toolTip() == "帮助")
            button->click();
    return launcher.HelpPages.size() == 1 ? launcher.HelpPages.front() : std::string();
}

// The names a page marks as buttons.
TNames MarkedButtons(const std::string& page)
{
    QFile file(QString(VELLORA_APP_DIR) + "/help/" + QString::fromStdString(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    TNames marked;
    const QRegularExpression button(R"(<b class="button">([^<]*)</b>)");
    for (const QRegularExpressionMatch& match : button.globalMatch(text))
        marked.insert(match.captured(1));
    return marked;
}

struct TScreen {
    const char* Name;
    // The screen first, then the popups it opens.
    std::vector<QWidget*> Windows;
    // A test window's order button shows the order the next test takes; a press shows the other.
    bool HasOrderButton = false;
};

TEST(HelpPages, NameOnlyButtonsTheirScreensHave)
{
    TTestRunFolder run;
    Tfrm00_Main main;
    Tfrm01_WordTest centre;
    Tfrm02_Type1 type1;
    Tfrm02_Type2 type2;
    Tfrm02_Type3 type3;
    Tfrm02_Type4 type4;
    Tfrm02_Type5 type5;
    Tfrm05_SelNoteBook noteBookChooser;
    Tfrm04_NoteBookList manager;
    Tfrm04_TestHistory history;
    const TScreen screens[] = {
        {"main window", {&main}},
        {"test centre", {&centre}},
        {"reading test 1", {&type1}, true},
        {"reading test 2", {&type2}, true},
        {"listening test", {&type3}, true},
        {"spelling test", {&type4}, true},
        {"sentence test", {&type5}, true},
        {"result window", {run.ResultEnglish.get(), &noteBookChooser}},
        {"notebook manager", {&manager}},
        {"history viewer", {&history}},
    };
    std::set<std::string> pages;
    for (const TScreen& screen : screens) {
        SCOPED_TRACE(screen.Name);
        const std::string page = PageOf(*screen.Windows.front(), run.Folder->Launcher);
        ASSERT_FALSE(page.empty()) << "its help button opens no page";
        pages.insert(page);

        TNames names;
        for (const QWidget* window : screen.Windows)
            AddButtonNames(*window, names);
        if (screen.HasOrderButton) {
            auto* testWindow = static_cast<Tfrm06_TestBase*>(screen.Windows.front());
            testWindow->btnUnOrderClick();
            AddButtonNames(*testWindow, names);
        }

        const TNames marked = MarkedButtons(page);
        EXPECT_FALSE(marked.empty()) << page << " names no button";
        for (const QString& name : marked)
            EXPECT_TRUE(names.contains(name))
                << page << " names a button \"" << name.toStdString() << "\" that its screen does not have";
    }
    EXPECT_EQ(pages.size(), std::size(screens)) << "two screens open the same page";
}

}  // namespace
