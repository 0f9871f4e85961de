/*
 * Carries a priced service card between its form and the database. Form values start from the
 * defaults or from an existing row, may be filled from a document template or switched to another
 * type, and then go to save. Saving checks them, writes the card together with any linked
 * template, and records the action in the audit log; removal is logged as well.
 */
#include "documents/service_cards.h"

#include "foundation/formatting.h"

#include "foundation/audit.h"

namespace korindala::documents::service_cards {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::FormValues;
using foundation::Param;
using foundation::Params;

const QString kCodeKey = QStringLiteral("code");
const QString kTypeKey = QStringLiteral("service_type");
const QString kTemplateKey = QStringLiteral("template_id");

QString value(const FormValues& values, const char* key) { return values.value(QLatin1String(key)); }

// Only "0" turns a flag off; an empty or missing field counts as 1.
int flag(const QString& text) { return text.trimmed() == QLatin1String("0") ? 0 : 1; }

}  // namespace

// The suggested code is built from the given time: 1000 yields SERVICE_1000.
FormValues new_values(qint64 now_ms) {
  FormValues v = cash::service_spec().defaults();
  v[kCodeKey] = QStringLiteral("SERVICE_") + QString::number(now_ms);
  return v;
}

FormValues values_of(const foundation::Row& card) { return cash::service_spec().form_values(card); }

// Overwrites what the form held in these fields. A template with code ABC yields DOC_ABC, the same
// code save derives again for a linked card.
void link_template(FormValues& values, const foundation::Row& tmpl) {
  values[kTypeKey] = cash::kPapier;
  values[kTemplateKey] = tmpl.text("id");
  values[kCodeKey] = QStringLiteral("DOC_") + tmpl.text("code");
  values[QStringLiteral("name")] = tmpl.text("name");
  values[QStringLiteral("category")] = tmpl.text("category");
  values[QStringLiteral("price")] = foundation::amount_input_text(tmpl.text("fee"));
}

// Only a kPapier card may keep a template, so any other type clears the link.
void set_type(FormValues& values, const QString& service_type) {
  values[kTypeKey] = service_type;
  if (service_type != cash::kPapier) values[kTemplateKey] = QString();
}

QString kind_label(const foundation::Row& card) { return cash::service_types().label(card.text("service_type")); }

// A positive id updates that card, anything else inserts a new one. Name and price are checked
// before the database is used, and each refusal returns with a message before the outcome is
// marked as stored.
cash::Outcome save(const FormValues& values, qint64 id, qint64 user_id, qint64 now_ms) {
  cash::Outcome out;
  const QString name = value(values, "name").trimmed();
  const QString typed_price = value(values, "price").trimmed();
  const std::optional<double> price = foundation::parse_amount(typed_price);
  if (name.isEmpty() || !price) {
    out.message = cash::kServiceInvalid;
    return out;
  }
  // The limit itself is already refused.
  if (*price >= foundation::kAmountLimit) {
    out.message = foundation::amount_limit_message(QStringLiteral("Tarif"));
    return out;
  }
  // Any type other than kPapier is stored as kAutreService.
  const QString type = value(values, "service_type") == cash::kPapier ? cash::kPapier : cash::kAutreService;
  QString code = value(values, "code").trimmed();
  if (code.isEmpty()) code = QStringLiteral("SERVICE_") + QString::number(now_ms);
  QString category = value(values, "category").trimmed();
  if (category.isEmpty()) category = cash::kOtherServices;
  bool linked = false;
  const qint64 template_id = value(values, "template_id").toLongLong(&linked);
  // Empty or non-numeric text, an id of zero or less, or another type leaves the card unlinked, so
  // a leftover template id in the form has no effect.
  linked = linked && template_id > 0 && type == cash::kPapier;

  try {
    const CoreClient db;
    if (linked) {
      // A template's card always carries the template's code, whatever the form says.
      const foundation::Rows tmpl = db.query_rows("SELECT code FROM document_templates WHERE id=?", {template_id});
      if (tmpl.empty()) {
        out.message = QStringLiteral("Le modèle administratif lié n’existe plus. Choisissez un autre modèle.");
        return out;
      }
      code = QStringLiteral("DOC_") + tmpl.first().text("code");
    }
    FormValues texts = values;
    texts[QStringLiteral("name")] = name;
    texts[QStringLiteral("category")] = category;
    // These entries were checked or derived above; an unlinked card gets a null template_id.
    Params params = cash::typed_params(cash::service_spec(), texts,
                                       {{kCodeKey, code},
                                        {kTypeKey, type},
                                        {kTemplateKey, linked ? Param(template_id) : Param(nullptr)},
                                        {QStringLiteral("price"), *price},
                                        {QStringLiteral("active"), flag(value(values, "active"))},
                                        {QStringLiteral("show_in_flash"), flag(value(values, "show_in_flash"))}});
    foundation::WriteBatch batch;
    int card_statement = 0;
    if (id > 0) {
      // The id is appended last, after the column values, and only for the update.
      params.emplace_back(id);
      card_statement = batch.add(cash::service_spec().update_sql(QStringLiteral("updated_at=datetime('now')")), params);
    } else {
      card_statement = batch.add(cash::service_spec().insert_sql(QStringLiteral("created_at, updated_at"),
                                                                 QStringLiteral("datetime('now'), datetime('now')")),
                                 params);
    }
    // Keeps the template's name, category and fee equal to the card's; sharing the batch sends
    // both writes in one commit.
    if (linked)
      batch.add("UPDATE document_templates SET name=?,category=?,fee=?,updated_at=datetime('now') WHERE id=?",
                {name, category, *price, template_id});
    const foundation::WriteBatch::Result written = batch.commit();
    // A new card's id is known only after the commit, through the index of its statement.
    out.id = id > 0 ? id : written.id(card_statement);
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  // Reached only when the commit raised no CoreError, so a failed write is neither reported as
  // stored nor audited.
  out.stored = true;
  out.message = cash::kServiceSaved;
  const QString details = name + QStringLiteral(" — ") + typed_price;
  if (id > 0)
    foundation::write_audit(user_id, QStringLiteral("MODIFICATION"), QStringLiteral("TARIF_SERVICE"), id, details);
  else
    foundation::write_audit(user_id, QStringLiteral("CREATION"), QStringLiteral("TARIF_SERVICE"), code, details);
  return out;
}

// Exceptions are not caught here: if the delete throws, the audit entry is not written and the
// caller must handle the error.
void remove(const foundation::Row& card, qint64 user_id) {
  const qint64 id = card.integer("id");
  CoreClient().execute_sql("DELETE FROM service_catalog WHERE id=?", {id});
  foundation::write_audit(user_id, QStringLiteral("SUPPRESSION"), QStringLiteral("TARIF_SERVICE"), id,
                          card.text("name"));
}

}  // namespace korindala::documents::service_cards
