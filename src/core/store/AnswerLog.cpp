#include "core/store/AnswerLog.h"

#include <algorithm>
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

std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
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

std::vector<std::string_view> Split(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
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

// The unescaped text fields after the mark; nothing when one is malformed or an id is empty.
std::optional<std::vector<std::string>> TextFields(const std::vector<std::string_view>& fields)
{
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        std::optional<std::string> text = Unescaped(fields[i]);
        if (!text)
            return std::nullopt;
        texts.push_back(std::move(*text));
    }
    return texts;
}

bool ReadAnswer(const std::vector<std::string_view>& fields, const TLogReader& reader)
{
    if (fields.size() != cAnswerFields)
        return false;
    std::optional<std::vector<std::string>> text = TextFields(fields);
    const auto item = Number<std::int32_t>(fields[4]);
    const auto kind = Number<std::int32_t>(fields[6]);
    const auto result = ResultOf(fields[7]);
    const auto time = Number<std::int64_t>(fields[9]);
    if (!text || !item || !kind || !result || !time || (*text)[0].empty() || (*text)[1].empty())
        return false;
    std::vector<std::string>& t = *text;
    if (reader.OnAnswer)
        reader.OnAnswer({std::move(t[0]), std::move(t[1]), std::move(t[2]), *item, std::move(t[4]), *kind,
            *result, std::move(t[7]), *time, std::move(t[9])});
    return true;
}

bool ReadName(const std::vector<std::string_view>& fields, const TLogReader& reader)
{
    if (fields.size() != cNameFields)
        return false;
    std::optional<std::vector<std::string>> text = TextFields(fields);
    const auto time = Number<std::int64_t>(fields[4]);
    if (!text || !time || (*text)[0].empty() || (*text)[1].empty())
        return false;
    std::vector<std::string>& t = *text;
    if (reader.OnName)
        reader.OnName({std::move(t[0]), std::move(t[1]), std::move(t[2]), *time});
    return true;
}

void ReadLine(std::string_view line, const TLogReader& reader)
{
    const std::size_t lastTab = line.rfind('\t');
    if (lastTab == std::string_view::npos ||
        line.substr(lastTab + 1) != HexOf(ContentHash(line.substr(0, lastTab))))
        return;
    const std::vector<std::string_view> fields = Split(line.substr(0, lastTab));
    if (fields[0].size() != 1)
        return;
    if (fields[0][0] == cAnswerMark)
        ReadAnswer(fields, reader);
    else if (fields[0][0] == cNameMark)
        ReadName(fields, reader);
}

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
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1)
        ReadLine(bytes.substr(start, end - start), reader);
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
