/*
 * Describes a meeting as one spec for form, validation and storage, and converts between the
 * single stored type and the two form fields that express it. form_values() splits a stored type
 * into a list choice and a free label; type_of() joins them again, and save() applies it before
 * the record is checked. load() supplies the list with its search texts, and saving and deletion
 * both identify the meeting by its title in the audit description.
 */
#include "activities/meeting_store.h"

#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

// These texts are stored as they stand. form_values() takes a stored type missing from this list
// for a free label, so removing or respelling an entry moves existing meetings of that type under
// "Autre".
const QStringList kMeetingTypes = {"Assemblée générale", "Réunion du comité", "Réunion de sécurité",
                                   "Réunion communautaire", "Concertation développement"};

namespace {

const Vocabulary& type_choices() {
  // "Autre" is added to a copy. kMeetingTypes itself must stay without it, or form_values() would
  // drop the label of a meeting whose stored type is "Autre".
  static const Vocabulary v = Vocabulary::plain(QStringList(kMeetingTypes) << kOtherMeetingType);
  return v;
}

foundation::RecordWrite meeting_write(const QString& title) { return {.entity = QStringLiteral("REUNION"), .details = title}; }

}  // namespace

const Vocabulary& quorum_statuses() {
  // Code and label are the same text, so rewording a code here leaves records already stored
  // outside the vocabulary, with the fallback tone.
  static const Vocabulary v({{"À vérifier", "À vérifier", "warning"},
                             {"Atteint", "Atteint", "success"},
                             {"Non atteint", "Non atteint", "danger"},
                             {"Non applicable", "Non applicable", "warning"}},
                            QStringLiteral("warning"));
  return v;
}

const Vocabulary& meeting_statuses() {
  static const Vocabulary v{{"PLANIFIEE", "Planifiée", "neutral"},
                            {"TENUE", "Tenue", "success"},
                            {"REPORTEE", "Reportée", "neutral"},
                            {"ANNULEE", "Annulée", "danger"}};
  return v;
}

const foundation::RecordSpec& meeting_spec() {
  // Field order counts in validation: with label and title both empty, the label is reported
  // first. The label has stored = false, since its text reaches the table through meeting_type.
  static const foundation::RecordSpec spec(
      "meetings",
      {{.columns = 4,
        .fields = {
            {.column = "meeting_type", .label = "Type", .kind = FieldKind::Select, .vocabulary = &type_choices(),
             .default_value = "Assemblée générale"},
            // Checked against the type a save stores (the label under "Autre").
            {.column = "meeting_type_label", .label = "Libellé du type", .required = true,
             .placeholder = "Ex. Fivoriana manokana", .stored = false,
             .required_message = "Saisissez le libellé du type de réunion."},
            {.column = "title", .label = "Objet / titre", .span = 2, .required = true,
             .required_message = "Le titre est obligatoire.", .detail_label = "Objet"},
            {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &meeting_statuses(),
             .default_value = "PLANIFIEE"},
            {.column = "meeting_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "start_time", .label = "Heure", .kind = FieldKind::Time, .default_value = "09:00"},
            {.column = "convocation_date", .label = "Date de convocation", .kind = FieldKind::Date},
            {.column = "location", .label = "Lieu", .default_value = "Bureau du Fokontany"},
            {.column = "president", .label = "Président de séance"},
            {.column = "secretary", .label = "Secrétaire de séance"},
            {.column = "attendees_count", .label = "Nombre de présents", .kind = FieldKind::Number,
             .detail_label = "Présents"},
            {.column = "eligible_count", .label = "Membres concernés", .kind = FieldKind::Number},
            {.column = "quorum_status", .label = "Quorum", .kind = FieldKind::Select,
             .vocabulary = &quorum_statuses(), .default_value = "À vérifier"},
            {.column = "agenda", .label = "Ordre du jour", .kind = FieldKind::TextArea, .span = 4, .rows = 3},
            {.column = "minutes", .label = "Procès-verbal / résumé des débats", .kind = FieldKind::TextArea,
             .span = 4, .rows = 10},
            {.column = "decisions", .label = "Décisions prises", .kind = FieldKind::TextArea, .span = 4, .rows = 5},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 4, .rows = 2},
        }}});
  return spec;
}

void MeetingStore::load() {
  // SQLite ranks null and empty text lowest, so descending order sends undated meetings to the
  // end. On one date the later start comes first, and at equal times the higher id.
  RecordList::load("SELECT * FROM meetings ORDER BY meeting_date DESC,start_time DESC,id DESC",
             [](const foundation::Row& r) {
               const QString date = r.text("meeting_date");
               // The date is given twice, as stored and formatted, so that a query such as
               // "03/05/" also finds its meeting.
               return QStringList{r.text("title"), date, foundation::format_date(date), r.text("location")};
             });
}

FormValues MeetingStore::form_values(const foundation::Row& row) {
  FormValues v = meeting_spec().form_values(row);
  const QString stored = v.value(QStringLiteral("meeting_type"));
  // The comparison is exact, case included: "Réunion du comité" stays a list choice with an empty
  // label, while "réunion du comité" becomes "Autre" with that text as its label.
  if (kMeetingTypes.contains(stored)) {
    v[kMeetingTypeLabel] = QString();
  } else {
    v[QStringLiteral("meeting_type")] = kOtherMeetingType;
    v[kMeetingTypeLabel] = stored;
  }
  return v;
}

QString MeetingStore::type_of(const FormValues& values) {
  const QString chosen = values.value(QStringLiteral("meeting_type"));
  // Only the free label is trimmed. A label made of spaces gives an empty type, which save() then
  // refuses.
  return chosen == kOtherMeetingType ? values.value(kMeetingTypeLabel).trimmed() : chosen;
}

SaveResult MeetingStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  // The record stores the type; its label field is checked against that type.
  FormValues record = values;
  // Both fields receive the resolved type. For "Réunion du comité" the label would otherwise be
  // empty and fail its required check; for "Autre" without a label both become empty, and the
  // label's own message is returned.
  record[QStringLiteral("meeting_type")] = record[kMeetingTypeLabel] = type_of(values);
  // The audit title is the submitted one, so a retitled meeting is logged under its new title.
  return foundation::save_record(meeting_spec(), record, id, user_id, meeting_write(values.value(QStringLiteral("title"))));
}

void MeetingStore::remove(const foundation::Row& row, qint64 user_id) {
  // The minutes are a column of the meeting, so deleting this one record removes them too.
  foundation::delete_record(meeting_spec(), row.integer("id"), user_id, meeting_write(row.text("title")));
}

QString MeetingStore::attendees_text(const foundation::Row& row) {
  // An empty count reads as 0 through integer(), so one test covers both cases; 12 is shown as
  // "12".
  return row.integer("attendees_count") == 0 ? QStringLiteral("—") : row.text("attendees_count");
}

}  // namespace korindala::activities
