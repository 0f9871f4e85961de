/*
 * Lists the database copies of the data folder and restores the chosen one, or a file picked on
 * the computer. Both buttons lead to restore_from, which asks for confirmation, locks the dialog,
 * runs the restore as a task and returns to the dialog with the result. An empty string from the
 * task means success: the dialog then closes and emits restored(). Any other text is shown in the
 * dialog, which stays open for another try.
 */
#include "foundation/shell/startup_restore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "core/data_dir.h"
#include "core/daily_copies.h"
#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/platform.h"
#include "foundation/audit.h"
#include "foundation/components/button.h"
#include "foundation/confirmations.h"
#include "foundation/file_operations.h"
#include "foundation/look/style.h"
#include "foundation/task.h"

namespace korindala::ui {
namespace {

QString path_text(const std::filesystem::path& p) { return QString::fromStdString(core::platform::to_utf8(p)); }

RestoreCopy copy_item(const std::filesystem::path& p, const QString& kind) {
  const QString path = path_text(p);
  // The date shown and stored is the file's modification time, not one parsed from its name.
  const QFileInfo info(path);
  return {kind + QStringLiteral(" du ") + info.lastModified().toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm")) +
              QStringLiteral(" — ") + info.fileName(),
          path, kind, info.lastModified(), info.size()};
}

}  // namespace

QList<RestoreCopy> restore_copies() {
  QList<RestoreCopy> out;
  try {
    const std::filesystem::path live = core::resolve_database_path();
    // The two groups are appended one after the other, not merged by date, so a database replaced
    // by a restore precedes the automatic copies and is the one preselected when there is one.
    for (const auto& p : core::previous_copies(live)) out << copy_item(p, QStringLiteral("Base remplacée par une restauration"));
    for (const auto& p : core::daily_copies(live)) out << copy_item(p, QStringLiteral("Copie automatique"));
  } catch (const std::exception&) {
    // No data folder: only a chosen file can be restored.
  }
  return out;
}

StartupRestoreDialog::StartupRestoreDialog(QWidget* anchor)
    : Modal(anchor, QStringLiteral("Restaurer une sauvegarde"),
            QStringLiteral("La base actuelle est conservée comme copie datée dans le dossier de données.")) {
  setObjectName(QStringLiteral("startup-restore-dialog"));
  set_max_width(720);
  error_ = new QLabel;
  error_->setObjectName(QStringLiteral("form-error"));
  set_style_property(error_, "kind", QStringLiteral("form-error"));
  error_->setWordWrap(true);
  error_->hide();
  body()->addWidget(error_);
  auto* intro = new QLabel(QStringLiteral("Copies trouvées dans le dossier de données :"));
  set_style_property(intro, "kind", QStringLiteral("strong"));
  body()->addWidget(intro);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("restore-copies"));
  list_->setMinimumHeight(160);
  for (const RestoreCopy& c : restore_copies()) {
    auto* item = new QListWidgetItem(c.label, list_);
    // The label is only for reading; the restore button takes the path back from this role.
    item->setData(Qt::UserRole, c.path);
  }
  if (list_->count() == 0) {
    auto* none = new QListWidgetItem(QStringLiteral("Aucune copie dans le dossier de données."), list_);
    // Without flags the placeholder can be neither selected nor enabled. It also carries no path,
    // so it could not be restored even if it were current.
    none->setFlags(Qt::NoItemFlags);
  } else {
    list_->setCurrentRow(0);
  }
  body()->addWidget(list_);

  choose_ = new Button(QStringLiteral("Choisir un fichier…"), QStringLiteral("ghost"), QStringLiteral("upload"));
  choose_->setObjectName(QStringLiteral("restore-choose"));
  connect(choose_, &QPushButton::clicked, this, [this] {
    if (const auto path = foundation::choose_open_path(QStringLiteral("sqlite"), QStringLiteral("Choisir une sauvegarde")))
      restore_from(*path);
  });
  add_footer(choose_);
  restore_ = add_form_footer(QStringLiteral("Restaurer la copie choisie"));
  restore_->setObjectName(QStringLiteral("restore-selected"));
  connect(restore_, &QPushButton::clicked, this, [this] {
    const QListWidgetItem* item = list_->currentItem();
    // The path is empty both when no row is current and when the row is the placeholder, so one
    // test covers the two cases.
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    if (path.isEmpty()) {
      show_error(QStringLiteral("Choisissez une copie dans la liste, ou un fichier."));
      return;
    }
    restore_from(path);
  });
}

// isHidden() reflects the explicit hide or show of the label, so this also answers correctly while
// the dialog itself is not on screen.
QString StartupRestoreDialog::error() const { return error_->isHidden() ? QString() : error_->text(); }

void StartupRestoreDialog::show_error(const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
}

void StartupRestoreDialog::set_busy(bool busy) {
  busy_ = busy;
  restore_->set_loading(busy);
  choose_->setEnabled(!busy);
  // The dialog cannot be dismissed while the restore runs, so its result still has a place to be
  // shown.
  set_dismissable(!busy);
}

void StartupRestoreDialog::restore_from(const QString& path) {
  // This method is public, so disabling the buttons is not enough to stop a second restore from
  // starting during the first.
  if (busy_) return;
  const QString name = QFileInfo(path).fileName();
  if (!foundation::ask_confirmation(this, QStringLiteral("Remplacer la base actuelle par « %1 » ? La base actuelle est "
                                                         "conservée comme copie datée dans le dossier de données.")
                                              .arg(name)))
    return;
  // Reached only after confirmation: declining leaves an earlier error on display and the buttons
  // enabled.
  show_error(QString());
  set_busy(true);
  // The task captures this copy by value and touches neither the caller's string nor the widgets.
  const std::string utf8 = path.toUtf8().toStdString();
  foundation::run_task(
      this,
      [utf8]() -> QString {
        try {
          const std::filesystem::path kept = core::restore_database(core::platform::from_utf8(utf8));
          // Written after the restore because the entry names the file returned by it.
          foundation::write_restore_audit(nullptr, QString::fromStdString(utf8), path_text(kept));
          return QString();
        } catch (const std::exception& e) {
          return QString::fromUtf8(e.what());
        }
      },
      [this](const QString& failure) {
        // Unlocked on both outcomes, before the result is looked at, so a refused file can be
        // followed by another choice.
        set_busy(false);
        if (!failure.isEmpty()) {
          // The core's log already has the refusal's line.
          show_error(failure);
          return;
        }
        close_modal();
        emit restored();
      });
}

}  // namespace korindala::ui
