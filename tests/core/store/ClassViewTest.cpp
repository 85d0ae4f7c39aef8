#include "core/store/ClassView.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t cDay = 24 * 3600;

TEST(ClassView, WeeksBeginOnMonday)
{
    const struct {
        std::int64_t Time;
        std::int64_t Week;
    } cases[] = {
        {0, 0},                            // Thursday 1 January 1970
        {4 * cDay - 1, 0},                 // the Sunday after, at its last second
        {4 * cDay, 1},                     // Monday 5 January
        {-3 * cDay, 0},                    // Monday 29 December 1969
        {-3 * cDay - 1, -1},               // the Sunday before
        {1'767'225'600 + 4 * cDay, 2923},  // Monday 5 January 2026
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekOf(c.Time), c.Week) << c.Time;
}

TEST(ClassView, CsvQuotesWhatNeedsItAndKeepsFormulasAsText)
{
    TClassView view;
    view.Missed.push_back({"say \"hi\"", 3, 2, {{"=1+1", 2}, {"a,b", 1}}});
    EXPECT_EQ(MissedWordsCsv(view), "单词,错误次数,答错人数,常见错误答案\r\n"
                                    "\"say \"\"hi\"\"\",3,2,\"'=1+1（2）；a,b（1）\"\r\n");
    view.Learners.push_back(
        {"l1", "@cmd", std::vector<int>(cViewWeeks), std::vector<double>(cViewWeeks, -1), 4});
    const std::string csv = LearnersCsv(view);
    EXPECT_NE(csv.find("\r\n'@cmd,l1,0,0,0,0,0,0,0,0,,,,,,,,,4\r\n"), std::string::npos) << csv;
}

}  // namespace
