/*
 * Fills a read-only window about one household from rows the caller has already fetched; it runs
 * no query itself. Two cards take their lines from household_spec(), so labels and formatting
 * follow the field table. Below them a table lists the members passed in.
 */
#include "census/household_detail.h"

#include <QBoxLayout>

#include "foundation/components/data_table.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/components/responsive_grid.h"

namespace korindala::census {

// The title is the household's code, or "Ménage" when the code is blank; the address goes
// underneath.
HouseholdDetailDialog::HouseholdDetailDialog(QWidget* anchor, const foundation::Row& h, const foundation::Rows& members)
    : ui::Modal(anchor, h.blank("code") ? QStringLiteral("Ménage") : h.text("code"), h.text("address")) {
  setObjectName(QStringLiteral("household-detail"));
  set_max_width(950);

  auto* cards = new QWidget;
  // The grid arranges the two cards inside the cards widget, which is what the dialog body
  // receives.
  auto* grid = new ui::ResponsiveGrid(ui::GridColumns::pairs(), cards, 14);
  const foundation::RecordSpec& spec = household_spec();
  housing_ = new ui::DetailCard(QStringLiteral("Habitation"),
                                {spec.line(h, "housing_type"), spec.line(h, "tenure_status"),
                                 spec.line(h, "water_source", true), spec.line(h, "electricity"),
                                 spec.line(h, "sanitation", true)});
  situation_ = new ui::DetailCard(QStringLiteral("Situation"),
                                  {spec.line(h, "registration_date"), spec.line(h, "agricultural_household"),
                                   spec.line(h, "vulnerable"), spec.line(h, "vulnerability_reason", true)});
  grid->add(housing_);
  grid->add(situation_);
  body()->addWidget(cards);

  // The count is simply the number of rows received. Since the text calls them active, the caller
  // must pass active members only.
  const int n = int(members.size());
  body()->addWidget(new ui::SectionTitle(QStringLiteral("Composition du ménage"),
                                         QStringLiteral("%1 personne(s) active(s)").arg(n)));
  std::vector<ui::TableColumn> columns;
  // Captures the rows by value because the callback outlives the constructor's reference
  // parameter. The name is joined from two columns, so it needs a callback and not a key.
  columns.push_back({QStringLiteral("Nom complet"), 0, {}, [members](int r) {
                       const foundation::Row m = members[std::size_t(r)];
                       return ui::text_cell(m.text("last_name") + QLatin1Char(' ') + m.text("first_names"), true);
                     }});
  // Columns with a key and no callback show the stored text of that column, taken from the rows
  // given to set_rows() below.
  columns.push_back({QStringLiteral("Lien"), 150, QStringLiteral("relation_to_head"), {}});
  columns.push_back({QStringLiteral("Sexe"), 110, QStringLiteral("sex"), {}});
  columns.push_back({QStringLiteral("Naissance"), 120, {}, [members](int r) {
                       return ui::text_cell(foundation::format_date(members[std::size_t(r)].text("birth_date")));
                     }});
  columns.push_back({QStringLiteral("Profession"), 170, QStringLiteral("profession"), {}});
  members_ = new ui::DataTable(std::move(columns));
  members_->setObjectName(QStringLiteral("household-members"));
  members_->set_empty_text(QStringLiteral("Aucun habitant rattaché à ce ménage."));
  members_->set_fit_to_rows(true);
  members_->set_rows(members);
  body()->addWidget(members_);
}

}  // namespace korindala::census
