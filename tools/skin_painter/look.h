#pragma once
// The skin's fonts and drawing primitives on the shared palette: one calm look for every picture.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "core/base/SkinLook.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinPlace.h"

namespace skin::look {

QFont font(int pixelSize, bool bold = false);

// Pictures are painted at this many device pixels a pixel: 1, or 2 for the twice-size twins
// that screens of a higher device pixel ratio show. Sizes and places stay in 1x pixels.
void setScale(int scale);
int scale();

QImage blank(QSize size, const QColor& fill);
QImage layer(QSize size);  // fully transparent, for composing
// The picture's rectangle in 1x pixels, whatever its scale.
QRect area(const QImage& img);

void fillBody(QPainter& p, const QRect& r);
void header(QPainter& p, int width, int height);
// A raised panel with a soft shadow.
void panel(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 8);
// A sunken slot for a value or an entry.
void well(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 4);
void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c,
    int flags = Qt::AlignCenter);
// Text with a one-pixel light halo below, for titles on tinted ground.
void titleText(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c,
    int flags = Qt::AlignLeft | Qt::AlignVCenter);
void hline(QPainter& p, int x1, int x2, int y, const QColor& c);

}  // namespace skin::look
