#pragma once

#include <QMap>
#include <QWidget>

#include "foundation/components/page.h"
#include <functional>
#include <vector>

#include "admin/settings_store.h"

namespace korindala::ui {
class Button;
class Field;
class MessageArea;
class RecordForm;
}  // namespace korindala::ui

namespace korindala::admin {

class SettingsImagePicker;

// "Paramètres du Fokontany": the four cards of the settings form and the five image pickers,
// saved all at once by "Enregistrer" (or Enter in a field). LECTURE sees the values only;
// only an administrator changes "Connexion obligatoire".
class SettingsScreen : public ui::Page {
  Q_OBJECT
 public:
  // Given the saved map, the shell takes it at once.
  using OnSaved = std::function<void(const foundation::SettingsMap& saved)>;

  SettingsScreen(const foundation::SettingsMap& settings, const foundation::SessionUser& user, OnSaved on_saved,
                 QWidget* parent = nullptr);

  // Starts the form again from `settings` (the shell's map changed).
  void load(const foundation::SettingsMap& settings);
  // Saves the whole form; the message tells the outcome.
  void save();

  // The form's values as shown, pickers included.
  foundation::SettingsMap form_values() const;
  QWidget* input(const QString& key) const;
  ui::Field* field(const QString& key) const;
  SettingsImagePicker* picker(const QString& key) const { return pickers_.value(key); }
  // Null for LECTURE.
  ui::Button* save_button() const { return save_; }

 private:
  ui::RecordForm* form_of(const QString& key) const;
  void reveal_message();

  foundation::SessionUser user_;
  OnSaved on_saved_;
  SettingsStore store_;
  foundation::SettingsMap loaded_;
  std::vector<ui::RecordForm*> forms_;
  QMap<QString, SettingsImagePicker*> pickers_;
  QMap<QString, ui::Field*> picker_fields_;
  ui::Button* save_ = nullptr;
};

}  // namespace korindala::admin
