/*
 * Issues papers through issue_document() and checks that the number, the PDF, the register row and
 * the audit row come into being together or not at all. A request is checked first, its number
 * goes into a proposed file name, a callback chooses the path, the PDF's bytes are written and the
 * register row follows. The tests stop this path at different points: a refusal, a cancelled
 * dialog, a folder that cannot be created, a number taken meanwhile, a refused row, a killed
 * program. A number counts as used only once its row exists, so several tests end by issuing
 * another paper and reading its number.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>

#include <QElapsedTimer>
#include <QThread>

#include "core/data_dir.h"
#include "core/database.h"
#include "core/files.h"
#include "documents_fixture.h"
#include "support/child_process.h"
#include "support/pdf_tools.h"

namespace korindala::documents {
namespace {

using testing::DocumentsTest;
using Status = PaperOutcome::Status;

class IssueTest : public DocumentsTest {};

TEST_F(IssueTest, OnePaperOneFileOneRowOneAuditRow) {
  IssueRequest r = request("RESIDENCE", head_);
  r.extras.insert("MOTIF_DOCUMENT", "Inscription scolaire");
  r.logo_layout = "TROIS";
  const PaperOutcome out = issue(r);
  ASSERT_EQ(out.status, Status::Done) << out.message.toStdString();
  // The proposed name joins the template's code, the last name, the year and the sequence number,
  // with underscores in place of the slashes.
  EXPECT_EQ(proposed_, "RESIDENCE_RAKOTO_2026_00001.pdf");
  EXPECT_EQ(out.number, "FKT/2026/00001");
  EXPECT_EQ(out.message, "Document FKT/2026/00001 enregistré et PDF sauvegardé. Le paiement se fait depuis "
                         "« Caisse & quittances ».");

  const foundation::Row row = one("SELECT * FROM documents");
  EXPECT_EQ(row.integer("id"), out.document_id);
  EXPECT_EQ(row.text("document_number"), "FKT/2026/00001");
  EXPECT_EQ(row.integer("sequence_no"), 1);
  EXPECT_EQ(row.text("document_year"), "2026");
  EXPECT_EQ(row.integer("template_id"), r.tmpl.id);
  EXPECT_EQ(row.integer("resident_id"), head_);
  EXPECT_EQ(row.integer("household_id"), household_);
  EXPECT_EQ(row.text("issue_date"), "2026-03-05");
  EXPECT_EQ(row.text("status"), "DELIVRE");
  EXPECT_EQ(row.number("fee"), 500);
  EXPECT_EQ(row.text("file_path"), path("paper.pdf"));
  EXPECT_EQ(row.integer("issued_by"), admin_id());
  const QJsonObject extras = QJsonDocument::fromJson(row.text("extras_json").toUtf8()).object();
  EXPECT_EQ(extras.value("LOGO_LAYOUT").toString(), "TROIS");
  EXPECT_EQ(extras.value("MOTIF_DOCUMENT").toString(), "Inscription scolaire");
  // The logo layout has its own field in the request but is stored among the extras, next to the
  // one entry inserted above; hence two keys and no more.
  EXPECT_EQ(extras.size(), 2);
  EXPECT_TRUE(row.text("body_snapshot").contains("M./Mme RAKOTO Jean, né(e) le 2 avril 1980"));
  // Double braces would be a placeholder left unfilled: the snapshot keeps the text as it was
  // issued, with the resident's details already in it.
  EXPECT_FALSE(row.text("body_snapshot").contains("{{"));

  // The file is the paper that was registered, and the paper kept for printing is the one the
  // file was written from.
  EXPECT_EQ(testing::file_bytes(path("paper.pdf")), pdf::paper_pdf(out.paper));

  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "DELIVRANCE");
  EXPECT_EQ(audit.text("entity"), "DOCUMENT");
  EXPECT_EQ(audit.text("entity_id"), "FKT/2026/00001");
  EXPECT_EQ(audit.text("details"), "Certificat de résidence — RAKOTO Jean");

  // The checks that read the PDF's text come last, so those on the row, the file and the audit log
  // have run before the tools are asked for.
  KORINDALA_NEEDS_PDF_TOOLS();
  const QString text = testing::pdf_text(out.paper);
  EXPECT_TRUE(text.contains("FKT/2026/00001"));
  EXPECT_TRUE(text.contains("CERTIFICAT DE RÉSIDENCE"));
}

// The sequence is yearly, shared by every template, counts cancelled papers and keeps going
// when the prefix changes.
TEST_F(IssueTest, NumberingFollowsTheYearOfTheIssueDate) {
  // Asking for the next number reserves nothing: the paper issued on the next line gets the same
  // 00001.
  EXPECT_EQ(next_document_number("2026-01-01", foundation::load_settings()).number, "FKT/2026/00001");
  EXPECT_EQ(issue(request("RESIDENCE", head_)).number, "FKT/2026/00001");
  EXPECT_EQ(issue(request("CELIBAT", child_)).number, "FKT/2026/00002");
  // A paper dated in the previous year takes that year's sequence.
  EXPECT_EQ(issue(request("RESIDENCE", head_, "2025-12-31")).number, "FKT/2025/00001");
  // A cancelled number is never given again.
  DocumentStore store = loaded();
  // The row is looked up to get the id that cancel() needs. Papers 1 and 2 of 2026 exist at this
  // point; leaving the cancelled one out of the count would give 00002 a second time instead of
  // 00003.
  const foundation::Row second = one("SELECT * FROM documents WHERE document_number='FKT/2026/00002'");
  EXPECT_TRUE(store.cancel(second.integer("id"), second.text("document_number"), admin_id()));
  EXPECT_EQ(issue(request("RESIDENCE", head_)).number, "FKT/2026/00003");
  // A new prefix, the same sequence.
  data_->setting("document_prefix", "ADM");
  EXPECT_EQ(issue(request("RESIDENCE", head_)).number, "ADM/2026/00004");
  // An empty prefix falls back to FKT, and five digits are a minimum width: 123456 keeps all six
  // of its digits.
  EXPECT_EQ(format_document_number("", "2026", 123456), "FKT/2026/123456");
}

TEST_F(IssueTest, RefusalsComeBeforeAnyNumberAndLeaveNothing) {
  struct Case {
    const char* what;
    std::function<void(IssueRequest&)> change;
    QString message;
  };
  // Each case spoils one thing in a request that is otherwise complete, either in the request
  // itself or, through `this`, in the settings. A chief's name made of one space counts as
  // missing, and 2026-3-5 is refused because the month and the day need two digits.
  const Case cases[] = {
      {"no template", [](IssueRequest& r) { r.tmpl = {}; }, "Sélectionnez un modèle."},
      {"no resident", [](IssueRequest& r) { r.sources = {}; },
       "Ce modèle utilise des informations de population : sélectionnez la personne concernée."},
      {"no fokontany", [this](IssueRequest&) { data_->setting("fokontany", ""); },
       "Complétez le nom du Fokontany et du Chef dans les paramètres avant de délivrer un document."},
      {"no chief", [this](IssueRequest&) { data_->setting("chief_name", " "); },
       "Complétez le nom du Fokontany et du Chef dans les paramètres avant de délivrer un document."},
      {"empty date", [](IssueRequest& r) { r.issue_date = ""; }, "Indiquez la date de délivrance du document."},
      {"impossible date", [](IssueRequest& r) { r.issue_date = "2026-02-31"; },
       "La date de délivrance « 2026-02-31 » n’est pas une date valide."},
      {"half-typed date", [](IssueRequest& r) { r.issue_date = "2026-3-5"; },
       "La date de délivrance « 2026-3-5 » n’est pas une date valide."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two of the cases blank a setting in the database, so the identity is put back before each
    // case; otherwise they would spoil the ones after them.
    data_->fokontany_identity();
    IssueRequest r = request("RESIDENCE", head_);
    c.change(r);
    // An empty proposed_ after the call shows that no path was asked for, so the name left by an
    // earlier call has to go first.
    proposed_.clear();
    const PaperOutcome out = issue(r);
    EXPECT_EQ(out.status, Status::Refused);
    EXPECT_EQ(out.message, c.message);
    EXPECT_TRUE(proposed_.isEmpty()) << "the save dialog opened";
  }
  EXPECT_EQ(count("documents"), 0);
  EXPECT_EQ(count("audit_logs"), 0);
  EXPECT_FALSE(std::filesystem::exists(scratch() / "paper.pdf"));
}

TEST_F(IssueTest, CancelledSaveRegistersNothingAndTheNextAttemptGetsTheSameNumber) {
  // cancel() answers the dialog without a path. The number was already shown in the proposed name,
  // but without a row it is not used up, and the next paper takes it.
  const PaperOutcome cancelled = issue_document(request("RESIDENCE", head_), foundation::load_settings(), 1, cancel());
  EXPECT_EQ(cancelled.status, Status::Cancelled);
  EXPECT_EQ(cancelled.message, "Enregistrement du PDF annulé. Aucun document n’a été ajouté au registre.");
  EXPECT_EQ(proposed_, "RESIDENCE_RAKOTO_2026_00001.pdf");
  EXPECT_EQ(count("documents"), 0);
  EXPECT_EQ(count("audit_logs"), 0);
  EXPECT_EQ(issue(request("RESIDENCE", head_)).number, "FKT/2026/00001");
}

TEST_F(IssueTest, InstitutionalPaperWithoutBeneficiary) {
  // The resident 0 means no beneficiary, which this template accepts and RESIDENCE does not. The
  // two columns hold NULL rather than 0, and the file name and the audit row each have their own
  // wording for the absent person.
  const PaperOutcome out = issue(request("PASSATION_SERVICE", 0));
  ASSERT_EQ(out.status, Status::Done) << out.message.toStdString();
  EXPECT_EQ(proposed_, "PASSATION_SERVICE_SANS_BENEFICIAIRE_2026_00001.pdf");
  const foundation::Row row = one("SELECT * FROM documents");
  EXPECT_TRUE(row.is_null("resident_id"));
  EXPECT_TRUE(row.is_null("household_id"));
  EXPECT_EQ(last_audit().text("details"), "Procès-verbal de passation de service — Document sans bénéficiaire recensé");
  const DocumentStore store = loaded();
  EXPECT_EQ(store.register_rows().first().text("beneficiary"), "");
  KORINDALA_NEEDS_PDF_TOOLS();
  EXPECT_TRUE(testing::pdf_text(out.paper).contains("PROCÈS-VERBAL DE PASSATION DE SERVICE"));
}

// The number, the paper and the register row always agree.
TEST_F(IssueTest, AFileThatCannotBeWrittenRegistersNothing) {
  // A plain file stands where the path needs a folder, so creating "a-file/sub" has to fail.
  std::ofstream(scratch() / "a-file") << "x";
  const PaperOutcome out = issue(request("RESIDENCE", head_), "a-file/sub/paper.pdf");
  EXPECT_EQ(out.status, Status::Failed);
  EXPECT_TRUE(out.message.startsWith("Création du dossier impossible : ")) << out.message.toStdString();
  EXPECT_TRUE(out.message.endsWith("Aucun document n’a été ajouté au registre.")) << out.message.toStdString();
  EXPECT_EQ(count("documents"), 0);
  EXPECT_EQ(count("audit_logs"), 0);
}

TEST_F(IssueTest, ANumberTakenWhileTheDialogIsOpenWritesNoFile) {
  // Another window issues the same number while the dialog is open: the database is not held.
  const qint64 tmpl_id = tmpl("CELIBAT").id;
  // The rival row is inserted after the number was proposed and before the path is known. The
  // number therefore has to be checked again once the dialog closes, and before the file is
  // written.
  const ChoosePath racing = [&](const QString&) -> std::optional<QString> {
    data_->insert("documents", {{"document_number", "FKT/2026/00001"}, {"sequence_no", 1}, {"document_year", "2026"},
                                {"template_id", tmpl_id}, {"issue_date", "2026-03-05"}});
    return path("paper.pdf");
  };
  const PaperOutcome out = issue_document(request("RESIDENCE", head_), foundation::load_settings(), 1, racing);
  EXPECT_EQ(out.status, Status::Failed);
  EXPECT_TRUE(out.message.startsWith("Le numéro FKT/2026/00001 vient d’être attribué à un autre document : aucun "
                                     "fichier n’a été écrit."))
      << out.message.toStdString();
  EXPECT_FALSE(std::filesystem::exists(scratch() / "paper.pdf"));
  // The one row is the rival's. The next paper counts it and moves on to 00002.
  EXPECT_EQ(count("documents"), 1);
  EXPECT_EQ(issue(request("RESIDENCE", head_)).number, "FKT/2026/00002");
}

TEST_F(IssueTest, ARowTheRegisterRefusesTakesItsFileBack) {
  // The trigger makes the insert fail at the last step, with the number still free and the PDF
  // already prepared. Its own text must come through in the message, and the file has to go
  // because its number stays available for the next paper.
  db_.execute_sql("CREATE TRIGGER refuse BEFORE INSERT ON documents BEGIN SELECT RAISE(ABORT,'registre plein'); END");
  const PaperOutcome out = issue(request("RESIDENCE", head_));
  EXPECT_EQ(out.status, Status::Failed);
  EXPECT_TRUE(out.message.startsWith("Le registre a refusé le document FKT/2026/00001 (")) << out.message.toStdString();
  EXPECT_TRUE(out.message.contains("registre plein"));
  EXPECT_TRUE(out.message.contains("Le PDF préparé sous ce numéro a été supprimé et aucun document n’a été "
                                   "ajouté au registre."))
      << out.message.toStdString();
  EXPECT_FALSE(std::filesystem::exists(scratch() / "paper.pdf"));
  EXPECT_EQ(count("documents"), 0);
  EXPECT_EQ(count("audit_logs"), 0);
}

// The issue of a certificate of residence, in a program of its own: for the resident
// (argument 1), by the account (2), its paper saved as the file (3).
const testing::ChildRole issue_residence("issue-residence", [](const std::vector<std::string>& a) -> int {
  // The child is a separate process, so it loads its own store and rebuilds the request from
  // strings. Returning 0 says only that the call came back; the test judges by the database and
  // the files.
  DocumentStore store;
  store.load();
  IssueRequest r;
  for (const DocumentTemplate& t : store.templates())
    if (t.code == QLatin1String("RESIDENCE")) r.tmpl = t;
  r.sources = DocumentStore::sources_for(std::stoll(a.at(0)));
  r.issue_date = QStringLiteral("2026-03-05");
  r.logo_layout = QStringLiteral("GAUCHE_DROITE");
  const QString file = QString::fromStdString(a.at(2));
  // The callback ignores the proposed name and gives the path at once, so no dialog holds the
  // child up.
  issue_document(r, foundation::load_settings(), std::stoll(a.at(1)),
                 [file](const QString&) -> std::optional<QString> { return file; });
  return 0;
});

// The computer stops between the paper's file and its register row: no complete paper may be
// left with a number that the register gives again to the next paper.
TEST_F(IssueTest, AKillBetweenThePaperAndItsRowLeavesNoPaperWithoutRow) {
  namespace fs = std::filesystem;
  const fs::path paper = scratch() / "paper.pdf";
  // Another program holds the write lock: the row waits while the paper's bytes are on disk.
  core::Connection holder = core::open_database_at(core::resolve_database_path());
  // IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for a first write and
  // leave the child free to insert its row. Others can still read, so the child can work out its
  // number.
  ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE"));
  testing::ChildProcess issuing(issue_residence, {std::to_string(head_), std::to_string(admin_id()),
                                                  path("paper.pdf").toStdString()});
  QElapsedTimer waited;
  waited.start();
  std::error_code ec;
  // Either name will do, as the bytes may still be in the temporary file. The limit of 30 seconds
  // ends the loop if the child never gets as far as writing.
  while (!fs::exists(paper, ec) && !fs::exists(core::temporary_beside(paper), ec) && waited.elapsed() < 30000)
    QThread::msleep(20);
  QThread::msleep(500);  // the bytes are written; the row waits for the lock
  // A wait of zero only asks whether the child is still running, and -1 says that it is. If it had
  // already ended, the kill would interrupt nothing and the checks below would prove nothing.
  ASSERT_EQ(issuing.wait_for_exit(std::chrono::milliseconds(0)), -1) << "the issue ended before it was killed";
  // The kill comes before the ROLLBACK: with the lock released first, the waiting child could
  // insert its row and finish normally.
  issuing.kill();
  holder.exec("ROLLBACK");

  core::remove_leftover_temporaries();  // what the next start does
  // Without a row the number is free, and the next paper below gets 00001 again. A PDF left behind
  // by the killed child would then be a second paper with the same number.
  EXPECT_EQ(count("documents"), 0);
  EXPECT_FALSE(fs::exists(paper)) << "a complete paper without its register row";
  EXPECT_FALSE(fs::exists(core::temporary_beside(paper)));
  const PaperOutcome next = issue(request("RESIDENCE", head_), "next.pdf");
  EXPECT_EQ(next.number, "FKT/2026/00001");
}

}  // namespace
}  // namespace korindala::documents
