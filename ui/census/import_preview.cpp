/*
 * Shows a checked import plan as a summary, two choices and a table with one line per sheet row.
 * set_plan() is the entry point: it keeps the caller's pointer, counts the households that keep a
 * row, then refreshes choices, summary and columns. Cells and the row filter read the plan through
 * that pointer when they are called, so table index r is the position in the plan's rows. The
 * choice about rows in error is only read back through rows_in_error(); it changes nothing in the
 * table.
 */
#include "census/import_preview.h"

#include <algorithm>
#include <QVBoxLayout>

#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/formatting.h"
#include "foundation/typography.h"

namespace korindala::census {
namespace {

// Rows in error the summary names; the table shows them all.
constexpr int kNamedInSummary = 5;
// The table's height in the dialog: about a dozen rows before it scrolls.
constexpr int kTableHeight = 400;

// These keys are the stored values of the two selects, compared in the row filter and in
// rows_in_error(); the French labels can change without touching that logic.
const QString kAll = QStringLiteral("all");
const QString kErrors = QStringLiteral("errors");
const QString kKept = QStringLiteral("kept");
const QString kSkip = QStringLiteral("skip");
const QString kStop = QStringLiteral("stop");

// Zero takes the singular, as French does: 0 gives "0 ligne", 1 "1 ligne", 2 "2 lignes". The words
// are read as UTF-8, which "ménages" needs.
QString count_of(qint64 n, const char* one, const char* many) {
  return foundation::format_count(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

// A field without a spec is the household number, so it gets a fixed label; the others prefer
// their detail label when they have one.
QString column_label(const ImportField& field) {
  if (!field.spec) return QStringLiteral("N° ménage");
  return field.spec->detail_label.isEmpty() ? field.spec->label : field.spec->detail_label;
}

}  // namespace

ImportPreviewPanel::ImportPreviewPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("import-preview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  summary_ = new ui::MessageBox;
  summary_->setObjectName(QStringLiteral("import-summary"));
  layout->addWidget(summary_);

  auto* choices = new ui::FormGrid(2);
  shown_ = new ui::SelectInput;
  shown_->setObjectName(QStringLiteral("import-shown-rows"));
  choices->add(new ui::Field(QStringLiteral("Lignes affichées"), shown_));
  errors_ = new ui::SelectInput(std::vector<ui::SelectInput::Option>{
      {kSkip, QStringLiteral("Les ignorer et importer les autres lignes")},
      {kStop, QStringLiteral("Arrêter l’import : ne rien enregistrer")}});
  errors_->setObjectName(QStringLiteral("import-rows-in-error"));
  errors_field_ = new ui::Field(QStringLiteral("Lignes en erreur"), errors_);
  choices->add(errors_field_);
  layout->addWidget(choices);

  // The table keeps a height of its own inside the dialog's scrolling body.
  auto* holder = new QWidget;
  holder->setMinimumHeight(kTableHeight);
  auto* holder_layout = new QVBoxLayout(holder);
  holder_layout->setContentsMargins(0, 0, 0, 0);
  table_ = new ui::DataTable({});
  table_->setObjectName(QStringLiteral("import-preview-table"));
  table_->set_empty_text(QStringLiteral("Aucune ligne à afficher."));
  holder_layout->addWidget(table_);
  layout->addWidget(holder, 1);

  connect(shown_, &QComboBox::currentIndexChanged, this, [this] { table_->refilter(); });
  // The filter reads plan_ at each call rather than capturing a plan, so it follows whatever
  // set_plan() last stored. A key other than errors or kept lets every row through.
  table_->set_filter([this](int r) {
    if (!plan_) return false;
    const QString shown = shown_->value();
    const bool error = plan_->rows[std::size_t(r)].in_error();
    return shown == kErrors ? error : shown == kKept ? !error : true;
  });
}

// Any value but the stop key counts as Skip, the choice set_plan() puts back each time.
RowsInError ImportPreviewPanel::rows_in_error() const {
  return errors_->value() == kStop ? RowsInError::Stop : RowsInError::Skip;
}

// The plan is borrowed and must outlive its display; a null plan gives zero rows and just the
// three fixed columns. plan_ is set first because summary_text() and the cell functions read it.
void ImportPreviewPanel::set_plan(const ImportPlan* plan) {
  plan_ = plan;
  households_kept_ = 0;
  const int rows = plan ? int(plan->rows.size()) : 0;
  const int in_error = plan ? plan->rows_in_error() : 0;
  if (plan)
    for (const ImportHousehold& h : plan->households)
      for (const int r : h.rows)
        if (!plan->rows[std::size_t(r)].in_error()) {
          // One good row is enough, and the break stops the household being counted again: with
          // rows 4, 5 and 6 where only 4 is in error, row 5 counts it and row 6 is not looked at.
          ++households_kept_;
          break;
        }

  shown_->set_options(std::vector<ui::SelectInput::Option>{
      {kAll, QStringLiteral("Toutes les lignes (%1)").arg(foundation::format_count(rows))},
      {kErrors, QStringLiteral("Lignes en erreur (%1)").arg(foundation::format_count(in_error))},
      {kKept, QStringLiteral("Lignes à importer (%1)").arg(foundation::format_count(rows - in_error))}});
  // The choice is hidden when there is nothing to decide, and goes back to Skip for every new plan
  // so an earlier Stop does not carry over.
  errors_field_->setVisible(in_error > 0);
  errors_->set_value(kSkip);
  // summary_text() uses households_kept_, so this has to come after the count above.
  summary_->set_message(in_error ? count_of(in_error, "ligne en erreur", "lignes en erreur")
                                 : QStringLiteral("Toutes les lignes peuvent être importées"),
                        summary_text(), in_error ? QStringLiteral("danger") : QStringLiteral("success"));

  std::vector<ui::TableColumn> columns;
  // Returns a reference into the plan through plan_. The cell functions copy this small lambda,
  // since they outlive the call to set_plan().
  const auto row = [this](int r) -> const ImportRow& { return plan_->rows[std::size_t(r)]; };
  columns.push_back(ui::figures({QStringLiteral("Ligne"), 70, {}, [row](int r) {
                                   return ui::text_cell(QString::number(row(r).line));
                                 }}));
  columns.push_back({QStringLiteral("État"), 110, {}, [row](int r) {
                       return row(r).in_error() ? ui::badge_cell(QStringLiteral("En erreur"), QStringLiteral("danger"))
                                                : ui::badge_cell(QStringLiteral("À importer"), QStringLiteral("success"));
                     }});
  // The first problem, then the others on the cell's second line.
  columns.push_back(ui::naming({QStringLiteral("Problèmes"), 0, {}, [row](int r) {
                                  const QStringList& problems = row(r).problems;
                                  if (problems.isEmpty()) return ui::text_cell(QStringLiteral("—"), false, true);
                                  return ui::two_line_cell(foundation::french_spacing(problems.front()),
                                                           foundation::french_spacing(problems.mid(1).join(QStringLiteral(" ; "))));
                                }}));
  if (plan) {
    const std::vector<ImportField>& fields = import_fields();
    // A "Nom et prénoms" column shows as the name and the first names it is parted into.
    std::vector<int> shown;
    for (const int f : plan->mapping) {
      // Mapping entries outside the field table stand for no field and get no column.
      if (f < 0 || f >= int(fields.size())) continue;
      if (f != full_name_field()) {
        shown.push_back(f);
        continue;
      }
      for (const char* column : {"last_name", "first_names"}) {
        const int part = import_field_index(ImportField::Record::Resident, QLatin1String(column));
        // A part that has its own sheet column is left to that column, so it is not shown twice.
        // With a full name column followed by a first names column, only the last name is added
        // here and the first names come at their own place.
        if (std::find(plan->mapping.begin(), plan->mapping.end(), part) == plan->mapping.end()) shown.push_back(part);
      }
    }
    for (const int f : shown) {
      const ImportField& field = fields[std::size_t(f)];
      const bool bold = field.column == QLatin1String("last_name");
      // Captures the field's index, not the local reference to it, because the cell is made after
      // set_plan() has returned. The household number has no spec to format it and is shown as it
      // stands.
      columns.push_back({column_label(field), 140, {}, [this, f, bold](int r) {
                           const QString value = plan_->value(r, f);
                           const foundation::FieldSpec* spec = import_fields()[std::size_t(f)].spec;
                           return ui::text_cell(spec ? foundation::shown_value(*spec, value) : value, bold);
                         }});
    }
  }
  table_->set_columns(std::move(columns));
  table_->set_source(rows, [](int, const QString&) { return QString(); });
}

QString ImportPreviewPanel::summary_text() const {
  if (!plan_) return {};
  const int rows = int(plan_->rows.size());
  const int in_error = plan_->rows_in_error();
  // Each row is one resident, so 12 rows with 7 in error read "12 lignes lues : 5 habitants à
  // importer dans…". The four texts go in with a single arg() call, which fills all the markers in
  // one pass.
  QString text = QStringLiteral("%1 lue%2 : %3 à importer dans %4")
                     .arg(count_of(rows, "ligne", "lignes"), rows > 1 ? QStringLiteral("s") : QString(),
                          count_of(rows - in_error, "habitant", "habitants"), count_of(households_kept_, "ménage", "ménages"));
  if (in_error == 0) return text + QLatin1Char('.');
  text += QStringLiteral(" ; %1 :").arg(count_of(in_error, "ligne en erreur", "lignes en erreur"));
  int named = 0;
  for (const ImportRow& r : plan_->rows) {
    if (!r.in_error()) continue;
    // Tests before incrementing: rows in error 1 to 5 are written and the sixth ends the loop.
    // With 7 in error, the closing line then says "2 autres".
    if (named++ == kNamedInSummary) break;
    // The name appears in brackets only when the row has one. Name and problems are inserted
    // together, so a percent sign followed by a digit in the sheet's text is not taken for a
    // marker.
    const QString who = foundation::person_name(r.resident);
    text += QStringLiteral("\n• Ligne %1%2 : %3")
                .arg(r.line)
                .arg(who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who), r.problems.join(QStringLiteral(" ; ")));
  }
  if (in_error > kNamedInSummary)
    text += QStringLiteral("\n… et %1 : « Lignes en erreur » ci-dessous les montre toutes.")
                .arg(count_of(in_error - kNamedInSummary, "autre", "autres"));
  return text;
}

}  // namespace korindala::census
