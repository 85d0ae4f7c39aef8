/*
 * Renders each glyph strip look as a picture with one column of cells per character and one row of
 * cells per horizontal sub-pixel phase, then writes it to the picture folder. coverage draws white
 * glyphs on a transparent layer and shifts each phase row right by a fraction of a pixel.
 * glyphStrip turns that coverage into grey levels on a black picture that has one extra logical
 * row. In that row it stores each character's horizontal advance as a colour. paintGlyphStrips
 * runs this for the two strip looks that look.h names.
 */
#include "glyph_strips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include "core/base/SkinLook.h"
#include "look.h"

namespace skin::strips {
namespace {

// The program's font for a Chinese skin family: its glyphs must be the ones the label would draw.
QFont labelFont(const look::TGlyphStripLook& strip)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(strip.PixelSize);
    font.setBold(strip.Bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// White glyphs on nothing: their alpha is the coverage the text renderer blends the label's
// colour with.
QImage coverage(const look::TGlyphStripLook& strip, const QString& characters)
{
    const int cell = strip.Cell();
    // The layer is cell × character count wide and cell × cGlyphPhases tall, in logical pixels,
    // scaled by look::scale().
    QImage picture = look::layer(QSize(cell * characters.size(), cell * look::cGlyphPhases));
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(labelFont(strip));
    p.setPen(Qt::white);
    for (qsizetype i = 0; i < characters.size(); ++i)
        for (int phase = 0; phase < look::cGlyphPhases; ++phase) {
            const QRectF box(cell * i, cell * phase, cell, cell);
            // Saving and restoring around each cell resets the clip and translation, so offsets
            // never add up from one cell to the next.
            p.save();
            // TextDontClip lets glyphs overhang their layout rectangle, so the clip keeps any
            // overhang out of neighbouring cells.
            p.setClipRect(box);
            // Phase 0 starts at Pad, and each later phase row moves the glyph right by a further
            // 1/cGlyphPhases of a pixel.
            p.translate(box.left() + strip.Pad() + qreal(phase) / look::cGlyphPhases, box.top());
            p.drawText(QRectF(0, 0, cell, cell), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                QString(characters[i]));
            p.restore();
        }
    return picture;
}

QImage glyphStrip(const look::TGlyphStripLook& strip)
{
    const QString characters = QString::fromUtf8(strip.Characters);
    const QImage glyphs = coverage(strip, characters);
    const int cell = strip.Cell();
    const int rows = cell * look::cGlyphPhases;
    // The size is taken from the logical size, and blank multiplies it by the scale again, so the
    // pixel loops below cover matching device pixels.
    QImage picture = look::blank(QSize(glyphs.deviceIndependentSize().toSize()) + QSize(0, 1), Qt::black);
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x) {
            // The pen is white, so the alpha channel alone holds the coverage, whether or not the
            // pixel is premultiplied.
            const int alpha = qAlpha(glyphs.pixel(x, y));
            picture.setPixel(x, y, qRgb(alpha, alpha, alpha));
        }
    const QFontMetricsF metrics(labelFont(strip));
    QPainter p(&picture);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // The advance is kept in 1/64 pixel units: 12.5 px becomes 800, which is stored as red 3
        // and green 32.
        const int advance = qRound(metrics.horizontalAdvance(characters[i]) * 64);
        // Each advance goes into the first column of its character's cell in the extra row below
        // the glyph rows.
        p.fillRect(QRect(cell * i, rows, 1, 1), QColor(advance >> 8, advance & 0xFF, 0));
    }
    return picture;
}

}  // namespace

void paintGlyphStrips(PictureFolder& pics)
{
    // Each strip is written as glyphs/<Name>.png.
    for (const look::TGlyphStripLook& strip : {look::cDueCountGlyphs, look::cNextReviewGlyphs})
        pics.write(QStringLiteral("glyphs/%1.png").arg(QString::fromUtf8(strip.Name)), glyphStrip(strip));
}

}  // namespace skin::strips
