#pragma once
// What XML allows in a file: its characters, its names and its character references.
#include <cstddef>
#include <string>
#include <string_view>

// Makes text, from `from` on, text that XML can hold: the characters it does not allow
// (control characters other than tab, line feed and carriage return; U+FFFE, U+FFFF)
// are removed. A byte that starts no UTF-8 character becomes U+FFFD when `repair` is
// set; otherwise it makes the result false, with text partly cleaned.
bool MakeXmlText(std::string& text, bool repair, std::size_t from = 0);

// True when every "&#" in text starts a reference to a character XML allows.
bool HasOnlyXmlCharacterReferences(std::string_view text);

// A name XML accepts for an element or an attribute.
bool IsXmlName(const char* name);
