#pragma once

#include <QWidget>
#include <functional>

#include "foundation/core_client.h"

class QGridLayout;

namespace korindala::ui {
enum class WidthClass;
}

namespace korindala::activities {

// The aid programmes as cards, three per row (two, then one, on narrower windows), newest
// first: icon, name, provider, period, status badge and a small edit button in the corner.
class ProgramCards : public QWidget {
  Q_OBJECT
 public:
  explicit ProgramCards(std::function<void(int index)> edit, QWidget* parent = nullptr);
  void set_programs(const foundation::Rows& programs);
  int count() const { return int(cards_.size()); }
  QWidget* card(int index) const { return cards_.at(std::size_t(index)); }

 private:
  void arrange(ui::WidthClass width);
  std::function<void(int)> edit_;
  QGridLayout* grid_;
  std::vector<QWidget*> cards_;
  int columns_ = 3;
};

}  // namespace korindala::activities
