#pragma once
// When each word is to be asked again (review.dat): one record per reviewed word.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/ReviewScheduler.h"
#include "core/store/unt99_XMLOpModal.h"

// The memories live here, not in a document: a whole-book hand-in grades a word per question,
// and the file is written from them only when it is saved.
class TReviewStore : public TNodeObj {
public:
    // Root "REVIEWS", no records.
    TReviewStore();

    // The number of words reviewed.
    std::int32_t Count() const;
    // The memory of word `wordNumber`; nothing for a word never reviewed.
    std::optional<ReviewState> Find(std::int32_t wordNumber) const;
    // Replaces the word's memory, or adds one after the others.
    void Put(std::int32_t wordNumber, const ReviewState& state);
    // The word's memory, to change in place; a word never reviewed gets a new one (IsNew) after
    // the others. The reference lasts until the next word is added.
    ReviewState& Memory(std::int32_t wordNumber);
    // Calls visit(wordNumber, state) for every word with a record, in no particular order.
    template <class TVisit> void ForEachWord(TVisit&& visit) const
    {
        for (const TRecord& record : Records)
            visit(record.Word, record.State);
    }

    std::string SaveToXml() override;
    // A file as SaveToXml writes it, with white space beside its records or not, is read
    // straight from its text; any other is read as XML in one walk that checks the names as it
    // goes. A file LoadDocument refuses is refused, and the store stays as it was.
    bool LoadFromFile(const std::string& path) override;
    // Takes the memories out of the loaded document, which is then let go; a word named
    // twice keeps its last record.
    void AfterLoad() override;

private:
    struct TRecord {
        std::int32_t Word;
        ReviewState State;
    };
    // These read into a new store. The text as SaveToXml writes it, white space beside the
    // records allowed; false for any other text, with part of it read perhaps.
    bool ReadSavedForm(std::string_view text);
    // The file's bytes as XML; false for a file LoadDocument refuses.
    bool ReadDocument(std::string bytes);
    // The records below root; false for a name a strict reader refuses.
    bool ReadRecords(pugi::xml_node root);
    void TakeMemories(TReviewStore& loaded);
    // The place in Records of word `wordNumber`; nothing for a word without a record.
    std::optional<std::size_t> PlaceOf(std::int32_t wordNumber) const;

    // In the order of the file, then of the first review.
    std::vector<TRecord> Records;
    // Word number to its place in Records plus one, 0 for none: looked up for every question of
    // a hand-in. Numbers past any book, which only a damaged file holds, are in OtherPlaces.
    std::vector<std::uint32_t> Places;
    std::unordered_map<std::int32_t, std::size_t> OtherPlaces;
};
