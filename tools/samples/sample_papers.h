#pragma once

#include <QString>

#include "documents/cash_store.h"
#include "documents/document_values.h"
#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "documents/template_catalog.h"
#include "foundation/form_records.h"
#include "foundation/settings.h"

namespace korindala::samples {

inline const QString kIssueDate = QStringLiteral("2026-03-05");

// A fokontany with its officials, three logos, the chief's signature and the stamp.
foundation::SettingsMap sample_settings();
// The same without any image.
foundation::SettingsMap sample_settings_without_images();

// A resident living in a household of five.
documents::DocumentSources sample_sources();

// The built-in template of `code` (an empty template when unknown).
documents::DocumentTemplate builtin_template(const QString& code);

// A plausible value for every extra field the template's body asks for.
documents::DocumentValues sample_extras(const documents::DocumentTemplate& tmpl);

// The paper of the template for the sample resident, as the documents screen assembles it.
pdf::DocumentPaper sample_paper(const documents::DocumentTemplate& tmpl, const QString& layout, int sequence,
                                const foundation::SettingsMap& settings);

// `quantity` times the service card `code` sold on `date` to `payer` and checked out by user 1
// (a Mobile Money payment with a reference): the cash books of the samples and screenshots.
void sample_sale(documents::CashStore& store, const QString& date, const QString& code, int quantity,
                 const QString& payer, const QString& method = documents::cash::kCash);

// A quick sale paid in cash for two papers.
pdf::ReceiptEntry cash_receipt();
// A large amount paid by Mobile Money with its reference.
pdf::ReceiptEntry mobile_money_receipt();
// A special receipt: no items, its label is the purpose.
pdf::ReceiptEntry no_items_receipt();
// An amount whose words take the receipt's three lines.
pdf::ReceiptEntry long_amount_receipt();
// A payer's name of 120 characters and a long address.
pdf::ReceiptEntry long_payer_receipt();

// The residence certificate with observations, so that its last paragraph would leave its last
// line alone at the top of page 2.
documents::DocumentTemplate residence_with_observations();

// A general assembly held with its quorum, whose minutes are `minutes`.
foundation::FormValues sample_meeting(const QString& minutes);

}  // namespace korindala::samples
