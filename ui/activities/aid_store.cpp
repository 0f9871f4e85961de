#include "activities/aid_store.h"

#include "activities/listed_rows.h"
#include "activities/record_writes.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

const Vocabulary kAidTypes = Vocabulary::plain({"Aide alimentaire", "Aide financière", "Santé", "Scolarité",
                                                "Logement", "Catastrophe", "Travaux communautaires", "Autre"});

const Vocabulary kProgramStatuses{
    {"ACTIF", "ACTIF", "success"}, {"CLOTURE", "CLOTURE", "neutral"}, {"SUSPENDU", "SUSPENDU", "neutral"}};

const foundation::RecordSpec kProgramSpec(
    "aid_programs",
    {{{}, {}, 2, {
          {.column = "name", .label = "Nom du programme", .span = 2, .required = true},
          {.column = "provider", .label = "Organisme / partenaire"},
          {.column = "aid_type", .label = "Type d’aide", .kind = FieldKind::Select, .vocabulary = &kAidTypes,
           .default_value = "Aide alimentaire"},
          {.column = "start_date", .label = "Date de début", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault},
          {.column = "end_date", .label = "Date de fin", .kind = FieldKind::Date},
          {.column = "amount", .label = "Montant indicatif", .kind = FieldKind::Number, .amount = true},
          {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &kProgramStatuses,
           .default_value = "ACTIF"},
          {.column = "description", .label = "Description", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
      }}});

const foundation::RecordSpec kAttributionSpec(
    "aid_beneficiaries",
    {{{}, {}, 2, {
          {.column = "program_id", .label = "Programme", .kind = FieldKind::Select},
          {.column = "resident_id", .label = "Bénéficiaire", .kind = FieldKind::Select},
          {.column = "household_id", .kind = FieldKind::Hidden},
          {.column = "benefit_date", .label = "Date", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault},
          {.column = "quantity", .label = "Quantité / nature"},
          {.column = "amount", .label = "Montant", .kind = FieldKind::Number, .amount = true},
          {.column = "reference", .label = "Référence / bon"},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
      }}});

void AidStore::load() {
  const foundation::CoreClient db;
  foundation::Rows programs = db.query_rows("SELECT * FROM aid_programs ORDER BY id DESC");
  foundation::Rows history = db.query_rows(
      "SELECT ab.*,ap.name program_name,trim(r.last_name||' '||r.first_names) resident_name,"
      "h.code household_code FROM aid_beneficiaries ab JOIN aid_programs ap ON ap.id=ab.program_id "
      "LEFT JOIN residents r ON r.id=ab.resident_id LEFT JOIN households h ON h.id=ab.household_id "
      "ORDER BY ab.benefit_date DESC,ab.id DESC");
  foundation::Rows residents = db.query_rows(
      "SELECT r.id,r.household_id,r.code,r.last_name,r.first_names,h.code household_code,h.address "
      "FROM residents r LEFT JOIN households h ON h.id=r.household_id WHERE r.status='ACTIF' "
      "ORDER BY r.last_name,r.first_names");
  programs_ = std::move(programs);
  history_ = std::move(history);
  residents_ = std::move(residents);
}

Options AidStore::program_options() const {
  Options out;
  for (const foundation::Row& p : programs_)
    if (p.text("status") == u"ACTIF") out.emplace_back(p.text("id"), p.text("name"));
  return out;
}

Options AidStore::resident_options() const {
  Options out;
  out.reserve(residents_.size());
  const int id = residents_.column("id"), code = residents_.column("household_code");
  for (const foundation::Row& r : residents_)
    out.emplace_back(r.text_at(id), foundation::person_name(r) + QStringLiteral(" — ") + r.text_at(code));
  return out;
}

QString AidStore::household_of(const QString& resident_id) const {
  const int id = residents_.column("id"), household = residents_.column("household_id");
  for (const foundation::Row& r : residents_)
    if (r.text_at(id) == resident_id) return r.text_at(household);
  return QString();
}

FormValues AidStore::attribution_defaults() const {
  FormValues v = kAttributionSpec.defaults();
  const Options programs = program_options();
  const Options residents = resident_options();
  v[QStringLiteral("program_id")] = programs.empty() ? QString() : programs.front().first;
  v[QStringLiteral("resident_id")] = residents.empty() ? QString() : residents.front().first;
  v[QStringLiteral("household_id")] = household_of(v.value(QStringLiteral("resident_id")));
  return v;
}

SaveResult AidStore::save_program(const FormValues& values, qint64 id, qint64 user_id) {
  const QString name = values.value(QStringLiteral("name"));
  if (name.isEmpty()) return refused(QStringLiteral("Le nom est obligatoire."));
  if (const QString problem = kProgramSpec.check(values); !problem.isEmpty()) return refused(problem);
  return write_record(kProgramSpec, values, id, user_id, QStringLiteral("PROGRAMME_AIDE"), name);
}

SaveResult AidStore::save_attribution(const FormValues& values, qint64 user_id) {
  const QString program = values.value(QStringLiteral("program_id"));
  const QString resident = values.value(QStringLiteral("resident_id"));
  if (program.isEmpty() || resident.isEmpty())
    return refused(QStringLiteral("Programme et bénéficiaire obligatoires."));
  if (const QString problem = kAttributionSpec.check(values); !problem.isEmpty()) return refused(problem);
  SaveResult result;
  try {
    // The references travel as numbers; an attribution without household keeps NULL there.
    const QString household = values.value(QStringLiteral("household_id"));
    const foundation::Params typed = kAttributionSpec.params(values);
    foundation::Params params;
    const QStringList columns = kAttributionSpec.stored_columns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
      const QString& column = columns[i];
      if (column == u"program_id")
        params.emplace_back(program.toLongLong());
      else if (column == u"resident_id")
        params.emplace_back(resident.toLongLong());
      else if (column == u"household_id" && household.isEmpty())
        params.emplace_back(nullptr);
      else if (column == u"household_id")
        params.emplace_back(household.toLongLong());
      else
        params.push_back(typed[std::size_t(i)]);
    }
    result.id = foundation::CoreClient().insert_row(
        kAttributionSpec.insert_sql(QStringLiteral("created_at"), QStringLiteral("datetime('now')")), params);
    foundation::write_audit(user_id, QStringLiteral("ATTRIBUTION"), QStringLiteral("AIDE_SOCIALE"), resident,
                            values.value(QStringLiteral("reference")));
  } catch (const foundation::CoreError& e) {
    result.error = e.text();
  }
  return result;
}

void AidStore::remove_attribution(const foundation::Row& row, qint64 user_id) {
  delete_record(kAttributionSpec, row.integer("id"), user_id, QStringLiteral("AIDE_SOCIALE"),
                row.text("program_name"));
}

QString AidStore::currency(const foundation::SettingsMap& settings) {
  return foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"));
}

QString AidStore::amount_text(const QString& amount, const QString& currency) {
  if (amount.trimmed().isEmpty() || amount.toDouble() == 0) return QStringLiteral("—");
  return foundation::format_amount(amount, currency);
}

QString AidStore::period_text(const foundation::Row& program) {
  const QString end = program.blank("end_date") ? QStringLiteral("En cours") : foundation::format_date(program.text("end_date"));
  return foundation::format_date(program.text("start_date")) + QStringLiteral(" — ") + end;
}

QString AidStore::provider_text(const foundation::Row& program) {
  return program.blank("provider") ? QStringLiteral("Organisme non renseigné") : program.text("provider");
}

QString AidStore::history_count_text() const { return count_text(int(history_.size()), QStringLiteral("attribution")); }

}  // namespace korindala::activities
