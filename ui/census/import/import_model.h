#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korindala::census {

// "Télécharger un modèle de tableau": a blank workbook to fill before an import. Its first
// sheet, "Registre", has one column per usual field, headed by the field's label (so that the
// import maps each column by itself), the CIN and telephone columns kept as text and the date
// columns shown DD/MM/YYYY; the second, "Valeurs acceptées", lists what each coded column takes.
QString blank_model_file_name();
QStringList blank_model_headers();
// Throws CoreError.
QByteArray blank_model_xlsx();

}  // namespace korindala::census
