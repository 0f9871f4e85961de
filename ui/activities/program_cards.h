#pragma once

#include <QWidget>
#include <functional>

#include "foundation/core_client.h"

namespace korindala::ui {
class ResponsiveGrid;
}

namespace korindala::activities {

// The aid programmes as cards, three per row (two, then one, on narrower windows), newest
// first: icon, name, provider, period, status badge and a small edit button in the corner.
class ProgramCards : public QWidget {
  Q_OBJECT
 public:
  // `can_write` false: the corner button reads the programme ("Consulter", an eye).
  explicit ProgramCards(std::function<void(int index)> edit, bool can_write = true, QWidget* parent = nullptr);
  void set_programs(const foundation::Rows& programs);
  int count() const { return int(cards_.size()); }
  QWidget* card(int index) const { return cards_.at(std::size_t(index)); }

 private:
  std::function<void(int)> edit_;
  bool can_write_;
  ui::ResponsiveGrid* grid_;
  std::vector<QWidget*> cards_;
};

}  // namespace korindala::activities
