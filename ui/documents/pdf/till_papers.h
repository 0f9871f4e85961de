#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "documents/till_store.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

namespace korindala::pdf {

class PdfCanvas;

// The closing paper of each closing, one after the other, on A4 portrait pages with the office's
// letterhead and footer: the day's receipts by service and by payment method, the expenses and
// the balance, the first and last receipt numbers with every gap and its reason, the entries
// deleted before the closing, the cashier, the seal in groups of four and the signature lines
// of the cashier and the chief. Each footer carries "Clôture de caisse du {date} — page n/N".
void layout_closings(PdfCanvas& canvas, const std::vector<documents::TillClosing>& closings,
                     const foundation::SettingsMap& settings);
LaidOutPaper laid_out_closings(const std::vector<documents::TillClosing>& closings,
                               const foundation::SettingsMap& settings);
// "CLOTURE_CAISSE_{day}.pdf", or "CLOTURE_CAISSE_{first}_AU_{last}.pdf" for several days.
QString closings_file_name(const std::vector<documents::TillClosing>& closings);

// The monthly cash report for the commune: the month's totals, each day with its totals and its
// closing (seal and cashier, or "non clôturée"), the month's receipts by service and by payment
// method, and the signature lines. Footer "Rapport de caisse de {mois} {année} — page n/N".
void layout_monthly_cash_report(PdfCanvas& canvas, const documents::MonthlyCashReport& report,
                                const foundation::SettingsMap& settings);
LaidOutPaper laid_out_monthly_cash_report(const documents::MonthlyCashReport& report,
                                          const foundation::SettingsMap& settings);
// "RAPPORT_CAISSE_{année}-{mois}.pdf".
QString monthly_cash_report_file_name(const documents::MonthlyCashReport& report);

}  // namespace korindala::pdf
