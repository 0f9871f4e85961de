/*
 * Fills a test database with the community life of a fokontany: aid programmes, meetings, agenda
 * events, incidents and infrastructures. Nearly every date is counted from today, so a record
 * stays past, current or upcoming whenever the tests run. Single records go through SampleData,
 * and the ids of those that tests may need are collected in the returned struct. The bulk agenda
 * generator works apart from this and sends one batch of statements through a CoreClient.
 */
#include "support/sample_activities.h"

#include <QDate>
#include <QStringList>

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::testing {
namespace {

// A negative offset lies in the past. The year-first, zero-padded form makes plain text comparison
// follow date order.
QString day(int offset) {
  return foundation::today_local().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

// Neighbouring literals join into one paragraph and only the commas separate entries. There are
// five, a number that sample_minutes repeats in its modulo, so adding or removing a paragraph
// means changing both.
const char* const kParagraphs[] = {
    "Le Président de séance ouvre la réunion à 9 heures 15 et remercie les habitants venus nombreux "
    "malgré la pluie. Il rappelle l’ordre du jour et l’objet de l’assemblée : la répartition des tâches "
    "pour l’entretien des canaux d’évacuation avant la saison cyclonique, le point sur la sécurité "
    "nocturne et la préparation de la campagne de recensement.",
    "Le chef de secteur 2 présente l’état des canaux : trois tronçons sont obstrués près du marché et "
    "derrière l’école primaire publique. Les habitants proposent de s’organiser par îlot, chaque ménage "
    "fournissant une personne le samedi matin. Le comité fournira les pelles et les brouettes.",
    "Sur la sécurité, le responsable du quartier mobile signale deux vols de volailles en un mois. "
    "L’assemblée rappelle l’obligation de déclarer au bureau du Fokontany toute personne hébergée plus "
    "de trois nuits, et la ronde de nuit est renforcée le vendredi et le samedi, de 22 heures à 4 heures.",
    "Pour le recensement, le secrétaire explique que les agents passeront dans chaque ménage munis de "
    "leur badge. Les chefs de ménage sont priés de préparer le livret de famille et les cartes "
    "d’identité nationales. Les questions posées portent sur les enfants nés depuis le dernier passage "
    "et sur les membres partis travailler en ville.",
    "Après échange, les décisions sont soumises au vote à main levée et adoptées à la majorité des "
    "présents. L’ordre du jour étant épuisé, la séance est levée à 11 heures 40.",
};

}  // namespace

// Cycles through the five paragraphs, one per line: 7 gives all five and then the first two again.
// Zero or a negative number gives an empty string.
QString sample_minutes(int paragraphs) {
  QStringList out;
  for (int i = 0; i < paragraphs; ++i) out << QString::fromUtf8(kParagraphs[i % 5]);
  return out.join(QChar('\n'));
}

// The residents must already be in the database, since their households are read back from it.
// Calling this twice inserts everything a second time.
SampleActivities add_sample_activities(SampleData& data, const std::vector<qint64>& residents) {
  SampleActivities s;
  // Runs from 200 days ago to 60 days ahead, so today falls inside its period.
  s.food_program = data.insert("aid_programs", {{"name", "Vatsy ho an’ny sahirana"},
                                                {"provider", "Croix-Rouge Malagasy"},
                                                {"aid_type", "Aide alimentaire"},
                                                {"start_date", day(-200)},
                                                {"end_date", day(60)},
                                                {"amount", 25000},
                                                {"status", "ACTIF"}});
  // The empty end date is what makes this programme open-ended; no amount is given either.
  s.school_program = data.insert("aid_programs", {{"name", "Kits scolaires 2026"},
                                                  {"provider", ""},
                                                  {"aid_type", "Scolarité"},
                                                  {"start_date", day(-40)},
                                                  {"end_date", ""},
                                                  {"status", "ACTIF"}});
  // Inserted last of the three although its dates are the earliest, so sorting by insertion and
  // sorting by start date give different orders.
  s.closed_program = data.insert("aid_programs", {{"name", "Secours cyclone Batsirai"},
                                                  {"provider", "BNGRC"},
                                                  {"aid_type", "Catastrophe"},
                                                  {"start_date", day(-400)},
                                                  {"end_date", day(-300)},
                                                  {"status", "CLOTURE"}});
  const char* const references[] = {"BON-0012", "BON-0013", "KIT-004", "BON-0020"};
  // One attribution per entry, for at most four, which is also the size of the references array. A
  // shorter list yields fewer rows and an empty one none.
  for (std::size_t i = 0; i < residents.size() && i < 4; ++i) {
    // The household comes from the resident's own row, so that the attribution agrees with it.
    const foundation::Row r = foundation::CoreClient()
                                  .query_rows("SELECT household_id FROM residents WHERE id=?", {residents[i]})
                                  .first();
    // Index 2 is the odd one out: it goes to the school programme as a kit worth 0, dated 18 days
    // ago and so after that programme's start 40 days ago. The others get rice worth 12500 from
    // the food programme. A resident without a household gets a null here, not 0 or an empty text.
    data.insert("aid_beneficiaries", {{"program_id", i == 2 ? s.school_program : s.food_program},
                                      {"resident_id", residents[i]},
                                      {"household_id", r.blank("household_id") ? QVariant() : QVariant(r.integer("household_id"))},
                                      {"benefit_date", day(-int(i) * 9)},
                                      {"quantity", i == 2 ? "1 kit" : "25 kg de riz"},
                                      {"amount", i == 2 ? 0 : 12500},
                                      {"reference", references[i]}});
  }

  // The figures agree with each other: 86 present out of 140 is about 61 %, hence the quorum
  // reached, and the convocation precedes the meeting by eight days. Ten paragraphs of minutes use
  // each sample paragraph twice, which gives a long text to lay out.
  s.general_assembly = data.insert("meetings", {{"meeting_type", "Assemblée générale"},
                                                {"title", "Entretien des canaux et sécurité du quartier"},
                                                {"meeting_date", day(-6)},
                                                {"start_time", "09:00"},
                                                {"location", "Bureau du Fokontany"},
                                                {"convocation_date", day(-14)},
                                                {"agenda", "1. Entretien des canaux\n2. Sécurité nocturne\n3. Recensement"},
                                                {"attendees_count", 86},
                                                {"eligible_count", 140},
                                                {"quorum_status", "Atteint"},
                                                {"minutes", sample_minutes(10)},
                                                {"decisions", "Travaux collectifs chaque samedi de novembre.\n"
                                                              "Ronde de nuit renforcée le week-end."},
                                                {"president", "RAKOTOARISOA Jean"},
                                                {"secretary", "RASOANIRINA Voahangy"},
                                                {"status", "TENUE"}});
  // Leaves out the number of eligible people, in keeping with a quorum that does not apply.
  data.insert("meetings", {{"meeting_type", "Réunion de sécurité"},
                           {"title", "Point mensuel avec le quartier mobile"},
                           {"meeting_date", day(-30)},
                           {"start_time", "15:00"},
                           {"location", "EPP Ambohitsoa"},
                           {"attendees_count", 12},
                           {"quorum_status", "Non applicable"},
                           {"status", "TENUE"}});
  // Lies ten days ahead, so it has neither attendance nor minutes yet.
  s.planned_meeting = data.insert("meetings", {{"meeting_type", "Fivoriana manokana"},
                                               {"title", "Préparation de la fête du Fokontany"},
                                               {"meeting_date", day(10)},
                                               {"start_time", "14:30"},
                                               {"location", "Terrain de sport"},
                                               {"quorum_status", "À vérifier"},
                                               {"status", "PLANIFIEE"}});
  // Here 5 present out of 11 is less than half, matching the quorum not reached and the postponed
  // status.
  data.insert("meetings", {{"meeting_type", "Réunion du comité"},
                           {"title", "Budget des travaux"},
                           {"meeting_date", day(-60)},
                           {"start_time", "10:00"},
                           {"location", "Bureau du Fokontany"},
                           {"attendees_count", 5},
                           {"eligible_count", 11},
                           {"quorum_status", "Non atteint"},
                           {"status", "REPORTEE"}});

  // Holds only the local date, without a time.
  const QString now = foundation::current_date_time().toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
  // The reminder is set for 00:01 today, so it is already due at any time of day from then on. A
  // test that fixes the clock at midnight exactly would find it still one minute ahead.
  s.due_event = data.insert("agenda_events", {{"title", "Remise des kits scolaires"},
                                              {"event_date", now},
                                              {"event_time", "00:01"},
                                              {"location", "Bureau du Fokontany"},
                                              {"description", "Apporter la liste des bénéficiaires signée"},
                                              {"next_reminder_at", now + "T00:01"},
                                              {"status", "ACTIF"}});
  // The reminder repeats the event's own date and time, joined by a T; being seven days ahead, it
  // is not due.
  s.future_event = data.insert("agenda_events", {{"title", "Visite du Chef District"},
                                                 {"event_date", day(7)},
                                                 {"event_time", "10:00"},
                                                 {"location", "Bureau du Fokontany"},
                                                 {"next_reminder_at", day(7) + "T10:00"},
                                                 {"status", "ACTIF"}});
  // Its reminder time has passed too, so only the status tells it apart from the due event.
  s.done_event = data.insert("agenda_events", {{"title", "Dépôt du rapport mensuel à la Commune"},
                                               {"event_date", day(-3)},
                                               {"event_time", "08:30"},
                                               {"location", "Commune"},
                                               {"next_reminder_at", day(-3) + "T08:30"},
                                               {"status", "TERMINE"}});

  // The three incidents differ in severity, status and age. Their ids are not returned, so a test
  // has to find them by content.
  data.insert("incidents", {{"incident_date", day(-2)},
                            {"incident_time", "23:40"},
                            {"category", "Vol"},
                            {"severity", "ELEVEE"},
                            {"location", "Lot II M 12, secteur 2"},
                            {"persons_involved", "RAKOTO Be (plaignant)"},
                            {"description", "Vol de six poules dans la cour pendant la nuit."},
                            {"actions_taken", "Ronde renforcée, plainte enregistrée."},
                            {"authority_notified", "Gendarmerie"},
                            {"reference", "PV-2026-031"},
                            {"status", "TRANSMIS"},
                            {"confidentiality", "NORMAL"}});
  data.insert("incidents", {{"incident_date", day(-9)},
                            {"incident_time", "14:00"},
                            {"category", "Trouble de voisinage"},
                            {"severity", "FAIBLE"},
                            {"location", "Ruelle du marché"},
                            {"persons_involved", "Deux familles voisines"},
                            {"description", "Dispute sur une limite de terrain, réglée à l’amiable."},
                            {"status", "CLOS"},
                            {"confidentiality", "NORMAL"}});
  // The only incident marked confidential, and the only one with no time, which exercises the
  // display of a missing value.
  data.insert("incidents", {{"incident_date", day(-20)},
                            {"category", "Incendie"},
                            {"severity", "CRITIQUE"},
                            {"location", "Secteur 4"},
                            {"description", "Incendie d’une case en falafa, deux familles sans abri."},
                            {"status", "EN_SUIVI"},
                            {"confidentiality", "CONFIDENTIEL"}});

  // Each row names just the columns it fills, and the rest are left to the database. The five rows
  // carry five different conditions, so a filter on any one of them finds a single row of this
  // set.
  const std::vector<SampleData::Columns> infrastructures = {
      {{"name", "EPP Ambohitsoa"}, {"category", "École"}, {"owner", "Public"}, {"location", "Secteur 1"},
       {"condition_status", "MOYEN"}, {"capacity", "6 salles, 420 élèves"}, {"manager", "RANDRIA Hanta"},
       {"phone", "034 12 345 67"}, {"last_inspection_date", day(-90)}},
      {{"name", "Borne-fontaine du marché"}, {"category", "Borne-fontaine"}, {"owner", "Communal"},
       {"location", "Place du marché"}, {"condition_status", "MAUVAIS"}, {"needs", "Robinet à changer"}},
      {{"name", "Canal d’évacuation nord"}, {"category", "Assainissement"}, {"owner", "Communautaire"},
       {"condition_status", "EN_TRAVAUX"}, {"manager", "Comité de quartier"}},
      {{"name", "Bureau du Fokontany"}, {"category", "Bureau administratif"}, {"owner", "Public"},
       {"condition_status", "BON"}, {"water_access", "Oui"}, {"electricity_access", "JIRAMA"},
       {"last_inspection_date", day(-15)}},
      {{"name", "Pont de la rizière"}, {"category", "Pont"}, {"owner", "Public"}, {"condition_status", "CRITIQUE"},
       {"needs", "Deux madriers cassés, passage interdit aux charrettes"}},
  };
  for (const SampleData::Columns& columns : infrastructures) data.insert("infrastructures", columns);
  return s;
}

// Builds every row in memory and sends them together, which spares a round trip per event. The
// count must not be negative, because the cast in reserve would turn it into an enormous size.
void add_many_agenda_events(int count) {
  std::vector<foundation::BatchStatement> batch;
  batch.reserve(std::size_t(count));
  const QDate today = foundation::today_local();
  const QDate first = today.addDays(-365);
  for (int i = 0; i < count; ++i) {
    // Walks through 730 consecutive days and then starts over: 0 is 365 days ago, 365 is today,
    // 729 is 364 days ahead, and 730 is back on the first day.
    const QDate d = first.addDays(i % 730);
    const QString date = d.toString(QStringLiteral("yyyy-MM-dd"));
    // Hours stay between 08 and 17 and minutes below 60, so every time is valid. For 13 the hour
    // is 8 + 3 and the minute 91 % 60, giving 11:31. The padding to two digits keeps the text
    // sortable.
    const QString time = QStringLiteral("%1:%2").arg(8 + i % 10, 2, 10, QChar('0')).arg((i * 7) % 60, 2, 10, QChar('0'));
    // The seven bound values follow the column order, and the two timestamps are computed by
    // SQLite in UTC. Events dated today count as done even if their hour is still to come; the
    // waiting ones start tomorrow, so none of them is due today.
    batch.push_back({"INSERT INTO agenda_events(title,event_date,event_time,location,description,next_reminder_at,"
                     "status,created_at,updated_at) VALUES(?,?,?,?,?,?,?,datetime('now'),datetime('now'))",
                     {QStringLiteral("Rendez-vous %1").arg(i), date, time, QStringLiteral("Bureau du Fokontany"),
                      QStringLiteral("Détails du rendez-vous %1").arg(i), date + QChar('T') + time,
                      QString::fromLatin1(d <= today ? "TERMINE" : "ACTIF")}});
  }
  foundation::CoreClient().execute_batch(batch);
}

}  // namespace korindala::testing
