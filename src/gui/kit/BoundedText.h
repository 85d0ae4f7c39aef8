#pragma once
// Text from the data files may run to megabytes; no box shows more than a screen of it.
#include <QString>

constexpr qsizetype cMaxShownChars = 2000;

// The text, cut at cMaxShownChars and then ending in "…".
inline QString BoundedText(const QString& text)
{
    return text.size() > cMaxShownChars ? text.left(cMaxShownChars) + QChar(0x2026) : text;
}
