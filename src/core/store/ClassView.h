#pragma once
// What the teacher sees of a class, built from rows a database hands over in a fixed order:
// each learner's tests per week, score trend and words due, and the class's most-missed
// words with the wrong answers given most often. Equal records give an equal view.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ReviewScheduler.h"
#include "core/store/AnswerLog.h"

inline constexpr int cViewWeeks = 8;
inline constexpr int cMissedWordsShown = 20;
inline constexpr int cWrongAnswersShown = 3;

// Weeks since 1970, each from Monday 00:00 UTC.
std::int64_t WeekOf(std::int64_t time);

struct TLearnerRow {
    std::string Learner;
    std::string Name;                  // the latest display name; the id while there is none
    std::vector<int> TestsPerWeek;     // the view's weeks, oldest first
    std::vector<double> ScorePerWeek;  // mean score 0-100 of the week's tests; -1 without tests
    int WordsDue = 0;                  // words the review schedule asks for by the view's moment

    bool operator==(const TLearnerRow&) const = default;
};

struct TMissedWord {
    std::string Word;
    int Misses = 0;
    int Learners = 0;                                       // how many learners missed it
    std::vector<std::pair<std::string, int>> WrongAnswers;  // most frequent first

    bool operator==(const TMissedWord&) const = default;
};

struct TClassView {
    std::int64_t LastWeek = 0;          // the week of the view's moment
    std::vector<TLearnerRow> Learners;  // by name, then id
    std::vector<TMissedWord> Missed;    // most missed first, then by word

    bool operator==(const TClassView&) const = default;
};

// One handed-in test of a learner.
struct THandedInTest {
    std::string Learner;
    std::int64_t Time = 0;
    int Right = 0;
    int Total = 0;
};

class TClassViewBuilder {
public:
    // `now` in seconds since 1970: the last week shown and the moment words fall due.
    explicit TClassViewBuilder(std::int64_t now);

    void AddLearner(const std::string& learner);
    // The name with the latest time wins, then the greatest id: any order gives the same name.
    void AddName(const TLearnerName& name);
    void AddTest(const THandedInTest& test);
    // A learner's answers by learner, word, time and id, so one word's reviews replay in order.
    void AddReview(
        const std::string& learner, const std::string& word, std::int64_t time, TAnswerResult result);
    // The words by misses, most first; the wrong answers of those words in any order.
    void AddMissed(const std::string& word, int misses, int learners);
    void AddWrongAnswer(const std::string& word, const std::string& answer, int count);

    TClassView Finish();

private:
    struct TLearnerSums {
        TLearnerName Name;
        std::vector<int> Tests = std::vector<int>(cViewWeeks);
        std::vector<double> ScoreSums = std::vector<double>(cViewWeeks);
        int WordsDue = 0;
    };
    // The word under replay.
    struct TReplay {
        std::string Learner;
        std::string Word;
        ReviewState State;
    };
    void EndReplay();

    std::int64_t Now;
    std::map<std::string, TLearnerSums> Sums;
    TReplay Replay;
    std::vector<TMissedWord> Missed;
};

// The view as CSV (RFC 4180, UTF-8): one row per learner, and one per missed word.
std::string LearnersCsv(const TClassView& view);
std::string MissedWordsCsv(const TClassView& view);
