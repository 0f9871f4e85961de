#include "census/movement_store.h"

#include "foundation/audit.h"
#include "foundation/formatting.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::FieldKind;
using foundation::Row;

const QString kChooseResident = QStringLiteral("Sélectionnez un habitant.");

}  // namespace

const foundation::Vocabulary& movement_types() {
  static const foundation::Vocabulary types{
      {"ARRIVEE", "ARRIVEE", "success"},   {"DEPART", "DEPART", "warning"},
      {"RETOUR", "RETOUR", "success"},     {"NAISSANCE", "NAISSANCE", "warning"},
      {"DECES", "DECES", "neutral"},       {"TRANSFERT_INTERNE", "TRANSFERT_INTERNE", "warning"},
      {"AUTRE", "AUTRE", "warning"},
  };
  return types;
}

const foundation::RecordSpec& movement_spec() {
  static const foundation::RecordSpec spec(
      "movements",
      {{.columns = 2,
        .fields = {
            {.column = "resident_id", .label = "Habitant", .kind = FieldKind::Select, .span = 2, .required = true},
            {.column = "household_id", .label = "Ménage", .kind = FieldKind::Hidden},
            {.column = "movement_type", .label = "Type de mouvement", .kind = FieldKind::Select,
             .vocabulary = &movement_types(), .default_value = "ARRIVEE"},
            {.column = "movement_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "origin", .label = "Origine"},
            {.column = "destination", .label = "Destination"},
            {.column = "reason", .label = "Motif"},
            {.column = "reference", .label = "Référence / pièce"},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
        }}});
  return spec;
}

QString status_after(const QString& movement_type) {
  if (movement_type == QLatin1String("ARRIVEE") || movement_type == QLatin1String("RETOUR"))
    return QStringLiteral("ACTIF");
  if (movement_type == QLatin1String("DEPART")) return QStringLiteral("PARTI");
  if (movement_type == QLatin1String("DECES")) return QStringLiteral("DECEDE");
  return QString();
}

QString MovementStore::list_sql() {
  return QStringLiteral(
      "SELECT m.*,trim(r.last_name||' '||r.first_names) resident_name,r.code resident_code,"
      "h.code household_code FROM movements m LEFT JOIN residents r ON r.id=m.resident_id "
      "LEFT JOIN households h ON h.id=m.household_id ORDER BY m.movement_date DESC,m.id DESC");
}

QString MovementStore::choice_sql() {
  return QStringLiteral(
      "SELECT r.id,r.household_id,r.code,r.last_name,r.first_names,h.code household_code "
      "FROM residents r LEFT JOIN households h ON h.id=r.household_id ORDER BY r.last_name,r.first_names");
}

void MovementStore::load() {
  std::vector<foundation::Rows> answers = CoreClient().query_all({{list_sql(), {}}, {choice_sql(), {}}});
  adopt(std::move(answers[0]), std::move(answers[1]));
}

void MovementStore::adopt(foundation::Rows list, foundation::Rows choice) {
  rows_ = std::move(list);
  residents_ = std::move(choice);
  const int name = rows_.column("resident_name"), code = rows_.column("resident_code"),
            type = rows_.column("movement_type"), origin = rows_.column("origin"),
            destination = rows_.column("destination"), reference = rows_.column("reference");
  search_.build(size(), [&](int i) {
    const Row r = row(i);
    return QStringList{r.text_at(name),   r.text_at(code),        r.text_at(type),
                       r.text_at(origin), r.text_at(destination), r.text_at(reference)};
  });
}

int MovementStore::index_of(qint64 id) const {
  const int column = rows_.column("id");
  for (int i = 0; i < size(); ++i)
    if (row(i).integer_at(column) == id) return i;
  return -1;
}

std::vector<std::pair<QString, QString>> MovementStore::resident_options() const {
  std::vector<std::pair<QString, QString>> options;
  options.reserve(residents_.size() + 1);
  options.emplace_back(QString(), QStringLiteral("Sélectionner…"));
  const int id = residents_.column("id"), last = residents_.column("last_name"),
            first = residents_.column("first_names"), code = residents_.column("code"),
            household = residents_.column("household_code");
  const QString dash = QStringLiteral(" — ");
  for (const Row r : residents_) {
    const QString h = r.blank_at(household) ? QStringLiteral("sans ménage") : r.text_at(household);
    options.emplace_back(r.text_at(id),
                         foundation::person_name(r.text_at(last), r.text_at(first)) + dash + r.text_at(code) + dash + h);
  }
  return options;
}

QString MovementStore::household_of(const QString& resident_id) const {
  bool ok = false;
  const qint64 wanted = resident_id.toLongLong(&ok);
  if (!ok) return QString();
  const int id = residents_.column("id"), household = residents_.column("household_id");
  for (const Row r : residents_)
    if (r.integer_at(id) == wanted) return r.text_at(household);
  return QString();
}

FormValues MovementStore::choose_resident(FormValues values, const QString& resident_id) const {
  values[QStringLiteral("resident_id")] = resident_id;
  values[QStringLiteral("household_id")] = household_of(resident_id);
  return values;
}

FormValues MovementStore::defaults() const {
  FormValues v = movement_spec().defaults();
  if (!residents_.empty()) v = choose_resident(v, residents_.first().text("id"));
  return v;
}

FormValues MovementStore::form_values(const Row& row) const {
  FormValues v = movement_spec().form_values(row);
  v[QStringLiteral("resident_id")] = row.text("resident_id");
  v[QStringLiteral("household_id")] = row.text("household_id");
  return v;
}

SaveResult MovementStore::save(const FormValues& values, qint64 id, qint64 user_id) const {
  SaveResult result;
  bool ok = false;
  const qint64 resident = values.value(QStringLiteral("resident_id")).trimmed().toLongLong(&ok);
  if (!ok || resident <= 0) {
    result.error = kChooseResident;
    return result;
  }
  const foundation::RecordSpec& spec = movement_spec();
  foundation::Params params = spec.params(values);
  const QStringList columns = spec.stored_columns();
  params[std::size_t(columns.indexOf(QStringLiteral("resident_id")))] = resident;
  const QString household = values.value(QStringLiteral("household_id")).trimmed();
  params[std::size_t(columns.indexOf(QStringLiteral("household_id")))] =
      household.isEmpty() ? foundation::Param(nullptr) : foundation::Param(household.toLongLong());

  // The movement and the status it sets stand or fall together: a failure leaves neither, so
  // saving again never makes a second movement.
  foundation::WriteBatch batch;
  int inserted = -1;
  if (id > 0) {
    params.emplace_back(id);
    batch.add(spec.update_sql(), std::move(params));
  } else {
    inserted = batch.add(spec.insert_sql(QStringLiteral("created_at"), QStringLiteral("datetime('now')")),
                         std::move(params));
  }
  const QString type = values.value(QStringLiteral("movement_type"));
  const QString status = status_after(type);
  if (status == QLatin1String("ACTIF"))
    batch.add("UPDATE residents SET status='ACTIF',updated_at=datetime('now') WHERE id=?", {resident});
  else if (!status.isEmpty())
    batch.add("UPDATE residents SET status=?,updated_at=datetime('now') WHERE id=?", {status, resident});
  try {
    const foundation::WriteBatch::Result written = batch.commit();
    result.id = id > 0 ? id : written.id(inserted);
  } catch (const CoreError& e) {
    result.error = e.text();
    return result;
  }
  if (id > 0)
    foundation::write_audit(user_id, QStringLiteral("MODIFICATION"), QStringLiteral("MOUVEMENT"), id, type);
  else
    foundation::write_audit(user_id, QStringLiteral("CREATION"), QStringLiteral("MOUVEMENT"), QString(), type);
  return result;
}

void MovementStore::remove(const Row& row, qint64 user_id) const {
  const qint64 id = row.integer("id");
  CoreClient().execute_sql("DELETE FROM movements WHERE id=?", {id});
  foundation::write_audit(user_id, QStringLiteral("SUPPRESSION"), QStringLiteral("MOUVEMENT"), id,
                          row.text("movement_type"));
}

}  // namespace korindala::census
