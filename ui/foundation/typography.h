#pragma once

#include <QString>

namespace korindala::foundation {

// French typography for a text the program shows: the space inside « » and before : ; ? !
// becomes a no-break space, so that no guillemet or colon starts a line. Only existing spaces
// change; times ("12:30"), links and other texts stay as they are.
QString french_spacing(const QString& text);

// The same text with its no-break spaces as ordinary ones (to compare what a label shows with
// the words it was given).
QString plain_spacing(const QString& text);

}  // namespace korindala::foundation
