/*
 * Writes amounts as French words and as digits with dots between the thousands. The words are
 * built from the bottom up: numbers below 100, then below 1000, then groups of thousands, millions
 * and billions, each group being a count followed by its name. Both public amount functions round
 * halves upward before they write anything.
 */
#include "documents/pdf/amount_words.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korindala::pdf {

namespace {

// The index is the number itself, 0 to 16.
const char* const kUnits[] = {"zéro", "un",  "deux", "trois", "quatre", "cinq",     "six",    "sept", "huit",
                              "neuf", "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"};
// Indexed by the tens digit; the first two stay empty because numbers below 20 are made from
// kUnits.
const char* const kTens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// Beyond this the double no longer holds every unit exactly.
constexpr double kLargest = 1e15;

// "un million", "deux millions"…: the count by the rule below 1000, or by the whole rule past it.
QString counted(std::int64_t count, const char* one, const char* many);

// Groups equal to zero are left out: 2 000 005 gives "deux millions cinq". The billions are not
// cut to three digits, so 1 234 000 000 000 has a count of 1234 and reads "mille deux cent
// trente-quatre milliards".
QString whole_in_words(std::int64_t n) {
  if (n == 0) return QStringLiteral("zéro");
  QStringList parts;
  if (const std::int64_t billions = n / 1'000'000'000; billions > 0)
    parts.append(counted(billions, "un milliard", "milliards"));
  if (const std::int64_t millions = n / 1'000'000 % 1000; millions > 0)
    parts.append(counted(millions, "un million", "millions"));
  // Never "un mille".
  if (const std::int64_t thousands = n / 1000 % 1000; thousands > 0)
    parts.append(counted(thousands, "mille", "mille"));
  if (const std::int64_t rest = n % 1000; rest > 0) parts.append(words_below_1000(static_cast<int>(rest)));
  return parts.join(QChar(' '));
}

QString counted(std::int64_t count, const char* one, const char* many) {
  if (count == 1) return QString::fromUtf8(one);
  // whole_in_words calls back here for a count of 1000 or more; the recursion ends because each
  // count is the number divided by a billion.
  const QString number = count < 1000 ? words_below_1000(static_cast<int>(count)) : whole_in_words(count);
  return number + QChar(' ') + QString::fromUtf8(many);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
std::int64_t nearest_whole(double amount) { return static_cast<std::int64_t>(std::floor(amount + 0.5)); }

}  // namespace

QString words_below_100(int n) {
  if (n < 0 || n > 99) return QString();
  if (n <= 16) return QString::fromUtf8(kUnits[n]);
  if (n < 20) return QStringLiteral("dix-") + QString::fromUtf8(kUnits[n - 10]);
  if (n < 70) {
    const QString tens = QString::fromUtf8(kTens[n / 10]);
    const int unit = n % 10;
    if (unit == 0) return tens;
    if (unit == 1) return tens + QStringLiteral(" et un");
    return tens + QChar('-') + QString::fromUtf8(kUnits[unit]);
  }
  // The seventies count on from sixty: 75 is "soixante-" and the words for 15. Only 71 takes "et".
  if (n < 80)
    return n == 71 ? QStringLiteral("soixante et onze")
                   : QStringLiteral("soixante-") + words_below_100(n - 60);
  if (n == 80) return QStringLiteral("quatre-vingts");
  // 81 to 99 lose the final s of "quatre-vingts" and take no "et": 81 is "quatre-vingt-un", 91
  // "quatre-vingt-onze".
  return QStringLiteral("quatre-vingt-") + words_below_100(n - 80);
}

QString words_below_1000(int n) {
  if (n < 0 || n > 999) return QString();
  if (n < 100) return words_below_100(n);
  const int hundreds = n / 100;
  const int rest = n % 100;
  QString head = hundreds == 1 ? QStringLiteral("cent") : words_below_100(hundreds) + QStringLiteral(" cent");
  // "cent" takes an s only when multiplied and last: 200 is "deux cents", 201 "deux cent un".
  if (rest == 0) return hundreds == 1 ? head : head + QChar('s');
  return head + QChar(' ') + words_below_100(rest);
}

QString amount_in_words(double amount) {
  if (!std::isfinite(amount) || amount >= kLargest) return QString();
  return whole_in_words(std::max<std::int64_t>(0, nearest_whole(amount)));
}

QString format_amount_dotted(double amount) {
  if (!std::isfinite(amount)) return QStringLiteral("0");
  // Past the exact range of an integer, the double's own digits: never a "0" for a large sum.
  const double rounded = std::floor(amount + 0.5);
  // The sign is read after rounding, so -0.4 gives "0" and not "-0".
  const bool negative = rounded < 0;
  const QString digits = std::fabs(rounded) >= kLargest ? QString::number(std::fabs(rounded), 'f', 0)
                                                         : QString::number(static_cast<std::int64_t>(std::fabs(rounded)));
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three: in 1234567, before
    // the 2 (six left) and before the 5 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QChar('.');
    out += digits[i];
  }
  return negative ? QChar('-') + out : out;
}

}  // namespace korindala::pdf
