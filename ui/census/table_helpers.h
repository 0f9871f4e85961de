/*
 * Builds table cells and row actions from plain arguments, so that each can be written as a single
 * expression in a column or action list. Members not set here keep the defaults of their types.
 */
#pragma once

#include <functional>

#include "foundation/components/table_model.h"

namespace korindala::census {

inline ui::TableCell text_cell(const QString& text, bool bold = false, bool muted = false) {
  ui::TableCell c;
  c.text = text;
  c.bold = bold;
  c.muted = muted;
  return c;
}

inline ui::TableCell badge_cell(const QString& text, const QString& tone) {
  ui::TableCell c;
  c.text = text;
  c.badge_tone = tone;
  return c;
}

// `run` and `visible` both take a row index. `visible` is empty by default, so it must be tested
// before it is called.
inline ui::RowAction row_action(const QString& icon, const QString& tooltip, std::function<void(int)> run,
                                bool danger = false, std::function<bool(int)> visible = {}) {
  ui::RowAction a;
  a.icon = icon;
  a.tooltip = tooltip;
  a.run = std::move(run);
  a.danger = danger;
  a.visible = std::move(visible);
  return a;
}

}  // namespace korindala::census
