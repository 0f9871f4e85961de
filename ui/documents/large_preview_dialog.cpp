/*
 * Shows a laid-out paper in a modal, one page image at a time, and moves between pages by buttons
 * or keys. The constructor builds the controls and the view, then shows the first page. Buttons
 * and keys both go through show_page, which keeps the index in range, draws a page the first time
 * it is asked for and brings the position text and the buttons up to date.
 */
#include "documents/large_preview_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "foundation/paper/paint_canvas.h"
#include "foundation/components/button.h"
#include "foundation/look/style.h"

namespace korindala::documents {

LargePreviewDialog::LargePreviewDialog(QWidget* anchor, const pdf::LaidOutPaper& paper, const QString& subtitle)
    : ui::Modal(anchor, QStringLiteral("Aperçu du document"), subtitle), paper_(paper) {
  setObjectName(QStringLiteral("documents-large-preview"));
  set_max_width(kPageWidth + 80);
  // The screen's scale, 1 without an anchor, is read once: the images kept in pages_ are drawn for
  // it.
  ratio_ = anchor ? anchor->devicePixelRatioF() : 1.0;
  pages_.resize(std::size_t(paper_.page_count()));

  auto* nav = new QHBoxLayout;
  nav->setSpacing(10);
  previous_ = new ui::Button(QStringLiteral("Page précédente"), QStringLiteral("ghost"), QStringLiteral("chevron-left"));
  next_ = new ui::Button(QStringLiteral("Page suivante"), QStringLiteral("ghost"), QStringLiteral("chevron-right"));
  position_ = new QLabel;
  position_->setObjectName(QStringLiteral("documents-large-preview-position"));
  ui::set_style_property(position_, "kind", QStringLiteral("section-description"));
  nav->addWidget(previous_);
  nav->addStretch(1);
  nav->addWidget(position_);
  nav->addStretch(1);
  nav->addWidget(next_);
  body()->addLayout(nav);

  view_ = new QLabel;
  view_->setObjectName(QStringLiteral("documents-large-preview-page"));
  view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  ui::set_style_property(view_, "kind", QStringLiteral("paper"));
  body()->addWidget(view_, 0, Qt::AlignHCenter);
  if (pages_.empty()) view_->setText(QStringLiteral("Aucune page à afficher."));

  connect(previous_, &QPushButton::clicked, this, [this] { show_page(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { show_page(page_ + 1); });
  // Must come last: show_page writes to the view, the position text and both buttons.
  show_page(0);
}

void LargePreviewDialog::show_page(int index) {
  const int count = page_count();
  if (count == 0) {
    position_->setText(QString());
    previous_->setEnabled(false);
    next_->setEnabled(false);
    return;
  }
  // The keys still work at either end, where a button is disabled: Left on the first page asks for
  // -1 and stays on 0.
  page_ = qBound(0, index, count - 1);
  QImage& image = pages_[std::size_t(page_)];
  if (image.isNull()) {
    // At a ratio of 1.5 the page is drawn 1140 pixels wide (760 × 1.5) and, once marked with that
    // ratio, still takes 760 in the layout.
    image = pdf::paint_page(paper_, page_, qRound(kPageWidth * ratio_));
    image.setDevicePixelRatio(ratio_);
  }
  view_->setPixmap(QPixmap::fromImage(image));
  position_->setText(QStringLiteral("Page %1 sur %2").arg(page_ + 1).arg(count));
  previous_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < count);
}

void LargePreviewDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
      show_page(page_ - 1);
      return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
      show_page(page_ + 1);
      return;
    default:
      ui::Modal::keyPressEvent(event);
  }
}

}  // namespace korindala::documents
