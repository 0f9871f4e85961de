/*
 * Asks for a destination in the save dialog and writes the PDF bytes only when a path came back.
 */
#include "foundation/paper/save_pdf.h"

#include "foundation/file_operations.h"

namespace korindala::pdf {

std::optional<QString> choose_pdf_path(const QString& proposed_name) {
  std::optional<QString> path =
      foundation::choose_save_path(proposed_name, QStringLiteral("pdf"), QStringLiteral("Enregistrer le PDF"));
  // An empty path counts as a cancel, so save_pdf never tries to write to it.
  if (path && path->isEmpty()) path.reset();
  return path;
}

std::optional<QString> save_pdf(const QByteArray& pdf, const QString& proposed_name) {
  std::optional<QString> path = choose_pdf_path(proposed_name);
  if (path) foundation::save_bytes(*path, pdf);
  return path;
}

}  // namespace korindala::pdf
