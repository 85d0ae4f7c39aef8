/*
 * Shared helpers for the painter: a font factory, images sized in logical pixels and multiplied by
 * a module-wide scale, and primitives for gradients, shadowed panels, inset wells and text. blank
 * and layer read the scale each time they run, so setScale must come before the pictures it should
 * affect. Images carry the scale as their device pixel ratio, so callers draw in logical
 * coordinates. panel, well and text save and restore the painter; fillBody, header and hline only
 * fill.
 */
#include "look.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace skin::look {

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

int gScale = 1;

QImage scaled(QSize size, QImage::Format format)
{
    // At scale 2, an 800 × 600 request gives 1600 × 1200 pixels with a logical size of 800 × 600.
    QImage img(size * gScale, format);
    img.setDevicePixelRatio(gScale);
    return img;
}

}  // namespace

void setScale(int scale) { gScale = scale; }

int scale() { return gScale; }

QImage blank(QSize size, const QColor& fill)
{
    QImage img = scaled(size, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QImage layer(QSize size)
{
    QImage img = scaled(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The rectangle is logical, so it does not depend on the scale.
QRect area(const QImage& img) { return QRect(QPoint(0, 0), img.deviceIndependentSize().toSize()); }

void fillBody(QPainter& p, const QRect& r)
{
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, ToQColor(clBodyTop));
    g.setColorAt(1, ToQColor(clBodyBottom));
    p.fillRect(r, g);
}

void header(QPainter& p, int width, int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, ToQColor(clHeaderTop));
    g.setColorAt(1, ToQColor(clMint));
    p.fillRect(QRect(0, 0, width, height), g);
    // At height 70, rows 67 and 68 are olive and row 69 is the line colour, both drawn over the
    // gradient.
    p.fillRect(QRect(0, height - 3, width, 2), ToQColor(clOlive));
    p.fillRect(QRect(0, height - 1, width, 1), ToQColor(clLine));
}

void panel(QPainter& p, const QRectF& r, const QColor& fill, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Three layers at alpha 12 overlap, so the shadow is darkest next to the panel. For i = 3 the
    // rectangle grows by 2 on the left, 1 on top, 3 on the right and 4 at the bottom, which leans
    // the shadow down and to the right.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 60, 10, 12));
        p.drawRoundedRect(r.adjusted(-i + 1, -i + 2, i, i + 1), radius + i, radius + i);
    }
    p.setBrush(fill);
    p.setPen(QPen(ToQColor(clLine), 1));
    // The half-pixel inset puts the 1 px border on pixel centres inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void well(QPainter& p, const QRectF& r, const QColor& fill, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 1));
    p.setBrush(Qt::NoBrush);
    // The white outline is drawn 1 px lower, then the body is drawn 1 px shorter over it, leaving
    // a light lip along the bottom.
    p.drawRoundedRect(r.adjusted(0.5, 1.5, -0.5, 0.5), radius, radius);
    p.setPen(QPen(ToQColor(clLine).darker(115), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -1.5), radius, radius);
    p.restore();
}

void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c, int flags)
{
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
    p.restore();
}

void titleText(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c, int flags)
{
    // The translucent white copy, 1 px lower and drawn first, shows below the coloured text.
    text(p, r.translated(0, 1), s, f, QColor(255, 255, 255, 190), flags);
    text(p, r, s, f, c, flags);
}

// x2 is excluded: the line covers x1 up to x2 − 1.
void hline(QPainter& p, int x1, int x2, int y, const QColor& c) { p.fillRect(QRect(x1, y, x2 - x1, 1), c); }

}  // namespace skin::look
