/*
 * Builds a form dialog from a record spec, fills it and hands it to the register page to show. All
 * the setup comes before the page shows it.
 */
#include "activities/record_dialog.h"

#include "foundation/components/register_page.h"

namespace korindala::activities {

ui::FormDialog* open_record_form(ui::RegisterPage& page, const foundation::RecordSpec& spec, const QString& title,
                                 int width, const foundation::FormValues& values, ui::FormDialog::Save save,
                                 const QString& main_label) {
  auto* dialog = new ui::FormDialog(&page, spec, title, QString(), main_label);
  dialog->setObjectName(QLatin1String(spec.table()) + QStringLiteral("-form"));
  dialog->set_max_width(width);
  dialog->load(values);
  // Write access is read from the page once, when the dialog is opened.
  dialog->set_read_only(!page.can_write());
  dialog->set_save(std::move(save));
  page.show_dialog(dialog);
  return dialog;
}

}  // namespace korindala::activities
