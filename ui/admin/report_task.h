#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "admin/report_papers.h"

namespace korindala::admin {

// One long report (a whole-register PDF or CSV) built on a worker thread, so that the window
// stays responsive; it tells its progress and can be stopped. Only the bytes are built there:
// saving them (dialog and write) is the caller's, back on the GUI thread.
class ReportTask : public QObject {
  Q_OBJECT
 public:
  // Builds the bytes, asking `progress` now and then; nothing when it answered false.
  using Work = std::function<std::optional<QByteArray>(const ReportProgress& progress)>;

  explicit ReportTask(QObject* parent = nullptr);
  // Stops a running work and waits for it.
  ~ReportTask() override;

  bool running() const { return running_; }
  // False, doing nothing, while another work runs.
  bool start(Work work);
  // Asks the running work to stop; `cancelled` follows once it has.
  void cancel();

 signals:
  void progress(int done, int total);
  void finished(const QByteArray& bytes);
  void cancelled();
  void failed(const QString& message);

 private:
  struct Outcome {
    std::optional<QByteArray> bytes;
    QString error;
  };
  void on_done();

  QFutureWatcher<Outcome> watcher_;
  std::shared_ptr<std::atomic<bool>> stop_;
  bool running_ = false;
};

}  // namespace korindala::admin
