/*
 * Paints the window-sized background pictures of the full-window screens and the application icon.
 * Most screens start from frame(), a body fill with a header band, and then add panels, wells,
 * plates and rules with the look primitives at places taken from layout. paintBackgrounds hands
 * each image to PictureFolder::writeBackground, which stores it as img/<name>.jpg and caches it
 * for composing. appIcon reuses the main window's logo, scaled down.
 */
#include "screens.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "art.h"
#include "look.h"

namespace skin::screens {
namespace {

namespace L = layout;
using glyphs::Glyph;

// Fills the whole window with the body, then the header band across the full width; noteBooks
// passes the shorter header height.
QImage frame(int headerHeight = L::cHeaderHeight)
{
    QImage img = look::blank(ToQSize(L::cWindow), ToQColor(look::clBodyBottom));
    QPainter p(&img);
    look::fillBody(p, QRect(QPoint(0, 0), ToQSize(L::cWindow)));
    look::header(p, L::cWindow.Width, headerHeight);
    return img;
}

// Draws an olive 20x20 disc 2 px below at with the number centred in it, and the title 28 px to
// the right. The hint is placed at a fixed 150 px offset, not after the title's measured width.
void sectionTitle(QPainter& p, QPoint at, const QString& number, const QString& title, const QString& hint)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(look::clOlive));
    p.drawEllipse(QRectF(at.x(), at.y() + 2, 20, 20));
    look::text(p, QRectF(at.x(), at.y() + 2, 20, 20), number, look::font(13, true), Qt::white);
    look::text(p, QRectF(at.x() + 28, at.y(), 300, 24), title, look::font(16, true), ToQColor(look::clDeep),
        Qt::AlignLeft | Qt::AlignVCenter);
    look::text(p, QRectF(at.x() + 150, at.y() + 1, 480, 24), hint, look::font(12), ToQColor(look::clOlive),
        Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

void plateAt(QPainter& p, const QRectF& r, const QColor& fill = ToQColor(look::clPlate))
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xBF, 0xD5, 0xB3), 1));
    p.setBrush(fill);
    // Insetting by half a pixel puts the 1-px pen on pixel centres, so the border stays inside r
    // and is drawn sharp.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.restore();
}

// ---- Main window ------------------------------------------------------------------------

void waves(QPainter& p, int baseY)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tints[] = {
        QColor(0x9C, 0xC9, 0x8C, 90), QColor(0x5E, 0x9E, 0x55, 70), QColor(0x2E, 0x7A, 0x33, 60)};
    // Three translucent layers, each 16 px lower than the last. Each is a chain of 100-px
    // quadratic arcs whose control point sits 10 px below or 14 px above the base line, chosen by
    // the parity of x/100 + layer. At x = 0, layer 0 bends down (lift 10) and layer 1 bends up
    // (−14), so neighbouring layers run out of phase. The loop's last arc ends at x = 900, beyond
    // the 800-px image.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        const int y0 = baseY + layer * 16;
        path.moveTo(0, y0);
        for (int x = 0; x <= 800; x += 100) {
            const int lift = (x / 100 + layer) % 2 ? -14 : 10;
            path.quadTo(x + 50, y0 + lift, x + 100, y0);
        }
        // Closing the shape down to y 392, where the sky meets the body, fills everything under
        // the wave.
        path.lineTo(800, 392);
        path.lineTo(0, 392);
        path.closeSubpath();
        p.fillPath(path, tints[layer]);
    }
    p.restore();
}

void logo(QPainter& p, QPointF centre)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre is shifted up and left of the disc, which puts the highlight in the
    // upper left.
    QRadialGradient orange(centre + QPointF(-12, -14), 58);
    orange.setColorAt(0, QColor(0xFF, 0xC0, 0x6A));
    orange.setColorAt(1, ToQColor(look::clAccent));
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    p.drawEllipse(centre, 44, 44);
    QPainterPath leaf;
    leaf.moveTo(centre + QPointF(2, -42));
    leaf.quadTo(centre + QPointF(20, -72), centre + QPointF(46, -60));
    leaf.quadTo(centre + QPointF(30, -36), centre + QPointF(2, -42));
    p.fillPath(leaf, QColor(0x2E, 0x8B, 0x3A));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 2; ++i) {
        QPainterPath w;
        const qreal y = centre.y() + 8 + i * 14;
        w.moveTo(centre.x() - 30, y);
        w.quadTo(centre.x() - 15, y - 10, centre.x(), y);
        w.quadTo(centre.x() + 15, y + 10, centre.x() + 30, y);
        p.drawPath(w);
    }
    p.restore();
}

void openBook(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal midX = r.center().x();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 60, 10, 30));
    p.drawEllipse(QRectF(r.left() + 10, r.bottom() - 8, r.width() - 20, 22));
    // side −1 draws the left page and +1 the mirrored right page; only the fill colour differs.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath page;
        page.moveTo(midX, r.top() + 22);
        page.quadTo(midX + side * r.width() * 0.25, r.top(), midX + side * r.width() * 0.5, r.top() + 12);
        page.lineTo(midX + side * r.width() * 0.5, r.bottom() - 10);
        page.quadTo(midX + side * r.width() * 0.25, r.bottom() - 22, midX, r.bottom());
        page.closeSubpath();
        p.setPen(QPen(ToQColor(look::clLine), 1.5));
        p.setBrush(side < 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF7, 0xFB, 0xF4));
        p.drawPath(page);
    }
    p.setPen(QPen(ToQColor(look::clOlive), 2));
    p.drawLine(QPointF(midX, r.top() + 22), QPointF(midX, r.bottom()));
    const QFont word = look::font(26, true);
    look::text(p, QRectF(r.left() + 18, r.top() + 30, r.width() / 2 - 30, 40), QStringLiteral("word"), word,
        ToQColor(look::clDeep));
    look::text(p, QRectF(midX + 12, r.top() + 30, r.width() / 2 - 30, 40), QStringLiteral("词汇"), word,
        ToQColor(look::clAccent));
    p.setPen(QPen(ToQColor(look::clRule), 3, Qt::SolidLine, Qt::RoundCap));
    // Lines i and i+1 end at different x, through i % 2 on the left and i % 3 on the right, which
    // gives ragged text lines.
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + 86 + i * 18;
        p.drawLine(QPointF(r.left() + 24, y), QPointF(midX - 16 - (i % 2) * 20, y));
        p.drawLine(QPointF(midX + 16, y), QPointF(r.right() - 24 - (i % 3) * 14, y));
    }
    p.restore();
}

QImage mainWindow()
{
    QImage img = look::blank(ToQSize(L::cWindow), ToQColor(look::clBodyBottom));
    QPainter p(&img);
    // The sky covers rows 0–391 and the body rows 392–599. The waves start at 318 and close at
    // 392, so they cover the seam.
    QLinearGradient sky(0, 0, 0, 392);
    sky.setColorAt(0, QColor(0xFA, 0xFD, 0xF8));
    sky.setColorAt(1, QColor(0xDE, 0xEE, 0xD6));
    p.fillRect(QRect(0, 0, 800, 392), sky);
    look::fillBody(p, QRect(0, 392, 800, 208));
    waves(p, 318);
    logo(p, QPointF(118, 150));
    look::titleText(p, QRectF(188, 84, 420, 80), QStringLiteral("澜橙记词"), look::font(62, true),
        ToQColor(look::clDeep));
    look::titleText(p, QRectF(192, 164, 420, 30), QStringLiteral("英语词汇自测 · 与词汇书配套使用"),
        look::font(19), ToQColor(look::clOlive));
    look::text(p, QRectF(192, 196, 420, 24),
        QStringLiteral("五种题型  ·  错题自动记入笔记本  ·  考试记录随时查看"), look::font(13),
        QColor(0x6C, 0x80, 0x64), Qt::AlignLeft | Qt::AlignVCenter);
    openBook(p, QRectF(548, 92, 214, 190));
    // The menu panel and the column of the small buttons.
    look::panel(p, ToQRect(L::cMenuPanel).adjusted(0, 0, 0, -2), QColor(0xEE, 0xF6, 0xEA), 10);
    // The second panel holds the column of small buttons, and the rule at y 540 divides it.
    look::panel(p, QRectF(670, 391, 128, 206), QColor(0xEE, 0xF6, 0xEA), 10);
    look::hline(p, 684, 784, 540, ToQColor(look::clRule));
    return img;
}

// ---- Test centre ------------------------------------------------------------------------

QRectF optionPlate(QPoint radio, QPoint caption, int right)
{
    // The plate spans both the radio and the caption, each taken as 26 px high, with 3 px above
    // the higher one and 1 px below. For radio (100,200), caption (130,202) and right 462, it is
    // (94,197) with size 368x32.
    const int top = std::min(radio.y(), caption.y()) - 3;
    const int bottom = std::max(radio.y() + 26, caption.y() + 26) + 1;
    return QRectF(radio.x() - 6, top, right - radio.x() + 6, bottom - top);
}

QImage testCentre()
{
    QImage img = frame();
    art::screenTitle(img, Glyph::Pencil, QStringLiteral("考试中心"),
        QStringLiteral("选择考试类型和考察范围，然后进入考试"));
    QPainter p(&img);
    look::panel(p, ToQRect(L::cKindPanel), ToQColor(look::clPale));
    look::panel(p, ToQRect(L::cScopePanel), ToQColor(look::clPale));
    sectionTitle(p, {78, 104}, QStringLiteral("1"), QStringLiteral("选择考试类型"),
        QStringLiteral("五种题型任选其一，左边是它的样子"));
    sectionTitle(p, {78, 336}, QStringLiteral("2"), QStringLiteral("选择考察范围"),
        QStringLiteral("全书抽查选题数，Word List 填序号，笔记本从列表中选"));
    look::well(p, QRectF(ToQRect(L::cViewType)).adjusted(-3, -3, 3, 3), Qt::white, 6);
    look::well(p, QRectF(ToQRect(L::cViewMode)).adjusted(-3, -3, 3, 3), Qt::white, 6);
    // The first three kinds' plates end at x 462 and the last two at x 690.
    for (int i = 0; i < 5; ++i)
        plateAt(p, optionPlate(ToQPoint(L::cKindRadio[i]), ToQPoint(L::cKindCaption[i]), i < 3 ? 462 : 690));
    for (int i = 0; i < 3; ++i)
        plateAt(p, optionPlate(ToQPoint(L::cModeRadio[i]), ToQPoint(L::cModeCaption[i]), 660));
    return img;
}

// ---- Test windows and result windows ----------------------------------------------------

QImage testFrame(int kind)
{
    QImage img = frame();
    QPainter p(&img);
    // Kind 0, used by the result windows, gets neither a kind title nor a clock.
    if (kind > 0)
        p.drawImage(0, 0, art::kindTitle(kind));
    // The scope line: caption at the left, the four number plates at the right.
    look::well(p, ToQRect(L::cScopeLine), QColor(0xEA, 0xF4, 0xE5), 8);
    // The clock.
    if (kind > 0) {
        look::well(p, ToQRect(L::cClock), ToQColor(look::clPlate), 8);
        glyphs::draw(p, Glyph::Clock, QRectF(L::cClock.Left + 10, L::cClock.Top + 8, 20, 20),
            ToQColor(look::clOlive), 1.8);
    }
    return img;
}

void cardHead(QPainter& p, const QRect& card, int height)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath head;
    // Intersecting the card's rounded outline with a rectangle of the head's height rounds only
    // the head's top corners. The side and top inset of 1 px keeps the mint inside the panel's
    // edge.
    head.addRoundedRect(QRectF(card).adjusted(1, 1, -1, 0), 7, 7);
    QPainterPath cut;
    cut.addRect(QRectF(card.left(), card.top(), card.width(), height));
    p.fillPath(head.intersected(cut), ToQColor(look::clMint));
    look::hline(p, card.left() + 1, card.right(), card.top() + height, ToQColor(look::clRule));
    p.restore();
}

QImage choiceTest(int kind)
{
    QImage img = testFrame(kind);
    QPainter p(&img);
    for (const TSkinRect& place : L::cQuestionCards) {
        const QRect card = ToQRect(place);
        look::panel(p, card, ToQColor(look::clPale));
        cardHead(p, card, 44);
    }
    return img;
}

// Listening, spelling and sentence: one question area.
QImage singleTest(int kind)
{
    QImage img = testFrame(kind);
    QPainter p(&img);
    const QRect& area = ToQRect(L::cQuestionPanel);
    look::panel(p, area, ToQColor(look::clPale));
    // The sentence test (kind 5) needs a head of 160 px; the others need 64.
    cardHead(p, area, kind == 5 ? 160 : 64);
    // Kind 3 gets no typed-input well, only two rules. Kind 4 also gets a plate above its input
    // well.
    if (kind == 3) {
        look::hline(p, 516, 740, 144 + 62, ToQColor(look::clRule));
        look::hline(p, 116, 500, 490, ToQColor(look::clRule));
    } else {
        if (kind == 4)
            look::well(p, QRectF(116, 196, 568, 64), ToQColor(look::clPlate), 6);
        look::well(p, QRectF(ToQRect(L::cTypedInput)).adjusted(-4, -4, 4, 4), QColor(221, 248, 218), 6);
        look::hline(p, 116, 680, 494, ToQColor(look::clRule));
    }
    return img;
}

// Column guides of the review rows: the left edges of the answer and your-answer columns.
QImage resultWindow(int answerLeft, int yourAnswerLeft)
{
    QImage img = testFrame(0);
    QPainter p(&img);
    // The score line lies where the scope line of the test windows is.
    look::panel(p, ToQRect(L::cReviewPanel), ToQColor(look::clPale));
    // The mint band from y 150 to 184 is the column head, closed by the line at 184.
    p.fillRect(QRect(L::cReviewPanel.Left + 1, 150, L::cReviewPanel.Width - 2, 34), ToQColor(look::clMint));
    look::hline(p, L::cReviewPanel.Left + 1, ToQRect(L::cReviewPanel).right(), 184, ToQColor(look::clLine));
    // Rules are drawn for rows 1–9, 7 px above each row's top, so they fall between rows and none
    // sits above the first.
    for (int r = 1; r < 10; ++r)
        look::hline(p, 44, ToQRect(L::cReviewPanel).right() - 8, L::cRowTop + r * L::cRowPitch - 7,
            ToQColor(look::clRule));
    // Each guide is drawn 4 px left of its column's edge and runs from y 150 down 366 px.
    for (int x : {answerLeft - 4, yourAnswerLeft - 4})
        p.fillRect(QRect(x, 150, 1, 366), ToQColor(look::clRule));
    return img;
}

// ---- The two list screens ---------------------------------------------------------------

void trackGroove(QPainter& p, QPoint track)
{
    // The groove starts 3 px left of and above the track and is 22 px wide and 455 px high.
    look::well(p, QRectF(track.x() - 3, track.y() - 3, 22, 13 + 423 + 13 + 6), QColor(0xE3, 0xEE, 0xDD), 5);
}

QImage history()
{
    QImage img = frame();
    art::screenTitle(img, Glyph::List, QStringLiteral("考试记录"), QStringLiteral("最近的考试排在最上面"));
    QPainter p(&img);
    const QRect& panel = ToQRect(L::cHistoryPanel);
    look::panel(p, panel, ToQColor(look::clPale));
    p.fillRect(QRect(panel.left() + 1, 89, 706, 36), ToQColor(look::clMint));
    look::hline(p, panel.left() + 1, panel.right(), 125, ToQColor(look::clLine));
    for (int r = 0; r < L::cHistoryRows; ++r) {
        const QRect band(panel.left() + 6, L::cHistoryRowTop - 6 + r * L::cRowPitch, 702, L::cRowPitch - 1);
        // Only odd rows are tinted, which alternates the bands.
        if (r % 2)
            p.fillRect(band, QColor(0xF3, 0xF9, 0xF0));
    }
    for (int x : {134, 238, 287, 368, 484, 608})
        p.fillRect(QRect(x, 92, 1, 434), ToQColor(look::clRule));
    trackGroove(p, ToQPoint(L::cHistoryTrack));
    return img;
}

QImage noteBooks()
{
    // This screen draws its own glyph and title in the shorter header instead of using
    // art::screenTitle.
    QImage img = frame(L::cShortHeaderHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glyphs::draw(p, Glyph::Book, QRectF(20, 10, 30, 28), ToQColor(look::clDeep), 2.4);
    look::titleText(p, QRectF(58, 4, 200, 38), QStringLiteral("笔记本管理"), look::font(23, true),
        ToQColor(look::clDeep));
    look::text(p, QRectF(192, 12, 360, 24), QStringLiteral("选择左侧的笔记本查看单词，也可以就它开始考试"),
        look::font(12), ToQColor(look::clOlive), Qt::AlignLeft | Qt::AlignVCenter);
    look::panel(p, ToQRect(L::cNoteColumn), ToQColor(look::clPale));
    // Today's review set stands above the notebooks.
    look::hline(p, 34, 138, 111, ToQColor(look::clRule));
    look::hline(p, 34, 138, 481, ToQColor(look::clRule));
    look::panel(p, ToQRect(L::cNoteList), ToQColor(look::clPale));
    for (int r = 0; r < 7; ++r)
        look::hline(p, 184, 736, L::cNoteRowTop + 52 + r * L::cNoteRowPitch, ToQColor(look::clRule));
    trackGroove(p, ToQPoint(L::cNoteBookTrack));
    look::well(p, ToQRect(L::cNoteInfo), ToQColor(look::clPlate), 6);
    return img;
}

}  // namespace

// Each image is stored under img/<name>.jpg (the twice-size name at scale 2) and cached under that
// name for later composing.
void paintBackgrounds(PictureFolder& pics)
{
    pics.writeBackground(QStringLiteral("首页"), mainWindow());
    pics.writeBackground(QStringLiteral("考试中心"), testCentre());
    pics.writeBackground(QStringLiteral("选中文"), choiceTest(1));
    pics.writeBackground(QStringLiteral("选英文"), choiceTest(2));
    pics.writeBackground(QStringLiteral("听音选中文"), singleTest(3));
    pics.writeBackground(QStringLiteral("单词拼写"), singleTest(4));
    pics.writeBackground(QStringLiteral("填写句子"), singleTest(5));
    // 考试结果: English answers (types 2, 4, 5); 考试结果2: Chinese answers (types 1, 3).
    pics.writeBackground(QStringLiteral("考试结果"), resultWindow(385, 517));
    pics.writeBackground(QStringLiteral("考试结果2"), resultWindow(192, 420));
    pics.writeBackground(QStringLiteral("考试记录"), history());
    pics.writeBackground(QStringLiteral("笔记本"), noteBooks());
}

QImage appIcon(int pixels)
{
    QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The main window's logo, leaf and all, in a box of 128.
    p.scale(pixels / 128.0, pixels / 128.0);
    logo(p, QPointF(62, 74));
    return img;
}

}  // namespace skin::screens
