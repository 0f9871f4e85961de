#pragma once

#include <QStringList>
#include <QStringView>

#include <string>

namespace korindala::pdf {

// The standard PDF fonts hold code page 1252 (WinAnsiEncoding). One byte per character: no-break
// spaces become spaces, tabs and line breaks spaces, anything the code page lacks becomes "?".
std::string to_win_ansi(QStringView text);
// The same for a text already composed (no combining mark left to join its letter).
std::string to_win_ansi_composed(QStringView text);

// The code page byte of one Unicode code point, by the same rule.
char win_ansi_byte(char32_t code_point);

// The character a code page byte stands for (what the font draws for it); U+FFFD for the five
// bytes the code page leaves unassigned, which win_ansi_byte never gives.
char16_t win_ansi_char(unsigned char byte);

// The characters of `text` that the standard fonts cannot print and that come out as "?", each
// once, in order of first appearance. A character is what the reader sees as one (a grapheme:
// an emoji with its modifiers, a letter with a combining accent), never half of one.
QStringList unprintable_characters(QStringView text);

}  // namespace korindala::pdf
