#pragma once

#include <QLabel>

namespace korindala::ui {

// One line of text cut with "…" where its room ends, the whole text in its tooltip then (a
// long user name in the sidebar).
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  void set_full_text(const QString& text);
  QString full_text() const { return full_; }
  bool elided() const;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  QString full_;
};

}  // namespace korindala::ui
