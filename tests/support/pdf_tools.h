#pragma once
// Tests that read a written PDF back through poppler's command-line programs (pdftotext,
// pdfinfo, pdftoppm, pdfimages). Those are Linux programs: where they cannot be run (the
// Windows build of the tests, under Wine) the test stops there, skipped, and says why. So the
// macro goes just before the read-back: what comes before it still runs everywhere.
#include <gtest/gtest.h>

namespace korindala::testing {

// Whether poppler's programs are on the PATH.
bool pdf_tools_available();

}  // namespace korindala::testing

#define KORINDALA_NEEDS_PDF_TOOLS()                                                              \
  if (!::korindala::testing::pdf_tools_available())                                             \
  GTEST_SKIP() << "reads the PDF back with poppler's pdftotext/pdfinfo/pdftoppm, Linux programs " \
                  "that this system does not have"
