#pragma once

#include <QWidget>

namespace korindala::ui {

struct PageSpec;

// Stands in for a screen that is not built yet: its title and a card saying it is coming.
class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(const PageSpec& page, QWidget* parent = nullptr);
};

}  // namespace korindala::ui
