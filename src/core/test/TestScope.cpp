/*
 * Describes each test scope as one table row of functions (caption, history text, item count and
 * question numbers), so callers find a scope by its number through FindScopeKind and call its row
 * instead of branching on the scope. The helpers choose the global word or sentence store by
 * isSentence. GroupOffset and GroupOf cut Word List, notebook and review-set contents into groups
 * of gGroupSize. Numbers past the store are dropped, so every returned number names a stored item.
 * The review set is worked out again from the current day on each call, so its count and groups
 * follow the date rather than a saved list.
 */
#include "core/test/TestScope.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/DayClock.h"
#include "core/test/ReviewSet.h"

namespace {

std::int32_t StoreCount(bool isSentence)
{
    // The upper bound that every returned number is checked against.
    return isSentence ? gSentenceList->Count() : gWordPackage->Count();
}

// Where group `group` starts; a group past every possible member starts past them all.
std::int32_t GroupOffset(std::int32_t group)
{
    // Worked out in 64 bits and capped at the int32 maximum, so a large group number cannot wrap;
    // with gGroupSize 20, group 1 starts at 0 and group 3 starts at 40.
    const std::int64_t offset = std::int64_t{gGroupSize} * (std::int64_t{group} - 1);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(offset, std::numeric_limits<std::int32_t>::max()));
}

// Built by joining, never by substitution: a notebook's name is the learner's text.
std::string GroupText(std::int32_t group) { return " 第" + std::to_string(group) + "组"; }

// The Word List entry, or nullptr for an index outside the lists: past the end the store
// would give whichever entry was asked for last.
const TWordListItem* WordListEntry(bool isSentence, std::int32_t wordListIndex)
{
    TWordList& lists = isSentence ? *gWordListSen : *gWordList;
    // Word List indices are 1-based, so the valid range is 1..Count and the item sits at index -
    // 1.
    if (wordListIndex < 1 || wordListIndex > lists.Count())
        return nullptr;
    return &lists.GetItem(wordListIndex - 1);
}

const TNoteBook2* NoteBookOf(bool isSentence, std::int32_t noteBookIndex)
{
    // Callers treat a nullptr notebook as one with no members, no name and no short name.
    const TNoteBookList2& noteBooks = isSentence ? *gSentenceNoteBooks : *gWordNoteBooks;
    return noteBooks.GetNoteBook(noteBookIndex);
}

// The notebook's members that name an item of the store, in notebook order.
TIntArray NoteBookMembersInBook(bool isSentence, std::int32_t noteBookIndex)
{
    TIntArray members;
    if (const TNoteBook2* noteBook = NoteBookOf(isSentence, noteBookIndex))
        noteBook->GetRange(0, noteBook->Count(), members);
    const std::int32_t storeCount = StoreCount(isSentence);
    // Order is kept and only out-of-range members go: members {3, 0, 120} in a 100-item store
    // leave {3}.
    std::erase_if(members, [storeCount](std::int32_t id) { return id < 1 || id > storeCount; });
    return members;
}

TIntArray WholeBookNumbers(bool isSentence, const TQuestionSource& source, std::int32_t)
{
    TIntArray ids;
    // The group argument is unused here: the whole book is a random selection of QuestionCount
    // numbers, and a count below 1 gives none.
    if (source.QuestionCount < 1)
        return ids;
    if (isSentence)
        gSentenceList->RandomSelection(source.QuestionCount, ids);
    else
        gWordPackage->RandomSelection(source.QuestionCount, ids);
    return ids;
}

TIntArray WordListNumbers(bool isSentence, const TQuestionSource& source, std::int32_t group)
{
    TIntArray ids;
    // An unknown Word List gives no numbers; otherwise the entry supplies up to gGroupSize numbers
    // from the group's offset.
    if (const TWordListItem* entry = WordListEntry(isSentence, source.WordListIndex))
        entry->GetGroup(GroupOffset(group), gGroupSize, ids);
    const std::int32_t storeCount = StoreCount(isSentence);
    // Numbers past the store's end are dropped, matching WordListItemCount, which also cuts the
    // range at the store.
    std::erase_if(ids, [storeCount](std::int32_t id) { return id > storeCount; });
    return ids;
}

// Group `group` of the members.
TIntArray GroupOf(const TIntArray& members, std::int32_t group)
{
    // Both ends are clamped to the member count, so a group past the end is empty and the last
    // group holds the remainder: 45 members in groups of 20 give group 3 as positions 40..44.
    const std::size_t first =
        std::min<std::size_t>(static_cast<std::size_t>(GroupOffset(group)), members.size());
    const std::size_t last =
        std::min<std::size_t>(first + static_cast<std::size_t>(gGroupSize), members.size());
    return TIntArray(members.begin() + static_cast<std::ptrdiff_t>(first),
        members.begin() + static_cast<std::ptrdiff_t>(last));
}

TIntArray NoteBookNumbers(bool isSentence, const TQuestionSource& source, std::int32_t group)
{
    return GroupOf(NoteBookMembersInBook(isSentence, source.NoteBookIndex), group);
}

std::string NoteBookName(bool isSentence, const TQuestionSource& source)
{
    const TNoteBook2* noteBook = NoteBookOf(isSentence, source.NoteBookIndex);
    return noteBook ? noteBook->Name : std::string();
}

std::string NoteBookText(bool isSentence, const TQuestionSource& source, std::int32_t group)
{
    const TNoteBook2* noteBook = NoteBookOf(isSentence, source.NoteBookIndex);
    // With no notebook the text is the group part alone.
    return (noteBook ? noteBook->ShortName : std::string()) + GroupText(group);
}

std::string WholeBookCaption(bool, const TQuestionSource&) { return "全书单词随机抽查"; }

std::string WholeBookText(bool, const TQuestionSource&, std::int32_t) { return "全书随机抽查"; }

// The whole store is counted, since the whole book draws from all of it.
std::int64_t WholeBookItems(bool isSentence, const TQuestionSource&) { return StoreCount(isSentence); }

std::string WordListCaption(bool, const TQuestionSource&) { return "按Word List考察"; }

std::string WordListText(bool, const TQuestionSource& source, std::int32_t group)
{
    return "WL" + std::to_string(source.WordListIndex) + GroupText(group);
}

std::int64_t WordListItems(bool isSentence, const TQuestionSource& source)
{
    return WordListItemCount(isSentence, source.WordListIndex);
}

std::int64_t NoteBookItems(bool isSentence, const TQuestionSource& source)
{
    return NoteBookItemCount(isSentence, source.NoteBookIndex);
}

std::string ReviewSetName(bool, const TQuestionSource&) { return cReviewSetName; }

// Each test takes the words due at its start: a group number would name no fixed set.
std::string ReviewSetText(bool, const TQuestionSource&, std::int32_t) { return cReviewSetName; }

std::int64_t ReviewSetItems(bool isSentence, const TQuestionSource&)
{
    // Recomputed for NowDayCount() at each call, so the count follows the day it is asked on.
    return static_cast<std::int64_t>(ReviewSetNumbers(isSentence, NowDayCount()).size());
}

TIntArray ReviewSetGroup(bool isSentence, const TQuestionSource&, std::int32_t group)
{
    // The group is cut from the set computed for today at this call.
    return GroupOf(ReviewSetNumbers(isSentence, NowDayCount()), group);
}

// Fields follow TScopeKind's order: scope number, offered name, Word List picked, grouped, then
// caption, describe, count and numbers functions. Only the Word List row asks for a Word List, and
// only the whole book is drawn without groups.
const std::array<TScopeKind, 4> cScopeKinds{{
    {smWholeBook, "全书随机抽查", false, false, WholeBookCaption, WholeBookText, WholeBookItems,
        WholeBookNumbers},
    {smWordList, "按Word List考察", true, true, WordListCaption, WordListText, WordListItems,
        WordListNumbers},
    {smNoteBook, "按笔记本考察", false, true, NoteBookName, NoteBookText, NoteBookItems, NoteBookNumbers},
    {smReviewSet, cReviewSetName, false, true, ReviewSetName, ReviewSetText, ReviewSetItems, ReviewSetGroup},
}};

}  // namespace

std::span<const TScopeKind> ScopeKinds() { return cScopeKinds; }

const TScopeKind* FindScopeKind(std::uint8_t scope)
{
    // Linear search over the four rows; the first row with the number wins.
    for (const TScopeKind& kind : cScopeKinds)
        if (kind.Scope == scope)
            return &kind;
    return nullptr;
}

std::int32_t GroupCountOf(std::int64_t itemCount)
{
    // Zero or negative counts give no groups.
    if (itemCount <= 0)
        return 0;
    // Ceiling division: 45 items with gGroupSize 20 give (45 + 19) / 20 = 3 groups.
    return static_cast<std::int32_t>((itemCount + gGroupSize - 1) / gGroupSize);
}

std::int64_t WordListItemCount(bool isSentence, std::int32_t wordListIndex)
{
    const TWordListItem* entry = WordListEntry(isSentence, wordListIndex);
    if (!entry)
        return 0;
    // As the groups run: from 1 at the lowest.
    const std::int64_t first = std::max(entry->GetBegin(), 1);
    // The range is clipped to 1..store count: 95..130 over 100 items counts 100 - 95 + 1 = 6, and
    // 120..130 gives -19, which the max turns into 0.
    const std::int64_t last = std::min<std::int64_t>(entry->GetEnd(), StoreCount(isSentence));
    return std::max<std::int64_t>(last - first + 1, 0);
}

std::int32_t NoteBookItemCount(bool isSentence, std::int32_t noteBookIndex)
{
    // Filtered the same way NoteBookNumbers is, so the group count matches the groups actually
    // drawn.
    return static_cast<std::int32_t>(NoteBookMembersInBook(isSentence, noteBookIndex).size());
}
