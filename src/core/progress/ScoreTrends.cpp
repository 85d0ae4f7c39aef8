/*
 * Turns the saved test history into the chart's series and the review store into a due forecast.
 * ComputeScoreTrends reads each record through ReadTakenTest and counts the ones it rejects. It
 * then sorts the rest by day and derives three things from that one sorted list: the series per
 * kind, the moving average, and the per-day answered counts. DueForecast works alone, counting
 * reviewed words by how many days ahead they fall due.
 */
#include "core/progress/ScoreTrends.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/store/u09_BussObj_History.h"
#include "core/store/u09_BussObj_Review.h"

namespace {

// Test kinds are numbered 1 to this; ScoresByKind walks them in that order, so Kinds comes out in
// kind order.
constexpr std::int32_t cTestKindCount = 5;
// Day counts of the years 1 to 9999.
constexpr double cFirstCalendarDay = -693593;
constexpr double cLastCalendarDay = 2958465;

struct TTakenTest {
    double Day = 0;
    std::int32_t TestType = 0;
    double Score = 0;
    std::int32_t Answered = 0;
};

std::int32_t DayOf(double dayCount) { return static_cast<std::int32_t>(std::floor(dayCount)); }

// Nothing for a record that cannot stand on the chart; a date after tomorrow is taken for a
// damaged one.
std::optional<TTakenTest> ReadTakenTest(const TTestHistoryItem& record, double now)
{
    TTakenTest test;
    test.Day = record.GetTestDate();
    test.TestType = record.GetTestType();
    test.Score = record.GetScore();
    const std::int64_t questions = record.GetQuestionCount();
    if (!std::isfinite(test.Day) || test.Day < cFirstCalendarDay || test.Day > cLastCalendarDay ||
        test.Day >= std::floor(now) + 2)
        return std::nullopt;
    if (test.TestType < 1 || test.TestType > cTestKindCount || questions <= 0 || test.Score < 0 ||
        test.Score > 100)
        return std::nullopt;
    // Unanswered below zero counts as zero, and the result is held to 0..questions; e.g. 20
    // questions with 25 unanswered gives 0 answered.
    test.Answered = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        questions - std::max<std::int64_t>(0, record.GetUnansweredCount()), 0, questions));
    return test;
}

std::vector<TKindScores> ScoresByKind(const std::vector<TTakenTest>& tests)
{
    std::vector<TKindScores> kinds;
    for (std::int32_t kind = 1; kind <= cTestKindCount; ++kind) {
        TKindScores series{kind, {}};
        for (const TTakenTest& test : tests)
            if (test.TestType == kind)
                series.Points.push_back({test.Day, test.Score});
        if (!series.Points.empty())
            kinds.push_back(std::move(series));
    }
    return kinds;
}

std::vector<TScorePoint> MovingAverage(const std::vector<TTakenTest>& tests)
{
    std::vector<TScorePoint> average;
    double sum = 0;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        sum += tests[i].Score;
        // A sliding window: once past the span, the oldest score leaves the sum. E.g. with span 7,
        // at i = 2 the sum of three scores is divided by 3; at i = 9 it holds tests 3..9, divided
        // by 7.
        if (i >= cTrendAverageSpan)
            sum -= tests[i - cTrendAverageSpan].Score;
        const auto taken = static_cast<double>(std::min<std::size_t>(i + 1, cTrendAverageSpan));
        average.push_back({tests[i].Day, sum / taken});
    }
    return average;
}

}  // namespace

TScoreTrends ComputeScoreTrends(const TTestHistoryPackage& history, double now)
{
    TScoreTrends trends;
    std::vector<TTakenTest> tests;
    for (std::int32_t i = 0; i < history.Count(); ++i) {
        if (const std::optional<TTakenTest> test = ReadTakenTest(*history.GetItem(i), now))
            tests.push_back(*test);
        else
            ++trends.LeftOut;
    }
    // The file keeps the order of saving; a clock set back may have saved a test out of order.
    std::stable_sort(
        tests.begin(), tests.end(), [](const TTakenTest& a, const TTakenTest& b) { return a.Day < b.Day; });
    trends.Kinds = ScoresByKind(tests);
    trends.MovingAverage = MovingAverage(tests);

    // Set to today before the empty check, so an empty history gives an empty per-day series
    // starting today.
    trends.FirstDay = DayOf(now);
    if (tests.empty())
        return trends;
    const std::int32_t lastDay = std::max(DayOf(tests.back().Day), DayOf(now));
    // The window ends at the later of the last test and today. E.g. tests from day 100 with today
    // 600: lastDay 600, FirstDay max(100, 236) = 236, 365 entries.
    trends.FirstDay = std::max(DayOf(tests.front().Day), lastDay - cLongestDaySpan + 1);
    trends.AnsweredPerDay.assign(static_cast<std::size_t>(lastDay - trends.FirstDay + 1), 0);
    for (const TTakenTest& test : tests) {
        const std::int32_t day = DayOf(test.Day) - trends.FirstDay;
        // Tests older than the 365-day window are skipped.
        if (day < 0)
            continue;
        // Damaged counts could add up beyond the integer range.
        std::int32_t& answered = trends.AnsweredPerDay[static_cast<std::size_t>(day)];
        answered = static_cast<std::int32_t>(
            std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(answered) + test.Answered));
    }
    return trends;
}

std::array<std::int32_t, cDueForecastDays> DueForecast(
    const TReviewStore& reviews, std::int32_t wordCount, double now)
{
    std::array<std::int32_t, cDueForecastDays> due{};
    const std::int32_t today = DayOf(now);
    reviews.ForEachWord([&](std::int32_t wordNumber, const ReviewState& state) {
        // Skips words outside 1..wordCount, new words, and dues that are not finite.
        if (wordNumber < 1 || wordNumber > wordCount || state.IsNew() || !std::isfinite(state.Due))
            return;
        // An overdue word gives a negative difference clamped to 0, so it lands on today; e.g. due
        // 3.7 with today 2 gives 1, tomorrow.
        const double ahead = std::max(0.0, std::floor(state.Due) - today);
        if (ahead < cDueForecastDays)
            ++due[static_cast<std::size_t>(ahead)];
    });
    return due;
}
