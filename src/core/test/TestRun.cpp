/*
 * Holds the arithmetic and the state of one test run. TPages turns an item count into 1-based
 * pages, and ScoreOf and FormatTime give the hand-in score and the clock text. A TTestRun is used
 * in order: Begin resets the question list, PrepareScope fills defaults and counts groups,
 * ChooseWordList and CorrectGroup push corrections back to the entries, and Start builds the
 * questions and pages them by the kind. TurnTo, Tick and HandIn then follow the learner until the
 * test is handed in.
 */
#include "core/test/TestRun.h"

#include <algorithm>
#include <limits>

#include "core/session/u07_PubObject.h"

namespace {

constexpr std::int32_t cWholeBookDefaultCount = 40;

}  // namespace

void TPages::Setup(std::int32_t itemCount, std::int32_t perPage)
{
    FCurrent = 1;
    FItemCount = itemCount;
    FPerPage = std::max(perPage, 1);
    // Rounds up: 10 items at 4 per page give 2 + 1 = 3 pages, and 0 items give 0 pages.
    FCount = itemCount / FPerPage + (itemCount % FPerPage ? 1 : 0);
}

TTestScore ScoreOf(const TQuestionList2& questions)
{
    TTestScore score;
    // Only wrong and unanswered are counted; Right is what remains of Total, so any other status
    // counts as right.
    for (const auto& item : questions.Items) {
        if (item->Status == qsWrong)
            ++score.Wrong;
        else if (item->Status == qsUnanswered)
            ++score.Unanswered;
    }
    score.Total = questions.Count();
    score.Right = score.Total - score.Wrong - score.Unanswered;
    if (score.Total > 0)
        score.Score = static_cast<std::int32_t>(std::int64_t{score.Right} * 100 / score.Total);
    return score;
}

std::string ScoreLine(const std::string& scopeText, const TTestScore& score)
{
    return scopeText + " 共" + std::to_string(score.Total) + "题 答对" + std::to_string(score.Right) +
           "题 答错" + std::to_string(score.Wrong + score.Unanswered) + "题 成绩" +
           std::to_string(score.Score);
}

std::string FormatTime(std::int32_t seconds)
{
    // 125 seconds give minutes "02", then "0 2 ", and the result "0 2  :  0 5"; 100 minutes or
    // more give three digit groups.
    std::string minutes = std::to_string(seconds / 60);
    if (minutes.size() < 2)
        minutes.insert(0, 1, '0');
    std::string text;
    for (const char digit : minutes)
        text += std::string{digit, ' '};
    const std::int32_t rest = seconds % 60;
    return text + " :  " + std::to_string(rest / 10) + ' ' + std::to_string(rest % 10);
}

void TTestRun::Begin(std::uint8_t scope, std::int32_t testType)
{
    RandomOrder = false;
    // Only the question list and RandomOrder are reset; QuestionCount and the list and notebook
    // indexes stay as the screen set them.
    FQuestions = TQuestionList2();
    FQuestions.SetScope(scope);
    FQuestions.SetTestType(testType);
}

const TTestKind* TTestRun::Kind() const { return FindTestKind(FQuestions.TestType); }

const TScopeKind* TTestRun::Scope() const { return FindScopeKind(FQuestions.Scope); }

bool TTestRun::HasWordList() const
{
    const TScopeKind* scope = Scope();
    return scope && scope->HasWordList;
}

bool TTestRun::HasGroups() const
{
    const TScopeKind* scope = Scope();
    return scope && scope->HasGroups;
}

TQuestionSource TTestRun::Source() const
{
    TQuestionSource source;
    source.QuestionCount = QuestionCount;
    source.GroupNumber = FQuestions.GroupIndex;
    source.WordListIndex = WordListIndex;
    source.NoteBookIndex = NoteBookIndex;
    source.RandomOrder = RandomOrder;
    return source;
}

void TTestRun::PrepareScope()
{
    // 40 applies only while no count was set; a count the learner chose survives later calls.
    if (FQuestions.Scope == smWholeBook && QuestionCount == 0)
        QuestionCount = cWholeBookDefaultCount;
    // With groups, the count comes from the scope's item count for the current source, so the word
    // list or notebook must be set first.
    if (!HasGroups())
        RandomOrder = false;
    else
        FGroupCount = GroupCountOf(Scope()->ItemCount(FQuestions.IsSentence, Source()));
}

std::string TTestRun::Caption() const
{
    const TScopeKind* scope = Scope();
    return scope ? scope->Caption(FQuestions.IsSentence, Source()) : std::string();
}

std::optional<std::int64_t> TTestRun::ChooseWordList(std::int64_t typed)
{
    const TWordList& lists = FQuestions.IsSentence ? *gWordListSen : *gWordList;
    const std::int64_t listCount = lists.Count();
    // Typed 0 or less asks for 1 and typed past the last list asks for the last, the caller shows
    // that number, and the next call accepts it. With no lists at all, any positive number is
    // taken.
    if (typed <= 0)
        return 1;
    if (typed > listCount && listCount > 0)
        return listCount;
    // A number beyond the 32-bit range is clamped to its maximum before it is stored.
    WordListIndex =
        static_cast<std::int32_t>(std::min<std::int64_t>(typed, std::numeric_limits<std::int32_t>::max()));
    FGroupCount = GroupCountOf(WordListItemCount(FQuestions.IsSentence, WordListIndex));
    return std::nullopt;
}

std::optional<std::int64_t> TTestRun::CorrectGroup(std::int64_t typed) const
{
    // Group 1 stays allowed when there is no group, so the correction settles.
    const std::int64_t lastGroup = std::max(FGroupCount, 1);
    if (typed <= 0)
        return 1;
    if (typed > lastGroup)
        return lastGroup;
    return std::nullopt;
}

bool TTestRun::ChosenWordListIsEmpty() const
{
    const TWordList& lists = FQuestions.IsSentence ? *gWordListSen : *gWordList;
    return HasWordList() && WordListIndex >= 1 && WordListIndex <= lists.Count() &&
           WordListItemCount(FQuestions.IsSentence, WordListIndex) == 0;
}

void TTestRun::Start(std::int64_t typedGroup)
{
    TQuestionSource source = Source();
    // The typed group is clamped to at least 1 and to the 32-bit range here, so CorrectGroup's
    // upper bound is not applied.
    source.GroupNumber = HasGroups() ? static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                           typedGroup, 1, std::numeric_limits<std::int32_t>::max()))
                                     : 0;
    BuildQuestionNumbers(FQuestions, source);
    // After a start QuestionCount holds the number actually built, which can be fewer than were
    // asked.
    QuestionCount = FQuestions.Count();
    const TTestKind* kind = Kind();
    // An unknown kind pages one question at a time.
    Pages.Setup(QuestionCount, kind ? kind->QuestionsPerPage : 1);
    Seconds = 0;
}

TPageTurn TTestRun::TurnTo(std::int32_t page)
{
    // Only the page right after the last asks for the hand-in; any other number is passed to Show
    // unchanged.
    if (page == Pages.Count() + 1)
        return TPageTurn::AskHandIn;
    Pages.Show(page);
    return TPageTurn::Shown;
}

void TTestRun::HandIn() { FQuestions.ElapsedSeconds = Seconds; }

std::string TTestRun::ScopeText() const
{
    const TScopeKind* scope = Scope();
    return scope ? scope->Describe(FQuestions.IsSentence, Source(), FQuestions.GroupIndex) : std::string();
}
