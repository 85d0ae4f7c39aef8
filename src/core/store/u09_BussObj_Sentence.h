#pragma once
// Example sentences (sens.dat).
#include <cstdint>
#include <string>

#include "core/store/u09_BussObj_Word.h"

class TSentenceItem : public TWordItem {
public:
    std::int32_t GetWordNo() const;          // WID
    std::int32_t GetSentenceNo() const;      // MIDX
    std::string GetEnglishSentence() const;  // ESEN
    std::string GetChineseSentence() const;  // CSEN
    std::string GetTarget() const;           // TE
    // Part i of TE split at "/"; "" when TE has fewer parts.
    std::string GetTargetPart(std::int32_t i);
    // What the blank stands for: the whole TE when ESEN holds it, else the first
    // of TE's "/" forms that ESEN holds, else TE. The answer of the fill-in test.
    std::string GetBlankTarget() const;
    // ESEN with the first case-sensitive occurrence of GetBlankTarget replaced
    // by "_____"; ESEN unchanged when that is empty or absent.
    std::string GetBlankedSentence() const;
};

class TSentenceList : public TWordPackage {
public:
    // The one record GetSentence re-binds.
    TSentenceItem Item;

    // Item re-bound to sentence index (sentence number - 1) when below Count;
    // otherwise Item unchanged.
    TSentenceItem& GetSentence(std::int32_t index);
};
