/*
 * Keeps one process-wide printer pointer and forwards print requests to it.
 */
#include "foundation/printing.h"

namespace korindala::foundation {
namespace {

// The installer must keep the printer alive until it is replaced or uninstalled.
PaperPrinter* g_printer = nullptr;

}  // namespace

bool print_paper(const pdf::LaidOutPaper& paper, const QString& title) {
  return g_printer ? g_printer->print(paper, title) : false;
}

void set_paper_printer(PaperPrinter* printer) { g_printer = printer; }
PaperPrinter* installed_paper_printer() { return g_printer; }

}  // namespace korindala::foundation
