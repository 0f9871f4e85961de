/*
 * Checks the helpers that turn stored values into French display text, and the parser that reads a
 * typed amount back. Most tests run a table of inputs, with a trace naming the failing row. A
 * pattern recurs through them: a blank date or name shows a dash, unreadable dates come back as
 * they were given, and parsing or age counting answers nullopt instead of guessing. Two pieces of
 * shared state need care: the fixed clock, which its test sets and then clears, and the time zone,
 * which a scoped object changes for one test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/typography.h"
#include "support/time_zone.h"

namespace korindala::foundation {
namespace {

// Narrow no-break space, kept as a named constant because it looks like an ordinary space in an
// editor and a failing comparison would be hard to read.
const QString kNnbsp(QChar(0x202F));

struct TextCase {
  QString input;
  QString expected;
};

TEST(FrenchSpacing, GluesGuillemetsAndHighMarksToTheirWords) {
  const QString nb(QChar(0x00A0));
  // A vector rather than an array, since the expected texts are assembled at run time around the
  // no-break space.
  const std::vector<TextCase> cases{
      {"Modifiez ce mot de passe dans « Utilisateurs & journal ».",
       "Modifiez ce mot de passe dans «" + nb + "Utilisateurs & journal" + nb + "»."},
      {"Premier accès : identifiant admin", "Premier accès" + nb + ": identifiant admin"},
      {"Remplacer la base ? Oui ; non !", "Remplacer la base" + nb + "? Oui" + nb + "; non" + nb + "!"},
      // No space to bind: times, links and glued marks stay as written.
      {"Rendez-vous à 12:30, voir https://exemple.mg", "Rendez-vous à 12:30, voir https://exemple.mg"},
      {"«Texte»: fin?", "«Texte»: fin?"},
      {"", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    EXPECT_EQ(french_spacing(c.input), c.expected);
    // The round trip holds because no input contains a no-break space of its own; plain_spacing
    // could not tell such a space from one that french_spacing put in.
    EXPECT_EQ(plain_spacing(french_spacing(c.input)), c.input);
  }
}

TEST(FormatDate, ShortAndLongForms) {
  // The time part is dropped from a full stamp. Text that does not parse as an ISO date is
  // returned unchanged, so a date already written as 05/03/2026 passes through a second call
  // intact.
  const TextCase short_cases[] = {
      {"", "—"},
      {"2026-03-05", "05/03/2026"},
      {"2026-03-05 14:22:10", "05/03/2026"},
      {"hier", "hier"},
      {"2026-02-30", "2026-02-30"},  // not a calendar date
      {"05/03/2026", "05/03/2026"},
  };
  for (const auto& c : short_cases) {
    SCOPED_TRACE(c.input.toStdString());
    EXPECT_EQ(format_date(c.input), c.expected);
  }

  // The day carries no leading zero here, unlike the short form: 2026-03-05 gives "5 mars 2026"
  // but "05/03/2026". Month names are in lower case with their accents.
  const TextCase long_cases[] = {
      {"", "—"},
      {"2026-01-01", "1 janvier 2026"},
      {"2026-03-05 14:22:10", "5 mars 2026"},
      {"2025-08-15", "15 août 2025"},
      {"2025-12-31", "31 décembre 2025"},
      {"vers 1990", "vers 1990"},
  };
  for (const auto& c : long_cases) {
    SCOPED_TRACE(c.input.toStdString());
    EXPECT_EQ(format_date_long(c.input), c.expected);
  }
}

// A date and time cell: the time after a space, and no trailing space without one.
TEST(FormatDate, DateAndTimeJoinedOnlyWithATime) {
  struct Case {
    const char* date;
    const char* time;
    const char* expected;
  };
  for (const Case& c : {Case{"2026-03-02", "", "02/03/2026"}, Case{"2026-05-12", "15:00", "12/05/2026 15:00"},
                        Case{"", "", "—"}}) {
    SCOPED_TRACE(std::string(c.date) + " + «" + c.time + "»");
    // With both parts empty the result is the lone dash of format_date, so an empty cell looks the
    // same whether or not its column has a time.
    EXPECT_EQ(format_date_time(c.date, c.time), c.expected);
  }
}

TEST(FormatAmount, RoundsAndGroupsWithNarrowNoBreakSpaces) {
  // The fraction is rounded before grouping: 1234567.6 becomes 1234568, then splits into 1, 234
  // and 568. The space before the currency is an ordinary one, unlike those between the groups.
  EXPECT_EQ(format_amount(1234567.6), "1" + kNnbsp + "234" + kNnbsp + "568 Ar");
  EXPECT_EQ(format_amount(QString()), "0 Ar");
  EXPECT_EQ(format_amount(0.0), "0 Ar");
  EXPECT_EQ(format_amount(999.5), "1" + kNnbsp + "000 Ar");  // halves away from zero
  EXPECT_EQ(format_amount(-2.5), "-3 Ar");
  // Rounding -0.4 gives a negative zero in floating point, so the sign has to be dropped or the
  // amount would read "-0 Ar".
  EXPECT_EQ(format_amount(-0.4), "0 Ar");
  EXPECT_EQ(format_amount(123.0, "MGA"), "123 MGA");
  // The text overload accepts a stored number. Text that is no number counts as zero here, whereas
  // parse_amount refuses it with nullopt; the first is for display, the second for input.
  EXPECT_EQ(format_amount(QStringLiteral("1500")), "1" + kNnbsp + "500 Ar");
  EXPECT_EQ(format_amount(QStringLiteral("n/a")), "0 Ar");
}

// Spaces and a "." before exactly three digits group thousands; "," is the decimal mark;
// anything else is refused rather than read as something the clerk did not mean.
TEST(ParseAmount, FrenchGroupingAndDecimalComma) {
  // Grouping is strict: after the first group, which may have one to three digits, each group
  // needs exactly three. So "1.500" is 1500, while "1.5", "15.00" and "1234.567" are refused. A
  // decimal comma needs digits on both sides, and signs and exponents are not accepted.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"1500", 1500},          {"1 500", 1500},        {"1.500", 1500},       {"1,5", 1.5},
      {"1.500,50", 1500.5},    {"1\u202f500", 1500},   {"1\u00a0000\u00a0000", 1000000},
      {" 12 500 ", 12500},     {"0", 0},               {"999.999.999", 999999999},
      {"1.5", std::nullopt},   {"1.5000", std::nullopt}, {"15.00", std::nullopt}, {"12 34", std::nullopt},
      {"1234.567", std::nullopt}, {"-500", std::nullopt}, {"1e6", std::nullopt}, {"douze", std::nullopt},
      {"", std::nullopt},      {"1,", std::nullopt},   {",5", std::nullopt},  {"1,5,0", std::nullopt},
      {"1..500", std::nullopt}, {".500", std::nullopt}, {"1 500 ", 1500},
  };
  // Exact equality on doubles is fine here, because 1.5 and 1500.5 have exact binary forms and the
  // other values are whole numbers. The streamed text names the failing row.
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_amount(QString::fromUtf8(text)), expected) << text;
}

// What a form shows of a stored amount reads back as the same amount: SQLite hands a REAL of
// one million back as "1e+06", which no clerk could save again.
TEST(ParseAmount, AStoredAmountReadsBackFromItsField) {
  const std::pair<const char*, const char*> cases[] = {
      {"1e+06", "1000000"}, {"1500.5", "1500,5"}, {"1500", "1500"}, {"999999999", "999999999"},
      {"", ""},             {"1 500", "1 500"},
  };
  for (const auto& [stored, shown] : cases) {
    // The field text has no grouping and uses a decimal comma: "1500.5" becomes "1500,5". Stored
    // text that is not a plain number, such as "1 500", is left as it is.
    EXPECT_EQ(amount_input_text(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
    if (*stored && QString::fromUtf8(stored).toDouble() > 0)
      EXPECT_EQ(parse_amount(amount_input_text(QString::fromUtf8(stored))), QString::fromUtf8(stored).toDouble()) << stored;
  }
}

// The year difference is reduced by one until the birthday is reached. Born 2000-12-15, a person
// is 25 on 2026-12-14 (26 minus 1) and 26 the next day. A time after the birth date is ignored.
TEST(Age, CountsWholeYearsAroundTheBirthday) {
  struct Case {
    QString birth;
    QDate reference;
    std::optional<int> age;
  };
  const Case cases[] = {
      {"2000-12-15", QDate(2026, 12, 14), 25},
      {"2000-12-15", QDate(2026, 12, 15), 26},
      {"2000-12-15 08:00:00", QDate(2027, 1, 1), 26},
      {"2010-03-01", QDate(2026, 2, 28), 15},
      {"2026-05-01", QDate(2026, 5, 1), 0},
      {"", QDate(2026, 1, 1), std::nullopt},
      {"inconnue", QDate(2026, 1, 1), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.birth.toStdString() + " on " + c.reference.toString(Qt::ISODate).toStdString());
    // Comparing optionals keeps an unknown age apart from the age 0 of a child born on the
    // reference day.
    EXPECT_EQ(age_in_years(c.birth, c.reference), c.age);
  }
}

TEST(Age, GroupsWithSixtyInTheAdultGroup) {
  // Both edges of each bounded group are listed, since an off-by-one there would move people
  // between groups. Despite its label, "60 ans et plus" starts at 61.
  const std::pair<std::optional<int>, const char*> cases[] = {
      {std::nullopt, "Non renseigné"}, {0, "0 - 5 ans"},     {5, "0 - 5 ans"},
      {6, "6 - 11 ans"},               {11, "6 - 11 ans"},   {12, "12 - 17 ans"},
      {17, "12 - 17 ans"},             {18, "18 - 60 ans"},  {60, "18 - 60 ans"},
      {61, "60 ans et plus"},          {99, "60 ans et plus"},
  };
  for (const auto& [age, group] : cases) {
    SCOPED_TRACE(age ? std::to_string(*age) : std::string("no age"));
    EXPECT_EQ(age_group(age), QString::fromUtf8(group));
  }
}

TEST(Codes, PadWithoutEverCuttingDigits) {
  // The last argument is a minimum width: 7 padded to six digits gives 000007, but 12345 keeps its
  // five digits at width 4. Cutting it would make different numbers share a code.
  EXPECT_EQ(make_code("POP", 7, 6), "POP-000007");
  EXPECT_EQ(make_code("MEN-2026", 12345, 4), "MEN-2026-12345");
  EXPECT_EQ(make_code("MEN-2026", 1, 4), "MEN-2026-0001");
}

TEST(Names, JoinPresentPartsOrDash) {
  EXPECT_EQ(person_name("RAKOTO", "Jean Aimé"), "RAKOTO Jean Aimé");
  EXPECT_EQ(person_name("RAKOTO", ""), "RAKOTO");
  EXPECT_EQ(person_name("", "Hery"), "Hery");
  EXPECT_EQ(person_name("", ""), "—");
  // The map overload trims its values and treats a missing first_name like an empty one, so no
  // stray space is left around the name.
  EXPECT_EQ(person_name(QMap<QString, QString>{{"last_name", " RABE "}}), "RABE");
}

TEST(CsvField, QuotesEveryFieldAndDoublesInnerQuotes) {
  // An inner quote is doubled so that a CSV reader does not take it for the end of the field.
  // Separators and line breaks then need no escape, being inside the outer quotes.
  EXPECT_EQ(csv_field(QStringLiteral("dit \"Bota\"")), "\"dit \"\"Bota\"\"\"");
  EXPECT_EQ(csv_field(QString()), "\"\"");
  EXPECT_EQ(csv_field(QStringLiteral("a;b\nc")), "\"a;b\nc\"");
}

TEST(Today, IsTheUtcDateAndCanBeFixed) {
  // The fixed moment is shared by the date helpers and outlives this call, so the test must clear
  // it with nullopt before it ends, or later tests would see this date.
  set_fixed_date_time(QDateTime(QDate(2026, 3, 5), QTime(23, 30), Qt::UTC));
  EXPECT_EQ(today_iso(), "2026-03-05");
  EXPECT_EQ(current_year(), "2026");
  // Just after midnight in Madagascar (UTC+3) it is still the previous day in UTC.
  set_fixed_date_time(QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3 * 3600));
  EXPECT_EQ(today_iso(), "2025-12-31");
  set_fixed_date_time(std::nullopt);
  EXPECT_EQ(today_iso(), QDateTime::currentDateTimeUtc().date().toString("yyyy-MM-dd"));
}

// Stamps stored in UTC are shown by the office's clock; moments stored in local time as they stand.
TEST(LocalTimes, StampsReadAsTheOfficeClockShowsThem) {
  // POSIX zone strings count hours west of UTC, so "EAT-3" means three hours ahead of it. The zone
  // applies until this object goes out of scope.
  const testing::ScopedTimeZone madagascar("EAT-3");
  EXPECT_EQ(format_utc_stamp("2026-03-20 07:05:09"), "20/03/2026 10:05");
  // Adding three hours to 22:30 crosses midnight, so the day, month and year all have to move with
  // the time.
  EXPECT_EQ(format_utc_stamp("2026-12-31 22:30:00"), "01/01/2027 01:30");
  EXPECT_EQ(format_utc_stamp("2026-03-20T07:05"), "20/03/2026 10:05");
  EXPECT_EQ(format_utc_stamp(""), "—");
  EXPECT_EQ(format_utc_stamp("hier"), "hier");
  EXPECT_EQ(format_utc_stamp_at("2026-03-20 07:05:09"), "20/03/2026 à 10:05");
  // format_stamp applies no shift: 10:00 stays 10:00, and seconds are dropped without rounding. An
  // impossible hour such as 25 returns the whole text unchanged.
  EXPECT_EQ(format_stamp("2026-12-23T10:00"), "23/12/2026 10:00");
  EXPECT_EQ(format_stamp("2026-12-23 10:00:59"), "23/12/2026 10:00");
  EXPECT_EQ(format_stamp("2026-12-23T25:00"), "2026-12-23T25:00");
  // 22:00 UTC is 01:00 the next day locally, hence the 20th. A date without a time has nothing to
  // shift and keeps its day.
  EXPECT_EQ(local_day_of_utc_stamp("2026-03-19 22:00:00"), QDate(2026, 3, 20));
  EXPECT_EQ(local_day_of_utc_stamp("2026-03-19"), QDate(2026, 3, 19));
  EXPECT_EQ(local_day_of_utc_stamp("bientôt"), std::nullopt);
}

TEST(DataUrl, MediaTypeComesFromTheContent) {
  QTemporaryDir dir;
  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
  // A misleading extension: the bytes decide.
  const QString path = dir.filePath("photo.jpg");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(png);
  // Closing flushes the buffered bytes, so the read that follows finds the complete file.
  f.close();
  EXPECT_EQ(read_as_data_url(path), "data:image/png;base64," + QString::fromLatin1(png.toBase64()));

  EXPECT_EQ(media_type_of(QByteArray::fromHex("ffd8ffe000104a464946")), "image/jpeg");
  EXPECT_EQ(media_type_of("GIF89a...."), "image/gif");
  // The explicit length is needed because the literal contains zero bytes; without it, QByteArray
  // would stop at the first one and lose the WEBP marker.
  EXPECT_EQ(media_type_of(QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)), "image/webp");

  // A missing file throws, so a caller cannot mistake it for an empty image.
  EXPECT_THROW(read_as_data_url(dir.filePath("absent.png")), CoreError);
}

}  // namespace
}  // namespace korindala::foundation
