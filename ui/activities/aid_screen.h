#pragma once

#include "activities/aid_store.h"
#include "foundation/components/register_page.h"
#include "foundation/settings.h"

namespace korindala::ui {
class Button;
class FormDialog;
class SectionTitle;
}  // namespace korindala::ui

namespace korindala::activities {

class ProgramCards;

// "Aides sociales": the programmes as cards, the programme form, the attribution form and the
// history of attributions with their deletion.
class AidScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { Date, Program, Beneficiary, Quantity, Amount, Reference };

  AidScreen(const foundation::SessionUser& user, foundation::SettingsMap settings, QWidget* parent = nullptr);

  void reload();
  // "Attribuer une aide" (also Ctrl+N).
  void open_new() override;
  ui::FormDialog* open_attribution();
  ui::FormDialog* open_program(int index);  // -1: a new programme
  void remove(int index);

  const AidStore& store() const { return store_; }
  ProgramCards* program_cards() const { return cards_; }
  ui::Button* new_program_button() const { return new_program_; }
  ui::Button* attribute_button() const { return attribute_; }
  QString history_description() const;

 private:
  bool listed(int index) const { return index >= 0 && index < int(store_.history().size()); }

  AidStore store_;
  foundation::SettingsMap settings_;
  ProgramCards* cards_;
  ui::SectionTitle* history_title_;
  ui::Button* new_program_ = nullptr;
  ui::Button* attribute_ = nullptr;
};

}  // namespace korindala::activities
