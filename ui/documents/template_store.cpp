/*
 * Moves document templates between the database, memory and the editor form, and keeps a matching
 * row in `service_catalog` for a template that is saved. An edit starts with
 * template_form_values(), which fills the fields described by template_form_spec();
 * template_from_form() turns the entries back into a template, and save() validates it before
 * writing. Those three functions share their field names as plain strings, so a renamed field must
 * change in each of them. save() does not refresh the list held by the store; load() has to run
 * again for that.
 */
#include "documents/template_store.h"

#include <cmath>
#include <limits>

#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::Params;

// Header blocks and mode as stored: anything but CUSTOM is the automatic letterhead.
QString stored_header_mode(const DocumentTemplate& t) {
  return t.custom_header() ? QStringLiteral("CUSTOM") : QStringLiteral("AUTO");
}

// The order here is the order of the placeholders in both statements of save(): the SET list of
// the UPDATE and the column list of the INSERT. A new column has to go in at the same position in
// all three, otherwise values land silently in the wrong columns. The id is left out because the
// INSERT has none; the UPDATE appends it for its WHERE.
Params template_params(const DocumentTemplate& t) {
  return {t.code,
          t.name,
          t.category,
          t.body,
          t.fee,
          t.validity_days,
          stored_header_mode(t),
          t.header_left,
          t.header_center,
          t.header_right,
          t.active ? 1 : 0};
}

// The card of the template: inserted, or brought in line without touching `show_in_flash`.
// `template_id` is either a bound id or last_insert_rowid() of the template just inserted.
QString card_sql(const char* template_id) {
  // `template_id` is pasted into the SQL as text, so it must be a fixed fragment and not user
  // input. With "?" the statement takes six values: card code, template id, name, category, price,
  // active. With "last_insert_rowid()" it takes five, since the id is no longer bound. A new card
  // starts with `show_in_flash` 1, and the conflict branch leaves that column out so that a later
  // choice survives.
  return QStringLiteral(
             "INSERT INTO service_catalog(code, service_type, template_id, name, category, price, active, "
             "show_in_flash, created_at, updated_at) VALUES(?, 'PAPIER_ADMINISTRATIF', %1, ?, ?, ?, ?, 1, "
             "datetime('now'), datetime('now')) ON CONFLICT(code) DO UPDATE SET "
             "template_id=excluded.template_id, name=excluded.name, category=excluded.category, "
             "price=excluded.price, active=excluded.active, updated_at=datetime('now')")
      .arg(QLatin1String(template_id));
}

// Linking and unlinking a card both go through this function, so the two sides agree on the key:
// template code "RES" gives "DOC_RES".
QString card_code(const QString& template_code) { return QStringLiteral("DOC_") + template_code; }

}  // namespace

void TemplateStore::load() {
  const foundation::Rows rows =
      CoreClient().query_rows("SELECT * FROM document_templates ORDER BY active DESC, category, name");
  // The rows are converted into a separate list that replaces the old one at the end. If the query
  // or a conversion throws, templates() still returns the previous list.
  std::vector<DocumentTemplate> list;
  list.reserve(rows.size());
  for (const foundation::Row& row : rows) list.push_back(template_from_row(row));
  templates_ = std::move(list);
}

// The cheap checks on the fields come first and the query on the code last, so an incomplete
// template is refused without reaching the database. The first problem found is the one reported.
QString TemplateStore::validate(const DocumentTemplate& t) {
  if (t.code.trimmed().isEmpty()) return QStringLiteral("Le code du modèle est obligatoire.");
  if (t.name.trimmed().isEmpty()) return QStringLiteral("Le nom du modèle est obligatoire.");
  if (t.body.trimmed().isEmpty()) return QStringLiteral("Le texte du modèle est obligatoire.");
  // The finite test is what catches an unreadable fee: NaN < 0 is false, so the sign test alone
  // would let it through. A fee of 0 is accepted.
  if (!std::isfinite(t.fee) || t.fee < 0)
    return QStringLiteral("« Tarif (Ar) » : montant illisible. Écrivez par exemple 1500, 1 500 ou 1 500,50.");
  // The limit itself is refused too, as the comparison is >=.
  if (t.fee >= foundation::kAmountLimit) return foundation::amount_limit_message(QStringLiteral("Tarif (Ar)"));
  // The template's own row is excluded by id, so saving an edit that keeps its code does not clash
  // with itself. The name is fetched so the message can tell the user which template holds the
  // code.
  const foundation::Row other =
      CoreClient()
          .query_rows("SELECT name FROM document_templates WHERE code=? AND id<>? LIMIT 1", {t.code, t.id})
          .first();
  if (other.valid())
    return QStringLiteral("Le code « %1 » est déjà utilisé par un autre modèle : « %2 ».")
        .arg(t.code, other.text("name"));
  return QString();
}

// Expected refusals and database errors both come back in `result.error`; a CoreError raised
// inside the try block does not reach the caller. The journal is written after the commit, so a
// refused or failed save leaves no entry.
foundation::SaveResult TemplateStore::save(const DocumentTemplate& t, qint64 user_id) const {
  foundation::SaveResult result;
  try {
    result.error = validate(t);
    if (!result.error.isEmpty()) return result;

    foundation::WriteBatch batch;
    if (t.id > 0) {
      // The stored code is needed to find the card that a code change leaves behind. The same
      // query reveals a template deleted since the editor opened; without this test the UPDATE
      // would match no row while the card was still written.
      const foundation::Row stored =
          CoreClient().query_rows("SELECT code FROM document_templates WHERE id=?", {t.id}).first();
      if (!stored.valid()) {
        result.error = QStringLiteral("Ce modèle n’existe plus ; rechargez la bibliothèque.");
        return result;
      }
      Params update = template_params(t);
      // The id goes last because WHERE id=? is the final placeholder of the UPDATE.
      update.emplace_back(t.id);
      batch.add(
          "UPDATE document_templates SET code=?, name=?, category=?, body=?, fee=?, validity_days=?, "
          "header_mode=?, header_left=?, header_center=?, header_right=?, active=?, updated_at=datetime('now') "
          "WHERE id=?",
          update);
      const QString old_code = stored.text("code");
      // Changing "RES" to "RES2" clears the link on card "DOC_RES", then the upsert below creates
      // or takes over "DOC_RES2". The old card's row is kept. The condition on template_id leaves
      // it untouched if it is linked to a different template.
      if (old_code != t.code) {
        batch.add("UPDATE service_catalog SET template_id=NULL, updated_at=datetime('now') "
                  "WHERE code=? AND template_id=?",
                  {card_code(old_code), t.id});
      }
      batch.add(card_sql("?"), {card_code(t.code), t.id, t.name, t.category, t.fee, t.active ? 1 : 0});
      batch.commit();
      result.id = t.id;
    } else {
      // add() returns the position of this statement in the batch, which is used after the commit
      // to ask for the id the INSERT produced.
      const int insert = batch.add(
          "INSERT INTO document_templates(code, name, category, body, fee, validity_days, header_mode, "
          "header_left, header_center, header_right, active, created_at, updated_at) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, datetime('now'), datetime('now'))",
          template_params(t));
      // This must directly follow the template's INSERT. last_insert_rowid() refers to the latest
      // insert on the connection, so another insert in between would link the card to the wrong
      // row.
      batch.add(card_sql("last_insert_rowid()"), {card_code(t.code), t.name, t.category, t.fee, t.active ? 1 : 0});
      result.id = batch.commit().id(insert);
      result.code = t.code;
    }
  } catch (const CoreError& e) {
    // The unique code also stands guard in the database.
    result.error = e.text().contains(QLatin1String("document_templates.code"))
                       ? QStringLiteral("Le code « %1 » est déjà utilisé par un autre modèle.").arg(t.code)
                       : e.text();
    result.id = 0;
    return result;
  }
  // An edit is journalled under the template's id and a creation under its code, through the two
  // overloads of write_audit(). Both are noexcept, so a journal failure cannot turn a committed
  // save into an error.
  if (t.id > 0)
    foundation::write_audit(user_id, QStringLiteral("MODIFICATION"), QStringLiteral("MODELE_DOCUMENT"), t.id,
                            t.name);
  else
    foundation::write_audit(user_id, QStringLiteral("CREATION"), QStringLiteral("MODELE_DOCUMENT"), t.code, t.name);
  return result;
}

const foundation::Vocabulary& header_modes() {
  // Static because template_form_spec() keeps the address of this vocabulary in its own static
  // table; a temporary would leave that pointer dangling.
  static const foundation::Vocabulary modes{{"AUTO", "En-tête automatique défini dans les paramètres"},
                                            {"CUSTOM", "En-tête personnalisé pour ce papier"}};
  return modes;
}

const foundation::RecordSpec& template_form_spec() {
  using foundation::FieldKind;
  static const foundation::Vocabulary yes_no{{"1", "Oui"}, {"0", "Non"}};
  // The column names double as the keys of the form values. The table is built on the first call
  // and shared afterwards, and it points at `yes_no` and header_modes(), which therefore have
  // static lifetime as well.
  static const foundation::RecordSpec spec(
      "document_templates",
      {{.columns = 3,
        .fields = {{.column = "code", .label = "Code", .required = true},
                   {.column = "name", .label = "Nom", .required = true},
                   {.column = "category", .label = "Catégorie"},
                   {.column = "fee", .label = "Tarif (Ar)", .kind = FieldKind::Decimal},
                   {.column = "validity_days", .label = "Validité indicative (jours)", .kind = FieldKind::Number},
                   {.column = "active", .label = "Actif", .kind = FieldKind::Select, .vocabulary = &yes_no}}},
       {.title = "Personnalisation de l’en-tête",
        .description = "Chaque modèle peut utiliser l’en-tête général du Fokontany ou son propre texte. Les champs "
                       "automatiques comme {{FOKONTANY}}, {{COMMUNE}} et {{REGION}} sont acceptés.",
        .columns = 3,
        .fields = {{.column = "header_mode",
                    .label = "Type d’en-tête",
                    .kind = FieldKind::Select,
                    .vocabulary = &header_modes(),
                    .span = 3},
                   {.column = "header_left",
                    .label = "Bloc gauche",
                    .kind = FieldKind::TextArea,
                    .placeholder = "{{REGION}}\n{{DISTRICT}}\n{{COMMUNE}}\nFokontany {{FOKONTANY}}",
                    .rows = 6},
                   {.column = "header_center",
                    .label = "Bloc central",
                    .kind = FieldKind::TextArea,
                    .placeholder = "REPOBLIKAN'I MADAGASIKARA\nFitiavana - Tanindrazana - Fandrosoana",
                    .rows = 6},
                   {.column = "header_right",
                    .label = "Bloc droit",
                    .kind = FieldKind::TextArea,
                    .placeholder = "Référence, service ou autre mention",
                    .rows = 6}}},
       {.columns = 1,
        .fields = {{.column = "body", .label = "Texte du modèle", .kind = FieldKind::TextArea, .required = true,
                    .rows = 18}}}});
  return spec;
}

foundation::FormValues template_form_values(const DocumentTemplate& t) {
  // The fee is written out with two fixed decimals before it is shaped for the input, so 1500
  // becomes "1500.00". The default format of QString::number would turn 1500000 into "1.5e+06".
  return {{"code", t.code},
          {"name", t.name},
          {"category", t.category},
          {"fee", foundation::amount_input_text(QString::number(t.fee, 'f', 2))},
          {"validity_days", QString::number(t.validity_days)},
          {"active", t.active ? QStringLiteral("1") : QStringLiteral("0")},
          {"header_mode", t.custom_header() ? QStringLiteral("CUSTOM") : QStringLiteral("AUTO")},
          {"header_left", t.header_left},
          {"header_center", t.header_center},
          {"header_right", t.header_right},
          {"body", t.body}};
}

// The form has no id field, so the caller supplies it; it decides whether save() updates a row or
// creates one.
DocumentTemplate template_from_form(const foundation::FormValues& v, qint64 id) {
  DocumentTemplate t;
  t.id = id;
  t.code = v.value("code");
  t.name = v.value("name");
  t.category = v.value("category");
  t.body = v.value("body");
  // An unreadable fee stays NaN so that validate() names it instead of storing 0.
  const QString fee = v.value("fee").trimmed();
  t.fee = fee.isEmpty() ? 0 : foundation::parse_amount(fee).value_or(std::numeric_limits<double>::quiet_NaN());
  // toInt() gives 0 for text that is not a whole number, so an empty field or "30 j" is stored as
  // 0 days without an error.
  t.validity_days = v.value("validity_days").trimmed().toInt();
  // Normalised on the way in: a value other than "CUSTOM", including an empty one, becomes "AUTO".
  t.header_mode = v.value("header_mode") == u"CUSTOM" ? QStringLiteral("CUSTOM") : QStringLiteral("AUTO");
  t.header_left = v.value("header_left");
  t.header_center = v.value("header_center");
  t.header_right = v.value("header_right");
  // Just "0" switches a template off; an empty value leaves it active.
  t.active = v.value("active") == u"0" ? 0 : 1;
  return t;
}

QString template_fee_line(const DocumentTemplate& t, const QString& currency) {
  // An empty currency falls back to "Ar", so the amount is not shown without a unit.
  return foundation::format_amount(t.fee, currency.isEmpty() ? QStringLiteral("Ar") : currency) +
         QStringLiteral(" • validité indicative ") + QString::number(t.validity_days) + QStringLiteral(" j");
}

}  // namespace korindala::documents
