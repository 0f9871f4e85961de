#pragma once

#include <QFrame>
#include <QString>
#include <optional>

namespace korindala::ui {

// Days after which a register not backed up to a chosen file is reminded of it.
inline constexpr int kBackupReminderDays = 7;

// Why the reminder shows: the days since the last backup, or none ever made.
struct BackupReminder {
  std::optional<int> days;  // nothing: never backed up
};

// The reminder due now, or nothing: the last backup (app_meta) is more than seven days old,
// or there has never been one and the register holds households or residents.
// Throws CoreError.
std::optional<BackupReminder> backup_reminder_due();

// "Dernière sauvegarde il y a {n} jours", or that no backup was ever made.
QString backup_reminder_text(const BackupReminder& reminder);

// The gentle banner under the agenda reminder and the setup banner, with a button to the
// backup screen.
class BackupReminderBanner : public QFrame {
  Q_OBJECT
 public:
  explicit BackupReminderBanner(const BackupReminder& reminder, QWidget* parent = nullptr);
  QString text() const { return text_; }

 signals:
  void open_backup();

 private:
  QString text_;
};

}  // namespace korindala::ui
