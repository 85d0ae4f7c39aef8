#include "gui/kit/GlyphStrip.h"

#include <QPainter>

#include "gui/kit/SkinFont.h"

namespace {

// The family the skin's Chinese labels name: the strip's glyphs are drawn in its face.
constexpr const char* cStripFamily = "宋体";

}  // namespace

TGlyphStrip::TGlyphStrip(const QImage& picture, const skin::look::TGlyphStripLook& look)
{
    const QString characters = QString::fromUtf8(look.Characters);
    const int rows = look.Cell() * skin::look::cGlyphPhases;
    if (picture.size() != QSize(look.Cell() * static_cast<int>(characters.size()), rows + 1))
        return;
    FPicture = picture.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < characters.size(); ++i) {
        const QRgb advance = FPicture.pixel(i * look.Cell(), rows);
        FAdvances << qRed(advance) * 256 + qGreen(advance);
    }
    FCharacters = characters;
    FFont = SkinFont(cStripFamily, look.PixelSize, look.Bold);
    FCell = look.Cell();
    FPad = look.Pad();
}

bool TGlyphStrip::Draws(const QFont& font) const { return !IsEmpty() && font == FFont; }

std::optional<int> TGlyphStrip::Advance(const QString& text) const
{
    int advance = 0;
    for (const QChar character : text) {
        const qsizetype cell = FCharacters.indexOf(character);
        if (cell < 0)
            return std::nullopt;
        advance += FAdvances[cell];
    }
    return advance;
}

// The colour scaled by the coverage, as the text renderer blends it.
void TGlyphStrip::Color(const QColor& color) const
{
    const int rows = FPicture.height() - 1;
    QImage coverage(FPicture.width(), rows, QImage::Format_Alpha8);
    for (int y = 0; y < rows; ++y) {
        const auto* grey = reinterpret_cast<const QRgb*>(FPicture.constScanLine(y));
        uchar* alpha = coverage.scanLine(y);
        for (int x = 0; x < FPicture.width(); ++x)
            alpha[x] = static_cast<uchar>(qRed(grey[x]));
    }
    FColored = QImage(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    FColored.fill(color);
    QPainter colorer(&FColored);
    colorer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    colorer.drawImage(0, 0, coverage);
    FColoredIn = color;
}

// A glyph's origin falls on a quarter pixel: the text renderer takes the quarter at or below
// it, after a nudge of 1/64 pixel.
void TGlyphStrip::Draw(QPainter& painter, int left, const QString& text, const QColor& color) const
{
    if (FColored.isNull() || color != FColoredIn)
        Color(color);
    constexpr int cQuarter = 64 / skin::look::cGlyphPhases;
    for (const QChar character : text) {
        const int cell = static_cast<int>(FCharacters.indexOf(character));
        const int nudged = left + 1;
        const int phase = (nudged & 63) / cQuarter;
        painter.drawImage(
            QPoint((nudged >> 6) - FPad, 0), FColored, QRect(cell * FCell, phase * FCell, FCell, FCell));
        left += FAdvances[cell];
    }
}
