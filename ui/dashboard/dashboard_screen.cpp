#include "dashboard/dashboard_screen.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QResizeEvent>
#include <QTimer>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/look/responsive.h"
#include "foundation/look/style.h"

namespace korindala::dashboard {

using namespace ui;

namespace {


struct CardText {
  Figure figure;
  const char* label;
  const char* icon;
  const char* tone;
  const char* object_name;
  const char* hint = "";
};

constexpr CardText kMainCards[] = {
    {Figure::Population, "Population active", "users", "red", "stat-population", "0 femmes"},
    {Figure::Households, "Ménages recensés", "house", "yellow", "stat-households", "Fiches de ménage actives"},
    {Figure::DocumentsToday, "Documents aujourd'hui", "file-text", "green", "stat-documents-today",
     "Certificats et attestations"},
    {Figure::MonthBalance, "Solde du mois", "landmark", "blue", "stat-month-balance", "Recettes moins dépenses"},
};
constexpr CardText kCompactCards[] = {
    {Figure::Minors, "Mineurs", "baby", "yellow", "stat-minors"},
    {Figure::Seniors, "60 ans et plus", "user-check", "red", "stat-seniors"},
    {Figure::Disabled, "Situation de handicap", "accessibility", "blue", "stat-disabled"},
    {Figure::Aid, "Bénéficiaires d'aides", "hand-heart", "green", "stat-aid"},
    {Figure::Movements, "Mouvements sur 30 jours", "arrow-left-right", "neutral", "stat-movements"},
};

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

constexpr int kCompactMinWidth = 185;
constexpr int kGridSpacing = 16;

enum RecentColumn { kNumber, kDocument, kBeneficiary, kDate, kStatus };

// Lays `widgets` out in `columns` columns, row by row.
void fill_grid(QGridLayout* grid, const std::vector<QWidget*>& widgets, int columns) {
  for (QWidget* w : widgets) grid->removeWidget(w);
  for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnStretch(c, 0);
  for (std::size_t i = 0; i < widgets.size(); ++i)
    grid->addWidget(widgets[i], int(i) / columns, int(i) % columns);
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
}

}  // namespace

DashboardScreen::DashboardScreen(const foundation::SettingsMap& settings, SetPage set_page, QWidget* parent)
    : QWidget(parent),
      currency_(foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"))),
      set_page_(std::move(set_page)) {
  setObjectName(QStringLiteral("dashboard-screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  loader_ = new InlineLoader(QStringLiteral("Chargement du tableau de bord…"));
  loader_->setObjectName(QStringLiteral("dashboard-loader"));
  layout->addWidget(loader_);
  header_ = new PageHeader(QStringLiteral("Tableau de bord"),
                           QStringLiteral("Vue globale de la population, des ménages et des activités administratives."));
  layout->addWidget(header_);
  error_ = new MessageBox(QStringLiteral("Tableau de bord indisponible"), QString(), QStringLiteral("danger"));
  error_->setObjectName(QStringLiteral("dashboard-error"));
  layout->addWidget(error_);
  body_ = build_body();
  layout->addWidget(body_);
  layout->addStretch(1);

  header_->hide();
  error_->hide();
  body_->hide();
  follow_width(this, [this](WidthClass w) { apply_width(w); });
  QTimer::singleShot(0, this, &DashboardScreen::reload);
}

QWidget* DashboardScreen::build_body() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  const auto make_card = [this](const CardText& c) {
    auto* card = new StatCard(QString::fromUtf8(c.label), QStringLiteral("0"), QLatin1String(c.icon),
                              QLatin1String(c.tone), QString::fromUtf8(c.hint));
    card->setObjectName(QLatin1String(c.object_name));
    cards_[std::size_t(c.figure)] = card;
    return card;
  };
  stats_grid_ = new QGridLayout;
  stats_grid_->setSpacing(kGridSpacing);
  for (const CardText& c : kMainCards) make_card(c);
  column->addLayout(stats_grid_);
  compact_grid_ = new QGridLayout;
  compact_grid_->setSpacing(kGridSpacing);
  for (const CardText& c : kCompactCards) make_card(c);
  column->addLayout(compact_grid_);

  panels_ = new QBoxLayout(QBoxLayout::LeftToRight);
  panels_->setSpacing(18);
  panels_->addWidget(build_recent(), 135);
  panels_->addWidget(build_actions(), 85);
  column->addLayout(panels_);
  return body;
}

QWidget* DashboardScreen::build_recent() {
  auto* card = new Card;
  card->setObjectName(QStringLiteral("dashboard-recent"));
  auto* link = new QPushButton(QStringLiteral("Voir le registre"));
  link->setObjectName(QStringLiteral("dashboard-register-link"));
  set_style_property(link, "kind", QStringLiteral("link"));
  link->setCursor(Qt::PointingHandCursor);
  connect(link, &QPushButton::clicked, this, [this] { set_page_(QStringLiteral("documents")); });
  card->body()->addWidget(
      new SectionTitle(QStringLiteral("Derniers documents délivrés"), QStringLiteral("Historique administratif récent"), link));

  const auto text = [this](int row, const char* key) { return data_.recent[std::size_t(row)].text(key); };
  std::vector<TableColumn> columns(5);
  columns[kNumber] = {QStringLiteral("N°"), 150, QStringLiteral("document_number"), {}};
  columns[kDocument] = {QStringLiteral("Document"), 0, QStringLiteral("template_name"), {}};
  columns[kBeneficiary] = {QStringLiteral("Bénéficiaire"), 0, QStringLiteral("beneficiary"), {}};
  columns[kDate] = {QStringLiteral("Date"), 110, QString(),
                    [text](int row) {
                      TableCell cell;
                      cell.text = foundation::format_date(text(row, "issue_date"));
                      return cell;
                    }};
  columns[kStatus] = {QStringLiteral("Statut"), 120, QString(), [text](int row) {
                        TableCell cell;
                        cell.text = text(row, "status");
                        cell.badge_tone = cell.text == QLatin1String("DELIVRE") ? QStringLiteral("success")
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
  actions_grid_ = new QGridLayout;
  actions_grid_->setSpacing(12);
  for (const QuickAction& a : kQuickActions) {
    auto* button = new Button(QString::fromUtf8(a.label), QStringLiteral("ghost"), QLatin1String(a.icon));
    button->setObjectName(QStringLiteral("quick-") + QLatin1String(a.key));
    button->set_size(QStringLiteral("lg"));
    button->setMinimumHeight(64);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString key = QLatin1String(a.key);
    connect(button, &QPushButton::clicked, this, [this, key] { set_page_(key); });
    actions_.push_back(button);
  }
  card->body()->addLayout(actions_grid_);
  card->body()->addStretch(1);
  return card;
}

void DashboardScreen::reload() {
  loader_->show();
  header_->hide();
  error_->hide();
  body_->hide();
  try {
    data_ = DashboardStore::load();
  } catch (const foundation::CoreError& e) {
    loader_->hide();
    header_->show();
    error_->set_text(e.text());
    error_->show();
    return;
  }
  show_data();
}

void DashboardScreen::show_data() {
  const auto count = [this](Figure f) { return QString::number(data_.count(f)); };
  for (const CardText& c : kMainCards) card(c.figure)->set_value(count(c.figure));
  for (const CardText& c : kCompactCards) card(c.figure)->set_value(count(c.figure));
  card(Figure::MonthBalance)->set_value(foundation::format_amount(data_.figure(Figure::MonthBalance), currency_));
  card(Figure::Population)->set_hint(QStringLiteral("%1 femmes").arg(data_.count(Figure::Female)));
  recent_->set_rows(data_.recent);
  loader_->hide();
  header_->show();
  body_->show();
  arrange_compact();
}

bool DashboardScreen::loading() const { return !loader_->isHidden(); }

Button* DashboardScreen::quick_action(const QString& key) const {
  for (Button* b : actions_)
    if (b->objectName() == QStringLiteral("quick-") + key) return b;
  return nullptr;
}

void DashboardScreen::apply_width(WidthClass width) {
  const int stats = grid_columns(4, width);
  if (stats != stat_columns_) {
    stat_columns_ = stats;
    std::vector<QWidget*> cards;
    for (const CardText& c : kMainCards) cards.push_back(card(c.figure));
    fill_grid(stats_grid_, cards, stats);
  }
  const int actions = width == WidthClass::Narrow ? 1 : 2;
  if (actions != action_columns_) {
    action_columns_ = actions;
    fill_grid(actions_grid_, std::vector<QWidget*>(actions_.begin(), actions_.end()), actions);
  }
  panels_->setDirection(panels_stack(width) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  arrange_compact();
}

// As many columns of at least 185 px as the screen's width holds.
void DashboardScreen::arrange_compact() {
  const int width = qMax(kCompactMinWidth, body_->width() > 0 ? body_->width() : this->width());
  const int columns = qBound(1, (width + kGridSpacing) / (kCompactMinWidth + kGridSpacing), int(std::size(kCompactCards)));
  if (columns == compact_columns_) return;
  compact_columns_ = columns;
  std::vector<QWidget*> cards;
  for (const CardText& c : kCompactCards) cards.push_back(card(c.figure));
  fill_grid(compact_grid_, cards, columns);
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange_compact();
}

}  // namespace korindala::dashboard
