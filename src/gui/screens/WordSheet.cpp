/*
 * Paints a notebook onto a paged device. PaintWordSheet sets A4 portrait pages with 15 mm margins,
 * opens a painter and hands both to TSheetPainter. The painter first measures every row's wrapped
 * height, splits the rows into pages from those heights, then draws each page as a head (title,
 * count and shaded column headers), its rows and a footer with page numbers. The word sheet fills
 * three text columns. The dictation sheet fills two and leaves the third for writing, with a line
 * and a minimum row height.
 */
#include "gui/screens/WordSheet.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "gui/kit/SkinFont.h"

namespace {

const QColor cInk(0x20, 0x20, 0x20);
const QColor cRule(0xB0, 0xB0, 0xB0);
const QColor cHeaderFill(0xEE, 0xF4, 0xEA);

struct TColumn {
    QString Header;
    // Each kind's shares sum to 1 (0.28 + 0.24 + 0.48 and 0.08 + 0.52 + 0.40), so the columns span
    // the whole painting width.
    double Share;  // of the page's width
};

struct TSheetLook {
    QFont Title, Header, English, Phonetic, Chinese, Footer;
};

// Latin first: the CJK face's Latin letters and digits reach a PDF without their characters,
// and its text could then not be searched or copied.
QFont SheetFont(double points, bool bold = false)
{
    QFont font = SkinFont("Arial", 10, bold);
    // The fractional size is set afterwards, so sizes such as 9 or 16 points come through exactly.
    font.setPointSizeF(points);
    return font;
}

class TSheetPainter {
public:
    TSheetPainter(QPagedPaintDevice& device, QPainter& painter, TSheetKind kind)
        : FDevice(device)
        , FPainter(painter)
        , FKind(kind)
        , FMm(device.logicalDpiY() / 25.4)
        , FArea(0, 0, device.width(), device.height())
    {
        FLook = {SheetFont(16, true), SheetFont(10, true), SheetFont(12, true), SheetFont(11), SheetFont(11),
            SheetFont(9)};
        if (kind == TSheetKind::Words)
            FColumns = {{"英文", 0.28}, {"音标", 0.24}, {"中文", 0.48}};
        else
            FColumns = {{"序号", 0.08}, {"中文", 0.52}, {"英文（写在横线上）", 0.40}};
    }

    void Paint(const QString& title, const std::vector<TNoteBookEntry>& entries)
    {
        // All heights are measured before anything is painted, because the page breaks must be
        // known before the page count can appear in the footers.
        std::vector<double> heights;
        for (std::size_t i = 0; i < entries.size(); ++i)
            heights.push_back(RowHeight(i, entries[i]));
        const std::vector<std::size_t> pageStarts = Paginate(heights);
        for (std::size_t page = 0; page < pageStarts.size(); ++page) {
            // The device already holds a first page, so a new page is started only before the
            // second and later pages.
            if (page > 0)
                FDevice.newPage();
            double y = PaintHead(title, entries.size());
            // The last page runs to the end of the entries.
            const std::size_t end = page + 1 < pageStarts.size() ? pageStarts[page + 1] : entries.size();
            for (std::size_t i = pageStarts[page]; i < end; ++i) {
                PaintRow(y, i, entries[i], heights[i]);
                y += heights[i];
            }
            PaintFooter(static_cast<int>(page) + 1, static_cast<int>(pageStarts.size()));
        }
    }

private:
    // The title band is 12 mm. The header band starts at 15 mm and is 8 mm high, which leaves 1 mm
    // of the 24 mm head before the rows begin.
    double HeadHeight() const { return 24 * FMm; }
    double FooterHeight() const { return 10 * FMm; }
    double Padding() const { return 1.5 * FMm; }

    QRectF Cell(int column, double top, double height) const
    {
        double left = FArea.left();
        // A column's left edge is the sum of the shares before it. For example, the word sheet's
        // Chinese column starts at 0.52 of the width.
        for (int c = 0; c < column; ++c)
            left += FColumns[c].Share * FArea.width();
        return QRectF(left, top, FColumns[column].Share * FArea.width(), height);
    }

    double TextHeight(const QFont& font, int column, const QString& text) const
    {
        const QFontMetricsF metrics(font, &FDevice);
        // The very large height keeps the measurement from being clipped, and the padding is taken
        // off both sides exactly as PaintRow does.
        const QRectF room = Cell(column, 0, 1e6).adjusted(Padding(), 0, -Padding(), 0);
        return metrics.boundingRect(room, Qt::TextWordWrap, text).height();
    }

    // The texts of a row, column by column, with their fonts.
    std::vector<std::pair<QString, const QFont*>> RowTexts(
        std::size_t index, const TNoteBookEntry& entry) const
    {
        const QString chinese = QString::fromStdString(entry.Chinese);
        if (FKind == TSheetKind::Words)
            return {{QString::fromStdString(entry.English), &FLook.English},
                {QString::fromStdString(SlashedPhonetic(entry.Phonetic)), &FLook.Phonetic},
                {chinese, &FLook.Chinese}};
        // Dictation rows fill only the number and the Chinese, so the third column stays blank for
        // the written word.
        return {{QString::number(index + 1), &FLook.Chinese}, {chinese, &FLook.Chinese}};
    }

    double RowHeight(std::size_t index, const TNoteBookEntry& entry) const
    {
        // A dictation row is at least 12 mm high, which leaves room for handwriting above its
        // line.
        double height = FKind == TSheetKind::Dictation ? 12 * FMm : 0;
        const auto texts = RowTexts(index, entry);
        for (std::size_t c = 0; c < texts.size(); ++c)
            height = std::max(
                height, TextHeight(*texts[c].second, static_cast<int>(c), texts[c].first) + 2 * Padding());
        // A row never outgrows a page.
        return std::min(height, FArea.height() - HeadHeight() - FooterHeight());
    }

    std::vector<std::size_t> Paginate(const std::vector<double>& heights) const
    {
        std::vector<std::size_t> starts{0};
        const double room = FArea.height() - HeadHeight() - FooterHeight();
        double used = 0;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            // A break needs at least one row already on the page, so a row is never pushed onto an
            // empty page. For example, with 200 units of room and rows of 80, 80 and 80, the third
            // row starts page 2. No entries still gives one start, so the sheet still gets one
            // page with a head and a footer.
            if (used + heights[i] > room && used > 0) {
                starts.push_back(i);
                used = 0;
            }
            used += heights[i];
        }
        return starts;
    }

    double PaintHead(const QString& title, std::size_t count)
    {
        FPainter.setPen(cInk);
        FPainter.setFont(FLook.Title);
        const QRectF titleBox(FArea.left(), FArea.top(), FArea.width(), 12 * FMm);
        FPainter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
        FPainter.setFont(FLook.Footer);
        FPainter.drawText(titleBox, Qt::AlignRight | Qt::AlignVCenter, QString("共 %1 个").arg(count));
        const double top = FArea.top() + 15 * FMm;
        const double height = 8 * FMm;
        FPainter.fillRect(QRectF(FArea.left(), top, FArea.width(), height), cHeaderFill);
        FPainter.setFont(FLook.Header);
        for (int c = 0; c < static_cast<int>(FColumns.size()); ++c)
            FPainter.drawText(Cell(c, top, height).adjusted(Padding(), 0, -Padding(), 0),
                Qt::AlignLeft | Qt::AlignVCenter, FColumns[c].Header);
        // This works out to the area's top plus 24 mm, the full head height, so the rows begin
        // right below the head.
        return top + height + (HeadHeight() - 15 * FMm - height);
    }

    void PaintRow(double top, std::size_t index, const TNoteBookEntry& entry, double height)
    {
        const auto texts = RowTexts(index, entry);
        FPainter.setPen(cInk);
        for (std::size_t c = 0; c < texts.size(); ++c) {
            FPainter.setFont(*texts[c].second);
            FPainter.drawText(
                Cell(static_cast<int>(c), top, height).adjusted(Padding(), Padding(), -Padding(), 0),
                Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texts[c].first);
        }
        if (FKind == TSheetKind::Dictation) {
            // The writing line runs across the third column, two paddings above the row's bottom.
            const QRectF space = Cell(2, top, height);
            FPainter.setPen(QPen(cInk, 0.25 * FMm));
            FPainter.drawLine(QPointF(space.left() + Padding(), top + height - 2 * Padding()),
                QPointF(space.right() - Padding(), top + height - 2 * Padding()));
        }
        // A light rule is drawn under every row, across the full width.
        FPainter.setPen(QPen(cRule, 0.2 * FMm));
        FPainter.drawLine(QPointF(FArea.left(), top + height), QPointF(FArea.right(), top + height));
    }

    void PaintFooter(int page, int pages)
    {
        FPainter.setPen(cInk);
        FPainter.setFont(FLook.Footer);
        FPainter.drawText(
            QRectF(FArea.left(), FArea.bottom() - FooterHeight(), FArea.width(), FooterHeight()),
            Qt::AlignHCenter | Qt::AlignBottom, QString("第 %1 页，共 %2 页").arg(page).arg(pages));
    }

    QPagedPaintDevice& FDevice;
    QPainter& FPainter;
    TSheetKind FKind;
    double FMm;
    QRectF FArea;
    TSheetLook FLook;
    std::vector<TColumn> FColumns;
};

}  // namespace

bool PaintWordSheet(QPagedPaintDevice& device, const QString& title,
    const std::vector<TNoteBookEntry>& entries, TSheetKind kind)
{
    // The page layout is set before the painter begins, so the first page already has the A4 size
    // and margins.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    // If the painter cannot begin on the device, nothing is drawn and false is returned.
    if (!painter.begin(&device))
        return false;
    TSheetPainter(device, painter, kind).Paint(title, entries);
    // The result of ending the painter is the function's result.
    return painter.end();
}
