/*
 * Lets the user say which sheet and header row to import and which field each column feeds.
 * set_sheet() fills the header choice, then rebuild_columns() makes one select per column from the
 * guessed mapping; picking another header row runs that second half again. mapping() is read
 * straight from the selects, so they hold the choice themselves, and missing_fields() works from
 * it. Changes made by code are wrapped in signal blockers or done before the connect, so
 * set_sheet() emits neither sheet_chosen nor mapping_changed and its caller refreshes what depends
 * on it.
 */
#include "census/import_columns.h"

#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"

namespace korindala::census {
namespace {

// Rows offered as the header row: a header sits above the data, near the top.
constexpr int kHeaderCandidates = 20;
constexpr int kPreviewCharacters = 70;

// The ellipsis counts towards the limit: with 70, a longer text keeps at most 69 characters of its
// own.
QString shortened(const QString& text, int characters) {
  return text.size() <= characters ? text : text.left(characters - 1).trimmed() + QStringLiteral("…");
}

// "Ligne 3 : N° ménage, Nom, Prénom(s)…"
QString header_row_label(const SheetRow& row) {
  QStringList cells;
  // Empty cells are left out, so that a title row with one filled cell shows just that text.
  for (const QString& c : row.cells)
    if (!c.isEmpty()) cells << c;
  return shortened(QStringLiteral("Ligne %1 : %2").arg(row.line).arg(cells.join(QStringLiteral(", "))), kPreviewCharacters);
}

// An option's value is the field's index in import_fields(), the number a ColumnMapping holds; the
// empty value stands for no field, and field_of() reads it back as -1.
std::vector<ui::SelectInput::Option> field_choices() {
  std::vector<ui::SelectInput::Option> options{{QString(), QStringLiteral("Ne pas importer")}};
  const std::vector<ImportField>& fields = import_fields();
  for (std::size_t i = 0; i < fields.size(); ++i) options.emplace_back(QString::number(i), fields[i].label);
  return options;
}

int field_of(const ui::SelectInput* select) {
  const QString v = select->value();
  return v.isEmpty() ? -1 : v.toInt();
}

// "A", "B", …, "Z", "AA": a column as spreadsheets name it.
QString letters_of_column(int column) {
  QString letters;
  // Base 26 without a zero digit, hence the n - 1: column 27 starts at n = 28 and gives "B", then
  // n = 1 gives "A", so "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

}  // namespace

ImportColumnsPanel::ImportColumnsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("import-columns"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  auto* top = new ui::FormGrid(2);
  sheet_choice_ = new ui::SelectInput;
  sheet_choice_->setObjectName(QStringLiteral("import-sheet"));
  header_choice_ = new ui::SelectInput;
  header_choice_->setObjectName(QStringLiteral("import-header-row"));
  top->add(new ui::Field(QStringLiteral("Feuille"), sheet_choice_));
  top->add(new ui::Field(QStringLiteral("Ligne des en-têtes"), header_choice_));
  layout->addWidget(top);
  layout->addWidget(new ui::SectionTitle(
      QStringLiteral("Colonnes du tableau"),
      QStringLiteral("Le champ de chaque colonne est deviné d’après son en-tête ; « Ne pas importer » la laisse de côté.")));
  missing_ = new ui::MessageBox(QStringLiteral("Colonnes obligatoires"), QString(), QStringLiteral("danger"));
  missing_->setObjectName(QStringLiteral("import-missing"));
  missing_->hide();
  layout->addWidget(missing_);

  connect(sheet_choice_, &QComboBox::currentIndexChanged, this, [this](int index) { emit sheet_chosen(index); });
  connect(header_choice_, &QComboBox::currentIndexChanged, this, [this] {
    // New headers mean new guesses: fields picked by hand under the former header row are dropped.
    rebuild_columns();
    emit mapping_changed();
  });
}

void ImportColumnsPanel::set_sheet_names(const QStringList& names) {
  // Unblocked, refilling the select could emit sheet_chosen and start a read nobody asked for.
  const QSignalBlocker block(sheet_choice_);
  std::vector<ui::SelectInput::Option> options;
  for (int i = 0; i < int(names.size()); ++i) options.emplace_back(QString::number(i), names[i]);
  sheet_choice_->set_options(options);
  sheet_choice_->setEnabled(names.size() > 1);
}

void ImportColumnsPanel::set_sheet(const Sheet* sheet, int sheet_index) {
  sheet_ = sheet;
  {
    const QSignalBlocker block(sheet_choice_);
    sheet_choice_->set_value(QString::number(sheet_index));
  }
  // Header rows come first: rebuild_columns() takes its headers from the row selected here.
  fill_header_rows();
  rebuild_columns();
}

int ImportColumnsPanel::sheet_index() const { return sheet_choice_->value().toInt(); }

// Also 0 when nothing is selected, as with an empty sheet, so rebuild_columns() checks that there
// are rows before it indexes them.
int ImportColumnsPanel::header_row() const { return header_choice_->value().isEmpty() ? 0 : header_choice_->value().toInt(); }

void ImportColumnsPanel::fill_header_rows() {
  const QSignalBlocker block(header_choice_);
  std::vector<ui::SelectInput::Option> options;
  if (sheet_)
    for (int r = 0; r < int(sheet_->rows.size()) && r < kHeaderCandidates; ++r)
      options.emplace_back(QString::number(r), header_row_label(sheet_->rows[std::size_t(r)]));
  header_choice_->clear();
  header_choice_->set_options(options);
  if (sheet_ && !sheet_->rows.empty()) header_choice_->set_value(QString::number(guess_header_row(*sheet_)));
}

void ImportColumnsPanel::rebuild_columns() {
  delete grid_;
  grid_ = nullptr;
  // Both lists point at widgets placed in the grid just deleted; they are emptied before the early
  // return so that mapping() does not walk dead selects.
  columns_.clear();
  fields_.clear();
  if (!sheet_ || sheet_->rows.empty()) {
    refresh_missing();
    return;
  }
  const int header = header_row();
  const QStringList headers = sheet_->rows[std::size_t(header)].cells;
  const ColumnMapping guessed = guess_mapping(headers);
  const std::vector<ui::SelectInput::Option> choices = field_choices();
  grid_ = new ui::FormGrid(3);
  grid_->setObjectName(QStringLiteral("import-column-grid"));
  for (int c = 0; c < sheet_->columns; ++c) {
    const QString title = headers.value(c);
    auto* select = new ui::SelectInput(choices);
    select->setObjectName(QStringLiteral("import-column-%1").arg(c));
    // The guess may cover fewer columns than the sheet, and -1 means no field. Setting the value
    // before the connect below keeps column_changed() from running.
    if (c < int(guessed.size()) && guessed[std::size_t(c)] >= 0) select->set_value(QString::number(guessed[std::size_t(c)]));
    auto* field = new ui::Field(QStringLiteral("%1 · %2").arg(letters_of_column(c), title.isEmpty() ? QStringLiteral("(sans en-tête)") : title),
                                select);
    // What the column holds, from the first row below the header that fills it.
    for (int r = header + 1; r < int(sheet_->rows.size()) && r <= header + 50; ++r)
      if (const QString example = sheet_->cell(r, c); !example.isEmpty()) {
        field->set_hint(QStringLiteral("Ex. : ") + shortened(example.simplified(), 40));
        break;
      }
    grid_->add(field);
    columns_.push_back(select);
    fields_.push_back(field);
    connect(select, &QComboBox::currentIndexChanged, this, [this, c] { column_changed(c); });
  }
  // Inserting at the index of missing_ puts the grid just above the warning, at the same place
  // after each rebuild.
  static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(missing_), grid_);
  refresh_missing();
}

ui::SelectInput* ImportColumnsPanel::column_select(int column) const {
  return column >= 0 && column < int(columns_.size()) ? columns_[std::size_t(column)] : nullptr;
}

ColumnMapping ImportColumnsPanel::mapping() const {
  ColumnMapping mapping;
  for (const ui::SelectInput* s : columns_) mapping.push_back(field_of(s));
  return mapping;
}

void ImportColumnsPanel::column_changed(int column) {
  // A field goes to one column: the column it leaves is no longer imported.
  const int field = field_of(columns_[std::size_t(column)]);
  if (field >= 0)
    for (int c = 0; c < int(columns_.size()); ++c)
      if (c != column && field_of(columns_[std::size_t(c)]) == field) {
        // Without the blocker, clearing the other select would call column_changed() again and
        // emit mapping_changed twice.
        const QSignalBlocker block(columns_[std::size_t(c)]);
        columns_[std::size_t(c)]->set_value(QString());
      }
  refresh_missing();
  emit mapping_changed();
}

// With no column selects, as for an empty sheet, both required fields are named, so a caller that
// tests for an empty result also refuses that sheet.
QString ImportColumnsPanel::missing_fields() const {
  const ColumnMapping m = mapping();
  QStringList missing;
  for (const auto& [record, column] : {std::pair{ImportField::Record::Resident, "last_name"},
                                      std::pair{ImportField::Record::Household, "address"}}) {
    const int field = import_field_index(record, QLatin1String(column));
    // A full-name column counts as the last name; the address has no such substitute.
    const bool full_name = record == ImportField::Record::Resident && std::find(m.begin(), m.end(), full_name_field()) != m.end();
    if (!full_name && std::find(m.begin(), m.end(), field) == m.end())
      missing << QStringLiteral("« %1 »").arg(import_fields()[std::size_t(field)].label);
  }
  if (missing.isEmpty()) return {};
  return QStringLiteral("Aucune colonne ne donne %1 : chaque ligne serait refusée. Choisissez la colonne qui %2.")
      .arg(missing.join(QStringLiteral(" ni ")), missing.size() > 1 ? QStringLiteral("les donne") : QStringLiteral("le donne"));
}

void ImportColumnsPanel::refresh_missing() {
  // With no sheet set, the warning stays hidden rather than naming fields.
  const QString text = sheet_ ? missing_fields() : QString();
  missing_->set_text(text);
  missing_->setVisible(!text.isEmpty());
}

}  // namespace korindala::census
