#pragma once
// When each word is to be asked again (review.dat): one record per reviewed word.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/base/ReviewScheduler.h"
#include "core/store/unt99_XMLOpModal.h"

class TReviewStore : public TNodeList {
public:
    // Root "REVIEWS".
    TReviewStore();

    // The memory of word `wordNumber`; nothing for a word never reviewed.
    std::optional<ReviewState> Find(std::int32_t wordNumber) const;
    // Replaces the word's record, or adds one.
    void Put(std::int32_t wordNumber, const ReviewState& state);
    // Calls visit(wordNumber, state) for every word with a record, in no particular order.
    template <class TVisit> void ForEachWord(TVisit&& visit) const
    {
        for (const auto& [word, record] : Records)
            visit(word, record.State);
    }

    void AfterLoad() override;

private:
    struct TRecord {
        TXmlElement Node;
        ReviewState State;
    };
    // Word number to its record, read once at load; a word named twice keeps its last record.
    std::unordered_map<std::int32_t, TRecord> Records;
};
