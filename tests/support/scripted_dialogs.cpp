/*
 * Answers file dialogs, prints and confirmations from queues filled beforehand, so no window waits
 * for a user. Each object installs itself as the application's handler when built and clears the
 * handler when destroyed. Every request is recorded, then takes the oldest answer in the queue;
 * what an empty queue means differs by class.
 */
#include "support/scripted_dialogs.h"

#include <QFile>

#include "foundation/core_client.h"

namespace korindala::testing {

ScriptedFileDialogs::ScriptedFileDialogs() { foundation::set_file_dialogs(this); }
// The handler is reset to null, not to an earlier one, so keep one object of each kind alive at a
// time.
ScriptedFileDialogs::~ScriptedFileDialogs() { foundation::set_file_dialogs(nullptr); }

void ScriptedFileDialogs::set_next_file_name(const QString& path) { answers_.push_back(path.toStdString()); }
void ScriptedFileDialogs::cancel() { answers_.push_back(std::nullopt); }

// Open and save dialogs share this queue, so answers must be scripted in the order the dialogs
// will appear.
std::optional<std::string> ScriptedFileDialogs::next() {
  if (answers_.empty()) return std::nullopt;
  auto answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedFileDialogs::open_file(const foundation::OpenDialogOptions& options) {
  opened_.push_back(options);
  return next();
}

std::optional<std::string> ScriptedFileDialogs::save_file(const foundation::SaveDialogOptions& options) {
  saved_.push_back(options);
  return next();
}

ScriptedPrinter::ScriptedPrinter(QString output) : output_(std::move(output)) { foundation::set_paper_printer(this); }
ScriptedPrinter::~ScriptedPrinter() { foundation::set_paper_printer(nullptr); }

bool ScriptedPrinter::print(const pdf::LaidOutPaper& paper, const QString& title) {
  asked_ << title;
  // An empty queue accepts here, whereas the confirmations below decline.
  const bool accept = answers_.empty() || answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  if (!accept) return false;
  const QByteArray pdf = pdf::paper_pdf(paper);
  // Opening for writing truncates the file, so it holds the last paper printed; papers_ keeps them
  // all.
  QFile file(output_);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
    throw foundation::CoreError(QStringLiteral("Impression impossible : ") + file.errorString());
  // Counted only once the PDF is fully written: a declined or failed print shows in asked_ but not
  // here.
  ++printed_;
  papers_.push_back(paper);
  return true;
}

ScriptedConfirmations::ScriptedConfirmations() { foundation::set_confirmations(this); }
ScriptedConfirmations::~ScriptedConfirmations() { foundation::set_confirmations(nullptr); }

void ScriptedConfirmations::set_next_answer(bool accept) { answers_.push_back(accept); }

bool ScriptedConfirmations::ask_question(QWidget* parent, const foundation::Question& question) {
  last_question_ = question;
  // Passing through ask() puts both kinds of question in one list and one answer queue.
  return ask(parent, question.text);
}

bool ScriptedConfirmations::ask(QWidget*, const QString& text) {
  questions_ << text;
  if (answers_.empty()) return false;
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace korindala::testing
