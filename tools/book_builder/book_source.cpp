/*
 * Reads a book folder's tab-separated tables into a Book and records every problem found instead
 * of stopping at the first. ReadBook reads lists/NN.tsv from 1 to the highest number, numbers
 * words consecutively across lists, and checks duplicate E and duplicate sound names across the
 * whole book through two maps shared by all lists. Each sentences/NN.tsv may name only words of
 * its same-numbered list. Its rows are gathered by word number, so sentences end up in word order,
 * and sound names are given only after that.
 */
#include "book_builder/book_source.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

struct Row {
    // 1-based line in the file, counting blank and comment lines, so messages point at the real
    // line.
    int line = 0;
    std::vector<std::string> cells;
};

struct Table {
    std::string file;  // relative name used in messages
    std::vector<Row> rows;
};

// Holds a reference to the vector it fills, so it must not outlive it; in ReadBook it points into
// the returned BookReading.
class ProblemLog {
public:
    explicit ProblemLog(std::vector<BookProblem>& problems)
        : problems_(problems)
    {
    }
    void Add(const std::string& file, int line, std::string message)
    {
        problems_.push_back({{file, line}, std::move(message)});
    }

private:
    std::vector<BookProblem>& problems_;
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string TwoDigits(int n)
{
    // "%02d" pads to two digits: 3 gives "03", while 123 stays "123".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Returns the 1-based line of the first byte that is not valid UTF-8, or 0.
int FirstBadUtf8Line(const std::string& text)
{
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4;
        // a stray continuation byte, or 0xF8 and above, gives 0 and is reported.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // A sequence cut short by the end of the text also counts as bad.
        if (length == 0 || i + length > text.size())
            return line;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return line;
        }
        if (c == '\n')
            ++line;
        i += length;
    }
    return 0;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\v\f");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\v\f");
    return text.substr(first, last - first + 1);
}

std::optional<Table> ReadTable(const fs::path& path, const std::string& name, ProblemLog& log)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Add(name, 0, "cannot be read");
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    // The byte-order mark is dropped before the check, so a table saved with one still reads.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    if (const int bad = FirstBadUtf8Line(text)) {
        log.Add(name, bad, "is not UTF-8 text (save the table as UTF-8)");
        return std::nullopt;
    }
    Table table{name, {}};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trim(line);
        // Blank and '#' lines are skipped but still counted, keeping row numbers equal to file
        // lines.
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Row row{number, {}};
        std::size_t start = 0;
        while (true) {
            const auto tab = line.find('\t', start);
            // When no tab remains, tab is npos and substr takes the rest of the line, so "a\t b
            // \t\t" yields "a", "b", "", "" before the trailing empties are dropped, leaving "a",
            // "b".
            row.cells.push_back(Trim(line.substr(start, tab - start)));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // Spreadsheets like to append empty columns.
        while (!row.cells.empty() && row.cells.back().empty())
            row.cells.pop_back();
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The numbered tables of one folder: "NN.tsv" → NN. Other .tsv names are refused.
std::map<int, fs::path> NumberedTables(const fs::path& dir, const std::string& folder, ProblemLog& log)
{
    std::map<int, fs::path> tables;
    std::error_code error;
    // A missing folder gives an empty map with no problem logged; ReadBook reports an empty lists
    // folder itself.
    if (!fs::is_directory(dir, error))
        return tables;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tsv")
            continue;
        const std::string stem = entry.path().stem().string();
        const std::string name = folder + "/" + entry.path().filename().string();
        // Exactly two ASCII digits, so numbers run from 01 to 99, and "1.tsv" or "001.tsv" is
        // refused.
        const bool twoDigits = stem.size() == 2 && std::isdigit(static_cast<unsigned char>(stem[0])) &&
                               std::isdigit(static_cast<unsigned char>(stem[1]));
        if (!twoDigits) {
            log.Add(name, 0, "a table's name must be its Word List number in two digits, such as 01.tsv");
            continue;
        }
        const int number = std::stoi(stem);
        if (number == 0) {
            log.Add(name, 0, "Word List numbers start at 01");
            continue;
        }
        // The map keeps numbers ascending, which ReadBook relies on to find the highest list
        // number.
        tables[number] = entry.path();
    }
    return tables;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where the first occurrence of `word` stands in `sentence`: absent, inside a longer word, or whole.
enum class Occurrence { Absent, InsideWord, Whole };

Occurrence FirstOccurrence(const std::string& sentence, const std::string& word)
{
    // Only the first match is judged: for "ran" in "Frank ran fast", the match inside "Frank"
    // gives InsideWord even though a whole "ran" follows.
    const auto at = sentence.find(word);
    if (at == std::string::npos)
        return Occurrence::Absent;
    // A neighbour counts only when the target's own edge is an ASCII letter, so a target ending in
    // "." may touch a letter after it. Non-ASCII bytes never count as letters.
    const bool letterBefore = at > 0 && IsAsciiLetter(sentence[at - 1]) && IsAsciiLetter(word.front());
    const std::size_t end = at + word.size();
    const bool letterAfter =
        end < sentence.size() && IsAsciiLetter(sentence[end]) && IsAsciiLetter(word.back());
    return letterBefore || letterAfter ? Occurrence::InsideWord : Occurrence::Whole;
}

std::string Capitalised(std::string word)
{
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

constexpr const char* kCapitalMark = "capital";

struct ListWords {
    // emplace keeps the first entry for an E, so a repeated E within one list maps sentences to
    // its first row.
    std::unordered_map<std::string, int> numberByEnglish;  // E → word number
};

void ReadWordList(const Table& table, Book& book, ListWords& listWords,
    std::unordered_map<std::string, SourcePlace>& englishSeen,
    std::unordered_map<std::string, SourcePlace>& soundSeen, ProblemLog& log)
{
    // The first word number this list will get; an empty table still records the range {first,
    // first - 1}.
    const int first = static_cast<int>(book.words.size()) + 1;
    if (table.rows.empty())
        log.Add(table.file, 0, "the Word List has no words");
    for (const Row& row : table.rows) {
        const auto& cells = row.cells;
        if (cells.size() < 2) {
            log.Add(table.file, row.line,
                "needs the columns E, C and P (P may be empty); found " + std::to_string(cells.size()));
            continue;
        }
        if (cells.size() > 3) {
            log.Add(table.file, row.line,
                "has " + std::to_string(cells.size()) + " columns; a word has E, C and P");
            continue;
        }
        // With two cells, P is empty. The sound file stays empty unless the word passes the checks
        // below.
        BookWord word{cells[0], cells[1], cells.size() > 2 ? cells[2] : "", "", {table.file, row.line}};
        bool sound = true;
        // An E made only of slashes has no form to speak and counts as empty.
        if (word.english.empty() || word.english.find_first_not_of('/') == std::string::npos) {
            log.Add(table.file, row.line, "E (the English word) is empty");
            sound = false;
        }
        if (word.chinese.empty())
            log.Add(table.file, row.line, "C (the Chinese meaning) is empty");
        // Duplicate E is checked across all lists read so far, and only for words whose E is
        // usable.
        if (const auto seen = englishSeen.find(word.english); sound && seen != englishSeen.end()) {
            log.Add(table.file, row.line,
                "duplicate word " + Quote(word.english) + ", already at " + seen->second.file + ":" +
                    std::to_string(seen->second.line));
            sound = false;
        }
        if (sound) {
            englishSeen.emplace(word.english, word.place);
            word.soundFile = WordSoundFileName(word.english);
            // Different E can share a sound name: "Run" and "run" both give "run.mp3", and "ice
            // cream" and "ice_cream" both give "ice_cream.mp3".
            if (const auto taken = soundSeen.find(word.soundFile); taken != soundSeen.end()) {
                log.Add(table.file, row.line,
                    "sound file name " + Quote(word.soundFile) + " is already used by the word at " +
                        taken->second.file + ":" + std::to_string(taken->second.line));
            } else {
                soundSeen.emplace(word.soundFile, word.place);
            }
        }
        // Every row with two or three cells is added, even one with problems, so word numbers stay
        // equal to row order.
        listWords.numberByEnglish.emplace(word.english, static_cast<int>(book.words.size()) + 1);
        book.words.push_back(std::move(word));
    }
    book.wordLists.push_back({first, static_cast<int>(book.words.size())});
}

void CheckTarget(const Table& table, const Row& row, const BookSentence& sentence, ProblemLog& log)
{
    // TE is sought case-sensitively as written. For a capital row, TE "the" in "The cat sat." is
    // absent as written, and "The" occurs whole at the start, so nothing is logged.
    const Occurrence asWritten = FirstOccurrence(sentence.english, sentence.target);
    if (!sentence.capital) {
        if (asWritten == Occurrence::Absent) {
            log.Add(table.file, row.line,
                "TE " + Quote(sentence.target) +
                    " does not occur in ESEN (mark the row \"capital\" when it occurs only "
                    "with a capital letter)");
        } else if (asWritten == Occurrence::InsideWord) {
            log.Add(table.file, row.line,
                "TE " + Quote(sentence.target) + " first occurs inside a longer word of ESEN");
        }
        // Without the capital mark, only a whole first occurrence passes.
        return;
    }
    if (asWritten != Occurrence::Absent) {
        log.Add(table.file, row.line,
            "marked capital, but TE " + Quote(sentence.target) + " occurs in ESEN as written");
        return;
    }
    const std::string capital = Capitalised(sentence.target);
    if (FirstOccurrence(sentence.english, capital) != Occurrence::Whole) {
        log.Add(table.file, row.line,
            "marked capital, but " + Quote(capital) + " does not occur as a word in ESEN");
    }
}

// Reads one sentence table and returns its sentences grouped by word number.
void ReadSentences(const Table& table, const ListWords& listWords, int listNumber,
    std::map<int, std::vector<BookSentence>>& byWord, ProblemLog& log)
{
    for (const Row& row : table.rows) {
        const auto& cells = row.cells;
        if (cells.size() < 4) {
            log.Add(table.file, row.line,
                "needs the columns WORD, TE, ESEN and CSEN; found " + std::to_string(cells.size()));
            continue;
        }
        if (cells.size() > 5) {
            log.Add(table.file, row.line,
                "has " + std::to_string(cells.size()) +
                    " columns; a sentence has WORD, TE, ESEN, CSEN and an optional \"capital\"");
            continue;
        }
        // capital is set from the cell count here, and the mark itself is checked on the next
        // line.
        BookSentence sentence{0, cells[1], cells[2], cells[3], "", cells.size() == 5, {table.file, row.line}};
        if (sentence.capital && cells[4] != kCapitalMark) {
            log.Add(table.file, row.line, "the fifth column may only be \"capital\", not " + Quote(cells[4]));
            continue;
        }
        // WORD is looked up only in the list with this table's number, so a word from another list
        // is refused.
        const auto word = listWords.numberByEnglish.find(cells[0]);
        if (word == listWords.numberByEnglish.end()) {
            log.Add(table.file, row.line,
                "WORD " + Quote(cells[0]) + " is not a word of Word List " + TwoDigits(listNumber));
            continue;
        }
        sentence.wordNumber = word->second;
        bool complete = true;
        // All three are checked before skipping, so each empty column gets its own message. A row
        // whose CSEN is empty and last loses that cell as a trailing empty, so it is reported as
        // having too few columns instead.
        for (const auto& [text, column] :
            {std::pair{&sentence.target, "TE"}, {&sentence.english, "ESEN"}, {&sentence.chinese, "CSEN"}}) {
            if (text->empty()) {
                log.Add(table.file, row.line, std::string(column) + " is empty");
                complete = false;
            }
        }
        if (!complete)
            continue;
        // CheckTarget only logs; the sentence is kept either way.
        CheckTarget(table, row, sentence, log);
        byWord[sentence.wordNumber].push_back(std::move(sentence));
    }
}

}  // namespace

BookReading ReadBook(const fs::path& bookDir)
{
    BookReading reading;
    ProblemLog log(reading.problems);
    Book& book = reading.book;

    const auto lists = NumberedTables(bookDir / "lists", "lists", log);
    const auto sentenceTables = NumberedTables(bookDir / "sentences", "sentences", log);
    if (lists.empty()) {
        log.Add("lists", 0, "holds no Word List table (lists/01.tsv, lists/02.tsv, ...)");
        return reading;
    }
    // The highest table number, so a gap below it is reported as a missing list rather than ending
    // the loop.
    const int listCount = lists.rbegin()->first;
    std::unordered_map<std::string, SourcePlace> englishSeen;
    std::unordered_map<std::string, SourcePlace> soundSeen;
    std::vector<ListWords> listWords(listCount + 1);
    for (int n = 1; n <= listCount; ++n) {
        const auto file = lists.find(n);
        if (file == lists.end()) {
            log.Add("lists/" + TwoDigits(n) + ".tsv", 0,
                "is missing: Word Lists are numbered 01, 02, ... without gaps");
            // A missing list still gets an entry in wordLists: the empty range {next, next - 1}.
            book.wordLists.push_back(
                {static_cast<int>(book.words.size()) + 1, static_cast<int>(book.words.size())});
            continue;
        }
        if (auto table = ReadTable(file->second, "lists/" + TwoDigits(n) + ".tsv", log)) {
            ReadWordList(*table, book, listWords[n], englishSeen, soundSeen, log);
        }
    }

    std::map<int, std::vector<BookSentence>> byWord;
    for (const auto& [n, path] : sentenceTables) {
        const std::string name = "sentences/" + TwoDigits(n) + ".tsv";
        // A sentence table whose list does not exist is reported and not read.
        if (n > listCount || !lists.contains(n)) {
            log.Add(name, 0,
                "Word List " + TwoDigits(n) + " is out of range: there is no lists/" + TwoDigits(n) + ".tsv");
            continue;
        }
        if (auto table = ReadTable(path, name, log))
            ReadSentences(*table, listWords[n], n, byWord, log);
    }
    // byWord iterates in ascending word number, so sentence numbers, and with them sound names,
    // follow word order, and the first sentence becomes s0001.mp3. Within a word, rows keep table
    // order, with tables taken in ascending number.
    for (auto& [wordNumber, sentences] : byWord) {
        for (auto& sentence : sentences) {
            sentence.soundFile = SentenceSoundFileName(static_cast<int>(book.sentences.size()) + 1);
            book.sentences.push_back(std::move(sentence));
        }
    }
    return reading;
}

std::string DescribeProblem(const BookProblem& problem)
{
    std::string text = problem.place.file;
    if (problem.place.line > 0)
        text += ":" + std::to_string(problem.place.line);
    return text + ": " + problem.message;
}

std::string FirstForm(const std::string& english)
{
    std::string form;
    std::istringstream parts(english);
    // Empty pieces are skipped: "/ran / run" gives "ran". If no piece has text, the result is
    // empty.
    while (form.empty() && std::getline(parts, form, '/'))
        form = Trim(form);
    return form;
}

std::string WordSoundFileName(const std::string& english)
{
    std::string name;
    // Each byte is mapped on its own, so "café" gives "caf__.mp3", because é is two bytes in
    // UTF-8.
    for (const char c : FirstForm(english)) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const bool safe = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '-';
        name += safe ? lower : '_';
    }
    return name + ".mp3";
}

std::string SentenceSoundFileName(int sentenceNumber)
{
    char buffer[32];
    // At least four digits: 12 gives "s0012.mp3", and 12345 gives "s12345.mp3".
    std::snprintf(buffer, sizeof buffer, "s%04d.mp3", sentenceNumber);
    return buffer;
}
