#pragma once

// The one rule by which searches compare what is typed with what is stored.

#include <QString>
#include <string>
#include <string_view>

namespace korindala::foundation {

// A text as searches compare it: lower case, without accents or other marks, ligatures spelled
// out (œ → oe), typographic apostrophes as ', and no-break spaces as spaces. "Résidence" and
// "residence" fold alike, as do "L’École" and "l'ecole".
QString folded(const QString& text);
// A search as typed, ready to look for in folded texts: folded, then trimmed.
QString search_needle(const QString& typed);
// folded() of UTF-8 `text`, appended to `out` as UTF-8. ASCII and the Latin-1 and punctuation
// blocks are folded byte by byte; a field holding anything else goes through folded() whole.
void append_folded_utf8(std::string& out, std::string_view text);

}  // namespace korindala::foundation
