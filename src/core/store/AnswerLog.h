#pragma once
// The answer log (answers.log): a line for every judged or unanswered question of every
// hand-in, and for every display name the learner gives himself; only ever appended to.
// Each line carries its own checksum, so a line cut short (a crash, a copy pulled off a
// stick) is passed over whole and every other line still reads. Lines from many machines
// merge as the union of their ids.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/store/u09_BussObj_Word.h"

enum class TAnswerResult : char { Right = 'r', Wrong = 'w', Unanswered = 'u' };

struct TAnswerRecord {
    std::string Id;  // unique: the test's id and the question's place in it
    std::string Learner;
    std::string Book;       // BookId of the book asked from
    std::int32_t Item = 0;  // the word or sentence number asked about
    std::string Word;       // the tested word as the book spells it
    std::int32_t Kind = 0;  // test kind 1 to 5
    TAnswerResult Result = TAnswerResult::Unanswered;
    std::string Answer;     // what was picked or typed; empty when nothing was
    std::int64_t Time = 0;  // seconds since 1970, UTC
    std::string Test;       // shared by the questions of one hand-in
};

// The learner's display name from `Time` on.
struct TLearnerName {
    std::string Id;
    std::string Learner;
    std::string Name;
    std::int64_t Time = 0;
};

// One line each, line end included.
std::string AnswerLine(const TAnswerRecord& record);
// The same line, appended to `out`.
void AppendAnswerLine(std::string& out, const TAnswerRecord& record);
std::string NameLine(const TLearnerName& name);

// The lines of one test's answers, appended to `out`; what they share is escaped once. The
// line of question `place` is AnswerLine of {test-place, learner, book, item, word, kind,
// result, answer, time, test}, the shared fields taken from `shared`.
class TTestLines {
public:
    TTestLines(std::string& out, const TAnswerRecord& shared);
    void Add(std::int32_t place, std::int32_t item, std::string_view word, TAnswerResult result,
        std::string_view answer);

private:
    std::string& Out;
    std::string IdStart;
    std::string Owners;
    std::string Kind;
    std::string Close;
};

struct TLogReader {
    std::function<void(TAnswerRecord&&)> OnAnswer;
    std::function<void(TLearnerName&&)> OnName;
};
// Hands each whole line of `bytes` to the reader, in order, and passes over the rest. A line
// counts when it ends in a line end and its checksum holds. Returns how many bytes the whole
// lines took: where reading may go on once more has been appended.
std::size_t ReadLogLines(std::string_view bytes, const TLogReader& reader);

// A new random id: sixteen hex digits.
std::string NewLogId();
bool IsLogId(std::string_view text);
// Whether the file's last line has no line end yet; false for a missing or empty file.
bool EndsInsideLine(const std::string& path);
// The book's id: a fingerprint of its words in order, so that item numbers mean the same
// words wherever the id is the same.
std::string BookId(const TWordTexts& words);
std::string BookId(const TWordPackage& words);

// The learner's side of the log: the lines waiting for the next save.
class TAnswerLog {
public:
    // A new learner until the data folder names one.
    TAnswerLog()
        : LearnerId(NewLogId())
    {
    }

    // Made once and kept in the data folder.
    std::string LearnerId;
    bool LearnerIdSaved = false;
    // The loaded book's words as the lines spell them, and its BookId: read once a run, as
    // the first test starts or at the first hand-in.
    std::optional<TWordTexts> Words;
    std::string Book;

    void Add(const TAnswerRecord& record) { AppendAnswerLine(Waiting, record); }
    void Add(const TLearnerName& name) { Waiting += NameLine(name); }
    // The lines of a test's answers, added one by one.
    TTestLines AddTest(const TAnswerRecord& shared) { return TTestLines(Waiting, shared); }
    const std::string& Pending() const { return Waiting; }
    // The pending lines are on disk.
    void Saved()
    {
        Waiting.clear();
        LearnerIdSaved = true;
    }
    // The pending lines, taken by a save that is sure to put them on disk: Saved, as well.
    std::string TakePending()
    {
        LearnerIdSaved = true;
        return std::exchange(Waiting, {});
    }
    // Lines taken by a save that could not finish wait again, before any added since.
    void Unsaved(std::string lines, bool learnerIdSaved)
    {
        Waiting.insert(0, lines);
        LearnerIdSaved = learnerIdSaved;
    }

private:
    std::string Waiting;
};
