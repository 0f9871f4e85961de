#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "foundation/components/modal.h"

class QLabel;
class QListWidget;

namespace korindala::ui {

class Button;

// The copies a register can come back from, newest first: those kept by earlier restores and
// the automatic ones of the `copies` folder. Each item: a label and the file's path, and
// what lists show of it.
struct RestoreCopy {
  QString label;
  QString path;
  QString kind;  // "Copie automatique", "Base remplacée par une restauration"
  QDateTime modified;
  qint64 bytes = 0;
};
QList<RestoreCopy> restore_copies();

// The restore offered by the start-up card when the database file itself is lost: a copy of
// the data folder or a file chosen on the computer, confirmed, then restored off the interface
// thread with the same checks as any restore.
class StartupRestoreDialog : public Modal {
  Q_OBJECT
 public:
  explicit StartupRestoreDialog(QWidget* anchor);

  QListWidget* copies_list() const { return list_; }
  Button* restore_button() const { return restore_; }
  Button* choose_button() const { return choose_; }
  QString error() const;
  // Asks for confirmation, then restores `path`; emits restored() once the file is in place.
  void restore_from(const QString& path);

 signals:
  void restored();

 private:
  void show_error(const QString& error);
  void set_busy(bool busy);

  QListWidget* list_;
  QLabel* error_;
  Button* choose_;
  Button* restore_;
  bool busy_ = false;
};

}  // namespace korindala::ui
