#include "support/scripted_dialogs.h"

namespace korindala::testing {

ScriptedFileDialogs::ScriptedFileDialogs() { host::set_file_dialogs(this); }
ScriptedFileDialogs::~ScriptedFileDialogs() { host::set_file_dialogs(nullptr); }

void ScriptedFileDialogs::set_next_file_name(const QString& path) { answers_.push_back(path.toStdString()); }
void ScriptedFileDialogs::cancel() { answers_.push_back(std::nullopt); }

std::optional<std::string> ScriptedFileDialogs::next() {
  if (answers_.empty()) return std::nullopt;
  auto answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedFileDialogs::open_file(const host::OpenDialogOptions& options) {
  opened_.push_back(options);
  return next();
}

std::optional<std::string> ScriptedFileDialogs::save_file(const host::SaveDialogOptions& options) {
  saved_.push_back(options);
  return next();
}

ScriptedConfirmations::ScriptedConfirmations() { foundation::set_confirmations(this); }
ScriptedConfirmations::~ScriptedConfirmations() { foundation::set_confirmations(nullptr); }

void ScriptedConfirmations::set_next_answer(bool accept) { answers_.push_back(accept); }

bool ScriptedConfirmations::ask(QWidget*, const QString& text) {
  questions_ << text;
  if (answers_.empty()) return false;
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace korindala::testing
