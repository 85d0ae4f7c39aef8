#pragma once
// A notebook taken out of the program: as a CSV table for a spreadsheet, as notes a flash-card
// program imports, and as the rows of a printed sheet.
#include <string>
#include <string_view>
#include <vector>

class TNoteBook2;
class TSentenceList;
class TWordPackage;

inline constexpr std::string_view cUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One entry of a notebook: a word, or a sentence (its translation as Chinese, no phonetic).
struct TNoteBookEntry {
    std::string English;
    std::string Phonetic;
    std::string Chinese;
    std::string SoundFile;
    friend bool operator==(const TNoteBookEntry&, const TNoteBookEntry&) = default;
};

// The members that name an item of the book, in notebook order.
std::vector<TNoteBookEntry> WordEntries(const TNoteBook2& noteBook, const TWordPackage& words);
std::vector<TNoteBookEntry> SentenceEntries(const TNoteBook2& noteBook, TSentenceList& sentences);

// The phonetic as a learner reads it, between slashes; as it is when it has its marks already.
std::string SlashedPhonetic(std::string_view phonetic);

// UTF-8 with a byte order mark (without it a spreadsheet takes the file for the local code
// page), a header row, CR LF line ends and quoted fields where needed. Words have the columns
// English, Phonetic, Chinese; sentences English, Chinese.
std::string FormatCsv(const std::vector<TNoteBookEntry>& entries, bool sentences);

// Tab-separated notes for Anki, with a header of its directives: front (English), back (phonetic and
// Chinese), the sound as "[sound:NAME]", and the tag (the notebook's name, blanks made "_").
std::string FormatAnkiNotes(const std::vector<TNoteBookEntry>& entries, std::string_view noteBookName);

// The records of a CSV text: fields split at commas, quoted fields with doubled quotes and
// line breaks inside, a leading byte order mark skipped; blank lines give no record.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);
