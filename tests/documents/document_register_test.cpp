/*
 * Exercises the document register through a test database: listing, searching, cancelling,
 * reprinting, receipts and verification. Tests issue papers or insert rows directly, then read
 * them back through a store loaded after the change. Copies and receipts obtain their save path
 * from a chooser that the test passes in, and the fixture keeps the file name that was proposed so
 * it can be checked. Where an operation is refused, abandoned or fails, the tests also look at the
 * audit log, which must not gain a row.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "documents/document_verification.h"
#include "documents_fixture.h"
#include "support/pdf_tools.h"

namespace korindala::documents {
namespace {

using testing::DocumentsTest;
using Status = PaperOutcome::Status;

class RegisterTest : public DocumentsTest {
 protected:
  // Loads a new store on each call, so the row reflects what earlier steps wrote. The search
  // covers the limited newest-first list, so a number pushed out of that list gives the empty row;
  // fetch a row before adding bulk documents.
  foundation::Row document(const QString& number) const {
    const DocumentStore store = loaded();
    for (const foundation::Row& row : store.register_rows())
      if (row.text("document_number") == number) return row;
    return {};
  }
  // Counts matching rows by asking register_matches about each index, so a test can state how many
  // lines a typed search would leave visible.
  int shown(const DocumentStore& store, const QString& query) const {
    int n = 0;
    for (int i = 0; i < store.register_size(); ++i) n += store.register_matches(i, query) ? 1 : 0;
    return n;
  }
  // Settings are read again at each call, which lets a test change one between issue and reprint
  // and see the new value on the copy.
  PaperOutcome reprint(const foundation::Row& row, const ChoosePath& choose) {
    return reprint_document(row, foundation::load_settings(), admin_id(), choose);
  }
};

TEST_F(RegisterTest, LoadGivesTemplatesActiveResidentsAndTheNewestDocuments) {
  db_.execute_sql("UPDATE document_templates SET active=0 WHERE code='CELIBAT'");
  // This resident shares the household of the others and differs by the PARTI status, so the count
  // of two below shows that the status keeps it out.
  data_->resident({{"household_id", household_}, {"last_name", "AAA"}, {"status", "PARTI"}});
  DocumentStore store = loaded();
  // The full list still holds the deactivated template, 19 in all, while the active list drops to
  // 18.
  ASSERT_EQ(store.templates().size(), 19u);
  EXPECT_EQ(store.templates().back().code, "CELIBAT");  // inactive ones last
  EXPECT_EQ(store.active_templates().size(), 18u);
  EXPECT_EQ(store.first_template()->code, store.templates().front().code);
  EXPECT_EQ(store.templates().front().category, "Administration du Fokontany");  // by category, then name

  ASSERT_EQ(store.residents().size(), 2u);  // the departed one is not offered
  EXPECT_EQ(DocumentStore::resident_label(store.residents()[0]), "RAKOTO Jean — POP-000001 — Lot II A 12 Ambohitsoa");
  EXPECT_EQ(store.residents().column("photo"), -1);
  EXPECT_EQ(store.resident_index(child_), 1);

  std::vector<foundation::BatchStatement> batch;
  // All 502 rows share one issue date, so the date alone cannot decide which is newest. Numbers
  // are padded to five digits: 7 becomes FKT/2026/00007.
  for (int i = 1; i <= 502; ++i)
    batch.push_back({"INSERT INTO documents(document_number,sequence_no,document_year,template_id,issue_date) "
                     "VALUES(?,?,'2026',1,'2026-03-05')",
                     {QStringLiteral("FKT/2026/%1").arg(i, 5, 10, QLatin1Char('0')), i}});
  db_.execute_batch(batch);
  // The store was loaded before the batch ran, so it has to load again to see the new rows.
  store.load();
  ASSERT_EQ(store.register_size(), DocumentStore::kRegisterLimit);
  EXPECT_EQ(store.register_rows().first().text("document_number"), "FKT/2026/00502");
  // The stored body text is left out of the list; a test that needs it queries the documents table
  // itself.
  EXPECT_EQ(store.register_rows().column("body_snapshot"), -1);
}

// Papers are numbered in order of issue, so the CELIBAT paper is FKT/2026/00002 and is the one
// cancelled here.
TEST_F(RegisterTest, SearchCancelAndItsTrace) {
  issue(request("RESIDENCE", head_));
  issue(request("CELIBAT", child_));
  issue(request("PASSATION_SERVICE", 0));
  const foundation::Row second = document("FKT/2026/00002");
  EXPECT_EQ(DocumentStore::cancel_question("FKT/2026/00002"), "Annuler le document FKT/2026/00002 ?");
  ASSERT_TRUE(loaded().cancel(second.integer("id"), "FKT/2026/00002", admin_id()));
  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "ANNULATION");
  EXPECT_EQ(audit.text("entity_id"), QString::number(second.integer("id")));
  EXPECT_EQ(audit.text("details"), "FKT/2026/00002");
  // Once cancelled it stays so: nothing more is written.
  EXPECT_FALSE(loaded().cancel(second.integer("id"), "FKT/2026/00002", admin_id()));
  // The last audit row keeps the same id, which shows that the refused second cancellation added
  // no trace.
  EXPECT_EQ(last_audit().integer("id"), audit.integer("id"));

  const DocumentStore store = loaded();
  EXPECT_EQ(shown(store, "annule"), 1);
  // Spaces around the query are ignored, and the fragment 2026/000 is part of all three numbers.
  EXPECT_EQ(shown(store, " 2026/000 "), 3);
  EXPECT_EQ(shown(store, "RÉSIDENCE"), 1);
  // Lower case "zo" finds the paper issued to the child, whose first name is Zo, so the
  // beneficiary is searched without regard to case.
  EXPECT_EQ(shown(store, "zo"), 1);
  // An empty query hides nothing, so all three papers stay visible.
  EXPECT_EQ(shown(store, ""), 3);
  EXPECT_EQ(store.register_rows().first().text("issued_by_name"), "Administrateur");
}

// Template names and statuses are found without their accents, statuses by their words too.
TEST_F(RegisterTest, AccentBlindSearchFindsNamesAndStatuses) {
  issue(request("RESIDENCE", head_));
  issue(request("CELIBAT", child_));
  const foundation::Row first = document("FKT/2026/00001");
  // Cancelling one of the two papers leaves one row in each status, which is why every status
  // search below expects exactly one.
  ASSERT_TRUE(loaded().cancel(first.integer("id"), "FKT/2026/00001", admin_id()));
  const DocumentStore store = loaded();
  const struct {
    const char* typed;
    int rows;
  } cases[] = {{"residence", 1}, {"Certificat de residence", 1}, {"celibat", 1},
               {"annulé", 1},    {"Délivré", 1},                 {"delivre", 1}};
  for (const auto& c : cases) {
    // Names the typed text in a failure message, since all the cases share the same expectation
    // line.
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(shown(store, QString::fromUtf8(c.typed)), c.rows);
  }
}

// A copy is rebuilt from the register row: the resident's record whatever became of them, the
// settings as they are now, the extras and layout of the issue.
TEST_F(RegisterTest, ReprintOfAResidentWhoHasSinceLeft) {
  IssueRequest r = request("DEMENAGEMENT", child_);
  r.extras.insert("NOUVELLE_ADRESSE", "Lot IVG 12 Ankadifotsy");
  ASSERT_TRUE(issue(r).done());
  // The departure and the new chief's name both come after the issue. The copy must still find the
  // resident, yet carry the new chief.
  db_.execute_sql("UPDATE residents SET status='PARTI' WHERE id=?", {child_});
  data_->setting("chief_name", "RANDRIA Hery");

  const foundation::Row row = document("FKT/2026/00001");
  const PaperOutcome copy = reprint(row, answer("copie.pdf"));
  ASSERT_EQ(copy.status, Status::Done) << copy.message.toStdString();
  // The slashes of a document number cannot stay in a file name, so FKT/2026/00001 is proposed as
  // FKT-2026-00001 after the COPIE_ prefix.
  EXPECT_EQ(proposed_, "COPIE_FKT-2026-00001.pdf");
  EXPECT_EQ(copy.message, "Copie du document FKT/2026/00001 enregistrée.");
  // Rendering the returned paper again must give the same bytes as the saved file, so this check
  // relies on PDF output being repeatable.
  EXPECT_EQ(testing::file_bytes(path("copie.pdf")), pdf::paper_pdf(copy.paper));
  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "REIMPRESSION");
  EXPECT_EQ(audit.text("entity_id"), QString::number(row.integer("id")));
  EXPECT_EQ(audit.text("details"), "FKT/2026/00001");

  KORINDALA_NEEDS_PDF_TOOLS();
  const QString text = testing::pdf_text(copy.paper);
  // Text extracted from a PDF may break a line between the names, so the pattern accepts any run
  // of white space there.
  EXPECT_TRUE(text.contains(QRegularExpression("M./Mme RAKOTO\\s+Zo"))) << text.toStdString();
  EXPECT_TRUE(text.contains("Lot IVG 12 Ankadifotsy"));
  EXPECT_TRUE(text.contains("RANDRIA Hery"));
  EXPECT_TRUE(text.contains("FKT/2026/00001"));
}

TEST_F(RegisterTest, ReprintCancelledOrFailedIsReported) {
  ASSERT_TRUE(issue(request("RESIDENCE", head_)).done());
  // Taken after the issue, so whatever the issue itself logged is part of the baseline.
  const qint64 audits = count("audit_logs");
  const foundation::Row row = document("FKT/2026/00001");

  const PaperOutcome cancelled = reprint(row, cancel());
  EXPECT_EQ(cancelled.status, Status::Cancelled);
  EXPECT_EQ(cancelled.message, "Enregistrement de la copie du document FKT/2026/00001 annulé : aucun fichier n’a "
                               "été écrit.");
  EXPECT_FALSE(cancelled.paper.empty());  // may still be printed

  // A plain file now stands where the next save needs a folder, so creating the folder for
  // a-file/copie.pdf has to fail. The temporary stream closes at the end of the statement.
  std::ofstream(scratch() / "a-file") << "x";
  const PaperOutcome failed = reprint(row, answer("a-file/copie.pdf"));
  EXPECT_EQ(failed.status, Status::Failed);
  // Compares the beginning alone, because the text after the last colon is the detail of the
  // folder error.
  EXPECT_TRUE(failed.message.startsWith("Copie du document FKT/2026/00001 impossible : Création du dossier "
                                        "impossible : "))
      << failed.message.toStdString();
  // Neither the abandoned copy nor the failed one counts as a reprint, so the log is as long as
  // before both.
  EXPECT_EQ(count("audit_logs"), audits);
}

// A household whose members include no "Chef de ménage" prints an empty head name.
TEST_F(RegisterTest, HouseholdWithoutHeadAtIssueAndOnReprint) {
  const qint64 h = data_->household({{"address", "Lot 7 Mahazo"}});
  // The sole member is recorded as a child, which leaves the household without anyone to name as
  // its head.
  const qint64 member = data_->resident({{"household_id", h}, {"last_name", "SOA"}, {"relation_to_head", "Enfant"}});
  ASSERT_TRUE(issue(request("KARA_FOKONTANY", member)).done());
  // Checks the text saved at issue: the label keeps its line with nothing after the colon, and the
  // address follows on the next line.
  const foundation::Row stored = one("SELECT body_snapshot FROM documents");
  EXPECT_TRUE(stored.text("body_snapshot").contains("Chef de ménage : \nAdresse : Lot 7 Mahazo"))
      << stored.text("body_snapshot").toStdString();

  const PaperOutcome copy = reprint(document("FKT/2026/00001"), answer("copie.pdf"));
  ASSERT_TRUE(copy.done());
  KORINDALA_NEEDS_PDF_TOOLS();
  const QString text = testing::pdf_text(copy.paper);
  // The gap between the two labels may come out as spaces or line breaks, but no name may appear
  // in it.
  EXPECT_TRUE(text.contains(QRegularExpression("Chef de ménage :\\s*Adresse : Lot 7 Mahazo"))) << text.toStdString();
}

TEST_F(RegisterTest, QuittanceFindsTheLatestLinkedEntry) {
  EXPECT_FALSE(DocumentStore::latest_receipt("FKT/2026/00001").valid());
  EXPECT_EQ(DocumentStore::no_receipt_message(), "Aucune quittance liée à ce document.");
  // Both receipts carry the same date and document number, so choosing the latest cannot rest on
  // the entry date. The second one inserted is expected.
  for (const char* receipt : {"REC/2026/00001", "REC/2026/00002"})
    data_->insert("cash_entries", {{"entry_type", "RECETTE"}, {"entry_date", "2026-03-05"}, {"label", "Certificat"},
                                   {"amount", 500}, {"receipt_number", receipt}, {"document_number", "FKT/2026/00001"}});
  EXPECT_EQ(DocumentStore::latest_receipt("FKT/2026/00001").text("receipt_number"), "REC/2026/00002");
  EXPECT_FALSE(DocumentStore::latest_receipt("FKT/2026/00002").valid());

  const PaperOutcome none = document_receipt("FKT/2026/00002", foundation::load_settings(), answer("recu.pdf"));
  EXPECT_EQ(none.status, Status::Refused);
  EXPECT_EQ(none.message, "Aucune quittance liée à ce document.");
  // The missing receipt is noticed before the chooser is called, so the user is not asked for a
  // path that would go unused.
  EXPECT_TRUE(proposed_.isEmpty());
  const PaperOutcome printed = document_receipt("FKT/2026/00001", foundation::load_settings(), answer("recu.pdf"));
  ASSERT_EQ(printed.status, Status::Done) << printed.message.toStdString();
  EXPECT_EQ(proposed_, "RECU_REC-2026-00002.pdf");
  EXPECT_EQ(printed.message, "Reçu REC/2026/00002 du document FKT/2026/00001 enregistré.");
  EXPECT_EQ(testing::file_bytes(path("recu.pdf")), pdf::paper_pdf(printed.paper));
  KORINDALA_NEEDS_PDF_TOOLS();
  // The amount of 500 is also printed in words.
  EXPECT_TRUE(testing::pdf_text(printed.paper).contains("cinq cents ariary"));
}

// Verification reads the whole register and writes nothing.
TEST_F(RegisterTest, VerificationAnswers) {
  ASSERT_TRUE(issue(request("RESIDENCE", head_)).done());
  ASSERT_TRUE(issue(request("CELIBAT", child_)).done());
  // Fetched before the bulk insert below, because document() searches the limited list and this
  // paper will no longer be in it.
  const foundation::Row second = document("FKT/2026/00002");
  loaded().cancel(second.integer("id"), "FKT/2026/00002", admin_id());
  std::vector<foundation::BatchStatement> batch;  // the first papers fall out of the list
  // Starts at 3 since the two issued papers already hold 00001 and 00002.
  for (int i = 3; i <= 520; ++i)
    batch.push_back({"INSERT INTO documents(document_number,sequence_no,document_year,template_id,issue_date) "
                     "VALUES(?,?,'2026',1,'2026-03-05')",
                     {QStringLiteral("FKT/2026/%1").arg(i, 5, 10, QLatin1Char('0')), i}});
  db_.execute_batch(batch);
  const qint64 audits = count("audit_logs");

  using R = Verification::Result;
  // The number is found in full JSON, in JSON cut off midway, and in plain text whatever its case
  // or surrounding spaces. When the code is complete, its type and date are compared with the
  // register: CELIBAT against RESIDENCE and 2026-03-06 against 2026-03-05 keep the result Issued
  // but turn the tone to danger.
  const struct {
    QString text;
    R result;
    QString message;
    QString tone;
  } cases[] = {
      {"{\"n\":\"FKT/2026/00001\",\"type\":\"RESIDENCE\",\"beneficiary\":\"RAKOTO Jean\",\"date\":\"2026-03-05\"}\n",
       R::Issued, "Ce document figure au registre et n’a pas été annulé.", "success"},
      {"  FKT/2026/00001 ", R::Issued, "Ce document figure au registre et n’a pas été annulé.", "success"},
      {"fkt/2026/00001", R::Issued, "Ce document figure au registre et n’a pas été annulé.", "success"},
      {"{\"n\":\"FKT/2026/00001\",\"type\":\"RESIDENCE\",\"benefic", R::Issued,
       "Ce document figure au registre et n’a pas été annulé.", "success"},
      {"{\"n\":\"FKT/2026/00001\",\"type\":\"CELIBAT\",\"beneficiary\":\"X\",\"date\":\"2026-03-06\"}", R::Issued,
       "Ce numéro figure au registre, mais le code QR ne correspond pas à ce document (type de document, date de "
       "délivrance) : le papier a pu être modifié.",
       "danger"},
      {"FKT/2026/00002", R::Cancelled, "Ce document a été annulé.", "danger"},
      {"FKT/2026/09999", R::NotFound, "Aucun document de ce numéro dans le registre.", "danger"},
      {"   ", R::Empty, "Collez le texte lu sur le code QR ou saisissez un numéro de document.", "warning"},
  };
  for (const auto& c : cases) {
    const Verification v = verify_document(c.text);
    EXPECT_EQ(v.result, c.result) << c.text.toStdString();
    EXPECT_EQ(v.message, c.message) << c.text.toStdString();
    EXPECT_EQ(v.tone, c.tone) << c.text.toStdString();
  }
  const Verification first = verify_document("FKT/2026/00001");
  EXPECT_EQ(first.document.text("template_name"), "Certificat de résidence");
  EXPECT_EQ(first.document.text("beneficiary"), "RAKOTO Jean");
  EXPECT_EQ(first.document.text("issue_date"), "2026-03-05");
  EXPECT_EQ(first.document.text("status"), "DELIVRE");
  // The number is picked out of a sentence, without the final full stop, and its prefix need not
  // be FKT.
  EXPECT_EQ(scanned_document_number("Référence : ADM/2025/00042."), "ADM/2025/00042");
  EXPECT_EQ(count("audit_logs"), audits);
}

}  // namespace
}  // namespace korindala::documents
