/*
 * Tests ComputeScoreTrends and DueForecast on small inputs. HistoryOf builds a test history from
 * plain records, each computed against the fixed cToday. The table cases then check the score
 * series of each kind, the moving average across kinds, the first day, the answers per day and the
 * number of damaged records left out. Separate tests cover the seven-test window, the one-year cap
 * on days and the count of reviews due per day.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/ScoreTrends.h"
#include "core/store/u09_BussObj_History.h"
#include "core/store/u09_BussObj_Review.h"

namespace {

// 1 March 2026 at noon.
constexpr double cToday = 46082.5;
// Marks a record whose test date is never set by HistoryOf.
constexpr double cNoDate = std::numeric_limits<double>::quiet_NaN();

struct TRecord {
    int TestType;
    double Day;
    int Questions;
    int Unanswered;
    int Score;
};

// A NaN day leaves the date unset, and a record with no questions gets no score; the
// damaged-record case relies on both.
std::unique_ptr<TTestHistoryPackage> HistoryOf(const std::vector<TRecord>& records)
{
    auto history = std::make_unique<TTestHistoryPackage>();
    for (const TRecord& r : records) {
        TTestHistoryItem item;
        item.SetTestType(r.TestType);
        item.SetQuestionCount(r.Questions);
        item.SetUnansweredCount(r.Unanswered);
        if (!std::isnan(r.Day))
            item.SetTestDate(r.Day);
        if (r.Questions > 0)
            item.SetScore(r.Score);
        history->AddItem(item);
    }
    return history;
}

std::vector<double> Scores(const std::vector<TScorePoint>& points)
{
    std::vector<double> scores;
    for (const TScorePoint& point : points)
        scores.push_back(point.Score);
    return scores;
}

// FirstDayBeforeToday is how many whole days before floor(cToday) the first day lies. Answered
// holds, for each day from then through today, the questions minus the unanswered ones. LeftOut
// counts the records that were ignored.
struct TTrendCase {
    const char* Name;
    std::vector<TRecord> Records;
    // Scores of kind 1, and of kind 4, oldest first.
    std::vector<double> Kind1;
    std::vector<double> Kind4;
    std::vector<double> Average;
    int FirstDayBeforeToday;
    std::vector<int> Answered;
    int LeftOut;
};

class ScoreTrendsTable : public ::testing::TestWithParam<TTrendCase> {};

TEST_P(ScoreTrendsTable, ScoresAverageAndDays)
{
    const TTrendCase& c = GetParam();
    const TScoreTrends trends = ComputeScoreTrends(*HistoryOf(c.Records), cToday);

    std::vector<double> kind1, kind4;
    for (const TKindScores& kind : trends.Kinds) {
        // A kind is listed only when it has at least one score.
        EXPECT_FALSE(kind.Points.empty());
        if (kind.TestType == 1)
            kind1 = Scores(kind.Points);
        if (kind.TestType == 4)
            kind4 = Scores(kind.Points);
    }
    EXPECT_EQ(kind1, c.Kind1);
    EXPECT_EQ(kind4, c.Kind4);
    EXPECT_EQ(Scores(trends.MovingAverage), c.Average);
    // Days are whole numbers: floor(46082.5) is 46082, so a test at cToday - 0.1 still falls on
    // today.
    EXPECT_EQ(trends.FirstDay, static_cast<int>(std::floor(cToday)) - c.FirstDayBeforeToday);
    EXPECT_EQ(trends.AnsweredPerDay, c.Answered);
    EXPECT_EQ(trends.LeftOut, c.LeftOut);
}

// KindsApartAverageTogether averages across kinds in date order: 60, (60+40)/2 = 50, (60+40+80)/3
// = 60, and the day before answers 10 + (10-5) = 15. In GapOfThreeWeeks, empty days count as 0,
// giving 22 entries ending at 40-10 = 30. In DamagedRecordsLeftOut, the missing date, the future
// date, kind 9, zero questions and score 500 are dropped, which makes 5. A negative unanswered
// count adds nothing, so 10 stays 10.
const TTrendCase cTrendCases[] = {
    {"EmptyHistory", {}, {}, {}, {}, 0, {}, 0},
    {"OneTestToday", {{1, cToday - 0.1, 20, 2, 75}}, {75}, {}, {75}, 0, {18}, 0},
    {"OneTestTwoDaysAgo", {{4, cToday - 2, 10, 0, 40}}, {}, {40}, {40}, 2, {10, 0, 0}, 0},
    {"KindsApartAverageTogether",
        {{1, cToday - 1, 10, 0, 60}, {4, cToday - 1, 10, 5, 40}, {1, cToday, 10, 0, 80}}, {60, 80}, {40},
        {60, 50, 60}, 1, {15, 10}, 0},
    {"GapOfThreeWeeks", {{1, cToday - 21, 40, 0, 50}, {1, cToday, 40, 10, 90}}, {50, 90}, {}, {50, 70}, 21,
        {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}, 0},
    {"SavedOutOfOrder", {{1, cToday, 10, 0, 90}, {1, cToday - 1, 10, 0, 30}}, {30, 90}, {}, {30, 60}, 1,
        {10, 10}, 0},
    {"DamagedRecordsLeftOut",
        {{1, cNoDate, 10, 0, 10}, {1, cToday + 40, 10, 0, 20}, {9, cToday, 10, 0, 30}, {1, cToday, 0, 0, 0},
            {1, cToday, 10, 0, 500}, {1, cToday, 10, 0, 70}},
        {70}, {}, {70}, 0, {10}, 5},
    {"NegativeUnansweredCountsNoMore", {{1, cToday, 10, -5, 50}}, {50}, {}, {50}, 0, {10}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScoreTrendsTable, ::testing::ValuesIn(cTrendCases),
    [](const auto& info) { return std::string(info.param.Name); });

// Scores 0, 10 … 80 on nine days; earlier entries average all tests so far, and from the seventh
// entry on only the last seven count: (0+…+60)/7 = 30.
TEST(ScoreTrends, MovingAverageTakesTheLastSevenTests)
{
    std::vector<TRecord> records;
    for (int i = 0; i < 9; ++i)
        records.push_back({2, cToday - 9 + i, 10, 0, 10 * i});
    const TScoreTrends trends = ComputeScoreTrends(*HistoryOf(records), cToday);
    ASSERT_EQ(trends.MovingAverage.size(), 9u);
    EXPECT_DOUBLE_EQ(trends.MovingAverage[6].Score, 30);  // 0 .. 60
    EXPECT_DOUBLE_EQ(trends.MovingAverage[7].Score, 40);  // 10 .. 70
    EXPECT_DOUBLE_EQ(trends.MovingAverage[8].Score, 50);  // 20 .. 80
}

// The days are capped at cLongestDaySpan, ending today with 10 answers, while the test 3000 days
// old still enters the moving average.
TEST(ScoreTrends, DaysReachBackAYearAtMost)
{
    const TScoreTrends trends =
        ComputeScoreTrends(*HistoryOf({{1, cToday - 3000, 10, 0, 50}, {1, cToday, 10, 0, 50}}), cToday);
    EXPECT_EQ(trends.AnsweredPerDay.size(), static_cast<std::size_t>(cLongestDaySpan));
    EXPECT_EQ(trends.AnsweredPerDay.back(), 10);
    // The old test still counts in the scores.
    EXPECT_EQ(trends.MovingAverage.size(), 2u);
}

TEST(DueForecast, CountsReviewedWordsOfTheBookByDay)
{
    TReviewStore reviews;
    // Each call stores a state for one word number in reviews, which is captured by reference.
    const auto put = [&](int word, double due, int reps) {
        ReviewState state;
        state.Due = due;
        state.Reps = reps;
        reviews.Put(word, state);
    };
    put(1, cToday - 5, 3);    // overdue: today
    put(2, cToday + 0.4, 1);  // later today
    put(3, cToday + 1, 1);
    put(4, cToday + 13, 2);  // the last day of the forecast
    put(5, cToday + 14, 2);  // beyond it
    put(6, cToday + 1, 0);   // never reviewed
    put(99, cToday + 1, 1);  // not a word of the book
    // Word 1 is overdue and word 2 is due later today, so both count on day 0; words 5, 6 and 99
    // are not counted, so four remain in total.
    const auto due = DueForecast(reviews, 10, cToday);
    EXPECT_EQ(due[0], 2);
    EXPECT_EQ(due[1], 1);
    EXPECT_EQ(due[13], 1);
    int total = 0;
    for (const int n : due)
        total += n;
    EXPECT_EQ(total, 4);
}

}  // namespace
