/*
 * Checks that a TReviewBatch created for one grading time gives the same state as the free Review
 * function called alone with that time, field for field and bit for bit. Memories of four shapes
 * are drawn from one seeded 64-bit Mersenne Twister, so every run repeats the same sequence. Each
 * hand-in moves the clock forward and grades randomly chosen memories through both paths. Each
 * result is written back, so later questions start from states the batch itself produced.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/base/ReviewScheduler.h"

namespace {

using TRandom = std::mt19937_64;

// A new distribution is built on each call; the value lies in [low, high), as
// std::uniform_real_distribution defines it.
double Uniform(TRandom& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// The index runs from 0 to size() - 1 inclusive. values must not be empty, because size() - 1
// would then wrap to the largest size_t.
template <class T> T Pick(TRandom& random, const std::vector<T>& values)
{
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

// The shapes' last-review times and the test's clock are all offsets from this one base.
const double cFirstDay = 46000.5;

// Memories as a learner's file may hold them, each kind drawn about cFirstDay.
struct MemoryShape {
    const char* Name;
    // How many memories are graded over and over; few make the batch share its work.
    std::size_t Count;
    // Called once for each memory of the shape, in order, so every later draw depends on how many
    // draws each call makes.
    std::function<ReviewState(TRandom&)> Make;
};

// A state after exactly one review of a default state, made by the same Review the test compares
// against.
ReviewState FirstReviewOf(ReviewGrade grade, double time) { return Review(ReviewState(), grade, time); }

const std::vector<ReviewGrade> cGrades = {
    ReviewGrade::Again, ReviewGrade::Hard, ReviewGrade::Good, ReviewGrade::Easy};

const MemoryShape cShapes[] = {
    {"never reviewed", 64, [](TRandom&) { return ReviewState(); }},
    {"one earlier whole-book test", 2000,
        [](TRandom& random) { return FirstReviewOf(Pick(random, cGrades), cFirstDay - 3.25); }},
    {"long random histories", 5000,
        [](TRandom& random) {
            ReviewState state;
            // Log-uniform draw: the exponent is even between log 0.001 and log 36500, so each
            // tenfold range of stability is equally likely.
            state.Stability = std::exp(Uniform(random, std::log(0.001), std::log(36500.0)));
            state.Difficulty = Uniform(random, 1, 10);
            state.LastReview = cFirstDay - Uniform(random, 0, 400);
            state.Reps = std::uniform_int_distribution<std::int32_t>(1, 60)(random);
            return state;
        }},
    {"edges and damaged values", 200,
        [](TRandom& random) {
            ReviewState state;
            state.Stability =
                Pick(random, std::vector<double>{0, 0.001, 0.1, 36500, 1e300, -0.0, -2, std::nan("")});
            state.Difficulty = Pick(random, std::vector<double>{0, 1, 10, 11, -0.0, -3});
            // Some after every grading time: a clock set back.
            state.LastReview = cFirstDay + Pick(random, std::vector<double>{-1e6, -30, -0.99, 0, 0.4, 500});
            state.Reps = Pick(random, std::vector<std::int32_t>{1, 7, -1});
            return state;
        }},
};

std::string Describe(const ReviewState& state)
{
    return "S " + std::to_string(state.Stability) + " D " + std::to_string(state.Difficulty) + " LR " +
           std::to_string(state.LastReview) + " DU " + std::to_string(state.Due) + " ED " +
           std::to_string(state.ElapsedDays) + " SD " + std::to_string(state.ScheduledDays) + " R " +
           std::to_string(state.Reps) + " L " + std::to_string(state.Lapses);
}

::testing::AssertionResult SameBits(const ReviewState& batch, const ReviewState& alone)
{
    // Doubles are compared as raw bits. Operator == would call 0.0 and -0.0 equal and would never
    // match a NaN; here a NaN matches only a NaN with the same bits.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    if (bits(batch.Stability) == bits(alone.Stability) && bits(batch.Difficulty) == bits(alone.Difficulty) &&
        bits(batch.LastReview) == bits(alone.LastReview) && bits(batch.Due) == bits(alone.Due) &&
        batch.ElapsedDays == alone.ElapsedDays && batch.ScheduledDays == alone.ScheduledDays &&
        batch.Reps == alone.Reps && batch.Lapses == alone.Lapses)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "batch " << Describe(batch) << "\nalone " << Describe(alone);
}

}  // namespace

// Hand-ins a day or more apart grade memories drawn from each shape, and every graded memory
// goes back to be graded again; the batch must give what a review alone gives, to the bit.
TEST(ReviewBatchTest, GradesEveryMemoryToTheBitAsAReviewAloneDoes)
{
    // A fixed seed makes any failure repeat on the next run.
    TRandom random(20261213);
    constexpr int cHandIns = 40;
    constexpr int cQuestionsPerHandIn = 15000;
    for (const MemoryShape& shape : cShapes) {
        SCOPED_TRACE(shape.Name);
        std::vector<ReviewState> memories(shape.Count);
        for (ReviewState& memory : memories)
            memory = shape.Make(random);
        double now = cFirstDay;
        for (int handIn = 0; handIn < cHandIns; ++handIn) {
            // A step of 0 repeats a grading time across hand-ins; a step of 30 passes many short
            // intervals at once.
            now += Pick(random, std::vector<double>{0, 0.3, 1, 2.7, 30});
            // One batch serves all of a hand-in's questions, so any work it shares across memories
            // is tested across many gradings.
            TReviewBatch batch(now);
            for (int question = 0; question < cQuestionsPerHandIn; ++question) {
                // With 64 memories and 15000 questions, each memory is graded about 234 times per
                // hand-in.
                ReviewState& memory = memories[random() % memories.size()];
                const ReviewGrade grade = Pick(random, cGrades);
                // Both results start from the same pre-grade memory; the batch call does not see
                // the alone result.
                const ReviewState alone = Review(memory, grade, now);
                const ReviewState graded = batch.Review(memory, grade);
                ASSERT_TRUE(SameBits(graded, alone)) << "grading " << Describe(memory) << " at " << now;
                // The graded state replaces the memory, so the next pick of it grades the batch's
                // own output.
                memory = graded;
            }
        }
    }
}
