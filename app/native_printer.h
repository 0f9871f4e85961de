#pragma once

#include "foundation/printing.h"

namespace korindala::app {

// Prints through the system print dialog: each page drawn on the chosen printer by the paint
// canvas (vector text and lines), on a sheet of the page's own size and orientation unless the
// clerk chose another sheet in the dialog, which then takes every page scaled to fit.
class NativePaperPrinter final : public foundation::PaperPrinter {
 public:
  bool print(const pdf::LaidOutPaper& paper, const QString& title) override;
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
