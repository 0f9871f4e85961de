/*
 * Draws the shared interface components on bare windows, without the application shell, and saves
 * them as pictures. One sheet shows buttons, badges, statistic cards, messages and states; the
 * other shows a filled table above an empty one, at two widths. Both start from the same padded
 * background, fill its vertical layout, show the window, save it and delete it. The table rows
 * come from a constant array that the column functions index by row number, so the array and the
 * row count must agree.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "screenshots/shots.h"

namespace korindala::screenshots {
namespace {

// Fills the window with a padded background and returns it. The window must already have a layout,
// as those from `make_window` do. The returned widget has a QVBoxLayout, and both sheets cast to
// that type.
QWidget* page(QWidget* window) {
  auto* background = new QWidget;
  ui::set_style_property(background, "kind", QStringLiteral("page-background"));
  // A plain QWidget does not paint a styled background in every case; this attribute asks for it,
  // so the `kind` set above can show.
  background->setAttribute(Qt::WA_StyledBackground);
  window->layout()->addWidget(background);
  auto* layout = new QVBoxLayout(background);
  layout->setContentsMargins(28, 24, 28, 28);
  layout->setSpacing(18);
  return background;
}

void buttons_and_badges(Shots& shots) {
  QWidget* window = make_window(1440, 1000);
  QWidget* p = page(window);
  // The cast is unchecked and holds because `page` installs a QVBoxLayout. Another layout type
  // there would make this undefined behaviour.
  auto* layout = static_cast<QVBoxLayout*>(p->layout());
  layout->addWidget(new ui::PageHeader(QStringLiteral("Composants"),
                                       QStringLiteral("Boutons, badges, cartes statistiques, messages et états.")));

  auto* buttons = new ui::Card;
  buttons->body()->addWidget(new ui::SectionTitle(QStringLiteral("Boutons"), QStringLiteral("Cinq variantes, trois tailles, icône, chargement, désactivé.")));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  // `variants` and `icons` are read with the same index, so they must keep the same length and
  // order: `danger` goes with `trash-2`.
  const QStringList variants{"primary", "secondary", "ghost", "danger", "success"};
  const QStringList icons{"plus", "printer", "eye", "trash-2", "circle-check"};
  const QStringList sizes{"sm", "md", "lg"};
  // One row per variant. Columns 0 to 2 hold the sizes, 3 the loading button and 4 the disabled
  // one.
  for (int v = 0; v < variants.size(); ++v) {
    for (int s = 0; s < sizes.size(); ++s) {
      // The label names what is shown, so the third button of the first row reads `primary lg`.
      auto* b = new ui::Button(QStringLiteral("%1 %2").arg(variants[v], sizes[s]), variants[v], icons[v]);
      b->set_size(sizes[s]);
      grid->addWidget(b, v, s, Qt::AlignLeft);
    }
    auto* loading = new ui::Button(QStringLiteral("Enregistrement"), variants[v], icons[v]);
    // Set on a button that also has an icon, so the picture shows how loading treats the icon.
    loading->set_loading(true);
    grid->addWidget(loading, v, 3, Qt::AlignLeft);
    auto* disabled = new ui::Button(QStringLiteral("Désactivé"), variants[v]);
    disabled->setEnabled(false);
    grid->addWidget(disabled, v, 4, Qt::AlignLeft);
  }
  // Column 5 is empty and takes the spare width, which keeps the five button columns together on
  // the left.
  grid->setColumnStretch(5, 1);
  buttons->body()->addLayout(grid);
  auto* badges = new QHBoxLayout;
  badges->setSpacing(10);
  // Each badge has its tone as its text too, so a tone added to the theme appears here labelled,
  // with no change to this loop.
  for (const QString& tone : ui::theme::badge_tones()) badges->addWidget(new ui::Badge(tone, tone));
  badges->addStretch(1);
  buttons->body()->addWidget(new ui::SectionTitle(QStringLiteral("Badges"), QStringLiteral("Sept tons.")));
  buttons->body()->addLayout(badges);
  layout->addWidget(buttons);

  auto* stats = new QHBoxLayout;
  stats->setSpacing(14);
  const QStringList stat_icons{"users", "house", "file-text", "landmark", "arrow-left-right", "baby"};
  const QStringList values{"1 254", "318", "12", "125 500 Ar", "7", "402"};
  // The loop runs over the tones of the theme but indexes the two lists above, which have six
  // entries. The theme must therefore have six tones at most, or both lists need to grow first.
  for (int i = 0; i < ui::theme::stat_tones().size(); ++i) {
    const QString tone = ui::theme::stat_tones()[i];
    // Only even positions get a hint, so cards with and without one stand side by side: 0, 2 and 4
    // have it, 1, 3 and 5 do not.
    stats->addWidget(new ui::StatCard(QStringLiteral("Ton %1").arg(tone), values[i], stat_icons[i], tone,
                                      i % 2 ? QString() : QStringLiteral("Indication facultative")));
  }
  layout->addLayout(stats);

  auto* messages = new QHBoxLayout;
  messages->setSpacing(14);
  messages->addWidget(new ui::MessageBox(QStringLiteral("MESSAGE IMPORTANT"), QStringLiteral("Sauvegarde conseillée avant toute restauration."), QStringLiteral("warning")));
  messages->addWidget(new ui::MessageBox(QStringLiteral("MESSAGE IMPORTANT"), QStringLiteral("Écriture SQLite impossible : database is locked"), QStringLiteral("danger")));
  messages->addWidget(new ui::MessageBox(QStringLiteral("MESSAGE IMPORTANT"), QStringLiteral("Paramètres enregistrés."), QStringLiteral("success")));
  layout->addLayout(messages);

  auto* states = new QHBoxLayout;
  auto* loader_card = new ui::Card;
  loader_card->body()->addWidget(new ui::SectionTitle(QStringLiteral("Chargement")));
  loader_card->body()->addWidget(new ui::InlineLoader);
  auto* empty_card = new ui::Card;
  // Built without arguments, so the picture shows the default texts of the empty state.
  empty_card->body()->addWidget(new ui::EmptyState);
  states->addWidget(loader_card);
  states->addWidget(empty_card);
  layout->addLayout(states);
  // Takes up the rest of the 1000 pixel height; without it the rows above would be spread over the
  // window.
  layout->addStretch(1);
  window->show();
  shots.save(window, QStringLiteral("components_buttons_badges"));
  // The window owns all that was added to it, so this one delete frees the whole sheet.
  delete window;
}

// One table row as plain UTF-8 text. The pointers refer to string literals, and an empty string
// stands for a missing value; null is not handled, because the columns read the first character
// directly.
struct Person {
  const char* name;
  const char* code;
  const char* age;
  const char* sex;
  const char* household;
  const char* address;
  const char* status;
};

// The rows cover the cases the columns tell apart: three statuses, and a last person without name,
// sex, household or address. Columns read this array by row number, so its order is the order on
// screen.
const Person kPeople[] = {
    {"RAKOTO Jean", "POP-000001", "47", "Masculin", "MEN-2026-0001", "Lot II A 12 Ambohitsoa", "ACTIF"},
    {"RASOA Marie", "POP-000002", "44", "Féminin", "MEN-2026-0001", "Lot II A 12 Ambohitsoa", "ACTIF"},
    {"RANDRIA Paul", "POP-000003", "81", "Masculin", "MEN-2026-0002", "Lot IV B 3", "DECEDE"},
    {"RAHARISOA Lalao", "POP-000004", "29", "Féminin", "MEN-2026-0003", "Cité des 67 ha", "PARTI"},
    {"ANDRIAMANANA Hery", "POP-000005", "12", "Masculin", "MEN-2026-0003", "Cité des 67 ha", "ACTIF"},
    {"", "POP-000006", "—", "", "", "", "ACTIF"},
};

void tables(Shots& shots) {
  // The same content is built afresh for each width, so the two pictures differ only in the room
  // available.
  for (int width : {1440, 680}) {
    QWidget* window = make_window(width, 820);
    QWidget* p = page(window);
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    auto* header = new ui::PageHeader(QStringLiteral("Population"), QStringLiteral("Tableau de données avec avatars, badges et actions."));
    header->add_action(new ui::Button(QStringLiteral("Nouvel habitant"), QStringLiteral("primary"), QStringLiteral("plus")));
    layout->addWidget(header);
    auto* card = new ui::Card;
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(new ui::SearchBox(QStringLiteral("Nom, code, CIN, ménage…")));
    toolbar->addStretch(1);
    // Taken from the array, so the badge and the table follow when a person is added: six entries
    // give `6 habitant(s)`.
    const int count = int(std::size(kPeople));
    toolbar->addWidget(new ui::Badge(QStringLiteral("%1 habitant(s)").arg(count), QStringLiteral("red")));
    card->body()->addLayout(toolbar);
    std::vector<ui::TableColumn> columns;
    // The functions capture nothing: `kPeople` has static storage, so they stay valid for as long
    // as the table keeps them. Each must get a row below `count`.
    columns.push_back({QStringLiteral("Habitant"), 260, QString(), [](int r) {
                         const Person& pr = kPeople[r];
                         ui::TableCell c;
                         // Tests the first character, so an empty name becomes a dash. The last
                         // row shows that dash with its code beneath.
                         c.text = *pr.name ? QString::fromUtf8(pr.name) : QStringLiteral("—");
                         c.detail = QString::fromUtf8(pr.code);
                         c.bold = true;
                         // The first letter of the name, `R` for the first row, or a question mark
                         // when there is no name.
                         c.avatar = *pr.name ? QString::fromUtf8(pr.name).left(1) : QStringLiteral("?");
                         return c;
                       }});
    columns.push_back({QStringLiteral("Âge / Sexe"), 120, QString(), [](int r) {
                         ui::TableCell c;
                         c.text = QString::fromUtf8(kPeople[r].age) + QStringLiteral(" ans");
                         c.detail = QString::fromUtf8(kPeople[r].sex);
                         return c;
                       }});
    columns.push_back({QStringLiteral("Ménage"), 0, QString(), [](int r) {
                         ui::TableCell c;
                         // Only the household code falls back to a dash; an empty address leaves
                         // the second line blank.
                         c.text = *kPeople[r].household ? QString::fromUtf8(kPeople[r].household) : QStringLiteral("—");
                         c.bold = true;
                         c.detail = QString::fromUtf8(kPeople[r].address);
                         return c;
                       }});
    columns.push_back({QStringLiteral("CIN"), 150, QString(), [](int r) {
                         ui::TableCell c;
                         // Parity decides, so both looks appear on one sheet: rows 1, 3 and 5 get
                         // a number ending in the row index, as in `101 211 000 3`, while rows 0,
                         // 2 and 4 get the muted text.
                         c.text = r % 2 ? QStringLiteral("101 211 000 %1").arg(r) : QStringLiteral("Non renseignée");
                         c.muted = r % 2 == 0;
                         return c;
                       }});
    columns.push_back({QStringLiteral("Statut"), 120, QString(), [](int r) {
                         const QString s = QString::fromUtf8(kPeople[r].status);
                         ui::TableCell c;
                         c.text = s;
                         // Statuses other than the two named fall through to `warning`, which here
                         // means `PARTI`.
                         c.badge_tone = s == u"ACTIF" ? QStringLiteral("success") : s == u"DECEDE" ? QStringLiteral("neutral") : QStringLiteral("warning");
                         return c;
                       }});
    auto* table = new ui::DataTable(std::move(columns));
    // The first two actions have no row condition. The third carries one that holds for `ACTIF`
    // only, so it is true for rows 0, 1, 4 and 5 and false for 2 and 3. The handlers are left
    // empty because nothing is clicked.
    table->set_actions({{QStringLiteral("eye"), QStringLiteral("Voir"), {}, false, {}},
                        {QStringLiteral("pencil"), QStringLiteral("Modifier"), {}, false, {}},
                        {QStringLiteral("user-minus"), QStringLiteral("Enregistrer le départ"), {}, true,
                         [](int r) { return QString::fromUtf8(kPeople[r].status) == u"ACTIF"; }}});
    // Does nothing when called; it is there so that the table is drawn as one whose rows have a
    // handler.
    table->set_row_handler([](int) {});
    // Only the count matters here. The row data is left empty because the columns fetch their text
    // from `kPeople` themselves.
    table->set_source(count, {});
    card->body()->addWidget(table, 1);
    // A stretch of 2, against none for the card below, gives the spare height to the filled table.
    layout->addWidget(card, 2);

    auto* empty_card = new ui::Card;
    empty_card->body()->addWidget(new ui::SectionTitle(QStringLiteral("Derniers documents délivrés"), QStringLiteral("Historique administratif récent")));
    // These columns name a field instead of giving a function. No source is set on this table, so
    // it has no rows and shows its empty text.
    auto* empty = new ui::DataTable({{QStringLiteral("N°"), 0, QStringLiteral("document_number"), {}},
                                     {QStringLiteral("Document"), 0, QStringLiteral("template_name"), {}},
                                     {QStringLiteral("Statut"), 120, QStringLiteral("status"), {}}});
    empty->set_empty_text(QStringLiteral("Aucun document délivré."));
    empty->set_fit_to_rows(true);
    empty_card->body()->addWidget(empty);
    layout->addWidget(empty_card);
    window->show();
    shots.save(window, QStringLiteral("components_table_%1").arg(width));
    delete window;
  }
}

}  // namespace

// Needs neither templates nor a session user, so its place in the run does not matter.
void component_sheets(Shots& shots) {
  buttons_and_badges(shots);
  tables(shots);
}

}  // namespace korindala::screenshots
