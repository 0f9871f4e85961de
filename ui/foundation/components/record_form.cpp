/*
 * Turns a record's field table into input controls and wraps the resulting form in a dialog that
 * saves it. The column name is the key throughout: controls are registered, filled, read back and
 * looked up by it. The dialog keeps the values read back after load() as its unchanged state, and
 * its close guard compares the form with them, so load() belongs before any typing. Saving checks
 * the inputs, then calls the function given to set_save(); a failure leaves the dialog open with
 * the error shown.
 */
#include "foundation/components/record_form.h"

#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/image_input.h"
#include "foundation/components/inputs.h"
#include "foundation/components/searchable_select.h"
#include "foundation/confirmations.h"

namespace korindala::ui {
namespace {

using foundation::FieldKind;
using foundation::FieldSpec;

QWidget* make_control(const FieldSpec& f) {
  switch (f.kind) {
    case FieldKind::Number:
    case FieldKind::Decimal: {
      auto* number = new NumberInput(0, f.kind == FieldKind::Decimal);
      number->setPlaceholderText(f.placeholder);
      return number;
    }
    case FieldKind::Date:
      return new DateInput;
    case FieldKind::Time:
      return new TimeInput;
    case FieldKind::Select:
      return new SelectInput(foundation::field_options(f));
    case FieldKind::TextArea: {
      auto* area = new TextArea(f.rows);
      area->setPlaceholderText(f.placeholder);
      return area;
    }
    case FieldKind::Password:
      return new PasswordInput;
    case FieldKind::Image:
      return new ImageInput;
    case FieldKind::Record: {
      auto* records = new SearchableSelect;
      records->set_placeholder(f.placeholder);
      return records;
    }
    // Hidden fields share the plain text input; the constructor then keeps it out of the grid.
    case FieldKind::Text:
    case FieldKind::Hidden:
      break;
  }
  auto* text = new TextInput(f.placeholder);
  if (f.read_only) {
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::ClickFocus);  // selectable, but Tab passes it by
  }
  return text;
}

}  // namespace

RecordForm::RecordForm(const foundation::RecordSpec& spec, QWidget* parent) : Form(parent), spec_(spec) {
  for (const foundation::FieldSection& section : spec.sections()) {
    if (!section.title.isEmpty()) add_section(section.title, section.description);
    FormGrid* grid = add_grid(section.columns);
    for (const FieldSpec& f : section.fields) {
      QWidget* control = make_control(f);
      // With no grid cell to adopt it, the hidden control needs the form as its parent; bind()
      // still ties it to its column, so its value travels with the others.
      if (f.kind == FieldKind::Hidden) {
        control->setParent(this);
        control->hide();
        bind(QLatin1String(f.column), control);
      } else {
        add_field(grid, QLatin1String(f.column), f.label, control, f.span, f.required);
      }
    }
  }
}

void RecordForm::load(const foundation::FormValues& values) {
  foundation::FormValues shown = values;
  // Spaces alone count as blank here. An editable field left blank stays blank, so a default never
  // replaces what the user cleared.
  for (const FieldSpec* f : spec_.fields())
    if (f->read_only && shown.value(QLatin1String(f->column)).trimmed().isEmpty())
      shown.insert(QLatin1String(f->column), f->default_value);
  set_values(shown);
  set_error(QString());
  clear_field_errors();
}

SelectInput* RecordForm::select(const QString& column) const { return qobject_cast<SelectInput*>(input(column)); }
ImageInput* RecordForm::image(const QString& column) const { return qobject_cast<ImageInput*>(input(column)); }
SearchableSelect* RecordForm::records(const QString& column) const {
  return qobject_cast<SearchableSelect*>(input(column));
}

FormDialog::FormDialog(QWidget* anchor, const foundation::RecordSpec& spec, const QString& title,
                       const QString& subtitle, const QString& main_label)
    : Modal(anchor, title, subtitle) {
  form_ = new RecordForm(spec);
  body()->addWidget(form_);
  save_ = add_form_footer(main_label);
  connect(save_, &QPushButton::clicked, this, &FormDialog::save);
  form_->set_submit_button(save_);
  // The question is asked only when has_changes() is true, as || stops at the first true operand.
  set_close_guard([this] {
    return !has_changes() || foundation::ask_confirmation(this, foundation::discard_changes_question());
  });
}

void FormDialog::load(const foundation::FormValues& values) {
  form_->load(values);
  // Read back from the form, not copied from `values`: defaults put into blank read-only fields
  // would otherwise count as changes.
  loaded_ = form_->values();
}

bool FormDialog::has_changes() const { return !read_only_ && form_->values() != loaded_; }

void FormDialog::set_read_only(bool read_only) {
  read_only_ = read_only;
  form_->set_read_only(read_only);
  save_->setVisible(!read_only);
  // A reader sees at once that nothing here can be changed: the title says so, and the one
  // button left closes.
  const QString mark = QStringLiteral(" (lecture seule)");
  // Testing the title's end keeps repeated calls from stacking the mark: "Fiche" becomes "Fiche
  // (lecture seule)" once, and switching back chops just that suffix.
  const QString shown = title();
  if (read_only && !shown.endsWith(mark)) set_title(shown + mark);
  if (!read_only && shown.endsWith(mark)) set_title(shown.chopped(mark.size()));
  if (cancel_button()) {
    cancel_button()->setText(read_only ? QStringLiteral("Fermer") : QStringLiteral("Annuler"));
    if (read_only) set_default_button(cancel_button());
  }
}

void FormDialog::save() {
  // save() is public, so hiding the main button is not enough to stop a read-only form from
  // saving.
  if (read_only_) return;
  form_->set_error(QString());
  if (!form_->check_inputs()) {
    form_->focus_first_problem();
    return;
  }
  if (!save_function_) return;
  save_->set_loading(true);
  const foundation::SaveResult result = save_function_(form_->values());
  save_->set_loading(false);
  if (!result.ok()) {
    form_->set_error(result.error);
    form_->focus_first_problem();
    return;
  }
  // Staying open, the saved values become the new unchanged state. Closing leaves loaded_ alone,
  // which is why it uses close_modal(): request_close() would ask about values just saved.
  if (keep_open_)
    loaded_ = form_->values();
  else
    close_modal();
  emit saved(result.id);
}

}  // namespace korindala::ui
