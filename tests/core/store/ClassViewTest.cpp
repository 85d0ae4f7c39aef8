/*
 * Checks three parts of the class view: WeekOf counting Monday-to-Sunday weeks from the one
 * holding time 0, the CSV exports quoting cells and keeping formula-like text inert, and the
 * builder's order of learners.
 */
#include "core/store/ClassView.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t cDay = 24 * 3600;

TEST(ClassView, WeeksBeginOnMonday)
{
    // Time -3 days is still week 0 and one second earlier is week -1, so weeks round down for
    // times before 0 as well.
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
    // A cell holding a quote or a comma is quoted with its quotes doubled; a cell starting with =
    // gets a leading apostrophe.
    EXPECT_EQ(MissedWordsCsv(view), "单词,错误次数,答错人数,常见错误答案\r\n"
                                    "\"say \"\"hi\"\"\",3,2,\"'=1+1（2）；a,b（1）\"\r\n");
    view.Learners.push_back(
        {"l1", "@cmd", std::vector<int>(cViewWeeks), std::vector<double>(cViewWeeks, -1), 4});
    const std::string csv = LearnersCsv(view);
    // A leading @ also gets the apostrophe, and each -1 of the second week list is written as an
    // empty cell.
    EXPECT_NE(csv.find("\r\n'@cmd,l1,0,0,0,0,0,0,0,0,,,,,,,,,4\r\n"), std::string::npos) << csv;
}

TEST(ClassView, LearnersAreListedInTheOrderOfTheNumbersInTheirNames)
{
    TClassViewBuilder builder(0);
    const std::vector<std::string> names = {"学生10", "学生2", "Li", "学生02", "学生1", "学生", "学生2b",
        "学生2a", "20", "3", "学生100", "学生9"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string learner = "l" + std::to_string(i);
        builder.AddLearner(learner);
        builder.AddName({"n" + std::to_string(i), learner, names[i], 1});
    }
    std::vector<std::string> listed;
    for (const TLearnerRow& row : builder.Finish().Learners)
        listed.push_back(row.Name);
    // Runs of digits compare by value, so "3" precedes "20" and "学生9" precedes "学生10"; of equal
    // values, "学生02" comes before "学生2".
    EXPECT_EQ(listed, (std::vector<std::string>{"3", "20", "Li", "学生", "学生1", "学生02", "学生2", "学生2a",
                          "学生2b", "学生9", "学生10", "学生100"}));
}

}  // namespace
