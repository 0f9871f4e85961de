/*
 * Builds the reports screen, fills it from ReportStore and turns its buttons into saved or printed
 * papers. The constructor creates the widgets once and ends with reload(), which loads the store
 * and calls show_figures() to write the numbers into them. The list PDFs and the CSV files go
 * through run_report(), as a work that builds bytes followed by a save; the official report is
 * short and is made directly in the click. Buttons that start a report are kept in actions_, so
 * that they can be disabled together while the task runs. Outcomes and errors are shown in
 * message().
 */
#include "admin/reports_screen.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "admin/age_pyramid.h"
#include "admin/report_cards.h"
#include "admin/report_csv.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/formatting.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/save_pdf.h"
#include "foundation/printing.h"
#include "foundation/look/style.h"

namespace korindala::admin {
namespace {

using ui::GridColumns;
using ui::ResponsiveGrid;
using ui::set_style_property;

// The label has no parent yet: it gets one when the layout it is added to is installed on a
// widget. `kind` is stored as a style property, so it picks the look and not the text.
QLabel* report_label(const QString& text, const QString& kind) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  set_style_property(label, "kind", kind);
  return label;
}

// The object name is read as Latin-1, so it must stay within that character set.
ui::Button* named_button(const QString& text, const QString& variant, const QString& icon, const char* name) {
  auto* button = new ui::Button(text, variant, icon);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Order matters here: the widgets must exist before reload() fills them, and the task's signals
// are connected before any report can start.
ReportsScreen::ReportsScreen(const foundation::SettingsMap& settings, QWidget* parent)
    : Page({.name = QStringLiteral("reports"),
            .title = QStringLiteral("Rapports & statistiques"),
            .subtitle = QStringLiteral("Indicateurs démographiques, sociaux, habitat et rapports PDF conformes aux "
                                       "tranches d’âge demandées."),
            .message_title = QString()},
           parent),
      settings_(settings) {
  auto* population_csv_button =
      named_button(QStringLiteral("Population CSV"), QStringLiteral("secondary"), QStringLiteral("file-spreadsheet"),
                   "population-csv");
  auto* population_pdf_button = named_button(QStringLiteral("Liste population PDF"), QStringLiteral("secondary"),
                                             QStringLiteral("file-down"), "population-pdf");
  auto* age_report_button = named_button(QStringLiteral("Rapport population / âge"), QStringLiteral("primary"),
                                         QStringLiteral("file-text"), "age-report");
  connect(population_csv_button, &QPushButton::clicked, this, [this] { export_csv(CsvFile::Population); });
  // False asks for the residents' list; the export card passes true for the households.
  connect(population_pdf_button, &QPushButton::clicked, this, [this] { table_report(false); });
  connect(age_report_button, &QPushButton::clicked, this, &ReportsScreen::official_report);
  for (ui::Button* b : {population_csv_button, population_pdf_button, age_report_button}) {
    add_header_action(b);
    actions_.push_back(b);
  }

  // The cards start at "0" and get their values by position: show_figures() lists its numbers in
  // this same order, so a card added or moved here must be moved there too.
  stats_ = {new ui::StatCard(QStringLiteral("Population"), QStringLiteral("0"), QStringLiteral("users"),
                             QStringLiteral("red")),
            new ui::StatCard(QStringLiteral("Ménages / foyers"), QStringLiteral("0"), QStringLiteral("house"),
                             QStringLiteral("yellow")),
            new ui::StatCard(QStringLiteral("Toits estimés"), QStringLiteral("0"), QStringLiteral("building-2"),
                             QStringLiteral("blue"), QStringLiteral("adresses ou lots distincts")),
            new ui::StatCard(QStringLiteral("Ménages vulnérables"), QStringLiteral("0"), QStringLiteral("hand-heart"),
                             QStringLiteral("green"))};
  ResponsiveGrid* stats = add_grid(GridColumns::cards(4));
  for (ui::StatCard* card : stats_) stats->add(card);

  ResponsiveGrid* official = add_grid(GridColumns::panels());
  // The official card takes 3 parts of the row and the pyramid 2.
  official->add(build_official_card(), 3);
  auto* pyramid_card = new ui::Card;
  pyramid_card->setObjectName(QStringLiteral("pyramid-card"));
  pyramid_card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Pyramide des âges"), QStringLiteral("Lahy à gauche, vavy à droite, comme le tableau des âges.")));
  pyramid_ = new AgePyramid;
  pyramid_->setMinimumHeight(240);
  pyramid_card->body()->addWidget(pyramid_, 1);
  official->add(pyramid_card, 2);

  // Left empty here: show_figures() fills it with one card per distribution and refills it at each
  // reload. Creating it now fixes its place above the export card.
  cards_grid_ = add_grid(GridColumns::pairs());
  add_block(build_export_card());
  end_blocks();

  // Nothing else starts while a report is built.
  connect(task(), &foundation::Task::started, this, [this] {
    // actions_ is read when the signal comes, so it includes the buttons added by the two build
    // functions. A button that starts a report but is missing from the list would stay clickable
    // during a build.
    for (QWidget* action : actions_) action->setEnabled(false);
  });
  connect(task(), &foundation::Task::ended, this, [this] {
    for (QWidget* action : actions_) action->setEnabled(true);
  });
  connect(task(), &foundation::Task::failed, message(), &ui::MessageArea::show_failure);
  // Comes last because it writes into the cards, boxes, table and pyramid created above.
  reload();
}

QWidget* ReportsScreen::build_official_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("official-report-card"));
  auto* generate = named_button(QStringLiteral("Générer le modèle PDF"), QStringLiteral("primary"),
                                QStringLiteral("file-down"), "official-pdf");
  auto* print = named_button(QStringLiteral("Imprimer"), QStringLiteral("secondary"), QStringLiteral("printer"),
                             "official-print");
  // Same slot as the "Rapport population / âge" button of the header, so both give the same file.
  connect(generate, &QPushButton::clicked, this, &ReportsScreen::official_report);
  connect(print, &QPushButton::clicked, this, &ReportsScreen::print_official_report);
  actions_.push_back(generate);
  actions_.push_back(print);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(
      report_label(QStringLiteral("Rapport officiel : population, tranche d’âge, foyer et toit"), QStringLiteral("section-title")));
  // Created empty because its text holds the report year, which show_figures() reads from the
  // settings.
  official_description_ = report_label(QString(), QStringLiteral("section-description"));
  titles->addWidget(official_description_);
  head->addLayout(titles, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(generate);
  buttons->addWidget(print);
  head->addLayout(buttons);
  card->body()->addLayout(head);

  // One label per entry of boxes_, in the order of box_values in show_figures(). The loop below
  // runs to the size of boxes_, so the three must keep the same length.
  const QStringList labels = {QStringLiteral("Population totale"), QStringLiteral("Lahy"), QStringLiteral("Vavy"),
                              QStringLiteral("Foyers"), QStringLiteral("Toits")};
  auto* boxes = new ResponsiveGrid({.wide = 5, .large = 3, .medium = 5, .narrow = 2}, nullptr, 10);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new FigureBox(labels[qsizetype(i)].toUpper());
    boxes->add(boxes_[i]);
  }
  card->body()->addLayout(boxes);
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
  auto* exports = new ResponsiveGrid(GridColumns::pairs(3), nullptr, 12);
  auto* households_pdf = new ExportButton(QStringLiteral("Liste des ménages PDF"),
                                          QStringLiteral("Habitat, membres et vulnérabilité"), QStringLiteral("file-down"));
  // Inside this function the name hides the households_csv() export of report_csv.h, and aid_csv
  // below does the same. The click handlers therefore pass a CsvFile and leave the lookup to
  // export_csv().
  auto* households_csv = new ExportButton(QStringLiteral("Ménages CSV"), QStringLiteral("Données tabulaires complètes"),
                                          QStringLiteral("file-spreadsheet"));
  auto* aid_csv = new ExportButton(QStringLiteral("Aides sociales CSV"), QStringLiteral("Historique des bénéficiaires"),
                                   QStringLiteral("file-spreadsheet"));
  households_pdf->setObjectName(QStringLiteral("households-pdf"));
  households_csv->setObjectName(QStringLiteral("households-csv"));
  aid_csv->setObjectName(QStringLiteral("aid-csv"));
  connect(households_pdf, &QPushButton::clicked, this, [this] { table_report(true); });
  connect(households_csv, &QPushButton::clicked, this, [this] { export_csv(CsvFile::Households); });
  connect(aid_csv, &QPushButton::clicked, this, [this] { export_csv(CsvFile::Aid); });
  for (ExportButton* b : {households_pdf, households_csv, aid_csv}) {
    exports->add(b);
    actions_.push_back(b);
  }
  card->body()->addLayout(exports);
  return card;
}

void ReportsScreen::reload() {
  // A failed read shows its reason and leaves every figure at zero.
  if (!message()->guard([this] { store_.load(); })) store_.adopt({}, {}, {}, foundation::today_local());
  show_figures();
}

void ReportsScreen::show_figures() {
  const ReportFigures& f = store_.figures();
  // In the order of stats_: population, households, roofs, vulnerable households.
  const int stat_values[] = {f.population, f.households, f.roofs, f.vulnerable_households};
  for (std::size_t i = 0; i < stats_.size(); ++i) stats_[i]->set_value(count_text(stat_values[i]));
  official_description_->setText(
      QStringLiteral("Année d’exercice %1 — le logo central et l’adresse administrative sont repris automatiquement.")
          .arg(report_year(settings_)));
  // In the order of the labels in build_official_card(): total, Lahy, Vavy, Foyers, Toits.
  const int box_values[] = {f.population, f.male, f.female, f.households, f.roofs};
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->set_value(box_values[i]);
  // The table and the pyramid get the same rows, so the two cannot disagree.
  age_table_->set_rows(f.age_rows);
  pyramid_->set_rows(f.age_rows);

  // The cards are rebuilt rather than updated, because the number of rows changes with the data.
  // The grid and the list are emptied together, so that cards_ never keeps cards of the previous
  // figures.
  cards_grid_->clear_blocks();
  cards_.clear();
  for (const Distribution& d : f.distributions) {
    cards_.push_back(new DistributionCard(d));
    cards_grid_->add(cards_.back());
  }
}

void ReportsScreen::run_report(const QString& what,
                               std::function<std::optional<QByteArray>(const foundation::TaskProgress&)> work, Save save,
                               bool pdf) {
  // One report at a time: a second request is ignored, and the message already shown is left
  // alone.
  if (task()->running()) return;
  message()->clear();
  const ui::BusyText busy{
      .text = what + QStringLiteral("…"),
      // After the last row the file is still being compressed and finished.
      .progress_text = [what](int done, int total) {
        // With 120 rows done of 500, the text reads "Liste des ménages — 120 / 500 lignes". Once
        // done reaches total, it switches to the finishing line.
        return done < total ? QStringLiteral("%1 — %2 / %3 lignes").arg(what, count_text(done), count_text(total))
                            : QStringLiteral("%1 — finalisation du fichier…").arg(what);
      },
      .cancellable = true};
  run_long(busy, std::move(work), [this, save = std::move(save), pdf](std::optional<QByteArray> bytes) {
    // No bytes means that the work was stopped, and then no save dialog opens. The save runs
    // inside guard() so that a failed write is reported in the message area; saved() is reached
    // only if it did not throw.
    if (bytes) message()->guard([&] { saved(save(*bytes), pdf); });
  });
}

void ReportsScreen::table_report(bool households) {
  // A copy, so the work below does not depend on the store, which a reload could replace in the
  // meantime. For residents, this is also where the first call sorts them by name.
  const foundation::Rows rows = households ? store_.households() : store_.residents();
  // Read now for the same reason; only the population list uses it.
  const int household_count = store_.figures().households;
  const foundation::SettingsMap settings = settings_;
  // The day of the store's figures is preferred, so that ages in the list agree with those on
  // screen. The current day serves when the store has no valid one.
  const QDate today = store_.today().isValid() ? store_.today() : foundation::today_local();
  // Used for the file name only: "LISTE DES MÉNAGES" gives "LISTE_DES_MÉNAGES.pdf".
  const QString title = households ? QStringLiteral("LISTE DES MÉNAGES") : QStringLiteral("LISTE DE LA POPULATION");
  run_report(
      households ? QStringLiteral("Liste des ménages") : QStringLiteral("Liste de la population"),
      [rows, households, household_count, settings, today](const foundation::TaskProgress& progress) {
        const TableReport report = households ? household_list_report(rows, settings)
                                              : population_list_report(rows, household_count, settings, today);
        // Passes the row counts on and hands back the answer; false makes the rendering return
        // nothing, which ends in run_report() with no save. Holding `progress` by reference is
        // enough, as it is used only during this call.
        return render_table_report(report, settings, [&progress](int done, int total) { return progress(done, total); });
      },
      [name = table_report_file_name(title)](const QByteArray& bytes) { return pdf::save_pdf(bytes, name); },
      true);
}

void ReportsScreen::export_csv(CsvFile file) {
  const CsvExport& csv = csv_export(file);
  // Copied for the same reason as in table_report(). The choice of list must match csv_export(): a
  // file paired with another list would find few of its keys and leave those columns empty.
  const foundation::Rows rows = file == CsvFile::Population   ? store_.residents()
                                : file == CsvFile::Households ? store_.households()
                                                              : store_.aid();
  run_report(
      QStringLiteral("Fichier %1").arg(csv.file_name),
      [&csv, rows](const foundation::TaskProgress&) -> std::optional<QByteArray> { return build_csv(csv, rows); },
      [name = csv.file_name](const QByteArray& bytes) { return save_csv(bytes, name); }, false);
}

void ReportsScreen::official_report() {
  message()->clear();
  // Rendering and saving share one guard, so an error in either is shown and no success message
  // follows.
  message()->guard([this] {
    const QByteArray bytes = render_population_age_report(settings_, age_report_of(store_.figures()));
    saved(pdf::save_pdf(bytes, population_age_report_file_name(settings_)), true);
  });
}

void ReportsScreen::print_official_report() {
  message()->clear();
  message()->guard([this] {
    const AgeReport report = age_report_of(store_.figures());
    // Uses the same layout function as the PDF, so the printed page and the saved file have the
    // same content.
    const pdf::LaidOutPaper paper = pdf::LaidOutPaper::lay_out(
        [&](pdf::PdfCanvas& canvas) { layout_population_age_report(canvas, settings_, report); });
    QString title = population_age_report_file_name(settings_);
    // The print title is the file name without its extension: "POPULATION_TRANCHE_AGE_{year}".
    title.chop(4);  // ".pdf"
    // The success line appears only when print_paper() answers true; otherwise the message area
    // stays cleared.
    if (foundation::print_paper(paper, title))
      message()->show_success(QStringLiteral("Rapport population / âge envoyé à l’imprimante."));
  });
}

void ReportsScreen::saved(const std::optional<QString>& path, bool pdf) {
  if (!path) return;  // the save dialog was cancelled: nothing written, nothing to say
  // The path is shown with the platform's own separators, backslashes on Windows.
  message()->show_success((pdf ? QStringLiteral("PDF enregistré : ") : QStringLiteral("Fichier CSV enregistré : ")) +
                         QDir::toNativeSeparators(*path));
}

}  // namespace korindala::admin
