/*
 * Builds the settings page from the cards' field tables, fills it from a settings map and writes
 * the changes back. The constructor makes one form per card, adds the pickers to the image card
 * and ends with load(). save() compares the form with loaded_, passes the edits to the store and,
 * on success, loads the stored map, which becomes the base of the next comparison. A user who
 * cannot write gets no save button, and save() then returns at once.
 */
#include "admin/settings_screen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "admin/settings_image_picker.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/page_header.h"
#include "foundation/components/record_form.h"
#include "foundation/look/roles.h"

namespace korindala::admin {

using foundation::SettingsMap;

SettingsScreen::SettingsScreen(const SettingsMap& settings, const foundation::SessionUser& user, OnSaved on_saved,
                               QWidget* parent)
    : Page({.name = QStringLiteral("settings"),
            .title = QStringLiteral("Paramètres du Fokontany"),
            .subtitle = QStringLiteral("Identité administrative, responsables, trois emplacements de logo, signature, "
                                       "cachet et numérotation.")},
           parent),
      user_(user),
      on_saved_(std::move(on_saved)) {
  const bool writer = ui::can_write(user_);
  if (writer) {
    save_ = new ui::Button(QStringLiteral("Enregistrer"), QStringLiteral("primary"), QStringLiteral("save"));
    save_->setObjectName(QStringLiteral("settings-save"));
    connect(save_, &QPushButton::clicked, this, &SettingsScreen::save);
    add_header_action(save_);
  }

  const std::vector<foundation::RecordSpec>& cards = settings_cards();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto* card = new ui::Card;
    auto* form = new ui::RecordForm(cards[i]);
    card->body()->addWidget(form);
    add_block(card);
    forms_.push_back(form);
    form->set_read_only(!writer);
    if (save_) form->set_submit_button(save_);
    // Only the card at index kImageCard goes on to receive pickers, so that constant must follow
    // any change in the order of settings_cards().
    if (i != kImageCard) continue;
    ui::FormGrid* grid = form->add_grid(3);
    for (const QString& key : settings_image_keys()) {
      auto* picker = new SettingsImagePicker(settings_image_label(key));
      picker->set_read_only(!writer);
      auto* picker_field = new ui::Field(settings_image_label(key), picker);
      grid->add(picker_field);
      pickers_.insert(key, picker);
      picker_fields_.insert(key, picker_field);
      // The refusal shows twice, on the picker's own field and in the page's message area.
      // `picker_field` is captured by value because the loop variable is gone when the signal
      // comes.
      connect(picker, &SettingsImagePicker::refused, this, [this, picker_field](const QString& text) {
        picker_field->set_error(text);
        message()->show_failure(text);
      });
      connect(picker, &ui::ValueInput::value_changed, picker_field, [picker_field] { picker_field->set_error({}); });
    }
  }
  if (ui::Field* prefix = field(QStringLiteral("document_prefix"))) prefix->set_hint(kPrefixHint);
  // Keeps the choice visible but locked. merged() enforces the same rule at save time. The key
  // must stay a field of one of the cards, since input() returns null for a key it does not find.
  if (!ui::is_admin(user_)) input(QStringLiteral("require_login"))->setEnabled(false);
  end_blocks();
  // Comes last because load() fills the forms and pickers created above.
  load(settings);
}

void SettingsScreen::load(const SettingsMap& settings) {
  // Kept without the fallbacks: merged() starts from this map, so a fallback placed here would be
  // stored by the next save.
  loaded_ = settings;
  const SettingsMap shown = shown_settings(settings);
  for (ui::RecordForm* form : forms_) form->load(shown);
  // A key absent from the map gives an empty string, which stands for no image.
  for (auto it = pickers_.cbegin(); it != pickers_.cend(); ++it) it.value()->set_value(settings.value(it.key()));
  for (ui::Field* f : picker_fields_) f->set_error(QString());
}

SettingsMap SettingsScreen::form_values() const {
  SettingsMap values;
  for (const ui::RecordForm* form : forms_) values.insert(form->values());
  for (auto it = pickers_.cbegin(); it != pickers_.cend(); ++it) values.insert(it.key(), it.value()->value());
  return values;
}

void SettingsScreen::save() {
  if (!save_) return;
  message()->clear();
  save_->set_loading(true);
  const SettingsSaveResult result = store_.save(loaded_, settings_edits(loaded_, form_values()), user_);
  // Ends the loading state before the outcome is examined, so that the failure path, which returns
  // early, releases the button too. What was typed then stays in the form.
  save_->set_loading(false);
  if (!result.ok()) {
    message()->show_failure(result.error);
    reveal_message();
    return;
  }
  load(result.saved);
  message()->show_success(kSettingsSaved);
  reveal_message();
  // Last: taking the map may replace the whole shell (login required again).
  if (on_saved_) on_saved_(result.saved);
}

void SettingsScreen::reveal_message() {
  // Enter may save from the bottom of the page: bring the outcome into view.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      area->ensureWidgetVisible(message());
      return;
    }
  }
}

// Returns the first form that has an input for `key`, or null. Image keys are not in the cards'
// tables, so input() and field() look among the pickers first.
ui::RecordForm* SettingsScreen::form_of(const QString& key) const {
  for (ui::RecordForm* form : forms_)
    if (form->input(key)) return form;
  return nullptr;
}

QWidget* SettingsScreen::input(const QString& key) const {
  if (SettingsImagePicker* p = picker(key)) return p;
  const ui::RecordForm* form = form_of(key);
  return form ? form->input(key) : nullptr;
}

ui::Field* SettingsScreen::field(const QString& key) const {
  if (ui::Field* f = picker_fields_.value(key)) return f;
  const ui::RecordForm* form = form_of(key);
  return form ? form->field(key) : nullptr;
}

}  // namespace korindala::admin
