/*
 * Looks for four PDF command-line programs on the PATH once, then reuses that answer for the rest
 * of the process.
 */
#include "support/pdf_tools.h"

#include <QStandardPaths>

namespace korindala::testing {

bool pdf_tools_available() {
  static const bool available = [] {
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdfimages"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
    return true;
  }();
  return available;
}

}  // namespace korindala::testing
