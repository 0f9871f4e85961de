/*
 * Shows a strip with a spinner, a text and a progress bar while a long task runs. start() makes it
 * visible, set_progress() feeds the counts and stop() hides it. track() wires these to a task's
 * signals but does not show the strip, so start() must be called as well.
 */
#include "foundation/components/busy_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/look/style.h"
#include "foundation/task.h"

namespace korindala::ui {

BusyStrip::BusyStrip(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("busy-strip"));
  set_style_property(this, "kind", QStringLiteral("busy-strip"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 12, 10);
  row->setSpacing(12);
  row->addWidget(new Spinner(18));
  text_ = new QLabel;
  text_->setWordWrap(true);
  set_style_property(text_, "kind", QStringLiteral("strong"));
  row->addWidget(text_, 1);
  progress_ = new QProgressBar;
  set_style_property(progress_, "kind", QStringLiteral("busy-progress"));
  progress_->setTextVisible(false);
  progress_->setFixedWidth(220);
  row->addWidget(progress_);
  cancel_ = new Button(QStringLiteral("Annuler"), QStringLiteral("ghost"), QStringLiteral("x"));
  cancel_->setObjectName(QStringLiteral("busy-cancel"));
  cancel_->set_size(QStringLiteral("sm"));
  connect(cancel_, &QPushButton::clicked, this, &BusyStrip::cancel_requested);
  row->addWidget(cancel_);
  hide();
}

void BusyStrip::track(foundation::Task* task) {
  connect(task, &foundation::Task::progress, this, &BusyStrip::set_progress);
  connect(task, &foundation::Task::ended, this, &BusyStrip::stop);
  connect(this, &BusyStrip::cancel_requested, task, &foundation::Task::cancel);
}

void BusyStrip::start(const QString& text, ProgressText progress_text, bool cancellable) {
  progress_text_ = std::move(progress_text);
  text_->setText(text);
  // A range of 0 to 0 puts QProgressBar in its indeterminate state, and also clears the counts
  // left by an earlier run.
  progress_->setRange(0, 0);
  cancel_->setVisible(cancellable);
  show();
}

void BusyStrip::set_progress(int done, int total) {
  // Counts that arrive before start() or after stop() are ignored, and without a total the bar
  // keeps turning. isHidden() is used because isVisible() is also false when just a parent is not
  // shown.
  if (total <= 0 || isHidden()) return;
  progress_->setRange(0, total);
  progress_->setValue(done);
  // Without a progress text, the one given to start() stays while the bar moves.
  if (progress_text_) text_->setText(progress_text_(done, total));
}

void BusyStrip::stop() {
  hide();
  // Releases whatever the callback captured, rather than holding it until the next start().
  progress_text_ = nullptr;
}

QString BusyStrip::text() const { return text_->text(); }

}  // namespace korindala::ui
