#pragma once

#include <QString>
#include <QStringList>

#include "foundation/core_client.h"

namespace korindala::documents {

// The answer to "is this paper ours?", from the whole register; nothing is written.
struct Verification {
  enum class Result { Empty, NotFound, Issued, Cancelled };
  Result result = Result::Empty;
  QString searched;           // the number looked up
  foundation::Row document;   // number, template name and code, beneficiary, issue date, status
  QStringList mismatches;     // what the QR text says otherwise: "type de document", "date de délivrance"
  QString message;            // the answer's sentence
  QString tone;               // "success", "warning" or "danger"
};

// The number a scanned or typed text names: the "n" of the QR code's JSON object (even when the
// object arrives cut or with a trailing line break), else a number-shaped word in the text, else
// the text itself, trimmed.
QString scanned_document_number(const QString& text);

// Looks the number up in every document, cancelled ones included (the exact number, else the
// same letters in another case). Throws CoreError.
Verification verify_document(const QString& text);

}  // namespace korindala::documents
