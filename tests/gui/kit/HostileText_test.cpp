// Text from the data files on every control that shows it: it is shown as the characters it
// holds, never as markup, so a picture named in it is never loaded, and a megabyte of it is
// cut before it is laid out.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestBook.h"
#include "support/WatchedFifo.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/BoundedText.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinMessageBox.h"

namespace {

namespace fs = std::filesystem;

// One case: Name labels the failure trace, and Text is put onto each control.
struct THostileText {
    const char* Name;
    QString Text;
};

// The two picture cases name the watched FIFO. A control that loaded the picture would open it and
// set Fifo.Opened. The megabyte case holds 1 << 20 = 1048576 characters.
std::vector<THostileText> HostileTexts(const fs::path& fifo)
{
    const QString path = QString::fromStdString(fifo.string());
    return {
        {"heading", "<h1>big</h1>"},
        {"picture", "n. 照片 <img src=" + path + ">"},
        {"quoted picture", "<b>粗</b><img src=\"" + path + "\" width=9000 height=9000>"},
        {"entity", "&amp; &lt;b&gt; &#x41;"},
        {"right-to-left override", QString("abc") + QChar(0x202E) + "def"},
        {"nul", QString("a") + QChar(0) + "b"},
        {"megabyte", QString(1 << 20, 'm')},
    };
}

// The control shows a hint for `text`; the one hint window shows it as plain text.
void ExpectPlainHint(QWidget& control, const QString& text)
{
    // Install returns the single hint window. The tooltip help event at the control's point (1, 1)
    // makes that window show the control's hint.
    THintWindow* hint = THintWindow::Install();
    control.setToolTip(text);
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), control.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(&control, &event);
    // An ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->textFormat(), Qt::PlainText);
    EXPECT_EQ(hint->text(), BoundedText(text));
    // Painting the hint is the point where markup would load a picture. HideHint then leaves the
    // window hidden for the next call.
    hint->grab();
    hint->HideHint();
}

class HostileText : public ::testing::Test {
protected:
    testbook::TTempFolder Temp;
    // This member is declared after Temp, so the folder exists when the FIFO is made inside it.
    testbook::TWatchedFifo Fifo{Temp.Path / "fifo"};
};

TEST_F(HostileText, EveryControlShowsItLiterallyAndOpensNoFile)
{
    for (const THostileText& c : HostileTexts(Fifo.Path)) {
        SCOPED_TRACE(c.Name);
        // Only text longer than cMaxShownChars is expected to be shortened on the label.
        const bool huge = c.Text.size() > cMaxShownChars;

        TAALabel label;
        label.setGeometry(0, 0, 600, 120);
        label.SetWordWrap(true);
        label.SetCaption(c.Text);
        // grab lays out and paints the label before its texts are read.
        label.grab();
        EXPECT_EQ(label.Caption(), c.Text);
        EXPECT_EQ(label.Shortened(), huge);
        if (huge)
            EXPECT_EQ(label.Hint(), c.Text) << "a shortened text shows whole in its hint";
        else
            EXPECT_EQ(label.ShownText(), c.Text);
        label.show();
        ExpectPlainHint(label, c.Text);

        TSkinRadioButton radio(c.Text, nullptr);
        TSkinCheckBox check(c.Text, nullptr);
        // Both button kinds must keep the text unchanged after being painted.
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&radio, &check}) {
            button->setGeometry(0, 0, 300, 28);
            button->grab();
            EXPECT_EQ(button->text(), c.Text);
        }

        TSkinMessageBox box;
        box.SetCaption(c.Text);
        box.SetText(c.Text);
        // Lays out the caption and text labels that are looked up by object name below.
        box.PrepareLayout();
        box.grab();
        EXPECT_EQ(box.Text(), c.Text);
        for (const char* part : {"ctlDlgCaption", "ctlDlgText"}) {
            const auto* shown = box.findChild<QLabel*>(part);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->textFormat(), Qt::PlainText) << part;
            EXPECT_EQ(shown->text(), BoundedText(c.Text)) << part;
        }
    }
    // This is checked once after all cases, so any case that opened the FIFO fails the test.
    EXPECT_FALSE(Fifo.Opened) << "a control opened the FIFO named in a text";
}

}  // namespace
