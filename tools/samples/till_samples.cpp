/*
 * Plays two days at a till and writes the papers that result. The cash book is filled for 10 March
 * 2026, that day is closed by the keeper, then a counter-entry and a sale of the 11th follow
 * before the monthly report is read. All of it shares one temporary data folder, selected through
 * XDG_DATA_HOME, and a fixed clock, so the environment has to be set before the stores are built
 * and restored after they are gone.
 */
#include "till_samples.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include "documents/builtin_templates.h"
#include "documents/cash_store.h"
#include "documents/pdf/till_papers.h"
#include "documents/till_store.h"
#include "foundation/formatting.h"
#include "foundation/paper/laid_out_paper.h"
#include "sample_papers.h"
#include "support/sample_data.h"

namespace korindala::samples {
namespace {

using documents::CashStore;


}  // namespace

bool write_till_samples(const SampleWriter& write_file) {
  QTemporaryDir data_home;
  if (!data_home.isValid()) return false;
  // Kept so it can be restored at the end; a null array means the variable was unset, which
  // differs from set but empty.
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  // The morning after the day that gets closed, so 10 March is already past when the till closes
  // it.
  foundation::set_fixed_date_time(QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));

  bool ok = true;
  {
    // The inner block destroys the stores and the sample data before the environment is restored
    // and the temporary folder removed.
    testing::SampleData data(documents::builtin_templates());
    foundation::SessionUser keeper;
    keeper.id = data.user(QStringLiteral("vola"), QStringLiteral("secret-vola"), QStringLiteral("SECRETAIRE"),
                          QStringLiteral("RAZAFY Vola"));
    keeper.full_name = QStringLiteral("RAZAFY Vola");
    keeper.role = QStringLiteral("SECRETAIRE");
    CashStore cash;
    cash.load();
    const QString day = QStringLiteral("2026-03-10");
    sample_sale(cash, day, QStringLiteral("DOC_RESIDENCE"), 2, QStringLiteral("RAKOTOARISOA Hery"));
    sample_sale(cash, day, QStringLiteral("SERVICE_PHOTOCOPIE"), 3, QStringLiteral("RASOA Vola"),
                documents::cash::kMobileMoney);
    foundation::FormValues expense = CashStore::new_entry_values(documents::cash::kDepense);
    expense[QStringLiteral("label")] = QStringLiteral("Rame de papier et encre");
    expense[QStringLiteral("amount")] = QStringLiteral("18500");
    expense[QStringLiteral("entry_date")] = day;
    cash.save_entry(expense, 0, keeper.id);
    sample_sale(cash, day, QStringLiteral("SERVICE_LEGALISATION"), 1, QStringLiteral("RABE Naina"));
    cash.load();
    // Entry 4 counts on a fresh book numbered from 1: residence, photocopies, expense, then the
    // legalisation sale. A write inserted above would change which entry is deleted.
    cash.delete_entry(cash.read_entry(4), keeper.id);
    foundation::FormValues gift = CashStore::new_entry_values(documents::cash::kRecetteParticuliere);
    gift[QStringLiteral("label")] = QStringLiteral("Contribution de l’association des parents");
    gift[QStringLiteral("amount")] = QStringLiteral("25000");
    gift[QStringLiteral("entry_date")] = day;
    cash.save_entry(gift, 0, keeper.id);
    sample_sale(cash, day, QStringLiteral("DOC_RESIDENCE"), 1, QStringLiteral("RANDRIA Tiana"));

    const foundation::SettingsMap settings = sample_settings();
    const documents::TillStore till(QStringLiteral("Ar"));
    // Comes after all the writes dated that day, since the closing paper is drawn from this
    // outcome.
    const documents::ClosingOutcome closed = till.close_day(day, keeper);
    ok = closed.stored && ok;
    // Made after the closing, on an entry of the closed day, so it can't alter the closings
    // already held in `closed`.
    cash.counter_entry(1, keeper.id);
    sample_sale(cash, QStringLiteral("2026-03-11"), QStringLiteral("SERVICE_FICHE_MENAGE"), 1,
                QStringLiteral("RAKOTO Jean"));
    ok = write_file(pdf::closings_file_name(closed.closings),
                    pdf::paper_pdf(pdf::laid_out_closings(closed.closings, settings))) && ok;
    // Read last, once the counter-entry and the sale of the 11th are in the book.
    const documents::MonthlyCashReport month = till.monthly_report(2026, 3);
    ok = write_file(pdf::monthly_cash_report_file_name(month),
                    pdf::paper_pdf(pdf::laid_out_monthly_cash_report(month, settings))) && ok;
  }

  // Ends the fixed time, which would otherwise hold for whatever the process runs next.
  foundation::set_fixed_date_time(std::nullopt);
  if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", previous);
  return ok;
}

}  // namespace korindala::samples
