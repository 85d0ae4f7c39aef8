#include "core/base/ReviewScheduler.h"

#include <algorithm>
#include <cmath>

// The arithmetic follows the reference implementation step by step, its
// rounding to 8 places included, so that intervals agree at their boundaries.

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr std::int32_t kMaxInterval = 36500;

const auto& w = kReviewWeights;

// Halves round up, also below zero.
double RoundHalfUp(double value)
{
    const double up = std::ceil(value);
    return up - 0.5 > value ? up - 1 : up;
}

double RoundTo8(double value) { return RoundHalfUp(value * 1e8) / 1e8; }

std::int64_t Seconds(double dayCount) { return std::llround(dayCount * kSecondsPerDay); }

double DayCount(std::int64_t seconds) { return static_cast<double>(seconds) / kSecondsPerDay; }

// Whole days in `seconds`, rounded down.
std::int64_t FloorDays(std::int64_t seconds)
{
    const std::int64_t days = seconds / kSecondsPerDay;
    return days * kSecondsPerDay > seconds ? days - 1 : days;
}

std::int32_t CalendarDaysBetween(std::int64_t earlier, std::int64_t later)
{
    return static_cast<std::int32_t>(std::max<std::int64_t>(FloorDays(later) - FloorDays(earlier), 0));
}

double Decay() { return -w[20]; }

// Constants of the weights, worked out once: a whole-book hand-in schedules thousands of words.
double DecayFactor()
{
    static const double factor = RoundTo8(std::exp(std::pow(Decay(), -1) * std::log(0.9)) - 1);
    return factor;
}

double ForgettingCurve(double elapsedDays, double stability)
{
    return RoundTo8(std::pow(1 + DecayFactor() * elapsedDays / stability, Decay()));
}

double IntervalModifier()
{
    static const double modifier = RoundTo8((std::pow(kDesiredRetention, 1 / Decay()) - 1) / DecayFactor());
    return modifier;
}

double Grade(ReviewGrade grade) { return static_cast<double>(grade); }

double InitialStability(ReviewGrade grade) { return std::max(w[static_cast<std::size_t>(grade) - 1], 0.1); }

double InitialDifficulty(ReviewGrade grade)
{
    return RoundTo8(w[4] - std::exp((Grade(grade) - 1) * w[5]) + 1);
}

double NextDifficulty(double difficulty, ReviewGrade grade)
{
    const double delta = -w[6] * (Grade(grade) - 3);
    const double damped = difficulty + RoundTo8(delta * (10 - difficulty) / 9);
    const double reverted = RoundTo8(w[7] * InitialDifficulty(ReviewGrade::Easy) + (1 - w[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

double RecallStability(double difficulty, double stability, double recall, ReviewGrade grade)
{
    const double hardPenalty = grade == ReviewGrade::Hard ? w[15] : 1;
    const double easyBonus = grade == ReviewGrade::Easy ? w[16] : 1;
    const double growth = std::exp(w[8]) * (11 - difficulty) * std::pow(stability, -w[9]) *
                          (std::exp((1 - recall) * w[10]) - 1) * hardPenalty * easyBonus;
    return RoundTo8(std::clamp(stability * (1 + growth), kMinStability, kMaxStability));
}

double LapseStability(double difficulty, double stability, double recall)
{
    const double afterLapse =
        RoundTo8(std::clamp(w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1, w[13]) - 1) *
                                std::exp((1 - recall) * w[14]),
            kMinStability, kMaxStability));
    const double floor = RoundTo8(stability / std::exp(w[17] * w[18]));
    return std::min(std::max(floor, kMinStability), afterLapse);
}

double SameDayStability(double stability, ReviewGrade grade)
{
    const double change = std::pow(stability, -w[19]) * std::exp(w[17] * (Grade(grade) - 3 + w[18]));
    const double kept = grade >= ReviewGrade::Hard ? std::max(change, 1.0) : change;
    return RoundTo8(std::clamp(stability * kept, kMinStability, kMaxStability));
}

double NextStability(const ReviewState& state, std::int32_t elapsedDays, ReviewGrade grade)
{
    if (elapsedDays == 0)
        return SameDayStability(state.Stability, grade);
    const double recall = ForgettingCurve(elapsedDays, state.Stability);
    if (grade == ReviewGrade::Again)
        return LapseStability(state.Difficulty, state.Stability, recall);
    return RecallStability(state.Difficulty, state.Stability, recall, grade);
}

// A better grade never comes back sooner than a worse one.
std::int32_t OrderedInterval(const ReviewState& state, std::int32_t elapsedDays, ReviewGrade grade)
{
    const auto interval = [&](ReviewGrade g) { return NextInterval(NextStability(state, elapsedDays, g)); };
    if (grade == ReviewGrade::Again)
        return interval(ReviewGrade::Again);
    const std::int32_t good = interval(ReviewGrade::Good);
    const std::int32_t hard = std::min(interval(ReviewGrade::Hard), good);
    if (grade == ReviewGrade::Hard)
        return hard;
    const std::int32_t orderedGood = std::max(good, hard + 1);
    if (grade == ReviewGrade::Good)
        return orderedGood;
    return std::max(interval(ReviewGrade::Easy), orderedGood + 1);
}

}  // namespace

std::int32_t NextInterval(double stability)
{
    const double days = std::max(1.0, RoundHalfUp(stability * IntervalModifier()));
    return static_cast<std::int32_t>(std::min(days, static_cast<double>(kMaxInterval)));
}

ReviewState Review(const ReviewState& state, ReviewGrade grade, double now)
{
    const std::int64_t nowSeconds = Seconds(now);
    ReviewState next = state;
    next.LastReview = DayCount(nowSeconds);
    next.Reps = state.Reps + 1;
    if (state.IsNew()) {
        next.ElapsedDays = 0;
        next.Stability = InitialStability(grade);
        next.Difficulty = std::clamp(InitialDifficulty(grade), 1.0, 10.0);
        next.ScheduledDays = NextInterval(next.Stability);
    } else {
        // A clock set back counts as the same day.
        next.ElapsedDays = CalendarDaysBetween(Seconds(state.LastReview), nowSeconds);
        next.Stability = NextStability(state, next.ElapsedDays, grade);
        next.Difficulty = NextDifficulty(state.Difficulty, grade);
        next.ScheduledDays = OrderedInterval(state, next.ElapsedDays, grade);
        if (grade == ReviewGrade::Again)
            ++next.Lapses;
    }
    next.Due = DayCount(nowSeconds + next.ScheduledDays * kSecondsPerDay);
    return next;
}

double Retrievability(const ReviewState& state, double now)
{
    if (state.IsNew())
        return 0;
    const std::int64_t elapsed = Seconds(now) - Seconds(state.LastReview);
    return ForgettingCurve(
        static_cast<double>(std::max<std::int64_t>(FloorDays(elapsed), 0)), state.Stability);
}
