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

// Told apart by their first bytes, without a call: a file names nine fields a word.
TField FieldNamed(const char* name)
{
    if (name[0] == '\0' || (name[1] != '\0' && name[2] != '\0'))
        return TField::Other;
    const unsigned code = NameCode(name[0], name[1]);
    for (const TFieldName& field : cSavedFields)
        if (NameCode(field.Name) == code)
            return field.Field;
    return TField::Other;
}

void ReadField(TField field, std::string_view value, std::int32_t& word, ReviewState& state)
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

// The value of a field as SaveToXml writes numbers, taken off the front of text. Only digits,
// "-" and ".": XML reads such a value as it stands.
bool SkipSavedValue(std::string_view& text, std::string_view& value)
{
    if (!Skip(text, "=\""))
        return false;
    std::size_t end = 0;
    while (
        end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '-' || text[end] == '.'))
        ++end;
    if (end == text.size() || text[end] != '"')
        return false;
    value = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// One record as SaveToXml writes it, taken off the front of text.
bool SkipSavedRecord(std::string_view& text, std::int32_t& word, ReviewState& state)
{
    if (!Skip(text, "<ITEM"))
        return false;
    for (const TFieldName& field : cSavedFields) {
        std::string_view value;
        if (!Skip(text, " ") || !Skip(text, field.Name) || !SkipSavedValue(text, value))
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
    if (text == "<" + root + "/>")
        return true;
    if (!Skip(text, "<" + root + ">"))
        return false;
    const std::string end = "</" + root + ">";
    while (!Skip(text, end)) {
        std::int32_t word = 0;
        ReviewState state;
        if (!SkipSavedRecord(text, word, state))
            return false;
        Put(word, state);
    }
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
