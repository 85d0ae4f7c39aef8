#pragma once
// When to ask a word again: FSRS-6 with its default weights and a desired
// retention of 0.9. Reviews are whole days, without learning steps and without
// fuzz; a second grade on the same day changes the memory by the same-day rule.
// Times are day counts (days since 30 December 1899, local time), so a day ends
// at the learner's midnight; they are taken to the whole second.
#include <array>
#include <cstdint>

enum class ReviewGrade : std::int32_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct ReviewState {
    double Stability = 0;            // days until recall falls to 90%
    double Difficulty = 0;           // 1 (easy) to 10 (hard)
    double LastReview = 0;           // day count
    double Due = 0;                  // day count
    std::int32_t ElapsedDays = 0;    // calendar days from the review before the last one
    std::int32_t ScheduledDays = 0;  // calendar days from the last review to Due
    std::int32_t Reps = 0;
    std::int32_t Lapses = 0;  // Again after the first review

    bool IsNew() const { return Reps == 0; }
};

inline constexpr std::array<double, 21> kReviewWeights = {0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334,
    3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912,
    0.0658, 0.1542};
inline constexpr double kDesiredRetention = 0.9;

// The state after grading the word at `now`.
ReviewState Review(const ReviewState& state, ReviewGrade grade, double now);

// The predicted chance of recall at `now`, counting whole 24-hour periods since
// the last review; 0 for a word never reviewed.
double Retrievability(const ReviewState& state, double now);

// Whole days until recall is predicted to fall to the desired retention.
std::int32_t NextInterval(double stability);

// Grades many words at one moment, as a hand-in does, each as Review grades it, bit for bit.
// The words of one test mostly share their last review, so the next stability, difficulty
// and interval of a (stability, difficulty, elapsed days, grade) are worked out once.
class TReviewBatch {
public:
    // What a grade makes of the review before.
    struct TOutcome {
        double Stability;
        double Difficulty;
        std::int32_t ScheduledDays;
    };

    explicit TReviewBatch(double now);

    ReviewState Review(const ReviewState& state, ReviewGrade grade);

private:
    struct TKey {
        std::uint64_t Stability;
        std::uint64_t Difficulty;
        std::int32_t ElapsedDays;
        ReviewGrade Grade;
        bool operator==(const TKey&) const = default;
    };
    struct TEntry {
        TKey Key;
        TOutcome Outcome;
        bool Used;
    };

    const TOutcome& OutcomeOf(const ReviewState& state, std::int32_t elapsedDays, ReviewGrade grade);
    static std::size_t SlotOf(const TKey& key);

    static constexpr int cSlotBits = 6;

    std::int64_t NowSeconds;
    // A miss costs a hash and a store: tests of words with different histories lose little.
    std::array<TEntry, std::size_t{1} << cSlotBits> Entries{};
};
