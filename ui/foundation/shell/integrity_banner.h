#pragma once

#include <QFrame>

namespace korindala::ui {

// The red warning that SQLite's check found damage in the live database, with the way to the
// backup screen and its copies.
class IntegrityBanner : public QFrame {
  Q_OBJECT
 public:
  explicit IntegrityBanner(const QString& report, QWidget* parent = nullptr);
  QString report_text() const { return report_; }

 signals:
  void open_backup();

 private:
  QString report_;
};

}  // namespace korindala::ui
