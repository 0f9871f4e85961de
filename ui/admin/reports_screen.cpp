#include "admin/reports_screen.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "admin/age_pyramid.h"
#include "admin/report_cards.h"
#include "admin/report_csv.h"
#include "admin/report_task.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/save_pdf.h"
#include "foundation/printing.h"
#include "foundation/look/style.h"

namespace korindala::admin {
namespace {

using ui::set_style_property;
using ui::WidthClass;

QLabel* styled_label(const QString& text, const QString& kind) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  set_style_property(label, "kind", kind);
  return label;
}

ui::Button* named_button(const QString& text, const QString& variant, const QString& icon, const char* name) {
  auto* button = new ui::Button(text, variant, icon);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Removes the widgets from a grid without deleting them, to lay them out again.
void clear_grid(QGridLayout* grid) {
  while (grid->count() > 0) delete grid->takeAt(0);
  for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnStretch(c, 0);
}

template <typename Widgets>
void fill_grid(QGridLayout* grid, const Widgets& widgets, int columns) {
  clear_grid(grid);
  int i = 0;
  for (QWidget* w : widgets) {
    grid->addWidget(w, i / columns, i % columns);
    ++i;
  }
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
}

}  // namespace

ReportsScreen::ReportsScreen(const foundation::SettingsMap& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName(QStringLiteral("reports-screen"));
  task_ = new ReportTask(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* header = new ui::PageHeader(
      QStringLiteral("Rapports & statistiques"),
      QStringLiteral("Indicateurs démographiques, sociaux, habitat et rapports PDF conformes aux tranches d’âge "
                     "demandées."));
  auto* population_csv_button =
      named_button(QStringLiteral("Population CSV"), QStringLiteral("secondary"), QStringLiteral("file-spreadsheet"),
                   "population-csv");
  auto* population_pdf_button = named_button(QStringLiteral("Liste population PDF"), QStringLiteral("secondary"),
                                             QStringLiteral("file-down"), "population-pdf");
  auto* age_report_button = named_button(QStringLiteral("Rapport population / âge"), QStringLiteral("primary"),
                                         QStringLiteral("file-text"), "age-report");
  connect(population_csv_button, &QPushButton::clicked, this, [this] { export_csv(0); });
  connect(population_pdf_button, &QPushButton::clicked, this, [this] { table_report(false); });
  connect(age_report_button, &QPushButton::clicked, this, &ReportsScreen::official_report);
  for (ui::Button* b : {population_csv_button, population_pdf_button, age_report_button}) {
    header->add_action(b);
    actions_.push_back(b);
  }
  column->addWidget(header);

  message_ = new ui::MessageArea;
  message_->setObjectName(QStringLiteral("reports-message"));
  column->addWidget(message_);

  // The running report: what it is, how far it has gone, and a way to stop it.
  busy_ = new QFrame;
  busy_->setObjectName(QStringLiteral("report-busy"));
  set_style_property(busy_, "kind", QStringLiteral("report-busy"));
  auto* busy_row = new QHBoxLayout(busy_);
  busy_row->setContentsMargins(16, 10, 12, 10);
  busy_row->setSpacing(12);
  busy_row->addWidget(new ui::Spinner(18));
  busy_text_ = styled_label(QString(), QStringLiteral("strong"));
  busy_row->addWidget(busy_text_, 1);
  progress_ = new QProgressBar;
  set_style_property(progress_, "kind", QStringLiteral("report-progress"));
  progress_->setTextVisible(false);
  progress_->setFixedWidth(220);
  busy_row->addWidget(progress_);
  cancel_ = named_button(QStringLiteral("Annuler"), QStringLiteral("ghost"), QStringLiteral("x"), "report-cancel");
  cancel_->set_size(QStringLiteral("sm"));
  connect(cancel_, &QPushButton::clicked, task_, &ReportTask::cancel);
  busy_row->addWidget(cancel_);
  busy_->hide();
  column->addWidget(busy_);

  stats_ = {new ui::StatCard(QStringLiteral("Population"), QStringLiteral("0"), QStringLiteral("users"),
                             QStringLiteral("red")),
            new ui::StatCard(QStringLiteral("Ménages / foyers"), QStringLiteral("0"), QStringLiteral("house"),
                             QStringLiteral("yellow")),
            new ui::StatCard(QStringLiteral("Toits estimés"), QStringLiteral("0"), QStringLiteral("building-2"),
                             QStringLiteral("blue"), QStringLiteral("adresses ou lots distincts")),
            new ui::StatCard(QStringLiteral("Ménages vulnérables"), QStringLiteral("0"), QStringLiteral("hand-heart"),
                             QStringLiteral("green"))};
  stats_grid_ = new QGridLayout;
  stats_grid_->setSpacing(16);
  column->addLayout(stats_grid_);

  official_row_ = new QBoxLayout(QBoxLayout::LeftToRight);
  official_row_->setSpacing(16);
  official_row_->addWidget(build_official_card(), 3);
  auto* pyramid_card = new ui::Card;
  pyramid_card->setObjectName(QStringLiteral("pyramid-card"));
  pyramid_card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Pyramide des âges"), QStringLiteral("Lahy à gauche, vavy à droite, comme le tableau des âges.")));
  pyramid_ = new AgePyramid;
  pyramid_->setMinimumHeight(240);
  pyramid_card->body()->addWidget(pyramid_, 1);
  official_row_->addWidget(pyramid_card, 2);
  column->addLayout(official_row_);

  cards_grid_ = new QGridLayout;
  cards_grid_->setSpacing(16);
  column->addLayout(cards_grid_);
  column->addWidget(build_export_card());
  column->addStretch(1);

  connect(task_, &ReportTask::progress, this, [this](int done, int total) {
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(done);
    // After the last row the file is still being compressed and finished.
    busy_text_->setText(
        done < total
            ? QStringLiteral("%1 — %2 / %3 lignes").arg(busy_what_, count_text(done), count_text(total))
            : QStringLiteral("%1 — finalisation du fichier…").arg(busy_what_));
  });
  connect(task_, &ReportTask::finished, this, &ReportsScreen::long_done);
  connect(task_, &ReportTask::cancelled, this, [this] {
    set_busy(false);
    pending_save_ = {};
  });
  connect(task_, &ReportTask::failed, this, [this](const QString& text) {
    set_busy(false);
    pending_save_ = {};
    message_->show_failure(text);
  });

  ui::follow_width(this, [this](WidthClass width) { arrange(width); });
  reload();
}

QWidget* ReportsScreen::build_official_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("official-report-card"));
  auto* generate = named_button(QStringLiteral("Générer le modèle PDF"), QStringLiteral("primary"),
                                QStringLiteral("file-down"), "official-pdf");
  auto* print = named_button(QStringLiteral("Imprimer"), QStringLiteral("secondary"), QStringLiteral("printer"),
                             "official-print");
  connect(generate, &QPushButton::clicked, this, &ReportsScreen::official_report);
  connect(print, &QPushButton::clicked, this, &ReportsScreen::print_official_report);
  actions_.push_back(generate);
  actions_.push_back(print);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(
      styled_label(QStringLiteral("Rapport officiel : population, tranche d’âge, foyer et toit"), QStringLiteral("section-title")));
  official_description_ = styled_label(QString(), QStringLiteral("section-description"));
  titles->addWidget(official_description_);
  head->addLayout(titles, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(generate);
  buttons->addWidget(print);
  head->addLayout(buttons);
  card->body()->addLayout(head);

  const QStringList labels = {QStringLiteral("Population totale"), QStringLiteral("Lahy"), QStringLiteral("Vavy"),
                              QStringLiteral("Foyers"), QStringLiteral("Toits")};
  boxes_grid_ = new QGridLayout;
  boxes_grid_->setSpacing(10);
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i] = new FigureBox(labels[qsizetype(i)].toUpper());
  card->body()->addLayout(boxes_grid_);
  age_table_ = new AgeTable;
  card->body()->addWidget(age_table_);
  card->body()->addStretch(1);
  return card;
}

QWidget* ReportsScreen::build_export_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("export-card"));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Exports détaillés"),
      QStringLiteral("Les PDF et CSV sont enregistrés dans le dossier choisi par l'utilisateur.")));
  exports_row_ = new QBoxLayout(QBoxLayout::LeftToRight);
  exports_row_->setSpacing(12);
  auto* households_pdf = new ExportButton(QStringLiteral("Liste des ménages PDF"),
                                          QStringLiteral("Habitat, membres et vulnérabilité"), QStringLiteral("file-down"));
  auto* households_csv = new ExportButton(QStringLiteral("Ménages CSV"), QStringLiteral("Données tabulaires complètes"),
                                          QStringLiteral("file-spreadsheet"));
  auto* aid_csv = new ExportButton(QStringLiteral("Aides sociales CSV"), QStringLiteral("Historique des bénéficiaires"),
                                   QStringLiteral("file-spreadsheet"));
  households_pdf->setObjectName(QStringLiteral("households-pdf"));
  households_csv->setObjectName(QStringLiteral("households-csv"));
  aid_csv->setObjectName(QStringLiteral("aid-csv"));
  connect(households_pdf, &QPushButton::clicked, this, [this] { table_report(true); });
  connect(households_csv, &QPushButton::clicked, this, [this] { export_csv(1); });
  connect(aid_csv, &QPushButton::clicked, this, [this] { export_csv(2); });
  for (ExportButton* b : {households_pdf, households_csv, aid_csv}) {
    exports_row_->addWidget(b, 1);
    actions_.push_back(b);
  }
  card->body()->addLayout(exports_row_);
  return card;
}

void ReportsScreen::reload() {
  // A failed read shows its reason and leaves every figure at zero.
  if (!message_->guard([this] { store_.load(); })) store_.adopt({}, {}, {}, foundation::today_local());
  show_figures();
}

void ReportsScreen::show_figures() {
  const ReportFigures& f = store_.figures();
  const int stat_values[] = {f.population, f.households, f.roofs, f.vulnerable_households};
  for (std::size_t i = 0; i < stats_.size(); ++i) stats_[i]->set_value(count_text(stat_values[i]));
  official_description_->setText(
      QStringLiteral("Année d’exercice %1 — le logo central et l’adresse administrative sont repris automatiquement.")
          .arg(report_year(settings_)));
  const int box_values[] = {f.population, f.male, f.female, f.households, f.roofs};
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->set_value(box_values[i]);
  age_table_->set_rows(f.age_rows);
  pyramid_->set_rows(f.age_rows);

  for (DistributionCard* card : cards_) card->deleteLater();
  cards_.clear();
  for (const Distribution& d : f.distributions) cards_.push_back(new DistributionCard(d));
  arrange(width_);
}

void ReportsScreen::arrange(WidthClass width) {
  width_ = width;
  fill_grid(stats_grid_, stats_, ui::grid_columns(4, width));
  official_row_->setDirection(ui::panels_stack(width) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  const int box_columns = width == WidthClass::Narrow ? 2 : width == WidthClass::Large ? 3 : 5;
  fill_grid(boxes_grid_, boxes_, box_columns);
  fill_grid(cards_grid_, cards_, ui::grid_columns(2, width));
  exports_row_->setDirection(width == WidthClass::Narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void ReportsScreen::set_busy(bool busy, const QString& what) {
  busy_what_ = what;
  busy_text_->setText(what + QStringLiteral("…"));
  progress_->setRange(0, 0);  // turning until the first count arrives
  busy_->setVisible(busy);
  for (QWidget* action : actions_) action->setEnabled(!busy);
}

void ReportsScreen::run_long(const QString& what, std::function<std::optional<QByteArray>(const ReportProgress&)> work,
                             Save save, bool pdf) {
  if (task_->running()) return;
  message_->clear();
  pending_save_ = std::move(save);
  pending_pdf_ = pdf;
  set_busy(true, what);
  task_->start(std::move(work));
}

void ReportsScreen::long_done(const QByteArray& bytes) {
  set_busy(false);
  const Save save = std::move(pending_save_);
  pending_save_ = {};
  if (!save) return;
  message_->guard([&] { saved(save(bytes), pending_pdf_); });
}

void ReportsScreen::table_report(bool households) {
  const foundation::Rows rows = households ? store_.households() : store_.residents();
  const int household_count = store_.figures().households;
  const foundation::SettingsMap settings = settings_;
  const QDate today = store_.today().isValid() ? store_.today() : foundation::today_local();
  const QString title = households ? QStringLiteral("LISTE DES MÉNAGES") : QStringLiteral("LISTE DE LA POPULATION");
  run_long(
      households ? QStringLiteral("Liste des ménages") : QStringLiteral("Liste de la population"),
      [rows, households, household_count, settings, today](const ReportProgress& progress) {
        const TableReport report = households ? household_list_report(rows, settings)
                                              : population_list_report(rows, household_count, settings, today);
        return render_table_report(report, settings, progress);
      },
      [name = table_report_file_name(title)](const QByteArray& bytes) -> std::optional<QString> {
        const QString path = pdf::save_pdf(bytes, name);
        if (path == pdf::kSaveCancelled) return std::nullopt;
        return path;
      },
      true);
}

void ReportsScreen::export_csv(int which) {
  const CsvExport& csv = which == 0 ? population_csv() : which == 1 ? households_csv() : aid_csv();
  const foundation::Rows rows = which == 0 ? store_.residents() : which == 1 ? store_.households() : store_.aid();
  run_long(
      QStringLiteral("Fichier %1").arg(csv.file_name),
      [&csv, rows](const ReportProgress&) -> std::optional<QByteArray> { return build_csv(csv, rows); },
      [name = csv.file_name](const QByteArray& bytes) { return save_csv(bytes, name); }, false);
}

void ReportsScreen::official_report() {
  message_->clear();
  message_->guard([this] {
    const QByteArray bytes = render_population_age_report(settings_, age_report_of(store_.figures()));
    const QString path = pdf::save_pdf(bytes, population_age_report_file_name(settings_));
    saved(path == pdf::kSaveCancelled ? std::nullopt : std::optional<QString>(path), true);
  });
}

void ReportsScreen::print_official_report() {
  message_->clear();
  message_->guard([this] {
    const AgeReport report = age_report_of(store_.figures());
    const pdf::LaidOutPaper paper = pdf::LaidOutPaper::lay_out(
        [&](pdf::PdfCanvas& canvas) { layout_population_age_report(canvas, settings_, report); });
    QString title = population_age_report_file_name(settings_);
    title.chop(4);  // ".pdf"
    if (foundation::print_paper(paper, title))
      message_->show_success(QStringLiteral("Rapport population / âge envoyé à l’imprimante."));
  });
}

void ReportsScreen::saved(const std::optional<QString>& path, bool pdf) {
  if (!path) return;  // the save dialog was cancelled: nothing written, nothing to say
  message_->show_success((pdf ? QStringLiteral("PDF enregistré : ") : QStringLiteral("Fichier CSV enregistré : ")) +
                         QDir::toNativeSeparators(*path));
}

}  // namespace korindala::admin
