#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace korindala::ui {

// The application font (Inter, then the fallbacks) and the stylesheet, palette names resolved,
// for every widget (tests, screenshots).
void apply_theme(QApplication& app);
// The same font, the stylesheet on `window` and what it holds, and only kit_only_stylesheet()
// elsewhere, so that Qt's standard dialogs, opened without a parent widget, keep Qt's own look:
// no red side bar or rounded fields in the file and print dialogs, no restyled calendar.
void apply_theme(QApplication& app, QWidget& window);
// Qt's own texts (file and print dialogs, standard buttons, context menus) in French, from the
// translation embedded in the resources, and French as the default locale (the calendar's
// months and days). False when the translation could not be loaded.
bool install_qt_translation(QApplication& app);
// The font files in the `fonts` folder beside the program, added to the application's fonts:
// Windows has no Inter, so its installer puts the files there. Nothing when there is no folder.
void load_bundled_fonts();
// The stylesheet text with every `$name` replaced by its colour.
QString themed_stylesheet();
// The rules of `sheet` that select only the kit's own widgets (by their `kind` or `variant`) and
// tooltips: what may reach widgets outside the window, such as a list that pops up.
QString kit_only_stylesheet(const QString& sheet);

// Sets a dynamic property the stylesheet selects on and re-applies the style when it changed.
void set_style_property(QWidget* widget, const char* name, const QString& value);

}  // namespace korindala::ui
