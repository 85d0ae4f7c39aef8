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
