#include "core/store/unt99_XMLOpModal_Chars.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr char32_t cNoCharacter = 0xFFFFFFFF;
constexpr std::string_view cReplacement = "\xEF\xBF\xBD";

// The character of the UTF-8 sequence at text[i] and the sequence's length;
// cNoCharacter and 1 for a byte that starts no valid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i)
{
    const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byteAt(i);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {cNoCharacter, 1};
    }
    if (i + length > text.size())
        return {cNoCharacter, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byteAt(i + k) & 0xC0) != 0x80)
            return {cNoCharacter, 1};
        value = (value << 6) | (byteAt(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {cNoCharacter, 1};
    return {value, length};
}

bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStart(char32_t c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNamePart(char32_t c)
{
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The value of the digits at text[i] up to ";", in base 10 or 16; cNoCharacter when there
// are none, another character comes first, or the value lies past Unicode.
char32_t ReferenceValue(std::string_view text, std::size_t i, char32_t base)
{
    char32_t value = 0;
    const std::size_t first = i;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const char c = text[i];
        char32_t digit = 16;
        if (c >= '0' && c <= '9')
            digit = static_cast<char32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<char32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<char32_t>(c - 'A' + 10);
        if (digit >= base)
            return cNoCharacter;
        value = value * base + digit;
        if (value > 0x10FFFF)
            return cNoCharacter;
    }
    if (i == first || i == text.size())
        return cNoCharacter;
    return value;
}

// True when the eight bytes at p are all printable ASCII (0x20 to 0x7F).
bool ArePrintableAscii(const char* p)
{
    constexpr std::uint64_t cHighBits = 0x8080808080808080u;
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    // Adding 0x60 sets the high bit of exactly the bytes from 0x20 on, when none has it yet.
    return (word & cHighBits) == 0 && ((word + 0x6060606060606060u) & cHighBits) == cHighBits;
}

// The length of the character at text[i] when it is UTF-8 and one XML allows; else 0.
// The common cases are decided here without decoding.
std::size_t AllowedCharacterLength(std::string_view text, std::size_t i)
{
    const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto isTail = [&](std::size_t k) { return k < text.size() && (byteAt(k) & 0xC0) == 0x80; };
    const unsigned char lead = byteAt(i);
    if (lead >= 0x20 && lead < 0x80)
        return 1;
    // U+0080 to U+07FF, and U+1000 to U+CFFF (the CJK ideographs among them): all allowed.
    if (lead >= 0xC2 && lead <= 0xDF && isTail(i + 1))
        return 2;
    if (lead >= 0xE1 && lead <= 0xEC && isTail(i + 1) && isTail(i + 2))
        return 3;
    const auto [c, length] = DecodeUtf8(text, i);
    return IsXmlCharacter(c) ? length : 0;
}

}  // namespace

bool MakeXmlText(std::string& text, bool repair, std::size_t from)
{
    // Nearly every text is clean already: copy only from the first thing to change.
    std::size_t i = from;
    while (i < text.size()) {
        if (i + 8 <= text.size() && ArePrintableAscii(text.data() + i)) {
            i += 8;
            continue;
        }
        const std::size_t length = AllowedCharacterLength(text, i);
        if (length == 0)
            break;
        i += length;
    }
    if (i == text.size())
        return true;
    std::string clean(text, 0, i);
    while (i < text.size()) {
        const auto [c, length] = DecodeUtf8(text, i);
        if (c == cNoCharacter) {
            if (!repair)
                return false;
            clean += cReplacement;
        } else if (IsXmlCharacter(c)) {
            clean.append(text, i, length);
        }
        i += length;
    }
    text = std::move(clean);
    return true;
}

bool HasOnlyXmlCharacterReferences(std::string_view text)
{
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        if (!IsXmlCharacter(ReferenceValue(text, at + (hex ? 3 : 2), hex ? 16 : 10)))
            return false;
    }
    return true;
}

bool IsXmlName(const char* name)
{
    // The names of the data files are ASCII letters, digits and "_": no decoding needed.
    const auto isAsciiNamePart = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    const char* end = name;
    while (isAsciiNamePart(*end))
        ++end;
    if (*end == '\0' && end != name && !(name[0] >= '0' && name[0] <= '9'))
        return true;
    const std::string_view text(name);
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = DecodeUtf8(text, i);
        if (!(i == 0 ? IsNameStart(c) : IsNamePart(c)))
            return false;
        i += length;
    }
    return !text.empty();
}
