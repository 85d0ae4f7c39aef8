/*
 * Converts the data files' byte and text forms: Base64 both ways through lookup tables built at
 * compile time, code page 936 and UTF-16 to UTF-8 through iconv, text lists joined with CR LF, and
 * integers and decimals read and written. The text-list and code-page paths first run IsAscii, so
 * pure ASCII is returned as it stands and iconv is opened only for other text. The number readers
 * first try a strict parser of the plain form the files use. They fall back to std::from_chars
 * after trimming blanks and a leading plus.
 */
#include "core/store/unt99_XMLOpModal_Codec.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <iconv.h>

namespace {

// The Base64 tables below are a fast path kept for bench_store's BM_StoreLoad of notes2.dat and WSCross.dat.
constexpr std::string_view cBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps every byte to its value in the alphabet, 0 to 63, and every other byte to -1; e.g. 'A'
// gives 0, '/' gives 63 and '=' gives -1, so padding is skipped when decoding.
constexpr std::array<std::int8_t, 256> MakeBase64Values()
{
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < cBase64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(cBase64Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto cBase64Values = MakeBase64Values();

// A character's six bits already in place within a group of four; any
// character outside the alphabet sets the top byte instead.
constexpr std::array<std::uint32_t, 256> MakeBase64Bits(int shift)
{
    // Shifted values need at most 24 bits, so OR-ing the four lookups of a group leaves the top
    // byte nonzero exactly when one of the four characters is outside the alphabet.
    std::array<std::uint32_t, 256> bits{};
    for (std::size_t c = 0; c < 256; ++c)
        bits[c] = cBase64Values[c] < 0 ? 0xFF000000u : static_cast<std::uint32_t>(cBase64Values[c]) << shift;
    return bits;
}
constexpr auto cBase64Bits0 = MakeBase64Bits(18);
constexpr auto cBase64Bits1 = MakeBase64Bits(12);
constexpr auto cBase64Bits2 = MakeBase64Bits(6);
constexpr auto cBase64Bits3 = MakeBase64Bits(0);

// The two characters of every 12-bit half of a group.
constexpr std::array<char, 2 * 4096> MakeBase64Pairs()
{
    // Entry i holds the characters of i's high and low six bits, so three bytes take two lookups:
    // for "Man", group 0x4D616E splits into 0x4D6, giving "TW", and 0x16E, giving "Fu".
    std::array<char, 2 * 4096> pairs{};
    for (std::size_t i = 0; i < 4096; ++i) {
        pairs[2 * i] = cBase64Alphabet[i >> 6];
        pairs[2 * i + 1] = cBase64Alphabet[i & 63];
    }
    return pairs;
}
constexpr auto cBase64Pairs = MakeBase64Pairs();

// Repeats value in all eight bytes, e.g. 0x80 gives 0x8080808080808080, so one AND tests the high
// bit of eight bytes.
constexpr std::uint64_t cEveryByte(std::uint8_t value) { return 0x0101010101010101ULL * value; }

// Eight bytes at a time: the blobs run to hundreds of kilobytes.
bool IsAscii(std::string_view text)
{
    std::size_t i = 0;
    // memcpy reads the eight bytes at any alignment; the second loop checks the last size mod 8
    // bytes singly, and empty text counts as ASCII.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & cEveryByte(0x80))
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// A word at a time instead of std::count: a fast path kept for bench_store's BM_StoreLoad of notes2.dat.
std::size_t CountLineFeeds(std::string_view text)
{
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // XOR with repeated LF turns each line feed into a zero byte. Adding 0x7F to a byte's low
        // seven bits carries into its high bit unless they are all zero, and OR-ing the byte
        // covers a set high bit, so only zero bytes keep a clear high bit before the complement.
        const std::uint64_t other = word ^ cEveryByte('\n');
        // The high bit of exactly each byte of other that is zero, then their sum.
        const std::uint64_t zero =
            ~(((other & cEveryByte(0x7F)) + cEveryByte(0x7F)) | other | cEveryByte(0x7F));
        // The shift moves each flag to bit 0 of its byte; multiplying by 0x0101010101010101 adds
        // all eight bytes into the top byte, which cannot carry since the sum is at most 8.
        count += static_cast<std::size_t>(((zero >> 7) * cEveryByte(1)) >> 56);
    }
    for (; i < text.size(); ++i)
        count += text[i] == '\n';
    return count;
}

// Converts with iconv; an input sequence that cannot be converted is replaced
// by `replacement` and skipped byte by byte.
std::string Convert(std::string_view input, const char* to, const char* from, std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open this pair of encodings the input is returned unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string output;
    output.reserve(input.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::array<char, 4096> buffer;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        // iconv advances in and out and lowers both counts; whatever it wrote is appended before
        // the result is checked, so a full buffer or a bad sequence loses no converted output.
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<std::size_t>(-1))
            continue;
        // E2BIG only means the 4096-byte buffer filled; the next pass empties it and resumes where
        // iconv stopped.
        if (errno == E2BIG)
            continue;
        // EILSEQ, or EINVAL at a truncated end: replace one byte and go on.
        output.append(replacement);
        ++in;
        --inLeft;
        // For UTF-8 input the continuation bytes (10xxxxxx) after the skipped byte go too, so one
        // bad character yields one replacement instead of several.
        if (std::string_view(from) == "UTF-8")
            while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
                ++in;
                --inLeft;
            }
        // The rest stays aligned on its two-byte units.
        if (std::string_view(from).starts_with("UTF-16") && inLeft > 0) {
            ++in;
            --inLeft;
        }
        // Resets the conversion state so that what the failed sequence left does not affect the
        // next bytes.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return output;
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Plain digits, as the files hold them: nine of them cannot overflow. False for any other form.
bool ParsePlainInteger(std::string_view text, std::int32_t& value)
{
    // Nine digits reach at most 999999999, below 2^31, so neither sign nor range needs checking;
    // longer text goes to the caller's slower path.
    if (text.empty() || text.size() > 9)
        return false;
    std::int32_t digits = 0;
    bool digitsOnly = true;
    for (const char c : text) {
        // The loop does not stop at a non-digit: digitsOnly records it and only the final flag
        // decides, so value is written even when false is returned.
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
        digits = digits * 10 + (c - '0');
    }
    value = digits;
    return digitsOnly;
}

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> cExactPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
    1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number as the program writes it ("-12.375", at most 15 digits), read without from_chars:
// the digits and the power of ten are exact, so one division rounds as from_chars rounds.
// False for any other form.
bool ParsePlainDecimal(std::string_view text, double& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    const auto readDigits = [&] {
        const char* const first = p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        return static_cast<std::size_t>(p - first);
    };
    const std::size_t whole = readDigits();
    std::size_t decimals = 0;
    // A point needs digits on both sides, so "5." and ".5" are refused; exponents and a plus sign
    // leave p short of end and are refused below.
    if (whole > 0 && p != end && *p == '.') {
        ++p;
        decimals = readDigits();
        if (decimals == 0)
            return false;
    }
    constexpr std::size_t cExactDigits = 15;
    // Fifteen digits keep digits below 10^15, under 2^53, so its conversion is exact; e.g.
    // "-12.375" gives digits 12375 and decimals 3, then 12375 / 1e3 = 12.375, negated.
    if (p != end || whole == 0 || whole + decimals > cExactDigits)
        return false;
    const double magnitude = static_cast<double>(digits) / cExactPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    char* out = text.data();
    const auto byteAt = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        std::memcpy(out, &cBase64Pairs[2 * (group >> 12)], 2);
        std::memcpy(out + 2, &cBase64Pairs[2 * (group & 0xFFF)], 2);
        out += 4;
    }
    const std::size_t rest = bytes.size() - i;
    // One or two leftover bytes are padded: "Ma" gives group 0x4D6100, six-bit values 19, 22, 4,
    // so "TWE="; a single "M" gives "TQ==".
    if (rest > 0) {
        std::uint32_t group = byteAt(i) << 16;
        if (rest == 2)
            group |= byteAt(i + 1) << 8;
        out[0] = cBase64Alphabet[group >> 18 & 63];
        out[1] = cBase64Alphabet[group >> 12 & 63];
        out[2] = rest == 2 ? cBase64Alphabet[group >> 6 & 63] : '=';
        out[3] = '=';
    }
    return text;
}

std::string Base64Decode(std::string_view text)
{
    // Four characters yield at most three bytes; the extra three cover a trailing partial group,
    // and the string is cut to the bytes written at the end.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint32_t group = 0;
    int count = 0;
    std::size_t i = 0;
    while (i < size) {
        // Whole groups of four alphabet characters, the bulk of any blob, one step each.
        if (count == 0) {
            for (; i + 4 <= size; i += 4) {
                const std::uint32_t whole = cBase64Bits0[in[i]] | cBase64Bits1[in[i + 1]] |
                                            cBase64Bits2[in[i + 2]] | cBase64Bits3[in[i + 3]];
                // A nonzero top byte flags a character outside the alphabet, such as a line break
                // or padding; that group is then read one character at a time below, from its
                // first character.
                if (whole >> 24)
                    break;
                out[0] = static_cast<char>(whole >> 16 & 0xFF);
                out[1] = static_cast<char>(whole >> 8 & 0xFF);
                out[2] = static_cast<char>(whole & 0xFF);
                out += 3;
            }
            if (i == size)
                break;
        }
        // Characters outside the alphabet are skipped and the rest gathered six bits at a time;
        // after four, count is zero again and the whole-group path resumes. E.g. "TWFu\r\nTWFu"
        // decodes the first group fast, then skips CR and LF and completes the second group here.
        const int value = cBase64Values[in[i++]];
        if (value < 0)
            continue;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out[0] = static_cast<char>(group >> 16 & 0xFF);
            out[1] = static_cast<char>(group >> 8 & 0xFF);
            out[2] = static_cast<char>(group & 0xFF);
            out += 3;
            group = 0;
            count = 0;
        }
    }
    // Two leftover characters hold 12 bits, the top 8 being one byte; three hold 18 bits and two
    // bytes. E.g. "TWE=" leaves 19, 22, 4, group 0x13584, giving 0x4D and 0x61, "Ma". One leftover
    // character yields nothing.
    if (count == 2) {
        *out++ = static_cast<char>(group >> 4 & 0xFF);
    } else if (count == 3) {
        *out++ = static_cast<char>(group >> 10 & 0xFF);
        *out++ = static_cast<char>(group >> 2 & 0xFF);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

std::string Utf8ToCp936(std::string_view text)
{
    // ASCII is the same in both encodings, so such text is copied without opening iconv.
    if (IsAscii(text))
        return std::string(text);
    return Convert(text, "CP936", "UTF-8", "?");
}

std::string Cp936ToUtf8(std::string_view bytes)
{
    if (IsAscii(bytes))
        return std::string(bytes);
    return Convert(bytes, "UTF-8", "CP936", "\xEF\xBF\xBD");
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    // The byte order comes only from bigEndian; after a bad unit Convert skips one extra byte to
    // stay on two-byte boundaries.
    return Convert(bytes, "UTF-8", bigEndian ? "UTF-16BE" : "UTF-16LE", "\xEF\xBF\xBD");
}

std::string EncodeTextList(const TTextList& texts)
{
    // Each entry gets CR LF, so {"a", "b"} becomes "a\r\nb\r\n"; the size is summed first so the
    // string is allocated once.
    std::size_t size = 0;
    for (const std::string& text : texts)
        size += text.size() + 2;
    std::string utf8;
    utf8.reserve(size);
    for (const std::string& text : texts) {
        utf8 += text;
        utf8 += "\r\n";
    }
    if (IsAscii(utf8))
        return utf8;
    return Utf8ToCp936(utf8);
}

TTextList DecodeTextList(std::string_view bytes)
{
    std::string converted;
    // converted owns the UTF-8 text while bytes views it, so it must outlive the split below.
    if (!IsAscii(bytes)) {
        converted = Cp936ToUtf8(bytes);
        bytes = converted;
    }
    TTextList texts;
    texts.reserve(CountLineFeeds(bytes) + 1);
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    const char* start = first;
    const char* p = first;
    while (p < last) {
        // Below CR the only line break is LF: one comparison skips most bytes.
        const auto c = static_cast<unsigned char>(*p);
        // Only bytes 10 and 13 break a line; any byte above 13 passes the first test and is
        // skipped at once.
        if (c > '\r' || (c != '\r' && c != '\n')) {
            ++p;
            continue;
        }
        texts.emplace_back(start, static_cast<std::size_t>(p - start));
        // CR LF is one break, a lone CR or LF one each: "a\r\nb\rc\n\nd" gives "a", "b", "c", "",
        // "d".
        p += (c == '\r' && p + 1 < last && p[1] == '\n') ? 2 : 1;
        start = p;
    }
    // A final break adds no empty entry, and empty input gives an empty list.
    if (start < last)
        texts.emplace_back(start, static_cast<std::size_t>(last - start));
    return texts;
}

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    if (std::int32_t plain = 0; ParsePlainInteger(text, plain))
        return plain;
    text = TrimBlanks(text);
    // from_chars takes a leading minus but no plus, so one plus is removed here; " +42 " gives 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed: "42x" and "" give nothing, as does a value outside
    // 32 bits, reported as result_out_of_range.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text)
{
    if (double plain = 0; ParsePlainDecimal(text, plain))
        return plain;
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // A copy only for a decimal comma: most numbers are read as they stand.
    std::string withPoint;
    // Only the first comma becomes a point: "1,5" reads as 1.5.
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        withPoint = text;
        withPoint[comma] = '.';
        text = withPoint;
    }
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also reads exponents and infinity or NaN spellings; isfinite refuses the latter
    // two.
    if (error != std::errc() || end != last || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int32_t ParseIntegerOr(std::string_view text, std::int32_t otherwise)
{
    std::int32_t plain = 0;
    // otherwise comes back for anything ParseInteger refuses, e.g. "abc" or "3000000000".
    return ParsePlainInteger(text, plain) ? plain : ParseInteger(text).value_or(otherwise);
}

double ParseFloatOr(std::string_view text, double otherwise)
{
    double plain = 0;
    return ParsePlainDecimal(text, plain) ? plain : ParseFloat(text).value_or(otherwise);
}

std::string FormatInteger(std::int32_t value)
{
    // Sixteen chars hold the longest int32, "-2147483648" with eleven characters, so to_chars
    // cannot run out of room.
    std::array<char, 16> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFloat(double value)
{
    std::array<char, 64> buffer;
    // Precision 15 in general format drops trailing zeros and switches to an exponent for large or
    // small magnitudes: 12.375 gives "12.375", 1e20 gives "1e+20". to_chars ignores the locale, so
    // the point is always '.'.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}
