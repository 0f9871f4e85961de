#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/till_closing.h"
#include "foundation/session_user.h"

namespace korindala::documents {

// What a closing gives back.
struct ClosingOutcome {
  bool stored = false;
  QString message;                    // the refusal, the error or the confirmation with the seal
  std::vector<TillClosing> closings;  // as stored, oldest first, for the closing paper
};

// One day of the monthly report.
struct MonthDay {
  QString day;  // ISO
  int entry_count = 0;
  double receipts = 0;
  double expenses = 0;
  double balance() const { return receipts - expenses; }
  bool closed = false;
  QString seal;  // printed form, '' when open
  QString cashier_name;
};

struct MonthlyCashReport {
  int year = 0;
  int month = 0;  // 1…12
  std::vector<MonthDay> days;  // every day with entries or a closing, in order
  std::vector<ServiceTotal> by_service;
  std::vector<MethodTotal> by_method;
  int entry_count = 0;
  double receipts = 0;
  double expenses = 0;
  double balance() const { return receipts - expenses; }
  int closed_days() const;
  int open_days() const { return int(days.size()) - closed_days(); }
};

// Closing the till, without widgets. A closing stores the day's totals, receipt range, gaps and
// deletions in `cash_closings` in one transaction with its journal row ("CLOTURE", carrying
// the closing's content hash); its seal is that row's link in the journal's chain. Refused
// unless the user is ADMIN or SECRETAIRE, for a day to come and for a closed day.
class TillStore {
 public:
  explicit TillStore(QString currency = QStringLiteral("Ar"));

  // What closing `day` would record now (no seal yet). Throws CoreError.
  TillClosing preview(const QString& day) const;
  // The days up to `day` that hold entries and are not closed, oldest first. Throws CoreError.
  QStringList days_to_close(const QString& up_to) const;

  ClosingOutcome close_day(const QString& day, const foundation::SessionUser& user) const;
  // Every day of days_to_close(up_to), in one transaction.
  ClosingOutcome close_up_to(const QString& up_to, const foundation::SessionUser& user) const;

  // Stored closings. Throw CoreError.
  std::optional<TillClosing> closing(const QString& day) const;
  std::vector<TillClosing> closings(const QString& from, const QString& to) const;

  // The month's days with their totals and closings, and its totals. Throws CoreError.
  MonthlyCashReport monthly_report(int year, int month) const;

 private:
  std::vector<TillClosing> work_out(const QStringList& days) const;
  ClosingOutcome close(const QStringList& days, const foundation::SessionUser& user) const;

  QString currency_;
};

}  // namespace korindala::documents
