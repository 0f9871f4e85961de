/*
 * Adds aid data on top of a census already in the database, at two scales. The small set goes
 * through SampleData row by row, tied to the households and residents of the given SmallCensus,
 * and returns the ids a caller needs to find its rows again. The large set is computed from the
 * row number and written in batches, with resident, household and programme ids calculated instead
 * of read back, so it relies on ids that run from 1 without gaps.
 */
#include "support/sample_reports.h"

#include <array>

#include "foundation/core_client.h"

namespace korindala::testing {

// The census passed in must have been added to the same database, since its ids are used as they
// are. Programmes come first because the attributions need their ids.
ReportExtras add_report_extras(SampleData& data, const SmallCensus& s) {
  ReportExtras x;
  x.food_program = data.insert("aid_programs", {{"name", "Vatsy — aide alimentaire"},
                                                {"provider", "Commune"},
                                                {"aid_type", "Aide alimentaire"},
                                                {"start_date", "2026-01-05"},
                                                {"status", "EN_COURS"}});
  x.cash_program = data.insert("aid_programs", {{"name", "Transfert monétaire \"Fiavota\""},
                                                {"provider", "Ministère de la Population"},
                                                {"aid_type", "Transfert monétaire"},
                                                {"amount", 30000},
                                                {"status", "EN_COURS"}});
  // Aid in kind: the quantity is free text with its unit and the amount is 0.
  data.insert("aid_beneficiaries", {{"program_id", x.food_program}, {"resident_id", s.sixty},
                                    {"household_id", s.vulnerable_household}, {"benefit_date", "2026-02-14"},
                                    {"quantity", "25 kg de riz"}, {"amount", 0}, {"reference", "BON-2026-014"}});
  // The reference starts with "=" and also holds quotes and a semicolon, so one cell exercises
  // formula handling and CSV quoting together.
  data.insert("aid_beneficiaries", {{"program_id", x.cash_program}, {"resident_id", s.elder},
                                    {"household_id", s.elder_household}, {"benefit_date", "2026-03-02"},
                                    {"quantity", "1"}, {"amount", 30000},
                                    {"reference", "=HYPERLINK(\"http://exemple.invalid\";\"Reçu\")"}});
  // No resident_id here: this aid goes to the household as a whole. The half unit in the amount
  // shows how decimals are written.
  data.insert("aid_beneficiaries", {{"program_id", x.cash_program}, {"household_id", s.main_household},
                                    {"benefit_date", "2026-01-20"}, {"quantity", "2"}, {"amount", 15000.5},
                                    {"reference", "Lot \"B\"; ordre 3"}});
  // This resident joins an existing household, so the household and population totals are one
  // higher than those of the census alone.
  x.formula_resident = data.resident({{"household_id", s.two_heads_household},
                                      {"last_name", "ANDRIAMASY"},
                                      {"first_names", "Mialy"},
                                      {"relation_to_head", "Fils / fille"},
                                      {"sex", "Féminin"},
                                      {"birth_date", "2012-08-19"},
                                      {"profession", "=1+2 (saisie à vérifier)"},
                                      {"education_level", "Primaire"},
                                      {"status", "ACTIF"}});
  return x;
}

// Needs the large census of the same `size`, and an aid_programs table that was empty before,
// because the rows below count on the five programmes having ids 1 to 5.
void add_large_aid_history(int count, const LargeCensusSize& size) {
  const foundation::CoreClient db;
  const std::array<const char*, 5> programs = {"Vatsy — aide alimentaire", "Transfert monétaire Fiavota",
                                               "Kits scolaires", "Bons de santé", "Tôles après cyclone"};
  for (const char* name : programs)
    db.execute_sql("INSERT INTO aid_programs(name, provider, status) VALUES(?, 'Commune', 'EN_COURS')", {name});
  const QString sql = QStringLiteral(
      "INSERT INTO aid_beneficiaries(program_id, resident_id, household_id, benefit_date, quantity, amount, "
      "reference) VALUES(?,?,?,?,?,?,?)");
  std::vector<foundation::BatchStatement> batch;
  for (int i = 1; i <= count; ++i) {
    // The primes scatter the rows over ids 1 to residents and 1 to households. The two are drawn
    // separately, so the household need not be the one the resident lives in.
    const int resident = 1 + (i * 7919) % size.residents;
    const int household = 1 + (i * 104729) % size.households;
    // Days stop at 28 so that every month, February included, gives a valid date: i = 29 gives
    // 2026-06-02.
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(2024 + i % 3)
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    // Every fourth row has a null resident and so belongs to the household only. For i = 29 the
    // row is programme 5, quantity 5, amount 5000 * (29 % 7) = 5000, reference AIDE-00029.
    batch.push_back({sql,
                     {1 + i % int(programs.size()), i % 4 ? foundation::Param(resident) : foundation::Param(nullptr),
                      household, date, QString::number(1 + i % 5), double(5000 * (i % 7)),
                      QStringLiteral("AIDE-%1").arg(i, 5, 10, QLatin1Char('0'))}});
    // Clearing after each full batch keeps the rows from being sent twice; the line after the loop
    // sends what is left, 500 rows for a count of 4500.
    if (batch.size() == 2000) db.execute_batch(batch), batch.clear();
  }
  if (!batch.empty()) db.execute_batch(batch);
}

}  // namespace korindala::testing
