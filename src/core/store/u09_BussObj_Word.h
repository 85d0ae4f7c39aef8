#pragma once
// The word book word.dat: word records and the word store with its random
// selections of word numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/u09_Declare.h"
#include "core/store/unt99_XMLOpModal.h"

// Splits at separator and at line breaks; empty pieces are dropped. A single or
// double quote that starts a word protects separators up to the same mark again
// where it ends a word (quotes stay in the piece); an apostrophe inside a word,
// or a mark never closed, is an ordinary character.
TTextList SplitParts(std::string_view text, char separator);
// Without leading and trailing blanks and control characters.
std::string_view TrimOuterBlanks(std::string_view text);
// The pieces of SplitParts, each trimmed as typed input is, empty ones dropped:
// the forms of a word and the alternatives of an answer.
TTextList SplitForms(std::string_view text, char separator);

class TWordidxItem : public TNodeObj {};

class TWordItem : public TWordidxItem {
public:
    // The parts of E (or of a sentence's TE), refreshed on each request.
    TTextList Parts;

    // Bound to a new "ITEM" element of its own.
    TWordItem();
    // Bound to a record of a store.
    explicit TWordItem(TXmlElement element);

    std::string GetSoundFile() const;  // TFN
    std::string GetChinese() const;    // C
    std::string GetEnglish() const;    // E
    std::string GetPhonetic() const;   // P
    // Part i of E split at "/"; "" when E has fewer parts.
    std::string GetEnglishPart(std::int32_t i);

protected:
    std::string RefreshParts(std::string_view attribute, std::int32_t i);
};

class TWordIdxPackage : public TNodeList {
public:
    using TNodeList::TNodeList;
};

class TWordPackage : public TWordIdxPackage {
public:
    // Root "PACKAGE".
    TWordPackage();

    // A new record bound to word index (word number - 1) when below Count,
    // otherwise holding its own empty element.
    std::unique_ptr<TWordItem> GetWord(std::int32_t index) const;

    // n distinct word numbers in random order, the target among them: one pick
    // per band of Count div n numbers, the target replacing its band's pick
    // (or the second slot when it lies beyond the last band), then shuffled.
    // With fewer than n words: every word number once, in random order.
    void RandomOptions(std::int32_t n, std::int32_t target, TIntArray& result) const;
    // n distinct random numbers when n < Count, else every number once.
    void RandomSelection(std::int32_t n, TIntArray& result) const;
    // min(n, Count) distinct random numbers; empty for n below 1.
    void RandomPick(std::int32_t n, TIntArray& result) const;
    // Every number 1 .. Count once, in random order.
    void ShuffleAll(TIntArray& result) const;
};

// The spelling (E) and the meaning (C) of every word of a book, read from its records once
// and kept in one block: a hand-in spells tens of thousands of words in its answer lines,
// and reading each from its record was most of that work. An index out of range reads "".
class TWordTexts {
public:
    explicit TWordTexts(const TWordPackage& words);

    std::int32_t Count() const { return static_cast<std::int32_t>(Ends.size() / 2); }
    // As GetWord(index)->GetEnglish() gives it.
    std::string_view English(std::int32_t index) const { return Field(index, 0); }
    // As GetWord(index)->GetChinese() gives it.
    std::string_view Chinese(std::int32_t index) const { return Field(index, 1); }

private:
    std::string_view Field(std::int32_t index, std::size_t which) const;

    std::string Text;
    // Where each word's English, then its Chinese, ends in Text.
    std::vector<std::size_t> Ends;
};
