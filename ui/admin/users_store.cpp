/*
 * Reads the accounts and the journal, and checks and stores changes to an account. One field
 * table, built by make_spec(), gives both the columns of the SQL and the order of the bound
 * values. UsersStore::save() runs the checks that need no database, then the one that protects the
 * last administrator, then an insert or a batch of updates, then the audit row. The first check
 * that fails returns its message before anything is written.
 */
#include "admin/users_store.h"

#include "foundation/audit.h"
#include "foundation/passwords.h"
#include "foundation/shell/login.h"

namespace korindala::admin {
namespace {

using foundation::CoreClient;
using foundation::FieldKind;

// Names its columns so that the password hash is not read with the accounts.
const char* const kAccountsSql =
    "SELECT id,username,full_name,role,active,must_change_password,created_at,last_login_at FROM users "
    "ORDER BY full_name";
// The LEFT JOIN keeps entries whose user_id matches no account; their user_name is then null.
// Descending ids put the newest entries first, and the limit applies after that order.
const char* const kJournalSql =
    "SELECT a.*,u.full_name user_name FROM audit_logs a LEFT JOIN users u ON u.id=a.user_id "
    "ORDER BY a.id DESC LIMIT 300";

const foundation::Vocabulary& change_password_choice() {
  static const foundation::Vocabulary v{{"1", "Oui, à la prochaine connexion"}, {"0", "Non"}};
  return v;
}

foundation::RecordSpec make_spec(const QString& password_label) {
  using namespace user_messages;
  // The password is marked as not stored because it has no column of its own: save() writes its
  // hash to password_hash separately. Only its label differs between creating and editing.
  return foundation::RecordSpec("users", {{{}, {}, 2, {
      {.column = "full_name", .label = "Nom complet", .required = true, .required_message = kRequired},
      {.column = "username", .label = "Identifiant", .required = true, .required_message = kRequired},
      {.column = "role", .label = "Rôle", .kind = FieldKind::Select, .vocabulary = &user_roles(),
       .default_value = "AGENT"},
      {.column = "active", .label = "Compte actif", .kind = FieldKind::Select, .vocabulary = &account_active(),
       .default_value = "1"},
      {.column = "password", .label = password_label, .kind = FieldKind::Password, .span = 2, .stored = false},
      {.column = "must_change_password", .label = "Demander un changement de mot de passe",
       .kind = FieldKind::Select, .vocabulary = &change_password_choice(), .default_value = "1", .span = 2},
  }}});
}

// Only "0", with or without spaces around it, gives 0. An absent or empty value gives 1, so a
// missing `active` means active and a missing `must_change_password` asks for the change.
int flag(const FormValues& values, const char* column) {
  return values.value(QLatin1String(column)).trimmed() == QLatin1String("0") ? 0 : 1;
}

// The whole-form parameters in the field table's column order, flags as numbers.
foundation::Params account_params(const foundation::RecordSpec& spec, const FormValues& values) {
  foundation::Params params;
  // Follows the spec's own column list, so the values line up with the placeholders of its SQL.
  // Callers append their extra values after these.
  for (const QString& column : spec.stored_columns()) {
    if (column == QLatin1String("active") || column == QLatin1String("must_change_password"))
      params.emplace_back(flag(values, column.toLatin1().constData()));
    else
      params.emplace_back(values.value(column));
  }
  return params;
}

// True when saving `role`/`active` on account `id` would leave no active administrator.
bool removes_last_administrator(qint64 id, const QString& role, int active) {
  // An account that stays an active administrator cannot lower their number, so the query is
  // skipped.
  if (role == QLatin1String("ADMIN") && active == 1) return false;
  // The id is bound twice, once per placeholder. The outer SELECT has no FROM, so it gives exactly
  // one row and first() has one to take.
  const foundation::Row row =
      CoreClient()
          .query_rows("SELECT (SELECT role='ADMIN' AND active=1 FROM users WHERE id=?) AS was_admin, "
                      "(SELECT COUNT(*) FROM users WHERE role='ADMIN' AND active=1 AND id<>?) AS others",
                      {id, id})
          .first();
  // If account 3 is the only active administrator, was_admin is 1 and others is 0, so removing its
  // role or its activity is refused. With a second one, others is 1 and the change may go on.
  return row.integer("was_admin") == 1 && row.integer("others") == 0;
}

// Recognises a duplicate by the word UNIQUE in the core's text, in capitals; an error worded
// otherwise reaches the user as it is.
QString save_failure(const foundation::CoreError& e) {
  return e.text().contains(QLatin1String("UNIQUE")) ? user_messages::kDuplicate : e.text();
}

}  // namespace

// The keys are what the role column holds, and save() refuses a role that is not among them.
const foundation::Vocabulary& user_roles() {
  static const foundation::Vocabulary v{{"ADMIN", "Administrateur", "red"},
                                        {"SECRETAIRE", "Secrétaire", "yellow"},
                                        {"AGENT", "Agent recenseur", "yellow"},
                                        {"LECTURE", "Lecture seule", "neutral"}};
  return v;
}

const foundation::Vocabulary& account_active() {
  static const foundation::Vocabulary v{{"1", "Oui", "success"}, {"0", "Non", "danger"}};
  return v;
}

const foundation::RecordSpec& user_spec(bool editing) {
  static const foundation::RecordSpec create = make_spec(QStringLiteral("Mot de passe"));
  static const foundation::RecordSpec edit = make_spec(QStringLiteral("Nouveau mot de passe (laisser vide pour conserver)"));
  return editing ? edit : create;
}

void UsersStore::load() {
  const CoreClient core;
  accounts_ = core.query_rows(kAccountsSql);
  journal_ = core.query_rows(kJournalSql);
}

// Gives the position in the list last read by load(), or -1 when the id is not there. A position
// found before a reload may point to another account afterwards.
int UsersStore::index_of(qint64 id) const {
  const int column = accounts_.column("id");
  for (std::size_t i = 0; i < accounts_.size(); ++i)
    if (accounts_[i].integer_at(column) == id) return int(i);
  return -1;
}

FormValues UsersStore::form_values(const foundation::Row& account) {
  FormValues values = user_spec(true).form_values(account);
  // The field starts empty when editing, which save() reads as keeping the current password.
  values[QStringLiteral("password")] = QString();
  // Written as digits because the Select fields look for the keys "1" and "0".
  values[QStringLiteral("active")] = QString::number(account.integer("active"));
  values[QStringLiteral("must_change_password")] = QString::number(account.integer("must_change_password"));
  return values;
}

SaveResult UsersStore::save(const FormValues& typed, qint64 id, const foundation::SessionUser& actor) const {
  using namespace user_messages;
  // Tested here too, so the rule does not depend on the screen that calls.
  if (!actor.is_admin()) return {kAdministratorsOnly};
  FormValues values = typed;
  // The login trims what is typed: an identifier saved with a space could never log in.
  for (const char* column : {"username", "full_name"})
    values[QLatin1String(column)] = values.value(QLatin1String(column)).trimmed();
  if (values.value(QStringLiteral("username")).isEmpty() || values.value(QStringLiteral("full_name")).isEmpty())
    return {kRequired};
  const QString password = values.value(QStringLiteral("password"));
  // A creation counts as a new password even when the field is empty, so it fails the length test
  // below; an edit with an empty field skips that test and keeps the old hash.
  const bool new_password = id == 0 || !password.isEmpty();
  // Counts Unicode code points, not UTF-16 units: an emoji outside the basic plane counts as 1,
  // where size() on the QString would give 2. The password is not trimmed, so spaces count.
  if (new_password && password.toUcs4().size() < ui::kMinimumPasswordLength) return {kPasswordTooShort};
  const QString role = values.value(QStringLiteral("role"));
  if (!user_roles().contains(role)) return {QStringLiteral("Rôle inconnu : %1").arg(role)};

  const foundation::RecordSpec& spec = user_spec(id != 0);
  const QString username = values.value(QStringLiteral("username"));
  try {
    // Inside the try because the check queries the database and may throw. A creation skips it, as
    // it takes no administrator away.
    if (id != 0 && removes_last_administrator(id, role, flag(values, "active"))) return {kLastAdministrator};
    foundation::Params params = account_params(spec, values);
    if (id == 0) {
      // Added last to fill the "?" of the extra column password_hash; created_at is computed in
      // the SQL and takes no value.
      params.emplace_back(foundation::hash_password(password));
      const qint64 created =
          CoreClient().insert_row(spec.insert_sql(QStringLiteral("password_hash, created_at"),
                                                  QStringLiteral("?, datetime('now')")),
                                  params);
      foundation::write_audit(actor.id, QStringLiteral("CREATION"), QStringLiteral("UTILISATEUR"), QString(), username);
      return {QString(), QString(), created};
    }
    foundation::WriteBatch batch;
    // The id follows the column values because it fills the placeholder of the WHERE clause, the
    // last one in the statement.
    params.emplace_back(id);
    // Must come before the password statement: this one writes must_change_password from the form,
    // and the next sets it to 0. In the other order a "1" left in the form would win.
    batch.add(spec.update_sql(), params);
    // A new password clears the forced change, whatever the form said.
    if (new_password)
      batch.add("UPDATE users SET password_hash=?,must_change_password=0 WHERE id=?",
                {foundation::hash_password(password), id});
    batch.commit();
  } catch (const foundation::CoreError& e) {
    return {save_failure(e)};
  }
  // Comes after the try, whose catch returns, so a batch that fails with a CoreError leaves no
  // entry for a change that was not made.
  foundation::write_audit(actor.id, QStringLiteral("MODIFICATION"), QStringLiteral("UTILISATEUR"), id, username);
  return {QString(), QString(), id};
}

}  // namespace korindala::admin
