// The register import checked and written against a real register: what each row becomes,
// the problems it is refused for, and the one transaction that writes the rest.
#include <gtest/gtest.h>

#include <QFile>

#include "census/household_store.h"
#include "census/import/import_plan.h"
#include "census/import/import_write.h"
#include "census/import/spreadsheet.h"
#include "census_fixture.h"
#include "foundation/audit.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

// A sheet typed in a test: the header, then the rows, numbered from line 1.
Sheet sheet_of(const std::vector<QStringList>& rows) {
  Sheet s;
  s.name = "Feuille";
  for (std::size_t i = 0; i < rows.size(); ++i) s.rows.push_back({int(i) + 1, rows[i]});
  // The width is that of the longest row, so a short row among longer ones does not narrow the
  // sheet.
  for (const SheetRow& r : s.rows) s.columns = std::max(s.columns, int(r.cells.size()));
  return s;
}

// Plans a sheet with the importer's own guesses for header and columns, so a test that uses it
// checks the guessing as well as the plan. The sheet needs a header that can be recognised,
// because the guessed position is used as an index straight away.
ImportPlan plan_of(const Sheet& sheet) {
  const int header = guess_header_row(sheet);
  std::optional<ImportPlan> plan = plan_import(sheet, header, guess_mapping(sheet.rows[std::size_t(header)].cells));
  // EXPECT and not ASSERT, since a fatal assertion can only return from a void function; the empty
  // plan below lets the caller go on and fail on its own checks.
  EXPECT_TRUE(plan.has_value());
  return plan ? std::move(*plan) : ImportPlan();
}

class ImportPlanTest : public CensusTest {
 protected:
  void SetUp() override {
    CensusTest::SetUp();
    // The clock is pinned because a new household's registration_date is the day of the import;
    // the tests expect 2026-03-20 whatever day they run.
    fix_now("2026-03-20T09:00:00Z");
  }
  Sheet fixture_sheet(const char* name) {
    return *Spreadsheet::open(QStringLiteral(":/import/") + QLatin1String(name)).read_sheet(0);
  }
  // Finds a planned row by its line in the spreadsheet, not by its position in plan.rows. The
  // reference points into the plan, so call it on a named plan that outlives the result, not on a
  // temporary.
  const ImportRow& at_line(const ImportPlan& plan, int line) {
    for (const ImportRow& r : plan.rows)
      if (r.line == line) return r;
    // Static so that the reference returned for a line that was not found stays valid; the test is
    // marked failed but keeps running.
    static const ImportRow none;
    ADD_FAILURE() << "no line " << line;
    return none;
  }
  // A table name cannot be a bound parameter in SQL, so it is pasted into the text; pass literals,
  // as the tests here do.
  qint64 count(const char* table) { return db_.query_total(QStringLiteral("SELECT COUNT(*) AS total FROM %1").arg(table)); }
};

TEST_F(ImportPlanTest, WorkbookRowsAsTheyWillBeStored) {
  const Sheet sheet = fixture_sheet("registre.xlsx");
  EXPECT_EQ(guess_header_row(sheet), 1) << "the title above the header is not it";
  const ImportPlan plan = plan_of(sheet);
  ASSERT_EQ(plan.rows.size(), 8u);

  const ImportRow& head = at_line(plan, 4);
  EXPECT_TRUE(head.problems.isEmpty()) << head.problems.join(" | ").toStdString();
  // Columns the sheet does not supply are expected as empty strings. Cells are already turned into
  // the register's own wording: the boolean read as VRAI on this line becomes Oui.
  const std::pair<const char*, const char*> head_values[] = {
      {"last_name", "RAKOTOARISOA"}, {"first_names", "Jean Claude"}, {"sex", "Masculin"}, {"birth_date", "1978-03-14"},
      {"birth_place", "Antsirabe"}, {"cin_number", "101 211 045 678"}, {"relation_to_head", "Chef de ménage"},
      {"profession", "Cultivateur"}, {"voter_registered", "Oui"}, {"status", "ACTIF"}, {"nationality", ""},
      {"marital_status", ""}, {"residence_since", ""}};
  for (const auto& [column, value] : head_values) {
    SCOPED_TRACE(column);
    EXPECT_EQ(head.resident.value(column), QString::fromUtf8(value));
  }
  // Three conversions on one row: Épouse becomes Conjoint(e), the typed text 05/11/1982 becomes
  // 1982-11-05 with the day read first, and FAUX becomes Non.
  EXPECT_EQ(at_line(plan, 5).resident.value("relation_to_head"), "Conjoint(e)");
  EXPECT_EQ(at_line(plan, 5).resident.value("birth_date"), "1982-11-05");
  EXPECT_EQ(at_line(plan, 5).resident.value("voter_registered"), "Non");
  EXPECT_EQ(at_line(plan, 6).resident.value("birth_date"), "2009-04-02") << "09 is this century's";
  EXPECT_EQ(at_line(plan, 6).resident.value("relation_to_head"), "Fils / fille");

  // One household for the three rows of M-01, its values from its head's row.
  const ImportHousehold& m01 = plan.households[std::size_t(head.household)];
  EXPECT_EQ(m01.key, "M-01");
  EXPECT_EQ(m01.rows.size(), 3u);
  EXPECT_EQ(m01.values.value("address"), "Lot II M 45 Ambohitsoa");
  // The sheet's own number survives only in the notes, since the household gets a new code when it
  // is written; the write test below finds the household again through this text.
  EXPECT_EQ(m01.values.value("notes"), "N° de ménage dans le tableau importé : M-01");
  EXPECT_EQ(m01.values.value("registration_date"), "2026-03-20");
  EXPECT_EQ(m01.values.value("housing_type"), "") << "what the sheet does not give stays empty";
  EXPECT_EQ(at_line(plan, 5).household, head.household);

  // Problems named on their rows.
  EXPECT_EQ(at_line(plan, 7).resident.value("last_name"), "RANDRIA");
  // The other fields of a refused row are still filled, here with the surname trimmed of its
  // spaces, and the problem quotes the date as it was typed. Comparing the whole list also shows
  // that the row has no second problem.
  EXPECT_EQ(at_line(plan, 7).problems, QStringList{"Date de naissance : date impossible (31/02/1990)"});
  EXPECT_EQ(at_line(plan, 8).problems, QStringList{"Sexe : valeur inconnue (« X »)"});
  // Without a household number a row is a household of one, its only member its head.
  const ImportRow& alone = at_line(plan, 9);
  EXPECT_TRUE(alone.problems.isEmpty()) << alone.problems.join(" | ").toStdString();
  EXPECT_EQ(plan.households[std::size_t(alone.household)].rows.size(), 1u);
  // There was no number in the sheet to keep, so no note is made.
  EXPECT_EQ(plan.households[std::size_t(alone.household)].values.value("notes"), "");
  EXPECT_EQ(alone.resident.value("relation_to_head"), "Chef de ménage");
  EXPECT_EQ(at_line(plan, 10).resident.value("profession"), "Cultivateur") << "a formula's last value";
  EXPECT_EQ(at_line(plan, 11).resident.value("last_name"), "=RABEMANANJARA") << "plain text";
  EXPECT_EQ(plan.rows_in_error(), 2);
  EXPECT_EQ(plan.value(1, import_field_index(ImportField::Record::Household, "address")), "Lot II M 45 Ambohitsoa");
}

TEST_F(ImportPlanTest, ProblemsOfTheRegisterAndOfTheSheetItself) {
  // Must come before the plan is made: the expected problems name residents who are already
  // registered, RAKOTOMALALA Jean Claude and RABE Naina.
  small();
  const ImportPlan plan = plan_of(sheet_of({
      {"N° ménage", "Nom", "Prénoms", "Date de naissance", "CIN", "Adresse"},
      {"1", "rakotomalàla", "JEAN  claude", "14/03/1978", "", "Lot 1"},              // 2: registered
      {"2", "RASOA", "Nivo", "01/01/2000", "117-301-554-210", "Lot 2"},              // 3: a registered CIN
      {"3", "RAVELO", "Mamy", "02/02/2002", "", "Lot 3"},                            // 4
      {"4", "ravelo", "mamy", "2002-02-02", "", "Lot 4"},                            // 5: line 4 again
      {"5", "", "Sans nom", "", "", "Lot 5"},                                        // 6: no last name
      {"6", "RAZAFY", "Be", "", "", ""},                                             // 7: no address
      {"7", "RANAIVO", "Toky", "30/02/2010", "", "Lot 7"},                           // 8: impossible date…
      {"8", "RANAIVO", "Toky", "01/03/2010", "", "Lot 8"},                           // 9
      {"9", "RANAIVO", "Toky", "01/03/2010", "", "Lot 9"},                           // 10: …line 9 again
  }));
  const std::vector<std::pair<int, QStringList>> expected = {
      {2, {"Doublon probable de POP-000001 (RAKOTOMALALA Jean Claude) : mêmes nom, prénoms et date de naissance"}},
      {3, {QStringLiteral("CIN déjà enregistrée pour POP-%1 (RABE Naina)").arg(one("SELECT code FROM residents WHERE last_name='RABE'").text("code").mid(4))}},
      {4, {}},
      {5, {"Doublon probable de la ligne 4 du tableau : mêmes nom, prénoms et date de naissance"}},
      {6, {"Le nom est obligatoire."}},
      {7, {"L'adresse du ménage est obligatoire."}},
      {8, {"Date de naissance : date impossible (30/02/2010)"}},
      {9, {}},
      {10, {"Doublon probable de la ligne 9 du tableau : mêmes nom, prénoms et date de naissance"}},
  };
  for (const auto& [line, problems] : expected) {
    SCOPED_TRACE(line);
    EXPECT_EQ(at_line(plan, line).problems, problems);
  }
}

// A sheet that keeps the name and the first names in one column; a separate column, when the
// sheet has one as well, is taken as typed.
TEST_F(ImportPlanTest, NameAndFirstNamesFromOneColumn) {
  // In the joined column the first word is the last name and the rest the first names, with runs
  // of spaces reduced to one. The second row shows the separate column winning: Tahiry Mamy, not
  // Tahiry.
  const ImportPlan plan = plan_of(sheet_of({
      {"N° ménage", "Nom et prénoms", "Prénoms", "Adresse"},
      {"1", "RAKOTONIRINA  Fara  Nomena", "", "Lot 1"},
      {"1", "RAKOTONIRINA Tahiry", "Tahiry Mamy", "Lot 1"},
      {"2", "", "Sans nom", "Lot 2"},
  }));
  ASSERT_EQ(plan.rows.size(), 3u);
  EXPECT_EQ(plan.rows[0].resident.value("last_name"), "RAKOTONIRINA");
  EXPECT_EQ(plan.rows[0].resident.value("first_names"), "Fara Nomena");
  EXPECT_TRUE(plan.rows[0].problems.isEmpty()) << plan.rows[0].problems.join("; ").toStdString();
  EXPECT_EQ(plan.value(0, full_name_field()), "RAKOTONIRINA Fara Nomena");
  EXPECT_EQ(plan.rows[1].resident.value("first_names"), "Tahiry Mamy");
  // First names in their own column do not make up for an empty joined column, so the last name is
  // still missing.
  EXPECT_EQ(plan.rows[2].problems, QStringList{"Le nom est obligatoire."});
}

// Rows that the duplicate warning's rule cannot judge (neither birth date nor CIN): the same
// name in a household at the same address is the likely duplicate, so a second import of such a
// sheet doubles nobody.
TEST_F(ImportPlanTest, RowsWithoutBirthDateNorCinAreMatchedByNameAndAddress) {
  const Sheet sheet = sheet_of({
      {"N° ménage", "Nom", "Prénoms", "Adresse"},
      {"1", "RAKOTO", "Jean", "Lot II M 45"},
      {"1", "RASOA", "Marie", "Lot II M 45"},
      {"2", "RAKOTO", "Jean", "Lot IV B 3"},    // another address: another person
      {"3", "rakoto", "JEAN", "lot II  m 45"},  // line 2 again
  });
  const ImportPlan first = plan_of(sheet);
  EXPECT_TRUE(at_line(first, 2).problems.isEmpty());
  EXPECT_TRUE(at_line(first, 4).problems.isEmpty());
  EXPECT_EQ(at_line(first, 5).problems,
            QStringList{"Doublon probable de la ligne 2 du tableau : mêmes nom, prénoms et adresse du ménage (ni date de "
                        "naissance ni CIN pour en juger)"});
  ASSERT_TRUE(write_import(first, RowsInError::Skip, 0, "liste.csv").written);

  const ImportPlan again = plan_of(sheet);
  for (const int line : {2, 3, 4, 5}) {
    SCOPED_TRACE(line);
    // Only the common part of the message is checked, not whom it names: a match may now be a
    // registered resident, no longer just an earlier line of the sheet.
    EXPECT_TRUE(at_line(again, line).problems.join(" ").contains("mêmes nom, prénoms et adresse du ménage"))
        << at_line(again, line).problems.join("; ").toStdString();
  }
  EXPECT_EQ(again.rows_in_error(), 4);
}

TEST_F(ImportPlanTest, WrittenInOneTransactionWithCodesJournalAndReport) {
  // The register is given rows beforehand, so the import has to continue its numbering and cannot
  // pass by starting from 1.
  data_->household();
  data_->resident({{"household_id", data_->household()}});
  const qint64 user = clerk();
  // Taken after the setup rows and before the import; the expected totals and the expected codes
  // below are computed from these two counts.
  const qint64 households_before = count("households"), residents_before = count("residents");
  const ImportPlan plan = plan_of(fixture_sheet("registre.xlsx"));
  // The file is passed with a directory on purpose: the journal entry checked below must name it
  // registre.xlsx without the path.
  const ImportOutcome outcome = write_import(plan, RowsInError::Skip, user, "/tmp/registre.xlsx");
  ASSERT_TRUE(outcome.written);
  EXPECT_EQ(outcome.residents, 6);
  EXPECT_EQ(outcome.households, 4) << "M-01 and three rows alone; M-02 keeps no row";
  EXPECT_EQ(outcome.rows_in_error, 2);
  EXPECT_EQ(outcome.summary, "6 habitants importés dans 4 ménages ; 2 lignes en erreur ignorées (voir le rapport d’import).");
  EXPECT_EQ(count("households"), households_before + 4);
  EXPECT_EQ(count("residents"), residents_before + 6);

  // Codes continue the registers' numbering; members are attached to their household.
  const foundation::Row m01 = one("SELECT * FROM households WHERE notes LIKE '%M-01'");
  // M-01 is the first household of the sheet and so the first one written, which gives it the
  // number right after those already there.
  EXPECT_EQ(m01.text("code"), HouseholdStore::code_for(households_before + 1));
  EXPECT_EQ(m01.text("address"), "Lot II M 45 Ambohitsoa");
  EXPECT_EQ(m01.integer("active"), 1);
  const foundation::Rows members = query("SELECT * FROM residents WHERE household_id=? ORDER BY id", {m01.integer("id")});
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].text("code"), QStringLiteral("POP-%1").arg(residents_before + 1, 6, 10, QLatin1Char('0')));
  EXPECT_EQ(members[0].text("first_names"), "Jean Claude");
  // A missing photo is stored as NULL, not as an empty value.
  EXPECT_TRUE(members[0].is_null("photo"));
  EXPECT_EQ(members[1].text("sex"), "Féminin");
  EXPECT_EQ(members[2].text("code"), QStringLiteral("POP-%1").arg(residents_before + 3, 6, 10, QLatin1Char('0')));
  // The store is loaded after the write, so head_name and member_count show that the imported rows
  // are linked the way the register's own list reads them.
  HouseholdStore store;
  store.load();
  const foundation::Row listed = store.row(store.index_of(m01.integer("id")));
  EXPECT_EQ(listed.text("head_name"), "RAKOTOARISOA Jean Claude");
  EXPECT_EQ(listed.integer("member_count"), 3);

  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "IMPORT");
  EXPECT_EQ(foundation::journal_action_label("IMPORT"), "Import");
  EXPECT_EQ(audit.integer("user_id"), user);
  EXPECT_EQ(audit.text("entity_id"), "registre.xlsx");
  EXPECT_TRUE(audit.text("details").startsWith("Import de « registre.xlsx » : 6 habitants importés dans 4 ménages (POP-"))
      << audit.text("details").toStdString();
  // One journal entry stands for the whole import, not one per resident or household.
  EXPECT_EQ(query("SELECT * FROM audit_logs WHERE action='IMPORT'").size(), 1u);

  // The report: every skipped row with its line and reason, in the program's CSV format.
  EXPECT_TRUE(outcome.report.startsWith("\xEF\xBB\xBF"));
  // Drops the three bytes of the byte-order mark checked just above, so the comparison below
  // starts at the first quote.
  const QString report = QString::fromUtf8(outcome.report.mid(3));
  EXPECT_EQ(report, QStringLiteral("\"Ligne\";\"Nom\";\"Prénoms\";\"Motif\"\r\n"
                                   "\"7\";\"RANDRIA\";\"Hery\";\"Date de naissance : date impossible (31/02/1990)\"\r\n"
                                   "\"8\";\"RABE\";\"Naina\";\"Sexe : valeur inconnue (« X »)\""));
  EXPECT_EQ(import_report_file_name("registre.xlsx"), "rapport_import_registre.csv");

  // The same file again: whoever has a birth date or a CIN is found registered (the rule of the
  // duplicate warning needs one of them), so a stopped import doubles nobody.
  const ImportPlan again = plan_of(fixture_sheet("registre.xlsx"));
  for (const int line : {4, 5, 6}) {
    SCOPED_TRACE(line);
    // Either message will do, because a row can be recognised by its name and birth date or by its
    // CIN.
    EXPECT_TRUE(at_line(again, line).problems.join(" ").contains("Doublon probable de POP-") ||
                at_line(again, line).problems.join(" ").contains("CIN déjà enregistrée pour POP-"));
  }
  // With Stop, the duplicates found above are enough to keep the whole sheet out, so both counts
  // stay as the first import left them.
  EXPECT_FALSE(write_import(again, RowsInError::Stop, user, "registre.xlsx").written);
  EXPECT_EQ(count("residents"), residents_before + 6);
  EXPECT_EQ(count("households"), households_before + 4);
}

TEST_F(ImportPlanTest, StoppedCancelledOrFailedImportsWriteNothing) {
  const Sheet sheet = fixture_sheet("accents_windows1252.csv");
  const ImportPlan plan = plan_of(sheet);
  ASSERT_EQ(plan.rows.size(), 4u);
  // Dates are read day first, so 13 falls in the month's place and the date is refused.
  EXPECT_EQ(plan.rows_in_error(), 1);  // 1/13/1950
  EXPECT_EQ(plan.rows[1].resident.value("relation_to_head"), "Conjoint(e)");
  EXPECT_EQ(plan.rows[1].resident.value("marital_status"), "Marié(e)");
  EXPECT_EQ(plan.rows[2].resident.value("birth_date"), "2015-04-03");
  EXPECT_EQ(plan.households.size(), 2u);
  EXPECT_EQ(plan.households[0].values.value("address"), "Lot II M 45 Ambohitsoa");
  // Compared at the very end: neither the stopped, the cancelled nor the failed import may leave a
  // journal entry.
  const qint64 audits = count("audit_logs");

  const ImportOutcome stopped = write_import(plan, RowsInError::Stop, 0, "a.csv");
  EXPECT_FALSE(stopped.written);
  EXPECT_EQ(stopped.summary, "Import arrêté : 1 ligne en erreur ; rien n’a été enregistré.");
  // The report is filled even though nothing was written, so the user can see which row stopped
  // the import.
  EXPECT_FALSE(stopped.report.isEmpty());

  // A work told to stop (as a cancelled task's progress answers) writes nothing.
  EXPECT_FALSE(plan_import(sheet, 0, plan.mapping, [](int, int) { return false; }).has_value());
  // The callback's false means "do not go on". The outcome reports this as cancelled, which sets
  // it apart from an import stopped by rows in error.
  const ImportOutcome cancelled = write_import(plan, RowsInError::Skip, 0, "a.csv", [](int, int) { return false; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.written);

  // A failure in the residents' statement takes the households back with it.
  data_->resident({{"code", "POP-000002"}});
  // The only resident registered now holds POP-000002, the very code that comes next after one
  // resident. The clash appears when residents are written, and the plan, made before this row
  // existed, knows nothing of it.
  EXPECT_THROW(write_import(plan, RowsInError::Skip, 0, "a.csv"), foundation::CoreError);
  EXPECT_EQ(count("households"), 0);
  // The one resident left is the row added above to cause the clash.
  EXPECT_EQ(count("residents"), 1);
  EXPECT_EQ(count("audit_logs"), audits);
}

}  // namespace
}  // namespace korindala::census
