/*
 * Runs the integrity check as background work of a page and shows its outcome in a modal.
 * start_tamper_check computes a TamperReport away from the GUI thread, then builds the dialog from
 * it and hands that dialog to the caller's `open`. The constructor lays out the body from top to
 * bottom, and each text added to the body is also appended to shown_, so the two must be kept in
 * the same order.
 */
#include "foundation/tamper_check_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/look/style.h"
#include "foundation/typography.h"

namespace korindala::foundation {

// `report` is moved into report_ before the body runs, so everything below must read report_; the
// parameter no longer holds the findings.
TamperCheckDialog::TamperCheckDialog(QWidget* anchor, TamperReport report)
    : ui::Modal(anchor, kTamperCheckTitle), report_(std::move(report)) {
  setObjectName(QStringLiteral("tamper-check-dialog"));
  set_max_width(860);
  const bool intact = report_.intact();
  set_subtitle(QStringLiteral("%1 ligne(s) du journal, %2 écriture(s) de caisse, %3 clôture(s)")
                   .arg(report_.journal_rows)
                   .arg(report_.entry_count)
                   .arg(report_.closing_count));
  summary_ = new ui::MessageBox(intact ? QStringLiteral("Aucune modification hors de l’application")
                                       : QStringLiteral("Changements à examiner"),
                                report_.summary(), intact ? QStringLiteral("success") : QStringLiteral("danger"));
  summary_->setObjectName(QStringLiteral("tamper-check-summary"));
  body()->addWidget(summary_);
  shown_ << report_.summary();
  add_findings(QStringLiteral("Journal d’activité"), report_.journal);
  add_findings(QStringLiteral("Écritures de caisse"), report_.entries);
  add_findings(QStringLiteral("Clôtures"), report_.closings);
  add_seals();
  if (report_.unsealed_entries > 0) {
    // The same sentence as the report's own lines.
    const QStringList lines = report_.lines();
    // Relies on lines() ending with the unsealed-entries sentence followed by the explanation:
    // with lines {summary, note, explanation}, size 3 gives index 1, the note. A line added after
    // the note in lines() would shift this pick. The size test keeps the index from going
    // negative.
    const QString note = lines.size() >= 2 ? lines.at(lines.size() - 2) : QString();
    auto* label = new QLabel(french_spacing(note));
    label->setWordWrap(true);
    ui::set_style_property(label, "kind", QStringLiteral("muted"));
    body()->addWidget(label);
    shown_ << note;
  }
  auto* explanation = new ui::MessageBox(QStringLiteral("Ce que prouve cette vérification"), kTamperCheckExplanation);
  explanation->setObjectName(QStringLiteral("tamper-check-explanation"));
  body()->addWidget(explanation);
  shown_ << kTamperCheckExplanation;
  auto* close = new ui::Button(QStringLiteral("Fermer"), QStringLiteral("primary"));
  add_footer(close);
  connect(close, &QPushButton::clicked, this, [this] { request_close(); });
}

// An empty list adds neither card nor title. The label gets a bullet and no-break spaces, while
// shown_ keeps the finding as the report worded it.
void TamperCheckDialog::add_findings(const QString& title, const QStringList& findings) {
  if (findings.isEmpty()) return;
  auto* card = new ui::Card;
  card->set_border(QColor(0xd7, 0x19, 0x20, 120));
  card->body()->setSpacing(8);
  card->body()->addWidget(new ui::SectionTitle(QStringLiteral("%1 (%2)").arg(title).arg(findings.size())));
  for (const QString& finding : findings) {
    auto* label = new QLabel(QStringLiteral("• ") + french_spacing(finding));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->body()->addWidget(label);
    shown_ << finding;
  }
  body()->addWidget(card);
}

void TamperCheckDialog::add_seals() {
  if (report_.seals.empty()) return;
  auto* card = new ui::Card;
  card->body()->setSpacing(10);
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Sceaux des clôtures (%1)").arg(report_.seals.size()),
      QStringLiteral("Comparez chacun avec le sceau imprimé sur le procès-verbal du même jour, rangé dans le classeur.")));
  // The cell functions outlive this call, so they hold a pointer to the member report_.seals
  // rather than to a local. The vector must not be resized or replaced while the table can still
  // ask for cells.
  const auto* seals = &report_.seals;
  auto* table = new ui::DataTable({
      {QStringLiteral("Journée"), 140, {}, [seals](int r) {
         return ui::text_cell(format_date((*seals)[std::size_t(r)].first));
       }},
      {QStringLiteral("Sceau"), 0, {}, [seals](int r) { return ui::text_cell((*seals)[std::size_t(r)].second, true); }},
  });
  table->setObjectName(QStringLiteral("tamper-check-seals"));
  table->set_source(int(report_.seals.size()), [](int, const QString&) { return QString(); });
  // Up to 8 closings the table is fitted to its rows; from 9 on it gets a minimum height instead.
  if (report_.seals.size() <= 8)
    table->set_fit_to_rows(true);
  else
    table->setMinimumHeight(320);
  card->body()->addWidget(table);
  body()->addWidget(card);
  for (const auto& [day, seal] : report_.seals) shown_ << format_date(day) + QStringLiteral(" : ") + seal;
}

bool start_tamper_check(ui::Page* page, const QString& currency, std::function<void(TamperCheckDialog*)> open) {
  // The page's task serves many runs, so a plain connect would add one more connection per check
  // and repeat the failure message. UniqueConnection keeps a single one, which Qt can only do with
  // a member function as slot, not a lambda.
  QObject::connect(page->task(), &Task::failed, page->message(), &ui::MessageArea::show_failure, Qt::UniqueConnection);
  page->message()->clear();
  return page->run_long({.text = QStringLiteral("Vérification de la caisse et du journal…")},
                        [currency] { return verify_tamper_evidence(currency); },
                        [page, open = std::move(open)](TamperReport report) {
                          // Widgets may only be created on the GUI thread, so the dialog is built
                          // here, once the result is back, and not in the work above.
                          open(new TamperCheckDialog(page, std::move(report)));
                        });
}

}  // namespace korindala::foundation
