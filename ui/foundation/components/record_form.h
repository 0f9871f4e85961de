#pragma once

#include <functional>

#include "foundation/components/form.h"
#include "foundation/components/modal.h"
#include "foundation/record_spec.h"

namespace korindala::ui {

class Button;
class ImageInput;
class SearchableSelect;
class SelectInput;

// A form built from a record's field table: a section title and a grid per section, each
// field with its label, red " *" when required, control by kind (selects from the vocabulary
// or the options), span and placeholder. Read-only fields show their default when blank;
// hidden fields keep the value they were loaded with. `spec` must outlive the form (field
// tables are constants of their store).
class RecordForm : public Form {
  Q_OBJECT
 public:
  explicit RecordForm(const foundation::RecordSpec& spec, QWidget* parent = nullptr);
  const foundation::RecordSpec& spec() const { return spec_; }

  // Fills every field from `values` (usually spec.defaults() or spec.form_values(row)).
  void load(const foundation::FormValues& values);
  // The control of a Select, Image or Record field (null for another column).
  SelectInput* select(const QString& column) const;
  ImageInput* image(const QString& column) const;
  SearchableSelect* records(const QString& column) const;

 private:
  const foundation::RecordSpec& spec_;
};

// A form dialog over a field table: the header, the form with its error box, the footer
// "Annuler" and the main button (with its loading state), and the kit's rules:
// - the cursor starts in the first field one can type into;
// - every save path (main button, Enter in a field) first checks the date and time fields,
//   then runs the save; its error shows in the form and the dialog stays open; on success the
//   dialog closes and emits saved(id);
// - with values changed since load(), Esc, the backdrop, "Annuler" and the close button ask
//   before discarding them ("Abandonner" / "Continuer la saisie"); unchanged, they close at once.
//   RegisterPage::open_record_form opens one for a register (see ui/README.md).
class FormDialog : public Modal {
  Q_OBJECT
 public:
  // What the main button saves: the form's values in, the store's result out.
  using Save = std::function<foundation::SaveResult(const foundation::FormValues& values)>;

  FormDialog(QWidget* anchor, const foundation::RecordSpec& spec, const QString& title, const QString& subtitle,
             const QString& main_label);

  RecordForm* form() const { return form_; }
  Button* save_button() const { return save_; }

  // Fills the form; these values are then the unchanged state.
  void load(const foundation::FormValues& values);
  void set_save(Save save) { save_function_ = std::move(save); }
  // True when a value differs from what load() gave.
  bool has_changes() const;
  // A form to look at only (LECTURE): inputs disabled, no main button, closing never asks.
  void set_read_only(bool read_only);
  // A form written in several sittings: after a successful save it stays open, what was saved
  // becoming its unchanged state, and saved(id) is emitted as usual.
  void set_keep_open(bool keep_open) { keep_open_ = keep_open; }

  // What the main button does: checks the fields, then saves.
  void save();

 signals:
  void saved(qint64 id);

 private:
  RecordForm* form_;
  Button* save_;
  Save save_function_;
  foundation::FormValues loaded_;
  bool read_only_ = false;
  bool keep_open_ = false;
};

}  // namespace korindala::ui
