/*
 * Reads a word list from a file's bytes and adds the words it names to the notebooks.
 * ParseWordList turns the bytes into UTF-8, choosing by byte order mark, by whether the bytes are
 * valid UTF-8, and otherwise by reading them as CP936. It then reads a CSV with an "English"
 * header column, or one word per line. MatchWordList resolves each listed spelling to a word
 * number in the package and collects the spellings it cannot find. ImportWordList adds those
 * numbers to the word notebook and their sentences to the sentence notebook. The three are called
 * in that order, each taking the previous one's result.
 */
#include "core/progress/NoteBookImport.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "core/progress/NoteBookExport.h"
#include "core/store/u08_BussObj.h"
#include "core/store/unt99_XMLOpModal_Codec.h"
#include "core/store/u09_BussObj_Word.h"
#include "core/test/ResultBookkeeping.h"

namespace {

// What Windows editors call "Unicode" starts with one of these.
constexpr std::string_view cUtf16LittleEndianMark = "\xFF\xFE";
// A UTF-16 mark is checked after the UTF-8 one, and each mark is removed before conversion.
constexpr std::string_view cUtf16BigEndianMark = "\xFE\xFF";

bool IsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's top bits give the sequence length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3
        // and 11110xxx 4. Any other lead byte makes the text not UTF-8.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut off by the end of the bytes also fails, so a truncated last character
        // sends the file to CP936.
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    // Each byte is passed to tolower as unsigned char, because a negative char value is not
    // allowed there.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Trimmed(std::string_view text) { return std::string(TrimOuterBlanks(text)); }

// The column of that header name, in any letter case; -1 without one.
int ColumnOf(const std::vector<std::string>& header, std::string_view name)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        if (LowerAscii(Trimmed(header[i])) == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<TListedWord> CsvWords(
    const std::vector<std::vector<std::string>>& records, int english, int chinese)
{
    std::vector<TListedWord> words;
    // Record 0 is the header, so reading starts at 1.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        // A record too short to reach the English column is skipped.
        if (english >= static_cast<int>(record.size()))
            continue;
        TListedWord word{Trimmed(record[english]), {}};
        // With no Chinese column (-1), or a record too short for it, the word keeps an empty
        // Chinese.
        if (chinese >= 0 && chinese < static_cast<int>(record.size()))
            word.Chinese = Trimmed(record[chinese]);
        if (!word.English.empty())
            words.push_back(std::move(word));
    }
    return words;
}

// The lines of a text, split at CR LF, lone CR and lone LF.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // When no line end is left, find_first_of gives npos and the minimum turns it into the
        // text's size. The rest is then one last line.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        const std::size_t next = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        // The clamp keeps remove_prefix within the text at its end. A final line end therefore
        // leaves no empty last line, while blank lines in the middle give empty views.
        text.remove_prefix(std::min(next, text.size()));
    }
    return lines;
}

std::vector<TListedWord> LineWords(std::string_view text)
{
    std::vector<TListedWord> words;
    for (const std::string_view line : Lines(text)) {
        // A list copied out of a spreadsheet carries the meaning after a tab.
        const std::string_view entry = TrimOuterBlanks(line);
        // With no tab, find returns npos and substr keeps the whole line.
        std::string english = Trimmed(entry.substr(0, entry.find('\t')));
        if (!english.empty())
            words.push_back({std::move(english), {}});
    }
    return words;
}

}  // namespace

std::vector<TListedWord> ParseWordList(std::string_view bytes)
{
    std::string text;
    if (bytes.starts_with(cUtf8ByteOrderMark))
        text = bytes.substr(cUtf8ByteOrderMark.size());
    else if (bytes.starts_with(cUtf16LittleEndianMark))
        text = Utf16ToUtf8(bytes.substr(cUtf16LittleEndianMark.size()), false);
    else if (bytes.starts_with(cUtf16BigEndianMark))
        text = Utf16ToUtf8(bytes.substr(cUtf16BigEndianMark.size()), true);
    else if (IsUtf8(bytes))
        text = bytes;
    else
        text = Cp936ToUtf8(bytes);
    // The CSV reading is used only if the first record names an "english" column; any other text
    // falls back to one word per line.
    const std::vector<std::vector<std::string>> records = ParseCsv(text);
    if (!records.empty()) {
        const int english = ColumnOf(records.front(), "english");
        if (english >= 0)
            return CsvWords(records, english, ColumnOf(records.front(), "chinese"));
    }
    return LineWords(text);
}

TListMatch MatchWordList(const std::vector<TListedWord>& list, const TWordPackage& words)
{
    // Lower-cased spelling -> the numbers of the words spelt so: whole English first, then forms.
    std::unordered_map<std::string, std::vector<std::int32_t>> wholes;
    std::unordered_map<std::string, std::vector<std::int32_t>> forms;
    // Indexed by word number, so slot 0 stays unused; it holds each word's trimmed Chinese for
    // choosing among words spelt alike.
    std::vector<std::string> chinese(static_cast<std::size_t>(words.Count()) + 1);
    for (std::int32_t number = 1; number <= words.Count(); ++number) {
        const std::unique_ptr<TWordItem> word = words.GetWord(number - 1);
        const std::string english = word->GetEnglish();
        wholes[LowerAscii(Trimmed(english))].push_back(number);
        for (const std::string& form : SplitForms(english, '/'))
            forms[LowerAscii(form)].push_back(number);
        chinese[static_cast<std::size_t>(number)] = Trimmed(word->GetChinese());
    }
    TListMatch match;
    std::unordered_set<std::string> missing;
    for (const TListedWord& listed : list) {
        const std::string key = LowerAscii(listed.English);
        const std::vector<std::int32_t>* candidates = nullptr;
        if (const auto whole = wholes.find(key); whole != wholes.end())
            candidates = &whole->second;
        else if (const auto form = forms.find(key); form != forms.end())
            candidates = &form->second;
        if (!candidates) {
            // A spelling not found is reported once per lower-cased key, in the spelling it first
            // had in the list.
            if (missing.insert(key).second)
                match.Missing.push_back(listed.English);
            continue;
        }
        const auto same = std::find_if(candidates->begin(), candidates->end(),
            [&](std::int32_t number) { return chinese[static_cast<std::size_t>(number)] == listed.Chinese; });
        // Among words spelt alike, the one whose Chinese equals the listed Chinese wins; otherwise
        // the lowest number, as numbers were pushed in rising order. A line word has empty
        // Chinese, so it matches only a word with empty Chinese, else the first. Repeated list
        // entries give repeated numbers.
        match.WordNumbers.push_back(FormatInteger(same != candidates->end() ? *same : candidates->front()));
    }
    return match;
}

TImportResult ImportWordList(const TListMatch& match, TNoteBook2& wordNoteBook, TNoteBook2& sentenceNoteBook)
{
    TImportResult result;
    result.Added = wordNoteBook.AddItems(match.WordNumbers);
    const std::unordered_set<std::string> listed(match.WordNumbers.begin(), match.WordNumbers.end());
    // Repeats are removed before counting: for the numbers 5, 5, 7, if AddItems reports 1 added,
    // AlreadyThere is 1.
    result.AlreadyThere = static_cast<std::int32_t>(listed.size()) - result.Added;
    // The sentences of the matched words go to the sentence notebook, and their count is not
    // reported.
    sentenceNoteBook.AddItems(WordsToSentences(match.WordNumbers));
    return result;
}
