#include "census/household_store.h"

#include "census/resident_columns.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::CoreError;

const char* const kListSql =
    "SELECT h.*, COUNT(r.id) member_count, "
    "MAX(CASE WHEN r.relation_to_head='Chef de ménage' AND r.status='ACTIF' "
    "THEN trim(r.last_name || ' ' || r.first_names) END) head_name "
    "FROM households h LEFT JOIN residents r ON r.household_id=h.id AND r.status='ACTIF' "
    "WHERE h.active=1 GROUP BY h.id ORDER BY h.id DESC";

const QString kAddressRequired = QStringLiteral("L'adresse du ménage est obligatoire.");

}  // namespace

void HouseholdStore::load() {
  rows_ = CoreClient().query_rows(kListSql);
  const int code = rows_.column("code"), sector = rows_.column("sector"), address = rows_.column("address"),
            locality = rows_.column("locality"), head = rows_.column("head_name");
  search_.build(size(), [&](int i) {
    const foundation::Row r = rows_[std::size_t(i)];
    return QStringList{r.text_at(code), r.text_at(sector), r.text_at(address), r.text_at(locality),
                       r.text_at(head)};
  });
}

int HouseholdStore::index_of(qint64 id) const {
  const int column = rows_.column("id");
  for (int i = 0; i < size(); ++i)
    if (row(i).integer_at(column) == id) return i;
  return -1;
}

FormValues HouseholdStore::defaults() {
  FormValues v;
  for (const char* column : kHouseholdColumns) v.insert(QLatin1String(column), QString());
  v[QStringLiteral("registration_date")] = foundation::today_iso();
  v[QStringLiteral("housing_type")] = QStringLiteral("Maison individuelle");
  v[QStringLiteral("tenure_status")] = QStringLiteral("Propriétaire");
  v[QStringLiteral("electricity")] = QStringLiteral("Non");
  v[QStringLiteral("agricultural_household")] = QStringLiteral("Non");
  v[QStringLiteral("vulnerable")] = QStringLiteral("Non");
  return v;
}

FormValues HouseholdStore::form_values(const foundation::Row& row) { return overlay(defaults(), row); }

QString HouseholdStore::code_for(qint64 next_id) {
  // The local year of the creation; the number keeps counting across years.
  const QString prefix = QStringLiteral("MEN-") + QString::number(foundation::today_local().year());
  return foundation::make_code(prefix, next_id, 4);
}

SaveResult HouseholdStore::save(const FormValues& values, qint64 id, qint64 user_id) const {
  SaveResult result;
  const QString address = values.value(QStringLiteral("address"));
  if (address.trimmed().isEmpty()) {
    result.error = kAddressRequired;
    return result;
  }
  try {
    const CoreClient db;
    foundation::Params params = column_params(kHouseholdColumns, values);
    if (id > 0) {
      params.emplace_back(id);
      db.execute_sql(foundation::update_sql("households", kHouseholdColumns), params);
      result.id = id;
      foundation::write_audit(user_id, QStringLiteral("MODIFICATION"), QStringLiteral("MENAGE"), id, address);
    } else {
      const qint64 next = db.query_total("SELECT COALESCE(MAX(id),0)+1 next_id FROM households", {}, "next_id");
      result.code = code_for(next);
      params.insert(params.begin(), result.code);
      db.execute_sql(foundation::insert_with_code_sql("households", kHouseholdColumns, "active, created_at, updated_at",
                                                      "1, datetime('now'), datetime('now')"),
                     params);
      result.id = db.query_total("SELECT id AS total FROM households WHERE code=?", {result.code});
      foundation::write_audit(user_id, QStringLiteral("CREATION"), QStringLiteral("MENAGE"), result.code, address);
    }
  } catch (const CoreError& e) {
    result.error = e.text();
  }
  return result;
}

void HouseholdStore::archive(const foundation::Row& row, qint64 user_id) const {
  const qint64 id = row.integer("id");
  CoreClient().execute_sql("UPDATE households SET active=0, updated_at=datetime('now') WHERE id=?", {id});
  foundation::write_audit(user_id, QStringLiteral("ARCHIVAGE"), QStringLiteral("MENAGE"), id, row.text("code"));
}

QString HouseholdStore::archive_question(const QString& code) {
  return QStringLiteral("Archiver le ménage %1 ? Les habitants resteront dans l'historique.").arg(code);
}

foundation::Rows HouseholdStore::members(qint64 household_id) {
  return CoreClient().query_rows(
      QStringLiteral("SELECT %1 FROM residents WHERE household_id=? AND status='ACTIF' "
                     "ORDER BY CASE WHEN relation_to_head='Chef de ménage' THEN 0 ELSE 1 END, "
                     "last_name, first_names")
          .arg(resident_list_columns()),
      {household_id});
}

}  // namespace korindala::census
