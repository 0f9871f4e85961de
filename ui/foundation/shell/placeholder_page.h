#pragma once

#include <QWidget>

namespace korindala::ui {

struct PageSpec;

// Stands in for a screen that is not built yet: its title and a card saying it is coming.
// `handed_over` names a resident another screen sent here (the documents hand-off), if any.
class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(const PageSpec& page, const QString& handed_over = {},
                           QWidget* parent = nullptr);
};

}  // namespace korindala::ui
