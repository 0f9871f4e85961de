/*
 * Shows the main figures, recent documents and shortcuts from a single DashboardData. The
 * constructor builds the widgets once, hides all but the loader and queues reload(), which reads
 * the data and passes it to show_data() or shows the error. The screen is thus in one of three
 * states: loader alone, header with error, or header with body. Constant tables describe the cards
 * and drive both their creation and their refresh, through an array indexed by Figure.
 */
#include "dashboard/dashboard_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/formatting.h"
#include "foundation/look/style.h"
#include "foundation/shared_vocabularies.h"

namespace korindala::dashboard {

using namespace ui;

namespace {

// One stat card as constant data. The label and hint may hold accents and are decoded as UTF-8;
// the icon, tone and object name are plain ASCII and go through QLatin1String.
struct CardText {
  Figure figure;
  const char* label;
  const char* icon;
  const char* tone;
  const char* object_name;
  const char* hint = "";
};

// A figure may appear once at most across this table and the next: cards_ keeps one pointer per
// figure, so a second card would replace the first there and the first would stay at "0". The "0
// femmes" hint is a placeholder that show_data() overwrites.
constexpr CardText kMainCards[] = {
    {Figure::Population, "Population active", "users", "red", "stat-population", "0 femmes"},
    {Figure::Households, "Ménages recensés", "house", "yellow", "stat-households", "Fiches de ménage actives"},
    {Figure::DocumentsToday, "Documents aujourd'hui", "file-text", "green", "stat-documents-today",
     "Certificats et attestations"},
    {Figure::MonthBalance, "Solde du mois", "landmark", "blue", "stat-month-balance", "Recettes moins dépenses"},
};
// These entries leave out the hint, which falls back to an empty string. Their number also sets
// the largest column count of their grid.
constexpr CardText kCompactCards[] = {
    {Figure::Minors, "Mineurs", "baby", "yellow", "stat-minors"},
    {Figure::Seniors, "60 ans et plus", "user-check", "red", "stat-seniors"},
    {Figure::Disabled, "Situation de handicap", "accessibility", "blue", "stat-disabled"},
    {Figure::Aid, "Bénéficiaires d'aides", "hand-heart", "green", "stat-aid"},
    {Figure::Movements, "Mouvements sur 30 jours", "arrow-left-right", "neutral", "stat-movements"},
};

// The key has two uses: it is passed to set_page_ on a click, and it forms the button's object
// name, by which quick_action() finds it. Changing one therefore changes both.
struct QuickAction {
  const char* key;  // the screen it opens
  const char* label;
  const char* icon;
};
constexpr QuickAction kQuickActions[] = {
    {"households", "Nouveau ménage", "house"},
    {"residents", "Nouvel habitant", "users"},
    {"documents", "Délivrer un papier", "file-text"},
    {"aid", "Enregistrer une aide", "hand-heart"},
};

// The small figures: as many of at least 185 px side by side as the page's width holds.
constexpr int kCompactMinWidth = 185;

// These values index the column vector in build_recent(), which is created with exactly five
// entries; a new column needs a larger vector too.
enum RecentColumn { kNumber, kDocument, kBeneficiary, kDate, kStatus };

}  // namespace

// The currency is read from the settings once, here, with "Ar" when none is set; later reloads
// keep using it.
DashboardScreen::DashboardScreen(const foundation::SettingsMap& settings, SetPage set_page, QWidget* parent)
    : Page({.name = QStringLiteral("dashboard"),
            .title = QStringLiteral("Tableau de bord"),
            .subtitle = QStringLiteral("Vue globale de la population, des ménages et des activités administratives.")},
           parent),
      currency_(foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"))),
      set_page_(std::move(set_page)) {
  // The loader stands above everything, the header included, until the figures are there.
  loader_ = new InlineLoader(QStringLiteral("Chargement du tableau de bord…"));
  loader_->setObjectName(QStringLiteral("dashboard-loader"));
  column()->insertWidget(0, loader_);
  error_ = new MessageBox(QStringLiteral("Tableau de bord indisponible"), QString(), QStringLiteral("danger"));
  error_->setObjectName(QStringLiteral("dashboard-error"));
  add_block(error_);
  body_ = build_body();
  add_block(body_);
  end_blocks();

  header()->hide();
  error_->hide();
  body_->hide();
  // A zero timer fires once control is back in the event loop. With this screen as its context
  // object, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, this, &DashboardScreen::reload);
}

QWidget* DashboardScreen::build_body() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kSpacing);
  const auto make_card = [this](const CardText& c) {
    auto* card = new StatCard(QString::fromUtf8(c.label), QStringLiteral("0"), QLatin1String(c.icon),
                              QLatin1String(c.tone), QString::fromUtf8(c.hint));
    card->setObjectName(QLatin1String(c.object_name));
    // Registers the card under its figure so that show_data() can reach it. Figure::Female has no
    // card of its own, so its slot stays null and card() returns null for it.
    cards_[std::size_t(c.figure)] = card;
    return card;
  };
  auto* stats = new ResponsiveGrid(GridColumns::cards(4));
  for (const CardText& c : kMainCards) stats->add(make_card(c));
  column->addLayout(stats);
  auto* compact = new ResponsiveGrid(GridColumns::up_to(int(std::size(kCompactCards))));
  // Two limits apply together: at most five columns, and no block under 185 px. Leaving gaps
  // aside, five abreast need 5 × 185 = 925 px, so a width of 800 px holds four.
  compact->set_min_block_width(kCompactMinWidth);
  for (const CardText& c : kCompactCards) compact->add(make_card(c));
  column->addLayout(compact);

  auto* panels = new ResponsiveGrid(GridColumns::panels(), nullptr, kSpacing);
  panels->add(build_recent(), 135);
  panels->add(build_actions(), 85);
  column->addLayout(panels);
  return body;
}

QWidget* DashboardScreen::build_recent() {
  auto* card = new Card;
  card->setObjectName(QStringLiteral("dashboard-recent"));
  auto* link = new QPushButton(QStringLiteral("Voir le registre"));
  link->setObjectName(QStringLiteral("dashboard-register-link"));
  set_style_property(link, "kind", QStringLiteral("link"));
  link->setCursor(Qt::PointingHandCursor);
  // set_page_ is called without a test, here and in the quick actions, so the creator of the
  // screen must supply a callable one; calling an empty std::function throws.
  connect(link, &QPushButton::clicked, this, [this] { set_page_(QStringLiteral("documents")); });
  card->body()->addWidget(
      new SectionTitle(QStringLiteral("Derniers documents délivrés"), QStringLiteral("Historique administratif récent"), link));

  // Reads data_ when a cell is asked for, not when the table is built, so the same columns serve
  // after each reload. The column callbacks copy this lambda because the local one ends with the
  // method.
  const auto text = [this](int row, const char* key) { return data_.recent[std::size_t(row)].text(key); };
  std::vector<TableColumn> columns(5);
  // Columns that show a field as it stands just name it; date and status leave the name empty and
  // build their cell in a callback.
  columns[kNumber] = {QStringLiteral("N°"), 150, QStringLiteral("document_number"), {}};
  columns[kDocument] = {QStringLiteral("Document"), 0, QStringLiteral("template_name"), {}};
  columns[kBeneficiary] = {QStringLiteral("Bénéficiaire"), 0, QStringLiteral("beneficiary"), {}};
  columns[kBeneficiary].names_row = true;
  // Beside the quick actions the card is narrow: the paper's kind gives way first, so that its
  // date and status (a cancelled paper must not look valid) always show.
  columns[kDocument].secondary = true;
  columns[kDate] = {QStringLiteral("Date"), 110, QString(),
                    [text](int row) {
                      TableCell cell;
                      cell.text = foundation::format_date(text(row, "issue_date"));
                      return cell;
                    }};
  columns[kStatus] = {QStringLiteral("Statut"), 120, QString(), [text](int row) {
                        TableCell cell;
                        const QString status = text(row, "status");
                        cell.text = foundation::document_statuses().label(status);
                        // Only DELIVRE gets the success tone. Any other status, a cancelled paper
                        // or one added later, falls to neutral.
                        cell.badge_tone = status == QLatin1String("DELIVRE") ? QStringLiteral("success")
                                                                            : QStringLiteral("neutral");
                        return cell;
                      }};
  recent_ = new DataTable(std::move(columns));
  recent_->setObjectName(QStringLiteral("dashboard-recent-table"));
  recent_->set_empty_text(QStringLiteral("Aucun document délivré."));
  recent_->set_fit_to_rows(true);
  card->body()->addWidget(recent_);
  return card;
}

QWidget* DashboardScreen::build_actions() {
  auto* card = new Card;
  card->setObjectName(QStringLiteral("dashboard-actions"));
  card->body()->addWidget(new SectionTitle(QStringLiteral("Actions rapides"),
                                           QStringLiteral("Accéder aux opérations les plus courantes")));
  auto* grid = new ResponsiveGrid(GridColumns::pairs(), nullptr, 12);
  for (const QuickAction& a : kQuickActions) {
    auto* button = new Button(QString::fromUtf8(a.label), QStringLiteral("ghost"), QLatin1String(a.icon));
    // Gives names such as "quick-households"; quick_action() rebuilds the same text, so the prefix
    // must match in both places.
    button->setObjectName(QStringLiteral("quick-") + QLatin1String(a.key));
    button->set_size(QStringLiteral("lg"));
    button->setMinimumHeight(64);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString key = QLatin1String(a.key);
    connect(button, &QPushButton::clicked, this, [this, key] { set_page_(key); });
    actions_.push_back(button);
    grid->add(button);
  }
  card->body()->addLayout(grid);
  card->body()->addStretch(1);
  return card;
}

// Hides the previous outcome first, so a retry after a failure does not leave the old error beside
// new figures. The read happens inside this call, which returns only once the data or the failure
// is shown.
void DashboardScreen::reload() {
  loader_->show();
  header()->hide();
  error_->hide();
  body_->hide();
  try {
    // If load() throws, the assignment does not take place: data_ keeps its earlier content, but
    // the body showing it stays hidden. Only CoreError is handled here; other exceptions pass to
    // the caller.
    data_ = DashboardStore::load();
  } catch (const foundation::CoreError& e) {
    loader_->hide();
    header()->show();
    error_->set_text(e.text());
    error_->show();
    return;
  }
  show_data();
}

void DashboardScreen::show_data() {
  const auto count = [this](Figure f) { return foundation::format_count(data_.count(f)); };
  for (const CardText& c : kMainCards) card(c.figure)->set_value(count(c.figure));
  for (const CardText& c : kCompactCards) card(c.figure)->set_value(count(c.figure));
  // Must follow the loops: the balance is among the main cards and was just written as a plain
  // count, which this replaces with an amount in the chosen currency.
  card(Figure::MonthBalance)->set_value(foundation::format_amount(data_.figure(Figure::MonthBalance), currency_));
  // The number of women appears only as the hint of the population card: a count of 12 gives "12
  // femmes".
  card(Figure::Population)->set_hint(QStringLiteral("%1 femmes").arg(foundation::format_count(data_.count(Figure::Female))));
  // The date and status callbacks look up data_.recent by row number, so the table must be given
  // that same list. It is filled before the body is shown, so old rows do not appear first.
  recent_->set_rows(data_.recent);
  loader_->hide();
  header()->show();
  body_->show();
}

// isHidden() reports an explicit hide, whereas isVisible() would also be false while a parent is
// not shown; the answer therefore holds even before the screen itself appears.
bool DashboardScreen::loading() const { return !loader_->isHidden(); }

// Takes the bare key, such as "aid" for the button named "quick-aid", and returns null for a key
// without a shortcut, so callers must test the result.
Button* DashboardScreen::quick_action(const QString& key) const {
  for (Button* b : actions_)
    if (b->objectName() == QStringLiteral("quick-") + key) return b;
  return nullptr;
}

}  // namespace korindala::dashboard
