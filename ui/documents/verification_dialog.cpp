/*
 * Takes a pasted or scanned text, has verify_document() look it up, and shows a titled answer
 * with, when the result carries a document, a card of its register data. The button and the Enter
 * key both lead to verify(), which keeps the result in last_ and hands it to show_details(). The
 * answer box stays hidden until the first verification.
 */
#include "documents/verification_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/document_store.h"
#include "foundation/components/button.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/formatting.h"
#include "foundation/shared_vocabularies.h"

namespace korindala::documents {

VerificationDialog::VerificationDialog(QWidget* anchor)
    : ui::Modal(anchor, QStringLiteral("Vérifier un document"),
                QStringLiteral("Collez le texte lu sur le code QR du papier, ou saisissez son numéro : la réponse vient "
                               "du registre complet.")) {
  setObjectName(QStringLiteral("documents-verification"));
  set_max_width(640);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  input_ = new ui::TextInput(QStringLiteral("{\"n\":\"FKT/2026/00001\",…} ou FKT/2026/00001"));
  input_->setObjectName(QStringLiteral("documents-verification-input"));
  verify_ = new ui::Button(QStringLiteral("Vérifier"), QStringLiteral("primary"), QStringLiteral("shield-check"));
  verify_->setObjectName(QStringLiteral("documents-verification-run"));
  row->addWidget(input_, 1);
  row->addWidget(verify_);
  body()->addLayout(row);
  answer_ = new ui::MessageBox;
  answer_->setObjectName(QStringLiteral("documents-verification-answer"));
  answer_->hide();
  body()->addWidget(answer_);
  // An empty layout below the answer, so that each verification can put its card in the same
  // place.
  details_slot_ = new QVBoxLayout;
  body()->addLayout(details_slot_);

  connect(verify_, &QPushButton::clicked, this, &VerificationDialog::verify);
  // A scanner ends what it types with Enter.
  connect(input_, &QLineEdit::returnPressed, this, &VerificationDialog::verify);
}

void VerificationDialog::verify() {
  try {
    last_ = verify_document(input_->text());
  } catch (const foundation::CoreError& e) {
    // Clearing the last result keeps last() from reporting an earlier document beside the error,
    // and show_details() then takes that document's card away. The typed text is left as it is for
    // another try.
    last_ = {};
    answer_->set_message(QStringLiteral("Vérification impossible"), e.text(), QStringLiteral("warning"));
    answer_->show();
    show_details(last_);
    return;
  }
  // Being issued is not enough to be called authentic: the tone must be success as well. An issued
  // document with another tone falls under "Attention", like the remaining results.
  const QString title = last_.result == Verification::Result::Issued && last_.tone == QLatin1String("success")
                            ? QStringLiteral("Document authentique")
                            : last_.result == Verification::Result::Empty ? QStringLiteral("Rien à vérifier")
                                                                          : QStringLiteral("Attention");
  answer_->set_message(title, last_.message, last_.tone);
  answer_->show();
  show_details(last_);
  input_->selectAll();  // the next scan replaces it
}

void VerificationDialog::show_details(const Verification& v) {
  if (details_) {
    // deleteLater() waits for the event loop, so the pointer is cleared at once: details() must
    // not hand out a card about to go, even when no new one follows.
    details_->deleteLater();
    details_ = nullptr;
  }
  if (!v.document.valid()) return;
  const foundation::Row& d = v.document;
  const QString beneficiary = d.blank("beneficiary") ? QStringLiteral("Document institutionnel") : d.text("beneficiary");
  details_ = new ui::DetailCard(QStringLiteral("Au registre"),
                                {{QStringLiteral("Numéro"), d.text("document_number")},
                                 {QStringLiteral("Type"), d.text("template_name")},
                                 {QStringLiteral("Bénéficiaire"), beneficiary},
                                 {QStringLiteral("Date de délivrance"), foundation::format_date(d.text("issue_date"))},
                                 {QStringLiteral("Statut"), foundation::document_statuses().label(d.text("status"))}});
  details_->setObjectName(QStringLiteral("documents-verification-details"));
  details_slot_->addWidget(details_);
}

}  // namespace korindala::documents
