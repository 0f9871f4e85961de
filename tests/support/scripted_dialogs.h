#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "foundation/confirmations.h"
#include "host/file_dialogs.h"

namespace korindala::testing {

// Stands in for the native file dialogs while alive. Each dialog takes the next scripted
// answer; with none left it behaves as a cancel.
class ScriptedFileDialogs final : public host::FileDialogs {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  void set_next_file_name(const QString& path);
  void cancel();

  std::optional<std::string> open_file(const host::OpenDialogOptions& options) override;
  std::optional<std::string> save_file(const host::SaveDialogOptions& options) override;

  const std::vector<host::OpenDialogOptions>& opened() const { return opened_; }
  const std::vector<host::SaveDialogOptions>& saved() const { return saved_; }

 private:
  std::optional<std::string> next();
  std::deque<std::optional<std::string>> answers_;
  std::vector<host::OpenDialogOptions> opened_;
  std::vector<host::SaveDialogOptions> saved_;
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
  // Every question asked, in order.
  const QStringList& questions() const { return questions_; }

 private:
  std::deque<bool> answers_;
  QStringList questions_;
};

}  // namespace korindala::testing
