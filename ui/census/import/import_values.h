#pragma once

// A cell's text turned into the value the register stores, or the reason it cannot be.

#include <QString>

#include "foundation/record_spec.h"

namespace korindala::census {

struct ImportValue {
  QString value;    // as stored ('' for an empty cell)
  QString problem;  // why the text is refused ('' when it is not); names no field
};

// A date typed or read: DD/MM/YYYY (also with "-" or "." or spaces), D/M/YY, YYYY-MM-DD,
// "12 mars 1985" (French or Malagasy month names), or a spreadsheet serial number. Two-digit
// years pivot on the current year: YY up to this year's two digits is 20YY, above is 19YY
// (in 2026, "05/03/26" is 2026 and "05/03/27" is 1927). A date that does not exist
// ("31/02/1985", the serial of 29/02/1900) is refused as impossible; a year alone as
// incomplete.
ImportValue import_date(const QString& text);

// A coded field's stored value for what was typed: its codes, its labels or one of their
// parts ("Fils" for "Fils / fille", "Mariée" for "Marié(e)"), whatever the case, accents
// and punctuation (foundation::folded); "M", "H", "Lahy", "Homme" for "Masculin" and "F",
// "Vavy", "Femme" for "Féminin"; "O", "1", "Vrai", "Eny" for "Oui" and their opposites for
// "Non"; a few usual words for the relation to the head ("Épouse", "Enfant", "Zanaka"…).
ImportValue import_choice(const foundation::FieldSpec& field, const QString& text);

// A text as stored: trimmed, repeated spaces (and line breaks) folded into one, the case as
// typed; a text area keeps its line breaks.
QString import_text(const QString& text, bool multiline = false);

// The value of `field` for a cell's text, by the field's kind. An empty cell stays empty.
ImportValue import_value(const foundation::FieldSpec& field, const QString& text);

}  // namespace korindala::census
