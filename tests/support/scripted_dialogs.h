#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "foundation/confirmations.h"
#include "foundation/file_dialogs.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/printing.h"

namespace korindala::testing {

// Stands in for the native file dialogs while alive. Each dialog takes the next scripted
// answer; with none left it behaves as a cancel.
class ScriptedFileDialogs final : public foundation::FileDialogs {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  void set_next_file_name(const QString& path);
  void cancel();

  std::optional<std::string> open_file(const foundation::OpenDialogOptions& options) override;
  std::optional<std::string> save_file(const foundation::SaveDialogOptions& options) override;

  const std::vector<foundation::OpenDialogOptions>& opened() const { return opened_; }
  const std::vector<foundation::SaveDialogOptions>& saved() const { return saved_; }

 private:
  std::optional<std::string> next();
  std::deque<std::optional<std::string>> answers_;
  std::vector<foundation::OpenDialogOptions> opened_;
  std::vector<foundation::SaveDialogOptions> saved_;
};

// Stands in for the system printer while alive: each print takes the next scripted answer
// (printed unless cancel() was scripted) and a printed paper is written to `output` as its PDF.
class ScriptedPrinter final : public foundation::PaperPrinter {
 public:
  explicit ScriptedPrinter(QString output);
  ~ScriptedPrinter() override;
  ScriptedPrinter(const ScriptedPrinter&) = delete;
  ScriptedPrinter& operator=(const ScriptedPrinter&) = delete;

  void cancel() { answers_.push_back(false); }
  bool print(const pdf::LaidOutPaper& paper, const QString& title) override;
  // The titles of every print asked for, and of those printed.
  const QStringList& asked() const { return asked_; }
  int printed() const { return printed_; }
  // The papers printed, in order.
  const std::vector<pdf::LaidOutPaper>& papers() const { return papers_; }
  const QString& output() const { return output_; }

 private:
  QString output_;
  std::deque<bool> answers_;
  QStringList asked_;
  int printed_ = 0;
  std::vector<pdf::LaidOutPaper> papers_;
};

// Stands in for the confirmation boxes while alive; unscripted questions are declined.
class ScriptedConfirmations final : public foundation::Confirmations {
 public:
  ScriptedConfirmations();
  ~ScriptedConfirmations() override;
  ScriptedConfirmations(const ScriptedConfirmations&) = delete;
  ScriptedConfirmations& operator=(const ScriptedConfirmations&) = delete;

  void set_next_answer(bool accept);
  bool ask(QWidget* parent, const QString& text) override;
  bool ask_question(QWidget* parent, const foundation::Question& question) override;
  // The last question asked with its own answers ("Abandonner" / "Continuer la saisie"…).
  const foundation::Question& last_question() const { return last_question_; }
  // Every question asked, in order.
  const QStringList& questions() const { return questions_; }

 private:
  std::deque<bool> answers_;
  QStringList questions_;
  foundation::Question last_question_;
};

}  // namespace korindala::testing
