#pragma once

#include <QString>

#include "foundation/confirmations.h"

class QWidget;

namespace korindala::ui {

struct ConfirmOptions {
  QString title = QStringLiteral("Confirmation");
  QString confirm_label = QStringLiteral("Confirmer");
  QString cancel_label = QStringLiteral("Annuler");
  bool danger = true;
  bool focus_cancel = false;  // Enter keeps things as they are
};

// Asks `question` (which names the record) in a dialog over the window of `anchor`, waiting
// for the answer; closing the dialog any other way means no.
bool confirm_in_window(QWidget* anchor, const QString& question, const ConfirmOptions& options = {});

// The shell installs this as the application's way of asking confirmations.
class OverlayConfirmations : public foundation::Confirmations {
 public:
  bool ask(QWidget* parent, const QString& text) override;
  bool ask_question(QWidget* parent, const foundation::Question& question) override;
};

}  // namespace korindala::ui
