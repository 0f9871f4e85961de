#pragma once

#include <QString>
#include <QStringList>

#include "foundation/components/record_list.h"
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

// Atteint success, Non atteint danger, any other value warning.
const foundation::Vocabulary& quorum_statuses();
// TENUE success, ANNULEE danger, any other value neutral.
const foundation::Vocabulary& meeting_statuses();
// The meeting form: its sixteen columns and the label of an "Autre" type.
const foundation::RecordSpec& meeting_spec();

// The register of meetings and their minutes, without widgets. matches() takes the query
// folded and trimmed: title, stored date, date as DD/MM/YYYY or location.
class MeetingStore : public ui::RecordList {
 public:
  // Every meeting, newest first; meetings without a date last. Throws CoreError.
  void load();

  static FormValues defaults() { return meeting_spec().defaults(); }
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

  // `attendees_count`, "—" when empty or 0.
  static QString attendees_text(const foundation::Row& row);
  static QString delete_question() { return QStringLiteral("Supprimer cette réunion et son procès-verbal ?"); }
  static QString saved_message() {
    return QStringLiteral("Enregistrement réussi. Vous pouvez continuer à modifier le procès-verbal.");
  }
};

}  // namespace korindala::activities
