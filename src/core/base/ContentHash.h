#pragma once
// A fast 64-bit fingerprint of bytes (FNV-1a): tells a whole file or line from a cut or
// changed one. Not proof against deliberate forgery.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::uint64_t ContentHash(std::string_view bytes)
{
    std::uint64_t sum = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        sum ^= c;
        sum *= 1099511628211ull;
    }
    return sum;
}

// Sixteen lower-case hex digits.
inline std::string HexOf(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Whether `text` is what HexOf gives for `value`, without writing it out: a line's check
// runs for every line read.
inline bool IsHexOf(std::string_view text, std::uint64_t value)
{
    if (text.size() != 16)
        return false;
    for (std::size_t i = 16; i-- > 0; value >>= 4)
        if (text[i] != "0123456789abcdef"[value & 15])
            return false;
    return true;
}
