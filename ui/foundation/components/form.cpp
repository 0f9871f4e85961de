/*
 * Builds forms out of labelled fields laid in a grid, and moves their values in and out as key to
 * text. A Form keeps a list of bindings (key, input, Field); reading, writing, checking and
 * submitting walk that list and reach the controls through the generic functions of inputs.h.
 * Enter caught by the event filter leads to submit(), which checks the inputs before it clicks the
 * main button or emits the signal. Bindings and grid items hold QPointers, so a widget deleted
 * elsewhere is skipped.
 */
#include "foundation/components/form.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"
#include "foundation/look/responsive.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {

Field::Field(const QString& label, QWidget* control, bool required, QWidget* parent)
    : QWidget(parent), control_(control), label_text_(label), required_(required) {
  setObjectName(QStringLiteral("field"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  if (!label.isEmpty()) {
    auto* label_widget = new QLabel;
    set_style_property(label_widget, "kind", QStringLiteral("field-label"));
    label_widget->setTextFormat(Qt::RichText);
    // Spacing runs before escaping, so that it never meets the semicolon of an entity. Escaping
    // then keeps an angle bracket in the label from being read as markup.
    QString html = foundation::french_spacing(label).toHtmlEscaped();
    if (required) html += QStringLiteral("<span style=\"color:%1\"> *</span>").arg(theme::kRed);
    label_widget->setText(html);
    label_widget->setWordWrap(true);
    layout->addWidget(label_widget);
  }
  layout->addWidget(control);
  note_ = new QLabel;
  note_->setWordWrap(true);
  layout->addWidget(note_);
  refresh_note();
}

void Field::set_hint(const QString& hint) {
  hint_ = hint;
  refresh_note();
}

// The error covers the hint without erasing it: hint_ is kept, and an empty error brings it back.
void Field::set_error(const QString& error) {
  error_ = error;
  set_style_property(control_, "error", error.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"));
  refresh_note();
}

void Field::refresh_note() {
  const bool has_error = !error_.isEmpty();
  note_->setText(foundation::french_spacing(has_error ? error_ : hint_));
  set_style_property(note_, "kind", has_error ? QStringLiteral("field-error") : QStringLiteral("field-hint"));
  note_->setVisible(!note_->text().isEmpty());
}

FormGrid::FormGrid(int columns, QWidget* parent)
    : QWidget(parent), requested_(qBound(1, columns, 4)), effective_(requested_) {
  setObjectName(QStringLiteral("form-grid"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(14);
  grid_->setVerticalSpacing(12);
  follow_width(this, [this](WidthClass w) { apply_width(w); });
}

// The span is stored as asked (within 1 to 4) and cut to the current columns in relayout(), so
// that it comes back in full on a wider window.
void FormGrid::add(QWidget* widget, int span) {
  items_.push_back({widget, qBound(1, span, 4), true});
  relayout();
}

// Skips the relayout when the column count is unchanged and the grid already holds as many items
// as there are live, shown widgets.
void FormGrid::apply_width(WidthClass width) {
  const int columns = grid_columns(requested_, width);
  const auto placed = std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.widget && i.shown; });
  if (columns == effective_ && grid_->count() == int(placed)) return;
  effective_ = columns;
  relayout();
}

// Rebuilds the grid from items_, in the order of add(). With 3 columns, spans 2, 2 and 1 go like
// this: the first sits at row 0, column 0; the second does not fit (2 + 2 > 3) and opens row 1;
// the third fills row 1 at column 2. takeAt() gives the layout item alone, so deleting it leaves
// the widget alive.
void FormGrid::relayout() {
  while (grid_->count() > 0) delete grid_->takeAt(0);
  // Columns past the current count go back to stretch 0; after a drop from 4 to 2 they would
  // otherwise still claim a share of the width.
  for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, c < effective_ ? 1 : 0);
  int row = 0, column = 0;
  for (const Item& item : items_) {
    if (!item.widget || !item.shown) continue;
    const int span = qMin(item.span, effective_);
    if (column + span > effective_) {
      ++row;
      column = 0;
    }
    grid_->addWidget(item.widget, row, column, 1, span, Qt::AlignTop);
    column += span;
    if (column >= effective_) {
      ++row;
      column = 0;
    }
  }
}

void FormGrid::set_shown(QWidget* widget, bool shown) {
  for (Item& item : items_) {
    if (item.widget != widget || item.shown == shown) continue;
    item.shown = shown;
    widget->setVisible(shown);
    relayout();
  }
}

Form::Form(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("form"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(14);
  error_box_ = new QLabel;
  error_box_->setTextFormat(Qt::PlainText);  // a database's text or a typed value, never markup
  error_box_->setObjectName(QStringLiteral("form-error"));
  set_style_property(error_box_, "kind", QStringLiteral("form-error"));
  error_box_->setWordWrap(true);
  error_box_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  error_box_->hide();
  layout_->addWidget(error_box_);
  content_ = new QVBoxLayout;
  content_->setSpacing(16);
  layout_->addLayout(content_);
}

FormGrid* Form::add_grid(int columns) {
  auto* grid = new FormGrid(columns);
  content_->addWidget(grid);
  return grid;
}

SectionTitle* Form::add_section(const QString& title, const QString& description) {
  auto* section = new SectionTitle(title, description);
  content_->addWidget(section);
  return section;
}

Field* Form::add_field(FormGrid* grid, const QString& key, const QString& label, QWidget* input,
                       int span, bool required) {
  auto* field = new Field(label, input, required);
  grid->add(field, span);
  bind(key, input, field);
  return field;
}

// Duplicate keys are not refused: binding() finds the first one, while values() keeps the last.
void Form::bind(const QString& key, QWidget* input, Field* field) {
  bindings_.push_back({key, input, field});
  watch_enter(input);
}

void Form::watch_enter(QWidget* input) { input->installEventFilter(this); }

// Points into bindings_, which a later bind() may reallocate: use the result at once, do not keep
// it. Null for an unknown key.
const Form::Binding* Form::binding(const QString& key) const {
  for (const Binding& b : bindings_)
    if (b.key == key) return &b;
  return nullptr;
}

// Disabled and hidden inputs are included; a deleted one leaves its key out of the map.
QMap<QString, QString> Form::values() const {
  QMap<QString, QString> out;
  for (const Binding& b : bindings_)
    if (b.input) out.insert(b.key, input_value(b.input));
  return out;
}

void Form::set_values(const QMap<QString, QString>& values) {
  for (const Binding& b : bindings_) {
    auto it = values.constFind(b.key);
    if (it != values.constEnd() && b.input) set_input_value(b.input, *it);
  }
}

QString Form::value(const QString& key) const {
  const Binding* b = binding(key);
  return b && b->input ? input_value(b->input) : QString();
}

void Form::set_value(const QString& key, const QString& value) {
  const Binding* b = binding(key);
  if (b && b->input) set_input_value(b->input, value);
}

QWidget* Form::input(const QString& key) const {
  const Binding* b = binding(key);
  return b ? b->input.data() : nullptr;
}

Field* Form::field(const QString& key) const {
  const Binding* b = binding(key);
  return b ? b->field.data() : nullptr;
}

void Form::set_error(const QString& error) {
  error_ = error;
  error_box_->setText(foundation::french_spacing(error));
  error_box_->setVisible(!error.isEmpty());
}

void Form::clear_field_errors() {
  for (const Binding& b : bindings_)
    if (b.field) b.field->set_error(QString());
}

void Form::set_read_only(bool read_only) {
  for (const Binding& b : bindings_)
    if (b.input) b.input->setEnabled(!read_only);
}

void Form::set_submit_button(QAbstractButton* button) { submit_button_ = button; }

// Goes on after a first problem, so that all unreadable fields show their error together. A field
// that reads well has its error emptied, even one that other code put there.
bool Form::check_inputs() {
  bool readable = true;
  for (const Binding& b : bindings_) {
    if (!b.input) continue;
    const QString problem = input_problem(b.input);
    if (b.field) b.field->set_error(problem);
    readable = readable && problem.isEmpty();
  }
  return readable;
}

// One pass serves both searches: the first empty required field is remembered while the loop goes
// on, since a later field may hold an error. Inputs that are hidden, disabled or bound without a
// Field are passed over, and spaces alone count as empty.
bool Form::focus_first_problem() {
  // A field with its own error first, else the first required field left empty.
  const Binding* empty_required = nullptr;
  for (const Binding& b : bindings_) {
    if (!b.input || !b.field || !b.input->isVisible() || !b.input->isEnabled()) continue;
    if (!b.field->error().isEmpty()) {
      b.input->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (!empty_required && b.field->required() && input_value(b.input).trimmed().isEmpty()) empty_required = &b;
  }
  if (!empty_required) return false;
  empty_required->input->setFocus(Qt::OtherFocusReason);
  return true;
}

// Required fields left empty do not stop it; check_inputs() looks for unreadable content alone.
bool Form::submit() {
  if (!check_inputs()) {
    focus_first_problem();
    return false;
  }
  if (submit_button_) {
    if (!submit_button_->isEnabled()) return false;
    submit_button_->click();
    return true;
  }
  emit submitted();
  return true;
}

// Sees the keys of the watched inputs before they do. Enter is consumed even when submit()
// refuses; otherwise it could climb to a parent dialog, which may click its default button for the
// same key press.
bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A text area takes Enter for its lines; Ctrl+Enter submits from it too.
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (ctrl || !qobject_cast<QPlainTextEdit*>(watched))) {
      if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view()->isVisible())
        return QWidget::eventFilter(watched, event);
      submit();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korindala::ui
