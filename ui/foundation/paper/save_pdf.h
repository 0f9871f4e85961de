#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korindala::pdf {

// The save dialog "Enregistrer le PDF" (one filter, "PDF") proposing `proposed_name`, then the
// bytes written to the chosen path. Returns the path, or nothing when the user cancels (nothing
// is written). A failed write throws the core's error.
std::optional<QString> save_pdf(const QByteArray& pdf, const QString& proposed_name);
// The same dialog alone: the chosen path, nothing when the user cancels.
std::optional<QString> choose_pdf_path(const QString& proposed_name);

}  // namespace korindala::pdf
