/*
 * Checks the set of words due for review, built from a TReviewStore. It covers which words
 * DueWords takes up to the end of today, their order, the next due day NextReviewDay reports, the
 * text shown when nothing is due, and when ReviewSetRefusal refuses to start a test. Memory builds
 * states relative to one fixed morning. The refusal test instead fills the global gReviews and
 * loads a four-word book from a temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/TestBook.h"
#include "core/test/ReviewSet.h"

namespace {

constexpr double kToday = 46368;  // 12 December 2026
// Eight hours into kToday; last-review times are measured back from this point.
constexpr double kMorning = kToday + 8.0 / 24;
// Word numbers from 1 to kBookWords are in the book; 0 and kBookWords + 1 are outside it.
constexpr std::int32_t kBookWords = 100;

// A word last seen `daysAgo` days before this morning with memory `stability`, due at `due`.
ReviewState Memory(double due, double stability = 2, double daysAgo = 3)
{
    ReviewState state;
    state.Stability = stability;
    state.Difficulty = 5;
    state.LastReview = kMorning - daysAgo;
    state.Due = due;
    state.Reps = 1;
    return state;
}

TEST(ReviewSet, TheWordsDueByTonightAreTheSet)
{
    const struct {
        const char* What;
        std::int32_t Word;
        double Due;
        bool InSet;
    } cases[] = {
        {"overdue by days", 1, kToday - 4 + 0.5, true},
        {"due late tonight", 2, kToday + 0.99, true},
        {"due just after midnight", 3, kToday + 1.01, false},
        {"due next week", 4, kToday + 7, false},
        {"a word past the book's end", kBookWords + 1, kToday - 1, false},
        {"no word number", 0, kToday - 1, false},
        {"a damaged date", 5, std::numeric_limits<double>::quiet_NaN(), false},
        {"an absurd date", 6, -1e300, false},
    };
    // The boundary is the end of kToday: due at +0.99 is in the set and +1.01 is out. Words
    // outside the book, a NaN date and a date of -1e300 are always left out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A new store for each case, so only that case's word can appear.
        TReviewStore reviews;
        reviews.Put(c.Word, Memory(c.Due));
        EXPECT_EQ(DueWords(reviews, kMorning, kBookWords), c.InSet ? TIntArray{c.Word} : TIntArray{});
    }
}

TEST(ReviewSet, LowestPredictedRecallComesFirstThenTheEarliestDue)
{
    TReviewStore reviews;
    reviews.Put(10, Memory(kToday - 2, 40, 30));  // strong memory: recall still high
    reviews.Put(11, Memory(kToday, 1, 5));        // weak memory, long unseen: lowest recall
    reviews.Put(12, Memory(kToday - 1, 2, 3));    // the same recall as 13, due earlier
    reviews.Put(13, Memory(kToday, 2, 3));
    reviews.Put(7, Memory(kToday, 2, 3));  // the same recall and due as 13: by number
    // Expected order: lowest recall first, then earliest due among equal recalls, then lower word
    // number among equal recall and due.
    EXPECT_EQ(DueWords(reviews, kMorning, kBookWords), (TIntArray{11, 12, 7, 13, 10}));
}

TEST(ReviewSet, AMemoryWithoutStabilityIsDueAtTheFront)
{
    TReviewStore reviews;
    reviews.Put(1, Memory(kToday - 1));
    reviews.Put(2, Memory(kToday, 0, 0));  // recall 0 / 0: no defined value
    reviews.Put(3, Memory(kToday - 1, 0, 3));
    // Both zero-stability words come before word 1, and word 3 comes before word 2 because it is
    // due a day earlier.
    EXPECT_EQ(DueWords(reviews, kMorning, kBookWords), (TIntArray{3, 2, 1}));
}

TEST(ReviewSet, TheNextReviewIsTheFirstAfterToday)
{
    TReviewStore reviews;
    // An empty store has no next review day.
    EXPECT_FALSE(NextReviewDay(reviews, kMorning, kBookWords));
    reviews.Put(1, Memory(kToday - 1));
    reviews.Put(2, Memory(kToday + 5.25));
    reviews.Put(3, Memory(kToday + 3.5));
    reviews.Put(kBookWords + 1, Memory(kToday + 2));
    // Word 1 is already due and kBookWords + 1 is outside the book, so the earliest later due date
    // is kToday + 3.5.
    EXPECT_EQ(NextReviewDay(reviews, kMorning, kBookWords), kToday + 3.5);
}

TEST(ReviewSet, NothingDueSaysWhenTheNextWordIs)
{
    const struct {
        std::optional<double> Next;
        const char* Text;
    } cases[] = {
        {kToday + 3.5, "今日无复习，下次复习：12月15日"},
        {kToday + 22, "今日无复习，下次复习：2027年1月3日"},
        {std::nullopt, "今日无复习"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoReviewText(c.Next, kMorning), c.Text);
}

TEST(ReviewSet, ATestIsRefusedWithoutDueWordsOrTheirSentences)
{
    testbook::TTempFolder data;
    // Four words; only word 2 has a sentence.
    testbook::UseBookInMemory(data.Folder(), 4, {2});
    const struct {
        const char* What;
        std::int32_t DueWord;
        bool Sentences;
        const char* Refusal;
    } cases[] = {
        {"nothing due", 0, false, "今日无复习，下次复习：12月15日"},
        {"a word due", 3, false, ""},
        {"a word due without sentences", 3, true, "今日复习的单词没有例句！"},
        {"a word due with a sentence", 2, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The global store is replaced in each case so words from earlier cases do not remain.
        // Word 1 is always due in three days, which gives the dated text when nothing else is due.
        gReviews = std::make_unique<TReviewStore>();
        gReviews->Put(1, Memory(kToday + 3));
        if (c.DueWord)
            gReviews->Put(c.DueWord, Memory(kToday));
        // The first argument says whether the test needs sentences. Word 3 has none, so a sentence
        // test is refused only over word 3, not over word 2.
        EXPECT_EQ(ReviewSetRefusal(c.Sentences, kMorning), c.Refusal);
    }
}

}  // namespace
