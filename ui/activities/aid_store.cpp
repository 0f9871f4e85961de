/*
 * Loads, offers and saves the aid programmes and the attributions made under them. load() fills
 * three lists that the other methods read without querying again: the programmes feed the cards
 * and the programme choices, the history feeds the table, and the active residents give the
 * beneficiary choices and their households. Saves and deletions go straight to the database and
 * leave these lists untouched, so the caller must call load() afterwards. The field specs drive
 * both the forms and the writes.
 */
#include "activities/aid_store.h"

#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

namespace {

// A function static, because program_spec() keeps its address.
const Vocabulary& aid_types() {
  static const Vocabulary v = Vocabulary::plain({"Aide alimentaire", "Aide financière", "Santé", "Scolarité",
                                                 "Logement", "Catastrophe", "Travaux communautaires", "Autre"});
  return v;
}

const QString kAttributionEntity = QStringLiteral("AIDE_SOCIALE");

}  // namespace

// Only the code ACTIF makes a programme available for new attributions, as program_options() tests
// for it; a programme that is closed or suspended keeps its history.
const Vocabulary& program_statuses() {
  static const Vocabulary v{
      {"ACTIF", "Actif", "success"}, {"CLOTURE", "Clôturé", "neutral"}, {"SUSPENDU", "Suspendu", "neutral"}};
  return v;
}

const foundation::RecordSpec& program_spec() {
  static const foundation::RecordSpec spec(
      "aid_programs",
      {{.columns = 2,
        .fields = {
            {.column = "name", .label = "Nom du programme", .span = 2, .required = true,
             .required_message = "Le nom est obligatoire.", .spaces_count = true},
            {.column = "provider", .label = "Organisme / partenaire"},
            {.column = "aid_type", .label = "Type d’aide", .kind = FieldKind::Select, .vocabulary = &aid_types(),
             .default_value = "Aide alimentaire"},
            {.column = "start_date", .label = "Date de début", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "end_date", .label = "Date de fin", .kind = FieldKind::Date},
            {.column = "amount", .label = "Montant indicatif", .kind = FieldKind::Number, .amount = true},
            {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &program_statuses(),
             .default_value = "ACTIF"},
            {.column = "description", .label = "Description", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
        }}});
  return spec;
}

const foundation::RecordSpec& attribution_spec() {
  // Both required fields share this message, so leaving out either one or both reads the same. It
  // must be initialised before the spec that uses it.
  static const QString both = QStringLiteral("Programme et bénéficiaire obligatoires.");
  static const foundation::RecordSpec spec(
      "aid_beneficiaries",
      {{.columns = 2,
        .fields = {
            {.column = "program_id", .label = "Programme", .kind = FieldKind::Select, .required = true,
             .required_message = both, .reference = true},
            {.column = "resident_id", .label = "Bénéficiaire", .kind = FieldKind::Record, .required = true,
             .required_message = both, .reference = true},
            {.column = "household_id", .kind = FieldKind::Hidden, .reference = true},
            {.column = "benefit_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "quantity", .label = "Quantité / nature", .detail_label = "Quantité"},
            {.column = "amount", .label = "Montant", .kind = FieldKind::Number, .amount = true},
            {.column = "reference", .label = "Référence / bon", .secondary = true, .detail_label = "Référence"},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
        }}});
  return spec;
}

// The members are replaced only after all three queries have succeeded, so a failure in any of
// them keeps the previous lists together instead of mixing old and new.
void AidStore::load() {
  const foundation::CoreClient db;
  foundation::Rows programs = db.query_rows("SELECT * FROM aid_programs ORDER BY id DESC");
  // The inner join leaves out an attribution whose programme row is missing, while the left joins
  // keep one whose resident or household is missing, with those names NULL. The household comes
  // from the attribution itself, so it stays the one recorded at the time even if the resident
  // moves later.
  foundation::Rows history = db.query_rows(
      "SELECT ab.*,ap.name program_name,trim(r.last_name||' '||r.first_names) resident_name,"
      "h.code household_code FROM aid_beneficiaries ab JOIN aid_programs ap ON ap.id=ab.program_id "
      "LEFT JOIN residents r ON r.id=ab.resident_id LEFT JOIN households h ON h.id=ab.household_id "
      "ORDER BY ab.benefit_date DESC,ab.id DESC");
  // Here the household is the resident's current one, which is what a new attribution should
  // record.
  foundation::Rows residents = db.query_rows(
      "SELECT r.id,r.household_id,r.code,r.last_name,r.first_names,h.code household_code,h.address "
      "FROM residents r LEFT JOIN households h ON h.id=r.household_id WHERE r.status='ACTIF' "
      "ORDER BY r.last_name,r.first_names");
  programs_ = std::move(programs);
  history_ = std::move(history);
  residents_ = std::move(residents);
}

// Keeps the order of load(), highest id first, which is why attribution_defaults() can take the
// first entry as the newest active programme.
Options AidStore::program_options() const {
  Options out;
  for (const foundation::Row& p : programs_)
    if (p.text("status") == u"ACTIF") out.emplace_back(p.text("id"), p.text("name"));
  return out;
}

Options AidStore::resident_options() const {
  Options out;
  out.reserve(residents_.size());
  // Column positions are looked up once, before the loop, so the names are not searched again for
  // each resident.
  const int id = residents_.column("id"), code = residents_.column("household_code");
  for (const foundation::Row& r : residents_)
    out.emplace_back(r.text_at(id), foundation::person_name(r) + QStringLiteral(" — ") + r.text_at(code));
  return out;
}

// Compares ids as text because form values are text. Only active residents are listed, so the id
// of an inactive one gives an empty string, as does a resident without a household.
QString AidStore::household_of(const QString& resident_id) const {
  const int id = residents_.column("id"), household = residents_.column("household_id");
  for (const foundation::Row& r : residents_)
    if (r.text_at(id) == resident_id) return r.text_at(household);
  return QString();
}

// The household is derived from the resident just chosen, so the two agree from the start. With no
// active resident both stay empty, and with no active programme so does program_id; the required
// checks then stop the save.
FormValues AidStore::attribution_defaults() const {
  FormValues v = attribution_spec().defaults();
  const Options programs = program_options();
  const Options residents = resident_options();
  v[QStringLiteral("program_id")] = programs.empty() ? QString() : programs.front().first;
  v[QStringLiteral("resident_id")] = residents.empty() ? QString() : residents.front().first;
  v[QStringLiteral("household_id")] = household_of(v.value(QStringLiteral("resident_id")));
  return v;
}

SaveResult AidStore::save_program(const FormValues& values, qint64 id, qint64 user_id) {
  return foundation::save_record(program_spec(), values, id, user_id,
                                 {.entity = QStringLiteral("PROGRAMME_AIDE"), .details = values.value(QStringLiteral("name"))});
}

// The household is taken from `values` as it stands and not looked up again. A caller that changes
// resident_id must set household_id with household_of(), as the attribution form does.
SaveResult AidStore::save_attribution(const FormValues& values, qint64 user_id) {
  // Attributions are never edited: always a new one, journaled as given to the resident.
  return foundation::save_record(attribution_spec(), values, 0, user_id,
                                 {.entity = kAttributionEntity,
                                  .details = values.value(QStringLiteral("reference")),
                                  .insert_columns = QStringLiteral("created_at"),
                                  .insert_values = QStringLiteral("datetime('now')"),
                                  .creation_action = QStringLiteral("ATTRIBUTION"),
                                  .creation_reference = values.value(QStringLiteral("resident_id"))});
}

// The row must come from history(): program_name, used as the audit detail, is an alias of the
// join in load() and not a column of aid_beneficiaries.
void AidStore::remove_attribution(const foundation::Row& row, qint64 user_id) {
  foundation::delete_record(attribution_spec(), row.integer("id"), user_id,
                            {.entity = kAttributionEntity, .details = row.text("program_name")});
}

QString AidStore::currency(const foundation::SettingsMap& settings) {
  return foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"));
}

QString AidStore::amount_text(const QString& amount, const QString& currency) {
  if (amount.trimmed().isEmpty() || amount.toDouble() == 0) return QStringLiteral("—");
  return foundation::format_amount(amount, currency);
}

// A programme starting on 2025-01-05 with no end date reads "05/01/2025 — En cours".
QString AidStore::period_text(const foundation::Row& program) {
  const QString end = program.blank("end_date") ? QStringLiteral("En cours") : foundation::format_date(program.text("end_date"));
  return foundation::format_date(program.text("start_date")) + QStringLiteral(" — ") + end;
}

QString AidStore::provider_text(const foundation::Row& program) {
  return program.blank("provider") ? QStringLiteral("Organisme non renseigné") : program.text("provider");
}

}  // namespace korindala::activities
