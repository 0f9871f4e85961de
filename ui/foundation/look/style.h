#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace korindala::ui {

// The application font (Inter, then the fallbacks) and the stylesheet, palette names resolved.
void apply_theme(QApplication& app);
// Qt's own texts (file and print dialogs, standard buttons, context menus) in French, from the
// translation embedded in the resources. False when it could not be loaded.
bool install_qt_translation(QApplication& app);
// The font files in the `fonts` folder beside the program, added to the application's fonts:
// Windows has no Inter, so its installer puts the files there. Nothing when there is no folder.
void load_bundled_fonts();
// The stylesheet text with every `$name` replaced by its colour.
QString themed_stylesheet();

// Sets a dynamic property the stylesheet selects on and re-applies the style when it changed.
void set_style_property(QWidget* widget, const char* name, const QString& value);

}  // namespace korindala::ui
