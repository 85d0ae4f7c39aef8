/*
 * Stores each word's review memory as ITEM elements inside a REVIEWS node, one element per word
 * number. The element's attributes hold W for the word number and the eight ReviewState values.
 * Records maps a word number to its element, so Find and Put do not scan the list. Put changes an
 * existing element in place or appends a new one and records it in the map. AfterLoad must run
 * after loading, because only it rebuilds Records from the loaded nodes.
 */
#include "store/u09_BussObj_Review.h"

namespace {

// One record's fields: W the word; S, D, LR, DU, ED, SD, R and L the memory.
class TReviewRecord : public TNodeObj {
public:
    explicit TReviewRecord(TXmlElement element) { Node = std::move(element); }

    // A missing W reads as word 0.
    std::int32_t GetWord() const { return ReadInteger("W", 0); }

    ReviewState GetState() const
    {
        // Each missing attribute reads as 0, so a bare element gives an all-zero state.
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

    void SetWord(std::int32_t word) { WriteInteger("W", word); }

    void SetState(const ReviewState& state)
    {
        WriteFloat("S", state.Stability);
        WriteFloat("D", state.Difficulty);
        WriteFloat("LR", state.LastReview);
        WriteFloat("DU", state.Due);
        WriteInteger("ED", state.ElapsedDays);
        WriteInteger("SD", state.ScheduledDays);
        WriteInteger("R", state.Reps);
        WriteInteger("L", state.Lapses);
    }
};

}  // namespace

TReviewStore::TReviewStore() : TNodeList("REVIEWS") {}

std::optional<ReviewState> TReviewStore::Find(std::int32_t wordNumber) const
{
    const auto found = Records.find(wordNumber);
    if (found == Records.end())
        return std::nullopt;
    // The stored element is wrapped again only to read its attributes through the record's
    // helpers.
    return TReviewRecord(found->second).GetState();
}

void TReviewStore::Put(std::int32_t wordNumber, const ReviewState& state)
{
    const auto found = Records.find(wordNumber);
    if (found != Records.end()) {
        // A known word keeps its element and its W; only the eight state attributes are rewritten.
        TReviewRecord(found->second).SetState(state);
        return;
    }
    TReviewRecord record(NewElement("ITEM"));
    record.SetWord(wordNumber);
    record.SetState(state);
    AddItem(record);
    // The new element is entered in the map straight away, so a second Put for the same word
    // updates it and does not append another ITEM.
    Records.emplace(wordNumber, record.Node);
}

void TReviewStore::AfterLoad()
{
    // Cleared first, so entries from a previous load never outlive it.
    Records.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        TReviewRecord record(GetNode(i));
        // Nodes that are not elements are skipped. When two elements share one W, the later one in
        // the list is kept in the map.
        if (record.Node.IsElement())
            Records[record.GetWord()] = record.Node;
    }
}
