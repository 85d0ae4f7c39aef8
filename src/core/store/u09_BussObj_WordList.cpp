/*
 * Reads and writes the BIDX/EIDX number range of a Word List record and cuts a run of consecutive
 * numbers out of it. TWordList re-binds its single shared Item to the requested record, so earlier
 * references see the newest binding.
 */
#include "core/store/u09_BussObj_WordList.h"

#include <algorithm>

TWordListItem::TWordListItem() { Node = NewElement("ITEM"); }

std::int32_t TWordListItem::GetBegin() const { return ReadInteger("BIDX", 0); }

std::int32_t TWordListItem::GetEnd() const { return ReadInteger("EIDX", 0); }

void TWordListItem::SetBegin(std::int32_t value) { WriteInteger("BIDX", value); }

void TWordListItem::SetEnd(std::int32_t value) { WriteInteger("EIDX", value); }

void TWordListItem::GetGroup(std::int32_t offset, std::int32_t size, TIntArray& result) const
{
    result.clear();
    // Numbers start at 1: a missing or negative BIDX starts there, and the -1..-1 of
    // a Word List without sentences stays empty as its end lies below that.
    const std::int64_t begin = std::max(GetBegin(), 1);
    const std::int64_t end = GetEnd();
    if (size < 1)
        return;
    // The 64-bit values keep begin + offset + size from overflowing. For BIDX 5, EIDX 12, offset 4
    // and size 6: first is 9, last is min(14, 12) = 12, giving 9..12.
    const std::int64_t first = begin + offset;
    const std::int64_t last = std::min<std::int64_t>(first + size - 1, end);
    // A negative offset that puts first below begin yields an empty result.
    if (first < begin || first > last)
        return;
    result.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int64_t number = first; number <= last; ++number)
        result.push_back(static_cast<std::int32_t>(number));
}

TWordList::TWordList()
    : TNodeList("PACKAGE")
{
}

TWordListItem& TWordList::GetItem(std::int32_t index)
{
    if (index < Count())
        if (TXmlElement element = GetNode(index))
            Item.Node = std::move(element);
    return Item;
}
