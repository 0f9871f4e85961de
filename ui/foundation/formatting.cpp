/*
 * Turns stored dates, stamps, amounts and names into French display text, and reads such values
 * back from text. Date functions go through parse_iso_date and stamp functions through
 * parse_stamp; the ones that format them answer a dash for an empty value and return an unreadable
 * one unchanged. Typed amounts go through parse_amount, whose failure amount_refusal turns into a
 * message. The current moment comes from one clock, which can be fixed for the whole process and
 * is guarded by a mutex. The last functions quote CSV cells and recognise file contents by their
 * bytes.
 */
#include "foundation/formatting.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "foundation/core_client.h"

namespace korindala::foundation {
namespace {

// Guards fixed_now, the only mutable state here; both functions that touch it take the lock.
std::mutex clock_mutex;
// Empty means the real clock is used.
std::optional<QDateTime> fixed_now;

const QString kDash = QStringLiteral("—");

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Strictly YYYY-MM-DD.
std::optional<QDate> parse_strict(QStringView s) {
  if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return std::nullopt;
  // The digit test comes before toInt, which would also accept a sign, as in "+123".
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!is_digit(s[i])) return std::nullopt;
  const QDate d(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
  // Refuses days that don't exist, such as 2023-02-30.
  if (!d.isValid()) return std::nullopt;
  return d;
}

// Expects digits only, since a sign would count as one; callers put it in front afterwards. With
// "1234567" (n = 7) a space goes in before i = 1 and i = 4, where 6 and 3 digits remain: 1 234
// 567.
QString group_digits(const QString& digits) {
  static const QChar kNarrowNoBreakSpace(0x202F);
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += kNarrowNoBreakSpace;
    out += digits[i];
  }
  return out;
}

}  // namespace

QDateTime current_date_time() {
  std::lock_guard lock(clock_mutex);
  return fixed_now ? *fixed_now : QDateTime::currentDateTimeUtc();
}

// Passing nullopt goes back to the real clock.
void set_fixed_date_time(std::optional<QDateTime> now) {
  std::lock_guard lock(clock_mutex);
  fixed_now = std::move(now);
}

// The UTC day, as DashboardStore passes it to its queries. It can differ from today_local around
// midnight: at 22:30 UTC, a UTC+3 machine is already on the next day.
QString today_iso() { return current_date_time().toUTC().date().toString(QStringLiteral("yyyy-MM-dd")); }

QDate today_local() { return current_date_time().toLocalTime().date(); }

QString current_year() { return today_iso().left(4); }

// Reads only the first ten characters, so a full stamp such as "2024-03-05 14:30:00" gives its
// day; what follows is not checked.
std::optional<QDate> parse_iso_date(const QString& value) {
  if (value.size() < 10) return std::nullopt;
  return parse_strict(QStringView(value).left(10));
}

QString french_month_name(int month) {
  static const char* const names[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  if (month < 1 || month > 12) return QString();
  return QString::fromUtf8(names[month - 1]);
}

QString format_date(const QString& value) {
  if (value.isEmpty()) return kDash;
  const auto d = parse_iso_date(value);
  if (!d) return value;
  return d->toString(QStringLiteral("dd/MM/yyyy"));
}

QString format_date_time(const QString& date, const QString& time) {
  return time.isEmpty() ? format_date(date) : format_date(date) + QLatin1Char(' ') + time;
}

// The result carries the written date and time without any zone conversion. Callers that know the
// stamp is UTC must mark it so before converting.
std::optional<QDateTime> parse_stamp(const QString& value) {
  const std::optional<QDate> day = parse_iso_date(value);
  // Sixteen characters is the shortest stamp: ten for the date, one separator, five for HH:mm.
  if (!day || value.size() < 16) return std::nullopt;
  const QChar between = value[10];
  if (between != QLatin1Char(' ') && between != QLatin1Char('T')) return std::nullopt;
  const QStringView rest = QStringView(value).mid(11);
  // Any length other than five must match HH:mm:ss exactly, so fractions of a second or a trailing
  // "Z" are refused.
  const QTime time = QTime::fromString(rest.toString(), rest.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
  if (!time.isValid()) return std::nullopt;
  return QDateTime(*day, time);
}

QString format_stamp(const QString& value) {
  if (value.isEmpty()) return kDash;
  const std::optional<QDateTime> moment = parse_stamp(value);
  return moment ? moment->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : value;
}

namespace {

QString local_text_of_utc_stamp(const QString& value, const QString& format) {
  if (value.isEmpty()) return kDash;
  std::optional<QDateTime> moment = parse_stamp(value);
  if (!moment) return value;
  // Relabels the same clock digits as UTC without shifting them; toLocalTime then does the shift.
  // On a UTC+3 machine "2024-03-05 22:30" becomes 06/03/2024 01:30.
  moment->setTimeSpec(Qt::UTC);
  return moment->toLocalTime().toString(format);
}

}  // namespace

QString format_utc_stamp(const QString& value) {
  return local_text_of_utc_stamp(value, QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString format_utc_stamp_at(const QString& value) {
  return local_text_of_utc_stamp(value, QStringLiteral("dd/MM/yyyy 'à' HH:mm"));
}

std::optional<QDate> local_day_of_utc_stamp(const QString& value) {
  std::optional<QDateTime> moment = parse_stamp(value);
  // Without a readable time there is nothing to shift, so the written day is taken as it stands.
  if (!moment) return parse_iso_date(value);
  moment->setTimeSpec(Qt::UTC);
  return moment->toLocalTime().date();
}

QString format_date_long(const QString& value) {
  if (value.isEmpty()) return kDash;
  const auto d = parse_iso_date(value);
  if (!d) return value;
  return QString::number(d->day()) + QLatin1Char(' ') + french_month_name(d->month()) +
         QLatin1Char(' ') + QString::number(d->year());
}

QString format_count(qint64 value) {
  const QString digits = QString::number(value < 0 ? -value : value);
  return (value < 0 ? QStringLiteral("-") : QString()) + group_digits(digits);
}

// Rounds to a whole unit, and shows NaN or infinity as 0. The sign is taken off before grouping
// and put back after: -1234.5 rounds to -1235 and gives "-1 235" before the currency.
QString format_amount(double value, const QString& currency) {
  double whole = std::isfinite(value) ? std::round(value) : 0.0;  // halves away from zero
  if (whole == 0) whole = 0;                                        // no "-0"
  const bool negative = whole < 0;
  const QString digits = QString::number(std::fabs(whole), 'f', 0);
  return (negative ? QStringLiteral("-") : QString()) + group_digits(digits) + QLatin1Char(' ') + currency;
}

// Expects the stored form, with a full stop for decimals; a text that isn't a number shows as 0.
// Typed text belongs in parse_amount.
QString format_amount(const QString& value, const QString& currency) {
  bool ok = false;
  const double d = value.trimmed().toDouble(&ok);
  return format_amount(ok ? d : 0.0, currency);
}

std::optional<int> age_in_years(const QString& birth_date) {
  return age_in_years(birth_date, today_local());
}

std::optional<int> age_in_years(const QString& birth_date, const QDate& reference) {
  const auto birth = parse_iso_date(birth_date);
  if (!birth || !reference.isValid()) return std::nullopt;
  int age = reference.year() - birth->year();
  // Takes a year off while the birthday is still to come: born 1990-06-15, on 2024-06-14 the age
  // is 34 - 1 = 33. Someone born on 29 February gains the year on 1 March in common years.
  if (reference.month() < birth->month() ||
      (reference.month() == birth->month() && reference.day() < birth->day()))
    --age;
  return age;
}

// Each test relies on the ones before it for its lower bound, so their order matters.
QString age_group(std::optional<int> age) {
  if (!age) return QStringLiteral("Non renseigné");
  if (*age <= 5) return QStringLiteral("0 - 5 ans");
  if (*age <= 11) return QStringLiteral("6 - 11 ans");
  if (*age <= 17) return QStringLiteral("12 - 17 ans");
  if (*age <= 60) return QStringLiteral("18 - 60 ans");
  return QStringLiteral("60 ans et plus");
}

QString person_name(const QString& last_name, const QString& first_names) {
  QString joined;
  if (!last_name.isEmpty()) joined = last_name;
  if (!first_names.isEmpty()) joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + first_names;
  joined = joined.trimmed();
  return joined.isEmpty() ? kDash : joined;
}

QString person_name(const Row& row) { return person_name(row.text("last_name"), row.text("first_names")); }

QString person_name(const QMap<QString, QString>& record) {
  return person_name(record.value(QStringLiteral("last_name")), record.value(QStringLiteral("first_names")));
}

// The width is a minimum: with width 4, 42 becomes 0042 and 12345 stays whole.
QString make_code(const QString& prefix, qint64 number, int width) {
  return prefix + QLatin1Char('-') + QString::number(number).rightJustified(width, QLatin1Char('0'));
}

// Reads "1 500,50" as groups "1" and "500" plus fraction "50", hence 1500.5. The full stop only
// separates groups: "1.500" is 1500 and "1.5" is refused. Signs are refused too, so a result is
// never negative.
std::optional<double> parse_amount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Splits at the first comma; a second one lands in the fraction and fails its digit test.
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  const QString whole = comma < 0 ? t : t.left(comma);
  const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
  const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  if (comma >= 0 && (fraction.isEmpty() || !std::all_of(fraction.begin(), fraction.end(), digit))) return std::nullopt;
  // Groups: the first of one digit or more (one to three when others follow), then groups of
  // exactly three, each after one separator.
  QStringList groups{QString()};
  for (const QChar c : whole) {
    if (digit(c)) {
      groups.last() += c;
    } else if (c == QLatin1Char(' ') || c == QChar(0x00a0) || c == QChar(0x202f) || c == QLatin1Char('.')) {
      // Catches a leading separator or two in a row. A trailing one leaves an empty last group,
      // which the size check below refuses.
      if (groups.last().isEmpty()) return std::nullopt;
      groups << QString();
    } else {
      return std::nullopt;
    }
  }
  if (groups.first().isEmpty()) return std::nullopt;
  if (groups.size() > 1 && groups.first().size() > 3) return std::nullopt;
  for (qsizetype i = 1; i < groups.size(); ++i)
    if (groups[i].size() != 3) return std::nullopt;
  bool ok = false;
  const QString number = groups.join(QString()) + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
  const double value = number.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString amount_limit_message(const QString& label) {
  return QStringLiteral("« %1 » : un montant doit rester inférieur à un milliard d’ariary (1 000 000 000 Ar).")
      .arg(label);
}

// An empty answer means no objection. A blank field passes, so a required amount must be checked
// elsewhere; the limit itself is refused.
QString amount_refusal(const QString& label, const QString& value) {
  if (value.trimmed().isEmpty()) return QString();
  const std::optional<double> amount = parse_amount(value);
  if (!amount)
    return QStringLiteral("« %1 » : montant illisible « %2 ». Écrivez par exemple 1500, 1 500 ou 1 500,50.")
        .arg(label, value.trimmed());
  if (*amount >= kAmountLimit) return amount_limit_message(label);
  return QString();
}

// Gives the text for editing, with a decimal comma and no group spaces: 1500.5 becomes "1500,5". A
// stored text that isn't a number comes back unchanged.
QString amount_input_text(const QString& stored) {
  bool ok = false;
  const double value = stored.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return stored;
  QString text = QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
  // Without this test the loop would eat the zeros of a whole number, turning 1500 into 15.
  if (text.contains(QLatin1Char('.')))
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Inner quotes are doubled before the outer ones are added, or those would be doubled too. Since
// each cell is quoted, a ";" or line end inside it doesn't split it. Formulas are not guarded
// here; guard_formula does that beforehand.
QString csv_field(const QString& value) {
  QString inner = value;
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString media_type_of(const QByteArray& b) {
  auto starts = [&](const char* magic, qsizetype at = 0) {
    const QByteArray m(magic);
    return b.size() >= at + m.size() && b.mid(at, m.size()) == m;
  };
  if (starts("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
  if (starts("\xff\xd8\xff")) return QStringLiteral("image/jpeg");
  if (starts("GIF87a") || starts("GIF89a")) return QStringLiteral("image/gif");
  // RIFF is a container shared with other formats, so the name at byte 8 decides.
  if (starts("RIFF") && starts("WEBP", 8)) return QStringLiteral("image/webp");
  if (starts("BM")) return QStringLiteral("image/bmp");
  // These signatures contain a zero byte, where the C string taken by starts would end; hence the
  // explicit length of 4.
  if (b.startsWith(QByteArray("II*\0", 4)) || b.startsWith(QByteArray("MM\0*", 4)))
    return QStringLiteral("image/tiff");
  if (starts("ftypavif", 4)) return QStringLiteral("image/avif");
  if (starts("ftypheic", 4)) return QStringLiteral("image/heic");
  if (starts("%PDF-")) return QStringLiteral("application/pdf");
  // SVG is text that may open with an XML declaration or comments, so the tag is searched for
  // rather than expected at byte 0.
  const QByteArray head = b.left(512).toLower();
  if (head.contains("<svg")) return QStringLiteral("image/svg+xml");
  const QString guess = QMimeDatabase().mimeTypeForData(b).name();
  return guess.isEmpty() ? QStringLiteral("application/octet-stream") : guess;
}

// Loads the whole file into memory and takes its type from the contents, not the extension. Throws
// CoreError when opening or reading fails.
QString read_as_data_url(const QString& file_path) {
  QFile file(file_path);
  if (!file.open(QIODevice::ReadOnly))
    throw CoreError(QStringLiteral("Lecture du fichier impossible : ") + file.errorString());
  const QByteArray bytes = file.readAll();
  // readAll doesn't report a failure itself, so without this check a partly read file would be
  // encoded as if complete.
  if (file.error() != QFileDevice::NoError)
    throw CoreError(QStringLiteral("Lecture du fichier impossible : ") + file.errorString());
  return QStringLiteral("data:") + media_type_of(bytes) + QStringLiteral(";base64,") +
         QString::fromLatin1(bytes.toBase64());
}

}  // namespace korindala::foundation
