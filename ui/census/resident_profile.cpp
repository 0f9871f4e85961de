/*
 * Lays out one resident's record for reading, from a list row and a photo handed in by the caller;
 * it runs no query itself. The picture and status badge form one panel, the detail cards a grid of
 * their own in the other. The footer buttons change nothing here: they close the dialog and emit a
 * signal, and the receiver does the work.
 */
#include "census/resident_profile.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "census/resident_columns.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/pictures.h"
#include "foundation/formatting.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/look/theme.h"

namespace korindala::census {
namespace {

constexpr int kPictureWidth = 180;

}  // namespace

// Everything is read from `r` during construction. The click handlers capture only `this`, so the
// row need not live as long as the dialog.
ResidentProfileDialog::ResidentProfileDialog(QWidget* anchor, const foundation::Row& r, const QString& photo,
                                             bool can_write)
    : ui::Modal(anchor, foundation::person_name(r), r.text("code")) {
  setObjectName(QStringLiteral("resident-profile"));
  set_max_width(980);
  auto* content = new QWidget;
  // The photo beside the cards on wide windows, above them once panels stack.
  auto* layout = new ui::ResponsiveGrid(ui::GridColumns::panels(), content, 18);

  auto* side_box = new QWidget;
  auto* side = new QVBoxLayout(side_box);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(12);
  picture_ = new QLabel;
  picture_->setObjectName(QStringLiteral("profile-picture"));
  picture_->setAlignment(Qt::AlignCenter);
  // A null image selects the letter avatar, and shows_photo_ records which of the two was drawn.
  const QImage image = ui::image_from_data_url(photo);
  shows_photo_ = !image.isNull();
  picture_->setPixmap(shows_photo_ ? ui::rounded_pixmap(image, kPictureWidth, 18)
                                   : ui::letter_avatar(r.text("last_name"), 132));
  // The avatar is asked for at 132 and the photo at 180; this minimum gives the panel the same
  // least width with either.
  picture_->setMinimumWidth(kPictureWidth);
  const QString status = r.text("status");
  status_ = new ui::Badge(resident_status().label(status), resident_status().tone(status));
  side->addWidget(picture_, 0, Qt::AlignHCenter);
  side->addWidget(status_, 0, Qt::AlignHCenter);
  // Takes up the spare height, so the picture and badge stay at the top when the cards are taller.
  side->addStretch(1);
  layout->add(side_box, 0);

  const foundation::RecordSpec& spec = resident_spec();
  // `line` takes a whole entry, label included, from the field table. `dash` reads a bare column,
  // for entries that join two columns or carry their own label.
  const auto line = [&](const char* column, bool dash = false) { return spec.line(r, column, dash); };
  const auto dash = [&r](const char* key) { return ui::or_dash(r.text(key)); };
  // The " à " is written even without a birth place; the placeholder from or_dash() then follows
  // it.
  const QString birth = foundation::format_date(r.text("birth_date")) + QStringLiteral(" à ") + dash("birth_place");
  const QString parents = dash("father_name") + QStringLiteral(" / ") + dash("mother_name");
  // The card number comes first; without one, the entry shows the stored registration value
  // instead.
  const QString voter = r.blank("voter_card_number") ? r.text("voter_registered") : r.text("voter_card_number");
  // The order here is the order on screen, and the titles double as the keys that card() compares.
  cards_ = {
      new ui::DetailCard(QStringLiteral("Identité"), {{QStringLiteral("Naissance"), birth},
                                                     line("sex"),
                                                     {QStringLiteral("Parents"), parents},
                                                     line("nationality")}),
      new ui::DetailCard(QStringLiteral("Résidence"), {{QStringLiteral("Ménage"), r.text("household_code")},
                                                      {QStringLiteral("Adresse"), dash("address")},
                                                      line("relation_to_head"),
                                                      line("residence_since")}),
      new ui::DetailCard(QStringLiteral("Administration"), {line("cin_number", true),
                                                           line("cin_issue_date"),
                                                           {QStringLiteral("Carte électorale"), voter},
                                                           line("military_status")}),
      new ui::DetailCard(QStringLiteral("Activité"), {line("profession", true), line("employment_status", true),
                                                     line("education_level", true)}),
      new ui::DetailCard(QStringLiteral("Situation familiale"), {line("marital_status"), line("phone", true)}),
      new ui::DetailCard(QStringLiteral("Santé"), {line("disability"), line("disability_details", true),
                                                  line("chronic_condition", true)}),
  };
  // Three in a row; one per line once panels stack.
  auto* cards = new QWidget;
  auto* grid = new ui::ResponsiveGrid(ui::GridColumns::panels(3), cards, 12);
  for (ui::DetailCard* c : cards_) grid->add(c);
  layout->add(cards, 1);
  body()->addWidget(content);

  if (can_write) {
    edit_ = new ui::Button(QStringLiteral("Modifier"), QStringLiteral("ghost"), QStringLiteral("pencil"));
    documents_ = new ui::Button(QStringLiteral("Délivrer un document"), QStringLiteral("primary"), QStringLiteral("file-text"));
    // Closing comes before the signal, so what the receiver opens is not stacked on the profile.
    // The emit still uses this object, which relies on close_modal() not deleting it at once.
    connect(edit_, &QPushButton::clicked, this, [this] {
      close_modal();
      emit edit_requested();
    });
    connect(documents_, &QPushButton::clicked, this, [this] {
      close_modal();
      emit documents_requested();
    });
    add_footer(edit_);
    add_footer(documents_);
  }
}

// Compares the exact title, accents included, and returns null when no card has it.
ui::DetailCard* ResidentProfileDialog::card(const QString& title) const {
  for (ui::DetailCard* c : cards_)
    if (c->title() == title) return c;
  return nullptr;
}

}  // namespace korindala::census
