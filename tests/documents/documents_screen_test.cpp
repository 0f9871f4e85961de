/*
 * Drives the documents screen through clicks and keystrokes on its widgets, over the fixture's
 * seeded database, and checks the messages shown, the register table, the files written and the
 * rows stored. The class below opens a window for a role and gives short ways to its issue panel,
 * its previews and its messages. Scripted file dialogs, confirmations and printers are declared
 * before the click that needs them; they answer in the clerk's place and remember what they were
 * asked. The small preview arrives later by a signal, so a test that depends on it waits for that
 * signal, whereas the outcome of a click is read straight after it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "documents/documents_screen.h"
#include "documents/issue_panel.h"
#include "documents/large_preview_dialog.h"
#include "documents/paper_message.h"
#include "documents/verification_dialog.h"
#include "documents_fixture.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"
#include "support/pdf_tools.h"
#include "support/scripted_dialogs.h"
#include "support/widget_test.h"

namespace korindala::documents {
namespace {

using testing::DocumentsTest;
using DocumentsWindow = testing::ScreenWindow<DocumentsScreen>;

class DocumentsScreenTest : public DocumentsTest {
 protected:
  // A `handed` of 0 opens the form on nobody; any other value is the id of the resident it starts
  // with. The renderer's delay is cut to 10 so that waiting for previews stays short. Widgets
  // reached through the window live as long as the returned pointer.
  std::unique_ptr<DocumentsWindow> open(const QString& role = "AGENT", qint64 handed = 0) {
    auto w = std::make_unique<DocumentsWindow>(testing::user_with_role(role, admin_id()), foundation::load_settings(), handed);
    panel(*w)->renderer().set_delay(10);
    return w;
  }
  static IssuePanel* panel(DocumentsWindow& w) { return w.screen->issue_panel(); }
  // Matches on the start of the label, so the rest of a label may change without touching the
  // tests, and takes the first match. FAIL() returns from this helper only: the calling test is
  // marked failed but goes on with the template it had before.
  static void choose_template(DocumentsWindow& w, const QString& name_start) {
    ui::SearchableSelect* select = panel(w)->template_select();
    for (int i = 0; i < select->choices()->rowCount(); ++i)
      if (select->choices()->label_at(i).startsWith(name_start)) {
        select->choose(i);
        return;
      }
    FAIL() << "no template " << name_start.toStdString();
  }
  // The next preview drawn.
  static Preview next_preview(DocumentsWindow& w) {
    // The spy hears only signals sent after this line, so the call must follow the change before
    // the event loop runs again; wait() is what runs it. If several previews arrived, the newest
    // is returned. After 5 seconds without one, the failure is recorded and an empty Preview comes
    // back.
    QSignalSpy spy(&panel(w)->renderer(), &PreviewRenderer::ready);
    EXPECT_TRUE(spy.wait(5000));
    return spy.isEmpty() ? Preview{} : spy.last().at(0).value<Preview>();
  }
  static QString message(const PaperMessage* m) { return m->area()->text(); }
};

// The road of a certificate: handed over by the residents screen, typed into, previewed,
// issued, printed.
TEST_F(DocumentsScreenTest, HandedResidentIssuedPreviewedAndPrinted) {
  // pdf_text runs the external pdftotext program, which the text checks of this test depend on.
  KORINDALA_NEEDS_PDF_TOOLS();
  auto w = open("AGENT", child_);
  IssuePanel* p = panel(*w);
  EXPECT_EQ(p->resident_picker()->value(), QString::number(child_));
  choose_template(*w, "Certificat de déménagement");
  EXPECT_EQ(p->resident_picker()->value(), QString::number(child_));  // kept: the template needs one
  // The expected text goes through format_amount, so the check is about the fee of 500 and not
  // about how amounts are spaced.
  EXPECT_EQ(p->fee_input()->text(), foundation::format_amount(500.0, "Ar"));

  auto* address = qobject_cast<QPlainTextEdit*>(p->extra_input("NOUVELLE_ADRESSE"));
  ASSERT_NE(address, nullptr);
  address->setFocus();
  QTest::keyClicks(address, "Lot 9 Ankadifotsy");
  // keyClicks sends one key per character, so a preview may be drawn from a half-typed address.
  // Previews are taken one after another until one holds the whole text.
  Preview preview = next_preview(*w);
  while (!testing::pdf_text(preview.paper).contains("Lot 9 Ankadifotsy")) preview = next_preview(*w);
  // A preview carries the word APERÇU where the number goes. It uses up no number: the paper
  // issued below still gets 00001.
  EXPECT_TRUE(testing::pdf_text(preview.paper).contains("N° APERÇU"));
  EXPECT_FALSE(p->preview_view()->pixmap().isNull());

  testing::ScriptedFileDialogs dialogs;
  dialogs.set_next_file_name(path("demenagement.pdf"));
  QTest::mouseClick(p->issue_button(), Qt::LeftButton);
  EXPECT_EQ(message(p->message()), "Document FKT/2026/00001 enregistré et PDF sauvegardé. Le paiement se fait depuis "
                                   "« Caisse & quittances ».");
  EXPECT_EQ(p->message()->area()->tone(), "success");
  ASSERT_EQ(dialogs.saved().size(), 1u);
  // The proposed name ends with the register number, without its prefix and with underscores for
  // slashes: FKT/2026/00001 gives 2026_00001. The scripted dialog answers with another name, and
  // that answer decides where the file read next is written.
  EXPECT_EQ(QString::fromStdString(dialogs.saved()[0].default_name), "DEMENAGEMENT_RAKOTO_2026_00001.pdf");
  EXPECT_TRUE(testing::pdf_text(testing::file_bytes(path("demenagement.pdf"))).contains("Lot 9 Ankadifotsy"));

  // The register follows; the form keeps its state for a further paper.
  ui::DataTable* table = w->screen->table();
  // No reload is asked for here: issuing from the panel must refresh the register by itself.
  ASSERT_EQ(table->visible_row_count(), 1);
  EXPECT_EQ(testing::cell(table, 0, "N°").text, "FKT/2026/00001");
  EXPECT_TRUE(testing::cell(table, 0, "N°").bold);
  EXPECT_EQ(testing::cell(table, 0, "Bénéficiaire").text, "RAKOTO Zo");
  EXPECT_EQ(testing::cell(table, 0, "Statut").badge_tone, "success");
  // Compared in lower case, so the badge is free to change the capitals of its text.
  EXPECT_EQ(w->screen->count_badge()->text().toLower(), "1 document(s)");
  // Its fee is cashed in one step: "Encaisser" hands the paper to the cash book.
  ui::Button* cash = p->message()->follow_up_button();
  ASSERT_TRUE(cash->isVisible());
  EXPECT_EQ(cash->text(), "Encaisser");
  // The panel does not cash anything itself: it emits a map that ties the sale to the paper, the
  // resident and the template. The two checks after the map show that handing it over leaves the
  // form as it was.
  QSignalSpy cashed(p, &IssuePanel::cash_requested);
  QTest::mouseClick(cash, Qt::LeftButton);
  ASSERT_EQ(cashed.count(), 1);
  const QVariantMap sale = cashed.at(0).at(0).toMap();
  EXPECT_EQ(sale.value("document_number").toString(), "FKT/2026/00001");
  EXPECT_EQ(sale.value("resident_id").toLongLong(), child_);
  EXPECT_EQ(sale.value("template_id").toLongLong(), p->form().tmpl().id);
  EXPECT_EQ(p->resident_picker()->value(), QString::number(child_));
  EXPECT_EQ(ui::input_value(p->extra_input("NOUVELLE_ADRESSE")), "Lot 9 Ankadifotsy");

  // The scripted printer writes what it is sent to this path, which lets the print be compared
  // with the saved file.
  testing::ScriptedPrinter printer(path("printed.pdf"));
  ASSERT_TRUE(p->message()->print_button()->isVisible());
  QTest::mouseClick(p->message()->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.asked(), QStringList{"Document FKT/2026/00001"});
  // Bytes are compared, not extracted text: the printer must receive exactly the PDF that was
  // saved.
  EXPECT_EQ(testing::file_bytes(path("printed.pdf")), testing::file_bytes(path("demenagement.pdf")));
  EXPECT_EQ(message(p->message()), "Document FKT/2026/00001 envoyé à l’imprimante.");
}

// Walks through the refusals that come before a number is taken: no date, a date that does not
// exist, then a bad date in a template's own field. Each is put right before the next is provoked,
// so every message has a single cause.
TEST_F(DocumentsScreenTest, RefusedBeforeNumberingWithTheMessage) {
  auto w = open();
  IssuePanel* p = panel(*w);
  testing::ScriptedFileDialogs dialogs;
  // The form starts on no template: nothing can be issued before the clerk chooses one.
  EXPECT_EQ(p->template_select()->value(), "");
  EXPECT_EQ(p->template_select()->line_edit()->text(), "Choisir un modèle…");
  EXPECT_FALSE(p->issue_button()->isEnabled());
  // This template needs no resident, so the refusals that follow can come only from the date.
  choose_template(*w, "Procès-verbal de passation de service");
  p->date_input()->clear();
  QTest::mouseClick(p->issue_button(), Qt::LeftButton);
  EXPECT_EQ(message(p->message()), "Indiquez la date de délivrance du document.");
  EXPECT_EQ(p->message()->area()->tone(), "warning");
  p->date_input()->setText("31/02/2026");
  QTest::mouseClick(p->issue_button(), Qt::LeftButton);
  EXPECT_EQ(message(p->message()), "La date de délivrance « 31/02/2026 » n’est pas une date valide.");

  // The issue date is made valid again, otherwise its refusal would hide that of the field. Nobody
  // is chosen at this point, and the message expected is still the one about the field's date.
  p->date_input()->set_value("2026-03-05");
  choose_template(*w, "Déclaration de décès");
  auto* death = qobject_cast<QLineEdit*>(p->extra_input("DATE_DECES"));
  ASSERT_NE(death, nullptr);
  death->setText("30/02/2026");
  QTest::mouseClick(p->issue_button(), Qt::LeftButton);
  EXPECT_TRUE(message(p->message()).startsWith("Champ « Date du décès » : ")) << message(p->message()).toStdString();
  // Checked once for all three refusals: no save dialog was opened and no row was stored, so the
  // next paper would still be the first of the register.
  EXPECT_TRUE(dialogs.saved().empty());
  EXPECT_EQ(count("documents"), 0);

  // An institutional paper drops the resident; without a template nothing is previewed.
  choose_template(*w, "Procès-verbal de passation de service");
  EXPECT_EQ(p->resident_picker()->value(), "");
  EXPECT_EQ(p->resident_picker()->line_edit()->text(), "Sans bénéficiaire recensé / document institutionnel");
}

// The paper is issued through the fixture because the read-only window has no means of doing it,
// and the register needs a row whose actions can be compared between the two roles.
TEST_F(DocumentsScreenTest, ReadOnlyRoleSeesEverythingButIssueAndCancel) {
  ASSERT_TRUE(issue(request("RESIDENCE", head_)).done());
  auto w = open("LECTURE");
  // For this role the button is not created at all, rather than disabled, so code that uses
  // issue_button() must expect a null pointer.
  EXPECT_EQ(panel(*w)->issue_button(), nullptr);
  choose_template(*w, "Certificat de résidence");
  EXPECT_TRUE(panel(*w)->large_preview_button()->isEnabled());
  EXPECT_TRUE(w->screen->verify_button()->isVisible());
  EXPECT_EQ(testing::action_names(w->screen->table(), 0), (QStringList{"Regénérer PDF", "Quittance"}));
  auto agent = open("AGENT");
  EXPECT_EQ(testing::action_names(agent->screen->table(), 0), (QStringList{"Regénérer PDF", "Quittance", "Annuler"}));
}

// Two papers are enough to tell the register's rules apart: 00001 has a resident and gets
// cancelled, 00002 is institutional and stays valid. Rows are found by number, since their
// position is not what is tested.
TEST_F(DocumentsScreenTest, RegisterSearchCancelReprintAndReceipt) {
  ASSERT_TRUE(issue(request("RESIDENCE", head_)).done());
  ASSERT_TRUE(issue(request("PASSATION_SERVICE", 0)).done());
  auto w = open();
  ui::DataTable* table = w->screen->table();
  testing::ModelChecker checker(table);
  ASSERT_EQ(table->visible_row_count(), 2);
  // Row 0 is the paper issued second: with equal issue dates, the latest one stands on top.
  EXPECT_EQ(testing::cell(table, 0, "Bénéficiaire").text, "Document institutionnel");

  testing::ScriptedConfirmations confirm;
  confirm.set_next_answer(true);
  const int first = testing::find_row(table, "N°", "FKT/2026/00001");
  ASSERT_TRUE(testing::click_action(table, first, "Annuler"));
  EXPECT_EQ(confirm.questions(), QStringList{"Annuler le document FKT/2026/00001 ?"});
  EXPECT_EQ(one("SELECT status FROM documents WHERE document_number='FKT/2026/00001'").text("status"), "ANNULE");
  // The row is looked up again because cancelling refreshes the table, and an index taken before
  // may point at another paper.
  const int cancelled = testing::find_row(table, "N°", "FKT/2026/00001");
  EXPECT_EQ(testing::cell(table, cancelled, "Statut").badge_tone, "red");
  // The clerk's role still allows cancelling, but a cancelled paper no longer offers it; copy and
  // receipt remain.
  EXPECT_EQ(testing::action_names(table, cancelled), (QStringList{"Regénérer PDF", "Quittance"}));

  // The search also covers the status: the word typed in lower case and without an accent finds
  // the cancelled paper and leaves out the other.
  QTest::keyClicks(w->screen->search_box(), "annule");
  EXPECT_EQ(table->visible_row_count(), 1);
  EXPECT_EQ(w->screen->count_badge()->text().toLower(), "1 document(s)");
  // The filter must go before the last step, which looks for 00002, a row this search hides.
  w->screen->search_box()->clear();

  // The copy of a cancelled paper, its save cancelled: reported, and it may still be printed.
  testing::ScriptedFileDialogs dialogs;
  PaperMessage* m = w->screen->register_message();
  ASSERT_TRUE(testing::click_action(table, testing::find_row(table, "N°", "FKT/2026/00001"), "Regénérer PDF"));
  EXPECT_EQ(message(m), "Enregistrement de la copie du document FKT/2026/00001 annulé : aucun fichier n’a été écrit.");
  EXPECT_EQ(m->area()->tone(), "warning");
  testing::ScriptedPrinter printer(path("copy.pdf"));
  // The message keeps the copy that was not saved, so it can be printed without being made again.
  // The print is written to the audit log as a reprint, not as a new issue.
  QTest::mouseClick(m->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.printed(), 1);
  EXPECT_EQ(last_audit().text("action"), "REIMPRESSION");

  // Nothing was cashed for this paper. The same message area is used again, so its print button
  // has to disappear; left visible, it would still offer the copy of the other paper.
  ASSERT_TRUE(testing::click_action(table, testing::find_row(table, "N°", "FKT/2026/00002"), "Quittance"));
  EXPECT_EQ(message(m), "Aucune quittance liée à ce document.");
  EXPECT_FALSE(m->print_button()->isVisible());
}

TEST_F(DocumentsScreenTest, LargePreviewPagesAndVerificationDialog) {
  ASSERT_TRUE(issue(request("RESIDENCE", head_)).done());
  auto w = open();
  choose_template(*w, "Certificat de déménagement");
  auto* address = qobject_cast<QPlainTextEdit*>(panel(*w)->extra_input("NOUVELLE_ADRESSE"));
  // Sixty lines are more than one page can take, which gives the dialog a second page to turn to.
  address->setPlainText(QString("Une ligne\n").repeated(60));
  // The click follows the change of text with no wait for the small preview: the dialog must lay
  // out the form as it stands now, not the last preview drawn.
  QTest::mouseClick(panel(*w)->large_preview_button(), Qt::LeftButton);
  auto* large = qobject_cast<LargePreviewDialog*>(w->screen->dialog());
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->title(), "Aperçu du document");
  ASSERT_GE(large->page_count(), 2);
  // The label counts from 1 while page() counts from 0: the first page reads "Page 1" and is page
  // 0, and one step forward gives page 1.
  EXPECT_EQ(large->position()->text(), QString("Page 1 sur %1").arg(large->page_count()));
  EXPECT_FALSE(large->previous_button()->isEnabled());
  QTest::mouseClick(large->next_button(), Qt::LeftButton);
  EXPECT_EQ(large->page(), 1);
  QTest::keyClick(large, Qt::Key_Left);
  EXPECT_EQ(large->page(), 0);
  // Closed before the next button is pressed, so that dialog() then gives the verification dialog
  // and the cast below succeeds.
  large->close_modal();

  QTest::mouseClick(w->screen->verify_button(), Qt::LeftButton);
  auto* verify = qobject_cast<VerificationDialog*>(w->screen->dialog());
  ASSERT_NE(verify, nullptr);
  // The input accepts a JSON text that holds the number under "n"; its other values agree with the
  // paper issued above. Further down, a bare number is accepted in the same box.
  QTest::keyClicks(verify->input(), "{\"n\":\"FKT/2026/00001\",\"type\":\"RESIDENCE\",\"beneficiary\":\"RAKOTO Jean\","
                                    "\"date\":\"2026-03-05\"}");
  QTest::keyClick(verify->input(), Qt::Key_Return);
  EXPECT_EQ(verify->answer()->text(), "Ce document figure au registre et n’a pas été annulé.");
  EXPECT_EQ(verify->answer()->tone(), "success");
  ASSERT_NE(verify->details(), nullptr);
  // A single paper was issued, so 00077 has a valid form but no row. The answer must replace the
  // earlier success, text and tone alike.
  verify->input()->setText("FKT/2026/00077");
  QTest::keyClick(verify->input(), Qt::Key_Return);
  EXPECT_EQ(verify->answer()->text(), "Aucun document de ce numéro dans le registre.");
  EXPECT_EQ(verify->answer()->tone(), "danger");
}

// A template retired while the form shows it is dropped from the form, which goes back to its
// starting choice; the store refuses it whatever the form says.
TEST_F(DocumentsScreenTest, RetiredTemplateIsNeitherOfferedNorIssued) {
  auto w = open();
  IssuePanel* p = panel(*w);
  choose_template(*w, "Certificat de résidence");
  // Kept now, because the form forgets its template on reload and the id is needed to look for it
  // in the list.
  const qint64 residence = p->form().tmpl().id;
  p->choose_resident(head_);
  // Written straight to the database, so the open screen knows nothing of it until reload().
  db_.execute_sql("UPDATE document_templates SET active=0 WHERE id=?", {residence});
  w->screen->reload();
  EXPECT_FALSE(p->form().has_template());
  EXPECT_EQ(p->template_select()->line_edit()->text(), "Choisir un modèle…");
  EXPECT_EQ(p->template_select()->choices()->row_of(QString::number(residence)), -1);
  EXPECT_FALSE(p->issue_button()->isEnabled());

  // A request made before the retirement is refused at the store: no number, no file, no row.
  testing::ScriptedFileDialogs dialogs;
  // Goes through the fixture and past the panel, whose button is disabled by now, so the refusal
  // has to come from below the screen.
  const PaperOutcome refused = issue(request("RESIDENCE", head_));
  EXPECT_EQ(refused.status, PaperOutcome::Status::Refused);
  EXPECT_EQ(refused.message,
            "Le modèle « Certificat de résidence » est retiré : il ne peut plus être délivré. Choisissez un modèle actif.");
  EXPECT_TRUE(dialogs.saved().empty());
  EXPECT_EQ(count("documents"), 0);
}

// After a paper is issued, the next form of the run starts on the same template (a clerk often
// issues the same paper to several people), and still names nobody.
TEST_F(DocumentsScreenTest, NextFormStartsOnTheTemplateIssuedLast) {
  {
    // The block destroys the first window before the second is opened. What carries over must
    // therefore live outside the window, as IssueForm::last_template() does.
    auto w = open();
    choose_template(*w, "Certificat de résidence");
    panel(*w)->choose_resident(head_);
    testing::ScriptedFileDialogs dialogs;
    dialogs.set_next_file_name(path("residence.pdf"));
    QTest::mouseClick(panel(*w)->issue_button(), Qt::LeftButton);
    ASSERT_EQ(count("documents"), 1);
  }
  auto w = open();
  EXPECT_TRUE(panel(*w)->template_select()->line_edit()->text().startsWith("Certificat de résidence"));
  EXPECT_EQ(panel(*w)->resident_picker()->value(), "");
  testing::ScriptedFileDialogs dialogs;
  // The remembered template lets the button be pressed at once, and the missing person is what
  // stops the paper. Had the resident been remembered too, this click could have issued a paper
  // for the wrong person.
  QTest::mouseClick(panel(*w)->issue_button(), Qt::LeftButton);
  EXPECT_EQ(message(panel(*w)->message()),
            "Ce modèle utilise des informations de population : sélectionnez la personne concernée.");
  EXPECT_TRUE(dialogs.saved().empty());
}

// Before issuing, one notice says what the paper will lack: the fields that will print empty
// (the resident's can be completed from there) and the characters that will print as "?".
TEST_F(DocumentsScreenTest, PaperCheckNamesEmptyFieldsAndUnprintableCharacters) {
  // One record sets off both halves of the notice: the empty birth place is a field that prints
  // empty, and Ŋ is a character that prints as "?".
  db_.execute_sql("UPDATE residents SET first_names='Ŋoro', birth_place='' WHERE id=?", {child_});
  auto w = open();
  IssuePanel* p = panel(*w);
  choose_template(*w, "Certificat de résidence");
  p->choose_resident(child_);
  // The notice is read once the preview has been drawn, not straight after the choice of the
  // resident.
  next_preview(*w);
  ASSERT_TRUE(p->paper_check()->isVisible());
  const QString text = p->paper_check()->text();
  EXPECT_TRUE(text.contains("s’imprimeront vides : ")) << text.toStdString();
  EXPECT_TRUE(text.contains("Lieu de naissance")) << text.toStdString();
  EXPECT_TRUE(text.contains("sortiront en « ? » : Ŋ.")) << text.toStdString();
  ASSERT_TRUE(p->complete_resident_button()->isVisible());
  QSignalSpy asked(p, &IssuePanel::complete_resident_requested);
  QTest::mouseClick(p->complete_resident_button(), Qt::LeftButton);
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).toLongLong(), child_);
  // Back from the form, the paper starts on the same template.
  EXPECT_EQ(IssueForm::last_template(), p->form().tmpl().id);

  // A complete record of a printable name: no notice.
  db_.execute_sql("UPDATE residents SET first_names='Zo', birth_place='Antsirabe', father_name='RAKOTO Jean', "
                  "mother_name='RASOA Vola', cin_number='101 211 045 679', profession='Élève' WHERE id=?",
                  {child_});
  // Choosing the same resident again makes the form read the record that was just changed by SQL;
  // without it the old values would stay in the form.
  p->choose_resident(child_);
  next_preview(*w);
  EXPECT_FALSE(p->paper_check()->isVisible()) << p->paper_check()->text().toStdString();
}

// From the starting choice ("Sélectionnez un modèle." in its place) to a template: the preview
// shows the whole page, not a strip of the height the placeholder text had.
TEST_F(DocumentsScreenTest, PreviewShowsTheWholePageOnceATemplateIsChosen) {
  auto w = open();
  IssuePanel* p = panel(*w);
  EXPECT_EQ(p->preview_view()->text(), "Sélectionnez un modèle.");
  choose_template(*w, "Certificat de résidence");
  next_preview(*w);
  // Lets the event loop run a little longer, so that the layout has taken in the new pixmap before
  // the height is measured.
  QTest::qWait(50);
  const QPixmap page = p->preview_view()->pixmap();
  ASSERT_FALSE(page.isNull());
  // A pixmap's height is in device pixels and a widget's in logical ones: at a ratio of 2, a
  // pixmap 1600 high needs a view of at least 800.
  EXPECT_GE(p->preview_view()->height(), qRound(page.height() / page.devicePixelRatio()));
}

// Typing narrows the list to the entries holding the text, wherever it stands (name, code,
// address); choosing one of them chooses that resident.
TEST_F(DocumentsScreenTest, ResidentPickerNarrowsAsTyped) {
  data_->resident({{"household_id", household_}, {"last_name", "ANDRIA"}, {"first_names", "Soa"}, {"status", "PARTI"}});
  auto w = open();
  ui::SearchableSelect* picker = panel(*w)->resident_picker();
  ASSERT_EQ(picker->choices()->rowCount(), 3);  // nobody, then the two active residents
  // Lower case finds "Zo", so the search ignores case.
  picker->search("zo");
  ASSERT_EQ(picker->shown_count(), 1);
  EXPECT_EQ(picker->popup()->model()->index(0, 0).data().toString(), "RAKOTO Zo — POP-000002 — Lot II A 12 Ambohitsoa");
  // Part of a code is enough. Both active residents match, while the entry for nobody has no code
  // and drops out.
  picker->search("pop-00000");
  EXPECT_EQ(picker->shown_count(), 2);
  picker->search("ANDRIA");
  EXPECT_EQ(picker->shown_count(), 0);  // not active: not offered

  QSignalSpy chosen(picker, &ui::SearchableSelect::chosen);
  picker->search("zo");
  // Down moves onto the single entry left and Return accepts it. The signal carries the id as
  // text, and the form holds it as a number.
  QTest::keyClick(picker->popup(), Qt::Key_Down);
  QTest::keyClick(picker->popup(), Qt::Key_Return);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), QString::number(child_));
  EXPECT_EQ(panel(*w)->form().resident_id(), child_);
}

}  // namespace
}  // namespace korindala::documents
