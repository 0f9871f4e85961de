/*
 * Shows the census campaigns in a table and lets users with write access create, edit and close
 * them. The column callbacks read from store_ by row index, so the table displays whatever the
 * last reload() fetched. Creating and editing share open_form(), where a row that is not valid
 * means a new campaign. A successful save or a confirmed closing ends in reload(), which refreshes
 * both the list and its counters.
 */
#include "census/campaigns_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"
#include "foundation/formatting.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::census {

using foundation::Row;

namespace {

// "Recensement permanent": why the register stays open between campaigns.
QWidget* information_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("campaigns-information"));
  auto* row = new QHBoxLayout;
  row->setSpacing(14);
  auto* icon = new QLabel;
  ui::set_style_property(icon, "kind", QStringLiteral("stat-icon"));
  icon->setFixedSize(42, 42);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(ui::icon_pixmap(QStringLiteral("clipboard-list"), ui::theme::color(ui::theme::kRed), 22, 2.0));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = new QLabel(QStringLiteral("Recensement permanent"));
  ui::set_style_property(title, "kind", QStringLiteral("section-title"));
  auto* text = new QLabel(QStringLiteral(
      "Les ménages et habitants restent consultables entre deux campagnes. Une campagne permet d'organiser une "
      "opération de terrain et d'en conserver la trace."));
  text->setWordWrap(true);
  ui::set_style_property(text, "kind", QStringLiteral("section-description"));
  texts->addWidget(title);
  texts->addWidget(text);
  row->addLayout(texts, 1);
  card->body()->addLayout(row);
  return card;
}

// Builds the "start — end" text. A campaign with no end date shows "En cours" on the right,
// whatever its status.
QString period(const Row& c) {
  const QString end = c.blank("end_date") ? QStringLiteral("En cours") : foundation::format_date(c.text("end_date"));
  return foundation::format_date(c.text("start_date")) + QStringLiteral(" — ") + end;
}

}  // namespace

CampaignsScreen::CampaignsScreen(const foundation::SessionUser& user, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("campaigns"),
                        .title = QStringLiteral("Campagnes de recensement"),
                        .subtitle = QStringLiteral("Planification et suivi des opérations de mise à jour de la population."),
                        .new_label = QStringLiteral("Nouvelle campagne"),
                        .count_format = QString()},
                       parent) {
  search_box()->hide();
  column()->insertWidget(1, information_card());
  const foundation::RecordSpec& spec = campaign_spec();
  // The callbacks capture this and look the row up on each call, so they hold no campaign data
  // that a reload could leave stale.
  set_columns({
      ui::field_column(spec, "name", 0, [this](int r) {
        const Row c = store_.row(r);
        return ui::two_line_cell(c.text("name"), c.text("objective"), true);
      }),
      {QStringLiteral("Période"), 185, {}, [this](int r) { return ui::text_cell(period(store_.row(r))); }},
      ui::field_column(spec, "enumerator", 140),
      {QStringLiteral("Ménages ajoutés"), 145, {}, [this](int r) {
         return ui::text_cell(QString::number(store_.households_added(r)));
       }},
      {QStringLiteral("Habitants ajoutés"), 150, {}, [this](int r) {
         return ui::text_cell(QString::number(store_.residents_added(r)));
       }},
      ui::vocabulary_column(spec, "status", 135),
  });
  table()->set_empty_text(QStringLiteral("Aucune campagne enregistrée."));
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  // The last lambda is the action's condition and is false for a campaign already closed.
  // close_campaign() checks the same thing again, as it is public and can be called without the
  // button.
  ui::RowAction close = ui::row_action(
      QStringLiteral("circle-check"), QStringLiteral("Clôturer"), [this](int r) { close_campaign(r); }, false,
      [this](int r) { return !store_.is_closed(r); });
  close.success = true;
  add_write_action(close);
  // Runs last, once the columns, the empty text and the row actions are in place for the rows it
  // shows.
  reload();
}

// Rows are shown after the load step, so the count and the row text come from the same state of
// store_.
void CampaignsScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void CampaignsScreen::open_new() {
  if (can_write()) open_form(Row());
}

void CampaignsScreen::open_edit(int index) {
  if (can_write() && store_.has(index)) open_form(store_.row(index));
}

void CampaignsScreen::open_form(const Row& row) {
  // The id decides everything below: 0 selects the "new" title and the default values, and makes
  // save() create a record. Any other id edits that campaign.
  const qint64 id = row.valid() ? row.integer("id") : 0;
  open_record_form(
      campaign_spec(),
      {.name = QStringLiteral("campaign"),
       .title = id ? QStringLiteral("Modifier la campagne") : QStringLiteral("Nouvelle campagne")},
      id ? CampaignStore::form_values(row) : CampaignStore::defaults(),
      [id, user = user().id](const FormValues& values) { return CampaignStore::save(values, id, user); },
      [this] { reload(); });
}

void CampaignsScreen::close_campaign(int index) {
  // The order matters: has() must accept the index before is_closed() reads that row.
  if (!can_write() || !store_.has(index) || store_.is_closed(index)) return;
  const Row row = store_.row(index);
  // The action captures row by reference, so it has to run before run_confirmed() returns. The
  // list is reloaded only when that call reports true.
  if (run_confirmed(CampaignStore::close_question(row.text("name")), [&] { CampaignStore::close(row, user().id); }))
    reload();
}

}  // namespace korindala::census
