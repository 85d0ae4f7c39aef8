#pragma once
// Text composed from the skin's pictures of its characters: a label on the first screen shows
// its text this way, before the program has set up its fonts (a good part of the start). The
// glyphs are the font's own, placed where the font would place them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

#include "core/base/SkinLook.h"

class QPainter;

class TGlyphStrip {
public:
    TGlyphStrip() = default;
    // An empty strip when the picture does not have the look's size.
    TGlyphStrip(const QImage& picture, const skin::look::TGlyphStripLook& look);

    bool IsEmpty() const { return FPicture.isNull(); }
    // Whether text in this font looks as the strip draws it.
    bool Draws(const QFont& font) const;
    // The width of `text` in 1/64 pixel; none when a character of it is not in the strip.
    std::optional<int> Advance(const QString& text) const;
    // `text`, every character of which is in the strip, in `color` with its origin `left` (in
    // 1/64 pixel) from the painter's origin, on its top line.
    void Draw(QPainter& painter, int left, const QString& text, const QColor& color) const;

private:
    void Color(const QColor& color) const;

    // The cells' coverage as grey levels, over the line of advances.
    QImage FPicture;
    QString FCharacters;
    QList<int> FAdvances;
    QFont FFont;
    int FCell = 0;
    int FPad = 0;
    // The glyphs in the colour last drawn.
    mutable QImage FColored;
    mutable QColor FColoredIn;
};
