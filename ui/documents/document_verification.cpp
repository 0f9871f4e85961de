/*
 * Answers whether a scanned or typed text names a document of the register.
 * scanned_document_number() extracts the number, and verify_document() looks it up, compares what
 * the QR text says with the row found, and fills a Verification with a result, a sentence and a
 * tone. The database is only read.
 */
#include "documents/document_verification.h"

#include <QRegularExpression>

#include "documents/pdf/qr_code.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::Row;

// The %1 takes an optional collation for the comparison. The LEFT JOIN keeps documents that have
// no resident, whose beneficiary then comes out as ''. If several rows match, the highest id is
// returned.
const char* const kLookupSql =
    "SELECT d.id,d.document_number,d.issue_date,d.status,t.name template_name,t.code template_code,"
    "trim(COALESCE(r.last_name,'')||' '||COALESCE(r.first_names,'')) beneficiary "
    "FROM documents d JOIN document_templates t ON t.id=d.template_id LEFT JOIN residents r ON r.id=d.resident_id "
    "WHERE d.document_number=? %1 ORDER BY d.id DESC LIMIT 1";

}  // namespace

QString scanned_document_number(const QString& text) {
  // A number found in the payload ends the search, even when it trims to ''.
  if (const std::optional<QString> n = pdf::read_qr_payload(text).number) return n->trimmed();
  // A prefix, a four-digit year and a sequence, wherever it stands in the text.
  static const QRegularExpression number(QStringLiteral("[^\\s/\"{}:,]+/\\d{4}/\\d+"));
  // The first match is taken: "N° CERT/2024/0012 du registre" gives "CERT/2024/0012".
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0) : text.trimmed();
}

Verification verify_document(const QString& text) {
  Verification v;
  v.searched = scanned_document_number(text);
  // The result keeps its default, Empty, and no query is made.
  if (v.searched.isEmpty()) {
    v.message = QStringLiteral("Collez le texte lu sur le code QR ou saisissez un numéro de document.");
    v.tone = QStringLiteral("warning");
    return v;
  }
  const CoreClient db;
  // The exact number is tried first, so that when two numbers differ only by case the one written
  // as searched is found.
  v.document = db.query_rows(QString::fromLatin1(kLookupSql).arg(QString()), {v.searched}).first();
  if (!v.document.valid())
    v.document = db.query_rows(QString::fromLatin1(kLookupSql).arg(QStringLiteral("COLLATE NOCASE")), {v.searched})
                     .first();
  if (!v.document.valid()) {
    v.result = Verification::Result::NotFound;
    v.message = QStringLiteral("Aucun document de ce numéro dans le registre.");
    v.tone = QStringLiteral("danger");
    return v;
  }

  // The QR code repeats the type and date: a paper whose code disagrees with the register has
  // been altered or copied from another one.
  const pdf::QrPayload qr = pdf::read_qr_payload(text);
  if (!qr.type.isEmpty() && qr.type != v.document.text("template_code"))
    v.mismatches << QStringLiteral("type de document");
  if (!qr.date.isEmpty() && qr.date != v.document.text("issue_date"))
    v.mismatches << QStringLiteral("date de délivrance");

  // Cancellation is tested before the mismatches, so it decides the message; the mismatches stay
  // listed in the answer.
  if (v.document.text("status") == QLatin1String("ANNULE")) {
    v.result = Verification::Result::Cancelled;
    v.message = QStringLiteral("Ce document a été annulé.");
    v.tone = QStringLiteral("danger");
  } else if (!v.mismatches.isEmpty()) {
    // The result is still Issued here: only the tone and the mismatches tell this case from a
    // matching paper.
    v.result = Verification::Result::Issued;
    v.message = QStringLiteral("Ce numéro figure au registre, mais le code QR ne correspond pas à ce document (%1) : "
                               "le papier a pu être modifié.")
                    .arg(v.mismatches.join(QStringLiteral(", ")));
    v.tone = QStringLiteral("danger");
  } else {
    v.result = Verification::Result::Issued;
    v.message = QStringLiteral("Ce document figure au registre et n’a pas été annulé.");
    v.tone = QStringLiteral("success");
  }
  return v;
}

}  // namespace korindala::documents
