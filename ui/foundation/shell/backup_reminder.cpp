/*
 * Decides whether the office should be reminded to back up, words the reason and shows it in a
 * banner. The decision gives a BackupReminder, whose day count, or lack of one, selects the text
 * that the banner keeps and displays. The banner only signals that its button was pressed; opening
 * the backup screen is left to whoever listens.
 */
#include "foundation/shell/backup_reminder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/app_meta.h"
#include "foundation/components/button.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"

namespace korindala::ui {

std::optional<BackupReminder> backup_reminder_due() {
  const std::optional<QString> last = foundation::read_meta(QString::fromLatin1(foundation::kLastBackupKey));
  // Days as the office counts them: by its own calendar, not Greenwich's.
  const std::optional<QDate> day = last ? foundation::local_day_of_utc_stamp(*last) : std::nullopt;
  // A missing stamp and one that yields no day are treated alike: both count as never backed up.
  if (!day) {
    const qint64 held = foundation::CoreClient().query_total(
        "SELECT (EXISTS(SELECT 1 FROM households) OR EXISTS(SELECT 1 FROM residents)) AS total");
    // An empty register has nothing to lose yet, so a new installation is not nagged.
    if (held == 0) return std::nullopt;
    return BackupReminder{};
  }
  const int days = int(day->daysTo(foundation::today_local()));
  // With the limit at 7, a backup made 7 days ago gives nothing and one made 8 days ago gives a
  // reminder. A stamp in the future gives a negative count and no reminder either.
  if (days <= kBackupReminderDays) return std::nullopt;
  return BackupReminder{days};
}

QString backup_reminder_text(const BackupReminder& reminder) {
  if (!reminder.days) return QStringLiteral("Aucune sauvegarde du registre n’a encore été faite.");
  return QStringLiteral("Dernière sauvegarde il y a %1 jours").arg(*reminder.days);
}

BackupReminderBanner::BackupReminderBanner(const BackupReminder& reminder, QWidget* parent)
    : QFrame(parent), text_(backup_reminder_text(reminder)) {
  setObjectName(QStringLiteral("backup-reminder"));
  set_style_property(this, "kind", QStringLiteral("backup-reminder"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  auto* icon_label = new QLabel;
  icon_label->setPixmap(icon_pixmap(QStringLiteral("database-backup"), QColor("#2369b0"), 20, 2.0));
  row->addWidget(icon_label, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(text_);
  title->setObjectName(QStringLiteral("backup-reminder-text"));
  set_style_property(title, "kind", QStringLiteral("strong"));
  auto* advice = new QLabel(QStringLiteral("Une copie récente sur une clé USB protège le registre d’une panne de "
                                           "l’ordinateur."));
  advice->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(advice);
  row->addLayout(texts, 1);
  auto* go = new Button(QStringLiteral("Sauvegarder maintenant"), QStringLiteral("secondary"),
                        QStringLiteral("database-backup"));
  go->setObjectName(QStringLiteral("backup-reminder-open"));
  go->set_size(QStringLiteral("sm"));
  connect(go, &QPushButton::clicked, this, &BackupReminderBanner::open_backup);
  row->addWidget(go, 0, Qt::AlignVCenter);
}

}  // namespace korindala::ui
