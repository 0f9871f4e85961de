/*
 * Builds two heading rows, each with wrapping texts at the left that take the spare width and
 * actions at the right. PageHeader follows the window's width class and turns its row into a
 * column on narrow windows, while SectionTitle keeps one arrangement. Texts go through
 * french_spacing on their way into the labels, and an empty second line is hidden rather than left
 * as a gap.
 */
#include "foundation/components/page_header.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/look/responsive.h"
#include "foundation/look/style.h"
#include "foundation/typography.h"

namespace korindala::ui {

PageHeader::PageHeader(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("page-header"));
  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(0, 0, 0, 4);
  layout_->setSpacing(16);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = new QLabel(foundation::french_spacing(title));
  title_->setWordWrap(true);
  set_style_property(title_, "kind", QStringLiteral("page-title"));
  subtitle_ = new QLabel(foundation::french_spacing(subtitle));
  subtitle_->setWordWrap(true);
  set_style_property(subtitle_, "kind", QStringLiteral("page-subtitle"));
  subtitle_->setVisible(!subtitle.isEmpty());
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // Stretch 1 against the actions' 0 gives the texts the spare width, which pushes the actions to
  // the right edge.
  layout_->addLayout(texts, 1);
  actions_ = new QHBoxLayout;
  actions_->setSpacing(10);
  layout_->addLayout(actions_);
  follow_width(this, [this](WidthClass w) { apply_width(w); });
}

void PageHeader::add_action(QWidget* action) { actions_->addWidget(action); }

void PageHeader::set_subtitle(const QString& subtitle) {
  subtitle_->setText(foundation::french_spacing(subtitle));
  subtitle_->setVisible(!subtitle.isEmpty());
}

// The label holds the text as french_spacing returned it, so it goes through plain_spacing before
// callers get it.
QString PageHeader::title() const { return foundation::plain_spacing(title_->text()); }

// Flips the direction of the one outer layout instead of rebuilding it, so the widgets keep their
// places in the order: texts first, actions second.
void PageHeader::apply_width(WidthClass width) {
  stacked_ = width == WidthClass::Narrow;
  layout_->setDirection(stacked_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  for (int i = 0; i < actions_->count(); ++i) {
    // Layout items that are not widgets, such as spacers, give null here and are skipped.
    if (QWidget* w = actions_->itemAt(i)->widget())
      w->setSizePolicy(stacked_ ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // An aligned layout keeps to its preferred size, so the alignment is cleared when stacked;
  // otherwise the expanding buttons could not fill the width.
  actions_->setAlignment(stacked_ ? Qt::Alignment() : Qt::AlignRight | Qt::AlignVCenter);
}

SectionTitle::SectionTitle(const QString& title, const QString& description, QWidget* action,
                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("section-title"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title_label = new QLabel(foundation::french_spacing(title));
  title_label->setWordWrap(true);
  set_style_property(title_label, "kind", QStringLiteral("section-title"));
  description_ = new QLabel(foundation::french_spacing(description));
  description_->setWordWrap(true);
  set_style_property(description_, "kind", QStringLiteral("section-description"));
  description_->setVisible(!description.isEmpty());
  texts->addWidget(title_label);
  texts->addWidget(description_);
  row->addLayout(texts, 1);
  // Without an action the texts are the row's only item and take its full width.
  if (action) row->addWidget(action, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void SectionTitle::set_description(const QString& description) {
  description_->setText(foundation::french_spacing(description));
  description_->setVisible(!description.isEmpty());
}

}  // namespace korindala::ui
