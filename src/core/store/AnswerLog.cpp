#include "core/store/AnswerLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "core/base/ContentHash.h"

namespace {

constexpr char cAnswerMark = 'A';
constexpr char cNameMark = 'N';
constexpr std::size_t cAnswerFields = 11;
constexpr std::size_t cNameFields = 5;

// Text fields may hold anything a learner types; the separators are escaped.
std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Unescapes `text` into `out`; false when an escape is malformed.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t slash; (slash = text.find('\\')) != std::string_view::npos;
         text.remove_prefix(slash + 2)) {
        out.append(text, 0, slash);
        if (slash + 1 == text.size())
            return false;
        switch (text[slash + 1]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    out.append(text);
    return true;
}

// The fields joined by tabs, then the checksum of all before it, then the line end.
std::string SealedLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty())
            line += '\t';
        line += field;
    }
    const std::string sum = HexOf(ContentHash(line));
    return line + '\t' + sum + '\n';
}

template <typename T> std::optional<T> Number(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The fields of a line; one more than an answer has stands for any more.
struct TFields {
    static constexpr std::size_t cMost = cAnswerFields + 1;
    std::array<std::string_view, cMost> At;
    std::size_t Count = 0;
};

TFields Split(std::string_view line)
{
    TFields fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.At[fields.Count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos || fields.Count == TFields::cMost)
            return fields;
        start = tab + 1;
    }
}

std::optional<TAnswerResult> ResultOf(std::string_view text)
{
    if (text.size() != 1)
        return std::nullopt;
    const auto result = static_cast<TAnswerResult>(text[0]);
    if (result != TAnswerResult::Right && result != TAnswerResult::Wrong &&
        result != TAnswerResult::Unanswered)
        return std::nullopt;
    return result;
}

// A record read into `answer`, whose strings keep their room from line to line; false when
// a field is malformed or an id is empty.
bool ReadAnswer(const TFields& fields, TAnswerRecord& answer)
{
    if (fields.Count != cAnswerFields)
        return false;
    const auto item = Number<std::int32_t>(fields.At[4]);
    const auto kind = Number<std::int32_t>(fields.At[6]);
    const auto result = ResultOf(fields.At[7]);
    const auto time = Number<std::int64_t>(fields.At[9]);
    if (!item || !kind || !result || !time || !Unescape(fields.At[1], answer.Id) ||
        !Unescape(fields.At[2], answer.Learner) || !Unescape(fields.At[3], answer.Book) ||
        !Unescape(fields.At[5], answer.Word) || !Unescape(fields.At[8], answer.Answer) ||
        !Unescape(fields.At[10], answer.Test) || answer.Id.empty() || answer.Learner.empty())
        return false;
    answer.Item = *item;
    answer.Kind = *kind;
    answer.Result = *result;
    answer.Time = *time;
    return true;
}

bool ReadName(const TFields& fields, TLearnerName& name)
{
    if (fields.Count != cNameFields)
        return false;
    const auto time = Number<std::int64_t>(fields.At[4]);
    if (!time || !Unescape(fields.At[1], name.Id) || !Unescape(fields.At[2], name.Learner) ||
        !Unescape(fields.At[3], name.Name) || name.Id.empty() || name.Learner.empty())
        return false;
    name.Time = *time;
    return true;
}

// The record a line holds, read into the one kept for its kind.
class TLineReader {
public:
    explicit TLineReader(const TLogReader& reader)
        : Reader(reader)
    {
    }

    void Read(std::string_view line)
    {
        const std::size_t lastTab = line.rfind('\t');
        if (lastTab == std::string_view::npos ||
            !IsHexOf(line.substr(lastTab + 1), ContentHash(line.substr(0, lastTab))))
            return;
        const TFields fields = Split(line.substr(0, lastTab));
        if (fields.At[0].size() != 1)
            return;
        if (fields.At[0][0] == cAnswerMark && ReadAnswer(fields, Answer) && Reader.OnAnswer)
            Reader.OnAnswer(std::move(Answer));
        else if (fields.At[0][0] == cNameMark && ReadName(fields, Name) && Reader.OnName)
            Reader.OnName(std::move(Name));
    }

private:
    const TLogReader& Reader;
    TAnswerRecord Answer;
    TLearnerName Name;
};

}  // namespace

std::string AnswerLine(const TAnswerRecord& record)
{
    return SealedLine({std::string(1, cAnswerMark), Escaped(record.Id), Escaped(record.Learner),
        Escaped(record.Book), std::to_string(record.Item), Escaped(record.Word), std::to_string(record.Kind),
        std::string(1, static_cast<char>(record.Result)), Escaped(record.Answer), std::to_string(record.Time),
        Escaped(record.Test)});
}

std::string NameLine(const TLearnerName& name)
{
    return SealedLine({std::string(1, cNameMark), Escaped(name.Id), Escaped(name.Learner), Escaped(name.Name),
        std::to_string(name.Time)});
}

std::size_t ReadLogLines(std::string_view bytes, const TLogReader& reader)
{
    TLineReader lines(reader);
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.Read(bytes.substr(start, end - start));
    return start;
}

std::string NewLogId()
{
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return HexOf(generator());
}

bool IsLogId(std::string_view text)
{
    return text.size() == 16 && std::all_of(text.begin(), text.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool EndsInsideLine(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    char last = '\n';
    return in && in.tellg() > 0 && in.seekg(-1, std::ios::end) && in.get(last) && last != '\n';
}

std::string BookId(const TWordPackage& words)
{
    std::string list;
    for (std::int32_t i = 0; i < words.Count(); ++i)
        list += words.GetWord(i)->GetEnglish() + '\n';
    return HexOf(ContentHash(list));
}
