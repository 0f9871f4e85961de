/*
 * Turns the settings into two lines of text and shows them between a menu button and an offline
 * pill. The two text functions depend only on the map and supply the placeholders, so
 * set_settings() just rewrites both labels. The strip does not watch the settings: its owner calls
 * set_settings() again after a change, and also chooses when the button and the pill show.
 */
#include "foundation/shell/top_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/look/icons.h"
#include "foundation/look/theme.h"

namespace korindala::ui {

QString top_strip_title(const foundation::SettingsMap& settings) {
  // Trimmed first, so a value made only of spaces counts as not configured.
  const QString fokontany = settings.value(QStringLiteral("fokontany")).trimmed();
  return fokontany.isEmpty() ? QStringLiteral("FOKONTANY À CONFIGURER")
                             : QStringLiteral("FOKONTANY %1").arg(fokontany.toUpper());
}

QString top_strip_subtitle(const foundation::SettingsMap& settings) {
  QStringList parts;
  // The order here is the order shown. With commune "A", a blank district and region "B" the
  // result is "A • B", with no doubled separator.
  for (const char* key : {"commune", "district", "region"}) {
    const QString value = settings.value(QString::fromLatin1(key)).trimmed();
    if (!value.isEmpty()) parts << value;
  }
  return parts.isEmpty() ? QStringLiteral("Commune • District • Région") : parts.join(QStringLiteral(" • "));
}

TopStrip::TopStrip(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("top-strip"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(24, 12, 24, 12);
  row->setSpacing(14);
  menu_ = new QToolButton;
  menu_->setObjectName(QStringLiteral("menu-button"));
  menu_->setIcon(icon(QStringLiteral("menu"), theme::color(theme::kWhite), 20));
  menu_->setIconSize(QSize(20, 20));
  menu_->setToolTip(QStringLiteral("Menu"));
  menu_->setAccessibleName(QStringLiteral("Menu"));
  menu_->setCursor(Qt::PointingHandCursor);
  // Hidden explicitly, so showing the strip does not reveal it; it waits for
  // set_menu_visible(true).
  menu_->hide();
  connect(menu_, &QToolButton::clicked, this, &TopStrip::menu_clicked);
  row->addWidget(menu_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("top-title"));
  subtitle_ = new QLabel;
  subtitle_->setObjectName(QStringLiteral("top-subtitle"));
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // The texts take the spare width, which keeps the pill at the right edge.
  row->addLayout(texts, 1);
  pill_ = new QFrame;
  pill_->setObjectName(QStringLiteral("offline-pill"));
  auto* pill_row = new QHBoxLayout(pill_);
  pill_row->setContentsMargins(12, 6, 14, 6);
  pill_row->setSpacing(8);
  auto* dot = new QLabel;
  dot->setObjectName(QStringLiteral("offline-dot"));
  dot->setFixedSize(8, 8);
  auto* text = new QLabel(QStringLiteral("100 % HORS LIGNE"));
  text->setObjectName(QStringLiteral("offline-text"));
  pill_row->addWidget(dot);
  pill_row->addWidget(text);
  row->addWidget(pill_, 0, Qt::AlignVCenter);
  // Fills in the placeholders; must come after both labels exist.
  set_settings({});
}

void TopStrip::set_settings(const foundation::SettingsMap& settings) {
  title_->setText(top_strip_title(settings));
  subtitle_->setText(top_strip_subtitle(settings));
}

void TopStrip::set_menu_visible(bool visible) { menu_->setVisible(visible); }
void TopStrip::set_pill_visible(bool visible) { pill_->setVisible(visible); }
QString TopStrip::title() const { return title_->text(); }
QString TopStrip::subtitle() const { return subtitle_->text(); }

}  // namespace korindala::ui
