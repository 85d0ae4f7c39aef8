#include "core/store/AnswerLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/ContentHash.h"

namespace {

constexpr char cAnswerMark = 'A';
constexpr char cNameMark = 'N';
constexpr std::size_t cAnswerFields = 11;
constexpr std::size_t cNameFields = 5;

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

// The letter after the backslash that stands for c in a text field; '\0' for a character written as it is.
char EscapeLetter(char c)
{
    // Most characters are none of the four, and a cheap test passes them.
    if (static_cast<unsigned char>(c) > '\r' && c != '\\')
        return '\0';
    switch (c) {
    case '\\': return '\\';
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    default: return '\0';
    }
}

// A line written in place at the end of `out`: the mark, each field after a tab, then the
// checksum of all before it and the line end. A hand-in writes tens of thousands of them.
class TLineWriter {
public:
    TLineWriter(std::string& out, char mark)
        : Out(out)
        , Start(out.size())
        , Used(out.size())
    {
        Put(1, [mark](char* at) {
            *at = mark;
            return at + 1;
        });
    }
    // Text fields may hold anything a learner types; the separators are escaped.
    TLineWriter& Text(std::string_view text)
    {
        return Field(2 * text.size(), [text](char* at) {
            for (const char c : text) {
                if (const char escaped = EscapeLetter(c)) {
                    *at++ = '\\';
                    *at++ = escaped;
                } else {
                    *at++ = c;
                }
            }
            return at;
        });
    }
    TLineWriter& Number(std::int64_t number)
    {
        return Field(20, [number](char* at) { return Digits(at, number); });
    }
    // Fields written before, tabs and escapes included.
    TLineWriter& Written(std::string_view fields)
    {
        Put(fields.size(), [fields](char* at) { return std::copy(fields.begin(), fields.end(), at); });
        return *this;
    }
    // The digits of a number that ends a field written before.
    TLineWriter& Digits(std::int64_t number)
    {
        Put(20, [number](char* at) { return Digits(at, number); });
        return *this;
    }
    TLineWriter& Letter(char letter)
    {
        return Field(1, [letter](char* at) {
            *at = letter;
            return at + 1;
        });
    }
    void Seal()
    {
        const std::uint64_t sum = ContentHash(std::string_view(Out).substr(Start, Used - Start));
        Field(17, [sum](char* at) {
            for (int shift = 60; shift >= 0; shift -= 4)
                *at++ = "0123456789abcdef"[(sum >> shift) & 0xf];
            *at = '\n';
            return at + 1;
        });
        Finish();
    }
    // Ends the line here without a checksum: for fields written ahead.
    void Finish() { Out.resize(Used); }

private:
    static char* Digits(char* at, std::int64_t number) { return std::to_chars(at, at + 20, number).ptr; }

    // Writes at most `most` bytes through `write`, which returns where it stopped.
    template <typename TWrite> void Put(std::size_t most, TWrite write)
    {
        if (Out.size() < Used + most)
            Out.resize(Used + most);
        Used = static_cast<std::size_t>(write(Out.data() + Used) - Out.data());
    }
    template <typename TWrite> TLineWriter& Field(std::size_t most, TWrite write)
    {
        Put(1 + most, [&write](char* at) {
            *at = '\t';
            return write(at + 1);
        });
        return *this;
    }

    std::string& Out;
    std::size_t Start;
    std::size_t Used;
};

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

void AppendAnswerLine(std::string& out, const TAnswerRecord& record)
{
    TLineWriter(out, cAnswerMark)
        .Text(record.Id)
        .Text(record.Learner)
        .Text(record.Book)
        .Number(record.Item)
        .Text(record.Word)
        .Number(record.Kind)
        .Letter(static_cast<char>(record.Result))
        .Text(record.Answer)
        .Number(record.Time)
        .Text(record.Test)
        .Seal();
}

// The fields as TLineWriter writes them, each after a tab.
template <typename TFields> std::string WrittenFields(TFields fields)
{
    std::string line;
    TLineWriter writer(line, '\0');
    fields(writer);
    writer.Finish();
    return line.substr(1);
}

TTestLines::TTestLines(std::string& out, const TAnswerRecord& shared)
    : Out(out)
    , IdStart(WrittenFields([&](TLineWriter& line) { line.Text(shared.Test + "-"); }))
    , Owners(WrittenFields([&](TLineWriter& line) { line.Text(shared.Learner).Text(shared.Book); }))
    , Kind(WrittenFields([&](TLineWriter& line) { line.Number(shared.Kind); }))
    , Close(WrittenFields([&](TLineWriter& line) { line.Number(shared.Time).Text(shared.Test); }))
{
}

void TTestLines::Add(std::int32_t place, std::int32_t item, std::string_view word, TAnswerResult result,
    std::string_view answer)
{
    TLineWriter(Out, cAnswerMark)
        .Written(IdStart)
        .Digits(place)
        .Written(Owners)
        .Number(item)
        .Text(word)
        .Written(Kind)
        .Letter(static_cast<char>(result))
        .Text(answer)
        .Written(Close)
        .Seal();
}

std::string AnswerLine(const TAnswerRecord& record)
{
    std::string line;
    AppendAnswerLine(line, record);
    return line;
}

std::string NameLine(const TLearnerName& name)
{
    std::string line;
    TLineWriter(line, cNameMark).Text(name.Id).Text(name.Learner).Text(name.Name).Number(name.Time).Seal();
    return line;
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
    // Opened without waiting: a FIFO in the log's place must not hold the hand-in up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    char last = '\n';
    const bool inside = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                        ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
    ::close(fd);
    return inside;
}

std::string BookId(const TWordTexts& words)
{
    std::string list;
    for (std::int32_t i = 0; i < words.Count(); ++i)
        (list += words.English(i)) += '\n';
    return HexOf(ContentHash(list));
}

std::string BookId(const TWordPackage& words) { return BookId(TWordTexts(words)); }
