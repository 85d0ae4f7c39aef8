#pragma once
// An anti-aliased label: text on a back colour, or transparent, or on a background picture
// cut from the panel beneath it so that it looks transparent on that panel.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "gui/kit/GlyphStrip.h"
#include "gui/kit/Tagged.h"

class TAALabel : public QWidget, public TTagged {
    Q_OBJECT
public:
    explicit TAALabel(QWidget* parent = nullptr);
    TAALabel(const QString& caption, QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

    void SetFontColor(const QColor& color);
    QColor FontColor() const { return FFontColor; }

    // An opaque label fills its rectangle with the back colour before drawing.
    void SetBackColor(const QColor& color);
    void SetTransparent(bool transparent);
    bool Transparent() const { return FTransparent; }

    // Drawn at its natural size at the label's origin, under the text.
    void SetBackgroundPicture(const QImage& picture);
    QImage BackgroundPicture() const { return FBackground; }

    // Horizontal alignment of the text; it is always laid out from the top.
    void SetAlignment(Qt::Alignment alignment);
    void SetWordWrap(bool wordWrap);
    bool WordWrap() const { return FWordWrap; }

    // When on, the label takes the size of its text.
    void SetAutoSize(bool autoSize);

    // A soft shadow under the text.
    void SetShadow(int alpha, int offset);

    // A text too large for the label first steps its font down, a pixel at a time to
    // minPixelSize, laid out as the label lays it out (wrapped when word wrap is on).
    void SetFitToBox(int minPixelSize);
    // What is painted: the font after fitting, and the text, which ends in "…" where even
    // that font leaves it too large. A shortened text shows whole in the hint.
    QFont ShownFont() const;
    QString ShownText() const;
    bool Shortened() const;

    // A caption whose characters are all in the strip, in the strip's font, and that fits on
    // one line is composed from the strip's pictures instead of being drawn with the font.
    void SetGlyphStrip(const TGlyphStrip& strip);
    bool ComposedFromStrip() const;

    // The hint set here; without one, a shortened text is its own hint.
    void SetHint(const QString& hint);
    QString Hint() const;

    QSize sizeHint() const override;

signals:
    void Clicked();
    void DoubleClicked();
    void MouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int TextFlags() const;
    std::optional<int> StripLeft() const;
    void FitToText();
    void Refit();
    void UpdateFit() const;
    bool Fits(const QFont& font, const QString& text) const;
    // Steps the font down to the least pixel size until the text fits; whether it does.
    bool FitFont(QFont& font, const QString& text) const;
    QString CutToBox(const QFont& font, const QString& text) const;

    QString FCaption;
    QColor FFontColor = Qt::black;
    QColor FBackColor = Qt::white;
    bool FTransparent = true;
    QImage FBackground;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FWordWrap = false;
    bool FAutoSize = false;
    int FShadowAlpha = 0;
    int FShadowOffset = 0;
    bool FPressedInside = false;
    int FMinPixelSize = 0;
    QString FHint;
    TGlyphStrip FStrip;
    // The fit of the caption to the label at FFittedSize; a hidden label learns its new size
    // only when it is shown, so the fit is checked against the size before it is used.
    mutable QSize FFittedSize;
    mutable QFont FShownFont;
    mutable QString FShownText;
    mutable bool FShortened = false;
    // A single line in a smaller font moves down to keep the label's baseline.
    mutable int FShownTop = 0;
    // Where the composed caption starts, in 1/64 pixel; none when it is drawn with the font.
    mutable std::optional<int> FStripLeft;
};

// A label whose caption may hold any Unicode character (phonetic transcriptions); opaque by
// default, so it hides what lies beneath it.
class TUnicodeLabel : public TAALabel {
    Q_OBJECT
public:
    explicit TUnicodeLabel(QWidget* parent = nullptr);
};
