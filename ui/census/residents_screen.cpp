#include "census/residents_screen.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "census/resident_form.h"
#include "census/resident_profile.h"
#include "census/table_helpers.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/confirmations.h"
#include "foundation/formatting.h"
#include "foundation/shell/responsive.h"
#include "foundation/shell/roles.h"

namespace korindala::census {

using foundation::CoreError;
using foundation::Row;
using ui::TableCell;

ResidentsScreen::ResidentsScreen(const foundation::SessionUser& user, OpenDocuments open_documents, QWidget* parent)
    : QWidget(parent), user_(user), can_write_(ui::can_write(user)), open_documents_(std::move(open_documents)) {
  setObjectName(QStringLiteral("residents-screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);

  auto* header = new ui::PageHeader(QStringLiteral("Population"),
                                    QStringLiteral("Fiches individuelles des habitants rattachés aux ménages du Fokontany."));
  if (can_write_) {
    new_button_ = new ui::Button(QStringLiteral("Nouvel habitant"), QStringLiteral("primary"), QStringLiteral("plus"));
    connect(new_button_, &QPushButton::clicked, this, &ResidentsScreen::open_new);
    header->add_action(new_button_);
  }
  layout->addWidget(header);

  auto* card = new ui::Card;
  toolbar_ = new QGridLayout;
  toolbar_->setHorizontalSpacing(12);
  toolbar_->setVerticalSpacing(10);
  search_ = new ui::SearchBox(QStringLiteral("Nom, code, CIN, profession, adresse…"));
  sex_ = new ui::SelectInput(std::vector<ui::SelectInput::Option>{{QString(), QStringLiteral("Tous les sexes")},
                                                                   {QStringLiteral("Masculin"), QStringLiteral("Masculin")},
                                                                   {QStringLiteral("Féminin"), QStringLiteral("Féminin")},
                                                                   {QStringLiteral("Autre / non précisé"), QStringLiteral("Autre / non précisé")}});
  sex_->setObjectName(QStringLiteral("sex-filter"));
  sex_->setMinimumWidth(175);
  status_ = new ui::SelectInput(std::vector<ui::SelectInput::Option>{{QString(), QStringLiteral("Tous les statuts")},
                                                                      {QStringLiteral("ACTIF"), QStringLiteral("Actifs")},
                                                                      {QStringLiteral("PARTI"), QStringLiteral("Partis")},
                                                                      {QStringLiteral("DECEDE"), QStringLiteral("Décédés")}});
  status_->setObjectName(QStringLiteral("status-filter"));
  status_->setMinimumWidth(160);
  status_->set_value(QStringLiteral("ACTIF"));
  count_ = new ui::Badge(QString(), QStringLiteral("red"));
  card->body()->addLayout(toolbar_);
  ui::follow_width(this, [this](ui::WidthClass w) { arrange_toolbar(w); });
  error_ = new ui::MessageBox(QStringLiteral("Opération impossible"), QString(), QStringLiteral("danger"));
  error_->hide();
  card->body()->addWidget(error_);

  std::vector<ui::TableColumn> columns;
  columns.push_back({QStringLiteral("Habitant"), 200, {}, [this](int r) {
                       const Row p = store_.row(r);
                       TableCell c = text_cell(foundation::person_name(p), true);
                       c.detail = p.text("code");
                       const QString last = p.text("last_name").trimmed();
                       c.avatar = last.isEmpty() ? QStringLiteral("?") : last.left(1);
                       // Only rows being drawn get here: their photo is read and cached now.
                       if (store_.has_photo(r)) c.avatar_image = thumbnails_.thumbnail(store_.id(r));
                       return c;
                     }});
  columns.push_back({QStringLiteral("Âge / Sexe"), 92, {}, [this](int r) {
                       const Row p = store_.row(r);
                       const std::optional<int> age = foundation::age_in_years(p.text("birth_date"));
                       TableCell c = text_cell((age ? QString::number(*age) : QStringLiteral("—")) + QStringLiteral(" ans"));
                       c.detail = p.text("sex");
                       return c;
                     }});
  columns.push_back({QStringLiteral("Ménage"), 145, {}, [this](int r) {
                       const Row p = store_.row(r);
                       TableCell c = text_cell(p.blank("household_code") ? QStringLiteral("—") : p.text("household_code"), true);
                       c.detail = p.text("address");
                       return c;
                     }});
  columns.push_back({QStringLiteral("Lien"), 130, QStringLiteral("relation_to_head"), {}});
  columns.push_back({QStringLiteral("CIN"), 135, {}, [this](int r) {
                       const QString cin = store_.row(r).text("cin_number");
                       return cin.isEmpty() ? text_cell(QStringLiteral("Non renseignée"), false, true) : text_cell(cin);
                     }});
  columns.push_back({QStringLiteral("Profession"), 0, QStringLiteral("profession"), {}});
  columns.push_back({QStringLiteral("Statut"), 85, {}, [this](int r) {
                       const QString s = store_.row(r).text("status");
                       const QString tone = s == QLatin1String("ACTIF")    ? QStringLiteral("success")
                                            : s == QLatin1String("DECEDE") ? QStringLiteral("neutral")
                                                                           : QStringLiteral("warning");
                       return badge_cell(s, tone);
                     }});
  table_ = new ui::DataTable(std::move(columns));
  table_->setObjectName(QStringLiteral("residents-table"));
  std::vector<ui::RowAction> actions{row_action(QStringLiteral("eye"), QStringLiteral("Voir"), [this](int r) { open_profile(r); })};
  if (can_write_) {
    actions.push_back(row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
    actions.push_back(row_action(QStringLiteral("user-minus"), QStringLiteral("Enregistrer le départ"),
                                 [this](int r) { record_departure(r); }, true,
                                 [this](int r) { return store_.is_active(r); }));
  }
  table_->set_actions(std::move(actions));
  table_->set_row_handler([this](int r) { open_profile(r); });
  table_->set_filter([this](int r) { return store_.matches(r, filter_); });
  card->body()->addWidget(table_, 1);
  layout->addWidget(card, 1);

  connect(search_, &QLineEdit::textChanged, this, &ResidentsScreen::apply_filters);
  connect(sex_, &QComboBox::currentIndexChanged, this, &ResidentsScreen::apply_filters);
  connect(status_, &QComboBox::currentIndexChanged, this, &ResidentsScreen::apply_filters);
  connect(table_, &ui::DataTable::visible_count_changed, this, &ResidentsScreen::refresh_count);
  reload();
}

void ResidentsScreen::arrange_toolbar(ui::WidthClass width) {
  for (QWidget* w : std::initializer_list<QWidget*>{search_, sex_, status_, count_}) toolbar_->removeWidget(w);
  for (int c = 0; c < 5; ++c) toolbar_->setColumnStretch(c, 0);
  if (width == ui::WidthClass::Narrow) {
    // Wraps: the search on its own line, the filters below.
    toolbar_->addWidget(search_, 0, 0, 1, 3);
    toolbar_->addWidget(sex_, 1, 0);
    toolbar_->addWidget(status_, 1, 1);
    toolbar_->addWidget(count_, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    toolbar_->setColumnStretch(0, 1);
    toolbar_->setColumnStretch(1, 1);
  } else {
    toolbar_->addWidget(search_, 0, 0);
    toolbar_->addWidget(sex_, 0, 1);
    toolbar_->addWidget(status_, 0, 2);
    toolbar_->addWidget(count_, 0, 4, Qt::AlignRight | Qt::AlignVCenter);
    toolbar_->setColumnStretch(0, 2);
    toolbar_->setColumnStretch(3, 1);
  }
}

void ResidentsScreen::reload() {
  try {
    store_.load();
    error_->hide();
  } catch (const CoreError& e) {
    show_error(e.text());
  }
  thumbnails_.clear();
  filter_ = store_.make_filter(search_->text(), sex_->value(), status_->value());
  table_->set_source(store_.size(), store_.row_text());
  refresh_count();
}

void ResidentsScreen::apply_filters() {
  filter_ = store_.make_filter(search_->text(), sex_->value(), status_->value());
  table_->refilter();
}

void ResidentsScreen::refresh_count() {
  count_->set_text(QStringLiteral("%1 personne(s)").arg(table_->visible_row_count()));
}

void ResidentsScreen::show_error(const QString& text) {
  error_->set_text(text);
  error_->show();
}

void ResidentsScreen::show_dialog(ui::Modal* dialog) { dialog->open_in(dialog_); }

void ResidentsScreen::open_new() {
  if (!can_write_) return;
  auto* dialog = new ResidentFormDialog(this, store_, store_.defaults(), 0, QString(), user_.id);
  connect(dialog, &ResidentFormDialog::saved, this, &ResidentsScreen::reload);
  show_dialog(dialog);
}

void ResidentsScreen::open_edit(int index) {
  if (!can_write_ || index < 0 || index >= store_.size()) return;
  const Row row = store_.row(index);
  try {
    auto* dialog = new ResidentFormDialog(this, store_, store_.form_values(row), row.integer("id"), row.text("code"),
                                          user_.id);
    connect(dialog, &ResidentFormDialog::saved, this, &ResidentsScreen::reload);
    show_dialog(dialog);
  } catch (const CoreError& e) {
    show_error(e.text());
  }
}

void ResidentsScreen::open_profile(int index) {
  if (index < 0 || index >= store_.size()) return;
  const Row row = store_.row(index);
  QString photo;
  try {
    if (store_.has_photo(index)) photo = read_resident_photo(row.integer("id"));
  } catch (const CoreError& e) {
    show_error(e.text());
  }
  auto* dialog = new ResidentProfileDialog(this, row, photo, can_write_);
  const qint64 id = row.integer("id");
  connect(dialog, &ResidentProfileDialog::edit_requested, this, [this, id] { open_edit(store_.index_of(id)); });
  connect(dialog, &ResidentProfileDialog::documents_requested, this, [this, id] {
    if (!open_documents_) return;
    // The whole record (notes included), not the list's shortened row.
    try {
      const Row resident = ResidentStore::record(id);
      if (resident.valid()) open_documents_(resident);
    } catch (const CoreError& e) {
      show_error(e.text());
    }
  });
  show_dialog(dialog);
}

void ResidentsScreen::record_departure(int index) {
  if (!can_write_ || index < 0 || index >= store_.size() || !store_.is_active(index)) return;
  const Row row = store_.row(index);
  if (!foundation::ask_confirmation(this, ResidentStore::departure_question(foundation::person_name(row)))) return;
  try {
    store_.depart(row, user_.id);
  } catch (const CoreError& e) {
    show_error(e.text());
    return;
  }
  reload();
}

}  // namespace korindala::census
