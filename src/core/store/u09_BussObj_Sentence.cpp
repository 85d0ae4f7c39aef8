/*
 * Reads the fields of an example-sentence record and builds the fill-in-the-blank view of its
 * English sentence. GetBlankTarget picks the text of TE that ESEN actually contains, and
 * GetBlankedSentence hides it. TSentenceList hands out its single shared Item re-bound to the
 * requested record, so a reference from GetSentence follows the next call.
 */
#include "core/store/u09_BussObj_Sentence.h"

#include <algorithm>

// A number below 0 names no item: 0, as callers reach an item by number - 1.
std::int32_t TSentenceItem::GetWordNo() const { return std::max(ReadInteger("WID", 0), 0); }

std::int32_t TSentenceItem::GetSentenceNo() const { return std::max(ReadInteger("MIDX", 0), 0); }

std::string TSentenceItem::GetEnglishSentence() const { return ReadString("ESEN", ""); }

std::string TSentenceItem::GetChineseSentence() const { return ReadString("CSEN", ""); }

std::string TSentenceItem::GetTarget() const { return ReadString("TE", ""); }

std::string TSentenceItem::GetTargetPart(std::int32_t i) { return RefreshParts("TE", i); }

std::string TSentenceItem::GetBlankTarget() const
{
    const std::string sentence = GetEnglishSentence();
    const std::string target = GetTarget();
    if (target.empty() || sentence.find(target) != std::string::npos)
        return target;
    for (const std::string& form : SplitForms(target, '/'))
        if (sentence.find(form) != std::string::npos)
            return form;
    return target;
}

std::string TSentenceItem::GetBlankedSentence() const
{
    std::string sentence = GetEnglishSentence();
    const std::string target = GetBlankTarget();
    if (target.empty())
        return sentence;
    // The search is by substring, so the blank may fall inside a longer word that contains the
    // target.
    if (const auto position = sentence.find(target); position != std::string::npos)
        sentence.replace(position, target.size(), "_____");
    return sentence;
}

TSentenceItem& TSentenceList::GetSentence(std::int32_t index)
{
    // A negative index passes this test; GetNode then returns an empty reference, and Item keeps
    // its previous record.
    if (index < Count())
        if (TXmlElement element = GetNode(index))
            Item.Node = std::move(element);
    return Item;
}
