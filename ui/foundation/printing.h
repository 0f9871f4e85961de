#pragma once

#include <QString>

namespace korindala::pdf {
class LaidOutPaper;
}

namespace korindala::foundation {

// Prints laid-out papers. The host installs the system printer at start-up (the system print
// dialog, then each page drawn on the printer); tests install a scripted one (tests/support).
class PaperPrinter {
 public:
  virtual ~PaperPrinter() = default;
  // False when the user cancels the print dialog. Throws CoreError when it cannot print.
  virtual bool print(const pdf::LaidOutPaper& paper, const QString& title) = 0;
};

// Every "Imprimer" goes through here: `paper` is the laid-out paper (the one its PDF was written
// from), `title` names the print job (e.g. the paper's number). False when cancelled or when no
// printer is installed. Throws CoreError when printing fails.
bool print_paper(const pdf::LaidOutPaper& paper, const QString& title);

// Installs `printer` (not owned); nullptr uninstalls.
void set_paper_printer(PaperPrinter* printer);
PaperPrinter* installed_paper_printer();

}  // namespace korindala::foundation
