#pragma once

#include <QPointer>
#include <vector>

#include "documents/template_catalog.h"
#include "foundation/components/record_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korindala::documents {

class PlaceholderButtons;

// "Nouveau modèle" / "Modifier le modèle": the template's fields, the header box (automatic
// letterhead or three blocks of its own), the 18-line body, the box that creates a field that
// does not exist yet, the insert buttons of the 75 automatic keys and the 72 predefined extra
// fields, and a live list of the extra fields the body will ask for at issue. Every insert
// appends to the end of the body. "Enregistrer le modèle" stores the template with its service
// card; an error shows inside the dialog, which stays open.
class TemplateEditor : public ui::FormDialog {
  Q_OBJECT
 public:
  // `tmpl.id` 0 edits a new template. The dialog saves for `user_id`.
  TemplateEditor(QWidget* anchor, const DocumentTemplate& tmpl, qint64 user_id);

  // Opens an editor as the one dialog of its screen (`current` closes first).
  static TemplateEditor* open(QWidget* anchor, const DocumentTemplate& tmpl, qint64 user_id,
                              QPointer<ui::Modal>& current);

  qint64 template_id() const { return id_; }
  QString body() const;
  // Appends {{key}} to the body, after a space unless it already ends with one.
  void append_key(const QString& key);
  // "Ajouter au modèle": appends the key made from the typed name and empties the field;
  // an empty key gives the message "Saisissez un nom de champ personnalisé.".
  void add_custom_field();

  QLineEdit* code_input() const;
  QPlainTextEdit* body_input() const;
  QLineEdit* new_field_input() const { return new_field_; }
  ui::Field* new_field() const { return new_field_box_; }
  QAbstractButton* add_field_button() const { return add_field_button_; }
  PlaceholderButtons* automatic_buttons() const { return automatic_; }
  PlaceholderButtons* extra_buttons() const { return extras_; }
  // The extra fields the live list shows, in order of first appearance in the body.
  const std::vector<ExtraField>& listed_extra_fields() const { return listed_; }
  QLabel* extra_fields_view() const { return extra_view_; }
  // True while the three header blocks are shown (header "CUSTOM").
  bool custom_blocks_shown() const;

 private:
  QWidget* build_custom_field_box();
  QWidget* build_extra_fields_view();
  QWidget* build_insert_buttons();
  void follow_code_typing(const QString& typed);
  void show_new_field_error(const QString& error);
  void follow_header_mode();
  void refresh_extra_fields();

  qint64 id_;
  QLineEdit* new_field_ = nullptr;
  ui::Field* new_field_box_ = nullptr;
  QAbstractButton* add_field_button_ = nullptr;
  PlaceholderButtons* automatic_ = nullptr;
  PlaceholderButtons* extras_ = nullptr;
  QLabel* extra_view_ = nullptr;
  std::vector<ExtraField> listed_;
};

// How the live list names a field's input type ("Texte sur une ligne", "Date"…).
QString field_type_label(const ExtraField& field);

}  // namespace korindala::documents
