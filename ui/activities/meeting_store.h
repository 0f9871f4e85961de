#pragma once

#include <QString>
#include <QStringList>

#include "activities/listed_rows.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

// The usual kinds of meeting, in list order; any other type is stored as typed.
extern const QStringList kMeetingTypes;
inline const QString kOtherMeetingType = QStringLiteral("Autre");
// The form's own field for the label of an "Autre" type (not a column).
inline const QString kMeetingTypeLabel = QStringLiteral("meeting_type_label");

extern const foundation::Vocabulary kMeetingTypeChoices;  // the usual kinds and "Autre"
extern const foundation::Vocabulary kQuorumStatuses;      // Atteint success, Non atteint danger
extern const foundation::Vocabulary kMeetingStatuses;     // TENUE success, ANNULEE danger
// The meeting form: its sixteen columns and the label of an "Autre" type.
extern const foundation::RecordSpec kMeetingSpec;

// The register of meetings and their minutes, without widgets.
class MeetingStore {
 public:
  // Every meeting, newest first; meetings without a date last. Throws CoreError.
  void load();
  const ListedRows& list() const { return list_; }
  // `query` trimmed and lower-cased: title, stored date, date as DD/MM/YYYY or location.
  bool matches(int index, const QString& query) const { return list_.matches(index, query); }

  static FormValues defaults() { return kMeetingSpec.defaults(); }
  // The defaults overlaid by the row; a type outside the usual kinds shows as "Autre" with
  // the stored type as its label.
  static FormValues form_values(const foundation::Row& row);
  // The type a save stores: the label trimmed under "Autre", else the list's value.
  static QString type_of(const FormValues& values);

  // Validates (type label, then title), then updates meeting `id` (creates one when 0) with its
  // audit row. A failure's text comes back in the result; nothing is written then.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // Deletes the meeting with its minutes and writes its audit row. Throws CoreError.
  static void remove(const foundation::Row& row, qint64 user_id);

  // "{DD/MM/YYYY} {time}".
  static QString date_text(const foundation::Row& row);
  // `attendees_count`, "—" when empty or 0.
  static QString attendees_text(const foundation::Row& row);
  static QString delete_question() { return QStringLiteral("Supprimer cette réunion et son procès-verbal ?"); }
  static QString saved_message() {
    return QStringLiteral("Enregistrement réussi. Vous pouvez continuer à modifier le procès-verbal.");
  }
  static QString count_text(int n) { return activities::count_text(n, QStringLiteral("réunion")); }

 private:
  ListedRows list_;
};

}  // namespace korindala::activities
