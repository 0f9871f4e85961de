#include "activities/meeting_store.h"

#include "activities/record_writes.h"
#include "foundation/formatting.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

const QStringList kMeetingTypes = {"Assemblée générale", "Réunion du comité", "Réunion de sécurité",
                                   "Réunion communautaire", "Concertation développement"};

const Vocabulary kMeetingTypeChoices = Vocabulary::plain(QStringList(kMeetingTypes) << kOtherMeetingType);

const Vocabulary kQuorumStatuses{{"À vérifier", "À vérifier", "warning"},
                                 {"Atteint", "Atteint", "success"},
                                 {"Non atteint", "Non atteint", "danger"},
                                 {"Non applicable", "Non applicable", "warning"}};

const Vocabulary kMeetingStatuses{{"PLANIFIEE", "PLANIFIEE", "neutral"},
                                  {"TENUE", "TENUE", "success"},
                                  {"REPORTEE", "REPORTEE", "neutral"},
                                  {"ANNULEE", "ANNULEE", "danger"}};

const foundation::RecordSpec kMeetingSpec(
    "meetings",
    {{{}, {}, 4, {
          {.column = "meeting_type", .label = "Type", .kind = FieldKind::Select, .vocabulary = &kMeetingTypeChoices,
           .default_value = "Assemblée générale"},
          {.column = "meeting_type_label", .label = "Libellé du type", .required = true,
           .placeholder = "Ex. Fivoriana manokana", .stored = false},
          {.column = "title", .label = "Objet / titre", .span = 2, .required = true},
          {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &kMeetingStatuses,
           .default_value = "PLANIFIEE"},
          {.column = "meeting_date", .label = "Date", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault},
          {.column = "start_time", .label = "Heure", .kind = FieldKind::Time, .default_value = "09:00"},
          {.column = "convocation_date", .label = "Date de convocation", .kind = FieldKind::Date},
          {.column = "location", .label = "Lieu", .default_value = "Bureau du Fokontany"},
          {.column = "president", .label = "Président de séance"},
          {.column = "secretary", .label = "Secrétaire de séance"},
          {.column = "attendees_count", .label = "Nombre de présents", .kind = FieldKind::Number},
          {.column = "eligible_count", .label = "Membres concernés", .kind = FieldKind::Number},
          {.column = "quorum_status", .label = "Quorum", .kind = FieldKind::Select, .vocabulary = &kQuorumStatuses,
           .default_value = "À vérifier"},
          {.column = "agenda", .label = "Ordre du jour", .kind = FieldKind::TextArea, .span = 4, .rows = 3},
          {.column = "minutes", .label = "Procès-verbal / résumé des débats", .kind = FieldKind::TextArea,
           .span = 4, .rows = 10},
          {.column = "decisions", .label = "Décisions prises", .kind = FieldKind::TextArea, .span = 4, .rows = 5},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 4, .rows = 2},
      }}});

void MeetingStore::load() {
  list_.load("SELECT * FROM meetings ORDER BY meeting_date DESC,start_time DESC,id DESC",
             [](const foundation::Row& r) {
               const QString date = r.text("meeting_date");
               return QStringList{r.text("title"), date, foundation::format_date(date), r.text("location")};
             });
}

FormValues MeetingStore::form_values(const foundation::Row& row) {
  FormValues v = kMeetingSpec.form_values(row);
  const QString stored = v.value(QStringLiteral("meeting_type"));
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
  return chosen == kOtherMeetingType ? values.value(kMeetingTypeLabel).trimmed() : chosen;
}

SaveResult MeetingStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  const QString type = type_of(values);
  if (type.isEmpty()) return refused(QStringLiteral("Saisissez le libellé du type de réunion."));
  const QString title = values.value(QStringLiteral("title"));
  if (title.trimmed().isEmpty()) return refused(QStringLiteral("Le titre est obligatoire."));
  FormValues record = values;
  record[QStringLiteral("meeting_type")] = type;
  return write_record(kMeetingSpec, record, id, user_id, QStringLiteral("REUNION"), title);
}

void MeetingStore::remove(const foundation::Row& row, qint64 user_id) {
  delete_record(kMeetingSpec, row.integer("id"), user_id, QStringLiteral("REUNION"), row.text("title"));
}

QString MeetingStore::date_text(const foundation::Row& row) {
  return foundation::format_date(row.text("meeting_date")) + QChar(' ') + row.text("start_time");
}

QString MeetingStore::attendees_text(const foundation::Row& row) {
  return row.integer("attendees_count") == 0 ? QStringLiteral("—") : row.text("attendees_count");
}

}  // namespace korindala::activities
