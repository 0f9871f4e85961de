/*
 * Builds the dialogs of the cash screen: two forms that save through the store, and a receipt that
 * can be saved or printed. Each form sets its select options, loads its values, then connects its
 * change handlers, and last gives set_cash_save a function that calls the store. The outcome of
 * that call comes back through stored(). The receipt dialog works differently: its constructor
 * turns the entry into a laid-out paper and then into PDF bytes, and save() and print() reuse
 * those without reading the entry again.
 */
#include "documents/cash_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "documents/pdf/receipt_layout.h"
#include "documents/service_cards.h"
#include "foundation/components/button.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/formatting.h"
#include "foundation/paper/save_pdf.h"
#include "foundation/printing.h"

namespace korindala::documents {
namespace {

using foundation::FormValues;
using foundation::Row;
using foundation::SaveResult;

// Finds the caption by its "kind" property, so other labels inside the field keep their text. The
// new text is HTML-escaped, so a character such as & or < in it is shown and not read as markup.
void relabel(ui::Field* field, const QString& label) {
  for (QLabel* l : field->findChildren<QLabel*>())
    if (l->property("kind").toString() == QLatin1String("field-label")) l->setText(label.toHtmlEscaped());
}

}  // namespace

// Two lambdas share one outcome: the save function writes it and the handler of FormDialog::saved
// reads it. The shared pointer keeps it alive after this method returns. Each attempt overwrites
// it, so after a refusal followed by a success, stored() carries the second outcome.
void CashFormDialog::set_cash_save(CashSave save) {
  // The outcome waits in the save's own state until the dialog has closed: the screen then
  // reloads and may open the receipt as its next dialog.
  auto outcome = std::make_shared<cash::Outcome>();
  set_save([save = std::move(save), outcome](const FormValues& values) {
    *outcome = save(values);
    SaveResult result;
    // The result gets either an error text or an id, never both, and `stored` decides which.
    if (!outcome->stored)
      result.error = outcome->message;
    else
      result.id = outcome->id;
    return result;
  });
  connect(this, &FormDialog::saved, this, [this, outcome] { emit stored(*outcome); });
}

// The order matters: options first, so that the loaded template_id has an entry to select; then
// the values; then the handlers. With the handlers connected before load(), a change signal during
// loading could run template_chosen(), which would put the template's data over the card's own.
ServiceFormDialog::ServiceFormDialog(QWidget* anchor, CashStore& store, const Row& card, qint64 user_id)
    : CashFormDialog(anchor, cash::service_spec(),
                     card.valid() ? QStringLiteral("Modifier le tarif") : QStringLiteral("Nouveau service / papier"),
                     QString(), QStringLiteral("Enregistrer")),
      store_(store) {
  setObjectName(QStringLiteral("cash-service-dialog"));
  // The first option has an empty id and means no template; template_chosen() returns at once for
  // it.
  std::vector<ui::SelectInput::Option> templates{{QString(), QStringLiteral("Choisir un modèle")}};
  for (const Row t : store.templates()) templates.emplace_back(t.text("id"), t.text("name"));
  form()->select(QStringLiteral("template_id"))->set_options(templates);
  load(card.valid() ? service_cards::values_of(card)
                    : service_cards::new_values(foundation::current_date_time().toMSecsSinceEpoch()));
  ui::on_input_changed(form()->select(QStringLiteral("service_type")), this, [this] { type_changed(); });
  ui::on_input_changed(form()->select(QStringLiteral("template_id")), this, [this] { template_chosen(); });
  // The handlers did not run for the loaded values, so the template field's first visibility is
  // set here, by the same test as in type_changed().
  form()->field(QStringLiteral("template_id"))
      ->setVisible(form()->value(QStringLiteral("service_type")) == cash::kPapier);
  // A new card is saved with id 0. The save function holds the store by reference, so the store
  // must outlive the dialog.
  const qint64 id = card.valid() ? card.integer("id") : 0;
  set_cash_save([&store, id, user_id](const FormValues& values) { return store.save_card(values, id, user_id); });
}

// set_type works on a copy of the form's values, and template_id alone is written back from it.
// The name, category and tariff already typed therefore stay as they are.
void ServiceFormDialog::type_changed() {
  FormValues values = form()->values();
  service_cards::set_type(values, values.value(QStringLiteral("service_type")));
  form()->set_value(QStringLiteral("template_id"), values.value(QStringLiteral("template_id")));
  form()->field(QStringLiteral("template_id"))
      ->setVisible(values.value(QStringLiteral("service_type")) == cash::kPapier);
}

// Looks the template up by its id as text. link_template starts from the form's current values,
// and the whole result is written back. An id that is no longer in the store's list leaves the
// form unchanged.
void ServiceFormDialog::template_chosen() {
  const QString id = form()->value(QStringLiteral("template_id"));
  if (id.isEmpty()) return;
  for (const Row t : store_.templates()) {
    if (t.text("id") != id) continue;
    FormValues values = form()->values();
    service_cards::link_template(values, t);
    form()->set_values(values);
    return;
  }
}

// The entry type decides the category list and the payer caption, so the values are worked out
// first and the type is read from them before anything is loaded.
EntryFormDialog::EntryFormDialog(QWidget* anchor, CashStore& store, const Row& entry, const QString& entry_type,
                                 qint64 user_id)
    : CashFormDialog(anchor, cash::entry_spec(),
                     entry.valid() ? QStringLiteral("Modifier l’écriture")
                                   : QStringLiteral("DÉPENSES / RECETTE PARTICULIÈRE"),
                     QString(), QStringLiteral("Enregistrer")) {
  setObjectName(QStringLiteral("cash-entry-dialog"));
  const FormValues values = entry.valid() ? CashStore::entry_values(entry) : CashStore::new_entry_values(entry_type);
  const QString type = values.value(QStringLiteral("entry_type"));
  // A quick sale keeps its type unless another one is chosen.
  std::vector<ui::SelectInput::Option> types = cash::entry_form_types().options();
  // A type missing from the form's choices is put in front with its label from the full type list.
  // Without it, the select would have no option for the type the entry already has.
  if (!cash::entry_form_types().contains(type)) types.insert(types.begin(), {type, cash::entry_types().label(type)});
  form()->select(QStringLiteral("entry_type"))->set_options(types);
  // Set before load(), so that the stored category finds its option.
  form()->select(QStringLiteral("category"))->set_options(cash::categories_for(type));
  load(values);
  relabel(form()->field(QStringLiteral("payer_name")), cash::payer_label(type));
  // Called by hand because its handler is connected below, after the loading.
  method_changed();
  ui::on_input_changed(form()->select(QStringLiteral("entry_type")), this, [this] { type_changed(); });
  ui::on_input_changed(form()->select(QStringLiteral("payment_method")), this, [this] { method_changed(); });
  const qint64 id = entry.valid() ? entry.integer("id") : 0;
  set_cash_save([&store, id, user_id](const FormValues& v) { return store.save_entry(v, id, user_id); });
}

// The category list follows the type, so the category goes back to the first one of the new list,
// even if the old one also appears there. Each type needs at least one category, since first()
// must not be called on an empty list.
void EntryFormDialog::type_changed() {
  const QString type = form()->value(QStringLiteral("entry_type"));
  ui::SelectInput* category = form()->select(QStringLiteral("category"));
  category->set_options(cash::categories_for(type));
  category->set_value(cash::categories_for(type).first());
  relabel(form()->field(QStringLiteral("payer_name")), cash::payer_label(type));
}

// Changes visibility only: a reference already typed is not cleared here when the method changes.
void EntryFormDialog::method_changed() {
  const bool mobile = form()->value(QStringLiteral("payment_method")) == cash::kMobileMoney;
  form()->field(QStringLiteral("reference"))->setVisible(mobile);
  form()->field(QStringLiteral("payment_date"))->setVisible(mobile);
}

ReceiptDialog::ReceiptDialog(QWidget* anchor, const Row& entry, const foundation::SettingsMap& settings)
    : ui::Modal(anchor, QStringLiteral("Reçu en deux exemplaires")) {
  setObjectName(QStringLiteral("cash-receipt-dialog"));
  set_max_width(560);
  const pdf::ReceiptEntry e = pdf::receipt_entry_from_row(entry);
  number_ = e.receipt_number;
  set_subtitle(number_.isEmpty() ? QStringLiteral("Sans numéro de reçu") : QStringLiteral("Reçu n° ") + number_);
  // The clock is read once, at opening, so saving twice proposes the same file name.
  file_name_ = pdf::receipt_file_name(e, foundation::current_date_time().toMSecsSinceEpoch());
  paper_ = pdf::laid_out_receipt(e, settings);
  pdf_ = pdf::paper_pdf(paper_);
  const QString currency = foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"));
  // An entry without a payment method is shown as paid in cash.
  QString payment = e.payment_method.isEmpty() ? cash::kCash : e.payment_method;
  if (!e.reference.isEmpty()) payment += QStringLiteral(" — ") + e.reference;
  body()->addWidget(new ui::DetailCard(
      QStringLiteral("A5 paysage, deux exemplaires identiques"),
      {{QStringLiteral("Reçu de"), ui::or_dash(e.payer_name.trimmed())},
       {QStringLiteral("Montant"), foundation::format_amount(e.amount, currency)},
       {QStringLiteral("Motif"), ui::or_dash(pdf::receipt_purpose(e))},
       {QStringLiteral("Date"), foundation::format_date(e.entry_date)},
       {QStringLiteral("Paiement"), payment}}));
  status_ = new ui::MessageArea;
  body()->addWidget(status_);
  auto* close = new ui::Button(QStringLiteral("Fermer"), QStringLiteral("ghost"));
  print_ = new ui::Button(QStringLiteral("Imprimer"), QStringLiteral("secondary"), QStringLiteral("printer"));
  print_->setObjectName(QStringLiteral("cash-receipt-print"));
  save_ = new ui::Button(QStringLiteral("Enregistrer le PDF"), QStringLiteral("primary"), QStringLiteral("file-down"));
  save_->setObjectName(QStringLiteral("cash-receipt-save"));
  add_footer(close);
  add_footer(print_);
  add_footer(save_);
  connect(close, &QPushButton::clicked, this, [this] { request_close(); });
  connect(print_, &QPushButton::clicked, this, &ReceiptDialog::print);
  connect(save_, &QPushButton::clicked, this, &ReceiptDialog::save);
}

// save_pdf returns the path written; when it returns none, no success message is shown.
void ReceiptDialog::save() {
  status_->guard([this] {
    if (const std::optional<QString> path = pdf::save_pdf(pdf_, file_name_))
      status_->show_success(QStringLiteral("Reçu enregistré : ") + *path);
  });
}

// Prints from the laid-out paper, not from the PDF bytes. chopped(4) drops the last four
// characters of the file name, the length of ".pdf", so "a.pdf" would give "a"; the name must have
// at least four characters.
void ReceiptDialog::print() {
  status_->guard([this] {
    // The job is named after the file (printing to a file proposes that name).
    if (foundation::print_paper(paper_, QString(file_name_).chopped(4)))
      status_->show_success(QStringLiteral("Reçu envoyé à l’imprimante."));
  });
}

}  // namespace korindala::documents
