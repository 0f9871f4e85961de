#pragma once

#include <QFrame>

#include "foundation/settings.h"

class QLabel;
class QToolButton;

namespace korindala::ui {

// "FOKONTANY {FOKONTANY}", or "FOKONTANY À CONFIGURER" when the setting is empty.
QString top_strip_title(const foundation::SettingsMap& settings);
// The non-empty ones of commune, district and region joined by " • ", or
// "Commune • District • Région" when all three are empty.
QString top_strip_subtitle(const foundation::SettingsMap& settings);

// The strip at the top of the main area: the fokontany's identity and the green
// "100 % HORS LIGNE" pill; the red menu button on narrow windows.
class TopStrip : public QFrame {
  Q_OBJECT
 public:
  explicit TopStrip(QWidget* parent = nullptr);
  void set_settings(const foundation::SettingsMap& settings);
  void set_menu_visible(bool visible);
  void set_pill_visible(bool visible);

  QString title() const;
  QString subtitle() const;
  QWidget* pill() const { return pill_; }
  QToolButton* menu_button() const { return menu_; }

 signals:
  void menu_clicked();

 private:
  QToolButton* menu_;
  QLabel* title_;
  QLabel* subtitle_;
  QFrame* pill_;
};

}  // namespace korindala::ui
