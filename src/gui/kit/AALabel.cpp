/*
 * Draws a caption anti-aliased and keeps a cached fit of that caption to the label's current size.
 * Every setter that changes what is shown calls Refit, which clears FFittedSize, resets the
 * tooltip and schedules a repaint. UpdateFit rebuilds the fit lazily whenever FFittedSize differs
 * from size(), and paintEvent and the Shown accessors all read through it. A fit either composes
 * the caption from the glyph strip at FStripLeft, or picks a font with FitFont and cuts the text
 * with CutToBox where it still does not fit.
 */
#include "gui/kit/AALabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "gui/kit/SkinFont.h"

namespace {

// No label shows more than this; a longer caption is laid out only this far.
constexpr qsizetype cLaidOutChars = 4000;
// A pixel or two of ink past the label is only a glyph's edge: drawn as it is.
constexpr int cEdgeOverhang = 2;
// A height no wrapped text reaches, so boundingRect measures the whole height a text needs at the
// label's width.
constexpr int cUnbounded = 1 << 20;

}  // namespace

TAALabel::TAALabel(QWidget* parent)
    : QWidget(parent)
{
    setFont(SkinFont("宋体", 12));
    setMouseTracking(true);
}

TAALabel::TAALabel(const QString& caption, QWidget* parent)
    : TAALabel(parent)
{
    SetCaption(caption);
}

void TAALabel::SetCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    if (FAutoSize)
        FitToText();
    Refit();
}

void TAALabel::SetFontColor(const QColor& color)
{
    FFontColor = color;
    Refit();
}

void TAALabel::SetBackColor(const QColor& color)
{
    FBackColor = color;
    // Setting a back colour also makes the label opaque, so the colour is seen.
    FTransparent = false;
    update();
}

void TAALabel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    update();
}

void TAALabel::SetBackgroundPicture(const QImage& picture)
{
    FBackground = picture;
    update();
}

void TAALabel::SetAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, because TextFlags always adds AlignTop.
    FAlignment = alignment & Qt::AlignHorizontal_Mask;
    Refit();
}

void TAALabel::SetWordWrap(bool wordWrap)
{
    FWordWrap = wordWrap;
    Refit();
}

void TAALabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    if (FAutoSize)
        FitToText();
    Refit();
}

void TAALabel::SetShadow(int alpha, int offset)
{
    FShadowAlpha = alpha;
    FShadowOffset = offset;
    Refit();
}

void TAALabel::SetFitToBox(int minPixelSize)
{
    FMinPixelSize = minPixelSize;
    Refit();
}

void TAALabel::SetGlyphStrip(const TGlyphStrip& strip)
{
    FStrip = strip;
    Refit();
}

bool TAALabel::ComposedFromStrip() const
{
    UpdateFit();
    return FStripLeft.has_value();
}

void TAALabel::SetHint(const QString& hint)
{
    // The hint does not change what is shown: the fit stays.
    FHint = hint;
    setToolTip(Hint());
}

int TAALabel::TextFlags() const
{
    return static_cast<int>(FAlignment) | Qt::AlignTop | (FWordWrap ? Qt::TextWordWrap : 0);
}

// The strip stands in for the font only where the font would draw the whole caption on one line
// in its own size.
std::optional<int> TAALabel::StripLeft() const
{
    // Shadows, fit-to-box, a device pixel ratio other than 1 and line breaks all need the font's
    // drawing, so any of them turns the strip off.
    if (!FStrip.Draws(font()) || (FShadowAlpha > 0 && FShadowOffset != 0) || FMinPixelSize > 0 ||
        devicePixelRatio() != 1 || FCaption.contains('\n'))
        return std::nullopt;
    const std::optional<int> advance = FStrip.Advance(FCaption);
    // Widths are in 1/64 pixel: a 100 px label gives 6400, and a caption advancing 5000 centred
    // starts at (6400 - 5000) / 2 = 700, about 10.9 px in.
    const int room = width() * 64;
    if (!advance || *advance > room)
        return std::nullopt;
    switch (FAlignment) {
    case Qt::AlignLeft: return 0;
    case Qt::AlignHCenter: return (room - *advance) / 2;
    case Qt::AlignRight: return room - *advance;
    default: return std::nullopt;
    }
}

void TAALabel::FitToText() { resize(sizeHint()); }

QSize TAALabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // One line of the caption in the label's font, plus the shadow offset each way; wrapping is
    // not considered.
    return metrics.size(Qt::TextSingleLine, FCaption) + QSize(FShadowOffset, FShadowOffset);
}

void TAALabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!FTransparent)
        painter.fillRect(rect(), FBackColor);
    if (!FBackground.isNull())
        painter.drawImage(0, 0, FBackground);
    // Brought up to date here because the label may have been resized while hidden.
    UpdateFit();
    if (FShownText.isEmpty())
        return;
    if (FStripLeft) {
        FStrip.Draw(painter, *FStripLeft, FShownText, FFontColor);
        return;
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(FShownFont);
    const QRect box = rect().translated(0, FShownTop);
    if (FShadowAlpha > 0 && FShadowOffset != 0) {
        QColor shadow(Qt::black);
        shadow.setAlpha(FShadowAlpha);
        painter.setPen(shadow);
        painter.drawText(box.translated(FShadowOffset, FShadowOffset), TextFlags(), FShownText);
    }
    painter.setPen(FFontColor);
    painter.drawText(box, TextFlags(), FShownText);
}

void TAALabel::Refit()
{
    // An invalid size never equals a widget's size, so the next UpdateFit recomputes.
    FFittedSize = QSize();
    // When no hint was set, Hint() calls Shortened(), which computes the fit at once.
    setToolTip(Hint());
    update();
}

void TAALabel::UpdateFit() const
{
    if (FFittedSize == size())
        return;
    FFittedSize = size();
    FStripLeft = StripLeft();
    // Neither needs the font: the program's fonts are set up only when text is first drawn.
    if (FStripLeft || FCaption.isEmpty()) {
        FShownFont = font();
        FShortened = false;
        FShownText = FCaption;
        FShownTop = 0;
        return;
    }
    // A caption longer than cLaidOutChars is always shortened: of 5000 characters only the first
    // 4000 are fitted, then cut with an ellipsis.
    const bool overlong = FCaption.size() > cLaidOutChars;
    const QString text = overlong ? FCaption.left(cLaidOutChars) : FCaption;
    FShownFont = font();
    const bool fits = FitFont(FShownFont, text);
    FShortened = overlong || !fits;
    FShownText = FShortened ? CutToBox(FShownFont, text) : text;
    // With the label font's ascent at 12 px and the fitted font's at 9, the line moves down 3 px
    // so both baselines meet; wrapped text stays at the top.
    FShownTop = FWordWrap ? 0 : QFontMetrics(font()).ascent() - QFontMetrics(FShownFont).ascent();
}

QFont TAALabel::ShownFont() const
{
    UpdateFit();
    return FShownFont;
}

QString TAALabel::ShownText() const
{
    UpdateFit();
    return FShownText;
}

bool TAALabel::Shortened() const
{
    UpdateFit();
    return FShortened;
}

QString TAALabel::Hint() const { return FHint.isEmpty() && Shortened() ? FCaption : FHint; }

bool TAALabel::Fits(const QFont& font, const QString& text) const
{
    // Auto-sized labels take their text's size, and unwrapped text with line breaks is never
    // stepped down or cut.
    if (FAutoSize || (!FWordWrap && text.contains('\n')))
        return true;
    const QFontMetrics metrics(font);
    if (FWordWrap) {
        const QRect need = metrics.boundingRect(QRect(0, 0, width(), cUnbounded), TextFlags(), text);
        // A label lower than one line still shows that line.
        return need.width() <= width() && need.height() <= std::max(height(), metrics.height());
    }
    if (FMinPixelSize > 0)
        return metrics.horizontalAdvance(text) <= width() && metrics.height() <= height();
    // Otherwise only the ink's right edge is checked, allowing cEdgeOverhang pixels past the
    // label.
    return metrics.tightBoundingRect(text).right() < width() + cEdgeOverhang;
}

bool TAALabel::FitFont(QFont& font, const QString& text) const
{
    if (Fits(font, text))
        return true;
    if (FMinPixelSize <= 0)
        return false;
    // QFontInfo gives the pixel size actually used, so a font set in points steps down too: from
    // 16 px with a minimum of 12 it tries 15, 14, 13 and 12, and when none fits the font is left
    // at 12.
    for (int size = QFontInfo(font).pixelSize(); size > FMinPixelSize;) {
        font.setPixelSize(--size);
        if (Fits(font, text))
            return true;
    }
    return false;
}

// The lines that fit, the last of them ending in "…".
QString TAALabel::CutToBox(const QFont& font, const QString& text) const
{
    const QFontMetrics metrics(font);
    if (!FWordWrap)
        return metrics.elidedText(text, Qt::ElideRight, width());
    // Line breaks become line separators so the layout breaks there; the swap is one character for
    // one, so line starts still index into text.
    QTextLayout layout(QString(text).replace('\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        starts << line.textStart();
    }
    layout.endLayout();
    QString shown;
    for (qsizetype kept = 1; kept <= lines.size(); ++kept) {
        const QString rest = text.mid(starts[kept - 1]).replace('\n', ' ');
        const QString candidate =
            (lines.mid(0, kept - 1) << metrics.elidedText(rest, Qt::ElideRight, width())).join('\n');
        if (kept > 1 && !Fits(font, candidate))
            break;
        shown = candidate;
    }
    return shown;
}

void TAALabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font changes the text's size, so an auto-sized label resizes before refitting.
        if (FAutoSize)
            FitToText();
        Refit();
    }
    QWidget::changeEvent(event);
}

void TAALabel::resizeEvent(QResizeEvent* event)
{
    Refit();
    QWidget::resizeEvent(event);
}

void TAALabel::mousePressEvent(QMouseEvent* event) { FPressedInside = event->button() == Qt::LeftButton; }

void TAALabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the left button pressed on the label and released inside it; dragging out of
    // the label cancels it.
    const bool click = FPressedInside && rect().contains(event->position().toPoint());
    FPressedInside = false;
    if (click)
        emit Clicked();
}

void TAALabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void TAALabel::mouseMoveEvent(QMouseEvent* event) { emit MouseMoved(event->position().toPoint()); }

TUnicodeLabel::TUnicodeLabel(QWidget* parent)
    : TAALabel(parent)
{
    setFont(SkinFont("Arial Unicode MS", 12));
    // Opaque on the default white back colour, so it hides what lies beneath.
    SetTransparent(false);
}
