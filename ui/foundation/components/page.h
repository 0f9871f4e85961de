#pragma once

#include <QString>
#include <QWidget>
#include <utility>

#include "foundation/components/busy_strip.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/task.h"

class QVBoxLayout;

namespace korindala::ui {

class MessageArea;
class PageHeader;

// What a page says. `name` gives the object names ("backup" → the page "backup-screen", its
// message area "backup-message").
struct PageTexts {
  QString name{};
  QString title{};
  QString subtitle{};
  QString message_title = QStringLiteral("MESSAGE IMPORTANT");  // heads every message; '' for none
};

// What the busy strip says while a page's long work runs.
struct BusyText {
  QString text{};                           // "Sauvegarde en cours…"
  BusyStrip::ProgressText progress_text{};  // once counts arrive; none keeps `text`
  bool cancellable = false;                 // "Annuler" stops the work
};

// The frame of every page: the header (title, subtitle, actions at the right; below them on
// narrow windows), the message area (hidden until a message), the busy strip of the page's
// long work, then the page's blocks in one column, all with one spacing. Pages that are not
// registers derive from it directly (the backup page is the worked example, see
// ui/README.md); registers derive from RegisterPage, which adds the table's card.
class Page : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSpacing = 18;

  explicit Page(const PageTexts& texts, QWidget* parent = nullptr);

  PageHeader* header() const { return header_; }
  // A button (or any widget) at the header's right.
  void add_header_action(QWidget* action);
  // The outcome of what the user did ("MESSAGE IMPORTANT").
  MessageArea* message() const { return message_; }

  // A block (a card, a panel) under the others; `stretch` > 0 gives it the height to spare.
  void add_block(QWidget* block, int stretch = 0);
  // A responsive grid of blocks under the others.
  ResponsiveGrid* add_grid(GridColumns columns, int spacing = 16);
  // After the last block: the height to spare stays empty below the blocks.
  void end_blocks();
  QVBoxLayout* column() const { return column_; }

  // Runs `work` on the page's task (see foundation::Task) with the busy strip saying `busy`,
  // then `done` with its result; nothing reaches `done` once the page is closed. False while
  // another work of the page runs.
  template <class Work, class Done>
  bool run_long(const BusyText& busy, Work work, Done done);
  foundation::Task* task();
  BusyStrip* busy_strip();

 private:
  QVBoxLayout* column_;
  PageHeader* header_;
  MessageArea* message_;
  BusyStrip* busy_ = nullptr;
  foundation::Task* task_ = nullptr;
};

template <class Work, class Done>
bool Page::run_long(const BusyText& busy, Work work, Done done) {
  if (task()->running()) return false;
  busy_strip()->start(busy.text, busy.progress_text, busy.cancellable);
  return task_->start(std::move(work), std::move(done));
}

}  // namespace korindala::ui
