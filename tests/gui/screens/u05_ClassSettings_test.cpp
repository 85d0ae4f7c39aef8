/*
 * Checks the class settings dialog. It saves a trimmed name and the class folder, and hands in the
 * answer log by copying it into that folder under a name made from the learner id. It walks its
 * fields in tab order, Enter accepts it, and it opens modally from the main window's button. The
 * fixture uses the small fixture book and a temporary class folder.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "support/ModalScript.h"
#include "core/session/ClassFolder.h"
#include "gui/kit/ImageButton.h"
#include "gui/screens/u00_Main.h"
#include "gui/screens/u05_ClassSettings.h"

using namespace guitest;

namespace {

class ClassSettings : public ::testing::Test {
protected:
    TProgramFolder Folder{fs::path(VELLORA_FIXTURES) / "book_small"};
    testbook::TTempFolder Class;
};

TEST_F(ClassSettings, SavesTheNameAndFolderAndHandsTheLogInOnRequest)
{
    Tfrm05_ClassSettings dialog;
    dialog.edtName->setText(" 小明 ");
    dialog.edtFolder->setText(QString::fromStdString(Class.Path.string()));
    // One answer is queued for the box that confirms the hand-in.
    Tfrm09_Object::QueueAnswer(1);
    dialog.btnHandInClick();

    const TClassSettings saved = LoadClassSettings();
    EXPECT_EQ(saved.Name, "小明");
    EXPECT_EQ(saved.Folder, Class.Path.string());
    ASSERT_EQ(Tfrm09_Object::AnsweredBoxes().size(), 1);
    EXPECT_EQ(Tfrm09_Object::AnsweredBoxes()[0].Text, "答题记录已上交到班级文件夹。");
    const std::string log = testbook::ReadFile(Folder.Data() / "answers.log");
    EXPECT_FALSE(log.empty()) << "the new name is a line of the log";
    // The class copy must equal the local log byte for byte.
    EXPECT_EQ(testbook::ReadFile(Class.Path / ClassFileName(gAnswerLog->LearnerId)), log);
}

TEST_F(ClassSettings, TheKeyboardWalksTheFieldsAndEnterSaves)
{
    Tfrm05_ClassSettings dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.edtName->setFocus();
    QWidget* expected[] = {
        dialog.edtFolder, dialog.btnBrowse, dialog.btnHandIn, dialog.btnOK, dialog.btnCancel};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    dialog.edtName->setFocus();
    QTest::keyClicks(dialog.edtName, "Ann");
    // Enter in the name field accepts the dialog and saves the new name.
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LoadClassSettings().Name, "Ann");
}

TEST_F(ClassSettings, TheMainWindowOpensItFromItsButton)
{
    Tfrm00_Main main;
    main.InitMainWindow();
    main.show();
    bool opened = false;
    const auto closer = WhenModalOpens([&opened](QWidget* modal) {
        opened = qobject_cast<Tfrm05_ClassSettings*>(modal) != nullptr;
        modal->close();
    });
    main.btnClass->click();
    EXPECT_TRUE(opened);
    // The button has a fixed place on the main window.
    EXPECT_EQ(main.btnClass->pos(), QPoint(673, 336));
}

}  // namespace
