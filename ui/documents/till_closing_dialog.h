#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "documents/till_store.h"
#include "foundation/components/modal.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

class QVBoxLayout;

namespace korindala::ui {
class Button;
class DateInput;
class Field;
class MessageArea;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::documents {

// "Clôture de caisse": one day, or every unclosed day with entries up to a date, and what the
// closing will record, shown before it is made: the totals, the receipt numbers, every number
// missing with its reason and the entries deleted. Closing asks once, then the dialog closes
// and closed_till() hands the stored closings to the screen, which offers their paper. A day
// already closed shows its seal and offers its paper again. For ADMIN and SECRETAIRE: the store
// refuses anyone else.
class ClosingDialog : public ui::Modal {
  Q_OBJECT
 public:
  enum Mode { OneDay, UpTo };

  ClosingDialog(QWidget* anchor, const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                const QString& day);

  ui::SelectInput* mode_input() const { return mode_; }
  ui::DateInput* date_input() const { return date_; }
  ui::Button* close_button() const { return close_; }
  ui::MessageArea* status() const { return status_; }
  Mode mode() const;
  // What closing would record now, oldest first (empty when there is nothing to close).
  const std::vector<TillClosing>& previewed() const { return previewed_; }
  // The closing of the chosen day when it is already closed.
  const std::optional<TillClosing>& already_closed() const { return closed_; }

  void set_mode(Mode mode);
  void set_day(const QString& iso);
  // Reads what closing the chosen day(s) would record and shows it.
  void refresh();
  // Asks, then closes the till; a refusal stays in the dialog.
  void close_till();

 signals:
  void closed_till(const documents::ClosingOutcome& outcome);
  // The paper of a day already closed, asked for again.
  void paper_requested(const documents::TillClosing& closing);

 private:
  void show_nothing_to_close(const QString& title, const QString& text, const QString& tone = QStringLiteral("warning"));
  void show_previews();
  QWidget* summary_card() const;
  QWidget* days_table();
  QWidget* methods_card() const;
  QWidget* services_card() const;
  QWidget* gaps_card() const;
  QWidget* deleted_card() const;

  foundation::SessionUser user_;
  QString currency_;
  TillStore store_;
  ui::SelectInput* mode_;
  ui::DateInput* date_;
  ui::Field* date_field_;
  QWidget* preview_ = nullptr;
  QVBoxLayout* preview_slot_;
  ui::MessageArea* status_;
  ui::Button* close_;
  std::vector<TillClosing> previewed_;
  std::optional<TillClosing> closed_;
};

}  // namespace korindala::documents
