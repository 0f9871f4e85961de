/*
 * Issues a given number of documents, cycling through the templates and active residents already
 * in the database, and records a cash entry for one in four. Rows are derived from the loop index
 * and sent in batches. Templates must be seeded and residents added beforehand. Numbering starts
 * at 1 on each call, so a second call would repeat the same document numbers.
 */
#include "support/sample_documents.h"

#include <QStringList>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::testing {

void add_issued_documents(int count) {
  const foundation::CoreClient db;
  const foundation::Rows templates = db.query_rows("SELECT id,code,name,fee FROM document_templates ORDER BY id");
  const foundation::Rows residents =
      db.query_rows("SELECT id,household_id,last_name,first_names FROM residents WHERE status='ACTIF' ORDER BY id");
  // Without this, the modulo by the number of templates below would divide by zero.
  if (templates.empty()) return;
  // 0 means there is no user, and is stored as NULL further down.
  const qint64 user = db.query_total("SELECT COALESCE(MIN(id),0) total FROM users");
  const QString snapshot = QStringLiteral(
      "Je soussigné(e), RAKOTOARISOA Jean, Chef du Fokontany Ambohitsoa, certifie que M./Mme %1, né(e) le 12 mai "
      "1990 à Antananarivo, titulaire de la CIN n° 101 211 045 678, réside effectivement à Lot II A 12 Ambohitsoa, "
      "Fokontany Ambohitsoa.\n\nLe présent certificat lui est délivré pour servir et valoir ce que de droit. N° %2");
  const QString document_sql = QStringLiteral(
      "INSERT INTO documents(document_number,sequence_no,document_year,template_id,resident_id,household_id,"
      "issue_date,status,fee,extras_json,body_snapshot,file_path,issued_by,created_at) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,datetime('now'))");
  const QString cash_sql = QStringLiteral(
      "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payment_method,"
      "receipt_number,document_number,items_json,created_by) VALUES('RECETTE',?,?,?,?,?,'Espèces',?,?,?,?)");

  std::vector<foundation::BatchStatement> batch;
  // For a count of 10, indexes 0 to 2 become 2025 numbers 1 to 3, and indexes 3 to 9 become 2026
  // numbers 1 to 7.
  const int first_year_count = count / 3;  // a third in 2025, the rest in 2026
  qint64 receipts = 0;
  for (int i = 0; i < count; ++i) {
    const bool previous_year = i < first_year_count;
    const QString year = previous_year ? QStringLiteral("2025") : QStringLiteral("2026");
    const qint64 sequence = previous_year ? i + 1 : i - first_year_count + 1;
    const QString number = QStringLiteral("FKT/%1/%2").arg(year).arg(sequence, 5, 10, QLatin1Char('0'));
    const foundation::Row tmpl = templates[std::size_t(i % int(templates.size()))];
    // No resident is attached to this template, or when nobody is active. The name is then empty
    // and both ids are NULL, and the second test also avoids a modulo by zero.
    const bool institutional = tmpl.text("code") == QLatin1String("PASSATION_SERVICE") || residents.empty();
    const foundation::Row resident = institutional ? foundation::Row() : residents[std::size_t((i * 7) % int(residents.size()))];
    // The month advances every 28 documents: index 27 falls on 28 January, index 28 on 1 February.
    // After 336 documents it starts again in January.
    const QString date = QStringLiteral("%1-%2-%3").arg(year).arg(1 + (i / 28) % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    const QString name = resident.valid() ? resident.text("last_name") + QLatin1Char(' ') + resident.text("first_names")
                                          : QString();
    // The path is only text; no PDF is written here. Cancelled documents are indexes 7, 27, 47 and
    // so on.
    batch.push_back({document_sql,
                     {number, sequence, year, tmpl.integer("id"),
                      resident.valid() ? foundation::Param(resident.integer("id")) : foundation::Param(nullptr),
                      resident.valid() && !resident.blank("household_id") ? foundation::Param(resident.integer("household_id"))
                                                                          : foundation::Param(nullptr),
                      date, i % 20 == 7 ? "ANNULE" : "DELIVRE", tmpl.number("fee"),
                      QStringLiteral("{\"LOGO_LAYOUT\":\"GAUCHE_DROITE\",\"MOTIF_DOCUMENT\":\"Dossier n° %1\"}").arg(i),
                      snapshot.arg(name, number),
                      QStringLiteral("C:/Users/Bureau/Documents/Papiers/%1_%2.pdf").arg(tmpl.text("code")).arg(i),
                      user ? foundation::Param(user) : foundation::Param(nullptr)}});
    // Indexes 1, 5, 9 and so on. A cancelled index always leaves 3 when divided by 4, so no
    // cancelled document gets a cash entry.
    if (i % 4 == 1) {
      // Unlike document numbers, this count runs on across the years: with 10 documents the
      // receipts are REC/2025/00001, REC/2026/00002 and REC/2026/00003.
      ++receipts;
      batch.push_back({cash_sql,
                       {date, "Papiers administratifs", tmpl.text("name"), tmpl.number("fee"), name,
                        QStringLiteral("REC/%1/%2").arg(year).arg(receipts, 5, 10, QLatin1Char('0')), number,
                        QStringLiteral("[{\"name\":\"%1\",\"quantity\":1}]").arg(tmpl.text("name")),
                        user ? foundation::Param(user) : foundation::Param(nullptr)}});
    }
    // Tested after both pushes, so a document and its cash entry share a batch. Two rows may be
    // added at once and step over 2000, hence `>=`.
    if (batch.size() >= 2000) db.execute_batch(batch), batch.clear();
  }
  if (!batch.empty()) db.execute_batch(batch);
}

}  // namespace korindala::testing
