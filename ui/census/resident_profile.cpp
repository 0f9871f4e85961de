#include "census/resident_profile.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "census/detail_card.h"
#include "census/photo_thumbnails.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/formatting.h"
#include "foundation/shell/responsive.h"
#include "foundation/shell/theme.h"

namespace korindala::census {
namespace {

constexpr int kPictureWidth = 180;

QPixmap rounded_photo(const QImage& image, int width, qreal ratio = 2.0) {
  const QImage scaled = image.scaledToWidth(int(width * ratio), Qt::SmoothTransformation);
  QPixmap out(scaled.size());
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scaled.size())), 18 * ratio, 18 * ratio);
  p.setClipPath(clip);
  p.drawImage(0, 0, scaled);
  p.end();
  out.setDevicePixelRatio(ratio);
  return out;
}

}  // namespace

QPixmap letter_avatar(const QString& name, int size, qreal ratio) {
  QPixmap out(int(size * ratio), int(size * ratio));
  out.fill(Qt::transparent);
  out.setDevicePixelRatio(ratio);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::theme::color(ui::theme::kYellow));
  p.drawEllipse(QRectF(0, 0, size, size));
  QFont f = p.font();
  f.setPixelSize(size * 2 / 5);
  f.setWeight(QFont::Black);
  p.setFont(f);
  p.setPen(ui::theme::color(ui::theme::kDeepRed));
  const QString letter = name.trimmed().isEmpty() ? QStringLiteral("?") : name.trimmed().left(1).toUpper();
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letter);
  return out;
}

ResidentProfileDialog::ResidentProfileDialog(QWidget* anchor, const foundation::Row& r, const QString& photo,
                                             bool can_write)
    : ui::Modal(anchor, foundation::person_name(r), r.text("code")) {
  setObjectName(QStringLiteral("resident-profile"));
  set_max_width(980);
  auto* content = new QWidget;
  auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);

  auto* side = new QVBoxLayout;
  side->setSpacing(12);
  picture_ = new QLabel;
  picture_->setObjectName(QStringLiteral("profile-picture"));
  picture_->setAlignment(Qt::AlignCenter);
  const QImage image = image_from_data_url(photo);
  shows_photo_ = !image.isNull();
  picture_->setPixmap(shows_photo_ ? rounded_photo(image, kPictureWidth) : letter_avatar(r.text("last_name"), 132));
  picture_->setMinimumWidth(kPictureWidth);
  const QString status = r.text("status");
  status_ = new ui::Badge(status, status == QLatin1String("ACTIF") ? QStringLiteral("success") : QStringLiteral("warning"));
  side->addWidget(picture_, 0, Qt::AlignHCenter);
  side->addWidget(status_, 0, Qt::AlignHCenter);
  side->addStretch(1);
  layout->addLayout(side);

  const auto text = [&r](const char* key) { return r.text(key); };
  const auto dash = [&r](const char* key) { return or_dash(r.text(key)); };
  const QString birth = foundation::format_date(text("birth_date")) + QStringLiteral(" à ") + dash("birth_place");
  const QString parents = dash("father_name") + QStringLiteral(" / ") + dash("mother_name");
  const QString voter = r.blank("voter_card_number") ? text("voter_registered") : text("voter_card_number");
  cards_ = {
      new DetailCard(QStringLiteral("Identité"), {{QStringLiteral("Naissance"), birth},
                                                 {QStringLiteral("Sexe"), text("sex")},
                                                 {QStringLiteral("Parents"), parents},
                                                 {QStringLiteral("Nationalité"), text("nationality")}}),
      new DetailCard(QStringLiteral("Résidence"), {{QStringLiteral("Ménage"), text("household_code")},
                                                  {QStringLiteral("Adresse"), dash("address")},
                                                  {QStringLiteral("Lien"), text("relation_to_head")},
                                                  {QStringLiteral("Depuis"), foundation::format_date(text("residence_since"))}}),
      new DetailCard(QStringLiteral("Administration"), {{QStringLiteral("CIN"), dash("cin_number")},
                                                       {QStringLiteral("Délivrée"), foundation::format_date(text("cin_issue_date"))},
                                                       {QStringLiteral("Carte électorale"), voter},
                                                       {QStringLiteral("Service militaire"), text("military_status")}}),
      new DetailCard(QStringLiteral("Activité"), {{QStringLiteral("Profession"), dash("profession")},
                                                 {QStringLiteral("Emploi"), dash("employment_status")},
                                                 {QStringLiteral("Instruction"), dash("education_level")}}),
      new DetailCard(QStringLiteral("Situation familiale"), {{QStringLiteral("État matrimonial"), text("marital_status")},
                                                            {QStringLiteral("Téléphone"), dash("phone")}}),
      new DetailCard(QStringLiteral("Santé"), {{QStringLiteral("Handicap"), text("disability")},
                                              {QStringLiteral("Précisions"), dash("disability_details")},
                                              {QStringLiteral("Maladie chronique"), dash("chronic_condition")}}),
  };
  auto* cards = new QWidget;
  grid_ = new QGridLayout(cards);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(12);
  layout->addWidget(cards, 1);
  body()->addWidget(content);

  // Side by side on wide windows; photo above and one card per line once panels stack.
  ui::follow_width(content, [this, layout](ui::WidthClass w) {
    const bool stack = ui::panels_stack(w);
    layout->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const int columns = stack ? 1 : 3;
    for (DetailCard* c : cards_) grid_->removeWidget(c);
    for (int i = 0; i < int(cards_.size()); ++i) grid_->addWidget(cards_[std::size_t(i)], i / columns, i % columns);
    for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
  });

  if (can_write) {
    edit_ = new ui::Button(QStringLiteral("Modifier"), QStringLiteral("ghost"), QStringLiteral("pencil"));
    documents_ = new ui::Button(QStringLiteral("Délivrer un document"), QStringLiteral("primary"), QStringLiteral("file-text"));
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

DetailCard* ResidentProfileDialog::card(const QString& title) const {
  for (DetailCard* c : cards_)
    if (c->title() == title) return c;
  return nullptr;
}

}  // namespace korindala::census
