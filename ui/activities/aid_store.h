#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"
#include "foundation/settings.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

// ACTIF success, the others neutral.
const foundation::Vocabulary& program_statuses();
const foundation::RecordSpec& program_spec();
// The attribution form; `program_id` and `resident_id` take their options from the store.
const foundation::RecordSpec& attribution_spec();

using Options = std::vector<std::pair<QString, QString>>;  // value, label

// Aid programmes and their attributions, without widgets.
class AidStore {
 public:
  // The programmes (newest first), the history of attributions (newest benefit date first,
  // newest attribution within a day, undated last) and the active residents. Throws CoreError.
  void load();
  const foundation::Rows& programs() const { return programs_; }
  const foundation::Rows& history() const { return history_; }
  const foundation::Rows& residents() const { return residents_; }

  // The active programmes, newest first, by name.
  Options program_options() const;
  // The active residents by name: "{full name} — {household code}".
  Options resident_options() const;
  // The household id of a listed resident ('' when none or unknown).
  QString household_of(const QString& resident_id) const;

  static FormValues program_defaults() { return program_spec().defaults(); }
  static FormValues program_values(const foundation::Row& row) { return program_spec().form_values(row); }
  // A new attribution: the newest active programme, the first resident and his household, today.
  FormValues attribution_defaults() const;

  // Validates, then updates programme `id` (creates one when 0) with its audit row.
  static SaveResult save_program(const FormValues& values, qint64 id, qint64 user_id);
  // Validates, then records the attribution with its audit row naming the resident; no
  // household is stored as NULL.
  static SaveResult save_attribution(const FormValues& values, qint64 user_id);
  // Deletes an attribution of the history and writes its audit row. Throws CoreError.
  static void remove_attribution(const foundation::Row& row, qint64 user_id);

  // The currency of amounts: the setting `default_currency`, "Ar" when empty.
  static QString currency(const foundation::SettingsMap& settings);
  // The amount with French grouping and the currency; "—" when empty or 0.
  static QString amount_text(const QString& amount, const QString& currency);
  // "{start} — {end}", "En cours" for an open end.
  static QString period_text(const foundation::Row& program);
  // The provider, "Organisme non renseigné" when empty.
  static QString provider_text(const foundation::Row& program);
  static QString delete_question() { return QStringLiteral("Supprimer cette attribution ?"); }

 private:
  foundation::Rows programs_;
  foundation::Rows history_;
  foundation::Rows residents_;
};

}  // namespace korindala::activities
