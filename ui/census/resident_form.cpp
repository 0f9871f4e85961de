#include "census/resident_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "census/photo_thumbnails.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/shell/style.h"
#include "host/file_dialogs.h"

namespace korindala::census {
namespace {

using ui::SelectInput;
using ui::TextInput;

constexpr int kPreviewSize = 64;

// Select lists whose first option is a blank line.
SelectInput* blank_first(QStringList options) {
  options.prepend(QString());
  return new SelectInput(options);
}

}  // namespace

ResidentFormDialog::ResidentFormDialog(QWidget* anchor, const ResidentStore& store, const FormValues& values,
                                       qint64 id, const QString& code, qint64 user_id)
    : ui::Modal(anchor, id ? QStringLiteral("Modifier la fiche habitant") : QStringLiteral("Nouvel habitant"),
                QStringLiteral("Les champs non disponibles peuvent rester vides.")),
      store_(store),
      id_(id),
      user_id_(user_id),
      photo_(values.value(QStringLiteral("photo"))) {
  setObjectName(QStringLiteral("resident-form"));
  set_max_width(1180);
  form_ = new ui::Form;
  body()->addWidget(form_);
  ui::Form& f = *form_;

  f.add_section(QStringLiteral("Rattachement au ménage et identité"));
  ui::FormGrid* g = f.add_grid(4);
  f.add_field(g, "household_id", QStringLiteral("Ménage"),
              new SelectInput(store.household_options(values.value(QStringLiteral("household_id")))), 2, true);
  auto* code_input = new TextInput;
  code_input->setReadOnly(true);
  code_input->setObjectName(QStringLiteral("resident-code"));
  code_input->setText(code.isEmpty() ? QStringLiteral("Automatique") : code);
  g->add(new ui::Field(QStringLiteral("Code population"), code_input));
  f.add_field(g, "relation_to_head", QStringLiteral("Lien avec le chef"),
              new SelectInput(QStringList{"Chef de ménage", "Conjoint(e)", "Fils / fille", "Père / mère", "Petit-enfant",
                                          "Frère / sœur", "Autre parent", "Sans lien de parenté", "Membre"}));
  f.add_field(g, "last_name", QStringLiteral("Nom"), new TextInput, 1, true);
  f.add_field(g, "first_names", QStringLiteral("Prénoms"), new TextInput);
  f.add_field(g, "sex", QStringLiteral("Sexe"), new SelectInput(QStringList{"Masculin", "Féminin", "Autre / non précisé"}));
  f.add_field(g, "marital_status", QStringLiteral("Situation matrimoniale"),
              new SelectInput(QStringList{"Célibataire", "Marié(e)", "Union libre", "Divorcé(e)", "Séparé(e)",
                                          "Veuf / veuve", "Non renseigné"}));
  f.add_field(g, "birth_date", QStringLiteral("Date de naissance"), new ui::DateInput);
  f.add_field(g, "birth_place", QStringLiteral("Lieu de naissance"), new TextInput);
  f.add_field(g, "nationality", QStringLiteral("Nationalité"), new TextInput);
  f.add_field(g, "residence_since", QStringLiteral("Réside depuis"), new ui::DateInput);
  f.add_field(g, "father_name", QStringLiteral("Nom du père"), new TextInput, 2);
  f.add_field(g, "mother_name", QStringLiteral("Nom de la mère"), new TextInput, 2);

  f.add_section(QStringLiteral("Pièces d'identité"));
  g = f.add_grid(4);
  f.add_field(g, "cin_number", QStringLiteral("Numéro CIN"), new TextInput);
  f.add_field(g, "cin_issue_date", QStringLiteral("Date de délivrance CIN"), new ui::DateInput);
  f.add_field(g, "cin_issue_place", QStringLiteral("Lieu de délivrance CIN"), new TextInput);
  f.add_field(g, "birth_certificate_number", QStringLiteral("N° acte / bulletin de naissance"), new TextInput);

  f.add_section(QStringLiteral("Situation socio-économique"));
  g = f.add_grid(4);
  f.add_field(g, "profession", QStringLiteral("Profession / activité"), new TextInput);
  f.add_field(g, "employment_status", QStringLiteral("Situation d'emploi"),
              blank_first({"Employé(e)", "Indépendant(e)", "Agriculteur / éleveur", "Sans emploi", "Étudiant(e)",
                           "Retraité(e)", "Au foyer", "Autre"}));
  f.add_field(g, "education_level", QStringLiteral("Niveau d'instruction"),
              blank_first({"Aucun", "Préscolaire", "Primaire", "Collège", "Lycée", "Technique / professionnel",
                           "Universitaire", "Autre"}));
  f.add_field(g, "school_attendance", QStringLiteral("Fréquentation scolaire"),
              new SelectInput(QStringList{"Non concerné", "Scolarisé(e)", "Non scolarisé(e)", "Déscolarisé(e)"}));
  f.add_field(g, "literacy", QStringLiteral("Alphabétisation"),
              blank_first({"Lit et écrit", "Lit seulement", QStringLiteral("Ne lit ni n’écrit")}));
  f.add_field(g, "phone", QStringLiteral("Téléphone"), new TextInput);
  f.add_field(g, "email", QStringLiteral("E-mail"), new TextInput);
  f.add_field(g, "voter_registered", QStringLiteral("Inscrit(e) sur la liste électorale"),
              new SelectInput(QStringList{"Non", "Oui"}));
  f.add_field(g, "voter_card_number", QStringLiteral("N° carte électorale"), new TextInput);
  f.add_field(g, "military_status", QStringLiteral("Situation service militaire"),
              new SelectInput(QStringList{"Non concerné", "À recenser", "Recensé", "Accompli", "Exempté", "Non renseigné"}));

  f.add_section(QStringLiteral("Santé, handicap et photo"));
  g = f.add_grid(4);
  f.add_field(g, "disability", QStringLiteral("Situation de handicap"),
              new SelectInput(QStringList{"Aucun", "Moteur", "Visuel", "Auditif", "Intellectuel", "Psychosocial",
                                          "Multiple", "Autre"}));
  f.add_field(g, "disability_details", QStringLiteral("Précisions sur le handicap"), new TextInput, 2);
  f.add_field(g, "chronic_condition", QStringLiteral("Maladie chronique déclarée"), new TextInput);
  auto* photo_box = new QWidget;
  auto* photo_row = new QHBoxLayout(photo_box);
  photo_row->setContentsMargins(0, 0, 0, 0);
  photo_row->setSpacing(12);
  photo_button_ = new ui::Button(QStringLiteral("Choisir"), QStringLiteral("secondary"), QStringLiteral("camera"));
  photo_button_->setObjectName(QStringLiteral("photo-button"));
  connect(photo_button_, &QPushButton::clicked, this, &ResidentFormDialog::choose_photo);
  photo_preview_ = new QLabel;
  photo_preview_->setObjectName(QStringLiteral("photo-preview"));
  photo_preview_->setFixedSize(kPreviewSize, kPreviewSize);
  photo_row->addWidget(photo_button_, 0, Qt::AlignVCenter);
  photo_row->addWidget(photo_preview_, 0, Qt::AlignVCenter);
  photo_row->addStretch(1);
  g->add(new ui::Field(QStringLiteral("Photo d'identité (facultatif)"), photo_box));
  f.add_field(g, "status", QStringLiteral("Statut dans le Fokontany"), new SelectInput(QStringList{"ACTIF", "PARTI", "DECEDE"}));
  f.add_field(g, "notes", QStringLiteral("Observations"), new ui::TextArea(3), 2);

  f.set_values(values);
  f.set_error(QString());
  show_photo();

  save_ = add_form_footer(is_new() ? QStringLiteral("Ajouter l’habitant") : QStringLiteral("Enregistrer"));
  connect(save_, &QPushButton::clicked, this, &ResidentFormDialog::save);
  f.set_submit_button(save_);
}

void ResidentFormDialog::choose_photo() {
  host::OpenDialogOptions options;
  options.title = "Choisir une photo d'identité";
  options.filter = {"Images", {"png", "jpg", "jpeg", "gif", "webp", "bmp"}};
  const std::optional<std::string> path = host::open_file_dialog(options);
  if (!path || path->empty()) return;
  const ResidentStore::PhotoChoice choice = ResidentStore::read_photo(QString::fromStdString(*path));
  if (!choice.error.isEmpty()) {
    form_->set_error(choice.error);
    return;
  }
  form_->set_error(QString());
  photo_ = choice.data_url;
  show_photo();
}

void ResidentFormDialog::show_photo() {
  const QImage image = thumbnail_from_data_url(photo_, kPreviewSize * 2);
  photo_preview_->setVisible(!image.isNull());
  if (image.isNull()) return;
  QPixmap round(kPreviewSize * 2, kPreviewSize * 2);
  round.fill(Qt::transparent);
  QPainter p(&round);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kPreviewSize * 2, kPreviewSize * 2), 24, 24);
  p.setClipPath(clip);
  p.drawImage(0, 0, image);
  p.end();
  round.setDevicePixelRatio(2.0);
  photo_preview_->setPixmap(round);
}

void ResidentFormDialog::save() {
  save_->set_loading(true);
  form_->set_error(QString());
  FormValues values = form_->values();
  values[QStringLiteral("photo")] = photo_;
  const SaveResult result = store_.save(values, id_, user_id_);
  save_->set_loading(false);
  if (!result.ok()) {
    form_->set_error(result.error);
    return;
  }
  close_modal();
  emit saved(result.id);
}

}  // namespace korindala::census
