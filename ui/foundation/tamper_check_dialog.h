#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/components/modal.h"
#include "foundation/tamper_check.h"

namespace korindala::ui {
class MessageBox;
class Page;
}  // namespace korindala::ui

namespace korindala::foundation {

// "Vérifier l’intégrité de la caisse et du journal": the outcome in one sentence, every finding
// (the journal's first break, the cash entries, the closings), each closing's seal to compare
// with the paper in the binder, and what only that printed seal proves.
class TamperCheckDialog : public ui::Modal {
  Q_OBJECT
 public:
  TamperCheckDialog(QWidget* anchor, TamperReport report);

  const TamperReport& report() const { return report_; }
  ui::MessageBox* summary_box() const { return summary_; }
  // Every text the dialog shows, in order (the seals as "{date} : {seal}").
  const QStringList& shown() const { return shown_; }

 private:
  void add_findings(const QString& title, const QStringList& findings);
  void add_seals();

  TamperReport report_;
  ui::MessageBox* summary_;
  QStringList shown_;
};

// Runs the verification on `page`'s task, its busy strip saying so, then opens its result
// through `open` (the page's one dialog); a failure shows in the page's message. False while
// another work of the page runs.
bool start_tamper_check(ui::Page* page, const QString& currency, std::function<void(TamperCheckDialog*)> open);

}  // namespace korindala::foundation
