/*
 * Runs the import as a window of four steps: file, columns, check, result. next() does what the
 * main button stands for in the current step_, and show_step() moves to a step, setting what is
 * visible and the button's text. Opening a file, reading another sheet and checking rows go
 * through task_, one at a time: a work lambda gets copies or shared pointers, and a second lambda
 * stores its result in the members. Each step feeds the next: file_ and sheet_ give plan_, and
 * plan_ goes to write(), which gives outcome_. write() itself runs in place, without task_.
 */
#include "census/import_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "census/import/import_model.h"
#include "census/import_columns.h"
#include "census/import_preview.h"
#include "foundation/components/busy_strip.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/confirmations.h"
#include "foundation/file_operations.h"
#include "foundation/look/roles.h"
#include "foundation/task.h"
#include "foundation/typography.h"

namespace korindala::census {
namespace {

// What a read hands back. A null sheet means that the read was stopped, and the receiving lambda
// then leaves the dialog as it was. The file is shared, so it survives a change of file_ during
// the read.
struct ReadSheet {
  std::shared_ptr<const Spreadsheet> file;
  std::shared_ptr<const Sheet> sheet;
  int index = 0;
};

// "Lecture de « registre.xlsx »… 40 %", with "Annuler".
void start_busy(ui::BusyStrip* busy, const QString& text) {
  // The percentage is computed in qint64, as 30,000,000 done times 100 no longer fits an int; it
  // is rounded down, so 3 of 8 shows 37 %.
  busy->start(
      text + QStringLiteral("…"),
      [text](int done, int total) { return QStringLiteral("%1… %2 %").arg(text).arg(int(qint64(done) * 100 / total)); },
      true);
}

// The window waits for the write: one transaction, short, that nothing may interrupt.
class WaitCursor {
 public:
  // Undone by the destructor, so the cursor comes back even when the write throws.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

QLabel* paragraph(const QString& text) {
  auto* label = new QLabel(foundation::french_spacing(text));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

ImportDialog::ImportDialog(QWidget* anchor, const foundation::SessionUser& user, std::function<void()> imported)
    : ui::Modal(anchor, QStringLiteral("Importer un registre")),
      user_(user),
      imported_(std::move(imported)),
      task_(new foundation::Task(this)) {
  setObjectName(QStringLiteral("import-dialog"));
  set_max_width(1100);

  message_ = new ui::MessageArea;
  message_->setObjectName(QStringLiteral("import-message"));
  body()->addWidget(message_);
  busy_ = new ui::BusyStrip;
  busy_->setObjectName(QStringLiteral("import-busy"));
  busy_->track(task_);
  body()->addWidget(busy_);

  // The steps are built once, one below the other in the body; show_step() shows one and hides the
  // rest, so what was chosen in a step is still there on return.
  file_step_ = new QWidget;
  auto* file_layout = new QVBoxLayout(file_step_);
  file_layout->setContentsMargins(0, 0, 0, 0);
  file_layout->setSpacing(14);
  file_layout->addWidget(new ui::MessageBox(
      QStringLiteral("Avant de commencer"),
      QStringLiteral("Une ligne par habitant. Les membres d’un même ménage portent le même numéro dans une colonne "
                     "« N° ménage » ; sans elle, chaque ligne forme un ménage à elle seule. Les colonnes « Nom » (ou "
                     "« Nom et prénoms ») et « Adresse » sont obligatoires. Rien n’est enregistré avant la dernière "
                     "étape."),
      QStringLiteral("warning")));
  file_layout->addWidget(paragraph(QStringLiteral(
      "Fichiers acceptés : classeurs Excel (.xlsx), classeurs OpenDocument (.ods) et fichiers CSV (séparés par des "
      "points-virgules, des virgules ou des tabulations). Un classeur Excel 97-2003 (.xls) s’enregistre d’abord en .xlsx "
      "depuis le tableur.")));
  model_ = new ui::Button(QStringLiteral("Télécharger un modèle de tableau"), QStringLiteral("secondary"), QStringLiteral("download"));
  model_->setObjectName(QStringLiteral("import-model"));
  connect(model_, &QPushButton::clicked, this, &ImportDialog::save_model);
  file_layout->addWidget(new ui::SectionTitle(
      QStringLiteral("Modèle à remplir"),
      QStringLiteral("Un classeur vide dont les colonnes se reconnaissent d’elles-mêmes ; sa deuxième feuille donne les "
                     "valeurs acceptées."),
      model_));
  body()->addWidget(file_step_);

  columns_ = new ImportColumnsPanel;
  connect(columns_, &ImportColumnsPanel::sheet_chosen, this, &ImportDialog::read_sheet);
  connect(columns_, &ImportColumnsPanel::mapping_changed, this, &ImportDialog::refresh_main_button);
  body()->addWidget(columns_);

  preview_ = new ImportPreviewPanel;
  body()->addWidget(preview_);

  done_step_ = new QWidget;
  auto* done_layout = new QVBoxLayout(done_step_);
  done_layout->setContentsMargins(0, 0, 0, 0);
  done_layout->setSpacing(14);
  outcome_box_ = new ui::MessageBox;
  outcome_box_->setObjectName(QStringLiteral("import-outcome"));
  done_layout->addWidget(outcome_box_);
  report_ = new ui::Button(QStringLiteral("Enregistrer le rapport d’import"), QStringLiteral("secondary"), QStringLiteral("file-down"));
  report_->setObjectName(QStringLiteral("import-report"));
  connect(report_, &QPushButton::clicked, this, &ImportDialog::save_report);
  outcome_box_->add_below(report_);
  body()->addWidget(done_step_);

  back_ = new ui::Button(QStringLiteral("Retour"), QStringLiteral("ghost"), QStringLiteral("chevron-left"));
  back_->setObjectName(QStringLiteral("import-back"));
  connect(back_, &QPushButton::clicked, this, &ImportDialog::back);
  add_footer_start(back_);
  leave_ = new ui::Button(QStringLiteral("Annuler"), QStringLiteral("ghost"));
  leave_->setObjectName(QStringLiteral("import-cancel"));
  connect(leave_, &QPushButton::clicked, this, &ui::Modal::request_close);
  add_footer(leave_);
  main_ = new ui::Button(QString(), QStringLiteral("primary"));
  main_->setObjectName(QStringLiteral("import-main"));
  main_->setToolTip(QStringLiteral("Ctrl+Entrée"));
  connect(main_, &QPushButton::clicked, this, &ImportDialog::next);
  add_footer(main_);
  set_default_button(main_);

  // While a task runs the choices are frozen, so the sheet and mapping on screen stay those the
  // task was given.
  connect(task_, &foundation::Task::started, this, [this] {
    main_->set_loading(true);
    back_->setEnabled(false);
    columns_->setEnabled(false);
  });
  connect(task_, &foundation::Task::ended, this, [this] {
    main_->set_loading(false);
    back_->setEnabled(true);
    columns_->setEnabled(true);
    refresh_main_button();
    // The main button lost the focus while it was loading.
    focus_main();
  });
  connect(task_, &foundation::Task::failed, this, [this](const QString& text) { message_->show_failure(text); });
  connect(task_, &foundation::Task::cancelled, this, [this] {
    message_->show_failure(QStringLiteral("Opération annulée : rien n’a été enregistré."));
    // A sheet left half read: the choice goes back to the sheet shown.
    if (step_ == Step::Columns && sheet_) columns_->set_sheet(sheet_.get(), sheet_index_);
  });
  set_close_guard([this] { return allow_close(); });
  show_step(Step::File);
  // Once open, the keyboard starts on the main button: Enter chooses the file.
  QTimer::singleShot(0, this, [this] { focus_main(); });
}

// The button gets the focus when it can be used: a hidden or disabled one, or a dialog that is not
// open, is left alone.
void ImportDialog::focus_main() {
  if (is_open() && main_->isEnabled() && main_->isVisible()) main_->setFocus(Qt::OtherFocusReason);
}

// The members a step relies on must be set before the call: file_name_ for the subtitles, the
// sheet or the plan for the main button, outcome_ for the result.
void ImportDialog::show_step(Step step) {
  step_ = step;
  file_step_->setVisible(step == Step::File);
  columns_->setVisible(step == Step::Columns);
  preview_->setVisible(step == Step::Check);
  done_step_->setVisible(step == Step::Done);
  // An outcome that wrote nothing leaves "Retour" visible, so the rows can be looked at again;
  // after a write there is no way back to import the same plan twice.
  const bool written = outcome_ && outcome_->written;
  back_->setVisible(step == Step::Columns || step == Step::Check || (step == Step::Done && !written));
  leave_->setVisible(step != Step::Done);
  switch (step) {
    case Step::File:
      set_subtitle(QStringLiteral("Étape 1 sur 4 : le tableau à importer."));
      main_->setText(QStringLiteral("Choisir un fichier…"));
      main_->set_icon_name(QStringLiteral("folder-open"));
      break;
    case Step::Columns:
      set_subtitle(QStringLiteral("Étape 2 sur 4 : la feuille de « %1 », sa ligne des en-têtes et le champ de chaque colonne.")
                       .arg(file_name_));
      main_->setText(QStringLiteral("Vérifier les lignes"));
      main_->set_icon_name(QStringLiteral("search"));
      break;
    case Step::Check:
      set_subtitle(QStringLiteral("Étape 3 sur 4 : chaque ligne telle qu’elle sera enregistrée, avec ses problèmes."));
      main_->setText(QStringLiteral("Importer"));
      main_->set_icon_name(QStringLiteral("upload"));
      break;
    case Step::Done:
      set_subtitle(QStringLiteral("Étape 4 sur 4 : le résultat de l’import de « %1 ».").arg(file_name_));
      main_->setText(QStringLiteral("Fermer"));
      main_->set_icon_name(QString());
      break;
  }
  refresh_main_button();
  focus_main();
}

// The columns step needs a sheet with rows and its required fields mapped, the check step at least
// one household kept; the other two steps ask for nothing.
void ImportDialog::refresh_main_button() {
  bool enabled = true;
  if (step_ == Step::Columns) enabled = sheet_ && !sheet_->rows.empty() && columns_->missing_fields().isEmpty();
  // Every row in error: there is nothing to import.
  if (step_ == Step::Check) enabled = preview_->households_kept() > 0;
  // A loading button is left alone: the ended handler clears the loading state first and then
  // calls this again.
  if (!main_->loading()) main_->setEnabled(enabled);
}

void ImportDialog::next() {
  if (task_->running()) return;
  switch (step_) {
    case Step::File: choose_file(); break;
    case Step::Columns: check_rows(); break;
    case Step::Check: write(); break;
    case Step::Done: close_modal(); break;
  }
}

// Going back drops neither sheet, plan nor outcome. A plan made from an older mapping is not
// written by mistake, as the way forward from the columns step is check_rows(), which replaces it.
void ImportDialog::back() {
  if (task_->running()) return;
  message_->clear();
  if (step_ == Step::Columns) show_step(Step::File);
  else if (step_ == Step::Check) show_step(Step::Columns);
  else if (step_ == Step::Done && !(outcome_ && outcome_->written)) show_step(Step::Check);
}

void ImportDialog::choose_file() {
  const std::optional<QString> path = foundation::choose_open_path(
      QStringLiteral("Tableaux XLSX, ODS ou CSV"), {QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("csv")},
      QStringLiteral("Choisir le tableau à importer"));
  if (path && !path->isEmpty()) open_file(*path);
}

// The members change in the second lambda, once a sheet has been read, so a stopped read leaves
// the earlier file and sheet in place.
void ImportDialog::open_file(const QString& path) {
  if (task_->running()) return;
  message_->clear();
  const QString name = QFileInfo(path).fileName();
  start_busy(busy_, QStringLiteral("Lecture de « %1 »").arg(name));
  task_->start(
      [path](const foundation::TaskProgress& progress) {
        auto file = std::make_shared<const Spreadsheet>(Spreadsheet::open(path));
        std::optional<Sheet> sheet = file->read_sheet(0, progress);
        return ReadSheet{file, sheet ? std::make_shared<const Sheet>(std::move(*sheet)) : nullptr, 0};
      },
      [this, name](ReadSheet read) {
        if (!read.sheet) return;
        file_name_ = name;
        file_ = read.file;
        sheet_ = read.sheet;
        sheet_index_ = 0;
        // The outcome of an earlier import must not count for this file: show_step() and back()
        // both look at outcome_->written.
        outcome_.reset();
        columns_->set_sheet_names(file_->sheet_names());
        columns_->set_sheet(sheet_.get(), 0);
        // An empty sheet still leads to the columns step, where another sheet can be picked; the
        // main button stays disabled meanwhile.
        if (sheet_->rows.empty()) message_->show_failure(QStringLiteral("La feuille « %1 » est vide.").arg(sheet_->name));
        show_step(Step::Columns);
      });
}

void ImportDialog::read_sheet(int index) {
  if (!file_ || task_->running()) return;
  message_->clear();
  const QString name = file_->sheet_names().value(index);
  start_busy(busy_, QStringLiteral("Lecture de la feuille « %1 »").arg(name));
  // The work lambda holds its own reference to the file, so the file stays alive for the read
  // whatever becomes of file_.
  task_->start(
      [file = file_, index](const foundation::TaskProgress& progress) {
        std::optional<Sheet> sheet = file->read_sheet(index, progress);
        return ReadSheet{file, sheet ? std::make_shared<const Sheet>(std::move(*sheet)) : nullptr, index};
      },
      [this](ReadSheet read) {
        if (!read.sheet) return;
        // The old sheet may be freed here while the panel still holds a raw pointer to it, so
        // set_sheet() must follow before the panel is asked for anything.
        sheet_ = read.sheet;
        sheet_index_ = read.index;
        columns_->set_sheet(sheet_.get(), read.index);
        if (sheet_->rows.empty()) message_->show_failure(QStringLiteral("La feuille « %1 » est vide.").arg(sheet_->name));
        // set_sheet() emits no mapping_changed, so the button has to be refreshed here.
        refresh_main_button();
      });
}

void ImportDialog::check_rows() {
  if (!sheet_ || task_->running() || !columns_->missing_fields().isEmpty()) return;
  message_->clear();
  start_busy(busy_, QStringLiteral("Vérification des lignes"));
  // The header row and the mapping are read from the widgets here, before the task starts, and
  // travel as copies; the sheet is shared.
  task_->start(
      [sheet = sheet_, header = columns_->header_row(), mapping = columns_->mapping()](const foundation::TaskProgress& progress) {
        return plan_import(*sheet, header, mapping, progress);
      },
      [this](std::optional<ImportPlan> plan) {
        if (!plan) return;
        // The preview holds a pointer into plan_, and the assignment below overwrites that object
        // in place, so the panel lets go first and gets the new plan after.
        preview_->set_plan(nullptr);
        plan_ = std::move(plan);
        preview_->set_plan(&*plan_);
        show_step(Step::Check);
      });
}

// Runs on the calling thread and returns once the write is over. Without a plan, or for a user who
// is not an administrator, it does nothing.
void ImportDialog::write() {
  if (!plan_ || task_->running() || !ui::is_admin(user_)) return;
  message_->clear();
  std::optional<ImportOutcome> outcome;
  // No task runs here, so the locks that the started handler would set are set by hand, together
  // with those on leaving and dismissing; they are lifted below before the outcome is looked at.
  main_->set_loading(true);
  back_->setEnabled(false);
  leave_->setEnabled(false);
  set_dismissable(false);
  {
    // The block ends before save_report() can open its file dialog, so the cursor is normal again
    // by then.
    const WaitCursor wait;
    // The loading button shows before the window waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // An exception in the write leaves outcome empty, and the function then returns with the
    // dialog still on the check step.
    message_->guard([&] { outcome = write_import(*plan_, preview_->rows_in_error(), user_.id, file_name_); });
  }
  main_->set_loading(false);
  back_->setEnabled(true);
  leave_->setEnabled(true);
  set_dismissable(true);
  if (!outcome) return;
  outcome_ = std::move(outcome);
  const bool report = !outcome_->report.isEmpty();
  outcome_box_->set_message(
      outcome_->written ? QStringLiteral("Import terminé") : QStringLiteral("Rien n’a été importé"),
      outcome_->summary +
          (report ? QStringLiteral("\nLe rapport d’import donne chaque ligne en erreur avec son numéro et ses motifs.") : QString()),
      outcome_->written ? QStringLiteral("success") : QStringLiteral("warning"));
  report_->setVisible(report);
  show_step(Step::Done);
  // The callback runs when something was really written, and before the report is offered, so it
  // does not wait for the user's answer to the file dialog.
  if (outcome_->written && imported_) imported_();
  // The rows left out are offered at once, so that they are corrected and imported later.
  if (outcome_->written && report) save_report();
}

// Called by write() and by the button, so the report can still be saved after a first dialog was
// cancelled.
void ImportDialog::save_report() {
  if (!outcome_ || outcome_->report.isEmpty()) return;
  const std::optional<QString> path = foundation::choose_save_path(import_report_file_name(file_name_), QStringLiteral("csv"),
                                                                   QStringLiteral("Enregistrer le rapport d’import"));
  if (!path) return;
  if (message_->guard([&] { foundation::save_bytes(*path, outcome_->report); }))
    message_->show_success(QStringLiteral("Rapport d’import enregistré : ") + native(*path));
}

void ImportDialog::save_model() {
  const std::optional<QString> path = foundation::choose_save_path(blank_model_file_name(), QStringLiteral("xlsx"),
                                                                   QStringLiteral("Enregistrer le modèle de tableau"));
  if (!path) return;
  // The workbook's bytes are made inside guard() too, so a failure there is handled like a failed
  // save.
  if (message_->guard([&] { foundation::save_bytes(*path, blank_model_xlsx()); }))
    message_->show_success(QStringLiteral("Modèle de tableau enregistré : ") + native(*path));
}

// A running task is cancelled and the window closes without a question, whatever the step.
// Otherwise the file and result steps close at once, and the two steps between them ask first.
bool ImportDialog::allow_close() {
  if (task_->running()) {
    task_->cancel();
    return true;
  }
  // Choices made over the columns are not thrown away by a stray click.
  if (step_ != Step::Columns && step_ != Step::Check) return true;
  return foundation::ask_confirmation(this, foundation::Question{.text = QStringLiteral("Abandonner l’import ? Rien n’a été enregistré."),
                                                                 .confirm_label = QStringLiteral("Abandonner"),
                                                                 .cancel_label = QStringLiteral("Continuer l’import"),
                                                                 .title = QStringLiteral("Abandonner l’import")});
}

}  // namespace korindala::census
