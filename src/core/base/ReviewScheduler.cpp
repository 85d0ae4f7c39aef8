#include "core/base/ReviewScheduler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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

// Below 2^52 a double is its whole part (cut toward zero) and a rest, both exact; from there
// on every double is whole.
constexpr double kWholeFrom = 0x1p52;

// Rounded half away from zero, as llround rounds, without its call: a whole-book hand-in
// takes the time of every word's last review.
std::int64_t Seconds(double dayCount)
{
    const double seconds = dayCount * kSecondsPerDay;
    if (!(std::abs(seconds) < kWholeFrom))
        return std::llround(seconds);
    const auto whole = static_cast<std::int64_t>(seconds);
    const double rest = seconds - static_cast<double>(whole);
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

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

double Grade(ReviewGrade grade) { return static_cast<double>(grade); }

std::size_t GradeIndex(ReviewGrade grade) { return static_cast<std::size_t>(grade) - 1; }

double InitialDifficultyOf(ReviewGrade grade)
{
    return RoundTo8(w[4] - std::exp((Grade(grade) - 1) * w[5]) + 1);
}

// What the weights make of pow and exp, worked out once: a whole-book hand-in schedules
// thousands of words.
struct TCurveConstants {
    double DecayFactor;
    double IntervalModifier;
    double RecallGrowth;
    double LapseShrink;
    std::array<double, 4> InitialDifficulty;
    std::array<double, 4> SameDayGrowth;
};

TCurveConstants CurveConstants()
{
    TCurveConstants constants{};
    constants.DecayFactor = RoundTo8(std::exp(std::pow(Decay(), -1) * std::log(0.9)) - 1);
    constants.IntervalModifier =
        RoundTo8((std::pow(kDesiredRetention, 1 / Decay()) - 1) / constants.DecayFactor);
    constants.RecallGrowth = std::exp(w[8]);
    constants.LapseShrink = std::exp(w[17] * w[18]);
    for (const ReviewGrade grade :
        {ReviewGrade::Again, ReviewGrade::Hard, ReviewGrade::Good, ReviewGrade::Easy}) {
        constants.InitialDifficulty[GradeIndex(grade)] = InitialDifficultyOf(grade);
        constants.SameDayGrowth[GradeIndex(grade)] = std::exp(w[17] * (Grade(grade) - 3 + w[18]));
    }
    return constants;
}

// Made before main: no review runs while the statics are being made.
const TCurveConstants cCurve = CurveConstants();

double ForgettingCurve(double elapsedDays, double stability)
{
    return RoundTo8(std::pow(1 + cCurve.DecayFactor * elapsedDays / stability, Decay()));
}

double InitialStability(ReviewGrade grade) { return std::max(w[GradeIndex(grade)], 0.1); }

double InitialDifficulty(ReviewGrade grade) { return cCurve.InitialDifficulty[GradeIndex(grade)]; }

double NextDifficulty(double difficulty, ReviewGrade grade)
{
    const double delta = -w[6] * (Grade(grade) - 3);
    const double damped = difficulty + RoundTo8(delta * (10 - difficulty) / 9);
    const double reverted = RoundTo8(w[7] * InitialDifficulty(ReviewGrade::Easy) + (1 - w[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

double ClampStability(double stability) { return std::clamp(stability, kMinStability, kMaxStability); }

// The stability each grade would leave after a review, for the grade given and the ones its
// interval is ordered against. The pow and exp they share are worked out once.
class TNextStability {
public:
    TNextStability(const ReviewState& state, std::int32_t elapsedDays, ReviewGrade given)
        : State(state)
        , SameDay(elapsedDays == 0)
    {
        if (SameDay) {
            Shared = std::pow(state.Stability, -w[19]);
            return;
        }
        const double recall = ForgettingCurve(elapsedDays, state.Stability);
        if (given == ReviewGrade::Again)
            Shared = Lapse(recall);
        else
            Shared = cCurve.RecallGrowth * (11 - state.Difficulty) * std::pow(state.Stability, -w[9]) *
                     (std::exp((1 - recall) * w[10]) - 1);
    }

    // Only Again when Again was given, only the others otherwise.
    double operator()(ReviewGrade grade) const
    {
        if (SameDay)
            return SameDayStability(grade);
        return grade == ReviewGrade::Again ? Shared : Recalled(grade);
    }

private:
    double SameDayStability(ReviewGrade grade) const
    {
        const double change = Shared * cCurve.SameDayGrowth[GradeIndex(grade)];
        const double kept = grade >= ReviewGrade::Hard ? std::max(change, 1.0) : change;
        return RoundTo8(ClampStability(State.Stability * kept));
    }

    double Lapse(double recall) const
    {
        const double afterLapse = RoundTo8(
            ClampStability(w[11] * std::pow(State.Difficulty, -w[12]) *
                           (std::pow(State.Stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14])));
        const double floor = RoundTo8(State.Stability / cCurve.LapseShrink);
        return std::min(std::max(floor, kMinStability), afterLapse);
    }

    double Recalled(ReviewGrade grade) const
    {
        const double hardPenalty = grade == ReviewGrade::Hard ? w[15] : 1;
        const double easyBonus = grade == ReviewGrade::Easy ? w[16] : 1;
        const double growth = Shared * hardPenalty * easyBonus;
        return RoundTo8(ClampStability(State.Stability * (1 + growth)));
    }

    const ReviewState& State;
    bool SameDay;
    // Same day: the stability's own factor; recalled: the growth before the grade's
    // factors; lapsed: the stability itself.
    double Shared = 0;
};

// A better grade never comes back sooner than a worse one.
std::int32_t OrderedInterval(const TNextStability& stability, ReviewGrade grade)
{
    const auto interval = [&](ReviewGrade g) { return NextInterval(stability(g)); };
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

TReviewBatch::TOutcome Outcome(const ReviewState& state, std::int32_t elapsedDays, ReviewGrade grade)
{
    const TNextStability stability(state, elapsedDays, grade);
    return {stability(grade), NextDifficulty(state.Difficulty, grade), OrderedInterval(stability, grade)};
}

// Years 1 to 9999.
bool IsDayCount(double dayCount) { return dayCount >= -693593 && dayCount < 2958466; }

// A memory a review could have left. Any other (a damaged file's) is scheduled as a new word's.
bool HasMemory(const ReviewState& state)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const bool counted = state.Reps > 0 && state.Reps < most && state.Lapses >= 0 && state.Lapses < most;
    return counted && state.Stability > 0 && state.Stability <= kMaxStability && state.Difficulty >= 1 &&
           state.Difficulty <= 10 && IsDayCount(state.LastReview);
}

// The state after grading the word at nowSeconds; outcomeOf(state, elapsedDays, grade) gives
// what the grade makes of a word reviewed before.
template <class TOutcomeOf>
ReviewState ReviewAt(
    const ReviewState& state, ReviewGrade grade, std::int64_t nowSeconds, TOutcomeOf&& outcomeOf)
{
    const bool isNew = !HasMemory(state);
    ReviewState next = isNew ? ReviewState() : state;
    next.LastReview = DayCount(nowSeconds);
    next.Reps += 1;
    if (isNew) {
        next.ElapsedDays = 0;
        next.Stability = InitialStability(grade);
        next.Difficulty = std::clamp(InitialDifficulty(grade), 1.0, 10.0);
        next.ScheduledDays = NextInterval(next.Stability);
    } else {
        // A clock set back counts as the same day.
        next.ElapsedDays = CalendarDaysBetween(Seconds(state.LastReview), nowSeconds);
        const TReviewBatch::TOutcome& outcome = outcomeOf(state, next.ElapsedDays, grade);
        next.Stability = outcome.Stability;
        next.Difficulty = outcome.Difficulty;
        next.ScheduledDays = outcome.ScheduledDays;
        if (grade == ReviewGrade::Again)
            ++next.Lapses;
    }
    next.Due = DayCount(nowSeconds + next.ScheduledDays * kSecondsPerDay);
    return next;
}

}  // namespace

std::int32_t NextInterval(double stability)
{
    const double days = std::max(1.0, RoundHalfUp(stability * cCurve.IntervalModifier));
    return static_cast<std::int32_t>(std::min(days, static_cast<double>(kMaxInterval)));
}

ReviewState Review(const ReviewState& state, ReviewGrade grade, double now)
{
    return ReviewAt(state, grade, Seconds(now), Outcome);
}

TReviewBatch::TReviewBatch(double now)
    : NowSeconds(Seconds(now))
{
}

ReviewState TReviewBatch::Review(const ReviewState& state, ReviewGrade grade)
{
    return ReviewAt(state, grade, NowSeconds,
        [this](const ReviewState& before, std::int32_t elapsedDays, ReviewGrade given) -> const TOutcome& {
            return OutcomeOf(before, elapsedDays, given);
        });
}

const TReviewBatch::TOutcome& TReviewBatch::OutcomeOf(
    const ReviewState& state, std::int32_t elapsedDays, ReviewGrade grade)
{
    // Keyed on the bits: equal doubles with different bits are worked out apart, as a NaN is.
    const TKey key{std::bit_cast<std::uint64_t>(state.Stability),
        std::bit_cast<std::uint64_t>(state.Difficulty), elapsedDays, grade};
    TEntry& entry = Entries[SlotOf(key)];
    if (!entry.Used || entry.Key != key)
        entry = {key, Outcome(state, elapsedDays, grade), true};
    return entry.Outcome;
}

std::size_t TReviewBatch::SlotOf(const TKey& key)
{
    const std::uint64_t mixed = key.Stability ^ std::rotl(key.Difficulty, 21) ^
                                static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.ElapsedDays)) << 3 ^
                                static_cast<std::uint64_t>(key.Grade);
    // The top bits of the product depend on every bit of the key.
    return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15u) >> (64 - cSlotBits));
}

double Retrievability(const ReviewState& state, double now)
{
    if (!HasMemory(state))
        return 0;
    const std::int64_t elapsed = Seconds(now) - Seconds(state.LastReview);
    return ForgettingCurve(
        static_cast<double>(std::max<std::int64_t>(FloorDays(elapsed), 0)), state.Stability);
}
