/*
 * Draws previews of a form being typed, away from the thread that owns the renderer. request()
 * keeps the newest job and restarts a single-shot timer, start() moves that job to the worker, and
 * on_finished() either launches a waiting job or emits the result. clear() raises a generation
 * counter, and a result started under an older value is not emitted.
 */
#include "documents/document_preview.h"

#include <exception>

#include "documents/pdf/document_layout.h"
#include "foundation/paper/paint_canvas.h"
#include "foundation/task.h"

namespace korindala::documents {

Preview render_preview(const IssueRequest& request, const foundation::SettingsMap& settings, int width) {
  Preview preview;
  try {
    preview.paper = pdf::laid_out_document(request_paper(request, settings, kPreviewNumber));
  } catch (const std::exception& e) {
    // Returned with page_count 0 and a null image, so look at `error` first.
    preview.error = QStringLiteral("Aperçu impossible : %1").arg(QString::fromUtf8(e.what()));
    return preview;
  }
  preview.page_count = preview.paper.page_count();
  preview.first_page = pdf::paint_page(preview.paper, 0, width);
  return preview;
}

PreviewRenderer::PreviewRenderer(QObject* parent) : QObject(parent), task_(new foundation::Task(this)) {
  qRegisterMetaType<Preview>();
  timer_.setSingleShot(true);
  timer_.setInterval(kDefaultDelayMs);
  connect(&timer_, &QTimer::timeout, this, &PreviewRenderer::start);
}

void PreviewRenderer::request(const IssueRequest& request, const foundation::SettingsMap& settings, int width) {
  pending_ = Job{request, settings, width};
  timer_.start();  // restarts: keystrokes closer than the delay make one preview
}

void PreviewRenderer::clear() {
  pending_.reset();
  timer_.stop();
  ++generation_;
}

bool PreviewRenderer::idle() const { return !task_->running() && !pending_; }

void PreviewRenderer::start() {
  if (task_->running() || !pending_) return;  // the running job starts the pending one when it ends
  Job job = std::move(*pending_);
  pending_.reset();
  // Noted at launch, so a clear() during the drawing makes the two values differ in on_finished().
  running_generation_ = generation_;
  task_->start([job = std::move(job)] { return render_preview(job.request, job.settings, job.width); },
               [this](Preview preview) { on_finished(std::move(preview)); });
}

void PreviewRenderer::on_finished(Preview preview) {
  const bool stale = running_generation_ != generation_;
  // A request that came while this one was drawn supersedes it, unless it is still being typed.
  if (pending_ && !timer_.isActive()) {
    // The finished result is dropped in favour of the newer job.
    start();
    return;
  }
  if (!stale) emit ready(preview);
}

}  // namespace korindala::documents
