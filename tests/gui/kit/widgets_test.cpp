/*
 * Tests the kit's widgets through their public setters and grabbed pixels. The track bar clamps
 * positions and notifies only on a change. Image buttons and panels pick pictures by state and
 * click only on release over them. Radio groups, the check box tick, label shortening and fitting,
 * glyph-strip captions, the hint window and message box line breaks are each checked too. Several
 * tests draw the same thing two ways, such as a skinned control against a plain one, or a glyph
 * strip against the font, and require identical images.
 */
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "gui/kit/AALabel.h"
#include "gui/kit/GlyphStrip.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinMessageBox.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/TrackBar.h"

namespace {

// A solid RGB32 picture, so a sampled pixel compares exactly with the fill colour.
QImage Filled(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

TEST(TrackBar, PositionIsClampedAndOnlyAChangeNotifies)
{
    // For example, max 10 and set 11 clamps to 10, a change from 0 and one signal. Set 0 or -3
    // ends at 0 with no change and no signal. A negative or zero max allows only 0.
    const struct {
        int Max;
        int Set;
        int Expected;
        int Notifications;
    } cases[] = {
        {10, 4, 4, 1},
        {10, 0, 0, 0},
        {10, 11, 10, 1},
        {10, -3, 0, 0},
        {-5, 3, 0, 0},
        {0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh bar for each case, so every case starts at position 0.
        TTrackBar track;
        track.SetMax(c.Max);
        // The spy is made after SetMax, so it counts only SetPosition's signals.
        QSignalSpy changes(&track, &TTrackBar::Change);
        track.SetPosition(c.Set);
        EXPECT_EQ(track.Position(), c.Expected) << "max " << c.Max << " set " << c.Set;
        EXPECT_EQ(changes.count(), c.Notifications) << "max " << c.Max << " set " << c.Set;
    }
}

TEST(TrackBar, LoweringTheMaximumPullsThePositionBack)
{
    TTrackBar track;
    track.SetMax(20);
    track.SetPosition(15);
    // Lowering the max from 20 to 7 moves position 15 back to 7 and signals once.
    QSignalSpy changes(&track, &TTrackBar::Change);
    track.SetMax(7);
    EXPECT_EQ(track.Position(), 7);
    EXPECT_EQ(changes.count(), 1);
    // A negative max is stored as 0 and pulls the position with it.
    track.SetMax(-1);
    EXPECT_EQ(track.Max(), 0);
    EXPECT_EQ(track.Position(), 0);
}

TEST(ImageButton, DrawsThePictureOfItsState)
{
    TImageButton button;
    // With auto size the button takes the size of its picture, 20 by 10.
    button.SetAutoSize(true);
    button.SetPicture(TButtonState::Normal, Filled(20, 10, Qt::red));
    button.SetPicture(TButtonState::Disabled, Filled(20, 10, Qt::gray));
    EXPECT_EQ(button.size(), QSize(20, 10));

    // Samples a pixel well inside the 20-by-10 picture.
    const auto drawn = [&button] { return button.grab().toImage().pixelColor(5, 5); };
    EXPECT_EQ(button.CurrentState(), TButtonState::Normal);
    EXPECT_EQ(drawn(), QColor(Qt::red));
    button.setDown(true);
    EXPECT_EQ(button.CurrentState(), TButtonState::Pressed);
    EXPECT_EQ(drawn(), QColor(Qt::red)) << "a state without a picture shows the normal one";
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(drawn(), QColor(Qt::gray));
}

TEST(ImageButton, AnEmptyStatePictureShowsNothing)
{
    QWidget back;
    // Gives the parent a background that is not red, so it shows through where the button draws
    // nothing.
    back.setStyleSheet("background: blue;");
    back.resize(30, 30);
    TImageButton button(&back);
    button.SetPicture(TButtonState::Normal, Filled(20, 10, Qt::red));
    // An empty image for the disabled state.
    button.SetPicture(TButtonState::Disabled, QImage());
    button.resize(20, 10);
    button.setEnabled(false);
    EXPECT_NE(back.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST(ImageButton, ClickNeedsPressAndReleaseOnIt)
{
    TImageButton button;
    button.SetPicture(TButtonState::Normal, Filled(20, 10, Qt::red));
    button.SetAutoSize(true);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // The press and release both land at (3, 3), inside the button.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, 3));
    // A disabled button ignores the click.
    EXPECT_EQ(clicks.count(), 1);
}

TEST(SkinRadioButton, GroupsShareAParentWithoutExcludingEachOther)
{
    QWidget panel;
    // type1 and type2 are in group 1; mode1 and mode2 keep the default group. Checking in one
    // group leaves the other group alone.
    TSkinRadioButton type1(&panel), type2(&panel), mode1(&panel), mode2(&panel);
    type1.SetGroupIndex(1);
    type2.SetGroupIndex(1);
    type1.setChecked(true);
    mode1.setChecked(true);
    EXPECT_TRUE(type1.isChecked());
    EXPECT_TRUE(mode1.isChecked());

    type2.setChecked(true);
    EXPECT_FALSE(type1.isChecked());
    EXPECT_TRUE(mode1.isChecked());

    // Sized so the click point lies on the button.
    mode2.resize(80, 20);
    QTest::mouseClick(&mode2, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_TRUE(mode2.isChecked());
    EXPECT_FALSE(mode1.isChecked());
    QTest::mouseClick(&mode2, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_TRUE(mode2.isChecked()) << "a click never unchecks a radio button";
}

TEST(SkinRadioButton, ACaptionTooWideEndsInAnEllipsisInsteadOfBeingCut)
{
    // What a plain radio button of the same look draws: the caption cut at the edge.
    const auto plainDrawing = [](const TSkinRadioButton& skinned) {
        QRadioButton plain(skinned.text());
        plain.setStyleSheet(skinned.styleSheet());
        plain.setFont(skinned.font());
        plain.resize(skinned.size());
        return plain.grab().toImage();
    };
    const QString meaning = "adj. 1.预期的；预定的 2.应付的；到期的 3.已到期的";
    TSkinRadioButton narrow(meaning, nullptr);
    narrow.resize(160, 24);
    // The narrow drawing differs from the plain cut-off one, while the text property keeps the
    // whole caption.
    EXPECT_NE(narrow.grab().toImage(), plainDrawing(narrow));
    EXPECT_EQ(narrow.text(), meaning);

    TSkinRadioButton wide(meaning, nullptr);
    wide.resize(600, 24);
    // When the caption fits, the skinned button draws exactly what a plain one does.
    EXPECT_EQ(wide.grab().toImage(), plainDrawing(wide));
}

TEST(SkinCheckBox, ATickedBoxShowsATickNotADot)
{
    // Returns the grabbed box and the style's indicator rectangle, which is the same for both
    // states.
    const auto shot = [](bool checked) {
        TSkinCheckBox box("显示音标", nullptr);
        box.SetTheme(DefaultControlTheme());
        box.setChecked(checked);
        box.adjustSize();
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        return std::pair{box.grab().toImage(), indicator};
    };
    const auto [ticked, indicator] = shot(true);
    const QImage empty = shot(false).first;
    // Maps fractions to a pixel of the indicator. For example, in a 20-by-20 indicator at (0, 0),
    // at(0.43, 0.72) is (9, 14).
    const auto at = [&](double x, double y) {
        return QPoint(indicator.left() + qRound(indicator.width() * x),
            indicator.top() + qRound(indicator.height() * y));
    };
    // A dot fills the middle; a tick leaves its upper left and runs through its lower corner.
    EXPECT_EQ(ticked.pixelColor(at(0.4, 0.3)), empty.pixelColor(at(0.4, 0.3)));
    // Below 128 lightness means dark, where the tick runs; the unticked box is light there.
    EXPECT_LT(ticked.pixelColor(at(0.43, 0.72)).lightness(), 128);
    EXPECT_GT(empty.pixelColor(at(0.43, 0.72)).lightness(), 200);
}

TEST(AALabel, ALineWiderThanTheLabelEndsInAnEllipsisInsteadOfBeingCut)
{
    const QString meaning = "n. 1.节目 2.计划；方案 3.（计算机）程序";
    // A fixed 120-by-24 label without auto size.
    const auto label = [](const QString& caption) {
        auto made = std::make_unique<TAALabel>(caption, nullptr);
        made->SetAutoSize(false);
        made->setGeometry(0, 0, 120, 24);
        return made;
    };
    const auto narrow = label(meaning);
    // A caption already shortened with the same font to 120 pixels; the long label must draw the
    // very same pixels.
    const auto shortened = label(narrow->fontMetrics().elidedText(meaning, Qt::ElideRight, 120));
    ASSERT_TRUE(shortened->Caption().endsWith(QChar(0x2026)));
    EXPECT_EQ(narrow->grab().toImage(), shortened->grab().toImage());
    // Shortening affects only drawing, so Caption keeps the text that was set.
    EXPECT_EQ(narrow->Caption(), meaning);
}

TEST(AALabel, AWrappedTextTooLongEvenInItsSmallestFontIsCutToTheLinesThatFit)
{
    TAALabel label;
    QFont font = label.font();
    font.setPixelSize(18);
    label.setFont(font);
    // The box is 200 by 44 with an 18-pixel font; fitting may shrink the font down to 12 pixels.
    label.setGeometry(0, 0, 200, 44);
    label.SetWordWrap(true);
    label.SetFitToBox(12);
    label.SetCaption("Short enough.");
    EXPECT_FALSE(label.Shortened());
    EXPECT_EQ(label.Hint(), "");

    // 52 characters repeated 4 times, 208 in all, too many even at 12 pixels.
    const QString sentence = QString("Every learner meets a sentence longer than its box. ").repeated(4);
    label.SetCaption(sentence);
    ASSERT_TRUE(label.Shortened());
    EXPECT_EQ(label.ShownFont().pixelSize(), 12);
    const QString shown = label.ShownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // Apart from its final ellipsis, the shown text is the start of the sentence, with line breaks
    // standing where spaces were.
    EXPECT_TRUE(sentence.startsWith(shown.left(shown.size() - 1).replace('\n', ' ')));
    // Measuring the shown text wrapped at 200 pixels proves it fits the box.
    const QRect need =
        QFontMetrics(label.ShownFont()).boundingRect(QRect(0, 0, 200, 1000), Qt::TextWordWrap, shown);
    EXPECT_LE(need.height(), label.height());
    EXPECT_LE(need.width(), label.width());
    // When shortened, the hint carries the whole sentence unless the screen sets its own.
    EXPECT_EQ(label.Hint(), sentence);
    label.SetHint("词义");
    EXPECT_EQ(label.Hint(), "词义") << "a hint set by the screen stays";
}

// The label's pixels on a transparent ground, where text is blended alike however it is drawn.
QImage Rendered(TAALabel& label)
{
    // Only children are rendered, not the window background, so just the text pixels are compared.
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TGlyphStrip SkinStrip(const skin::look::TGlyphStripLook& look)
{
    // Loads Pic/glyphs/<look name>.png from the program folder.
    return TGlyphStrip(QImage(QStringLiteral(VELLORA_APP_DIR "/Pic/glyphs/%1.png").arg(look.Name)), look);
}

// A caption composed from the skin's glyph pictures has the very pixels the font draws, and
// whatever the pictures cannot show is drawn with the font.
TEST(AALabel, ACaptionFromTheSkinsGlyphPicturesLooksAsTheFontDrawsIt)
{
    const auto& due = skin::look::cDueCountGlyphs;
    const auto& next = skin::look::cNextReviewGlyphs;
    // Composed tells whether the label drew from the strip. The last three cases must fall back to
    // the font.
    const struct {
        const char* Caption;
        const skin::look::TGlyphStripLook& Look;
        int FontSize;
        Qt::Alignment Alignment;
        int Width;
        bool Composed;
    } cases[] = {
        {"3 个单词", due, 16, Qt::AlignHCenter, 108, true}, {"888 个单词", due, 16, Qt::AlignLeft, 108, true},
        {"20451 个单词", due, 16, Qt::AlignRight, 107, true},
        {"下次 12月15日", next, 12, Qt::AlignHCenter, 108, true},
        {"下次 2027年1月3日", next, 12, Qt::AlignHCenter, 108, true},
        {"暂无", next, 12, Qt::AlignLeft, 41, true}, {"", next, 12, Qt::AlignLeft, 108, true},
        {"3 个生词", due, 16, Qt::AlignHCenter, 108, false},          // 生 is not in the pictures
        {"123456789 个单词", due, 16, Qt::AlignHCenter, 108, false},  // wider than the label
        {"下次 12月15日", next, 16, Qt::AlignHCenter, 108, false},    // another font
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Builds the same label with or without the strip, so the two can be compared.
        const auto label = [&](bool composed) {
            auto made = std::make_unique<TAALabel>();
            made->setFont(SkinFont("宋体", c.FontSize, c.FontSize == 16));
            made->SetFontColor(QColor(0xF0, 0x8A, 0x24));
            made->setGeometry(0, 0, c.Width, 24);
            made->SetAlignment(c.Alignment);
            if (composed)
                made->SetGlyphStrip(SkinStrip(c.Look));
            made->SetCaption(QString::fromUtf8(c.Caption));
            return made;
        };
        const auto fromStrip = label(true);
        EXPECT_EQ(fromStrip->ComposedFromStrip(), c.Composed);
        // Pixels must be equal whether composed or drawn with the font.
        EXPECT_EQ(Rendered(*fromStrip), Rendered(*label(false)));
        // Both labels must agree on whether the caption was shortened.
        EXPECT_EQ(fromStrip->Shortened(), label(false)->Shortened());
    }
}

TEST(AALabel, AGlyphPictureOfAnotherSizeIsNotUsed)
{
    const auto& look = skin::look::cDueCountGlyphs;
    const QImage picture(QStringLiteral(VELLORA_APP_DIR "/Pic/glyphs/dueCount.png"));
    // The picture fits its own look. Losing one row, being null, or being read with another look's
    // sizes each leave the strip empty.
    ASSERT_FALSE(TGlyphStrip(picture, look).IsEmpty());
    EXPECT_TRUE(TGlyphStrip(picture.copy(0, 0, picture.width(), picture.height() - 1), look).IsEmpty());
    EXPECT_TRUE(TGlyphStrip(QImage(), look).IsEmpty());
    EXPECT_TRUE(TGlyphStrip(picture, skin::look::cNextReviewGlyphs).IsEmpty());
}

TEST(HintWindow, WrapsLongHintsAtSixHundredPixels)
{
    THintWindow* hint = THintWindow::Install();
    // A second Install returns the same window.
    EXPECT_EQ(THintWindow::Install(), hint);
    EXPECT_EQ(hint->font().family(), "Noto Sans CJK SC");
    EXPECT_EQ(hint->font().pixelSize(), 16);

    QWidget control;
    // 7 characters repeated 40 times, 280 in all, far wider than one line.
    control.setToolTip(QString("很长的提示文字").repeated(40));
    control.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), control.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(&control, &event);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_LE(hint->width(), THintWindow::cMaxWidth);
    // More than two lines tall shows the hint was wrapped, not widened.
    EXPECT_GT(hint->height(), 2 * hint->fontMetrics().height());
    hint->SetArrowBackColor(QColor(221, 247, 220));
    // SetArrowBackColor sets the palette's Window colour.
    EXPECT_EQ(hint->palette().color(QPalette::Window), QColor(221, 247, 220));

    QEvent leave(QEvent::Leave);
    // Leaving the control hides the hint.
    QCoreApplication::sendEvent(&control, &leave);
    EXPECT_FALSE(hint->isVisible());
}

}  // namespace

namespace {

TEST(ImagePanel, PlaysAnAnimatedPictureAndSizesItself)
{
    const QString gif = QString(VELLORA_APP_DIR) + "/Pic/on/on_03.gif";
    // The test is skipped when the program folder has no such GIF.
    if (!QFileInfo::exists(gif))
        GTEST_SKIP() << "no animated picture in the program folder";
    TImagePanel panel;
    panel.SetAutoSize(true);
    // With auto size, the panel takes the animation's frame size.
    panel.SetAnimation(gif);
    EXPECT_TRUE(panel.IsAnimated());
    EXPECT_FALSE(panel.size().isEmpty());
    // A path that cannot be loaded stops the animation.
    panel.SetAnimation("/nowhere/x.gif");
    EXPECT_FALSE(panel.IsAnimated());
}

TEST(ImagePanel, ReportsClicksOnlyWhenReleasedOnIt)
{
    TImagePanel panel;
    panel.resize(50, 50);
    QSignalSpy clicks(&panel, &TImagePanel::Clicked);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    // Released at (80, 80), outside the 50-by-50 panel, so no click is reported.
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace

namespace {

TEST(SkinMessageBox, OldStyleLineBreaksShowAsLineBreaks)
{
    TSkinMessageBox box;
    // The text holds the pair "\n\r" twice.
    const QString text = "3 个单词已存在,\n\r\n\r此次共添加 2 个单词。";
    box.SetText(text);
    EXPECT_EQ(box.Text(), text);
    const auto* label = box.findChild<QLabel*>("ctlDlgText");
    ASSERT_NE(label, nullptr);
    // Each "\n\r" shows as one line break, so the label has one empty line, while Text still
    // returns the text as set.
    EXPECT_EQ(label->text(), "3 个单词已存在,\n\n此次共添加 2 个单词。");
}

}  // namespace
