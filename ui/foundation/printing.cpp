#include "foundation/printing.h"

namespace korindala::foundation {
namespace {

PdfPrinter* g_printer = nullptr;

}  // namespace

bool print_pdf(const QByteArray& pdf, const QString& title) {
  return g_printer ? g_printer->print(pdf, title) : false;
}

void set_pdf_printer(PdfPrinter* printer) { g_printer = printer; }
PdfPrinter* installed_pdf_printer() { return g_printer; }

}  // namespace korindala::foundation
