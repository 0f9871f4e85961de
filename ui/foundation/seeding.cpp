#include "foundation/seeding.h"

#include <QByteArray>
#include <QSet>
#include <cstdlib>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/passwords.h"
#include "foundation/settings.h"

namespace korindala::foundation {
namespace {

// Plain C strings and a double let the table below be constexpr, which QString members would
// prevent.
struct OtherService {
  const char* code;
  const char* name;
  const char* category;
  double price;
};

constexpr OtherService kOtherServices[] = {
    {"SERVICE_LEGALISATION", "Légalisation / certification de document", "Quittances / droits", 500},
    {"SERVICE_PHOTOCOPIE", "Photocopie ou impression", "Autres services", 200},
    {"SERVICE_FICHE_MENAGE", "Fiche ou extrait du registre de ménage", "Autres services", 500},
};

// The values of `column` already stored in `table`: at every start nearly everything is there,
// and one read spares a write (and a connection) per seeded row.
QSet<QString> stored(const CoreClient& db, const char* column, const char* table) {
  QSet<QString> out;
  const Rows rows = db.query_rows(QStringLiteral("SELECT %1 AS value FROM %2").arg(QLatin1String(column), QLatin1String(table)));
  for (const Row& r : rows) out.insert(r.text("value"));
  return out;
}

// What a first start writes goes in one transaction a step rather than one a row: a commit
// waits for the disk, and on a slow office disk sixty of them kept the first window waiting.
void write_all(const CoreClient& db, const std::vector<BatchStatement>& statements) {
  if (!statements.empty()) db.execute_batch(statements);
}

void seed_settings(const CoreClient& db) {
  const QSet<QString> present = stored(db, "key", "settings");
  std::vector<BatchStatement> missing;
  for (const auto& [key, value] : seeded_settings(current_year()))
    if (!present.contains(key))
      missing.push_back({"INSERT OR IGNORE INTO settings(key, value) VALUES(?, ?)", {key, value}});
  write_all(db, missing);
}

void seed_templates(const CoreClient& db, const std::vector<TemplateSeed>& templates) {
  const QSet<QString> present = stored(db, "code", "document_templates");
  std::vector<BatchStatement> missing;
  for (const TemplateSeed& t : templates) {
    if (present.contains(t.code)) continue;
    missing.push_back(
        {"INSERT OR IGNORE INTO document_templates(code, name, category, body, fee, validity_days, "
         "active, created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, 1, datetime('now'), datetime('now'))",
         {t.code, t.name, t.category, t.body, t.fee, t.validity_days}});
  }
  write_all(db, missing);
}

// Declared ahead because seed_template_services(), defined first, ends by calling it.
void link_cards_to_their_templates(const CoreClient& db);

// One card per template, built-in and custom alike; a card that exists is left alone.
void seed_template_services(const CoreClient& db) {
  const Rows rows =
      db.query_rows("SELECT id, code, name, category, fee, active FROM document_templates ORDER BY id");
  const QSet<QString> cards = stored(db, "code", "service_catalog");
  std::vector<BatchStatement> missing;
  for (const Row& t : rows) {
    if (cards.contains(QStringLiteral("DOC_") + t.text("code"))) continue;
    const QString category =
        t.blank("category") ? QStringLiteral("Documents administratifs") : t.text("category");
    missing.push_back(
        {"INSERT OR IGNORE INTO service_catalog(code, service_type, template_id, name, category, price, "
         "active, show_in_flash, created_at, updated_at) VALUES(?, 'PAPIER_ADMINISTRATIF', ?, ?, ?, ?, ?, "
         "1, datetime('now'), datetime('now'))",
         {QStringLiteral("DOC_") + t.text("code"), t.integer("id"), t.text("name"), category,
          t.number("fee"), t.integer("active")}});
  }
  write_all(db, missing);
  link_cards_to_their_templates(db);
}

// A "DOC_" card belongs to the template of its own code. A template whose code changed leaves
// its old card unlinked; once seeding brings the template of that code back, the card is
// linked to it and takes its name, category, fee and active flag, so that a price edit on the
// card never reaches the renamed template. Cards already linked right are left alone.
void link_cards_to_their_templates(const CoreClient& db) {
  // LEFT JOIN keeps cards whose code matches no template. IS NOT compares NULL as a value: an
  // unlinked card without a template is skipped, and an unlinked card whose template is back is
  // picked up, which <> would miss. Example: card "DOC_A" points to template 7, now coded "B", so
  // it is unlinked; when a template "A" appears with id 12, the card is linked to 12. substr is
  // used because "_" is a wildcard in LIKE.
  const Rows cards = db.query_rows(
      "SELECT sc.id AS card_id, t.id AS template_id, t.name, t.category, t.fee, t.active "
      "FROM service_catalog sc LEFT JOIN document_templates t ON sc.code = 'DOC_' || t.code "
      "WHERE sc.service_type = 'PAPIER_ADMINISTRATIF' AND substr(sc.code, 1, 4) = 'DOC_' "
      "AND sc.template_id IS NOT t.id ORDER BY sc.id");
  for (const Row& c : cards) {
    // No template has this code. Only the link is cleared; the card keeps its name, price and
    // active flag.
    if (c.is_null("template_id")) {
      db.execute_sql("UPDATE service_catalog SET template_id=NULL, updated_at=datetime('now') WHERE id=?",
                     {c.integer("card_id")});
      continue;
    }
    const QString category =
        c.blank("category") ? QStringLiteral("Documents administratifs") : c.text("category");
    db.execute_sql(
        "UPDATE service_catalog SET template_id=?, name=?, category=?, price=?, active=?, "
        "updated_at=datetime('now') WHERE id=?",
        {c.integer("template_id"), c.text("name"), category, c.number("fee"), c.integer("active"),
         c.integer("card_id")});
  }
}

void seed_other_services(const CoreClient& db) {
  const QSet<QString> cards = stored(db, "code", "service_catalog");
  std::vector<BatchStatement> missing;
  for (const OtherService& s : kOtherServices) {
    if (cards.contains(QLatin1String(s.code))) continue;
    missing.push_back(
        {"INSERT OR IGNORE INTO service_catalog(code, service_type, name, category, price, active, "
         "show_in_flash, created_at, updated_at) VALUES(?, 'AUTRE_SERVICE', ?, ?, ?, 1, 1, "
         "datetime('now'), datetime('now'))",
         {s.code, s.name, s.category, s.price}});
  }
  write_all(db, missing);
}

SeedOutcome seed_administrator(const CoreClient& db, const InitialPasswordProvider& password) {
  SeedOutcome outcome;
  // With at least one user present, both flags stay false and the provider is not called, so no
  // password is asked for.
  if (db.query_total("SELECT COUNT(*) AS total FROM users") != 0) return outcome;
  // An empty std::function throws when called, so a missing provider is treated like one that
  // gives no password.
  std::optional<InitialPassword> chosen = password ? password() : std::nullopt;
  if (!chosen || chosen->password.isEmpty()) {
    outcome.administrator_missing = true;
    return outcome;
  }
  // The hash must be computed before the next line, which overwrites the characters of the
  // password with zeros.
  const QString hash = hash_password(chosen->password);
  chosen->password.fill(QChar(0));
  db.execute_sql(
      "INSERT INTO users(username, full_name, password_hash, role, active, must_change_password, "
      "created_at) VALUES(?, ?, ?, ?, 1, ?, datetime('now'))",
      {"admin", "Administrateur", hash, "ADMIN", chosen->must_change_password ? 1 : 0});
  outcome.administrator_created = true;
  return outcome;
}

}  // namespace

std::optional<InitialPassword> initial_password_from_environment() {
  // qgetenv gives an empty array both for an unset variable and for one set to nothing, so the two
  // cases are handled alike.
  const QByteArray value = qgetenv(kInitialPasswordVariable);
  if (value.isEmpty()) return std::nullopt;
  return InitialPassword{QString::fromUtf8(value), true};
}

InitialPasswordProvider make_initial_password_provider(std::function<std::optional<QString>()> ask) {
  // The lambda owns `ask` and reads the environment when it is called, not when it is built. The
  // dialog is not opened if the variable gives a password.
  return [ask = std::move(ask)]() -> std::optional<InitialPassword> {
    if (auto env = initial_password_from_environment()) return env;
    if (!ask) return std::nullopt;
    std::optional<QString> typed = ask();
    if (!typed || typed->isEmpty()) return std::nullopt;
    return InitialPassword{*typed, false};
  };
}

SeedOutcome seed_defaults(const std::vector<TemplateSeed>& templates,
                          const InitialPasswordProvider& password) {
  const CoreClient db;
  seed_settings(db);
  seed_templates(db, templates);
  seed_template_services(db);
  seed_other_services(db);
  return seed_administrator(db, password);
}

StorageStatus initialize_storage(const std::vector<TemplateSeed>& templates,
                                 const InitialPasswordProvider& password) {
  // The tables must exist before seeding. If this call throws, no seeding is attempted.
  CoreClient().init_database();
  const SeedOutcome seeded = seed_defaults(templates, password);
  StorageStatus status;
  status.administrator_created = seeded.administrator_created;
  status.administrator_missing = seeded.administrator_missing;
  return status;
}

}  // namespace korindala::foundation
