#include "core/test/u08_BussObj_Questions.h"

#include <algorithm>
#include <limits>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/RandomSource.h"
#include "core/store/u09_BussObj_Word.h"

void TQuestionItem2::ChooseOption(std::int32_t id)
{
    ChosenId = id;
    Status = id == ItemId ? qsCorrect : qsWrong;
}

void TQuestionItem2::SetUserAnswer(const std::string& text)
{
    UserAnswer = text;
    if (!AnswerText.empty())
        Status = MatchesAnswer() ? qsCorrect : qsWrong;
    if (text.empty())
        Status = qsUnanswered;
}

bool TQuestionItem2::MatchesAnswer() const
{
    const std::vector<std::string> alternatives = SplitAnswers(AnswerText);
    return std::find(alternatives.begin(), alternatives.end(), UserAnswer) != alternatives.end();
}

void TQuestionItem2::SetOptions(const TIntArray& ids)
{
    Options = ids;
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
    if (scope == smWordList || scope == smNoteBook)
        GroupIndex = 1;
}

void TQuestionList2::SetTestType(std::int32_t testType)
{
    TestType = testType;
    AnswerIsEnglish = testType == 2 || testType == 4 || testType == 5;
    if (testType < 1 || testType > 5)
        return;
    IsTyped = testType == 4 || testType == 5;
    IsSentence = testType == 5;
}

void TQuestionList2::AddQuestions(const TIntArray& ids)
{
    Items.reserve(Items.size() + ids.size());
    for (std::int32_t id : ids) {
        auto item = std::make_unique<TQuestionItem2>();
        item->ItemId = id;
        item->Status = qsUnanswered;
        Items.push_back(std::move(item));
    }
}

void TQuestionList2::Shuffle()
{
    std::vector<std::unique_ptr<TQuestionItem2>> pool = std::move(Items);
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
    for (std::int32_t i = 0; i < Count(); ++i)
        if (Items[static_cast<std::size_t>(i)]->Status != qsCorrect)
            View.push_back(i);
    RecountView();
}

void TQuestionList2::RecountView()
{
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

TIntArray WholeBookNumbers(bool isSentence, std::int32_t count)
{
    TIntArray ids;
    if (count < 1)
        return ids;
    if (isSentence)
        gSentenceList->RandomSelection(count, ids);
    else
        gWordPackage->RandomSelection(count, ids);
    return ids;
}

// Where group `group` starts; a group past every possible member starts past them all.
std::int32_t GroupOffset(std::int32_t group)
{
    const std::int64_t offset = std::int64_t{gGroupSize} * (std::int64_t{group} - 1);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(offset, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t StoreCount(bool isSentence)
{
    return isSentence ? gSentenceList->Count() : gWordPackage->Count();
}

// The Word List entry, or nullptr for an index outside the lists: past the end the store
// would give whichever entry was asked for last.
const TWordListItem* WordListEntry(bool isSentence, std::int32_t wordListIndex)
{
    TWordList& lists = isSentence ? *gWordListSen : *gWordList;
    if (wordListIndex < 1 || wordListIndex > lists.Count())
        return nullptr;
    return &lists.GetItem(wordListIndex - 1);
}

TIntArray WordListNumbers(bool isSentence, std::int32_t wordListIndex, std::int32_t group)
{
    TIntArray ids;
    if (const TWordListItem* entry = WordListEntry(isSentence, wordListIndex))
        entry->GetGroup(GroupOffset(group), gGroupSize, ids);
    const std::int32_t storeCount = StoreCount(isSentence);
    std::erase_if(ids, [storeCount](std::int32_t id) { return id > storeCount; });
    return ids;
}

// The notebook's members that name an item of the store, in notebook order.
TIntArray NoteBookMembersInBook(bool isSentence, std::int32_t noteBookIndex)
{
    TIntArray members;
    const TNoteBookList2& noteBooks = isSentence ? *gSentenceNoteBooks : *gWordNoteBooks;
    if (const TNoteBook2* noteBook = noteBooks.GetNoteBook(noteBookIndex))
        noteBook->GetRange(0, noteBook->Count(), members);
    const std::int32_t storeCount = StoreCount(isSentence);
    std::erase_if(members, [storeCount](std::int32_t id) { return id < 1 || id > storeCount; });
    return members;
}

TIntArray NoteBookNumbers(bool isSentence, std::int32_t noteBookIndex, std::int32_t group)
{
    const TIntArray members = NoteBookMembersInBook(isSentence, noteBookIndex);
    const std::size_t first =
        std::min<std::size_t>(static_cast<std::size_t>(GroupOffset(group)), members.size());
    const std::size_t last =
        std::min<std::size_t>(first + static_cast<std::size_t>(gGroupSize), members.size());
    return TIntArray(members.begin() + static_cast<std::ptrdiff_t>(first),
        members.begin() + static_cast<std::ptrdiff_t>(last));
}

}  // namespace

void BuildQuestionNumbers(TQuestionList2& questions, const TQuestionSource& source)
{
    questions.Clear();
    const bool grouped = questions.Scope == smWordList || questions.Scope == smNoteBook;
    const std::int32_t group = grouped ? std::max(source.GroupNumber, 1) : source.GroupNumber;
    TIntArray ids;
    if (questions.Scope == smWholeBook)
        ids = WholeBookNumbers(questions.IsSentence, source.QuestionCount);
    else if (questions.Scope == smWordList)
        ids = WordListNumbers(questions.IsSentence, source.WordListIndex, group);
    else if (questions.Scope == smNoteBook)
        ids = NoteBookNumbers(questions.IsSentence, source.NoteBookIndex, group);
    if (!ids.empty() && !questions.IsTyped && gWordPackage->Count() < cChoiceCount)
        throw EQuestionBuildError("单词书中的单词少于4个，无法给出4个选项。");
    questions.AddQuestions(ids);
    if (grouped && source.RandomOrder)
        questions.Shuffle();
    questions.GroupIndex = group;
}

std::int64_t WordListItemCount(bool isSentence, std::int32_t wordListIndex)
{
    const TWordListItem* entry = WordListEntry(isSentence, wordListIndex);
    if (!entry)
        return 0;
    // As the groups run: from 1 at the lowest.
    const std::int64_t first = std::max(entry->GetBegin(), 1);
    const std::int64_t last = std::min<std::int64_t>(entry->GetEnd(), StoreCount(isSentence));
    return std::max<std::int64_t>(last - first + 1, 0);
}

std::int32_t NoteBookItemCount(bool isSentence, std::int32_t noteBookIndex)
{
    return static_cast<std::int32_t>(NoteBookMembersInBook(isSentence, noteBookIndex).size());
}
