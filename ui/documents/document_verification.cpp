#include "documents/document_verification.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::Row;

const char* const kLookupSql =
    "SELECT d.id,d.document_number,d.issue_date,d.status,t.name template_name,t.code template_code,"
    "trim(COALESCE(r.last_name,'')||' '||COALESCE(r.first_names,'')) beneficiary "
    "FROM documents d JOIN document_templates t ON t.id=d.template_id LEFT JOIN residents r ON r.id=d.resident_id "
    "WHERE d.document_number=? %1 ORDER BY d.id DESC LIMIT 1";

QJsonObject qr_object(const QString& text) {
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith(QLatin1Char('{'))) return {};
  return QJsonDocument::fromJson(trimmed.toUtf8()).object();
}

// A JSON text member, read even from a cut or damaged object.
QString json_member(const QString& text, const QString& name) {
  const QRegularExpression member(QStringLiteral("\"%1\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\"")
                                      .arg(QRegularExpression::escape(name)));
  const QRegularExpressionMatch m = member.match(text);
  return m.hasMatch() ? m.captured(1).replace(QStringLiteral("\\/"), QStringLiteral("/")) : QString();
}

}  // namespace

QString scanned_document_number(const QString& text) {
  const QJsonObject object = qr_object(text);
  if (object.contains(QStringLiteral("n"))) return object.value(QStringLiteral("n")).toString().trimmed();
  if (const QString n = json_member(text, QStringLiteral("n")); !n.isEmpty()) return n.trimmed();
  // A prefix, a four-digit year and a sequence, wherever it stands in the text.
  static const QRegularExpression number(QStringLiteral("[^\\s/\"{}:,]+/\\d{4}/\\d+"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0) : text.trimmed();
}

Verification verify_document(const QString& text) {
  Verification v;
  v.searched = scanned_document_number(text);
  if (v.searched.isEmpty()) {
    v.message = QStringLiteral("Collez le texte lu sur le code QR ou saisissez un numéro de document.");
    v.tone = QStringLiteral("warning");
    return v;
  }
  const CoreClient db;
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
  const QJsonObject object = qr_object(text);
  const QString type = object.value(QStringLiteral("type")).toString();
  const QString date = object.value(QStringLiteral("date")).toString();
  if (!type.isEmpty() && type != v.document.text("template_code")) v.mismatches << QStringLiteral("type de document");
  if (!date.isEmpty() && date != v.document.text("issue_date")) v.mismatches << QStringLiteral("date de délivrance");

  if (v.document.text("status") == QLatin1String("ANNULE")) {
    v.result = Verification::Result::Cancelled;
    v.message = QStringLiteral("Ce document a été annulé.");
    v.tone = QStringLiteral("danger");
  } else if (!v.mismatches.isEmpty()) {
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
