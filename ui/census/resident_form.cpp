/*
 * Sets up the dialog that edits one resident, with two paths out of it: saving through the store
 * and picking a photo. The id passed in decides the title, the button label and whether a save
 * creates or updates. The photo is held as a data URL in the form value "photo", next to the other
 * fields.
 */
#include "census/resident_form.h"

#include "foundation/components/button.h"
#include "foundation/components/image_input.h"
#include "foundation/file_dialogs.h"

namespace korindala::census {

ResidentFormDialog::ResidentFormDialog(QWidget* anchor, const ResidentStore& store, const FormValues& values,
                                       qint64 id, const QString& code, qint64 user_id)
    : ui::FormDialog(anchor, resident_spec(),
                     id ? QStringLiteral("Modifier la fiche habitant") : QStringLiteral("Nouvel habitant"),
                     QStringLiteral("Les champs non disponibles peuvent rester vides."),
                     id ? QStringLiteral("Enregistrer") : QStringLiteral("Ajouter l’habitant")),
      id_(id) {
  setObjectName(QStringLiteral("resident-form"));
  set_max_width(1180);
  form()->input(QStringLiteral("code"))->setObjectName(QStringLiteral("resident-code"));
  // The options are built around the resident's own household id, so an archived household is
  // already on offer when load() sets the values below.
  form()->select(QStringLiteral("household_id"))
      ->set_options(store.household_options(values.value(QStringLiteral("household_id"))));
  connect(photo_button(), &QPushButton::clicked, this, &ResidentFormDialog::choose_photo);
  FormValues shown = values;
  // Replaces any "code" among the values: the argument decides what is shown.
  shown.insert(QStringLiteral("code"), code);
  load(shown);
  // The store is captured by reference and must outlive the dialog; the ids are copied.
  set_save([&store, id, user_id](const FormValues& v) { return store.save(v, id, user_id); });
}

ui::Button* ResidentFormDialog::photo_button() const { return form()->image(QStringLiteral("photo"))->button(); }

QString ResidentFormDialog::photo() const { return form()->value(QStringLiteral("photo")); }

void ResidentFormDialog::choose_photo() {
  foundation::OpenDialogOptions options;
  options.title = "Choisir une photo d'identité";
  options.filter = {"Images", {"png", "jpg", "jpeg", "gif", "webp", "bmp"}};
  const std::optional<std::string> path = foundation::open_file_dialog(options);
  // A cancelled choice leaves both the current photo and any error as they were.
  if (!path || path->empty()) return;
  const ResidentStore::PhotoChoice choice = ResidentStore::read_photo(QString::fromStdString(*path));
  // Set on success too, so that an empty text replaces the message of an earlier refused file. A
  // refused file leaves the previous photo in place.
  form()->set_error(choice.error);
  if (choice.error.isEmpty()) form()->set_value(QStringLiteral("photo"), choice.data_url);
}

}  // namespace korindala::census
