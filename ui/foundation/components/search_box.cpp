/*
 * Sets up a search line with its magnifier, clear button and placeholder, and gives its text to
 * callers in the form used for matching. Its width limits follow the window's width class.
 */
#include "foundation/components/search_box.h"

#include <QAction>

#include "foundation/look/icons.h"
#include "foundation/look/responsive.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/search_text.h"

namespace korindala::ui {

SearchBox::SearchBox(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("search-box"));
  set_style_property(this, "kind", QStringLiteral("search"));
  setPlaceholderText(placeholder);
  setClearButtonEnabled(true);
  addAction(icon(QStringLiteral("search"), theme::color(theme::kMuted), 16), QLineEdit::LeadingPosition);
  follow_width(this, [this](WidthClass w) { apply_width(w); });
}

QString SearchBox::query() const { return foundation::search_needle(text()); }

// Both branches set both limits, so nothing of the previous class remains. QWIDGETSIZE_MAX is Qt's
// value for no maximum and lifts the 420 px limit.
void SearchBox::apply_width(WidthClass width) {
  if (width == WidthClass::Narrow) {
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setMinimumWidth(180);
    setMaximumWidth(420);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
}

}  // namespace korindala::ui
