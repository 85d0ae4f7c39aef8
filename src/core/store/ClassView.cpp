/*
 * Builds a class summary and writes it as CSV. Each learner gets tests and mean scores for each of
 * the last cViewWeeks weeks, the latest display name and a count of words due. The summary also
 * keeps the most missed words with their common wrong answers. AddLearner must come first, because
 * names, tests and reviews of learners not added are ignored. AddReview must get each learner's
 * answers to one word together and in time order, since a change of learner or word ends the
 * replay. AddMissed comes before AddWrongAnswer, and Finish closes the last replay and clears the
 * sums.
 */
#include "core/store/ClassView.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/base/DayClock.h"

namespace {

constexpr std::int64_t cSecondsPerWeek = 7 * 24 * 3600;
// 1 January 1970 was a Thursday.
constexpr std::int64_t cMondayShift = 3 * 24 * 3600;

// A learner's text that a spreadsheet would take for a formula is kept as text.
std::string CsvField(std::string text)
{
    // A leading =, +, -, @, tab or carriage return gets an apostrophe, so "-3" is written "'-3".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // Quotes are doubled inside the quotes: a"b, becomes "a""b,".
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (const std::string& field : fields)
        row += (row.empty() ? "" : ",") + CsvField(field);
    return row + "\r\n";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits from `at`, past its leading zeros: where its value starts and where it ends.
std::pair<std::size_t, std::size_t> DigitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    // Leading zeros are skipped but one digit always stays, so "000" compares as "0".
    while (at + 1 < end && text[at] == '0')
        ++at;
    return {at, end};
}

// "学生2" before "学生10": runs of digits compare by their value, the rest byte by byte; names
// equal so ("学生02", "学生2") by their bytes.
bool NaturalLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const auto [aFrom, aEnd] = DigitRun(a, i);
            const auto [bFrom, bEnd] = DigitRun(b, j);
            const std::string_view aValue = a.substr(aFrom, aEnd - aFrom);
            const std::string_view bValue = b.substr(bFrom, bEnd - bFrom);
            // With no leading zeros, a longer run is the larger number. For "学生2" against "学生10",
            // "2" is shorter than "10" and sorts first.
            if (aValue.size() != bValue.size())
                return aValue.size() < bValue.size();
            if (aValue != bValue)
                return aValue < bValue;
            i = aEnd;
            j = bEnd;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // The name that ran out first sorts first.
    if (i < a.size() || j < b.size())
        return j < b.size();
    // Names equal by value fall back to bytes, so "学生02" comes before "学生2".
    return a < b;
}

std::string ScoreText(double score)
{
    // A negative score marks a week without tests and leaves the field empty. Otherwise %.0f
    // rounds, so 66.67 is written "67".
    if (score < 0)
        return "";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", score);
    return text;
}

}  // namespace

std::int64_t WeekOf(std::int64_t time)
{
    const std::int64_t shifted = time + cMondayShift;
    // This floors for times before the epoch: shifted -1 gives week -1, not 0.
    return shifted >= 0 ? shifted / cSecondsPerWeek : (shifted - cSecondsPerWeek + 1) / cSecondsPerWeek;
}

TClassViewBuilder::TClassViewBuilder(std::int64_t now)
    : Now(now)
{
}

// operator[] makes the row, and calling it again for the same learner changes nothing. Id stays
// empty until AddName's first name.
void TClassViewBuilder::AddLearner(const std::string& learner) { Sums[learner].Name.Learner = learner; }

void TClassViewBuilder::AddName(const TLearnerName& name)
{
    const auto found = Sums.find(name.Learner);
    if (found == Sums.end())
        return;
    TLearnerName& held = found->second.Name;
    // The latest time wins, with the larger Id breaking ties, so the order of merging does not
    // change the result.
    if (held.Id.empty() || std::tie(name.Time, name.Id) > std::tie(held.Time, held.Id))
        held = name;
}

void TClassViewBuilder::AddTest(const THandedInTest& test)
{
    const auto found = Sums.find(test.Learner);
    const std::int64_t weeksAgo = WeekOf(Now) - WeekOf(test.Time);
    // Tests from a future week, older than the view or with no questions are left out; a zero
    // Total would divide by zero.
    if (found == Sums.end() || weeksAgo < 0 || weeksAgo >= cViewWeeks || test.Total <= 0)
        return;
    // The last slot is the current week: weeksAgo 0 goes to slot cViewWeeks-1, and weeksAgo
    // cViewWeeks-1 goes to slot 0.
    const std::size_t week = static_cast<std::size_t>(cViewWeeks - 1 - weeksAgo);
    found->second.Tests[week] += 1;
    // Percentages are summed here and averaged in Finish; 7 right of 10 adds 70.
    found->second.ScoreSums[week] += 100.0 * test.Right / test.Total;
}

void TClassViewBuilder::AddReview(
    const std::string& learner, const std::string& word, std::int64_t time, TAnswerResult result)
{
    if (learner != Replay.Learner || word != Replay.Word) {
        EndReplay();
        Replay = {learner, word, {}};
    }
    // An unanswered question still starts the pair's replay but leaves its state as it was.
    if (result == TAnswerResult::Unanswered)
        return;
    const ReviewGrade grade = result == TAnswerResult::Right ? ReviewGrade::Good : ReviewGrade::Again;
    Replay.State = Review(Replay.State, grade, DayCountFromTime(time));
}

void TClassViewBuilder::EndReplay()
{
    const auto found = Sums.find(Replay.Learner);
    // A word counts once, when it has been reviewed and is due today or earlier.
    if (found != Sums.end() && !Replay.State.IsNew() && Replay.State.Due <= DayCountFromTime(Now))
        ++found->second.WordsDue;
    Replay = {};
}

void TClassViewBuilder::AddMissed(const std::string& word, int misses, int learners)
{
    // Only the first cMissedWordsShown calls are kept, so the caller's order decides which words
    // are shown.
    if (static_cast<int>(Missed.size()) < cMissedWordsShown)
        Missed.push_back({word, misses, learners, {}});
}

void TClassViewBuilder::AddWrongAnswer(const std::string& word, const std::string& answer, int count)
{
    // Wrong answers to words that were not kept are dropped.
    for (TMissedWord& missed : Missed)
        if (missed.Word == word)
            missed.WrongAnswers.emplace_back(answer, count);
}

TClassView TClassViewBuilder::Finish()
{
    // The last learner and word pair is still open and must be counted before the rows are built.
    EndReplay();
    TClassView view;
    view.LastWeek = WeekOf(Now);
    for (const auto& [learner, sums] : Sums) {
        TLearnerRow row{
            learner, sums.Name.Name.empty() ? learner : sums.Name.Name, sums.Tests, {}, sums.WordsDue};
        for (int week = 0; week < cViewWeeks; ++week)
            row.ScorePerWeek.push_back(sums.Tests[week] ? sums.ScoreSums[week] / sums.Tests[week] : -1);
        view.Learners.push_back(std::move(row));
    }
    std::sort(view.Learners.begin(), view.Learners.end(), [](const TLearnerRow& a, const TLearnerRow& b) {
        // Names are sorted in natural order, and equal names by learner id, so the rows keep a
        // fixed order.
        return a.Name != b.Name ? NaturalLess(a.Name, b.Name) : a.Learner < b.Learner;
    });
    for (TMissedWord& missed : Missed) {
        std::sort(missed.WrongAnswers.begin(), missed.WrongAnswers.end(), [](const auto& a, const auto& b) {
            // Higher counts come first, and equal counts go by answer in ascending order.
            return std::tie(b.second, a.first) < std::tie(a.second, b.first);
        });
        if (missed.WrongAnswers.size() > cWrongAnswersShown)
            missed.WrongAnswers.resize(cWrongAnswersShown);
    }
    view.Missed = std::move(Missed);
    Sums.clear();
    return view;
}

std::string LearnersCsv(const TClassView& view)
{
    std::vector<std::string> header = {"学生", "编号"};
    for (int week = 0; week < cViewWeeks; ++week)
        header.push_back("第" + std::to_string(week - cViewWeeks + 1) + "周测试数");
    for (int week = 0; week < cViewWeeks; ++week)
        header.push_back("第" + std::to_string(week - cViewWeeks + 1) + "周平均分");
    header.push_back("待复习单词");
    std::string csv = CsvRow(header);
    for (const TLearnerRow& row : view.Learners) {
        std::vector<std::string> fields = {row.Name, row.Learner};
        for (const int tests : row.TestsPerWeek)
            fields.push_back(std::to_string(tests));
        for (const double score : row.ScorePerWeek)
            fields.push_back(ScoreText(score));
        fields.push_back(std::to_string(row.WordsDue));
        csv += CsvRow(fields);
    }
    return csv;
}

std::string MissedWordsCsv(const TClassView& view)
{
    std::string csv = CsvRow({"单词", "错误次数", "答错人数", "常见错误答案"});
    for (const TMissedWord& missed : view.Missed) {
        std::string answers;
        for (const auto& [answer, count] : missed.WrongAnswers)
            answers += (answers.empty() ? "" : "；") + answer + "（" + std::to_string(count) + "）";
        csv += CsvRow({missed.Word, std::to_string(missed.Misses), std::to_string(missed.Learners), answers});
    }
    return csv;
}
