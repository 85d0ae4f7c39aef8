/*
 * Checks the free scheduling functions Review, Retrievability and NextInterval against a reference
 * table read from a CSV fixture, and against hand-built cases: a clock set back, interval rounding
 * and limits, and states no review could produce. Rows are parsed into ReferenceReview values. A
 * row with step 0 starts a new sequence from a default state, and every other row applies its
 * grade to the state the previous row left. One wrong row therefore changes every later comparison
 * in its sequence. The damaged-state test also runs each state through a TReviewBatch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ReviewScheduler.h"

namespace {

// One review of the reference table: the grade given at a time and what the
// reference implementation made of it.
struct ReferenceReview {
    int Sequence = 0;
    int Step = 0;
    double Time = 0;
    ReviewGrade Grade = ReviewGrade::Good;
    double RecallBefore = 0;
    // Expected state after the review. The table has no LastReview column, so the reader sets it
    // to Time.
    ReviewState After;
};

std::vector<ReferenceReview> ReadReferenceTable()
{
    // If the file cannot be opened, the first getline fails and an empty vector is returned, which
    // the test's ASSERT_FALSE reports.
    std::ifstream file(VELLORA_FIXTURES "/fsrs/reference_reviews.csv");
    std::vector<ReferenceReview> reviews;
    std::string line;
    while (std::getline(file, line)) {
        // Blank lines, lines starting with '#' and the header row starting with "sequence" are
        // skipped.
        if (line.empty() || line[0] == '#' || line.starts_with("sequence"))
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        // The row is split at every comma, so no cell may contain one.
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        EXPECT_EQ(cells.size(), 12u) << line;
        // A malformed row is reported by the EXPECT above and then skipped, so the remaining rows
        // are still checked.
        if (cells.size() != 12)
            continue;
        // strtod and atoi return 0 for text they cannot parse and raise no error, so a bad cell
        // becomes a zero value.
        const auto number = [&](int column) { return std::strtod(cells[column].c_str(), nullptr); };
        const auto whole = [&](int column) { return std::atoi(cells[column].c_str()); };
        ReferenceReview review;
        review.Sequence = whole(0);
        review.Step = whole(1);
        review.Time = number(2);
        // The grade number is cast straight to the enum, so the table's grade codes must equal
        // ReviewGrade's underlying values.
        review.Grade = static_cast<ReviewGrade>(whole(3));
        review.RecallBefore = number(4);
        review.After.Stability = number(5);
        review.After.Difficulty = number(6);
        review.After.LastReview = review.Time;
        review.After.ElapsedDays = whole(7);
        review.After.ScheduledDays = whole(8);
        review.After.Due = number(9);
        review.After.Reps = whole(10);
        review.After.Lapses = whole(11);
        reviews.push_back(review);
    }
    return reviews;
}

// An absolute tolerance for the double fields; the day counts, reps and lapses are compared
// exactly.
constexpr double kTolerance = 1e-6;

}  // namespace

TEST(ReviewSchedulerTest, EveryReviewOfTheReferenceTableComesOutAsTheReferenceHasIt)
{
    const std::vector<ReferenceReview> reviews = ReadReferenceTable();
    ASSERT_FALSE(reviews.empty()) << "the reference table is missing";

    ReviewState state;
    for (const ReferenceReview& review : reviews) {
        SCOPED_TRACE("sequence " + std::to_string(review.Sequence) + ", step " + std::to_string(review.Step));
        // Step 0 begins a new sequence, so state from the previous sequence is dropped.
        if (review.Step == 0)
            state = ReviewState();
        // Recall is checked before the review, on the state the previous row left.
        EXPECT_NEAR(Retrievability(state, review.Time), review.RecallBefore, kTolerance);
        state = Review(state, review.Grade, review.Time);
        const ReviewState& expected = review.After;
        EXPECT_NEAR(state.Stability, expected.Stability, kTolerance);
        EXPECT_NEAR(state.Difficulty, expected.Difficulty, kTolerance);
        EXPECT_NEAR(state.LastReview, expected.LastReview, kTolerance);
        EXPECT_NEAR(state.Due, expected.Due, kTolerance);
        EXPECT_EQ(state.ElapsedDays, expected.ElapsedDays);
        EXPECT_EQ(state.ScheduledDays, expected.ScheduledDays);
        EXPECT_EQ(state.Reps, expected.Reps);
        EXPECT_EQ(state.Lapses, expected.Lapses);
    }
}

TEST(ReviewSchedulerTest, AClockSetBackCountsAsTheSameDay)
{
    const double firstDay = 46000.5;
    // After a first Good review at firstDay, a review three days earlier is expected to count 0
    // elapsed days. It should give the same stability as a review a quarter day later, and a
    // recall of exactly 1.
    const ReviewState learned = Review(ReviewState(), ReviewGrade::Good, firstDay);
    const ReviewState sameDay = Review(learned, ReviewGrade::Good, firstDay + 0.25);
    const ReviewState setBack = Review(learned, ReviewGrade::Good, firstDay - 3);
    EXPECT_EQ(setBack.ElapsedDays, 0);
    EXPECT_DOUBLE_EQ(setBack.Stability, sameDay.Stability);
    EXPECT_DOUBLE_EQ(Retrievability(learned, firstDay - 3), 1.0);
}

TEST(ReviewSchedulerTest, IntervalsAreWholeDaysFromOneDayToOneHundredYears)
{
    const struct {
        double stability;
        std::int32_t days;
    } cases[] = {{0.001, 1}, {1.49, 1}, {2.5, 3}, {10.4999, 10}, {36499.6, 36500}, {1e9, 36500}};
    for (const auto& c : cases)
        EXPECT_EQ(NextInterval(c.stability), c.days) << "stability " << c.stability;
}

TEST(ReviewSchedulerTest, AMemoryNoReviewCouldHaveLeftIsScheduledAsANewWord)
{
    const double now = 46369.5;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // A learned word reviewed ten days before now. Each damaged case changes exactly one field of
    // a copy of it.
    const ReviewState sound = Review(ReviewState(), ReviewGrade::Good, now - 10);
    const auto with = [&](std::function<void(ReviewState&)> damage) {
        ReviewState state = sound;
        damage(state);
        return state;
    };
    const ReviewState damaged[] = {
        with([&](ReviewState& s) { s.Stability = nan; }),
        with([&](ReviewState& s) { s.Stability = inf; }),
        with([&](ReviewState& s) { s.Stability = 0; }),
        with([&](ReviewState& s) { s.Stability = -3; }),
        with([&](ReviewState& s) { s.Stability = 1e308; }),
        with([&](ReviewState& s) { s.Difficulty = nan; }),
        with([&](ReviewState& s) { s.Difficulty = 0; }),
        with([&](ReviewState& s) { s.Difficulty = 1e308; }),
        with([&](ReviewState& s) { s.LastReview = nan; }),
        with([&](ReviewState& s) { s.LastReview = 1e308; }),
        with([&](ReviewState& s) { s.LastReview = -inf; }),
        with([&](ReviewState& s) { s.Reps = -4; }),
        with([&](ReviewState& s) { s.Reps = most; }),
        with([&](ReviewState& s) { s.Lapses = -1; }),
        with([&](ReviewState& s) { s.Lapses = most; }),
    };
    // The state a brand-new word gets from Again at now; every damaged state must be scheduled
    // exactly like it.
    const ReviewState fresh = Review(ReviewState(), ReviewGrade::Again, now);
    // The sound state must have positive recall, so the zero expected for each damaged state is
    // not simply what every state gives.
    EXPECT_GT(Retrievability(sound, now), 0);
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(Retrievability(damaged[i], now), 0);
        TReviewBatch batch(now);
        // Both Review alone and a batch at the same time must give a first-review result: Reps 1,
        // Lapses 0, and the fresh word's stability, difficulty and due.
        for (const ReviewState& next :
            {Review(damaged[i], ReviewGrade::Again, now), batch.Review(damaged[i], ReviewGrade::Again)}) {
            EXPECT_EQ(next.Stability, fresh.Stability);
            EXPECT_EQ(next.Difficulty, fresh.Difficulty);
            EXPECT_EQ(next.Due, fresh.Due);
            EXPECT_EQ(next.Reps, 1);
            EXPECT_EQ(next.Lapses, 0);
        }
    }
}
