#include "census/movement_form.h"

#include <QCompleter>
#include <QLineEdit>

#include "foundation/components/inputs.h"

namespace korindala::census {
namespace {

// A register of thousands: the choice also takes typed text, offering every resident whose
// label contains it; what is left typed without choosing goes back to the chosen resident.
void make_searchable(ui::SelectInput* choice) {
  choice->setEditable(true);
  choice->setInsertPolicy(QComboBox::NoInsert);
  choice->lineEdit()->setPlaceholderText(QStringLiteral("Nom, prénoms ou code…"));
  QCompleter* completer = choice->completer();
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setFilterMode(Qt::MatchContains);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setMaxVisibleItems(12);
  QObject::connect(choice->lineEdit(), &QLineEdit::editingFinished, choice, [choice] {
    const QString chosen = choice->itemText(choice->currentIndex());
    if (choice->lineEdit()->text() != chosen) choice->lineEdit()->setText(chosen);
  });
}

}  // namespace

MovementFormDialog::MovementFormDialog(QWidget* anchor, const MovementStore& store, const FormValues& values,
                                       qint64 id, qint64 user_id)
    : ui::FormDialog(anchor, movement_spec(), id ? QStringLiteral("Modifier le mouvement") : QStringLiteral("Nouveau mouvement"),
                     QString(), QStringLiteral("Enregistrer")),
      id_(id) {
  setObjectName(QStringLiteral("movement-form"));
  set_max_width(850);
  ui::SelectInput* choice = resident_choice();
  choice->setObjectName(QStringLiteral("movement-resident"));
  choice->set_options(store.resident_options());
  make_searchable(choice);
  load(values);
  connect(choice, &QComboBox::currentIndexChanged, this, [this, &store, choice] {
    form()->set_value(QStringLiteral("household_id"), store.household_of(choice->value()));
  });
  set_save([&store, id, user_id](const FormValues& v) { return store.save(v, id, user_id); });
}

ui::SelectInput* MovementFormDialog::resident_choice() const { return form()->select(QStringLiteral("resident_id")); }

}  // namespace korindala::census
