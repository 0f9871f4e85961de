#pragma once

#include "foundation/printing.h"

namespace korindala::app {

// Prints through the system print dialog: each PDF page drawn by Qt PDF onto the chosen
// printer, scaled to its page and centred.
class NativePdfPrinter final : public foundation::PdfPrinter {
 public:
  bool print(const QByteArray& pdf, const QString& title) override;
};

// The native file dialogs and printer, installed in foundation while this lives.
class NativeServices {
 public:
  NativeServices();
  ~NativeServices();
  NativeServices(const NativeServices&) = delete;
  NativeServices& operator=(const NativeServices&) = delete;
};

}  // namespace korindala::app
