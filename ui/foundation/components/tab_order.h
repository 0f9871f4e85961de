#pragma once

class QWidget;

namespace korindala::ui {

// Puts the focusable controls under `root` in Tab order as they are laid out, block by block
// and field by field, whatever order they were created in: a screen that adds its own blocks
// above the frame's search and table, or fills a block later, still reads from the top.
// Controls outside any layout keep their place after the others.
void order_tabs_by_layout(QWidget* root);

}  // namespace korindala::ui
