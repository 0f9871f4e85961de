/*
 * Fills the movements, documents and cash_entries tables with rows computed from a counter, so the
 * same count over the same residents on the same day repeats the same generated values. Each
 * public function runs i from 1 to count, turns it by division into a day that draws nearer to
 * today, and picks other values by remainders. Rows go through a local Writer, which sends full
 * batches on the way and the rest when it is destroyed at the end of the function.
 */
#include "support/sample_large_activity.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::testing {
namespace {

using foundation::BatchStatement;
using foundation::CoreClient;

constexpr std::size_t kBatch = 2000;

// UTC, like SQLite's datetime('now') in the inserts below, so both agree on the day around
// midnight.
QDate today() { return QDateTime::currentDateTimeUtc().date(); }
QString iso_day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Every resident's id and household (NULL when none), in id order.
struct Residents {
  // Both vectors share one index: households[k] belongs to ids[k], so they must grow together.
  std::vector<qint64> ids;
  std::vector<QVariant> households;
  std::size_t size() const { return ids.size(); }
};

Residents residents() {
  Residents out;
  for (const foundation::Row r : CoreClient().query_rows("SELECT id, household_id FROM residents ORDER BY id")) {
    out.ids.push_back(r.integer("id"));
    out.households.push_back(r.blank("household_id") ? QVariant() : QVariant(r.integer("household_id")));
  }
  return out;
}

// Writes the statements in batches of kBatch.
class Writer {
 public:
  void add(const QString& sql, foundation::Params params) {
    batch_.push_back({sql, std::move(params)});
    if (batch_.size() == kBatch) flush();
  }
  void flush() {
    if (!batch_.empty()) db_.execute_batch(batch_);
    batch_.clear();
  }
  // Sends the incomplete last batch: of 4,500 rows, add() has written 4,000 and 500 are left for
  // here.
  ~Writer() { flush(); }

 private:
  CoreClient db_;
  std::vector<BatchStatement> batch_;
};

const std::array<const char*, 7> kTypes = {"ARRIVEE", "DEPART", "RETOUR", "NAISSANCE",
                                           "DECES", "TRANSFERT_INTERNE", "AUTRE"};
const std::array<const char*, 6> kPlaces = {"Antananarivo", "Antsirabe", "Toamasina", "Fianarantsoa", "Mahajanga", "Ivato"};
const std::array<const char*, 4> kTemplates = {"Certificat de résidence", "Certificat de vie", "Attestation de prise en charge",
                                               "Certificat de bonne conduite"};
const std::array<const char*, 5> kExpenses = {"Fournitures de bureau", "Carburant", "Entretien du bureau",
                                              "Frais de réunion", "Communication"};

}  // namespace

void add_large_movements(int count) {
  const Residents people = residents();
  // Without residents the remainder below would divide by zero, so nothing is written.
  if (people.size() == 0) return;
  const QDate end = today();
  Writer out;
  for (int i = 1; i <= count; ++i) {
    // 7919 is prime, so the step reaches all residents before repeating one, unless their number
    // is a multiple of it. With 1,000 residents, i = 1 gives index 919 and i = 2 gives 838.
    const std::size_t who = std::size_t(i) * 7919u % people.size();
    // Remainders 0 to 6 take the seven types in turn; 7 to 10 fall back on the first three. For i
    // = 18, 18 % 11 is 7, so 18 % 3 = 0 picks ARRIVEE.
    const char* type = kTypes[std::size_t(i % 11 < 7 ? i % 11 : i % 3)];
    // About nine a day back from today; one in fifty dated in the coming days.
    const QDate day = end.addDays(-(count - i) / 9 + (i % 50 == 0 ? i % 7 + 1 : 0));
    // The day's division truncates toward zero, so the last nine rows start from today; row 20,000
    // of 20,000 then moves 20,000 % 7 + 1 = 2 days ahead.
    out.add(QStringLiteral("INSERT INTO movements(resident_id, household_id, movement_type, movement_date, origin, "
                           "destination, reason, reference, notes, created_at) VALUES(?,?,?,?,?,?,?,?,?, datetime('now'))"),
            {people.ids[who], people.households[who], type, iso_day(day), QString::fromUtf8(kPlaces[std::size_t(i % 6)]),
             QString::fromUtf8(kPlaces[std::size_t((i / 6) % 6)]), QStringLiteral("Motif déclaré n° %1").arg(i % 40),
             QStringLiteral("REF-%1").arg(i), QString()});
  }
}

void add_large_documents(int count) {
  const Residents people = residents();
  const CoreClient db;
  std::vector<qint64> templates;
  for (std::size_t t = 0; t < kTemplates.size(); ++t) {
    const QString code = QStringLiteral("GRAND_REGISTRE_%1").arg(t + 1);
    db.execute_sql("INSERT OR IGNORE INTO document_templates(code, name, category, body, fee) VALUES(?,?,?,?,?)",
                   {code, QString::fromUtf8(kTemplates[t]), "Certificat", "{{NOM_COMPLET}}", 2000});
    // Read back by code rather than taken from the insert, because an ignored insert creates no
    // row.
    templates.push_back(db.query_total("SELECT id AS total FROM document_templates WHERE code=?", {code}));
  }
  // A paper's text as it was printed: what makes a register row weigh.
  const QString body = QStringLiteral(
      "Le Chef du Fokontany soussigné certifie que la personne désignée ci-dessous réside effectivement dans "
      "le Fokontany, au lot indiqué, depuis la date portée au registre. ").repeated(8);
  const QDate end = today();
  QHash<int, int> sequence;  // per year
  Writer out;
  for (int i = 1; i <= count; ++i) {
    const QDate day = end.addDays(-(count - i) / 25);
    const int year = day.year();
    // A year not yet in the hash starts at 0, so its first paper gets 1; days do not go back as i
    // grows, so numbers follow the dates.
    const int seq = ++sequence[year];
    // With no residents the index stays 0 and unused, and the resident and household are bound as
    // NULL.
    const std::size_t who = people.size() ? std::size_t(i) * 104729u % people.size() : 0;
    out.add(QStringLiteral("INSERT INTO documents(document_number, sequence_no, document_year, template_id, "
                           "resident_id, household_id, issue_date, status, fee, extras_json, body_snapshot, "
                           "file_path, issued_by, created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?, datetime('now'))"),
            {QStringLiteral("FKT/%1/%2").arg(year).arg(seq, 5, 10, QLatin1Char('0')), seq, QString::number(year),
             templates[std::size_t(i) % templates.size()], people.size() ? QVariant(people.ids[who]) : QVariant(),
             people.size() ? people.households[who] : QVariant(), iso_day(day), i % 40 == 0 ? "ANNULE" : "DELIVRE",
             1000 * (1 + i % 4), "{}", body, QString(), QVariant()});
  }
}

void add_large_cash_entries(int count) {
  const QDate end = today();
  QHash<int, int> serial;  // receipts per year
  Writer out;
  for (int i = 1; i <= count; ++i) {
    const QDate day = end.addDays(-(count - i) / 60);
    const bool expense = i % 10 == 0;
    const char* type = expense ? "DEPENSE" : i % 10 == 1 ? "RECETTE_PARTICULIERE" : "RECETTE";
    // The serial advances only when the receipt branch is evaluated, so expenses leave no gap: if
    // the first rows share a year, i = 9 gets 00009, 10 gets none and 11 gets 00010.
    const QString receipt = expense ? QString()
                                    : QStringLiteral("REC/%1/%2").arg(day.year()).arg(++serial[day.year()], 5, 10,
                                                                                      QLatin1Char('0'));
    const double amount = expense ? 5000 + 500 * (i % 37) : 500 * (1 + i % 12);
    // A receipt's single item has quantity 1 and the entry's own amount as its price, so the items
    // add up to the entry.
    out.add(QStringLiteral("INSERT INTO cash_entries(entry_type, entry_date, category, label, amount, payer_name, "
                           "payment_method, receipt_number, items_json, created_at) "
                           "VALUES(?,?,?,?,?,?,?,?,?, datetime('now'))"),
            {type, iso_day(day), expense ? "Fonctionnement" : "Services administratifs",
             expense ? QString::fromUtf8(kExpenses[std::size_t(i % 5)]) : QStringLiteral("Vente au guichet"), amount,
             expense ? QString() : QStringLiteral("RAKOTO Jean"), "Espèces", receipt,
             expense ? QStringLiteral("[]")
                     : QStringLiteral("[{\"label\":\"Certificat de résidence\",\"quantity\":1,\"price\":%1}]").arg(amount)});
  }
}

}  // namespace korindala::testing
