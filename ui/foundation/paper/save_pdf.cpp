#include "foundation/paper/save_pdf.h"

#include "foundation/file_operations.h"

namespace korindala::pdf {

QString save_pdf(const QByteArray& pdf, const QString& proposed_name) {
  const std::optional<QString> path = foundation::choose_save_path(proposed_name, QStringLiteral("pdf"),
                                                                   QStringLiteral("Enregistrer le PDF"));
  if (!path || path->isEmpty()) return kSaveCancelled;
  foundation::save_bytes(*path, pdf);
  return *path;
}

}  // namespace korindala::pdf
