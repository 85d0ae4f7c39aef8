/*
 * Keeps notebooks of word items in an XML package and maps word numbers to their sentence numbers.
 * TTextKeyIndex counts texts: small canonical decimals go to a dense array indexed by value, and
 * all other texts go to a map whose key may be case-folded. TNoteBook2 keeps its items as text and
 * counts its members in such an index, which is rebuilt lazily whenever IndexValid is false.
 * TPendingTextList lets a notebook or the cross table defer base64 decoding until the items are
 * first used. TNoteBookList2 rebuilds the notebooks from child elements after a load and writes
 * them back before a save. TWordSenCross keeps comma-joined sentence lists per word key and caches
 * the lists parsed into one flat number array.
 */
#include "core/store/u08_BussObj.h"

#include <algorithm>
#include <limits>

#include "core/store/u09_BussObj_Sentence.h"

namespace {

// Numbers up to this size are counted in the array.
constexpr std::int32_t cLargestArrayNumber = (1 << 22) - 1;

// The value of a decimal written without sign, blanks or leading zeros, when
// small enough for the array; -1 otherwise.
std::int32_t CanonicalNumber(std::string_view text)
{
    const std::size_t size = text.size();
    // One to seven characters; the empty text wraps round to a large size.
    if (size - 1 >= 7 || (text[0] == '0' && size > 1))
        return -1;
    // For example, "42" gives 42, while "042", "" and "5000000" give -1. Seven digits can exceed
    // cLargestArrayNumber, so the final range check is still needed. Texts that give -1 are
    // counted in the map, so "7" and "007" stay separate keys.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The subtraction is done unsigned, so a character below '0' wraps to a large value and
        // fails the `digit > 9` test just like one above '9'.
        const std::uint32_t digit = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) - '0';
        if (digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value <= static_cast<std::uint32_t>(cLargestArrayNumber) ? static_cast<std::int32_t>(value) : -1;
}

// Digits and commas only, the way the index writes a word's sentences: nothing
// quoted, no line break, so the pieces are just the runs between commas.
bool IsPlainNumberList(std::string_view text)
{
    // The empty text counts as a plain list.
    for (const char c : text)
        if ((c < '0' || c > '9') && c != ',')
            return false;
    return true;
}

// The numbers of a plain list, each run between commas read as ParseInteger reads it, in one
// pass; false, appending nothing, for any other list.
bool AppendPlainNumbers(std::string_view text, TIntArray& numbers)
{
    // Empty runs push nothing, because inNumber is still false at their comma. A run past the
    // 32-bit maximum is stored as 0. For example, "12,,3" appends 12 and 3, and "3000000000"
    // appends 0.
    constexpr std::int64_t cTooLarge = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const std::size_t before = numbers.size();
    std::int64_t value = 0;
    bool inNumber = false;
    const auto endNumber = [&] {
        if (inNumber)
            numbers.push_back(value < cTooLarge ? static_cast<std::int32_t>(value) : 0);
        value = 0;
        inNumber = false;
    };
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Capping at cTooLarge keeps `value * 10 + 9` far below the 64-bit limit, whatever the
            // length of the run.
            value = std::min(value * 10 + (c - '0'), cTooLarge);
            inNumber = true;
        } else if (c == ',') {
            endNumber();
        } else {
            // Shrinking back to the size on entry undoes the numbers already appended from this
            // text.
            numbers.resize(before);
            return false;
        }
    }
    endNumber();
    return true;
}

// Empty pieces are skipped. For example, "1,,2," yields "1" and "2".
template <typename TAppend> void ForEachPieceBetweenCommas(std::string_view text, TAppend append)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        if (comma > start)
            append(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// A member that is not a number, or below 0, names no item: 0. Callers reach an item by
// number - 1, which the lowest 32-bit number does not have.
std::int32_t NumberOf(const std::string& member) { return std::max(ParseInteger(member).value_or(0), 0); }

// A member's text: the entry itself, or a number's decimal.
const std::string& MemberText(const std::string& entry) { return entry; }
// With the two overloads, AddEach can store an entry either as the text itself or as the decimal
// of a number.
std::string MemberText(std::int32_t number) { return FormatInteger(number); }

// Four notebooks belong to the learner, followed by the three automatic ones named below.
constexpr int cNoteBookCount = 7;

struct TNoteBookNames {
    const char* Name;
    const char* ShortName;
};
// The error, passed and untested notebooks after the learner's four.
constexpr TNoteBookNames cAutoNoteBookNames[] = {
    {"错误词汇本", "错词本"},
    {"过关词汇本", "过关本"},
    {"未考词汇本", "未考本"},
};

}  // namespace

// Any earlier pending text is dropped first. When the element has no parsed text, the call returns
// false and leaves nothing pending, so the caller must read the list another way.
bool TPendingTextList::Hold(const TXmlElement& blobElement)
{
    Drop();
    const char* text = ParsedElementText(blobElement);
    if (!text)
        return false;
    Document = blobElement.Document;
    Text = text;
    return true;
}

// Decodes only once: base64 first, then the text list. Afterwards the holder is empty, so a second
// Take returns an empty list.
TTextList TPendingTextList::Take()
{
    if (!Document)
        return {};
    TTextList lines = DecodeTextList(Base64Decode(Text));
    Drop();
    return lines;
}

void TPendingTextList::Drop()
{
    Document.reset();
    Text = nullptr;
}

// Pending items are decoded first, so the count is right even straight after a lazy load.
std::int32_t TNoteBook2::Count() const
{
    DecodePendingItems();
    return static_cast<std::int32_t>(FItems.size());
}

std::int32_t TNoteBook2::GetNumber(std::int32_t position) const
{
    // Out-of-range positions return 0, and so do items that are not numbers, so 0 means no item.
    if (position < 0 || position >= Count())
        return 0;
    return NumberOf(FItems[static_cast<std::size_t>(position)]);
}

// A counter above zero marks an existing member. Setting it to 1 also skips repeats within
// entries. For example, the book {"3"} given {"3","5","5"} gains only "5" and returns 1.
template <class TEntry> std::int32_t TNoteBook2::AddEach(const std::vector<TEntry>& entries)
{
    EnsureIndex();
    std::int32_t added = 0;
    for (const TEntry& entry : entries) {
        std::int32_t& members = Members[entry];
        if (members > 0)
            continue;
        members = 1;
        FItems.push_back(MemberText(entry));
        ++added;
    }
    return added;
}

template <class TEntry> std::int32_t TNoteBook2::RemoveEach(const std::vector<TEntry>& entries)
{
    // Every removal is capped by the member counter, so an entry removes at most as many
    // occurrences as the book holds.
    if (Count() == 0)
        return 0;
    EnsureIndex();
    // How many occurrences of each text go: one per entry, as far as there are members.
    TTextKeyIndex toRemove(true);
    std::int32_t removed = 0;
    for (const TEntry& entry : entries) {
        std::int32_t* members = Members.FindCounter(entry);
        if (!members || *members == 0)
            continue;
        --*members;
        ++toRemove[entry];
        ++removed;
    }
    if (removed == 0)
        return 0;
    // As after a first test of the whole book: nothing stays.
    if (static_cast<std::size_t>(removed) == FItems.size()) {
        FItems.clear();
        return removed;
    }
    // The first occurrences go, the order of the rest stays.
    std::size_t kept = 0;
    std::size_t i = 0;
    // Compacts in place and stops at the last removal. For example, {"a","b","a"} with {"a"} drops
    // the first "a" and keeps {"b","a"}.
    for (std::int32_t left = removed; i < FItems.size() && left > 0; ++i) {
        std::int32_t* pending = toRemove.FindCounter(FItems[i]);
        if (pending && *pending > 0) {
            --*pending;
            --left;
            continue;
        }
        if (kept != i)
            FItems[kept] = std::move(FItems[i]);
        ++kept;
    }
    // Past the last removal the rest only closes up.
    const auto tail = FItems.begin() + static_cast<std::ptrdiff_t>(i);
    // Shifts the untouched tail down to `kept` and cuts off the leftover slots.
    FItems.erase(
        std::move(tail, FItems.end(), FItems.begin() + static_cast<std::ptrdiff_t>(kept)), FItems.end());
    return removed;
}

std::int32_t TNoteBook2::AddItems(const TTextList& list) { return AddEach(list); }

std::int32_t TNoteBook2::RemoveItems(const TTextList& list) { return RemoveEach(list); }

std::int32_t TNoteBook2::AddNumbers(const TIntArray& numbers) { return AddEach(numbers); }

std::int32_t TNoteBook2::RemoveNumbers(const TIntArray& numbers) { return RemoveEach(numbers); }

// Replaces the items wholesale, discards any pending text and marks the index stale. The return
// value counts only growth and is never negative.
std::int32_t TNoteBook2::SetItems(TTextList list)
{
    const std::int32_t oldCount = Count();
    FItems = std::move(list);
    PendingItems.Drop();
    IndexValid = false;
    return Count() > oldCount ? Count() - oldCount : 0;
}

void TNoteBook2::GetRange(std::int32_t start, std::int32_t n, TIntArray& result) const
{
    result.clear();
    if (start < 0 || start >= Count() || n < 1)
        return;
    // Computed in 64 bits so that start + n cannot overflow. For example, start 5, n 10 and 8
    // items yield positions 5 to 7.
    const std::int64_t stop = std::min<std::int64_t>(static_cast<std::int64_t>(start) + n, Count());
    result.reserve(static_cast<std::size_t>(stop - start));
    for (std::int64_t position = start; position < stop; ++position)
        result.push_back(NumberOf(FItems[static_cast<std::size_t>(position)]));
}

void TNoteBook2::LoadItems(const TXmlElement& noteBookElement)
{
    TXmlElement list;
    // If the LIST blob can be held, decoding waits until first use. Otherwise the list is read and
    // decoded at once.
    if (FindChildElement(noteBookElement, "LIST", true, list) && PendingItems.Hold(list)) {
        FItems.clear();
        IndexValid = false;
        return;
    }
    SetItems(TNoteBookOp2::ReadList(noteBookElement));
}

void TNoteBook2::EnsureIndex()
{
    DecodePendingItems();
    if (IndexValid)
        return;
    Members.Clear();
    // Each occurrence is counted, so a repeated item gets a counter above 1, which RemoveEach
    // relies on.
    for (const std::string& item : FItems)
        ++Members[item];
    IndexValid = true;
}

std::int32_t& TTextKeyIndex::operator[](std::string_view text)
{
    // For example, "12" uses Numbers[12], while "012" or "abc" go through OtherKey into the map.
    const std::int32_t number = CanonicalNumber(text);
    if (number < 0)
        return Others[OtherKey(text)];
    if (static_cast<std::size_t>(number) >= Numbers.size())
        Numbers.resize(std::max<std::size_t>(static_cast<std::size_t>(number) + 1, Numbers.size() * 2), 0);
    return Numbers[static_cast<std::size_t>(number)];
}

// Unlike operator[], an absent text gives 0 without creating a counter.
std::int32_t TTextKeyIndex::Find(std::string_view text) const
{
    const std::int32_t number = CanonicalNumber(text);
    if (number < 0) {
        const auto other = Others.find(OtherKey(text));
        return other == Others.end() ? 0 : other->second;
    }
    return static_cast<std::size_t>(number) < Numbers.size() ? Numbers[static_cast<std::size_t>(number)] : 0;
}

std::int32_t TTextKeyIndex::FindNumber(std::int32_t number) const
{
    // Numbers outside the array go through their decimal, so they reach the same counter as the
    // matching text key. For example, -5 is looked up as "-5" in the map.
    if (number < 0 || number > cLargestArrayNumber)
        return Find(FormatInteger(number));
    return static_cast<std::size_t>(number) < Numbers.size() ? Numbers[static_cast<std::size_t>(number)] : 0;
}

// Returns null when absent. A pointer into Numbers is only good until the next operator[] on this
// index that grows the array.
std::int32_t* TTextKeyIndex::FindCounter(std::string_view text)
{
    const std::int32_t number = CanonicalNumber(text);
    if (number < 0) {
        const auto other = Others.find(OtherKey(text));
        return other == Others.end() ? nullptr : &other->second;
    }
    return static_cast<std::size_t>(number) < Numbers.size() ? &Numbers[static_cast<std::size_t>(number)]
                                                             : nullptr;
}

std::int32_t& TTextKeyIndex::operator[](std::int32_t number)
{
    if (number < 0 || number > cLargestArrayNumber)
        return (*this)[FormatInteger(number)];
    if (static_cast<std::size_t>(number) >= Numbers.size())
        Numbers.resize(std::max<std::size_t>(static_cast<std::size_t>(number) + 1, Numbers.size() * 2), 0);
    return Numbers[static_cast<std::size_t>(number)];
}

std::int32_t* TTextKeyIndex::FindCounter(std::int32_t number)
{
    if (number < 0 || number > cLargestArrayNumber)
        return FindCounter(FormatInteger(number));
    return static_cast<std::size_t>(number) < Numbers.size() ? &Numbers[static_cast<std::size_t>(number)]
                                                             : nullptr;
}

void TTextKeyIndex::Clear()
{
    Numbers.clear();
    Others.clear();
}

// Folds only ASCII A to Z, and only when IgnoreCase is set. Every other byte stays as it is.
std::string TTextKeyIndex::OtherKey(std::string_view text) const
{
    std::string key(text);
    if (IgnoreCase)
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return key;
}

TXmlElement TNoteBookOp2::NewNoteBookElement() { return NewElement("NOTEBOOK"); }

std::string TNoteBookOp2::ReadName(const TXmlElement& element) { return ReadString(element, "NBNAME", ""); }

std::string TNoteBookOp2::ReadShortName(const TXmlElement& element)
{
    return ReadString(element, "RNAME", "");
}

void TNoteBookOp2::WriteName(const TXmlElement& element, std::string_view name)
{
    WriteString(element, "NBNAME", name);
}

void TNoteBookOp2::WriteShortName(const TXmlElement& element, std::string_view name)
{
    WriteString(element, "RNAME", name);
}

// The list lives as a stream under LIST. WriteList stores the same encoding back.
TTextList TNoteBookOp2::ReadList(const TXmlElement& element)
{
    std::string bytes;
    ReadStream(element, "LIST", bytes);
    return DecodeTextList(bytes);
}

void TNoteBookOp2::WriteList(const TXmlElement& element, const TTextList& list)
{
    WriteStream(element, "LIST", EncodeTextList(list));
}

TNoteBookList2::TNoteBookList2()
    : TNodeList("PACKAGE")
{
}

std::string TNoteBookList2::SaveToXml()
{
    // The notebooks are copied into the node first, so the XML reflects their current state.
    BeforeSave();
    return TNodeList::SaveToXml();
}

bool TNoteBookList2::LoadFromFile(const std::string& path)
{
    // A successful load has rebuilt the notebooks already.
    if (TNodeList::LoadFromFile(path))
        return true;
    // Even after a failed load, the notebooks are rebuilt from whatever child elements the node
    // now holds.
    AfterLoad();
    return false;
}

void TNoteBookList2::BeforeSave()
{
    if (!Node.IsElement())
        return;
    // Notebooks not yet used still read their members from this document.
    for (const auto& noteBook : NoteBooks)
        noteBook->Items();
    const auto noteBookCount = static_cast<std::int32_t>(NoteBooks.size());
    // Children are added or removed at the end until there is one element per notebook, matched by
    // position.
    while (Count() < noteBookCount)
        AppendChild(Node, TNoteBookOp2::NewNoteBookElement());
    while (Count() > noteBookCount)
        RemoveChild(Node, GetNode(Count() - 1));
    for (std::int32_t i = 0; i < noteBookCount; ++i) {
        const TNoteBook2& noteBook = *NoteBooks[static_cast<std::size_t>(i)];
        const TXmlElement element = GetNode(i);
        TNoteBookOp2::WriteName(element, noteBook.Name);
        TNoteBookOp2::WriteShortName(element, noteBook.ShortName);
        TNoteBookOp2::WriteList(element, noteBook.Items());
    }
}

void TNoteBookList2::AfterLoad()
{
    // Builds one notebook per child element, in document order, with each notebook's items loaded
    // lazily where possible.
    ClearNoteBooks();
    const std::int32_t count = Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const TXmlElement element = GetNode(i);
        auto noteBook = std::make_unique<TNoteBook2>();
        noteBook->Name = TNoteBookOp2::ReadName(element);
        noteBook->ShortName = TNoteBookOp2::ReadShortName(element);
        noteBook->LoadItems(element);
        AddNoteBook(std::move(noteBook));
    }
}

TNoteBook2* TNoteBookList2::GetNoteBook(std::int32_t index) const
{
    // Out-of-range indexes give null.
    if (index < 0 || static_cast<std::size_t>(index) >= NoteBooks.size())
        return nullptr;
    return NoteBooks[static_cast<std::size_t>(index)].get();
}

void TNoteBookList2::AddNoteBook(std::unique_ptr<TNoteBook2> noteBook)
{
    NoteBooks.push_back(std::move(noteBook));
}

void TNoteBookList2::ClearNoteBooks() { NoteBooks.clear(); }

void TNoteBookList2::ResetDefaults(const TNodeList& store)
{
    ClearNoteBooks();
    for (int i = 0; i < cNoteBookCount; ++i) {
        auto noteBook = std::make_unique<TNoteBook2>();
        if (i < 4) {
            noteBook->Name = "笔记本" + std::to_string(i + 1);
            noteBook->ShortName = noteBook->Name;
        } else {
            noteBook->Name = cAutoNoteBookNames[i - 4].Name;
            noteBook->ShortName = cAutoNoteBookNames[i - 4].ShortName;
        }
        AddNoteBook(std::move(noteBook));
    }
    // The last notebook, the third automatic one, starts out holding every item number of the
    // store. For example, a store with 3 items gives "1","2","3".
    TTextList everyNumber;
    const std::int32_t count = store.Count();
    everyNumber.reserve(static_cast<std::size_t>(count));
    for (std::int32_t number = 1; number <= count; ++number)
        everyNumber.push_back(FormatInteger(number));
    NoteBooks.back()->SetItems(everyNumber);
}

void TWordSenCross::Build(TSentenceList& sentences)
{
    // Existing keys are indexed first, so sentences for a word already present extend its list
    // instead of starting a new one.
    EnsureIndex();
    const std::int32_t count = sentences.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const TSentenceItem& sentence = sentences.GetSentence(i);
        std::string key = FormatInteger(sentence.GetWordNo());
        const std::string number = FormatInteger(sentence.GetSentenceNo());
        std::int32_t& position = KeyIndex[key];
        // A position of 0 means the word is new. Positions are one-based. For example, (word 4,
        // sentence 10) then (word 4, sentence 12) give key "4" with the list "10,12".
        if (position == 0) {
            FWordKeys.push_back(std::move(key));
            FSentenceLists.push_back(number);
            position = static_cast<std::int32_t>(FWordKeys.size());
        } else {
            (FSentenceLists[static_cast<std::size_t>(position - 1)] += ',') += number;
        }
    }
    // The flat number cache no longer matches the lists.
    NumbersValid = false;
}

std::size_t TWordSenCross::ListOf(std::int32_t wordNumber) const
{
    EnsureIndex();
    const std::int32_t position = KeyIndex.FindNumber(wordNumber);
    // Keys and lists come from separate streams, so a key position is accepted only if a list
    // exists at it.
    return position > 0 && static_cast<std::size_t>(position) <= FSentenceLists.size()
               ? static_cast<std::size_t>(position)
               : 0;
}

const std::string* TWordSenCross::FindSentences(std::int32_t wordNumber) const
{
    const std::size_t list = ListOf(wordNumber);
    return list ? &FSentenceLists[list - 1] : nullptr;
}

void TWordSenCross::GetSentenceNumbers(std::int32_t wordNumber, TIntArray& result) const
{
    const std::span<const std::int32_t> numbers = SentenceNumbers(wordNumber);
    result.assign(numbers.begin(), numbers.end());
}

// The span points into the shared cache and stays valid only until the cache is next rebuilt.
std::span<const std::int32_t> TWordSenCross::SentenceNumbers(std::int32_t wordNumber) const
{
    const std::size_t list = ListOf(wordNumber);
    if (!list)
        return {};
    EnsureNumbers();
    // List k spans ListStarts[k-1] up to ListStarts[k].
    return std::span<const std::int32_t>(ListNumbers)
        .subspan(ListStarts[list - 1], ListStarts[list] - ListStarts[list - 1]);
}

// Builds both caches ahead of time, so later const lookups do no lazy work.
void TWordSenCross::Prepare() const
{
    EnsureIndex();
    EnsureNumbers();
}

void TWordSenCross::EnsureNumbers() const
{
    if (NumbersValid)
        return;
    ListNumbers.clear();
    // Starts the prefix offsets. For example, the lists "3,5" and "7" give ListNumbers {3,5,7} and
    // ListStarts {0,2,3}.
    ListStarts.assign(1, 0);
    ListStarts.reserve(FSentenceLists.size() + 1);
    for (const std::string& sentences : FSentenceLists) {
        // The one-pass parser handles plain lists. Any other list is split and each piece
        // converted through NumberOf.
        if (!AppendPlainNumbers(sentences, ListNumbers))
            for (const std::string& piece : SplitParts(sentences, ','))
                ListNumbers.push_back(NumberOf(piece));
        ListStarts.push_back(ListNumbers.size());
    }
    NumbersValid = true;
}

TTextList TWordSenCross::GetSentenceList(std::int32_t wordNumber) const
{
    const std::string* sentences = FindSentences(wordNumber);
    if (!sentences)
        return {};
    // Plain lists are cut in place, skipping empty pieces. Other lists go through SplitParts.
    if (!IsPlainNumberList(*sentences))
        return SplitParts(*sentences, ',');
    TTextList pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(sentences->begin(), sentences->end(), ',')) + 1);
    ForEachPieceBetweenCommas(*sentences, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

bool TWordSenCross::LoadFromFile(const std::string& path)
{
    TNodeList file("PACKAGE");
    if (!file.LoadFromFile(path))
        return false;
    // The caches are marked stale before either branch, since both replace the keys and lists.
    IndexValid = false;
    NumbersValid = false;
    TXmlElement wordKeysElement;
    TXmlElement sentenceListsElement;
    // Both blobs have to be held, otherwise the keys and lists are never left pending apart from
    // each other.
    if (FindChildElement(file.Node, "WL", true, wordKeysElement) &&
        FindChildElement(file.Node, "SL", true, sentenceListsElement) &&
        PendingWordKeys.Hold(wordKeysElement) && PendingSentenceLists.Hold(sentenceListsElement)) {
        FWordKeys.clear();
        FSentenceLists.clear();
        return true;
    }
    // Clears a half-made hold, such as WL held when SL was not, before reading both streams
    // eagerly.
    PendingWordKeys.Drop();
    PendingSentenceLists.Drop();
    std::string wordKeys;
    std::string sentenceLists;
    file.ReadStream(file.Node, "WL", wordKeys);
    file.ReadStream(file.Node, "SL", sentenceLists);
    FWordKeys = DecodeTextList(wordKeys);
    FSentenceLists = DecodeTextList(sentenceLists);
    return true;
}

bool TWordSenCross::SaveToFile(const std::string& path) const
{
    // Writing needs the decoded lists, so anything still pending is decoded first.
    DecodePending();
    TNodeList file("PACKAGE");
    file.WriteStream(file.Node, "WL", EncodeTextList(FWordKeys));
    file.WriteStream(file.Node, "SL", EncodeTextList(FSentenceLists));
    return file.SaveToFile(path);
}

void TWordSenCross::DecodePending() const
{
    if (PendingWordKeys.Pending())
        FWordKeys = PendingWordKeys.Take();
    if (PendingSentenceLists.Pending())
        FSentenceLists = PendingSentenceLists.Take();
}

// For a repeated key, the first position wins, because a position is set only while it is still 0.
void TWordSenCross::EnsureIndex() const
{
    DecodePending();
    if (IndexValid)
        return;
    KeyIndex.Clear();
    for (std::size_t i = 0; i < FWordKeys.size(); ++i) {
        std::int32_t& position = KeyIndex[FWordKeys[i]];
        if (position == 0)
            position = static_cast<std::int32_t>(i + 1);
    }
    IndexValid = true;
}
