#pragma once

#include <QFrame>

namespace korindala::ui {

// The yellow reminder that the fokontany is not configured yet, with "Configurer".
class SetupBanner : public QFrame {
  Q_OBJECT
 public:
  explicit SetupBanner(QWidget* parent = nullptr);

 signals:
  void configure();
};

// Shown while the setting `fokontany` is empty, on every screen but settings.
bool setup_banner_shown(const QString& fokontany, const QString& page_key);

}  // namespace korindala::ui
