#include "core/store/u09_BussObj_Word.h"

#include <cctype>
#include <unordered_set>
#include <utility>

#include "core/base/RandomSource.h"

namespace {

// Letters of any script and digits: a quote mark between two of them is an apostrophe.
bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0;
}

// Where the quote opened at `open` closes: the next same mark that does not run on into
// a word (so the apostrophe of "don't" inside the quote does not close it); npos when
// the mark at `open` is no quote: inside a word, or without a closing mark.
std::size_t QuoteEnd(std::string_view text, std::size_t open)
{
    if (open > 0 && IsWordByte(text[open - 1]))
        return std::string_view::npos;
    for (std::size_t close = text.find(text[open], open + 1); close != std::string_view::npos;
         close = text.find(text[open], close + 1))
        if (close + 1 == text.size() || !IsWordByte(text[close + 1]))
            return close;
    return std::string_view::npos;
}

bool IsOuterBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

TTextList SplitParts(std::string_view text, char separator)
{
    TTextList parts;
    std::string piece;
    const auto endPiece = [&] {
        if (!piece.empty())
            parts.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator || c == '\r' || c == '\n') {
            endPiece();
            continue;
        }
        const std::size_t close = c == '\'' || c == '"' ? QuoteEnd(text, i) : std::string_view::npos;
        const std::size_t end = close == std::string_view::npos ? i : close;
        piece.append(text.substr(i, end - i + 1));
        i = end;
    }
    endPiece();
    return parts;
}

std::string_view TrimOuterBlanks(std::string_view text)
{
    while (!text.empty() && IsOuterBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsOuterBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

TTextList SplitForms(std::string_view text, char separator)
{
    TTextList forms;
    for (const std::string& part : SplitParts(text, separator))
        if (const std::string_view form = TrimOuterBlanks(part); !form.empty())
            forms.emplace_back(form);
    return forms;
}

TWordItem::TWordItem() { Node = NewElement("ITEM"); }

TWordItem::TWordItem(TXmlElement element) { Node = std::move(element); }

std::string TWordItem::GetSoundFile() const { return ReadString("TFN", ""); }

std::string TWordItem::GetChinese() const { return ReadString("C", ""); }

std::string TWordItem::GetEnglish() const { return ReadString("E", ""); }

std::string TWordItem::GetPhonetic() const { return ReadString("P", ""); }

std::string TWordItem::GetEnglishPart(std::int32_t i) { return RefreshParts("E", i); }

std::string TWordItem::RefreshParts(std::string_view attribute, std::int32_t i)
{
    Parts = SplitForms(ReadString(attribute, ""), '/');
    if (i < 0 || static_cast<std::size_t>(i) >= Parts.size())
        return {};
    return Parts[static_cast<std::size_t>(i)];
}

TWordPackage::TWordPackage()
    : TWordIdxPackage("PACKAGE")
{
}

std::unique_ptr<TWordItem> TWordPackage::GetWord(std::int32_t index) const
{
    // A word of the book is bound to its record at once: a new element would be thrown away.
    if (index < Count())
        if (TXmlElement element = GetNode(index))
            return std::make_unique<TWordItem>(std::move(element));
    return std::make_unique<TWordItem>();
}

TWordTexts::TWordTexts(const TWordPackage& words)
{
    Ends.reserve(2 * static_cast<std::size_t>(words.Count()));
    // Every child is a word, as GetNode counts them; these two names need no normalising.
    for (const pugi::xml_node record : words.Node.Element.children()) {
        for (const char* attribute : {"E", "C"}) {
            if (record.type() == pugi::node_element)
                Text += record.attribute(attribute).value();
            Ends.push_back(Text.size());
        }
    }
}

std::string_view TWordTexts::Field(std::int32_t index, std::size_t which) const
{
    if (index < 0 || index >= Count())
        return {};
    const std::size_t at = 2 * static_cast<std::size_t>(index) + which;
    const std::size_t start = at == 0 ? 0 : Ends[at - 1];
    return std::string_view(Text).substr(start, Ends[at] - start);
}

void TWordPackage::RandomOptions(std::int32_t n, std::int32_t target, TIntArray& result) const
{
    result.clear();
    if (n < 1)
        return;
    const std::int32_t count = Count();
    if (count < n) {
        ShuffleAll(result);
        return;
    }
    const std::int32_t step = count / n;
    result.resize(static_cast<std::size_t>(n));
    for (std::int32_t band = 0; band < n; ++band)
        result[static_cast<std::size_t>(band)] = RandomInt(step) + step * band + 1;
    // A target below 1 (from a damaged notebook) has no band, and target - 1 may not exist.
    if (target >= 1 && (target - 1) / step < n)
        result[static_cast<std::size_t>((target - 1) / step)] = target;
    else
        result[n > 1 ? 1 : 0] = target;
    for (std::int32_t swap = 0; swap < n * n; ++swap)
        std::swap(
            result[static_cast<std::size_t>(RandomInt(n))], result[static_cast<std::size_t>(RandomInt(n))]);
}

void TWordPackage::RandomSelection(std::int32_t n, TIntArray& result) const
{
    if (n < Count())
        RandomPick(n, result);
    else
        ShuffleAll(result);
}

void TWordPackage::RandomPick(std::int32_t n, TIntArray& result) const
{
    result.clear();
    const std::int32_t count = Count();
    if (n > count)
        n = count;
    if (n < 1)
        return;
    result.reserve(static_cast<std::size_t>(n));
    std::unordered_set<std::int32_t> taken;
    taken.reserve(static_cast<std::size_t>(n));
    while (static_cast<std::int32_t>(result.size()) < n) {
        const std::int32_t value = RandomInt(count);
        if (taken.insert(value).second)
            result.push_back(value + 1);
    }
}

void TWordPackage::ShuffleAll(TIntArray& result) const
{
    const std::int32_t count = Count();
    TIntArray remaining(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        remaining[static_cast<std::size_t>(i)] = i + 1;
    result.clear();
    result.reserve(remaining.size());
    // Each pick is uniform over what remains; the last number fills the gap it leaves.
    while (!remaining.empty()) {
        const auto position =
            static_cast<std::size_t>(RandomInt(static_cast<std::int32_t>(remaining.size())));
        result.push_back(remaining[position]);
        remaining[position] = remaining.back();
        remaining.pop_back();
    }
}
