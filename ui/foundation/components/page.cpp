/*
 * Stacks a page's parts in one column without margins: header, message area, then blocks in the
 * order they are added. The long-work task and its busy strip are made on first request, so a page
 * that never asks for them carries neither.
 */
#include "foundation/components/page.h"

#include <QVBoxLayout>

#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"

namespace korindala::ui {

Page::Page(const PageTexts& texts, QWidget* parent) : QWidget(parent) {
  setObjectName(texts.name + QStringLiteral("-screen"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(kSpacing);
  header_ = new PageHeader(texts.title, texts.subtitle);
  column_->addWidget(header_);
  message_ = new MessageArea(texts.message_title);
  message_->setObjectName(texts.name + QStringLiteral("-message"));
  column_->addWidget(message_);
}

void Page::add_header_action(QWidget* action) { header_->add_action(action); }

void Page::add_block(QWidget* block, int stretch) { column_->addWidget(block, stretch); }

ResponsiveGrid* Page::add_grid(GridColumns columns, int spacing) {
  auto* grid = new ResponsiveGrid(columns, nullptr, spacing);
  column_->addLayout(grid);
  return grid;
}

// The stretch is an item of the column like the blocks, so a block added after it would land below
// the empty space.
void Page::end_blocks() { column_->addStretch(1); }

foundation::Task* Page::task() {
  if (!task_) {
    task_ = new foundation::Task(this);
    busy_strip()->track(task_);
  }
  return task_;
}

BusyStrip* Page::busy_strip() {
  if (!busy_) {
    // Under the message: what runs shows where its outcome will.
    busy_ = new BusyStrip;
    // The position is looked up at insertion time, so the strip goes above blocks that were added
    // before it existed.
    column_->insertWidget(column_->indexOf(message_) + 1, busy_);
  }
  return busy_;
}

}  // namespace korindala::ui
