#pragma once
// One run of a test window, between the learner and the stores: the scope and its
// corrections, the questions, the pages, the clock, and the texts of the hand-in. The
// windows show it and pass the learner's input on; nothing here waits for anything.
#include <cstdint>
#include <optional>
#include <string>

#include "core/test/TestKind.h"
#include "core/test/TestScope.h"
#include "core/test/u08_BussObj_Questions.h"

// Items shown a page at a time, pages counted from 1.
class TPages {
public:
    // Page 1 of as many pages as `itemCount` needs; a `perPage` of 0 counts as 1.
    void Setup(std::int32_t itemCount, std::int32_t perPage);
    void Show(std::int32_t page) { FCurrent = page; }

    std::int32_t Current() const { return FCurrent; }
    std::int32_t Count() const { return FCount; }
    std::int32_t PerPage() const { return FPerPage; }
    std::int32_t ItemCount() const { return FItemCount; }
    // The 0-based position of the current page's first item.
    std::int32_t FirstItem() const { return (FCurrent - 1) * FPerPage; }

private:
    std::int32_t FCurrent = 0;
    std::int32_t FCount = 0;
    std::int32_t FPerPage = 0;
    std::int32_t FItemCount = 0;
};

// What asking for a page comes to: the page after the last one asks to hand the test in.
enum class TPageTurn { Shown, AskHandIn };

// A handed-in test counted. The score is right × 100 div total, 0 without questions.
struct TTestScore {
    std::int32_t Total = 0;
    std::int32_t Right = 0;
    std::int32_t Wrong = 0;
    std::int32_t Unanswered = 0;
    std::int32_t Score = 0;
};
TTestScore ScoreOf(const TQuestionList2& questions);
// "<scope> 共8题 答对5题 答错3题 成绩62": an unanswered question counts as wrong here.
std::string ScoreLine(const std::string& scopeText, const TTestScore& score);

// The clock: "0 0  :  0 0" for zero, every minute digit followed by a blank.
std::string FormatTime(std::int32_t seconds);

class TTestRun {
public:
    // Set by the screen that opens the run, by scope.
    std::int32_t QuestionCount = 0;  // whole book: how many to draw; after a start, how many were
    std::int32_t WordListIndex = 0;  // 1-based
    std::int32_t NoteBookIndex = 0;  // 0-based
    bool RandomOrder = false;        // shuffle the group
    std::int32_t Seconds = 0;        // counted by the window's clock while the test runs
    TPages Pages;

    // A run of kind `testType` over `scope`, on a question list of its own.
    void Begin(std::uint8_t scope, std::int32_t testType);
    TQuestionList2& Questions() { return FQuestions; }
    const TQuestionList2& Questions() const { return FQuestions; }
    // nullptr for a kind or a scope the tables do not know.
    const TTestKind* Kind() const;
    const TScopeKind* Scope() const;
    bool HasWordList() const;
    bool HasGroups() const;

    // Ready for a start, at the beginning and after every hand-in: the whole book's count
    // defaults to 40 and is never shuffled; a notebook's groups are counted.
    void PrepareScope();
    // The caption over the inputs; empty when there is nothing to say.
    std::string Caption() const;
    std::int32_t GroupCount() const { return FGroupCount; }
    // Takes the Word List typed; when it is out of range, the number the entry must show
    // instead, which is taken when it comes back.
    std::optional<std::int64_t> ChooseWordList(std::int64_t typed);
    // The number the group entry must show instead of `typed`, when that is out of range.
    std::optional<std::int64_t> CorrectGroup(std::int64_t typed) const;
    // A Word List of the lists is chosen, and it names no item of the store.
    bool ChosenWordListIsEmpty() const;

    // Builds the questions of the group typed (ignored without groups), pages them by the
    // kind and sets the clock to 0. Throws EQuestionBuildError when the book cannot make them.
    void Start(std::int64_t typedGroup);
    TPageTurn TurnTo(std::int32_t page);
    void Tick() { ++Seconds; }
    std::string ClockText() const { return FormatTime(Seconds); }
    // Stops counting: the time goes into the questions.
    void HandIn();
    // The scope text of the history record and the score line.
    std::string ScopeText() const;

private:
    TQuestionSource Source() const;

    TQuestionList2 FQuestions;
    std::int32_t FGroupCount = 0;
};
