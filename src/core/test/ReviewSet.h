#pragma once
// Today's review set: the words of the book whose next review falls on today or earlier.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/u09_Declare.h"
#include "core/store/u09_BussObj_Review.h"

// The review set's name, wherever the learner sees it and in His.dat.
inline constexpr const char* cReviewSetName = "今日复习";

// The words 1 .. wordCount due by the end of the day of `now`, the lowest predicted recall
// first (the most overdue for its memory), then the earliest due, then by number.
TIntArray DueWords(const TReviewStore& reviews, double now, std::int32_t wordCount);
// When the first word of the book falls due after today; nothing when none is scheduled.
std::optional<double> NextReviewDay(const TReviewStore& reviews, double now, std::int32_t wordCount);

// Today's review set as a test asks it, from gReviews: the due words in order or, for a
// sentence test, their sentences word by word.
TIntArray ReviewSetNumbers(bool isSentence, double now);
// Why a test of the review set cannot start now, for the learner; empty when it can.
std::string ReviewSetRefusal(bool isSentence, double now);

// "12月15日", with the year in front when it is not the year of `now`.
std::string ReviewDateText(double day, double now);
// What the learner is told when nothing is due: "今日无复习，下次复习：12月15日".
std::string NoReviewText(std::optional<double> nextDay, double now);
