#pragma once

#include <QPointer>
#include <QWidget>

#include "admin/backup_store.h"
#include "foundation/components/page.h"
#include "foundation/session_user.h"

class QLabel;
class QProgressBar;

namespace korindala::ui {
class Button;
class Card;
class DataTable;
class Modal;
class ShellServices;
}  // namespace korindala::ui

namespace korindala::admin {

// "Sauvegarde & restauration": back up to a chosen file, restore a checked file or a copy of
// the data folder, check SQLite's integrity, see where the database lives. The operations run
// on a worker thread while the window keeps painting, with the pages copied shown during a
// backup. A restore replaces every account and role, so only an administrator of the live
// register is offered it; the others see the restore card's explanation without its button.
// From its confirmation until the reload (1.2 s after success, with the login again) or its
// failure message, the whole window is busy and every write of the application is refused.
class BackupScreen : public ui::Page {
  Q_OBJECT
 public:
  // The copies table's columns, in order (the restore button follows).
  enum CopyColumn { Kind, Date, Size, File };
  static constexpr int kReloadDelayMs = 1200;

  explicit BackupScreen(ui::ShellServices& shell, QWidget* parent = nullptr);

  // "Choisir la destination et sauvegarder".
  void backup();
  // "Choisir un fichier et restaurer".
  void restore();
  // Asks, then restores `source` (a chosen file or a copy of the data folder).
  void restore_from(const QString& source);
  // "Vérifier SQLite".
  void check();

  bool busy() const { return busy_; }
  ui::Button* backup_button() const { return backup_button_; }
  ui::Button* check_button() const { return check_button_; }
  // Null unless the user is an administrator.
  ui::Button* restore_button() const { return restore_button_; }
  // The dialog that keeps the window busy while a restore runs; null otherwise.
  ui::Modal* restore_dialog() const { return restore_dialog_; }
  ui::Card* restore_card() const { return restore_card_; }
  QLabel* path_box() const { return path_box_; }
  ui::DataTable* copies_table() const { return copies_table_; }
  QProgressBar* progress_bar() { return busy_strip()->progress_bar(); }

 signals:
  // An operation ended (its message is shown); tests wait for it.
  void operation_finished(bool ok);

 private:
  QWidget* make_backup_card();
  QWidget* make_restore_card();
  QWidget* make_location_card();
  QWidget* make_copies_card();
  void reload_copies();
  void set_busy(bool busy);
  // Runs `work` on the page's task with the busy strip saying `text`, then finish().
  template <class Work>
  void run(const QString& text, Work work);
  void finish(const BackupOutcome& outcome);
  void open_restore_dialog();

  ui::ShellServices& shell_;
  foundation::SessionUser user_;
  bool busy_ = false;
  bool reloading_ = false;
  QList<ui::RestoreCopy> copies_;
  ui::Button* check_button_;
  ui::Button* backup_button_ = nullptr;
  ui::Button* restore_button_ = nullptr;
  ui::Card* restore_card_ = nullptr;
  QPointer<ui::Modal> restore_dialog_;
  QLabel* path_box_ = nullptr;
  ui::DataTable* copies_table_ = nullptr;
};

}  // namespace korindala::admin
