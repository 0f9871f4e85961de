/*
 * Builds the dialog that enters or edits a movement and keeps its hidden household in step with
 * the chosen resident. Options and saving come from the store, which is held by reference and must
 * outlive the dialog.
 */
#include "census/movement_form.h"

#include "foundation/components/searchable_select.h"

namespace korindala::census {

MovementFormDialog::MovementFormDialog(QWidget* anchor, const MovementStore& store, const FormValues& values,
                                       qint64 id, qint64 user_id)
    : ui::FormDialog(anchor, movement_spec(), id ? QStringLiteral("Modifier le mouvement") : QStringLiteral("Nouveau mouvement"),
                     QString(), QStringLiteral("Enregistrer")),
      id_(id) {
  setObjectName(QStringLiteral("movement-form"));
  set_max_width(850);
  ui::SearchableSelect* choice = resident_choice();
  choice->setObjectName(QStringLiteral("movement-resident"));
  choice->choices()->set_options(store.resident_options());
  // Loading comes after the options exist and before the handler is connected, so opening an old
  // movement does not replace its recorded household with the resident's present one.
  load(values);
  connect(choice, &ui::SearchableSelect::value_changed, this, [this, &store, choice] {
    form()->set_value(QStringLiteral("household_id"), store.household_of(choice->value()));
  });
  set_save([&store, id, user_id](const FormValues& v) { return store.save(v, id, user_id); });
}

ui::SearchableSelect* MovementFormDialog::resident_choice() const {
  return form()->records(QStringLiteral("resident_id"));
}

}  // namespace korindala::census
