#include "census/households_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "census/household_dialogs.h"
#include "census/table_helpers.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/confirmations.h"
#include "foundation/shell/roles.h"

namespace korindala::census {

using foundation::CoreError;
using ui::TableCell;

HouseholdsScreen::HouseholdsScreen(const foundation::SessionUser& user, QWidget* parent)
    : QWidget(parent), user_(user), can_write_(ui::can_write(user)) {
  setObjectName(QStringLiteral("households-screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);

  auto* header = new ui::PageHeader(QStringLiteral("Ménages"),
                                    QStringLiteral("Registre des foyers, logements, conditions de vie et vulnérabilités."));
  if (can_write_) {
    new_button_ = new ui::Button(QStringLiteral("Nouveau ménage"), QStringLiteral("primary"), QStringLiteral("plus"));
    connect(new_button_, &QPushButton::clicked, this, &HouseholdsScreen::open_new);
    header->add_action(new_button_);
  }
  layout->addWidget(header);

  auto* card = new ui::Card;
  auto* toolbar = new QHBoxLayout;
  toolbar->setSpacing(12);
  search_ = new ui::SearchBox(QStringLiteral("Code, chef de ménage, secteur, adresse…"));
  count_ = new ui::Badge(QString(), QStringLiteral("red"));
  toolbar->addWidget(search_, 1);
  toolbar->addStretch(0);
  toolbar->addWidget(count_, 0, Qt::AlignVCenter);
  card->body()->addLayout(toolbar);
  error_ = new ui::MessageBox(QStringLiteral("Opération impossible"), QString(), QStringLiteral("danger"));
  error_->hide();
  card->body()->addWidget(error_);

  std::vector<ui::TableColumn> columns;
  columns.push_back({QStringLiteral("Code"), 145, QStringLiteral("code"), {}});
  columns.push_back({QStringLiteral("Chef de ménage"), 185, {}, [this](int r) {
                       const QString head = store_.row(r).text("head_name");
                       return text_cell(head.isEmpty() ? QStringLiteral("Non défini") : head, false, head.isEmpty());
                     }});
  columns.push_back({QStringLiteral("Adresse"), 0, {}, [this](int r) {
                       const foundation::Row h = store_.row(r);
                       TableCell c;
                       c.text = h.text("address");
                       c.bold = true;
                       QStringList place;
                       for (const char* key : {"sector", "locality"})
                         if (!h.blank(key)) place << h.text(key);
                       c.detail = place.join(QStringLiteral(" • "));
                       return c;
                     }});
  columns.push_back({QStringLiteral("Membres"), 90, {}, [this](int r) {
                       return badge_cell(QString::number(store_.row(r).integer("member_count")), QStringLiteral("yellow"));
                     }});
  columns.push_back({QStringLiteral("Logement"), 160, QStringLiteral("housing_type"), {}});
  columns.push_back({QStringLiteral("Vulnérable"), 105, {}, [this](int r) {
                       const QString v = store_.row(r).text("vulnerable");
                       return badge_cell(v, v == QLatin1String("Oui") ? QStringLiteral("danger") : QStringLiteral("success"));
                     }});
  table_ = new ui::DataTable(std::move(columns));
  table_->setObjectName(QStringLiteral("households-table"));
  std::vector<ui::RowAction> actions{row_action(QStringLiteral("eye"), QStringLiteral("Voir"), [this](int r) { open_detail(r); })};
  if (can_write_) {
    actions.push_back(row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
    actions.push_back(row_action(QStringLiteral("archive"), QStringLiteral("Archiver"), [this](int r) { archive(r); }, true));
  }
  table_->set_actions(std::move(actions));
  table_->set_row_handler([this](int r) { open_detail(r); });
  table_->set_filter([this](int r) { return store_.matches(r, search_->query()); });
  card->body()->addWidget(table_, 1);
  layout->addWidget(card, 1);

  connect(search_, &QLineEdit::textChanged, this, [this] { table_->refilter(); });
  connect(table_, &ui::DataTable::visible_count_changed, this, &HouseholdsScreen::refresh_count);
  reload();
}

void HouseholdsScreen::reload() {
  try {
    store_.load();
    error_->hide();
  } catch (const CoreError& e) {
    show_error(e.text());
  }
  table_->set_source(store_.size(), ui::row_text(store_.rows()));
  refresh_count();
}

void HouseholdsScreen::refresh_count() {
  count_->set_text(QStringLiteral("%1 ménage(s)").arg(table_->visible_row_count()));
}

void HouseholdsScreen::show_error(const QString& text) {
  error_->set_text(text);
  error_->show();
}

void HouseholdsScreen::show_dialog(ui::Modal* dialog) { dialog->open_in(dialog_); }

void HouseholdsScreen::open_new() {
  if (!can_write_) return;
  auto* dialog = new HouseholdFormDialog(this, store_, foundation::Row(), user_.id);
  connect(dialog, &HouseholdFormDialog::saved, this, &HouseholdsScreen::reload);
  show_dialog(dialog);
}

void HouseholdsScreen::open_edit(int index) {
  if (!can_write_ || index < 0 || index >= store_.size()) return;
  auto* dialog = new HouseholdFormDialog(this, store_, store_.row(index), user_.id);
  connect(dialog, &HouseholdFormDialog::saved, this, &HouseholdsScreen::reload);
  show_dialog(dialog);
}

void HouseholdsScreen::open_detail(int index) {
  if (index < 0 || index >= store_.size()) return;
  const foundation::Row household = store_.row(index);
  try {
    show_dialog(new HouseholdDetailDialog(this, household, HouseholdStore::members(household.integer("id"))));
  } catch (const CoreError& e) {
    show_error(e.text());
  }
}

void HouseholdsScreen::archive(int index) {
  if (!can_write_ || index < 0 || index >= store_.size()) return;
  const foundation::Row household = store_.row(index);
  if (!foundation::ask_confirmation(this, HouseholdStore::archive_question(household.text("code")))) return;
  try {
    store_.archive(household, user_.id);
  } catch (const CoreError& e) {
    show_error(e.text());
    return;
  }
  reload();
}

}  // namespace korindala::census
