/*
 * Recognises a spreadsheet by its content rather than its extension and hands later calls to the
 * matching reader. open reads the file and from_bytes chooses the format, keeping either a
 * workbook object or the raw CSV bytes. sheet_names and read_sheet test the two workbook pointers,
 * and neither being set means CSV.
 */
#include "census/import/spreadsheet.h"

#include <QFile>
#include <QFileInfo>

#include "census/import/sheet_csv.h"
#include "census/import/sheet_ods.h"
#include "census/import/sheet_xlsx.h"
#include "census/import/zip_archive.h"
#include "foundation/core_client.h"

namespace korindala::census {
namespace {

using foundation::CoreError;

const QString kSaveAsXlsx = QStringLiteral("enregistrez-le au format .xlsx, .ods ou CSV depuis le tableur, puis importez ce fichier");

}  // namespace

Spreadsheet Spreadsheet::open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CoreError(QStringLiteral("Lecture du fichier impossible : ") + file.errorString());
  // Checked before reading, so that an oversized file is not loaded into memory.
  if (file.size() > kMaxSpreadsheetFileBytes)
    throw CoreError(QStringLiteral("Le fichier est trop volumineux pour un import (plus de %1 Mo).")
                        .arg(kMaxSpreadsheetFileBytes / (1024 * 1024)));
  // One byte more than the cap is asked for, so a file that grew since the size check is still
  // refused by from_bytes.
  const QByteArray bytes = file.read(kMaxSpreadsheetFileBytes + 1);
  if (file.error() != QFileDevice::NoError)
    throw CoreError(QStringLiteral("Lecture du fichier impossible : ") + file.errorString());
  return from_bytes(bytes, QFileInfo(path).fileName());
}

Spreadsheet Spreadsheet::from_bytes(QByteArray bytes, const QString& file_name) {
  // Repeated here for callers that pass bytes without going through open.
  if (bytes.size() > kMaxSpreadsheetFileBytes)
    throw CoreError(QStringLiteral("Le fichier est trop volumineux pour un import (plus de %1 Mo).")
                        .arg(kMaxSpreadsheetFileBytes / (1024 * 1024)));
  Spreadsheet s;
  s.file_name_ = file_name;
  if (bytes.startsWith("\xD0\xCF\x11\xE0"))
    throw CoreError(QStringLiteral("Les classeurs Excel 97-2003 (.xls) ne sont pas lus : ") + kSaveAsXlsx + QStringLiteral("."));
  // The second signature is that of an archive without entries; it goes on to the zip checks and
  // not to CSV.
  if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) {
    auto zip = std::make_unique<ZipReader>(std::move(bytes));
    // An OpenDocument file names its type in its "mimetype" part; a workbook of the other
    // kind has none.
    if (zip->has(QStringLiteral("mimetype")) && zip->read(QStringLiteral("mimetype")).contains("opendocument.spreadsheet")) {
      s.format_ = Format::Ods;
      s.ods_ = std::make_shared<OdsWorkbook>(std::move(zip));
      return s;
    }
    // Must follow the .ods test: what still has a "mimetype" part here is another kind of
    // document, such as a text.
    if (zip->has(QStringLiteral("mimetype")) || (zip->has(QStringLiteral("content.xml")) && !zip->has(QStringLiteral("xl/workbook.xml"))))
      throw CoreError(QStringLiteral("Ce document n’est pas un tableur : il ne peut pas être importé."));
    s.format_ = Format::Xlsx;
    s.xlsx_ = std::make_shared<XlsxWorkbook>(std::move(zip));
    return s;
  }
  // A zero byte points to a binary file, except in UTF-16 text, where it is ordinary and a byte
  // order mark announces it.
  if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
    throw CoreError(QStringLiteral("Ce fichier n’est ni un classeur .xlsx ni un fichier CSV : il ne peut pas être importé."));
  s.format_ = Format::Csv;
  s.csv_ = std::move(bytes);
  return s;
}

QStringList Spreadsheet::sheet_names() const {
  if (xlsx_) return xlsx_->sheet_names();
  if (ods_) return ods_->sheet_names();
  // A CSV file has no sheet name of its own, so the file name without its last extension serves as
  // one.
  return {QFileInfo(file_name_).completeBaseName()};
}

std::optional<Sheet> Spreadsheet::read_sheet(int index, const ImportProgress& progress) const {
  if (xlsx_) return xlsx_->read_sheet(index, progress);
  if (ods_) return ods_->read_sheet(index, progress);
  if (index != 0) throw CoreError(QStringLiteral("Cette feuille n’existe pas dans le fichier."));
  return read_csv_sheet(csv_, sheet_names().front(), progress);
}

}  // namespace korindala::census
