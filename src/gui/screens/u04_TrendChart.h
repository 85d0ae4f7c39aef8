#pragma once
// The history viewer's trend chart: the scores of every test kind taken over time with their
// moving average, the questions answered each day, and the words due in the next two weeks.
#include <QWidget>
#include <array>

#include "core/progress/ScoreTrends.h"

class TTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit TTrendChart(QWidget* parent = nullptr);

    void SetTrends(TScoreTrends trends, const std::array<std::int32_t, cDueForecastDays>& due, double today);
    const TScoreTrends& Trends() const { return FTrends; }
    const std::array<std::int32_t, cDueForecastDays>& Due() const { return FDue; }

    // The colour of a test kind's line, 1 to 5.
    static QColor KindColor(int testType);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintLegend(QPainter& painter, const QRect& area) const;
    void PaintScores(QPainter& painter, const QRect& plot) const;
    void PaintAnswered(QPainter& painter, const QRect& plot) const;
    void PaintDue(QPainter& painter, const QRect& plot) const;
    // x of a moment in the plot of the per-day series.
    double DayX(const QRect& plot, double day) const;

    TScoreTrends FTrends;
    std::array<std::int32_t, cDueForecastDays> FDue{};
    double FToday = 0;
};
