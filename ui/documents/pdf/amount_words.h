#pragma once

#include <QString>

namespace korindala::pdf {

// The amount in French words, for the nearest whole number (halves upward); a negative amount
// counts as 0 and a value that is not a number gives ''. 80 000 reads "quatre-vingts mille".
QString amount_in_words(double amount);
// 0 to 999.
QString words_below_1000(int n);
// 0 to 99.
QString words_below_100(int n);

// The nearest whole number with "." between groups of three digits: 1234567 → "1.234.567".
QString format_amount_dotted(double amount);

}  // namespace korindala::pdf
