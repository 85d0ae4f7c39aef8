/*
 * Builds every button face as an image of the requested size. faceOf picks the colour set for a
 * state and tone, and plate paints the shared rounded gradient body from it; caption, noteBook and
 * tile use both, while round, small, option, trackArrow and menuItem set their own colours. Most
 * faces start from a transparent look::layer, but trackArrow starts opaque on the plate colour.
 * All functions except small move their content one pixel down in the pressed state. folderOf
 * gives the state folder that the picture writers put each state under.
 */
#include "buttons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "look.h"

namespace skin::buttons {
namespace {

using glyphs::Glyph;

// The colours of one state: the top and bottom ends of the vertical gradient, the one-pixel
// outline, and the colour of glyph and text. plate also reads a nonzero sink as the signal to draw
// its pressed look.
struct Face {
    QColor top, bottom, border, ink;
    int sink = 0;  // pressed content moves down by this
};

// Disabled is checked before the tone, so both tones share one grey face. Only the two Pressed
// faces set sink to 1; every other face keeps the default 0. Normal, and any state not named in a
// switch, falls through to that tone's default face.
Face faceOf(State s, Tone tone)
{
    if (s == State::Disabled)
        return {QColor(0xE2, 0xE5, 0xDF), QColor(0xCF, 0xD4, 0xCB), ToQColor(look::clGreyLine),
            ToQColor(look::clGreyText)};
    if (tone == Tone::Primary) {
        switch (s) {
        case State::Hover:
            return {QColor(0x62, 0xB0, 0x58), QColor(0x24, 0x7D, 0x2B), QColor(0x0B, 0x5E, 0x14), Qt::white};
        case State::Pressed:
            return {QColor(0x00, 0x3C, 0x08), QColor(0x0A, 0x55, 0x12), QColor(0x00, 0x33, 0x06),
                QColor(0xE4, 0xF2, 0xDE), 1};
        default:
            return {QColor(0x3F, 0x8F, 0x3A), QColor(0x0E, 0x62, 0x16), ToQColor(look::clDeep), Qt::white};
        }
    }
    switch (s) {
    case State::Hover:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xF8, 0xFE, 0xF5), QColor(0x3F, 0x8F, 0x3A),
            QColor(0x16, 0x72, 0x20)};
    case State::Pressed:
        return {QColor(0xBF, 0xD9, 0xB2), QColor(0xD6, 0xE9, 0xCD), ToQColor(look::clOlive),
            ToQColor(look::clDeep), 1};
    default:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xE1, 0xEF, 0xDA), QColor(0x86, 0xAA, 0x76),
            ToQColor(look::clDeep)};
    }
}

void plate(QPainter& p, const QRectF& r, const Face& f, qreal radius)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (!f.sink) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 50, 10, 40));
        p.drawRoundedRect(r.translated(0, 1), radius, radius);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, f.top);
    g.setColorAt(1, f.bottom);
    p.setBrush(g);
    p.setPen(QPen(f.border, 1));
    p.drawRoundedRect(r, radius, radius);
    if (f.sink) {
        p.setPen(QPen(QColor(0, 0, 0, 45), 1));
        p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    }
}

}  // namespace

// Normal, and any other value, maps to "nor".
QString folderOf(State s)
{
    switch (s) {
    case State::Hover: return QStringLiteral("on");
    case State::Pressed: return QStringLiteral("down");
    case State::Disabled: return QStringLiteral("dis");
    default: return QStringLiteral("nor");
    }
}

// The plate is inset half a pixel so its 1-px outline lands on whole pixels, and it stops two
// pixels short of the bottom so the shadow drawn one pixel lower still fits inside the image.
QImage caption(QSize size, const QString& text, State s, Tone tone, Glyph glyph, int pixelSize)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    const Face f = faceOf(s, tone);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 2);
    plate(p, r, f, 6);
    const QFont font = look::font(pixelSize, true);
    const QFontMetrics fm(font);
    // Glyph and text are centred as one group. For example, at 120×32 the glyph is round(32 ×
    // 0.42) = 13 px; with the 6-px gap and 60 px of text the group is 79 px wide, so left = (120 −
    // 79) / 2 = 20.5. With Glyph::None both glyph size and gap are 0 and only the text is centred.
    const int glyphSize = glyph == Glyph::None ? 0 : qRound(size.height() * 0.42);
    const int gap = glyph == Glyph::None ? 0 : 6;
    const int contentWidth = glyphSize + gap + fm.horizontalAdvance(text);
    const qreal left = (size.width() - contentWidth) / 2.0;
    // This is the vertical middle of the plate, leaving out the shadow row, pushed down by sink
    // when the face is pressed.
    const qreal mid = (size.height() - 1) / 2.0 + f.sink;
    if (glyph != Glyph::None)
        glyphs::draw(p, glyph, QRectF(left, mid - glyphSize / 2.0, glyphSize, glyphSize), f.ink, 2.0);
    look::text(p, QRectF(left + glyphSize + gap, f.sink, contentWidth, size.height() - 1), text, font, f.ink,
        Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

// The ring is inset 1.5 px so its 1.5-px pen stays inside the image. Hover adds a 3-px translucent
// halo just outside the ring. Pressed fills the circle dark with white ink. Normal, and Disabled,
// which falls into the default case, draws a shadow copy one pixel lower.
QImage round(QSize size, Glyph glyph, State s)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
    QColor ring = QColor(0x86, 0xAA, 0x76), ink = ToQColor(look::clDeep);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    switch (s) {
    case State::Hover:
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xEE, 0xFA, 0xE8));
        ring = QColor(0x3F, 0x8F, 0x3A);
        ink = QColor(0x16, 0x72, 0x20);
        p.setPen(QPen(QColor(0x8C, 0xD0, 0x7E, 140), 3));
        p.drawEllipse(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        break;
    case State::Pressed:
        g.setColorAt(0, QColor(0x00, 0x3C, 0x08));
        g.setColorAt(1, QColor(0x1A, 0x6B, 0x22));
        ring = QColor(0x00, 0x33, 0x06);
        ink = Qt::white;
        break;
    default:
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xDD, 0xEC, 0xD5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 50, 10, 40));
        p.drawEllipse(r.translated(0, 1));
        break;
    }
    p.setBrush(g);
    p.setPen(QPen(ring, 1.5));
    p.drawEllipse(r);
    // The Speaker glyph gets a smaller inset (22% of the width instead of 28%), so it is drawn
    // larger than other glyphs. The bool s == State::Pressed converts to 1 or 0 for the one-pixel
    // downward shift.
    const qreal inset = size.width() * (glyph == Glyph::Speaker ? 0.22 : 0.28);
    glyphs::draw(
        p, glyph, r.adjusted(inset, inset, -inset, -inset).translated(0, s == State::Pressed), ink, 2.2);
    return img;
}

// Normal and Disabled keep a translucent white square with olive ink. danger changes only the
// hover and pressed colours, to reds. The pressed border is the fill darkened to 130%, so it
// follows whichever fill was chosen.
QImage small(QSize size, Glyph glyph, State s, bool danger)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QColor fill(255, 255, 255, 150), border(0x9D, 0xBB, 0x8F), ink = ToQColor(look::clOlive);
    if (s == State::Hover) {
        fill = danger ? QColor(0xD9, 0x5B, 0x4F) : Qt::white;
        border = danger ? QColor(0xB2, 0x3B, 0x30) : ToQColor(look::clOlive);
        ink = danger ? Qt::white : ToQColor(look::clDeep);
    } else if (s == State::Pressed) {
        fill = danger ? QColor(0x9E, 0x2E, 0x25) : ToQColor(look::clDeep);
        border = fill.darker(130);
        ink = Qt::white;
    }
    p.setBrush(fill);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(r, 3, 3);
    glyphs::draw(p, glyph, r.adjusted(3, 3, -3, -3), ink, 1.6);
    return img;
}

// The face stays transparent except when pressed, when a pale rounded band is drawn behind the
// text. Hover and pressed both bold the text. Disabled falls through to the plain normal look.
QImage option(QSize size, const QString& text, State s)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink(0x2A, 0x45, 0x22);
    bool bold = false;
    if (s == State::Hover) {
        ink = QColor(0x16, 0x72, 0x20);
        bold = true;
    } else if (s == State::Pressed) {
        ink = ToQColor(look::clDeep);
        bold = true;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC9, 0xE2, 0xBE));
        p.drawRoundedRect(QRectF(0, 1, size.width(), size.height() - 2), 5, 5);
    }
    const QFont f = look::font(16, bold);
    look::text(p, QRectF(6, s == State::Pressed ? 1 : 0, size.width() - 6, size.height()), text, f, ink,
        Qt::AlignLeft | Qt::AlignVCenter);
    if (s == State::Hover) {
        // The underline is measured with the same bold font the text used, so it matches the
        // text's width. It sits 4 px above the bottom edge.
        const int w = QFontMetrics(f).horizontalAdvance(text);
        p.fillRect(QRect(6, size.height() - 4, w, 1), QColor(0x16, 0x72, 0x20, 160));
    }
    return img;
}

// The button states are mapped onto other faces. Hover shows the filled Primary normal face plus
// an accent bar at the left, as the selected look. Pressed uses the light pressed face. Because
// sink is taken from the chosen face, only Pressed shifts the text down.
QImage noteBook(QSize size, const QString& text, State s)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 2);
    Face f = faceOf(State::Normal, Tone::Secondary);
    if (s == State::Hover)
        f = faceOf(State::Normal, Tone::Primary);  // selected look
    if (s == State::Pressed)
        f = faceOf(State::Pressed, Tone::Secondary);  // pointed at, pressed
    if (s == State::Disabled)
        f = faceOf(State::Disabled, Tone::Secondary);
    plate(p, r, f, 6);
    const qreal sink = f.sink;
    if (s == State::Hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(look::clAccent));
        p.drawRoundedRect(QRectF(5, 8, 4, size.height() - 18), 2, 2);
    }
    look::text(p, QRectF(8, sink, size.width() - 14, size.height() - 2), text, look::font(15, true), f.ink,
        Qt::AlignCenter);
    return img;
}

// Glyph and caption are centred as one group inside a 22-px band that starts 10 px down, with the
// 18-px glyph placed 2 px lower than the band's top. A rule at y 40.5 closes the band; nothing is
// drawn below that rule.
QImage tile(QSize size, Glyph glyph, const QString& text, State s)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    const Face f = faceOf(s, Tone::Secondary);
    plate(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 2), f, 8);
    const QFont font = look::font(15, true);
    constexpr int glyphSize = 18, gap = 6, captionTop = 10, captionHeight = 22;
    const int contentWidth = glyphSize + gap + QFontMetrics(font).horizontalAdvance(text);
    const qreal left = (size.width() - contentWidth) / 2.0;
    const qreal top = captionTop + f.sink;
    glyphs::draw(p, glyph, QRectF(left, top + 2, glyphSize, glyphSize), f.ink, 2.0);
    look::text(p, QRectF(left + glyphSize + gap, top, contentWidth, captionHeight), text, font, f.ink,
        Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(ToQColor(look::clRule), 1));
    p.drawLine(QPointF(12, 40.5), QPointF(size.width() - 12, 40.5));
    return img;
}

// The face has square corners and no shadow: the gradient fills the whole image and a 1-px border
// is drawn on it. The glyph is always olive, whatever the face's ink, so state shows only through
// the gradient, the border and the sink.
QImage trackArrow(QSize size, Glyph glyph, State s)
{
    QImage img = look::blank(size, ToQColor(look::clPlate));
    QPainter p(&img);
    Face f = faceOf(s, Tone::Secondary);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, f.top);
    g.setColorAt(1, f.bottom);
    p.fillRect(look::area(img), g);
    p.setPen(f.border);
    p.drawRect(look::area(img).adjusted(0, 0, -1, -1));
    glyphs::draw(
        p, glyph, QRectF(3, 1.5 + f.sink, size.width() - 6, size.height() - 3), ToQColor(look::clOlive));
    return img;
}

// The card is inset 3.5 px, and 8 px less tall than the image to leave room for the soft shadow
// below. A pressed card gets no shadow rings, no mint disc and no disc outline, and disc, caption
// and hint all move down by 1.
QImage menuItem(QSize size, Glyph glyph, const QString& text, const QString& hint, State s)
{
    QImage img = look::layer(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(3.5, 3.5, size.width() - 7, size.height() - 8);
    const bool hover = s == State::Hover, pressed = s == State::Pressed;
    p.setPen(Qt::NoPen);
    if (!pressed) {
        // Each ring i is the card grown by i − 1 on the left, i on the right and i + 2 at the
        // bottom, with its top moved down by 2 − i. For i = 1 that is the card moved down 1 and
        // widened 1 to the right. Rings overlap, so the shadow darkens toward the card. Hover
        // draws four rings, other states two.
        for (int i = hover ? 4 : 2; i >= 1; --i) {
            p.setBrush(QColor(0, 60, 10, hover ? 16 : 14));
            p.drawRoundedRect(card.adjusted(-i + 1, -i + 2, i, i + 2), 12 + i, 12 + i);
        }
    }
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, pressed ? QColor(0xD0, 0xE6, 0xC5) : Qt::white);
    g.setColorAt(1, pressed ? QColor(0xDE, 0xEE, 0xD6)
                    : hover ? QColor(0xF0, 0xFA, 0xEB)
                            : QColor(0xEC, 0xF5, 0xE7));
    p.setBrush(g);
    p.setPen(QPen(hover || pressed ? ToQColor(look::clOlive) : ToQColor(look::clLine), hover ? 2 : 1));
    p.drawRoundedRect(card, 12, 12);
    const qreal sink = pressed ? 1 : 0;
    // A 64-px disc is centred horizontally 18 px from the top. Caption (y 92) and hint (y 126) are
    // placed in fixed bands under it, so the card needs roughly 150 px of height.
    const QRectF disc(size.width() / 2.0 - 32, 18 + sink, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(hover || pressed ? ToQColor(look::clDeep) : ToQColor(look::clMint));
    p.drawEllipse(disc);
    if (!hover && !pressed) {
        p.setPen(QPen(ToQColor(look::clLine), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    glyphs::draw(p, glyph, disc.adjusted(16, 16, -16, -16),
        hover || pressed ? Qt::white : ToQColor(look::clDeep), 2.6);
    look::text(p, QRectF(0, 92 + sink, size.width(), 32), text, look::font(22, true),
        hover || pressed ? ToQColor(look::clDeep) : QColor(0x23, 0x4A, 0x1B));
    look::text(p, QRectF(10, 126 + sink, size.width() - 20, 22), hint, look::font(13),
        hover || pressed ? ToQColor(look::clOlive) : QColor(0x6C, 0x80, 0x64));
    return img;
}

}  // namespace skin::buttons
