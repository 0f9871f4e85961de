/*
 * Joins the issue panel, the register table and the row actions on one page, all fed by one
 * DocumentStore. An issued paper or a confirmed cancellation leads back to reload(), which refills
 * the store, hands it to the panel and shows the rows again. Cells, filter and actions receive a
 * row number and look it up in the store when called, so the table and the store must stay in
 * step. Reprints and receipts leave the register rows as they are and only report through the
 * register's message area.
 */
#include "documents/documents_screen.h"

#include <QVBoxLayout>

#include "documents/issue_panel.h"
#include "documents/paper_message.h"
#include "documents/verification_dialog.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/shared_vocabularies.h"

namespace korindala::documents {

using foundation::Row;

namespace {
// Rows the register shows before it scrolls inside its card.
constexpr int kRegisterHeight = 520;
}  // namespace

DocumentsScreen::DocumentsScreen(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                                 qint64 handed_resident, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("documents"),
                        .title = QStringLiteral("Documents administratifs"),
                        .subtitle = QStringLiteral("Certificats et attestations numérotés, registre des papiers délivrés."),
                        .new_label = QString(),
                        .search_placeholder = QStringLiteral("N° document, bénéficiaire, type…"),
                        .count_format = QStringLiteral("%1 document(s)")},
                       parent),
      settings_(settings) {
  verify_ = new ui::Button(QStringLiteral("Vérifier un document"), QStringLiteral("secondary"),
                           QStringLiteral("qr-code"));
  verify_->setObjectName(QStringLiteral("documents-verify-button"));
  header()->add_action(verify_);
  connect(verify_, &QPushButton::clicked, this, &DocumentsScreen::open_verification);

  // The panel is handed this page's show_dialog(), so its dialogs open through the page like the
  // verification dialog does.
  panel_ = new IssuePanel(user, settings_, [this](ui::Modal* dialog) { show_dialog(dialog); });
  column()->insertWidget(1, panel_);
  connect(panel_, &IssuePanel::issued, this, &DocumentsScreen::reload);

  card()->body()->insertWidget(0, new ui::SectionTitle(QStringLiteral("Registre des documents délivrés"),
                                                       QStringLiteral("Une annulation conserve la trace du document.")));
  register_message_ = new PaperMessage(QStringLiteral("documents-register-message"));
  // Index 2 counts the title inserted just above: the message lands after the title and what was
  // the card's first item.
  card()->body()->insertWidget(2, register_message_);
  table()->setMinimumHeight(kRegisterHeight);
  table()->set_empty_text(QStringLiteral("Aucun document délivré."));

  // Read once and copied into the fee column's callback, so the column keeps this currency as long
  // as the screen lives.
  const QString currency = foundation::setting_or(settings_, QStringLiteral("default_currency"), QStringLiteral("Ar"));
  // Columns that give a field name, template_name and issued_by_name, rely on aliases in the
  // register query and must be renamed together with them. The others build their cell from the
  // store.
  set_columns({
      {QStringLiteral("N°"), 150, {}, [this](int r) { return ui::text_cell(store_.register_rows()[std::size_t(r)].text("document_number"), true); }},
      {QStringLiteral("Date"), 100, {}, [this](int r) {
         return ui::text_cell(foundation::format_date(store_.register_rows()[std::size_t(r)].text("issue_date")));
       }},
      {QStringLiteral("Type"), 0, QStringLiteral("template_name"), {}},
      {QStringLiteral("Bénéficiaire"), 190, {}, [this](int r) {
         const Row row = store_.register_rows()[std::size_t(r)];
         // A paper issued for no resident has an empty beneficiary in the register query; it is
         // labelled as institutional instead of leaving a blank cell.
         return row.blank("beneficiary") ? ui::text_cell(QStringLiteral("Document institutionnel"), false, true)
                                         : ui::text_cell(row.text("beneficiary"));
       }},
      ui::figures({QStringLiteral("Tarif"), 95, {}, [this, currency](int r) {
         return ui::text_cell(foundation::format_amount(store_.register_rows()[std::size_t(r)].number("fee"), currency));
       }}),
      {QStringLiteral("Agent"), 130, QStringLiteral("issued_by_name"), {}, true},
      {QStringLiteral("Statut"), 100, {}, [this](int r) {
         const QString status = store_.register_rows()[std::size_t(r)].text("status");
         return ui::badge_cell(foundation::document_statuses().label(status),
                               foundation::document_statuses().tone(status));
       }},
  });
  add_action(ui::row_action(QStringLiteral("refresh-cw"), QStringLiteral("Regénérer PDF"), [this](int r) { reprint(r); }));
  add_action(ui::row_action(QStringLiteral("receipt"), QStringLiteral("Quittance"), [this](int r) { print_receipt(r); }));
  // The last callback holds for DELIVRE rows only, and tests listed(r) first because r then
  // indexes the store. It judges by the loaded snapshot, which is why DocumentStore::cancel()
  // checks the status again in the database.
  add_write_action(ui::row_action(
      QStringLiteral("ban"), QStringLiteral("Annuler"), [this](int r) { cancel(r); }, true,
      [this](int r) { return listed(r) && store_.register_rows()[std::size_t(r)].text("status") == kIssued; }));
  set_filter([this](int r) { return store_.register_matches(r, search_query()); });

  // Comes after the columns, actions and filter, so that the first rows are shown with all of them
  // in place, and before the handed resident is chosen, because the panel gets its data from the
  // store in adopt().
  reload();
  if (handed_resident > 0) panel_->choose_resident(handed_resident);
}

// When the read fails the store still holds its previous snapshot, so the panel is left as it was
// and the table is shown again from the rows it already had.
void DocumentsScreen::reload() {
  if (load([this] { store_.load(); })) panel_->adopt(store_);
  show_rows(store_.register_size(), ui::row_text(store_.register_rows()));
}

// Appends the card at the end of the column, so several cards stack in the order of the calls. A
// null header_action adds the card alone.
void DocumentsScreen::add_below_register(QWidget* card, QWidget* header_action) {
  column()->addWidget(card);
  if (header_action) header()->add_action(header_action);
}

void DocumentsScreen::reprint(int row) {
  if (!listed(row)) return;
  const Row document = store_.register_rows()[std::size_t(row)];
  // A written copy gets its REIMPRESSION row inside reprint_document(). That is why the callback
  // passed below is empty when the outcome is done: recording again would leave two audit rows for
  // one copy.
  const PaperOutcome outcome = reprint_document(document, settings_, user().id, save_dialog());
  // Taken out as plain values for the callback below to capture by copy, so it depends neither on
  // this method's locals nor on a row number that a reload could give to another document.
  const qint64 id = document.integer("id");
  const QString number = document.text("document_number");
  const qint64 user_id = user().id;
  // A copy printed without being kept still leaves its trace in the journal.
  register_message_->show_outcome(outcome, QStringLiteral("Copie du document %1").arg(number),
                                  outcome.done() ? std::function<void()>()
                                                 : [id, number, user_id] { record_reprint(id, number, user_id); });
}

void DocumentsScreen::print_receipt(int row) {
  if (!listed(row)) return;
  const QString number = store_.register_rows()[std::size_t(row)].text("document_number");
  const PaperOutcome outcome = document_receipt(number, settings_, save_dialog());
  // The title carries the number returned in the outcome, not the document number used for the
  // lookup. Unlike reprint(), no callback is passed, so this method has no journal entry made for
  // a receipt printed without being kept.
  register_message_->show_outcome(outcome, QStringLiteral("Reçu %1").arg(outcome.number));
}

void DocumentsScreen::cancel(int row) {
  if (!can_write() || !listed(row)) return;
  const Row document = store_.register_rows()[std::size_t(row)];
  const QString number = document.text("document_number");
  // Filled by the callback, which captures it by reference and so has to run before
  // run_confirmed() returns. It stays false when the document was no longer DELIVRE, for example
  // because a colleague cancelled it after this screen loaded.
  bool changed = false;
  if (!run_confirmed(DocumentStore::cancel_question(number),
                     [&] { changed = store_.cancel(document.integer("id"), number, user().id); }))
    return;
  if (changed)
    register_message_->show_success(QStringLiteral("Document %1 annulé : il reste au registre avec son numéro.").arg(number));
  // Runs even when nothing changed, because the listed status is then out of date; after a change
  // it is needed too, as the store's cancel() does not touch its own rows.
  reload();
}

void DocumentsScreen::open_verification() { show_dialog(new VerificationDialog(this)); }

}  // namespace korindala::documents
