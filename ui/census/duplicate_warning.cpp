/*
 * Lists the registered residents that resemble the one being added and lets the user open one of
 * them, register anyway or cancel. The matches are moved into matches_ once, and the table
 * columns, the row clicks and the open button all work on indexes into that vector. The outcome
 * leaves as a signal, sent after the dialog has been closed; cancelling closes it without either
 * signal.
 */
#include "census/duplicate_warning.h"

#include <QVBoxLayout>

#include "census/resident_columns.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/formatting.h"

namespace korindala::census {

DuplicateWarningDialog::DuplicateWarningDialog(QWidget* anchor, std::vector<DuplicateMatch> matches)
    : ui::Modal(anchor, QStringLiteral("Cette personne est peut-être déjà enregistrée"),
                QStringLiteral("Vérifiez avant d’ajouter une nouvelle fiche.")),
      matches_(std::move(matches)) {
  setObjectName(QStringLiteral("duplicate-warning"));
  set_max_width(860);
  // The wording follows the number of matches: one gives the singular title, three give "3 fiches
  // semblables existent déjà". The hint about clicking a row appears only when there is more than
  // one, as the button below already opens a single match.
  body()->addWidget(new ui::MessageBox(
      matches_.size() == 1 ? QStringLiteral("Une fiche semblable existe déjà")
                           : QStringLiteral("%1 fiches semblables existent déjà").arg(matches_.size()),
      QStringLiteral("Même nom, mêmes prénoms et même date de naissance, ou même numéro CIN. Ouvrez la fiche "
                     "existante pour la mettre à jour, ou enregistrez quand même s’il s’agit d’une autre personne.") +
          (matches_.size() > 1 ? QStringLiteral(" Un clic sur une ligne ouvre cette fiche.") : QString()),
      QStringLiteral("warning")));

  // The columns below copy this helper, which captures this and not a constructor argument, so it
  // keeps working after the constructor ends. Nothing changes matches_ later, so row indexes stay
  // valid.
  const auto row = [this](int r) { return matches_[std::size_t(r)].resident; };
  std::vector<ui::TableColumn> columns;
  columns.push_back({QStringLiteral("Habitant"), 0, {}, [row](int r) {
                       return ui::text_cell(foundation::person_name(row(r)), true);
                     }});
  columns.push_back(ui::field_column(resident_spec(), "code", 125));
  columns.push_back({QStringLiteral("Ménage"), 140, {}, [row](int r) {
                       const foundation::Row p = row(r);
                       return p.blank("household_code") ? ui::text_cell(QStringLiteral("sans ménage"), false, true)
                                                        : ui::text_cell(p.text("household_code"));
                     }});
  columns.push_back(ui::vocabulary_column(resident_spec(), "status", 95));
  // Names the reasons for the match. When both flags are set the cell reads "Nom et naissance +
  // CIN"; with one flag it shows that reason alone.
  columns.push_back({QStringLiteral("Correspondance"), 170, {}, [this](int r) {
                       const DuplicateMatch& m = matches_[std::size_t(r)];
                       QStringList why;
                       if (m.same_identity) why << QStringLiteral("Nom et naissance");
                       if (m.same_cin) why << QStringLiteral("CIN");
                       return ui::text_cell(why.join(QStringLiteral(" + ")));
                     }});
  table_ = new ui::DataTable(std::move(columns));
  table_->setObjectName(QStringLiteral("duplicate-matches"));
  table_->set_fit_to_rows(true);
  // Gives the table a resident's text by column key, for columns that have no cell function of
  // their own.
  table_->set_source(int(matches_.size()), [row](int r, const QString& key) { return row(r).text(key.toStdString()); });
  table_->set_row_handler([this](int r) { open_match(r); });
  body()->addWidget(table_);

  auto* cancel = new ui::Button(QStringLiteral("Annuler"), QStringLiteral("ghost"));
  open_ = new ui::Button(QStringLiteral("Ouvrir la fiche existante"), QStringLiteral("secondary"), QStringLiteral("eye"));
  register_ = new ui::Button(QStringLiteral("Enregistrer quand même"), QStringLiteral("primary"), QStringLiteral("user-plus"));
  add_footer(cancel);
  add_footer(open_);
  add_footer(register_);
  connect(cancel, &QPushButton::clicked, this, &ui::Modal::close_modal);
  // The button opens the first match; the others are reached by clicking their row.
  connect(open_, &QPushButton::clicked, this, [this] { open_match(0); });
  connect(register_, &QPushButton::clicked, this, [this] {
    // Closes before emitting, so receivers run with this warning already dismissed.
    close_modal();
    emit register_anyway();
  });
}

void DuplicateWarningDialog::open_match(int index) {
  // Also covers an empty list, where the button's index 0 is out of range and nothing happens.
  if (index < 0 || index >= int(matches_.size())) return;
  // The id is copied out before closing, so the signal needs nothing from the dialog's data.
  const qint64 id = matches_[std::size_t(index)].resident.integer("id");
  close_modal();
  emit open_existing(id);
}

}  // namespace korindala::census
