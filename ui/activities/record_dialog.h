#pragma once

#include <QString>

#include "foundation/components/record_form.h"

namespace korindala::ui {
class RegisterPage;
}

namespace korindala::activities {

// The form dialog of a register's record: `values` loaded, saving through `save`, the page
// reloaded once saved. A user who may not write gets it read only (no "Enregistrer").
ui::FormDialog* open_record_form(ui::RegisterPage& page, const foundation::RecordSpec& spec, const QString& title,
                                 int width, const foundation::FormValues& values, ui::FormDialog::Save save,
                                 const QString& main_label = QStringLiteral("Enregistrer"));

}  // namespace korindala::activities
