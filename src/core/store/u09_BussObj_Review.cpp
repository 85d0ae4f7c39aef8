#include "core/store/u09_BussObj_Review.h"

#include <string>

namespace {

// One record's fields: W the word; S, D, LR, DU, ED, SD, R and L the memory.
class TReviewRecord : public TNodeObj {
public:
    explicit TReviewRecord(TXmlElement element) { Node = std::move(element); }

    std::int32_t GetWord() const { return ReadInteger("W", 0); }

    ReviewState GetState() const
    {
        ReviewState state;
        state.Stability = ReadFloat("S", 0);
        state.Difficulty = ReadFloat("D", 0);
        state.LastReview = ReadFloat("LR", 0);
        state.Due = ReadFloat("DU", 0);
        state.ElapsedDays = ReadInteger("ED", 0);
        state.ScheduledDays = ReadInteger("SD", 0);
        state.Reps = ReadInteger("R", 0);
        state.Lapses = ReadInteger("L", 0);
        return state;
    }

    // Rewritten whole, without a look-up per field: a whole-book hand-in writes a record per
    // word. Numbers need none of the escaping text fields get.
    void Write(std::int32_t word, const ReviewState& state)
    {
        pugi::xml_node element = Node.Element;
        element.remove_attributes();
        const auto write = [&](const char* name, const std::string& value) {
            element.append_attribute(name).set_value(value.c_str());
        };
        write("W", FormatInteger(word));
        write("S", FormatFloat(state.Stability));
        write("D", FormatFloat(state.Difficulty));
        write("LR", FormatFloat(state.LastReview));
        write("DU", FormatFloat(state.Due));
        write("ED", FormatInteger(state.ElapsedDays));
        write("SD", FormatInteger(state.ScheduledDays));
        write("R", FormatInteger(state.Reps));
        write("L", FormatInteger(state.Lapses));
    }
};

}  // namespace

TReviewStore::TReviewStore()
    : TNodeList("REVIEWS")
{
}

std::optional<ReviewState> TReviewStore::Find(std::int32_t wordNumber) const
{
    const auto found = Records.find(wordNumber);
    if (found == Records.end())
        return std::nullopt;
    return found->second.State;
}

void TReviewStore::Put(std::int32_t wordNumber, const ReviewState& state)
{
    const auto found = Records.find(wordNumber);
    if (found != Records.end()) {
        TReviewRecord(found->second.Node).Write(wordNumber, state);
        found->second.State = state;
        return;
    }
    TReviewRecord record(NewElement("ITEM"));
    AddItem(record);
    record.Write(wordNumber, state);
    Records.emplace(wordNumber, TRecord{record.Node, state});
}

void TReviewStore::AfterLoad()
{
    Records.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        TReviewRecord record(GetNode(i));
        if (record.Node.IsElement())
            Records[record.GetWord()] = TRecord{record.Node, record.GetState()};
    }
}
