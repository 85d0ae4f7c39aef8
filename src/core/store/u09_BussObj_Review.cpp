#include "core/store/u09_BussObj_Review.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* cRootName = "REVIEWS";
// Word numbers up to this one are looked up in an array: four times the largest book's.
constexpr std::int32_t cLargestDenseWord = 400000;

// A field as the node layer reads it: missing, empty or not a number gives 0.
std::int32_t IntegerField(const char* text) { return ParseInteger(text).value_or(0); }

double FloatField(const char* text) { return ParseFloat(text).value_or(0); }

// One record's fields: W the word; S, D, LR, DU, ED, SD, R and L the memory.
void ReadField(const char* name, const char* value, std::int32_t& word, ReviewState& state)
{
    if (std::strcmp(name, "W") == 0)
        word = IntegerField(value);
    else if (std::strcmp(name, "S") == 0)
        state.Stability = FloatField(value);
    else if (std::strcmp(name, "D") == 0)
        state.Difficulty = FloatField(value);
    else if (std::strcmp(name, "LR") == 0)
        state.LastReview = FloatField(value);
    else if (std::strcmp(name, "DU") == 0)
        state.Due = FloatField(value);
    else if (std::strcmp(name, "ED") == 0)
        state.ElapsedDays = IntegerField(value);
    else if (std::strcmp(name, "SD") == 0)
        state.ScheduledDays = IntegerField(value);
    else if (std::strcmp(name, "R") == 0)
        state.Reps = IntegerField(value);
    else if (std::strcmp(name, "L") == 0)
        state.Lapses = IntegerField(value);
}

void AppendField(std::string& text, const char* name, const std::string& value)
{
    text += ' ';
    text += name;
    text += "=\"";
    text += value;
    text += '"';
}

// Numbers need none of the escaping text fields get.
void AppendRecord(std::string& text, std::int32_t word, const ReviewState& state)
{
    text += "<ITEM";
    AppendField(text, "W", FormatInteger(word));
    AppendField(text, "S", FormatFloat(state.Stability));
    AppendField(text, "D", FormatFloat(state.Difficulty));
    AppendField(text, "LR", FormatFloat(state.LastReview));
    AppendField(text, "DU", FormatFloat(state.Due));
    AppendField(text, "ED", FormatInteger(state.ElapsedDays));
    AppendField(text, "SD", FormatInteger(state.ScheduledDays));
    AppendField(text, "R", FormatInteger(state.Reps));
    AppendField(text, "L", FormatInteger(state.Lapses));
    text += "/>";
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

void TReviewStore::AfterLoad()
{
    Records.clear();
    Places.clear();
    OtherPlaces.clear();
    for (pugi::xml_node item = Node.Element.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        std::int32_t word = 0;
        ReviewState state;
        for (pugi::xml_attribute field = item.first_attribute(); field; field = field.next_attribute())
            ReadField(field.name(), field.value(), word, state);
        Put(word, state);
    }
    Node = NewElement(cRootName);
}
