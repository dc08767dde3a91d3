// Code page 1251 text: what files and the network carry. The screen shows
// Unicode; Qt-free code holds Unicode as UTF-8 in std::string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A string of 8-bit characters in code page 1251 (files, network messages,
// card codes). Kept distinct in name only: the bytes are never UTF-8.
using AnsiText = std::string;

// UTF-8 text: everything that is shown on screen.
using UText = std::string;

// Converts 1251 bytes to UTF-8. Every byte has a meaning except 0x98,
// which becomes U+FFFD.
UText AnsiToUtf8(std::string_view ansi);

// Converts UTF-8 to 1251 bytes. A character the code page lacks, or a broken
// UTF-8 sequence, becomes '?'.
AnsiText Utf8ToAnsi(std::string_view utf8);

// UTF-8 text as code points and back, for texts read by character position.
// A broken UTF-8 sequence becomes U+FFFD.
std::u32string Utf8ToCodePoints(std::string_view utf8);
UText CodePointsToUtf8(std::u32string_view text);

// One 1251 byte of a Unicode code point, or -1 when the code page lacks it.
int UnicodeToAnsiByte(char32_t cp);

// The first count characters of UTF-8 text. A character's continuation
// bytes stay with it, so a server's text that is not valid UTF-8 is still cut
// between characters where it can be.
UText FirstChars(std::string_view utf8, std::size_t count);

// The text without its trailing blanks (names read from fixed-width lines).
std::string TrimTrailingBlanks(std::string_view text);

// A character 0..9 (numbers in files and messages are ASCII digits).
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A control character, which no stored line or peer's name holds: below a
// blank, or DEL.
constexpr bool IsControlChar(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// The text with each control character a blank.
AnsiText BlankControlChars(std::string_view text);
