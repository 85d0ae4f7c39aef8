// What reviewing at the right time is worth to a learner: 60 days of 20 questions
// a day on a book, once under the routine of the notebooks (untested words first,
// then the error notebook; a passed word is never asked again) and once with the
// review scheduler's due words first, then new words. Prints, per seed, the words
// recalled with a probability of at least 0.9 at the end of day 60, and the words
// he would be expected to answer right then.
//
// The simulated learner is not the scheduler's own model: he forgets
// exponentially with a half-life per word that a right answer on a later day
// multiplies and a wrong answer halves; words differ in how well he knows them
// before the first question, in their first half-life and in its growth.
//
// Usage: review_simulation [DATA_FOLDER [SEEDS]]; the folder holds word.dat
// (default: the built program's data folder), SEEDS defaults to 10.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/base/ReviewScheduler.h"
#include "core/store/u09_BussObj_Word.h"

namespace {

constexpr int kDays = 60;
constexpr int kQuestionsPerDay = 20;
constexpr double kFirstDay = 46000;              // any day count will do
constexpr double kSessionTimeOfDay = 20.0 / 24;  // one test each evening
constexpr double kRecalled = 0.9;

// How the learner knows one word.
struct LearnerWord {
    double PriorRecall = 0;    // chance of a right answer before ever being asked
    double FirstHalfLife = 0;  // days, after the first question
    double Growth = 0;         // half-life factor of a right answer on a later day
    double HalfLife = 0;       // 0 until first asked
    double LastSeen = 0;

    bool Seen() const { return HalfLife > 0; }
};

std::vector<LearnerWord> MakeLearner(int wordCount, std::mt19937_64& random)
{
    // An ordinary word (difficulty 0) is known beforehand with a chance of 27%, has a
    // first half-life of 2 days and grows it 3.5 times with each spaced right answer;
    // a hard one (2) 3%, 0.7 days, 2 times; an easy one (-2) 80%, 5.7 days, 6 times.
    std::normal_distribution<double> difficulty(0, 1);
    std::vector<LearnerWord> words(static_cast<std::size_t>(wordCount));
    for (LearnerWord& word : words) {
        const double d = std::clamp(difficulty(random), -2.5, 2.5);
        word.PriorRecall = 1 / (1 + std::exp(1 + 1.2 * d));
        word.FirstHalfLife = 2 * std::exp2(-0.75 * d);
        word.Growth = std::exp2(1.8 - 0.4 * d);
    }
    return words;
}

double RecallChance(const LearnerWord& word, double now)
{
    if (!word.Seen())
        return word.PriorRecall;
    return std::exp2(-(now - word.LastSeen) / word.HalfLife);
}

// Asks the word at `now`; true when he answers it right. Either way he then
// sees the right answer.
bool Ask(LearnerWord& word, double now, std::mt19937_64& random)
{
    const bool right = std::bernoulli_distribution(RecallChance(word, now))(random);
    if (!word.Seen())
        word.HalfLife = right ? word.FirstHalfLife * word.Growth : word.FirstHalfLife;
    else if (!right)
        word.HalfLife = std::max(word.FirstHalfLife, word.HalfLife / 2);
    else if (std::floor(now) > std::floor(word.LastSeen))
        word.HalfLife *= word.Growth;
    word.LastSeen = now;
    return right;
}

double SessionTime(int day) { return kFirstDay + day + kSessionTimeOfDay; }

// What he knows at the end of the last day.
struct Outcome {
    int Recalled = 0;     // words with a recall chance of at least kRecalled
    double Expected = 0;  // words he would answer right, on average
};

Outcome OutcomeOf(const std::vector<LearnerWord>& words)
{
    const double endOfLastDay = kFirstDay + kDays + 1;
    Outcome outcome;
    for (const LearnerWord& word : words) {
        const double chance = RecallChance(word, endOfLastDay);
        outcome.Recalled += chance >= kRecalled;
        outcome.Expected += chance;
    }
    return outcome;
}

// Untested words in `newOrder`, then the error notebook oldest first; a word
// answered right leaves both for good.
Outcome NotebookRoutine(
    std::vector<LearnerWord> words, const std::vector<int>& newOrder, std::mt19937_64& random)
{
    std::deque<int> untested(newOrder.begin(), newOrder.end());
    std::vector<int> errors;
    for (int day = 1; day <= kDays; ++day) {
        std::vector<int> test;
        while (static_cast<int>(test.size()) < kQuestionsPerDay && !untested.empty()) {
            test.push_back(untested.front());
            untested.pop_front();
        }
        for (std::size_t i = 0; i < errors.size() && static_cast<int>(test.size()) < kQuestionsPerDay; ++i)
            test.push_back(errors[i]);
        for (int word : test) {
            const bool right = Ask(words[static_cast<std::size_t>(word)], SessionTime(day), random);
            const auto listed = std::find(errors.begin(), errors.end(), word);
            if (right && listed != errors.end())
                errors.erase(listed);
            else if (!right && listed == errors.end())
                errors.push_back(word);
        }
    }
    return OutcomeOf(words);
}

// The words due by the end of `day`, most overdue first, then lowest predicted recall.
std::vector<int> DueWords(const std::vector<ReviewState>& states, int day)
{
    const double now = SessionTime(day);
    const double endOfDay = kFirstDay + day + 1;
    std::vector<int> due;
    for (std::size_t word = 0; word < states.size(); ++word)
        if (!states[word].IsNew() && states[word].Due < endOfDay)
            due.push_back(static_cast<int>(word));
    std::sort(due.begin(), due.end(), [&](int a, int b) {
        const ReviewState& first = states[static_cast<std::size_t>(a)];
        const ReviewState& second = states[static_cast<std::size_t>(b)];
        if (std::floor(first.Due) != std::floor(second.Due))
            return first.Due < second.Due;
        return Retrievability(first, now) < Retrievability(second, now);
    });
    return due;
}

Outcome ScheduledRoutine(
    std::vector<LearnerWord> words, const std::vector<int>& newOrder, std::mt19937_64& random)
{
    std::vector<ReviewState> states(words.size());
    std::size_t nextNew = 0;
    for (int day = 1; day <= kDays; ++day) {
        std::vector<int> test = DueWords(states, day);
        if (test.size() > kQuestionsPerDay)
            test.resize(kQuestionsPerDay);
        while (test.size() < kQuestionsPerDay && nextNew < newOrder.size())
            test.push_back(newOrder[nextNew++]);
        const double now = SessionTime(day);
        for (int word : test) {
            const auto index = static_cast<std::size_t>(word);
            const bool right = Ask(words[index], now, random);
            states[index] = Review(states[index], right ? ReviewGrade::Good : ReviewGrade::Again, now);
        }
    }
    return OutcomeOf(words);
}

struct Spread {
    double Mean = 0;
    double Deviation = 0;
};

Spread SpreadOf(const std::vector<double>& values)
{
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0;
    for (double value : values)
        squares += (value - mean) * (value - mean);
    return {mean, values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0};
}

constexpr std::size_t kColumns = 6;
using Row = std::array<double, kColumns>;

void PrintRow(const std::string& label, const Row& row)
{
    static const char* const formats[kColumns] = {
        " %10.1f", " %10.1f", " %7.2f", " %10.1f", " %10.1f", " %7.2f"};
    std::printf("%6s", label.c_str());
    for (std::size_t column = 0; column < kColumns; ++column)
        std::printf(formats[column], row[column]);
    std::printf("\n");
}

int BookWordCount(const std::string& dataFolder)
{
    TWordPackage book;
    if (!book.LoadFromFile(dataFolder + "/word.dat"))
        return 0;
    return book.Count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dataFolder = argc > 1 ? argv[1] : VELLORA_APP_DIR "/data";
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 10;
    const int wordCount = BookWordCount(dataFolder);
    if (wordCount == 0 || seeds < 1) {
        std::fprintf(stderr, "usage: review_simulation [DATA_FOLDER [SEEDS]]; no words in %s/word.dat\n",
            dataFolder.c_str());
        return 1;
    }
    std::printf("%d words, %d days of %d questions. At the end of day %d, words recalled with p >= %.1f\n"
                "under the notebooks and under the scheduler, and words expected right under each:\n",
        wordCount, kDays, kQuestionsPerDay, kDays, kRecalled);
    std::printf("%6s %10s %10s %7s %10s %10s %7s\n", "seed", "notebooks", "scheduled", "ratio", "notebooks",
        "scheduled", "ratio");
    std::array<std::vector<double>, kColumns> columns;
    for (int seed = 1; seed <= seeds; ++seed) {
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        const std::vector<LearnerWord> learner = MakeLearner(wordCount, random);
        std::vector<int> newOrder(static_cast<std::size_t>(wordCount));
        std::iota(newOrder.begin(), newOrder.end(), 0);
        std::shuffle(newOrder.begin(), newOrder.end(), random);
        // Both routines meet the same learner, and their answers draw from one seed.
        std::mt19937_64 notebookLuck(random());
        std::mt19937_64 scheduledLuck = notebookLuck;
        const Outcome notebooks = NotebookRoutine(learner, newOrder, notebookLuck);
        const Outcome scheduled = ScheduledRoutine(learner, newOrder, scheduledLuck);
        const Row row = {static_cast<double>(notebooks.Recalled), static_cast<double>(scheduled.Recalled),
            static_cast<double>(scheduled.Recalled) / std::max(notebooks.Recalled, 1), notebooks.Expected,
            scheduled.Expected, scheduled.Expected / notebooks.Expected};
        PrintRow(std::to_string(seed), row);
        for (std::size_t column = 0; column < kColumns; ++column)
            columns[column].push_back(row[column]);
    }
    Row means, deviations;
    for (std::size_t column = 0; column < kColumns; ++column) {
        means[column] = SpreadOf(columns[column]).Mean;
        deviations[column] = SpreadOf(columns[column]).Deviation;
    }
    PrintRow("mean", means);
    PrintRow("sd", deviations);
    return 0;
}
