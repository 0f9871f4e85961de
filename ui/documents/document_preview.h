#pragma once

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "documents/document_issuing.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

namespace korindala::foundation {
class Task;
}

namespace korindala::documents {

// The number a preview carries instead of a register number.
inline const QString kPreviewNumber = QStringLiteral("APERÇU");

// The paper issuing would produce, numbered "APERÇU", and its first page drawn by the paint canvas.
struct Preview {
  pdf::LaidOutPaper paper;
  QImage first_page;
  int page_count = 0;
  QString error;  // the layout or drawing failure, '' when none
};
// Safe on any thread: it reads nothing from the database.
Preview render_preview(const IssueRequest& request, const foundation::SettingsMap& settings, int width);

// Follows a form that changes at every keystroke: requests closer together than the delay
// become one, the paper is laid out and drawn on a worker thread, at most one at a time, and
// only the result of the latest request is delivered (on the thread that owns this object).
class PreviewRenderer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultDelayMs = 150;

  explicit PreviewRenderer(QObject* parent = nullptr);

  void set_delay(int milliseconds) { timer_.setInterval(milliseconds); }
  // A new state of the form; replaces any request not started yet.
  void request(const IssueRequest& request, const foundation::SettingsMap& settings, int width);
  // Forgets what is pending; a job already running is not delivered.
  void clear();
  bool idle() const;

 signals:
  void ready(const korindala::documents::Preview& preview);

 private:
  struct Job {
    IssueRequest request;
    foundation::SettingsMap settings;
    int width = 0;
  };
  void start();
  void on_finished(Preview preview);

  QTimer timer_;
  std::optional<Job> pending_;
  foundation::Task* task_;
  quint64 generation_ = 0;  // a clear() makes the running job's result stale
  quint64 running_generation_ = 0;
};

}  // namespace korindala::documents

Q_DECLARE_METATYPE(korindala::documents::Preview)
