/*
 * Judges a text in two passes over one cursor, FAt. CheckCharacters first decodes all of it as
 * UTF-8, and only then does Error walk the markup: it skips the declaration and the misc, reads
 * one root through Element, and allows nothing but misc after it. Element and Content call each
 * other, one level per nested element, and every helper moves FAt forward only. The first failure
 * is kept in FError and sends FAt to the end of the text, so every loop stops and no later failure
 * replaces the message. A document type declaration is not recognised and fails as "a name
 * expected".
 */
#pragma once
// A strict reader's verdict on a file, independent of the program's own reading: the
// bytes are UTF-8, every character is one XML allows, and the markup is well-formed
// (one root, nothing but blanks, comments and processing instructions beside it,
// attributes given once, "<" never in a value, "&" only in a predefined entity or a
// character reference). Names are checked for their ASCII characters only.
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace strictxml {

class TReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit TReader(std::string_view text)
        : FText(text)
    {
    }

    // "" when the text is well-formed; otherwise what is wrong and where.
    std::string Error()
    {
        // The markup pass can then step byte by byte without decoding, as every sequence has
        // already been decoded and allowed.
        if (!CheckCharacters())
            return FError;
        // FAt is 0 here; a declaration after leading blanks is still skipped by SkipMisc, as a
        // processing instruction.
        if (Starts("<?xml"))
            SkipPast("?>");
        SkipMisc();
        if (!Starts("<"))
            return Fail("no root element");
        Element();
        SkipMisc();
        // After a failure FAt is already at the end, so this fires only when the root closed
        // early: "<a/><b/>" fails at byte 4.
        if (FError.empty() && FAt != FText.size())
            Fail("content after the root element");
        return FError;
    }

private:
    std::string_view FText;
    std::size_t FAt = 0;
    std::string FError;

    // Returns the kept message so that callers can return it; at the end of the text Starts is
    // false, so every loop ends.
    std::string Fail(const std::string& what)
    {
        if (FError.empty())
            FError = what + " at byte " + std::to_string(FAt);
        FAt = FText.size();
        return FError;
    }

    bool Starts(std::string_view prefix) const { return FText.substr(FAt, prefix.size()) == prefix; }

    // On success FAt lands just past the marker, for example just after "-->".
    void SkipPast(std::string_view end)
    {
        const std::size_t found = FText.find(end, FAt);
        if (found == std::string_view::npos) {
            Fail("unclosed " + std::string(end));
            return;
        }
        FAt = found + end.size();
    }

    void SkipBlanks()
    {
        while (FAt < FText.size() && std::string_view(" \t\r\n").find(FText[FAt]) != std::string_view::npos)
            ++FAt;
    }

    void SkipMisc()
    {
        for (SkipBlanks(); FAt < FText.size(); SkipBlanks()) {
            if (Starts("<!--"))
                SkipPast("-->");
            else if (Starts("<?"))
                SkipPast("?>");
            else
                return;
        }
    }

    // Bytes from 0x80 up pass unchecked; digits, '-' and '.' may not start a name, so "a1" passes
    // and "1a" fails.
    static bool IsNameByte(char c, bool first)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte) || c == '_' || c == ':' ||
               (!first && (std::isdigit(byte) || c == '-' || c == '.'));
    }

    std::string Name()
    {
        const std::size_t first = FAt;
        while (FAt < FText.size() && IsNameByte(FText[FAt], FAt == first))
            ++FAt;
        if (FAt == first)
            Fail("a name expected");
        return std::string(FText.substr(first, FAt - first));
    }

    // FAt is on '&' and the body runs to the next ';'. "&#x41;" gives the body "#x41", the hex
    // digits "41" and code point 0x41, which is allowed; "&#0;" is refused.
    void Reference()
    {
        const std::size_t end = FText.find(';', FAt);
        if (end == std::string_view::npos) {
            Fail("unclosed reference");
            return;
        }
        const std::string_view body = FText.substr(FAt + 1, end - FAt - 1);
        FAt = end + 1;
        if (body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos")
            return;
        // "&;" and "&#;" both fail here as undefined entities.
        if (body.size() < 2 || body[0] != '#') {
            Fail("undefined entity " + std::string(body));
            return;
        }
        // Only a lowercase x marks hex, so "&#X41;" is malformed.
        const bool hex = body[1] == 'x';
        const std::string digits(body.substr(hex ? 2 : 1));
        // With at most eight digits, the value stays within what stoul returns and what char32_t
        // holds.
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
            Fail("malformed character reference");
            return;
        }
        if (!IsXmlCharacter(static_cast<char32_t>(std::stoul(digits, nullptr, hex ? 16 : 10))))
            Fail("reference to a character XML does not allow");
    }

    // FAt is on the opening quote; the other kind of quote may appear inside, as in "it's".
    void AttributeValue()
    {
        const char quote = FText[FAt++];
        while (FAt < FText.size() && FText[FAt] != quote) {
            if (FText[FAt] == '<')
                Fail("'<' in an attribute value");
            else if (FText[FAt] == '&')
                Reference();
            else
                ++FAt;
        }
        if (FAt >= FText.size())
            Fail("unclosed attribute value");
        ++FAt;
    }

    void Element()
    {
        ++FAt;
        const std::string name = Name();
        std::set<std::string> attributes;
        for (;;) {
            // Used to require a blank between attributes: in <a b="1"c="2"> FAt has not moved by
            // the time c is reached, so the element fails.
            const std::size_t before = FAt;
            SkipBlanks();
            if (FAt >= FText.size())
                return void(Fail("unclosed tag"));
            if (Starts("/>")) {
                FAt += 2;
                return;
            }
            if (FText[FAt] == '>')
                break;
            if (FAt == before)
                return void(Fail("no blank before an attribute"));
            const std::string attribute = Name();
            // Names are compared as written, prefixes included.
            if (!attributes.insert(attribute).second)
                return void(Fail("attribute " + attribute + " given twice"));
            SkipBlanks();
            if (!Starts("="))
                return void(Fail("'=' expected"));
            ++FAt;
            SkipBlanks();
            if (!Starts("\"") && !Starts("'"))
                return void(Fail("quoted value expected"));
            AttributeValue();
        }
        // Steps past '>'; Content stops at the first "</", which must then be this element's own
        // end tag.
        ++FAt;
        Content();
        if (!Starts("</"))
            return void(Fail("unclosed element " + name));
        FAt += 2;
        if (Name() != name)
            return void(Fail("end tag does not match " + name));
        // Blanks are allowed before the end tag's '>' but not after "</".
        SkipBlanks();
        if (!Starts(">"))
            return void(Fail("'>' expected"));
        ++FAt;
    }

    void Content()
    {
        while (FAt < FText.size() && !Starts("</")) {
            // Comments, CDATA sections and processing instructions are skipped whole, so a '<'
            // inside them is not read as markup; other text bytes advance one at a time.
            if (Starts("<!--"))
                SkipPast("-->");
            else if (Starts("<![CDATA["))
                SkipPast("]]>");
            else if (Starts("<?"))
                SkipPast("?>");
            else if (Starts("<"))
                Element();
            else if (Starts("&"))
                Reference();
            else if (Starts("]]>"))
                Fail("']]>' in text");
            else
                ++FAt;
        }
    }

    static bool IsXmlCharacter(char32_t c)
    {
        // XML 1.0's Char production: surrogates, 0xFFFE, 0xFFFF and every control except tab, LF
        // and CR are out, so 0x1 fails and 0x9 passes.
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    // Decodes all of the text as UTF-8, refusing overlong forms and surrogates.
    bool CheckCharacters()
    {
        for (FAt = 0; FAt < FText.size();) {
            const auto lead = static_cast<unsigned char>(FText[FAt]);
            // Any lead from 0x80 to 0xC1 gives 0: these are continuation bytes and the two leads
            // that can only start overlong pairs.
            const int length = lead < 0x80                   ? 1
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2                ? 2
                                                             : 0;
            if (length == 0 || FAt + static_cast<std::size_t>(length) > FText.size())
                return Fail("not UTF-8").empty();
            // The lead keeps its payload bits through 0x7F >> length, which is 0x1F for two bytes:
            // "é", C3 A9, gives 3, then (3 << 6) | 0x29 = 0xE9.
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(FText[FAt + static_cast<std::size_t>(k)]);
                if ((next & 0xC0) != 0x80)
                    return Fail("not UTF-8").empty();
                c = (c << 6) | (next & 0x3F);
            }
            // An overlong form decodes below the least value for its length: E0 80 80 gives 0,
            // which is under 0x800. ED A0 80 gives the surrogate 0xD800, which IsXmlCharacter
            // refuses.
            const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (c < smallest[length] || !IsXmlCharacter(c))
                return Fail("a character XML does not allow").empty();
            FAt += static_cast<std::size_t>(length);
        }
        // Resets the cursor for the markup pass.
        FAt = 0;
        return true;
    }
};

// Makes a fresh reader for each text.
inline std::string Error(std::string_view text) { return TReader(text).Error(); }

}  // namespace strictxml
