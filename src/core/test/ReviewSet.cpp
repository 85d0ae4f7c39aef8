/*
 * Builds today's review set and the texts that explain it. DueWords and NextReviewDay walk the
 * same review store through Scheduled, so a word outside the book or with a damaged due date
 * counts in neither. ReviewSetNumbers turns the due words into sentence numbers through the cross
 * index for a sentence test. ReviewSetRefusal and NoReviewText turn an empty set into a message
 * for the learner. Day counts are days since 30 December 1899, with the fraction as the time of
 * day.
 */
#include "core/test/ReviewSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/session/u07_PubObject.h"

namespace {

// Calendar day of a day count; day counts are local time, so a day ends at local midnight.
double DayOf(double dayCount) { return std::floor(dayCount); }

bool InBook(std::int32_t word, std::int32_t wordCount) { return word >= 1 && word <= wordCount; }

// Years 1 to 9999; a damaged date outside them is never due, rather than always.
bool IsDate(double dayCount) { return dayCount >= -693593 && dayCount < 2958466; }

// Both the due list and the next-day search skip any word this rejects, so a bad entry is neither
// reviewed nor announced.
bool Scheduled(std::int32_t word, const ReviewState& state, std::int32_t wordCount)
{
    return InBook(word, wordCount) && IsDate(state.Due);
}

// Without a stability of its own a memory has no defined recall: it is taken as gone.
double Recall(const ReviewState& state, double now)
{
    // A NaN or infinite recall becomes 0, so such a word sorts at the head of the due list.
    const double recall = Retrievability(state, now);
    return std::isfinite(recall) ? recall : 0;
}

std::chrono::year_month_day DateOf(double dayCount)
{
    using namespace std::chrono;
    // Day 0 is this epoch; 2.75 floors to 2 and gives 1 January 1900, and -0.5 floors to -1 and
    // gives 29 December 1899.
    constexpr sys_days cEpoch = year{1899} / December / 30;
    return year_month_day{cEpoch + days{static_cast<int>(DayOf(dayCount))}};
}

}  // namespace

TIntArray DueWords(const TReviewStore& reviews, double now, std::int32_t wordCount)
{
    struct TDue {
        std::int32_t Word;
        double Recall;
        double Due;
    };
    std::vector<TDue> due;
    // Calendar days are compared, not instants: with now 45000.3, a word due at 45000.9 is already
    // due this morning.
    const double today = DayOf(now);
    reviews.ForEachWord([&](std::int32_t word, const ReviewState& state) {
        if (Scheduled(word, state, wordCount) && DayOf(state.Due) <= today)
            due.push_back({word, Recall(state, now), state.Due});
    });
    // The three keys make the order total, so the same store always gives the same test order.
    std::sort(due.begin(), due.end(), [](const TDue& a, const TDue& b) {
        if (a.Recall != b.Recall)
            return a.Recall < b.Recall;
        if (a.Due != b.Due)
            return a.Due < b.Due;
        return a.Word < b.Word;
    });
    TIntArray words;
    words.reserve(due.size());
    for (const TDue& item : due)
        words.push_back(item.Word);
    return words;
}

std::optional<double> NextReviewDay(const TReviewStore& reviews, double now, std::int32_t wordCount)
{
    std::optional<double> next;
    const double today = DayOf(now);
    reviews.ForEachWord([&](std::int32_t word, const ReviewState& state) {
        // Only days strictly after today count, and the earliest full due value is kept, time of
        // day included, not its floored day.
        if (Scheduled(word, state, wordCount) && DayOf(state.Due) > today && (!next || state.Due < *next))
            next = state.Due;
    });
    return next;
}

TIntArray ReviewSetNumbers(bool isSentence, double now)
{
    const TIntArray words = DueWords(*gReviews, now, gWordPackage->Count());
    if (!isSentence)
        return words;
    TIntArray sentences;
    TIntArray ofWord;
    for (const std::int32_t word : words) {
        gWordSenCross->GetSentenceNumbers(word, ofWord);
        // A cross index older than sens.dat may name sentences it no longer has.
        for (const std::int32_t sentence : ofWord)
            if (sentence >= 1 && sentence <= gSentenceList->Count())
                sentences.push_back(sentence);
    }
    return sentences;
}

std::string ReviewSetRefusal(bool isSentence, double now)
{
    // Nothing due gives the next-review message; due words with no valid sentence refuse only a
    // sentence test.
    if (DueWords(*gReviews, now, gWordPackage->Count()).empty())
        return NoReviewText(NextReviewDay(*gReviews, now, gWordPackage->Count()), now);
    if (isSentence && ReviewSetNumbers(true, now).empty())
        return "今日复习的单词没有例句！";
    return {};
}

std::string ReviewDateText(double day, double now)
{
    const std::chrono::year_month_day date = DateOf(day);
    std::string text = std::to_string(static_cast<unsigned>(date.month())) + "月" +
                       std::to_string(static_cast<unsigned>(date.day())) + "日";
    // 15 December of the current year gives "12月15日", and of another year "2025年12月15日".
    if (date.year() != DateOf(now).year())
        text = std::to_string(static_cast<int>(date.year())) + "年" + text;
    return text;
}

std::string NoReviewText(std::optional<double> nextDay, double now)
{
    if (!nextDay)
        return "今日无复习";
    return "今日无复习，下次复习：" + ReviewDateText(*nextDay, now);
}
