/*
 * Fills the cash book of a test database in two sizes. The small book is a handful of hand-written
 * entries and two catalogue cards with fixed dates and amounts, so tests can check exact figures
 * and find particular records through the returned ids. The large book derives every field from a
 * running number, so it is the same on each run, and writes in batches. Both describe the items of
 * a sale with the same JSON helper.
 */
#include "support/sample_cash.h"

#include <QStringList>
#include <array>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::testing {
namespace {

using Columns = SampleData::Columns;

// Pads the serial to five digits, so 12 becomes REC/2026/00012; a longer serial is kept whole.
QString receipt(qint64 serial, const QString& year = QStringLiteral("2026")) {
  return QStringLiteral("REC/%1/%2").arg(year).arg(serial, 5, 10, QChar('0'));
}

// Assembles the JSON by plain substitution, without escaping: a quote or backslash in the texts
// would break it. The three texts are replaced in a single call, so a placeholder inside one of
// them is not filled by another. The total is derived, e.g. 500 x 2 = 1000.
QString item(qint64 id, const QString& code, const QString& name, const QString& category, int price, int quantity) {
  return QStringLiteral(R"({"id":%1,"code":"%2","name":"%3","category":"%4","price":%5,"quantity":%6,"total":%7})")
      .arg(id)
      .arg(code, name, category)
      .arg(price)
      .arg(quantity)
      .arg(price * quantity);
}

// The id is selected under the alias total so that it can be read through query_total.
qint64 card_id(const QString& code) {
  return foundation::CoreClient().query_total("SELECT id AS total FROM service_catalog WHERE code=?", {code});
}

// Predicts the id of the next insert, which holds only if nothing else is inserted in between. MAX
// is NULL on an empty table, hence the fallback that makes the first id 1.
qint64 next_entry_id() {
  return foundation::CoreClient().query_total("SELECT COALESCE(MAX(id),0)+1 AS total FROM cash_entries");
}

// An entry whose receipt number, when it has one, follows its id.
qint64 entry(SampleData& data, Columns columns, bool numbered) {
  // The number has to be settled before the insert, as it is part of the row. Columns is taken by
  // value, so the addition stays local; a numbered entry must not bring its own receipt_number, or
  // the column would appear twice.
  if (numbered) columns.emplace_back("receipt_number", receipt(next_entry_id()));
  return data.insert(QStringLiteral("cash_entries"), columns);
}

}  // namespace

// On an empty cash book the seven entries bring in 1200 + 500 + 50000 + 1500 + 120000 = 173200 and
// cost 35000 + 20000 = 55000, leaving 118200. Receipt numbers follow ids, and the two expenses
// take ids 4 and 5, so the numbers run 1, 2, 3, 6, 7. Changing an amount or the order alters these
// results.
SmallCashBook add_small_cash_book(SampleData& data) {
  SmallCashBook b;
  // The sale items embed catalogue ids, so these four cards must exist beforehand.
  const qint64 residence = card_id("DOC_RESIDENCE"), photocopy = card_id("SERVICE_PHOTOCOPIE"),
               celibacy = card_id("DOC_CELIBAT"), legalisation = card_id("SERVICE_LEGALISATION");
  // Two certificates at 500 and one copy at 200 make the 1200 entered as the amount of the sale.
  const QString sale_items =
      QStringLiteral("[") +
      item(residence, "DOC_RESIDENCE", "Certificat de résidence", "Identité et résidence", 500, 2) + "," +
      item(photocopy, "SERVICE_PHOTOCOPIE", "Photocopie ou impression", "Autres services", 200, 1) + "]";
  b.sale = entry(data,
                 {{"entry_type", "RECETTE"}, {"entry_date", "2026-03-02"}, {"category", "Édition reçu"},
                  {"label", "Certificat de résidence x2, Photocopie ou impression"}, {"amount", 1200.0},
                  {"payer_name", "RAKOTOARISOA Hery"}, {"payer_address", "Lot II A 12 — Ambohitsoa Nord"},
                  {"payment_method", "Espèces"}, {"reference", ""}, {"payment_date", "2026-03-02"},
                  {"items_json", sale_items}, {"notes", "Encaissement depuis ÉDITION REÇU"}, {"created_by", 1}},
                 true);
  // The one entry whose payment date differs from its entry date: paid on the 3rd, entered on the
  // 4th. This shows which of the two a screen or filter uses.
  b.mobile_sale = entry(
      data,
      {{"entry_type", "RECETTE"}, {"entry_date", "2026-03-04"}, {"category", "Édition reçu"},
       {"label", "Certificat de célibat"}, {"amount", 500.0}, {"payer_name", "RASOA Lova"},
       {"payer_address", "Lot IV C 40 — Ivato Ambony"}, {"payment_method", "Mobile Money"},
       {"reference", "MP260304.1532.A12345"}, {"payment_date", "2026-03-03"},
       {"items_json", "[" + item(celibacy, "DOC_CELIBAT", "Certificat de célibat", "Situation familiale", 500, 1) + "]"},
       {"notes", "Encaissement depuis ÉDITION REÇU"}, {"created_by", 1}},
      true);
  b.special = entry(data,
                    {{"entry_type", "RECETTE_PARTICULIERE"}, {"entry_date", "2026-03-05"}, {"category", "Don"},
                     {"label", "Don de l’association des parents"}, {"amount", 50000.0},
                     {"payer_name", "Association FITAMI"}, {"payer_address", "Ambohitsoa Sud"},
                     {"payment_method", "Espèces"}, {"payment_date", "2026-03-05"}, {"notes", "Pour la buvette"},
                     {"created_by", 1}},
                    true);
  // An expense carries an empty receipt number, and payer_name holds the supplier who was paid.
  b.expense = entry(data,
                    {{"entry_type", "DEPENSE"}, {"entry_date", "2026-03-06"}, {"category", "Fournitures"},
                     {"label", "Rame de papier et encre"}, {"amount", 35000.0}, {"payer_name", "Librairie Mahasoa"},
                     {"payment_method", "Espèces"}, {"payment_date", "2026-03-06"}, {"receipt_number", ""},
                     {"created_by", 1}},
                    false);
  entry(data,
        {{"entry_type", "DEPENSE"}, {"entry_date", "2026-03-08"}, {"category", "Entretien"},
         {"label", "Réparation de la porte du bureau"}, {"amount", 20000.0}, {"payer_name", "RABE Naina, menuisier"},
         {"payment_method", "Mobile Money"}, {"reference", "MP260308.0901.B7781"}, {"payment_date", "2026-03-08"},
         {"receipt_number", ""}, {"created_by", 1}},
        false);
  // Also carries a document number, and its amount is again the item total, 500 x 3.
  entry(data,
        {{"entry_type", "RECETTE"}, {"entry_date", "2026-03-09"}, {"category", "Édition reçu"},
         {"label", "Légalisation / certification de document x3"}, {"amount", 1500.0},
         {"payer_name", "RANDRIA Fidy"}, {"payment_method", "Espèces"}, {"payment_date", "2026-03-09"},
         {"document_number", "FKT/2026/00012"},
         {"items_json", "[" + item(legalisation, "SERVICE_LEGALISATION", "Légalisation / certification de document",
                                   "Quittances / droits", 500, 3) + "]"},
         {"notes", "Encaissement depuis ÉDITION REÇU"}, {"created_by", 1}},
        true);
  entry(data,
        {{"entry_type", "RECETTE_PARTICULIERE"}, {"entry_date", "2026-03-10"},
         {"category", "Contribution communautaire"}, {"label", "Cotisation du quartier Ivato Ambony"},
         {"amount", 120000.0}, {"payer_name", "Comité de quartier Ivato"}, {"payment_method", "Espèces"},
         {"payment_date", "2026-03-10"}, {"created_by", 1}},
        true);
  // This card is active but not shown in flash, while the next is the reverse, so each of the two
  // flags can be tested alone.
  b.hidden_card = data.insert("service_catalog", {{"code", "SERVICE_VISA"},
                                                  {"service_type", "AUTRE_SERVICE"},
                                                  {"name", "Visa sur formulaire administratif"},
                                                  {"category", "Autres services"},
                                                  {"price", 300.0},
                                                  {"active", 1},
                                                  {"show_in_flash", 0}});
  b.inactive_card = data.insert("service_catalog", {{"code", "SERVICE_LOCATION_SALLE"},
                                                    {"service_type", "AUTRE_SERVICE"},
                                                    {"name", "Location de la salle du Fokontany"},
                                                    {"category", "Location"},
                                                    {"price", 10000.0},
                                                    {"active", 0},
                                                    {"show_in_flash", 1}});
  return b;
}

void add_large_cash_book(const LargeCashBookSize& size) {
  const foundation::CoreClient db;
  std::vector<foundation::BatchStatement> batch;
  // size.cards is the wanted total, not the number to add: the catalogue is topped up from its
  // present count, and nothing is added if it is already that large. Every seventh number is
  // inactive, and prices range from 100 to 2000.
  const qint64 seeded = db.query_total("SELECT COUNT(*) AS total FROM service_catalog");
  for (qint64 c = seeded + 1; c <= size.cards; ++c)
    batch.push_back({"INSERT INTO service_catalog(code, service_type, name, category, price, active, show_in_flash) "
                     "VALUES(?, 'AUTRE_SERVICE', ?, ?, ?, ?, 1)",
                     {QStringLiteral("SERVICE_%1").arg(c), QStringLiteral("Service communal n° %1").arg(c),
                      QStringList{"Autres services", "Location", "Quittances / droits"}[int(c % 3)],
                      double(100 * (1 + c % 20)), c % 7 ? 1 : 0}});
  if (!batch.empty()) db.execute_batch(batch), batch.clear();

  static const std::array<const char*, 8> kPayers = {"RAKOTO Jean",  "RASOA Marie",  "RANDRIA Hery", "RAZAFY Lova",
                                                    "RABE Fidy",    "RAVELO Tiana", "ANDRIAMASY Naina",
                                                    "RAHARISOA Soa"};
  static const std::array<const char*, 4> kExpenses = {"Fournitures", "Entretien", "Déplacement", "Communication"};
  // Thirteen values are bound and created_by is fixed at 1; all three kinds of entry below must
  // supply the values in this order.
  const QString sql = QStringLiteral(
      "INSERT INTO cash_entries(entry_type, entry_date, category, label, amount, payer_name, payer_address, "
      "payment_method, reference, payment_date, receipt_number, items_json, notes, created_by) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,1)");
  for (int e = 1; e <= size.entries; ++e) {
    // Multiplying before the integer division spreads the entries evenly over the years: with 800
    // entries, number 99 is still in 2019 and number 100 falls in 2020.
    const int year = 2019 + e * 8 / qMax(1, size.entries);
    // Days stop at 28, so the date exists in every month. Number 30 gives month 07 and day 03.
    const QString date = QStringLiteral("%1-%2-%3").arg(year).arg(1 + e % 12, 2, 10, QChar('0')).arg(1 + e % 28, 2, 10, QChar('0'));
    const QString payer = QString::fromUtf8(kPayers[std::size_t(e % 8)]);
    const bool mobile = e % 5 == 0;
    const QString reference = mobile ? QStringLiteral("MP%1.%2").arg(e, 6, 10, QChar('0')).arg(e % 9973) : QString();
    // Out of every twenty entries, fourteen are sales, three are special receipts and three are
    // expenses.
    const int kind = e % 20;
    if (kind < 14) {
      // The amount has to follow the quantity as the items do: 2 certificates give 500 x 2 + 200 =
      // 1200.
      const int quantity = 1 + e % 3;
      batch.push_back({sql,
                       {"RECETTE", date, "Édition reçu",
                        quantity > 1 ? QStringLiteral("Certificat de résidence x%1, Photocopie ou impression").arg(quantity)
                                     : QStringLiteral("Certificat de résidence, Photocopie ou impression"),
                        500.0 * quantity + 200, payer, QStringLiteral("Lot %1 Ambohitsoa").arg(e % 400),
                        mobile ? "Mobile Money" : "Espèces", reference, date, receipt(e, QString::number(year)),
                        "[" + item(20, "DOC_RESIDENCE", "Certificat de résidence", "Identité et résidence", 500, quantity) +
                            "," + item(21, "SERVICE_PHOTOCOPIE", "Photocopie ou impression", "Autres services", 200, 1) +
                            "]",
                        "Encaissement depuis ÉDITION REÇU"}});
    } else if (kind < 17) {
      batch.push_back({sql,
                       {"RECETTE_PARTICULIERE", date, "Contribution communautaire",
                        QStringLiteral("Cotisation du secteur %1").arg(e % 12), 5000.0 + 100 * (e % 50), payer, "",
                        mobile ? "Mobile Money" : "Espèces", reference, date, receipt(e, QString::number(year)), "",
                        ""}});
    } else {
      batch.push_back({sql,
                       {"DEPENSE", date, kExpenses[std::size_t(e % 4)], QStringLiteral("Achat n° %1").arg(e),
                        3000.0 + 250 * (e % 40), QStringLiteral("Fournisseur %1").arg(e % 30), "",
                        mobile ? "Mobile Money" : "Espèces", reference, date, "", "", ""}});
    }
    // One entry is added per turn, so the equality test cannot be skipped over. With 5000 entries
    // this sends 2000 twice, and the last 1000 go out after the loop.
    if (batch.size() == 2000) db.execute_batch(batch), batch.clear();
  }
  if (!batch.empty()) db.execute_batch(batch);
}

}  // namespace korindala::testing
