#pragma once

#include <QByteArray>
#include <QString>

namespace korindala::foundation {

// Prints finished PDF documents. The host installs the system printer at start-up (the
// system print dialog, then the pages as the PDF draws them); tests install a scripted one
// (tests/support).
class PdfPrinter {
 public:
  virtual ~PdfPrinter() = default;
  // False when the user cancels the print dialog. Throws CoreError when it cannot print.
  virtual bool print(const QByteArray& pdf, const QString& title) = 0;
};

// Every "Imprimer" goes through here: `pdf` is the paper's finished bytes, `title` names the
// print job (e.g. the paper's number). False when cancelled or when no printer is installed.
// Throws CoreError when printing fails.
bool print_pdf(const QByteArray& pdf, const QString& title);

// Installs `printer` (not owned); nullptr uninstalls.
void set_pdf_printer(PdfPrinter* printer);
PdfPrinter* installed_pdf_printer();

}  // namespace korindala::foundation
