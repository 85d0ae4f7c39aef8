#pragma once
// The numbers of the history viewer's trend chart: scores over time by test kind, their
// moving average, questions answered per day, and the words due in the next two weeks.
#include <array>
#include <cstdint>
#include <vector>

class TReviewStore;
class TTestHistoryPackage;

// How many of the latest tests the moving average takes.
inline constexpr int cTrendAverageSpan = 7;
// Days of the due forecast, today first.
inline constexpr int cDueForecastDays = 14;
// The per-day series reaches back at most this many days before its last day.
inline constexpr int cLongestDaySpan = 365;

struct TScorePoint {
    double Day = 0;    // when the test was taken, a day count
    double Score = 0;  // percent
};

struct TKindScores {
    std::int32_t TestType = 0;
    std::vector<TScorePoint> Points;  // oldest first
};

struct TScoreTrends {
    // One series per test kind taken, in kind order.
    std::vector<TKindScores> Kinds;
    // At every test of any kind, oldest first: the average score of it and the tests before
    // it, up to cTrendAverageSpan of them.
    std::vector<TScorePoint> MovingAverage;
    // Questions answered (right or wrong) on each day from FirstDay on, through the later
    // of the last test's day and today.
    std::int32_t FirstDay = 0;
    std::vector<std::int32_t> AnsweredPerDay;
    // Records left out: no readable date, an unknown kind, no questions, or a score outside
    // 0 to 100.
    std::int32_t LeftOut = 0;
};

// From the history alone; `now` is a day count.
TScoreTrends ComputeScoreTrends(const TTestHistoryPackage& history, double now);

// Reviewed words of the book (numbers 1 .. wordCount) due on each of the next days, today
// first; a word overdue counts today.
std::array<std::int32_t, cDueForecastDays> DueForecast(
    const TReviewStore& reviews, std::int32_t wordCount, double now);
