#pragma once

#include <QLineEdit>

namespace korindala::ui {

enum class WidthClass;

// A magnifier and a text input; placeholder "Rechercher…" unless given. Takes the full width
// on narrow windows.
class SearchBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit SearchBox(const QString& placeholder = QStringLiteral("Rechercher…"), QWidget* parent = nullptr);
  // The query as screens match it: folded (foundation::search_needle).
  QString query() const;

 private:
  void apply_width(WidthClass width);
};

}  // namespace korindala::ui
