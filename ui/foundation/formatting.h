#pragma once

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

namespace korindala::foundation {

class Row;

// The current time; tests may fix it. Everything below that needs "now" reads it from here.
QDateTime current_date_time();
void set_fixed_date_time(std::optional<QDateTime> now);

// Today as YYYY-MM-DD, the UTC calendar date (the same day as SQLite's date('now')).
QString today_iso();
QDate today_local();
// The current year in four digits (UTC, as today_iso).
QString current_year();

// The first ten characters read as a calendar date; nothing when they are not one.
std::optional<QDate> parse_iso_date(const QString& value);

// DD/MM/YYYY; "—" for an empty value; a value that is not a date comes back unchanged.
QString format_date(const QString& value);
// format_date, then a space and `time` when there is one: "05/03/2026 08:15", "05/03/2026".
QString format_date_time(const QString& date, const QString& time);
// A stored moment "YYYY-MM-DD HH:MM[:SS]" (or with "T" between) read as it stands, without a
// time zone; nothing when it is not one.
std::optional<QDateTime> parse_stamp(const QString& value);
// A stored moment as screens show it, "23/12/2026 10:00", taken as it stands (an agenda
// reminder is local already); "—" for an empty value; a value that is not one comes back
// unchanged.
QString format_stamp(const QString& value);
// A UTC stamp as SQLite's datetime('now') stores it, shown in local time as format_stamp does:
// "2026-03-20 07:05:09" reads "20/03/2026 10:05" three hours east of Greenwich.
QString format_utc_stamp(const QString& value);
// The same as papers write it: "20/03/2026 à 10:05".
QString format_utc_stamp_at(const QString& value);
// The local calendar day of a UTC stamp (or of a plain date, taken as it stands).
std::optional<QDate> local_day_of_utc_stamp(const QString& value);
// "5 mars 2026"; "—" for an empty value; a value that is not a date comes back unchanged.
QString format_date_long(const QString& value);
QString french_month_name(int month);

// A count, digits grouped by three with U+202F as amounts are ("26 800").
QString format_count(qint64 value);
// Whole amount, digits grouped by three with U+202F, then a space and the currency.
QString format_amount(double value, const QString& currency = QStringLiteral("Ar"));
// The same for a stored text; an empty or unreadable text counts as 0.
QString format_amount(const QString& value, const QString& currency = QStringLiteral("Ar"));

// An amount as typed: ASCII digits, thousands grouped by a space (ordinary, no-break or narrow
// no-break) or by a "." followed by exactly three digits, and "," as the decimal mark: "1 500"
// and "1.500" read 1500, "1,5" reads 1.5. Nothing for an empty text and for anything else
// ("1.5", "-3", "1e6", "12 34").
std::optional<double> parse_amount(const QString& text);
// Amounts stop below one billion ariary: receipts write them in figures and words up to there.
inline constexpr double kAmountLimit = 1'000'000'000.0;
// Why `value`, typed into the amount field `label`, cannot be stored: unreadable, or one billion
// and more; '' when it can (an empty text included).
QString amount_refusal(const QString& label, const QString& value);
// A stored amount as an amount field shows it, so that parse_amount reads it back: plain
// digits, "," before the decimals ("1e+06" → "1000000", "1500.5" → "1500,5"); a text that is
// not a number stays as it is.
QString amount_input_text(const QString& stored);
QString amount_limit_message(const QString& label);

// Whole years; nothing when the birth date is empty or not a date. Local calendar.
std::optional<int> age_in_years(const QString& birth_date);
std::optional<int> age_in_years(const QString& birth_date, const QDate& reference);
QString age_group(std::optional<int> age);

// `last_name` and `first_names` joined by one space; "—" when both are empty.
QString person_name(const QString& last_name, const QString& first_names);
QString person_name(const Row& row);
QString person_name(const QMap<QString, QString>& record);

// prefix, "-", the number left-padded with zeros to `width`; never cut.
QString make_code(const QString& prefix, qint64 number, int width);

// One CSV field: inner double quotes doubled, the whole enclosed in double quotes.
QString csv_field(const QString& value);

// The file as an RFC 2397 base64 data URL, media type taken from its content.
// Throws CoreError when the file cannot be read.
QString read_as_data_url(const QString& file_path);
// The media type of the bytes ("image/png", …), "application/octet-stream" when unknown.
QString media_type_of(const QByteArray& bytes);

}  // namespace korindala::foundation
