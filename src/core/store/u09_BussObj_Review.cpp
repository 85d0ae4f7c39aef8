#include "core/store/u09_BussObj_Review.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/store/unt99_XMLOpModal_Chars.h"

namespace {

constexpr const char* cRootName = "REVIEWS";
// Word numbers up to this one are looked up in an array: four times the largest book's.
constexpr std::int32_t cLargestDenseWord = 400000;

// A saved record takes about 100 bytes: room for every record of a file as saved, not much more.
constexpr std::size_t cShortRecordBytes = 80;

// A field as the node layer reads it: missing, empty or not a number gives 0.
std::int32_t IntegerField(std::string_view text) { return ParseIntegerOr(text, 0); }

double FloatField(std::string_view text) { return ParseFloatOr(text, 0); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumberByte(char c) { return IsDigit(c) || c == '-' || c == '.'; }

// Reads the digits from p on onto `digits`; where they stop. Added up in a local, not stored
// to memory a digit at a time.
const char* ReadDigits(const char* p, const char* end, std::uint64_t& digits)
{
    std::uint64_t value = digits;
    for (; p != end && IsDigit(*p); ++p)
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    digits = value;
    return p;
}

// The powers of ten a double holds exactly, as far as a plain number's digits go.
constexpr std::array<double, 16> cExactPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A field's value read in the pass that finds its end: a plain number, as SaveToXml writes them
// ("-12.375", at most 15 digits), from its digits; any other as the node layer reads its text.
struct TSavedNumber {
    std::string_view Text;
    bool Plain = false;
    bool Negative = false;
    bool Point = false;
    std::size_t Whole = 0;
    std::size_t Decimals = 0;
    std::uint64_t Digits = 0;
};

// Nine digits cannot overflow.
std::int32_t IntegerField(const TSavedNumber& value)
{
    return value.Plain && !value.Negative && !value.Point && value.Whole <= 9
               ? static_cast<std::int32_t>(value.Digits)
               : IntegerField(value.Text);
}

// The digits and the power of ten are exact, so the one division rounds as the node layer does.
double FloatField(const TSavedNumber& value)
{
    if (!value.Plain)
        return FloatField(value.Text);
    const double magnitude = static_cast<double>(value.Digits) / cExactPowersOfTen[value.Decimals];
    return value.Negative ? -magnitude : magnitude;
}

enum class TField {
    Word,
    Stability,
    Difficulty,
    LastReview,
    Due,
    ElapsedDays,
    ScheduledDays,
    Reps,
    Lapses,
    Other
};

struct TFieldName {
    TField Field;
    std::string_view Name;
};

// The fields as SaveToXml writes them, in its order: W the word; S, D, LR, DU, ED, SD, R and L
// the memory.
constexpr std::array<TFieldName, 9> cSavedFields = {{{TField::Word, "W"}, {TField::Stability, "S"},
    {TField::Difficulty, "D"}, {TField::LastReview, "LR"}, {TField::Due, "DU"}, {TField::ElapsedDays, "ED"},
    {TField::ScheduledDays, "SD"}, {TField::Reps, "R"}, {TField::Lapses, "L"}}};

// The first two bytes of a field's name, which tell the fields apart.
constexpr unsigned NameCode(char first, char second)
{
    return static_cast<unsigned char>(first) | static_cast<unsigned>(static_cast<unsigned char>(second)) << 8;
}

constexpr unsigned NameCode(std::string_view name)
{
    return NameCode(name[0], name.size() > 1 ? name[1] : '\0');
}

// The fields' codes in cSavedFields' order, worked out while compiling.
constexpr std::array<unsigned, cSavedFields.size()> cSavedCodes = [] {
    std::array<unsigned, cSavedFields.size()> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = NameCode(cSavedFields[i].Name);
    return codes;
}();

// Told apart by their first bytes, without a call: a file names nine fields a word.
TField FieldNamed(const char* name)
{
    if (name[0] == '\0' || (name[1] != '\0' && name[2] != '\0'))
        return TField::Other;
    const unsigned code = NameCode(name[0], name[1]);
    for (std::size_t i = 0; i < cSavedCodes.size(); ++i)
        if (cSavedCodes[i] == code)
            return cSavedFields[i].Field;
    return TField::Other;
}

// A value's text as XML gives it, or a TSavedNumber.
template <class TValue>
void ReadField(TField field, const TValue& value, std::int32_t& word, ReviewState& state)
{
    switch (field) {
    case TField::Word: word = IntegerField(value); break;
    case TField::Stability: state.Stability = FloatField(value); break;
    case TField::Difficulty: state.Difficulty = FloatField(value); break;
    case TField::LastReview: state.LastReview = FloatField(value); break;
    case TField::Due: state.Due = FloatField(value); break;
    case TField::ElapsedDays: state.ElapsedDays = IntegerField(value); break;
    case TField::ScheduledDays: state.ScheduledDays = IntegerField(value); break;
    case TField::Reps: state.Reps = IntegerField(value); break;
    case TField::Lapses: state.Lapses = IntegerField(value); break;
    case TField::Other: break;
    }
}

// The record's fields, with its names checked as a strict reader checks them: false for a
// name it does not allow or gives twice, which makes the file unreadable.
bool ReadRecord(pugi::xml_node item, std::int32_t& word, ReviewState& state)
{
    if (!IsXmlName(item.name()) || (item.first_child() && !HasValidElements(item)))
        return false;
    unsigned seen = 0;
    bool othersChecked = false;
    for (pugi::xml_attribute attribute = item.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const TField field = FieldNamed(attribute.name());
        if (field == TField::Other) {
            // Other names are read past, but held to the same rules.
            if (!othersChecked && !IsValidElement(item))
                return false;
            othersChecked = true;
            continue;
        }
        const unsigned bit = 1u << static_cast<unsigned>(field);
        if (seen & bit)
            return false;
        seen |= bit;
        ReadField(field, attribute.value(), word, state);
    }
    return true;
}

std::string FieldText(TField field, std::int32_t word, const ReviewState& state)
{
    switch (field) {
    case TField::Word: return FormatInteger(word);
    case TField::Stability: return FormatFloat(state.Stability);
    case TField::Difficulty: return FormatFloat(state.Difficulty);
    case TField::LastReview: return FormatFloat(state.LastReview);
    case TField::Due: return FormatFloat(state.Due);
    case TField::ElapsedDays: return FormatInteger(state.ElapsedDays);
    case TField::ScheduledDays: return FormatInteger(state.ScheduledDays);
    case TField::Reps: return FormatInteger(state.Reps);
    case TField::Lapses: return FormatInteger(state.Lapses);
    case TField::Other: break;
    }
    return {};
}

// Numbers need none of the escaping text fields get.
void AppendRecord(std::string& text, std::int32_t word, const ReviewState& state)
{
    text += "<ITEM";
    for (const TFieldName& field : cSavedFields) {
        text += ' ';
        text += field.Name;
        text += "=\"";
        text += FieldText(field.Field, word, state);
        text += '"';
    }
    text += "/>";
}

// Takes `expected` off the front of text. Compared here, not by a call: the texts are a few
// bytes, nine times a word.
bool Skip(std::string_view& text, std::string_view expected)
{
    if (text.size() < expected.size())
        return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (text[i] != expected[i])
            return false;
    text.remove_prefix(expected.size());
    return true;
}

// ` NAME="`, as SaveToXml writes a field's name, taken off the front of text.
bool SkipSavedName(std::string_view& text, std::string_view name)
{
    const std::size_t size = name.size() + 3;
    if (text.size() < size || text[0] != ' ' || text[size - 2] != '=' || text[size - 1] != '"')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (text[1 + i] != name[i])
            return false;
    text.remove_prefix(size);
    return true;
}

// The value of a field as SaveToXml writes numbers, up to its closing quote, taken off the
// front of text. Only digits, "-" and ".": XML reads such a value as it stands.
bool SkipSavedValue(std::string_view& text, TSavedNumber& value)
{
    const char* const first = text.data();
    const char* const end = first + text.size();
    value.Negative = first != end && *first == '-';
    const char* const whole = first + (value.Negative ? 1 : 0);
    const char* const wholeEnd = ReadDigits(whole, end, value.Digits);
    value.Whole = static_cast<std::size_t>(wholeEnd - whole);
    value.Point = value.Whole > 0 && wholeEnd != end && *wholeEnd == '.';
    const char* const fraction = value.Point ? wholeEnd + 1 : wholeEnd;
    const char* const digitsEnd = ReadDigits(fraction, end, value.Digits);
    value.Decimals = static_cast<std::size_t>(digitsEnd - fraction);
    const char* quote = digitsEnd;
    while (quote != end && IsNumberByte(*quote))
        ++quote;
    if (quote == end || *quote != '"')
        return false;
    value.Plain = quote == digitsEnd && value.Whole > 0 && (!value.Point || value.Decimals > 0) &&
                  value.Whole + value.Decimals < cExactPowersOfTen.size();
    value.Text = std::string_view(first, static_cast<std::size_t>(quote - first));
    text.remove_prefix(value.Text.size() + 1);
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The white space XML reads past beside elements, taken off the front of text: a file laid
// out a record a line is read as quickly as one as saved.
void SkipBlanks(std::string_view& text)
{
    std::size_t count = 0;
    while (count < text.size() && IsBlank(text[count]))
        ++count;
    text.remove_prefix(count);
}

// One record as SaveToXml writes it, taken off the front of text.
bool SkipSavedRecord(std::string_view& text, std::int32_t& word, ReviewState& state)
{
    if (!Skip(text, "<ITEM"))
        return false;
    for (const TFieldName& field : cSavedFields) {
        TSavedNumber value;
        if (!SkipSavedName(text, field.Name) || !SkipSavedValue(text, value))
            return false;
        ReadField(field.Field, value, word, state);
    }
    return Skip(text, "/>");
}

}  // namespace

TReviewStore::TReviewStore() { Node = NewElement(cRootName); }

std::int32_t TReviewStore::Count() const { return static_cast<std::int32_t>(Records.size()); }

std::optional<ReviewState> TReviewStore::Find(std::int32_t wordNumber) const
{
    const std::optional<std::size_t> place = PlaceOf(wordNumber);
    if (!place)
        return std::nullopt;
    return Records[*place].State;
}

void TReviewStore::Put(std::int32_t wordNumber, const ReviewState& state) { Memory(wordNumber) = state; }

ReviewState& TReviewStore::Memory(std::int32_t wordNumber)
{
    if (const std::optional<std::size_t> place = PlaceOf(wordNumber))
        return Records[*place].State;
    if (wordNumber >= 0 && wordNumber <= cLargestDenseWord) {
        const auto index = static_cast<std::size_t>(wordNumber);
        if (index >= Places.size())
            Places.resize(std::max(index + 1, Places.size() * 2), 0);
        Places[index] = static_cast<std::uint32_t>(Records.size() + 1);
    } else {
        OtherPlaces.emplace(wordNumber, Records.size());
    }
    return Records.emplace_back(TRecord{wordNumber, {}}).State;
}

std::optional<std::size_t> TReviewStore::PlaceOf(std::int32_t wordNumber) const
{
    if (wordNumber >= 0 && wordNumber <= cLargestDenseWord) {
        const auto index = static_cast<std::size_t>(wordNumber);
        if (index < Places.size() && Places[index] != 0)
            return Places[index] - 1;
        return std::nullopt;
    }
    const auto found = OtherPlaces.find(wordNumber);
    if (found == OtherPlaces.end())
        return std::nullopt;
    return found->second;
}

std::string TReviewStore::SaveToXml()
{
    if (Records.empty())
        return std::string("<") + cRootName + "/>";
    std::string text;
    text.reserve(Records.size() * 128 + 32);
    text += std::string("<") + cRootName + ">";
    for (const TRecord& record : Records)
        AppendRecord(text, record.Word, record.State);
    text += std::string("</") + cRootName + ">";
    return text;
}

bool TReviewStore::LoadFromFile(const std::string& path)
{
    std::optional<std::string> bytes = ReadWholeFile(path, LargestDataFile(path));
    if (!bytes)
        return false;
    const std::size_t expectedCount = bytes->size() / cShortRecordBytes;
    TReviewStore saved;
    saved.Records.reserve(expectedCount);
    if (saved.ReadSavedForm(*bytes)) {
        TakeMemories(saved);
    } else {
        TReviewStore other;
        other.Records.reserve(expectedCount);
        if (!other.ReadDocument(std::move(*bytes)))
            return false;
        TakeMemories(other);
    }
    FileName = path;
    return true;
}

void TReviewStore::AfterLoad()
{
    TReviewStore loaded;
    if (loaded.ReadRecords(Node.Element))
        TakeMemories(loaded);
    Node = NewElement(cRootName);
}

bool TReviewStore::ReadSavedForm(std::string_view text)
{
    const std::string root(cRootName);
    SkipBlanks(text);
    if (Skip(text, "<" + root + "/>")) {
        SkipBlanks(text);
        return text.empty();
    }
    if (!Skip(text, "<" + root + ">"))
        return false;
    const std::string end = "</" + root + ">";
    for (SkipBlanks(text); !Skip(text, end); SkipBlanks(text)) {
        std::int32_t word = 0;
        ReviewState state;
        if (!SkipSavedRecord(text, word, state))
            return false;
        Put(word, state);
    }
    SkipBlanks(text);
    return text.empty();
}

bool TReviewStore::ReadDocument(std::string bytes)
{
    TXmlDocumentRef document;
    return ParseRecordDocument(std::move(bytes), document) && ReadRecords(document->Doc.document_element());
}

bool TReviewStore::ReadRecords(pugi::xml_node root)
{
    for (pugi::xml_node item = root.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        std::int32_t word = 0;
        ReviewState state;
        if (!ReadRecord(item, word, state))
            return false;
        Put(word, state);
    }
    return true;
}

void TReviewStore::TakeMemories(TReviewStore& loaded)
{
    std::swap(Records, loaded.Records);
    std::swap(Places, loaded.Places);
    std::swap(OtherPlaces, loaded.OtherPlaces);
}
