/*
 * Builds and writes the journal's rows and turns their stored codes into French labels. The two
 * statement builders return SQL with its parameters for the caller's own batch, so that row and
 * change succeed or fail together; write_audit() and write_restore_audit() run their statement at
 * once and turn a failure into a diagnostic warning. The SQL comes from
 * core::journal_insert_sql(), whose placeholders the parameters must match in number and order.
 */
#include "foundation/audit.h"

#include <QFileInfo>

#include "core/journal_chain.h"
#include "foundation/diagnostic_log.h"

namespace korindala::foundation {
namespace {

// The five values go in the order of the insert's placeholders: user, action, entity, entity id,
// details. sealed_journal_statement() appends a sixth, so anything added here would shift it.
Params journal_params(const JournalRow& row) {
  return {row.user_id == 0 ? Param(nullptr) : Param(row.user_id), row.action, row.entity,
          row.entity_id.isNull() ? QString(QLatin1String("")) : row.entity_id, row.details};
}

}  // namespace

BatchStatement journal_statement(const JournalRow& row) {
  static const std::string sql = core::journal_insert_sql();
  return {sql, journal_params(row)};
}

// The SQL is built on each call because it varies with the table, the snapshot and the way the
// record is named, whereas journal_statement() has one fixed text to keep.
BatchStatement sealed_journal_statement(const JournalRow& row, SealedRecord table, qint64 record_id, bool snapshot) {
  const core::SealedTable& t =
      table == SealedRecord::CashEntry ? core::sealed_cash_entries() : core::sealed_cash_closings();
  Params params = journal_params(row);
  // This test and the one choosing the placeholder below must agree: record_id 42 gives "?" and a
  // sixth parameter, 0 gives last_insert_rowid() and five. With 0, no other insert may come
  // between the record's and this one.
  if (record_id > 0) params.emplace_back(record_id);
  return {core::journal_insert_sql(
              {.record_id = record_id > 0 ? "?" : "last_insert_rowid()", .sealed = &t, .snapshot = snapshot}),
          std::move(params)};
}

void write_audit(qint64 user_id, const QString& action, const QString& entity,
                 const QString& entity_id, const QString& details) noexcept {
  // The function is noexcept, so an exception leaving it would end the program; the second handler
  // is there for what does not derive from std::exception.
  try {
    const BatchStatement s = journal_statement({user_id, action, entity, entity_id, details});
    CoreClient().execute_sql(s.sql, s.params);
  } catch (const std::exception& e) {
    log_warning(QStringLiteral("Journal non enregistré"), QString::fromUtf8(e.what()));
  } catch (...) {
    log_warning(QStringLiteral("Journal non enregistré"));
  }
}

void write_audit(qint64 user_id, const QString& action, const QString& entity, qint64 entity_id,
                 const QString& details) noexcept {
  write_audit(user_id, action, entity, QString::number(entity_id), details);
}

const std::vector<JournalAction>& journal_actions() {
  // Built on the first call and kept, so the returned reference stays valid for callers that hold
  // it.
  static const std::vector<JournalAction> actions = {
      {QStringLiteral("CREATION"), QStringLiteral("Création")},
      {QStringLiteral("MODIFICATION"), QStringLiteral("Modification")},
      {QStringLiteral("SUPPRESSION"), QStringLiteral("Suppression")},
      {QStringLiteral("ARCHIVAGE"), QStringLiteral("Archivage")},
      {QStringLiteral("DEPART"), QStringLiteral("Départ")},
      {QStringLiteral("CLOTURE"), QStringLiteral("Clôture")},
      {QStringLiteral("DELIVRANCE"), QStringLiteral("Délivrance")},
      {QStringLiteral("REIMPRESSION"), QStringLiteral("Réimpression")},
      {QStringLiteral("ANNULATION"), QStringLiteral("Annulation")},
      {QStringLiteral("ENCAISSEMENT"), QStringLiteral("Encaissement")},
      {QStringLiteral("ATTRIBUTION"), QStringLiteral("Attribution")},
      {kRestoreAction, QStringLiteral("Restauration")},
      {kCounterEntryAction, QStringLiteral("Contre-écriture")},
      {kChainAction, QStringLiteral("Chaînage du journal")},
      {QStringLiteral("IMPORT"), QStringLiteral("Import")},
  };
  return actions;
}

namespace {
// The French word of a stored code in one of the journal's vocabularies; an unknown code as it is.
QString label_in(const std::vector<JournalAction>& words, const QString& code) {
  for (const JournalAction& w : words)
    if (w.code == code) return w.label;
  return code;
}
}  // namespace

QString journal_action_label(const QString& code) { return label_in(journal_actions(), code); }

QString journal_entity_label(const QString& code) {
  // JournalAction serves here as a plain pair of code and label.
  static const std::vector<JournalAction> entities = {
      {QStringLiteral("MENAGE"), QStringLiteral("Ménage")},
      {QStringLiteral("HABITANT"), QStringLiteral("Habitant")},
      {QStringLiteral("MOUVEMENT"), QStringLiteral("Mouvement")},
      {QStringLiteral("CAMPAGNE_RECENSEMENT"), QStringLiteral("Campagne de recensement")},
      {QStringLiteral("MODELE_DOCUMENT"), QStringLiteral("Modèle de document")},
      {QStringLiteral("DOCUMENT"), QStringLiteral("Document")},
      {QStringLiteral("CAISSE"), QStringLiteral("Caisse")},
      {QStringLiteral("TARIF_SERVICE"), QStringLiteral("Tarif de service")},
      {QStringLiteral("PROGRAMME_AIDE"), QStringLiteral("Programme d’aide")},
      {QStringLiteral("AIDE_SOCIALE"), QStringLiteral("Aide sociale")},
      {QStringLiteral("REUNION"), QStringLiteral("Réunion")},
      {QStringLiteral("AGENDA"), QStringLiteral("Agenda")},
      {QStringLiteral("INCIDENT"), QStringLiteral("Incident")},
      {QStringLiteral("INFRASTRUCTURE"), QStringLiteral("Infrastructure")},
      {QStringLiteral("UTILISATEUR"), QStringLiteral("Utilisateur")},
      {QStringLiteral("PARAMETRES"), QStringLiteral("Paramètres")},
      {QStringLiteral("BASE"), QStringLiteral("Base de données")},
  };
  return label_in(entities, code);
}

void write_restore_audit(const SessionUser* user, const QString& source, const QString& kept) noexcept {
  try {
    const QString who = user ? QStringLiteral("%1 (%2)").arg(user->full_name, user->username)
                             : QStringLiteral("un utilisateur non connecté");
    const QString kept_text = kept.isEmpty()
                                  ? QStringLiteral("la base remplacée était vide")
                                  : QStringLiteral("la base remplacée est conservée dans « %1 »").arg(QFileInfo(kept).fileName());
    // The account is looked up by id and identifier together: if the restored register gives id 3
    // to another username, the subquery yields NULL instead of naming the wrong person, and the
    // details text still says who restored. It takes two placeholders where the usual insert takes
    // one, hence the extra leading parameter.
    static const std::string sql = core::journal_insert_sql({.user = "(SELECT id FROM users WHERE id=? AND username=?)"});
    CoreClient().execute_sql(
        sql, {user ? user->id : 0, user ? user->username : QString(), kRestoreAction, QStringLiteral("BASE"),
              QFileInfo(source).fileName(), QStringLiteral("Sauvegarde « %1 » restaurée par %2 ; %3.").arg(source, who, kept_text)});
  } catch (const std::exception& e) {
    log_warning(QStringLiteral("Journal non enregistré"), QString::fromUtf8(e.what()));
  }
}

}  // namespace korindala::foundation
