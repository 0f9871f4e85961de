/*
 * Builds the backup page and drives its three operations: backup, restore and integrity check.
 * Backup and check go through run(), which marks the page busy, hands the work to the page's long
 * task and ends in finish(). A restore takes its own route in restore_from(): it pauses every
 * write and the reminders, runs on a task tied to the window, and on success reloads the
 * application after a short delay. busy_ and reloading_ guard each entry point, so one operation
 * at a time can start. copies_ backs the table and is read again after each operation.
 */
#include "admin/backup_screen.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/modal.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/confirmations.h"
#include "foundation/core_client.h"
#include "foundation/file_operations.h"
#include "foundation/look/icons.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/look/roles.h"
#include "foundation/shell/shell_services.h"
#include "foundation/look/style.h"

namespace korindala::admin {
namespace {

// The kind property picks the label's look from the style sheet. Wrapping is on for each label
// made here, so long French texts grow in height and don't widen the card.
QLabel* backup_label(const QString& text, const char* kind, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = new QLabel(text);
  ui::set_style_property(label, "kind", QString::fromLatin1(kind));
  label->setWordWrap(true);
  label->setAlignment(align);
  return label;
}

// A zero-width space after every character lets the path break anywhere to fit.
QString breakable(const QString& path) {
  QString out;
  // Each character is followed by one zero-width space, so the result is exactly twice as long: a
  // path of 40 characters gives 80.
  out.reserve(path.size() * 2);
  for (QChar c : path) out += c, out += QChar(0x200B);
  return out;
}

// "Sauvegarde en cours… 42 %" once the pages are counted.
ui::BusyText percent_busy(const QString& text) {
  // The page product is computed in 64 bits, because an int would overflow past about 21 million
  // pages. The division truncates: 2 pages of 3 show 66 %, and 100 % appears only when done
  // reaches total. The total must not be zero.
  return {.text = text, .progress_text = [text](int done, int total) {
            return QStringLiteral("%1 %2 %").arg(text).arg(int(qint64(done) * 100 / total));
          }};
}

// The two centred cards: a large icon in a rounded square, a title, a description, a button.
ui::Card* action_card(const QString& icon, const QString& title, const QString& description, QWidget* button,
                      bool danger) {
  // The layouts take ownership of the square, the labels and the button passed in, so the caller
  // keeps only a plain pointer to its button. The danger flag changes the card's border and the
  // icon's zone, nothing else.
  auto* card = new ui::Card;
  card->set_padding(26);
  if (danger) card->set_border(QColor(0xef, 0xb2, 0xb5));
  QVBoxLayout* body = card->body();
  body->setSpacing(10);
  auto* square = new QLabel;
  ui::set_style_property(square, "kind", QStringLiteral("backup-icon"));
  if (danger) ui::set_style_property(square, "zone", QStringLiteral("danger"));
  square->setFixedSize(70, 70);
  square->setAlignment(Qt::AlignCenter);
  square->setPixmap(ui::icon_pixmap(icon, QColor(0xa6, 0x0b, 0x10), 32, 2.0));
  body->addWidget(square, 0, Qt::AlignHCenter);
  body->addWidget(backup_label(title, "backup-title", Qt::AlignHCenter));
  body->addWidget(backup_label(description, "backup-description", Qt::AlignHCenter));
  // The stretch takes up spare height above the button, which keeps the button at the bottom edge
  // when the card is taller than its content.
  body->addStretch(1);
  body->addWidget(button, 0, Qt::AlignHCenter);
  return card;
}

}  // namespace

// The user is copied at construction, and every role check on this page uses that copy. The make_
// methods also create path_box_ and copies_table_, so they must run before the path is shown and
// the copies are loaded at the end.
BackupScreen::BackupScreen(ui::ShellServices& shell, QWidget* parent)
    : Page({.name = QStringLiteral("backup"),
            .title = QStringLiteral("Sauvegarde & restauration"),
            .subtitle = QStringLiteral("Le logiciel utilise un véritable fichier SQLite autonome, séparé du programme "
                                       "et conservé dans le dossier privé de l’application.")},
           parent),
      shell_(shell),
      user_(shell.current_user()) {
  check_button_ = new ui::Button(QStringLiteral("Vérifier SQLite"), QStringLiteral("secondary"), QStringLiteral("circle-check"));
  check_button_->setObjectName(QStringLiteral("backup-check"));
  connect(check_button_, &QPushButton::clicked, this, &BackupScreen::check);
  add_header_action(check_button_);

  // Side by side, stacked on narrow windows.
  ui::ResponsiveGrid* grid = add_grid(ui::GridColumns::pairs(), 14);
  grid->add(make_backup_card());
  grid->add(make_restore_card());
  add_block(make_location_card());
  add_block(make_copies_card());
  end_blocks();

  path_box_->setText(QStringLiteral("Chargement…"));
  const QString path = BackupStore::database_path();
  if (!path.isEmpty()) {
    // The shown text carries the invisible break characters; the tooltip keeps the path exactly as
    // the store returned it.
    path_box_->setText(breakable(path));
    path_box_->setToolTip(path);
  }
  reload_copies();
}

// The button is kept as a member as well as placed in the card, because set_busy() has to reach it
// while an operation runs.
QWidget* BackupScreen::make_backup_card() {
  backup_button_ = new ui::Button(QStringLiteral("Choisir la destination et sauvegarder"), QStringLiteral("primary"),
                                  QStringLiteral("database-backup"));
  backup_button_->setObjectName(QStringLiteral("backup-create"));
  connect(backup_button_, &QPushButton::clicked, this, &BackupScreen::backup);
  ui::Card* card = action_card(QStringLiteral("hard-drive-download"), QStringLiteral("Créer une sauvegarde"),
                               QStringLiteral("Copie tous les ménages, habitants, documents, modèles, agenda, aides, "
                                              "caisse et paramètres dans un seul fichier SQLite."),
                               backup_button_, false);
  card->setObjectName(QStringLiteral("backup-card"));
  return card;
}

QWidget* BackupScreen::make_restore_card() {
  QWidget* action;
  // For anyone but an administrator restore_button_ stays null, and a note takes the button's
  // place in the card. Code that loops over the three buttons therefore has to test for null.
  if (ui::is_admin(user_)) {
    restore_button_ = new ui::Button(QStringLiteral("Choisir un fichier et restaurer"), QStringLiteral("danger"),
                                     QStringLiteral("folder-open"));
    restore_button_->setObjectName(QStringLiteral("backup-restore"));
    connect(restore_button_, &QPushButton::clicked, this, &BackupScreen::restore);
    action = restore_button_;
  } else {
    // A restore brings back every account with its role: only an administrator decides it.
    auto* note = backup_label(QStringLiteral("Seul un administrateur peut restaurer une sauvegarde : elle remplace "
                                             "aussi tous les comptes et leurs rôles."),
                              "backup-description", Qt::AlignHCenter);
    note->setObjectName(QStringLiteral("restore-admin-only"));
    action = note;
  }
  restore_card_ = action_card(QStringLiteral("rotate-ccw"), QStringLiteral("Restaurer une sauvegarde"),
                              QStringLiteral("Remplace la base actuelle par un fichier de sauvegarde existant. Cette "
                                             "opération doit être utilisée avec précaution."),
                              action, true);
  restore_card_->setObjectName(QStringLiteral("restore-card"));
  return restore_card_;
}

QWidget* BackupScreen::make_location_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("location-card"));
  auto* shield = new QLabel;
  shield->setPixmap(ui::icon_pixmap(QStringLiteral("shield-check"), QColor(0x13, 0x8a, 0x4b), 26, 2.0));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Emplacement du véritable fichier SQLite"),
      QStringLiteral("Toutes les données métier sont stockées dans ce fichier .sqlite : aucune donnée de recensement "
                     "n’est enregistrée ailleurs, ni dans le dossier du programme ni dans un fichier de "
                     "configuration."),
      shield));
  // Created empty here; the constructor fills it once all the cards exist.
  path_box_ = backup_label(QString(), "path-box");
  path_box_->setObjectName(QStringLiteral("path-box"));
  path_box_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  card->body()->addWidget(path_box_);
  auto* tips = new QFrame;
  tips->setObjectName(QStringLiteral("backup-tips"));
  ui::set_style_property(tips, "kind", QStringLiteral("backup-tips"));
  auto* tips_layout = new QVBoxLayout(tips);
  tips_layout->setContentsMargins(12, 12, 12, 12);
  tips_layout->setSpacing(4);
  tips_layout->addWidget(backup_label(QStringLiteral("Bonnes pratiques pour une utilisation longue durée"), "backup-tips-title"));
  tips_layout->addWidget(backup_label(
      QStringLiteral("Effectuez une sauvegarde au moins une fois par semaine et conservez une copie sur une clé USB ou "
                     "un autre ordinateur sécurisé. Le mode WAL, les clés étrangères, les index et le contrôle "
                     "d’intégrité SQLite sont activés."),
      "backup-tips-text"));
  card->body()->addWidget(tips);
  return card;
}

QWidget* BackupScreen::make_copies_card() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("copies-card"));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Copies conservées dans le dossier de données"),
      QStringLiteral("Une copie automatique est faite chaque jour au premier démarrage (les sept dernières sont "
                     "gardées), et la base remplacée par une restauration est conservée.")));
  // The cells read copies_ through this each time they are asked for, so they follow a reload
  // without rebuilding the columns. The row number must be an index into the current list. The
  // explicit reference return type avoids copying an entry for every cell.
  const auto copy = [this](int r) -> const ui::RestoreCopy& { return copies_[r]; };
  copies_table_ = new ui::DataTable({
      {QStringLiteral("Copie"), 250, {}, [copy](int r) { return ui::text_cell(copy(r).kind, true); }},
      {QStringLiteral("Date"), 150, {}, [copy](int r) {
         return ui::text_cell(copy(r).modified.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
       }},
      {QStringLiteral("Taille"), 100, {}, [copy](int r) { return ui::text_cell(BackupStore::size_text(copy(r).bytes)); }},
      {QStringLiteral("Fichier"), 0, {}, [copy](int r) { return ui::text_cell(QFileInfo(copy(r).path).fileName(), false, true); }},
  });
  copies_table_->setObjectName(QStringLiteral("copies-table"));
  copies_table_->set_empty_text(QStringLiteral("Aucune copie pour l’instant : la première est faite au prochain démarrage."));
  copies_table_->set_fit_to_rows(true);
  // The row action leads straight to restore_from(), without the file chooser of restore(). The
  // same role test is repeated there, so hiding the action is not the only barrier.
  if (ui::is_admin(user_))
    copies_table_->set_actions({ui::row_action(QStringLiteral("rotate-ccw"), QStringLiteral("Restaurer cette copie"),
                                               [this](int r) { restore_from(copies_[r].path); }, true)});
  card->body()->addWidget(copies_table_);
  return card;
}

// The list is replaced before the table learns the new row count. In the other order the table
// could ask for a row that copies_ doesn't hold yet.
void BackupScreen::reload_copies() {
  copies_ = BackupStore::copies();
  copies_table_->set_source(int(copies_.size()), [this](int r, const QString&) { return copies_[r].label; });
}

// busy_ is what the entry points test; the loading state of the buttons is only its visible side.
// Both change together here and nowhere else.
void BackupScreen::set_busy(bool busy) {
  busy_ = busy;
  for (ui::Button* b : {check_button_, backup_button_, restore_button_})
    if (b) b->set_loading(busy);
}

// Work is a template parameter because the two callers pass different shapes: the backup takes a
// progress object, the check takes nothing. Both return a BackupOutcome, which goes to finish().
template <class Work>
void BackupScreen::run(const QString& text, Work work) {
  set_busy(true);
  run_long(percent_busy(text), std::move(work), [this](const BackupOutcome& outcome) { finish(outcome); });
}

// Common end of all three operations, on success and on failure alike. The page is made idle first
// and the signal comes last, so a listener finds the message shown and the copies up to date.
void BackupScreen::finish(const BackupOutcome& outcome) {
  set_busy(false);
  if (outcome.ok)
    message()->show_success(outcome.message);
  else
    message()->show_failure(outcome.message);
  reload_copies();
  emit operation_finished(outcome.ok);
}

void BackupScreen::backup() {
  // busy_ alone is not enough: after a successful restore finish() clears it while the page still
  // waits for the reload. reloading_ covers that gap.
  if (busy_ || reloading_) return;
  message()->clear();
  const std::optional<QString> path = foundation::choose_save_path(
      BackupStore::proposed_name(), QStringLiteral("sqlite"), QStringLiteral("Choisir la destination de la sauvegarde"));
  // No path means the chooser was cancelled, and the page stays idle.
  if (!path) return;
  // The destination is captured by value because the work goes on after this method has returned
  // and its local path is gone.
  run(QStringLiteral("Sauvegarde en cours…"), [destination = *path](const foundation::TaskProgress& progress) {
    return BackupStore::backup(destination, [&progress](int done, int all) { progress(done, all); });
  });
}

// Only chooses the file; the question and the restore itself belong to restore_from(), which the
// copies table uses too.
void BackupScreen::restore() {
  if (busy_ || reloading_ || !ui::is_admin(user_)) return;
  const std::optional<QString> path =
      foundation::choose_open_path(QStringLiteral("sqlite"), QStringLiteral("Sélectionner une sauvegarde SQLite"));
  if (path) restore_from(*path);
}

void BackupScreen::restore_from(const QString& source) {
  // Tested again because the table's row action arrives here without passing through restore().
  if (busy_ || reloading_ || !ui::is_admin(user_)) return;
  foundation::Question question{.text = BackupStore::restore_question(source),
                                .confirm_label = QStringLiteral("Restaurer"),
                                .title = QStringLiteral("Restaurer une sauvegarde")};
  // Nothing has been touched up to this point, so a refusal needs no clean-up.
  if (!foundation::ask_confirmation(this, question)) return;
  // From here until the reload or the failure message nothing else writes: a commit between
  // the restore's dated copy and its swap would be in neither file.
  auto paused = std::make_shared<std::optional<foundation::WritesPaused>>(std::in_place);
  message()->clear();
  // The busy state and the strip are set by hand here, since run() would tie the work to this page
  // and its end has to be handled even when the page is gone.
  set_busy(true);
  busy_strip()->start(QStringLiteral("Restauration en cours…"));
  open_restore_dialog();
  shell_.reminders().set_paused(true);
  // The guarded pointer turns null if the screen is destroyed during the restore. The shell and
  // the window are held as plain pointers and must outlive the task.
  const QPointer<BackupScreen> self(this);
  ui::ShellServices* shell = &shell_;
  QWidget* window = this->window();
  // The worker gets its own copy, since user_ disappears with the screen.
  const foundation::SessionUser user = user_;
  // The outcome is handled by the window, so the reload happens even if this screen is gone.
  const auto settle = [self, shell, window, paused](const BackupOutcome& outcome) {
    // A failure gives writes and reminders back at once. After a success both stay paused until
    // the reload, 1200 ms later.
    if (!outcome.ok) {
      paused->reset();
      shell->reminders().set_paused(false);
    }
    if (self) {
      self->busy_strip()->stop();
      // Set before finish() clears busy_, so a listener of operation_finished can't start another
      // operation between the two.
      self->reloading_ = outcome.ok;
      // After a failure the dialog closes and the page is usable again. After a success it stays
      // open with the outcome as its subtitle, and keeps the window blocked until the reload.
      if (self->restore_dialog_ && !outcome.ok) self->restore_dialog_->close_modal();
      if (self->restore_dialog_ && outcome.ok) self->restore_dialog_->set_subtitle(outcome.message);
      self->finish(outcome);
      // Nothing more to start here until the interface is rebuilt.
      if (outcome.ok)
        for (ui::Button* b : {self->check_button_, self->backup_button_, self->restore_button_})
          if (b) b->setEnabled(false);
    }
    if (outcome.ok)
      QTimer::singleShot(kReloadDelayMs, window, [shell, paused] {
        // Both pauses end before the reload begins, so it starts with writes allowed again. The
        // window is the timer's context: if it is destroyed within the delay, this never runs.
        paused->reset();
        shell->reminders().set_paused(false);
        shell->reload_after_restore();
      });
  };
  // Source and user are captured by value for the worker thread. The same settle handler serves a
  // returned outcome and the failed signal, where the error text becomes the message of a failed
  // outcome.
  foundation::Task* task =
      foundation::run_task(window, [source, user] { return BackupStore::restore(source, user); }, settle);
  // A restore that throws ends as a failure all the same: the writes come back.
  connect(task, &foundation::Task::failed, window, [settle](const QString& text) { settle({false, text}); });
}

// The dialog can't be dismissed, so during a restore it goes away only through the outcome handler
// or with its screen. Once closed it deletes itself, and the guarded restore_dialog_ becomes null
// without further work.
void BackupScreen::open_restore_dialog() {
  auto* dialog = new ui::Modal(this, QStringLiteral("Restauration en cours"),
                               QStringLiteral("Ne fermez pas Korindala : la base est en train d’être remplacée."));
  dialog->setObjectName(QStringLiteral("restore-busy"));
  dialog->set_max_width(560);
  // Set before open(), so the dialog can't be dismissed at any moment while it is visible.
  dialog->set_dismissable(false);
  auto* text = backup_label(QStringLiteral("Aucune modification n’est possible pendant la restauration. "
                                           "L’application sera ensuite rechargée, et la connexion demandée de nouveau si le "
                                           "registre restauré l’exige."),
                            "backup-description");
  dialog->body()->addWidget(new ui::InlineLoader(QStringLiteral("Restauration de la sauvegarde…")));
  dialog->body()->addWidget(text);
  connect(dialog, &ui::Modal::closed, dialog, &QObject::deleteLater);
  restore_dialog_ = dialog;
  dialog->open();
}

void BackupScreen::check() {
  if (busy_ || reloading_) return;
  message()->clear();
  // The work captures nothing, so it doesn't depend on this page's lifetime; the result comes back
  // through finish() as for a backup.
  run(QStringLiteral("Vérification en cours…"), [] { return BackupStore::check(); });
}

}  // namespace korindala::admin
