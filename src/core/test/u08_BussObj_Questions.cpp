/*
 * Holds one test's questions and judges the answers. BuildQuestionNumbers clears a TQuestionList2,
 * draws numbers through the scope table, wraps each one as an unanswered TQuestionItem2 and may
 * shuffle them. A picked option is judged against ItemId, and typed text against the '\'-separated
 * alternatives of AnswerText. View holds positions into Items for the result review, and its wrong
 * and unanswered counts are recomputed each time a view is built. Scope and TestType must be set
 * first, since the build reads Scope, IsSentence and IsTyped.
 */
#include "core/test/u08_BussObj_Questions.h"

#include <algorithm>

#include "core/session/u07_PubObject.h"
#include "core/base/RandomSource.h"
#include "core/store/u09_BussObj_Word.h"
#include "core/test/TestKind.h"
#include "core/test/TestScope.h"

void TQuestionItem2::ChooseOption(std::int32_t id)
{
    ChosenId = id;
    // A choice is right only when it names the asked item itself.
    Status = id == ItemId ? qsCorrect : qsWrong;
}

void TQuestionItem2::SetUserAnswer(const std::string& text)
{
    UserAnswer = text;
    // Without answer text the status stays as it was.
    if (!AnswerText.empty())
        Status = MatchesAnswer() ? qsCorrect : qsWrong;
    // Checked last so that empty input always means unanswered, even when an empty alternative
    // would match.
    if (text.empty())
        Status = qsUnanswered;
}

bool TQuestionItem2::MatchesAnswer() const
{
    const std::vector<std::string> alternatives = SplitAnswers(AnswerText);
    // Exact string equality with each alternative; no case folding or trimming happens here.
    return std::find(alternatives.begin(), alternatives.end(), UserAnswer) != alternatives.end();
}

void TQuestionItem2::SetOptions(const TIntArray& ids)
{
    Options = ids;
    // Setting options or answer text marks the question prepared, so it is filled only once.
    Prepared = true;
}

void TQuestionItem2::SetAnswerText(const std::string& text)
{
    AnswerText = text;
    Prepared = true;
}

std::vector<std::string> TQuestionItem2::SplitAnswers(const std::string& text)
{
    return SplitForms(text, '\\');
}

std::string TQuestionItem2::AnswerAlternative(const std::string& text, int i)
{
    const std::vector<std::string> alternatives = SplitAnswers(text);
    if (alternatives.empty())
        return {};
    // An out-of-range index falls back to the first alternative: for "a\b", i = 5 gives "a".
    if (i < 0 || static_cast<std::size_t>(i) >= alternatives.size())
        return alternatives.front();
    return alternatives[static_cast<std::size_t>(i)];
}

std::string TrimAnswerInput(const std::string& text) { return std::string(TrimOuterBlanks(text)); }

void TQuestionList2::Clear()
{
    Items.clear();
    View.clear();
}

void TQuestionList2::SetScope(std::uint8_t scope)
{
    Scope = scope;
    // Only Word List and notebook scopes restart at group 1; other scopes keep their GroupIndex.
    if (scope == smWordList || scope == smNoteBook)
        GroupIndex = 1;
}

void TQuestionList2::SetTestType(std::int32_t testType)
{
    TestType = testType;
    const TTestKind* kind = FindTestKind(testType);
    // An unknown test type clears AnswerIsEnglish but leaves IsTyped and IsSentence as they were.
    AnswerIsEnglish = kind && kind->AnswerIsEnglish;
    if (!kind)
        return;
    IsTyped = kind->IsTyped;
    IsSentence = kind->IsSentence;
}

void TQuestionList2::AddQuestions(const TIntArray& ids)
{
    Items.reserve(Items.size() + ids.size());
    for (std::int32_t id : ids) {
        auto item = std::make_unique<TQuestionItem2>();
        item->ItemId = id;
        // New items start unanswered, appended in the order of ids.
        item->Status = qsUnanswered;
        Items.push_back(std::move(item));
    }
}

void TQuestionList2::Shuffle()
{
    // Each round moves the item at pool index RandomInt(size) across and removes it from the pool,
    // so the loop runs once per item.
    std::vector<std::unique_ptr<TQuestionItem2>> pool = std::move(Items);
    // A moved-from vector is valid but unspecified, so it is cleared before reuse.
    Items.clear();
    Items.reserve(pool.size());
    while (!pool.empty()) {
        const auto k = static_cast<std::size_t>(RandomInt(static_cast<std::int32_t>(pool.size())));
        Items.push_back(std::move(pool[k]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

std::int32_t TQuestionList2::Count() const { return static_cast<std::int32_t>(Items.size()); }

TQuestionItem2* TQuestionList2::Item(std::int32_t i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return Items[static_cast<std::size_t>(i)].get();
}

TQuestionItem2* TQuestionList2::ViewItem(std::int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= View.size())
        return nullptr;
    // A view position is mapped through Item, so a position outside Items also gives nullptr.
    return Item(View[static_cast<std::size_t>(i)]);
}

void TQuestionList2::BuildFullView()
{
    View.clear();
    for (std::int32_t i = 0; i < Count(); ++i)
        View.push_back(i);
    RecountView();
}

void TQuestionList2::BuildWrongView()
{
    View.clear();
    // Both wrong and unanswered questions go into this view.
    for (std::int32_t i = 0; i < Count(); ++i)
        if (Items[static_cast<std::size_t>(i)]->Status != qsCorrect)
            View.push_back(i);
    RecountView();
}

void TQuestionList2::RecountView()
{
    // Counts cover only the items in the current view, not the whole list.
    WrongCount = 0;
    UnansweredCount = 0;
    for (std::int32_t position : View) {
        const std::uint8_t status = Items[static_cast<std::size_t>(position)]->Status;
        if (status == qsWrong)
            ++WrongCount;
        else if (status == qsUnanswered)
            ++UnansweredCount;
    }
}

namespace {

constexpr std::int32_t cChoiceCount = 4;

}  // namespace

void BuildQuestionNumbers(TQuestionList2& questions, const TQuestionSource& source)
{
    questions.Clear();
    const TScopeKind* scope = FindScopeKind(questions.Scope);
    const bool grouped = scope && scope->HasGroups;
    // Grouped scopes use at least group 1; the whole book passes GroupNumber through, and its
    // Numbers ignores it.
    const std::int32_t group = grouped ? std::max(source.GroupNumber, 1) : source.GroupNumber;
    TIntArray ids;
    if (scope)
        ids = scope->Numbers(questions.IsSentence, source, group);
    // A choice test needs four words to offer as options; a typed test or an empty draw skips the
    // check, and nothing is added when it throws.
    if (!ids.empty() && !questions.IsTyped && gWordPackage->Count() < cChoiceCount)
        throw EQuestionBuildError("单词书中的单词少于4个，无法给出4个选项。");
    questions.AddQuestions(ids);
    // Only grouped scopes are shuffled; the whole book already comes as a random selection.
    if (grouped && source.RandomOrder)
        questions.Shuffle();
    questions.GroupIndex = group;
}
