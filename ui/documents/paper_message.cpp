/*
 * Shows the outcome of issuing a paper as a message, with a print button while a laid-out paper is
 * held and an optional follow-up button. show_outcome takes the paper in; show_success,
 * show_failure and clear drop it along with its callback and follow-up. print() works on the held
 * paper and keeps it, so the same paper can be printed again. set_follow_up has to come after the
 * message it belongs to, because showing a message removes the follow-up.
 */
#include "documents/paper_message.h"

#include <QHBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/core_client.h"
#include "foundation/printing.h"

namespace korindala::documents {

PaperMessage::PaperMessage(const QString& object_name, QWidget* parent) : QWidget(parent) {
  setObjectName(object_name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  area_ = new ui::MessageArea(QStringLiteral("MESSAGE IMPORTANT"));
  area_->setObjectName(object_name + QStringLiteral("-text"));
  print_ = new ui::Button(QStringLiteral("Imprimer"), QStringLiteral("secondary"), QStringLiteral("printer"));
  print_->setObjectName(object_name + QStringLiteral("-print"));
  print_->hide();
  follow_up_ = new ui::Button(QString(), QStringLiteral("primary"));
  follow_up_->setObjectName(object_name + QStringLiteral("-follow-up"));
  follow_up_->hide();
  row->addWidget(area_, 1);
  row->addWidget(print_, 0, Qt::AlignVCenter);
  row->addWidget(follow_up_, 0, Qt::AlignVCenter);
  connect(print_, &QPushButton::clicked, this, &PaperMessage::print);
  connect(follow_up_, &QPushButton::clicked, this, [this] {
    // Runs a copy: the step may show another message here, which resets follow_up_run_ and would
    // destroy the function while it is running.
    if (const auto run = follow_up_run_) run();
  });
  hide();
}

void PaperMessage::show_outcome(const PaperOutcome& outcome, const QString& print_title,
                                std::function<void()> on_printed) {
  if (outcome.done())
    area_->show_success(outcome.message);
  else
    area_->show_failure(outcome.message);
  follow_up_run_ = {};
  follow_up_->hide();
  paper_ = outcome.paper;
  title_ = print_title;
  on_printed_ = std::move(on_printed);
  // Depends on the paper, not on success: a failed outcome that still carries a paper can be
  // printed.
  print_->setVisible(!paper_.empty());
  show();
}

void PaperMessage::show_success(const QString& text) {
  forget_paper();
  area_->show_success(text);
  show();
}

void PaperMessage::show_failure(const QString& text) {
  forget_paper();
  area_->show_failure(text);
  show();
}

void PaperMessage::clear() {
  forget_paper();
  area_->clear();
  hide();
}

void PaperMessage::forget_paper() {
  paper_ = {};
  on_printed_ = {};
  print_->hide();
  follow_up_run_ = {};
  follow_up_->hide();
}

void PaperMessage::set_follow_up(const QString& label, const QString& icon, std::function<void()> run) {
  follow_up_->setText(label);
  follow_up_->set_icon_name(icon);
  follow_up_run_ = std::move(run);
  // An empty function hides the button, so a label alone never offers a step that does nothing.
  follow_up_->setVisible(bool(follow_up_run_));
}

void PaperMessage::print() {
  if (paper_.empty()) return;
  if (!foundation::installed_paper_printer()) {
    area_->show_failure(QStringLiteral("Aucune imprimante n’est disponible : le PDF enregistré peut être imprimé "
                                       "depuis un autre programme."));
    return;
  }
  try {
    if (!foundation::print_paper(paper_, title_)) return;  // the print dialog was cancelled
    area_->show_success(QStringLiteral("%1 envoyé à l’imprimante.").arg(title_));
    // Reached only once the job is sent; a missing printer or a cancelled dialog leaves the
    // callback uncalled.
    if (on_printed_) on_printed_();
  } catch (const foundation::CoreError& e) {
    area_->show_failure(e.text());
  }
}

}  // namespace korindala::documents
