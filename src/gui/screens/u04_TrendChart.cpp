/*
 * Paints the history viewer's trend chart on a plate of fixed rectangles: a legend, a score plot
 * with one dotted line per test kind under a thicker moving-average line, bars of questions
 * answered per day, and numbered bars of words due over the forecast days. SetTrends stores the
 * trends, the due counts and today's day count, then asks for a repaint. paintEvent then redraws
 * every part from those three fields. Day counts become x positions through DayX, which spreads
 * the span of the per-day series over a plot's width.
 */
#include "gui/screens/u04_TrendChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "core/session/u09_BasePase.h"
#include "gui/kit/SkinFont.h"

namespace {

const QColor cDeep(0x00, 0x52, 0x0A);
const QColor cOlive(0x3D, 0x66, 0x2D);
const QColor cPlate(0xF6, 0xFA, 0xF3);
const QColor cGrid(0xD5, 0xE5, 0xCC);
const QColor cBar(0x7F, 0xB0, 0x6E);
const QColor cDueBar(0xF0, 0x8A, 0x24);
const QColor cQuiet(0x6C, 0x6C, 0x6C);

// Widget pixel rectangles; the plots do not follow the widget's size, and only the note on
// left-out records is placed from width() and height().
const QRect cLegend(16, 8, 700, 26);
const QRect cScorePlot(52, 46, 656, 188);
const QRect cAnsweredPlot(52, 298, 404, 116);
const QRect cDuePlot(500, 298, 208, 116);
constexpr int cCaptionTop = 266;

// "MM/DD" of a day count.
QString DayLabel(std::int32_t day)
{
    using namespace std::chrono;
    // Day counts run from 30 December 1899, so day 2 is 1 January 1900 and shows as "01/01"; the
    // year is dropped.
    const year_month_day date{sys_days{year{1899} / December / 30} + days{day}};
    return QString::asprintf(
        "%02u/%02u", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

// The smallest of 5, 10, 20, 50, 100 ... that is not below value.
int RoundScale(int value)
{
    // Steps go 5, 10, 20, then 50, 100, 200, and so on; a value of 37 gives 50, and 0 or a
    // negative value gives 5. Counting in long long lets a step pass any int before it can
    // overflow, and the result is capped at INT32_MAX.
    for (long long scale = 5;; scale *= 10)
        for (const long long step : {scale, scale * 2, scale * 4})
            if (step >= value)
                return static_cast<int>(std::min<long long>(step, INT32_MAX));
}

// Sets the font and the pen on each call and leaves them set, so later drawing without its own pen
// or font inherits them.
void DrawText(QPainter& painter, const QRectF& box, const QString& text, int pixelSize, const QColor& color,
    int flags, bool bold = false)
{
    painter.setFont(SkinFont("黑体", pixelSize, bold));
    painter.setPen(color);
    painter.drawText(box, flags, text);
}

void DrawCaption(QPainter& painter, const QRect& plot, const QString& caption)
{
    // Every caption sits on the one row at cCaptionTop, above the lower plots.
    DrawText(painter, QRectF(plot.left(), cCaptionTop, plot.width(), 24), caption, 15, cDeep,
        Qt::AlignLeft | Qt::AlignVCenter, true);
}

void DrawFrame(QPainter& painter, const QRect& plot)
{
    painter.setPen(cOlive);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

// Bars of values in equal slots, the scale written at the top left.
void DrawBars(QPainter& painter, const QRect& plot, const std::vector<std::int32_t>& values,
    const QColor& color, bool numbered)
{
    // RoundScale never returns less than 5, so the division by top below cannot be by zero, and an
    // empty series still gets a scale of 5.
    const int top = RoundScale(values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
    painter.setPen(cGrid);
    painter.drawLine(plot.left(), plot.top(), plot.right(), plot.top());
    DrawText(painter, QRectF(plot.left() - 50, plot.top() - 8, 46, 16), QString::number(top), 12, cQuiet,
        Qt::AlignRight | Qt::AlignVCenter);
    DrawText(painter, QRectF(plot.left() - 50, plot.bottom() - 8, 46, 16), "0", 12, cQuiet,
        Qt::AlignRight | Qt::AlignVCenter);
    // Each value gets an equal slot; the bar takes 70% of it, at least 1 px, centred. With 7
    // values over 404 px a slot is about 57.7 px and a bar about 40.4 px.
    const double slot = values.empty() ? 0 : static_cast<double>(plot.width()) / values.size();
    const double width = std::max(1.0, slot * 0.7);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Zero and negative values get neither a bar nor a number.
        if (values[i] <= 0)
            continue;
        // A value equal to top fills the plot's height; any positive value is at least 1 px tall
        // so it stays visible.
        const double height = std::max(1.0, static_cast<double>(values[i]) / top * plot.height());
        const QRectF bar(plot.left() + slot * i + (slot - width) / 2, plot.bottom() - height, width, height);
        painter.fillRect(bar, color);
        if (numbered)
            DrawText(painter, QRectF(bar.center().x() - 20, bar.top() - 16, 40, 14),
                QString::number(values[i]), 11, cOlive, Qt::AlignCenter);
    }
    DrawFrame(painter, plot);
}

}  // namespace

TTrendChart::TTrendChart(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers the whole rectangle with the plate colour first, so Qt need not clear the
    // widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TTrendChart::KindColor(int testType)
{
    static const QColor colors[] = {QColor(0x2E, 0x9D, 0x3A), QColor(0x1F, 0x6F, 0xC0),
        QColor(0xE0, 0x7B, 0x10), QColor(0x8E, 0x3F, 0xB0), QColor(0xC6, 0x32, 0x32)};
    // Kinds outside 1 to 5 take the nearest end: 0 gets kind 1's colour and 9 gets kind 5's.
    return colors[std::clamp(testType, 1, 5) - 1];
}

void TTrendChart::SetTrends(
    TScoreTrends trends, const std::array<std::int32_t, cDueForecastDays>& due, double today)
{
    FTrends = std::move(trends);
    FDue = due;
    FToday = today;
    // Only schedules a repaint; the chart is drawn later from the stored fields.
    update();
}

void TTrendChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), cPlate);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLegend(painter, cLegend);
    PaintScores(painter, cScorePlot);
    PaintAnswered(painter, cAnsweredPlot);
    PaintDue(painter, cDuePlot);
    // LeftOut counts the records that could not be drawn; the note appears only when there is at
    // least one.
    if (FTrends.LeftOut > 0)
        DrawText(painter, QRectF(16, height() - 22, width() - 32, 18),
            QString("另有 %1 条记录的日期或数据已损坏，没有画出").arg(FTrends.LeftOut), 12, cQuiet,
            Qt::AlignRight | Qt::AlignVCenter);
}

void TTrendChart::PaintLegend(QPainter& painter, const QRect& area) const
{
    DrawText(painter, area, "成绩趋势", 17, cDeep, Qt::AlignLeft | Qt::AlignVCenter, true);
    // Chips start 92 px right of the title; each one moves x past its 18 px line, a 4 px gap, its
    // text and 12 px of space.
    int x = area.left() + 92;
    const auto chip = [&](const QColor& color, qreal lineWidth, const QString& name) {
        const int y = area.center().y();
        painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(x, y, x + 18, y);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(x + 9, y), 3, 3);
        // The font is set before measuring so that fontMetrics measures the same 13 px font that
        // DrawText then uses for the name.
        painter.setFont(SkinFont("黑体", 13));
        const int textWidth = painter.fontMetrics().horizontalAdvance(name);
        DrawText(painter, QRectF(x + 22, area.top(), textWidth + 2, area.height()), name, 13, cOlive,
            Qt::AlignLeft | Qt::AlignVCenter);
        x += 22 + textWidth + 12;
    };
    for (const TKindScores& kind : FTrends.Kinds)
        chip(KindColor(kind.TestType), 2, QString::fromStdString(TestTypeName(kind.TestType)));
    // An empty moving average is the same case in which PaintScores shows its empty-history
    // message, so that case gets no average chip.
    if (!FTrends.MovingAverage.empty())
        chip(cDeep, 4, QString("近%1次平均").arg(cTrendAverageSpan));
}

double TTrendChart::DayX(const QRect& plot, double day) const
{
    // A day d sits at the fraction (d − FirstDay) / days of the width; the count is at least 1 so
    // an empty series does not divide by zero. With 10 days, left 52 and width 656, FirstDay + 5
    // lands at 52 + 0.5 × 656 = 380.
    const auto days = static_cast<double>(std::max<std::size_t>(1, FTrends.AnsweredPerDay.size()));
    return plot.left() + (day - FTrends.FirstDay) / days * plot.width();
}

void TTrendChart::PaintScores(QPainter& painter, const QRect& plot) const
{
    // Grid lines every 20 points; scores are placed on a 0 to 100 scale, so 100 reaches the plot's
    // top.
    for (int score = 0; score <= 100; score += 20) {
        const double y = plot.bottom() - score / 100.0 * plot.height();
        painter.setPen(cGrid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        DrawText(painter, QRectF(plot.left() - 40, y - 8, 34, 16), QString::number(score), 12, cQuiet,
            Qt::AlignRight | Qt::AlignVCenter);
    }
    DrawFrame(painter, plot);
    if (FTrends.MovingAverage.empty()) {
        DrawText(
            painter, plot, "还没有考试记录。考完一次，这里就画出成绩的变化。", 15, cQuiet, Qt::AlignCenter);
        return;
    }
    const auto pointAt = [&](const TScorePoint& point) {
        return QPointF(DayX(plot, point.Day), plot.bottom() - point.Score / 100.0 * plot.height());
    };
    const auto drawSeries = [&](const std::vector<TScorePoint>& points, const QPen& pen, bool dotted) {
        QPainterPath path;
        for (const TScorePoint& point : points) {
            // Points before FirstDay are left out of both the line and the dots, so nothing is
            // drawn left of the plot.
            if (point.Day < FTrends.FirstDay)
                continue;
            // The first kept point starts the path, and each later one extends it.
            if (path.elementCount() == 0)
                path.moveTo(pointAt(point));
            else
                path.lineTo(pointAt(point));
        }
        // No brush, so the path is stroked and never filled as a shape.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
        painter.drawPath(path);
        if (!dotted)
            return;
        painter.setBrush(pen.color());
        for (const TScorePoint& point : points)
            if (point.Day >= FTrends.FirstDay)
                painter.drawEllipse(pointAt(point), 3, 3);
    };
    for (const TKindScores& kind : FTrends.Kinds)
        drawSeries(kind.Points, QPen(KindColor(kind.TestType), 1.6), true);
    // Drawn after the kinds' lines so the average lies on top of them.
    drawSeries(FTrends.MovingAverage, QPen(cDeep, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), false);

    // Dates under the plot: the first and last day and a few between.
    const auto days = static_cast<std::int32_t>(FTrends.AnsweredPerDay.size());
    // At most six dates, spread by integer steps from the first day to the last: 11 days give
    // offsets 0, 2, 4, 6, 8, 10. One day gives a single label, and no days give none.
    const int labels = std::min(days, 6);
    for (int i = 0; i < labels; ++i) {
        const std::int32_t day = FTrends.FirstDay + (labels == 1 ? 0 : (days - 1) * i / (labels - 1));
        // The half day centres the label in that day's span.
        const double x = DayX(plot, day + 0.5);
        DrawText(
            painter, QRectF(x - 30, plot.bottom() + 4, 60, 16), DayLabel(day), 12, cQuiet, Qt::AlignCenter);
    }
}

void TTrendChart::PaintAnswered(QPainter& painter, const QRect& plot) const
{
    DrawCaption(painter, plot, "每天答题数");
    DrawBars(painter, plot, FTrends.AnsweredPerDay, cBar, false);
    // DrawBars has already drawn the frame and the scale; the first and last dates are added only
    // when there are days.
    if (FTrends.AnsweredPerDay.empty())
        return;
    // The last day of the series is FirstDay + size − 1.
    const auto last = static_cast<std::int32_t>(FTrends.FirstDay + FTrends.AnsweredPerDay.size() - 1);
    DrawText(painter, QRectF(plot.left(), plot.bottom() + 4, 60, 16), DayLabel(FTrends.FirstDay), 12, cQuiet,
        Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(painter, QRectF(plot.right() - 60, plot.bottom() + 4, 60, 16), DayLabel(last), 12, cQuiet,
        Qt::AlignRight | Qt::AlignVCenter);
}

void TTrendChart::PaintDue(QPainter& painter, const QRect& plot) const
{
    DrawCaption(painter, plot, QString("今后%1天要复习的单词").arg(cDueForecastDays));
    DrawBars(painter, plot, std::vector<std::int32_t>(FDue.begin(), FDue.end()), cDueBar, true);
    // Today's whole day count; the right-hand label names the last forecast day. With 14 forecast
    // days and today at 100, that label is day 113.
    const auto today = static_cast<std::int32_t>(std::floor(FToday));
    DrawText(painter, QRectF(plot.left(), plot.bottom() + 4, 60, 16), "今天", 12, cQuiet,
        Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(painter, QRectF(plot.right() - 60, plot.bottom() + 4, 60, 16),
        DayLabel(today + cDueForecastDays - 1), 12, cQuiet, Qt::AlignRight | Qt::AlignVCenter);
}
