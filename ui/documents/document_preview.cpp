#include "documents/document_preview.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "documents/pdf/document_layout.h"

namespace korindala::documents {
namespace {

// Qt PDF starts the PDF library with the first open document and stops it with the last one;
// each start scans every system font folder again. One document kept for the whole run keeps
// the library started (a preview costs a third of what it did).
void keep_pdf_library_started() {
  static QPdfDocument* const keeper = new QPdfDocument();
  Q_UNUSED(keeper);
}

}  // namespace

RenderedPages render_pdf_pages(const QByteArray& pdf, int width, int first, int count) {
  keep_pdf_library_started();
  RenderedPages out;
  QByteArray bytes = pdf;  // the buffer must outlive the document
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() != QPdfDocument::Status::Ready) {
    out.error = QStringLiteral("Le PDF n’a pas pu être lu.");
    return out;
  }
  out.page_count = document.pageCount();
  for (int page = qMax(0, first); page < out.page_count && page < first + count; ++page) {
    const QSizeF points = document.pagePointSize(page);
    if (points.width() <= 0 || width <= 0) continue;
    const QSize size(width, qRound(points.height() * width / points.width()));
    QImage image = document.render(page, size);
    // Pages without a painted background come out transparent; paper is white.
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, image);
    painter.end();
    out.pages.push_back(std::move(paper));
  }
  return out;
}

Preview render_preview(const IssueRequest& request, const foundation::SettingsMap& settings, int width) {
  Preview preview;
  try {
    preview.pdf = pdf::render_document_pdf(request_paper(request, settings, kPreviewNumber));
  } catch (const std::exception& e) {
    preview.error = QStringLiteral("Aperçu impossible : %1").arg(QString::fromUtf8(e.what()));
    return preview;
  }
  RenderedPages pages = render_pdf_pages(preview.pdf, width);
  preview.page_count = pages.page_count;
  preview.error = pages.error;
  if (!pages.pages.empty()) preview.first_page = std::move(pages.pages.front());
  return preview;
}

PreviewRenderer::PreviewRenderer(QObject* parent) : QObject(parent) {
  qRegisterMetaType<Preview>();
  timer_.setSingleShot(true);
  timer_.setInterval(kDefaultDelayMs);
  connect(&timer_, &QTimer::timeout, this, &PreviewRenderer::start);
  connect(&watcher_, &QFutureWatcher<Preview>::finished, this, &PreviewRenderer::on_finished);
}

PreviewRenderer::~PreviewRenderer() { watcher_.waitForFinished(); }

void PreviewRenderer::request(const IssueRequest& request, const foundation::SettingsMap& settings, int width) {
  pending_ = Job{request, settings, width};
  timer_.start();  // restarts: keystrokes closer than the delay make one preview
}

void PreviewRenderer::clear() {
  pending_.reset();
  timer_.stop();
  ++generation_;
}

bool PreviewRenderer::idle() const { return !running_ && !pending_; }

void PreviewRenderer::start() {
  if (running_ || !pending_) return;  // the running job starts the pending one when it ends
  Job job = std::move(*pending_);
  pending_.reset();
  running_ = true;
  running_generation_ = generation_;
  watcher_.setFuture(QtConcurrent::run([job = std::move(job)] { return render_preview(job.request, job.settings, job.width); }));
}

void PreviewRenderer::on_finished() {
  running_ = false;
  const bool stale = running_generation_ != generation_;
  // A request that came while this one was drawn supersedes it, unless it is still being typed.
  if (pending_ && !timer_.isActive()) {
    start();
    return;
  }
  if (!stale) emit ready(watcher_.result());
}

}  // namespace korindala::documents
