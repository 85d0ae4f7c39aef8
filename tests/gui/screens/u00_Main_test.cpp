/*
 * Drives the main window through its menu commands, the history clear, the exit confirmation, the
 * help and home buttons, and its skin layout. The fixture replaces each menu command's screen with
 * a recorder that appends the command to Opened, so tests see which screen would open without
 * opening it. Message boxes are answered from Tfrm09_Object's queue of answers, and AnsweredBoxes
 * keeps each box shown so its caption and text can be checked. Tests that add history records call
 * InitMainWindow again afterwards, because the clear button's state is read from the history at
 * that point.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/screens/u00_Main.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/MenuPanel.h"

using namespace guitest;

namespace {

const fs::path cBook = fs::path(VELLORA_FIXTURES) / "book_small";

class MainWindow : public ::testing::Test {
protected:
    // Openers are registered before InitMainWindow. Each lambda captures its own command pointer
    // by value, so the name it records is the one it was registered under.
    MainWindow()
    {
        for (const char* command : {cCmdTestCenter, cCmdTestHistory, cCmdNoteList})
            Main.SetScreenOpener(command, [this, command] { Opened.push_back(command); });
        Main.InitMainWindow();
    }
    // gExitConfirmed is a global that the exit test sets. Resetting it here keeps later tests from
    // closing without the question.
    ~MainWindow() override { gExitConfirmed = false; }

    // Adds one record of 40 questions to the shared history and saves it, so both the in-memory
    // history and a reload from disk see it.
    void AddHistoryRecord()
    {
        TTestHistoryItem record;
        record.SetQuestionCount(40);
        gTestHistory->AddItem(record);
        SaveHistory();
    }

    // Declared before Main, so the folder is built first, from the small book fixture, and the
    // window is built inside it.
    TProgramFolder Folder{cBook};
    Tfrm00_Main Main;
    std::vector<std::string> Opened;
};

TEST_F(MainWindow, MenuCommandsOpenTheirScreensOnExactArgsOnly)
{
    // Only Args decides: the command name may be anything or empty, but Args must match exactly,
    // including case and trailing spaces. A screen name given as the command with empty Args opens
    // nothing.
    const struct {
        const char* Command;
        const char* Args;
        const char* Opens;
    } cases[] = {
        {"FSCommand", "TestCenter", "TestCenter"},
        {"anything", "TestHistory", "TestHistory"},
        {"", "NoteList", "NoteList"},
        {"FSCommand", "testcenter", nullptr},
        {"FSCommand", "TestCenter ", nullptr},
        {"TestCenter", "", nullptr},
    };
    for (const auto& c : cases) {
        Opened.clear();
        Main.ctlFlashFSCommand(c.Command, c.Args);
        if (c.Opens)
            EXPECT_EQ(Opened, std::vector<std::string>{c.Opens}) << c.Args;
        else
            EXPECT_TRUE(Opened.empty()) << "'" << c.Args << "'";
    }
}

TEST_F(MainWindow, ClickingAMenuItemRaisesItsCommand)
{
    Main.show();
    for (const char* args : {cCmdTestCenter, cCmdTestHistory, cCmdNoteList}) {
        Opened.clear();
        TImageButton* item = Main.ctlFlash->Item(args);
        ASSERT_NE(item, nullptr);
        // Clicks at (5, 5), inside the item. The geometry check after the loop pins where the skin
        // places the menu panel.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(Opened, std::vector<std::string>{args});
    }
    EXPECT_EQ(Main.ctlFlash->geometry(), QRect(2, 391, 665, 208));
}

TEST_F(MainWindow, ACommandWithoutItsScreenDoesNothing)
{
    // Has no openers and is never initialised, so the command must neither open anything nor raise
    // a box.
    Tfrm00_Main bare;
    bare.ctlFlashFSCommand("FSCommand", cCmdTestCenter);
    EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty());
}

TEST_F(MainWindow, DelHistoryFollowsTheHistoryAfterEveryScreen)
{
    EXPECT_FALSE(Main.btnDelHistory->isEnabled());
    // The opener's only effect is to add a record, so the button must be re-evaluated after the
    // screen returns.
    Main.SetScreenOpener(cCmdTestCenter, [this] { AddHistoryRecord(); });
    Main.ctlFlashFSCommand("FSCommand", cCmdTestCenter);
    EXPECT_TRUE(Main.btnDelHistory->isEnabled());

    // Here the history screen empties the history, and the button follows it back to disabled.
    Main.SetScreenOpener(cCmdTestHistory, [] { NewHistory(); });
    Main.suiImageButton2Click();
    EXPECT_FALSE(Main.btnDelHistory->isEnabled());
}

TEST_F(MainWindow, DelHistoryStartsEnabledWithRecords)
{
    AddHistoryRecord();
    Main.InitMainWindow();
    EXPECT_TRUE(Main.btnDelHistory->isEnabled());
}

TEST_F(MainWindow, AtStartDelHistoryWaitsForTheHistoryToBeRead)
{
    AddHistoryRecord();
    CreateStores();
    // Between StartLoadingStores and FinishLoadingStores the history is still unread. The window
    // stays disabled until StoresRead tells it the load has ended.
    StartLoadingStores();
    Tfrm00_Main starting;
    starting.InitMainWindow();
    EXPECT_FALSE(gTestHistory.Read()) << "the main window alone does not read His.dat";
    EXPECT_FALSE(starting.btnDelHistory->isEnabled());
    FinishLoadingStores();
    starting.StoresRead();
    EXPECT_TRUE(starting.btnDelHistory->isEnabled());
}

TEST_F(MainWindow, CancellingTheClearLeavesTheLearnersFilesUntouched)
{
    AddHistoryRecord();
    gWordNoteBooks->GetNoteBook(0)->AddItems({"1", "2"});
    SaveNoteBooks();
    Main.InitMainWindow();
    // Snapshot of the three learner files' bytes, taken before the click.
    std::map<std::string, std::string> before;
    for (const char* name : {"His.dat", "notes2.dat", "snotes2.dat"})
        before[name] = testbook::ReadFile(Folder.Data() / name);

    // Answer 2 declines the confirmation. Exactly one box is expected, and every file must stay
    // byte-identical.
    Tfrm09_Object::QueueAnswer(2);
    QTest::mouseClick(Main.btnDelHistory, Qt::LeftButton, {}, QPoint(2, 2));

    for (const auto& [name, bytes] : before)
        EXPECT_EQ(testbook::ReadFile(Folder.Data() / name), bytes) << name;
    ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
    EXPECT_EQ(Tfrm09_Object::AnsweredBoxes()[0].Text, "确实要清除历史记录吗？");
    EXPECT_TRUE(Main.btnDelHistory->isEnabled());
}

TEST_F(MainWindow, ConfirmingTheClearKeepsTheOldFilesAsideAndResetsHistoryAndNotebooks)
{
    AddHistoryRecord();
    gWordNoteBooks->GetNoteBook(0)->AddItems({"1", "2"});
    SaveNoteBooks();
    Main.InitMainWindow();
    const std::string notes = testbook::ReadFile(Folder.Data() / "notes2.dat");

    // Two answers are queued: the first confirms the clear and the second dismisses the completion
    // notice.
    Tfrm09_Object::QueueAnswer(1);
    Tfrm09_Object::QueueAnswer(1);
    Main.btnDelHistoryClick();

    const auto boxes = Tfrm09_Object::AnsweredBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].Caption, "提示");
    const QString heading = "历史记录清除完毕！\n原来的记录保存在：\n";
    ASSERT_TRUE(boxes[1].Text.startsWith(heading)) << boxes[1].Text.toStdString();
    // The kept folder is whatever follows the heading. It must sit in cleared under the data
    // folder and hold the old notes2.dat.
    const fs::path kept = boxes[1].Text.mid(heading.size()).toStdString();
    EXPECT_EQ(kept.parent_path(), Folder.Data() / "cleared");
    EXPECT_EQ(testbook::ReadFile(kept / "notes2.dat"), notes);
    EXPECT_FALSE(Main.btnDelHistory->isEnabled());

    // Reloads from disk to check what was saved. Notebook 0 is empty, while notebook 6 holds as
    // many entries as the word package and the sentence list hold.
    CreateStores();
    LoadStores();
    EXPECT_EQ(gTestHistory->Count(), 0);
    EXPECT_TRUE(testbook::Members(*gWordNoteBooks, 0).empty());
    EXPECT_EQ(static_cast<int>(testbook::Members(*gWordNoteBooks, 6).size()), gWordPackage->Count());
    EXPECT_EQ(static_cast<int>(testbook::Members(*gSentenceNoteBooks, 6).size()), gSentenceList->Count());
}

TEST_F(MainWindow, AClearThatCannotKeepTheOldFilesSaysSoAndClearsNothing)
{
    AddHistoryRecord();
    Main.InitMainWindow();
    // A plain file named cleared stops a folder from being made there. The old files cannot be
    // kept, so the clear stops with the one record still in the history.
    testbook::WriteFile(Folder.Data() / "cleared", "not a folder");

    Tfrm09_Object::QueueAnswer(1);
    Tfrm09_Object::QueueAnswer(1);
    Main.btnDelHistoryClick();

    const auto boxes = Tfrm09_Object::AnsweredBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].Text, "无法保存原来的记录，历史记录没有清除。");
    EXPECT_EQ(gTestHistory->Count(), 1);
    EXPECT_TRUE(Main.btnDelHistory->isEnabled());
}

TEST_F(MainWindow, CloseQueryAsksUnlessTheExitWasConfirmed)
{
    Main.show();
    Tfrm09_Object::QueueAnswer(2);
    Main.btnExitClick();
    EXPECT_TRUE(Main.isVisible());
    EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().back().Text, "确实要退出本软件吗？");

    Tfrm09_Object::QueueAnswer(1);
    Main.btnExitClick();
    EXPECT_FALSE(Main.isVisible());

    Main.show();
    // Clears both the queue and the record, so any box the close raised would show up in
    // AnsweredBoxes.
    Tfrm09_Object::ClearAnswers();
    gExitConfirmed = true;
    Main.close();
    EXPECT_FALSE(Main.isVisible());
    EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty());
}

TEST_F(MainWindow, ConfirmingTheExitElsewhereClosesTheMainWindowWithoutAskingAgain)
{
    Main.show();
    Tfrm09_Object::QueueAnswer(1);
    // Exactly one box is expected: the skin service's confirmation. The window's own close query
    // must not ask again.
    Folder.SkinService->ConfirmExit();
    EXPECT_FALSE(Main.isVisible());
    EXPECT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
}

TEST_F(MainWindow, MinimiseMinimisesTheProgram)
{
    Main.show();
    Main.btnMinClick();
    EXPECT_TRUE(Main.isMinimized());
}

TEST_F(MainWindow, HelpAndHomeGoThroughTheLauncher)
{
    Main.show();
    Main.activateWindow();
    // The window must be active for F1 to reach it. The launcher fake records the help page and
    // the address instead of opening them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    QTest::keyClick(&Main, Qt::Key_F1);
    Main.btnHomeClick();
    EXPECT_EQ(Folder.Launcher.HelpPages, std::vector<std::string>{"frmMain.htm"});
    EXPECT_EQ(Folder.Launcher.Addresses, std::vector<std::string>{cHomePageAddress});
}

TEST_F(MainWindow, FrameButtonsSitWhereTheSkinDrewThem)
{
    EXPECT_EQ(Main.size(), QSize(800, 600));
    EXPECT_TRUE(Main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Main.windowTitle(), "澜橙记词");
    // Pixel positions at which the skin images place the frame buttons. Minimise and close are
    // hidden on this window.
    EXPECT_EQ(Main.btnHome->pos(), QPoint(681, 549));
    EXPECT_EQ(Main.btnHelp->pos(), QPoint(720, 549));
    EXPECT_EQ(Main.btnExit->pos(), QPoint(759, 549));
    EXPECT_EQ(Main.btnDelHistory->pos(), QPoint(673, 484));
    EXPECT_TRUE(Main.btnMin->isHidden());
    EXPECT_TRUE(Main.btnClose->isHidden());
}

TEST(MainWindowCompose, CreateModeComposesTheFrameButtonsBeforeLoading)
{
    TProgramFolder folder;
    WritePicture(folder.Pic() / "img" / "首页.jpg", Filled(800, 600, Qt::white), "JPG");
    WritePicture(folder.Pic() / "png" / "helpNor.png", Filled(36, 36, Qt::red, QImage::Format_ARGB32));
    WritePicture(folder.Pic() / "png" / "DelHistoryDis.png", Filled(80, 30, Qt::gray, QImage::Format_ARGB32));
    // This test runs without the fixture, in an empty program folder holding just three source
    // pictures. gCreateMode makes InitMainWindow build the button bitmaps before loading, and it
    // is reset at once so later windows load normally. Help has only a normal picture, so no hover
    // bitmap appears for it.
    gCreateMode = true;
    Tfrm00_Main main;
    main.InitMainWindow();
    gCreateMode = false;

    EXPECT_TRUE(fs::exists(folder.Pic() / "nor" / "btnhelp1.bmp"));
    EXPECT_TRUE(fs::exists(folder.Pic() / "Dis" / "btnDelHistory1.bmp"));
    EXPECT_FALSE(fs::exists(folder.Pic() / "on" / "btnhelp1.bmp"));
    EXPECT_EQ(main.btnHelp->Picture(TButtonState::Normal).size(), QSize(36, 36));
    EXPECT_EQ(main.btnDelHistory->Picture(TButtonState::Disabled).size(), QSize(80, 30));
}

}  // namespace

// Sits outside the anonymous namespace but uses the same fixture. A sound start raises no box.
// Corrupting His.dat and removing snotes2.dat must give a single notice that names both findings,
// joined by a blank line, and sets the damaged file aside under a name starting
// His.dat.unreadable-.
TEST_F(MainWindow, WhatTheStartFoundIsToldOnceInOneNotice)
{
    Main.StoresRead();
    EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().isEmpty()) << "a sound start says nothing";

    testbook::WriteFile(Folder.Data() / "His.dat", "<PACKAGE");
    fs::remove(Folder.Data() / "snotes2.dat");
    CreateStores();
    LoadStores();
    Tfrm09_Object::QueueAnswer(1);
    Main.StoresRead();
    ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
    EXPECT_EQ(Tfrm09_Object::AnsweredBoxes()[0].Caption, "提示");
    const QString text = Tfrm09_Object::AnsweredBoxes()[0].Text;
    EXPECT_TRUE(text.startsWith("His.dat 已损坏，无法读取，已另存为 " +
                                QString::fromStdString((Folder.Data() / "His.dat.unreadable-").string())))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nsnotes2.dat 不存在，已根据 notes2.dat 重建。")) << text.toStdString();
}
