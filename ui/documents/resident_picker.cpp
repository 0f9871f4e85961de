/*
 * Backs an editable combo box that searches residents and reports the user's pick as an id. The
 * drop-down list and the completer share one model, so a row number means the same entry in both.
 * Selecting from code goes through a flag that mutes the signal, then puts the field's text back
 * in step with the selection.
 */
#include "documents/resident_picker.h"

#include <QCompleter>
#include <QLineEdit>
#include <QListView>

#include "documents/document_store.h"
#include "foundation/formatting.h"

namespace korindala::documents {

namespace {
const QString kNobody = QStringLiteral("Sans bénéficiaire recensé / document institutionnel");
}

ResidentListModel::ResidentListModel(QObject* parent) : QAbstractListModel(parent) {}

// Column positions are looked up once, so labels and id searches need not resolve names for each
// row. They belong to these rows and must be renewed with them, inside the reset.
void ResidentListModel::set_residents(const foundation::Rows& residents, const foundation::Row& extra) {
  beginResetModel();
  residents_ = residents;
  extra_ = extra;
  id_ = residents_.column("id");
  code_ = residents_.column("code");
  last_ = residents_.column("last_name");
  first_ = residents_.column("first_names");
  address_ = residents_.column("address");
  endResetModel();
}

int ResidentListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1 + (extra_.valid() ? 1 : 0) + int(residents_.size());
}

// With a valid extra and three residents there are five rows: 0 is nobody, 1 the extra, and row 4
// maps to resident 4 - 1 - 1 = 2. A row of -1, the combo box's "no selection", counts as nobody,
// and a row past the end also gives 0.
qint64 ResidentListModel::id_at(int row) const {
  if (row <= 0) return 0;
  if (extra_.valid() && row == 1) return extra_.integer("id");
  const int index = row - 1 - (extra_.valid() ? 1 : 0);
  return index < int(residents_.size()) ? residents_[std::size_t(index)].integer_at(id_) : 0;
}

// Inverse of id_at, by linear scan. The extra is tested first, so it wins if the same id is also
// among the residents.
int ResidentListModel::row_of(qint64 id) const {
  if (id == 0) return 0;
  if (extra_.valid() && extra_.integer("id") == id) return 1;
  for (std::size_t i = 0; i < residents_.size(); ++i)
    if (residents_[i].integer_at(id_) == id) return int(i) + 1 + (extra_.valid() ? 1 : 0);
  return -1;
}

QString ResidentListModel::label(int row) const {
  if (row == 0) return kNobody;
  if (extra_.valid() && row == 1) return DocumentStore::resident_label(extra_);
  const foundation::Row r = residents_[std::size_t(row - 1 - (extra_.valid() ? 1 : 0))];
  return foundation::person_name(r.text_at(last_), r.text_at(first_)) + QStringLiteral(" — ") + r.text_at(code_) +
         QStringLiteral(" — ") + r.text_at(address_);
}

QVariant ResidentListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // QCompleter matches on the edit role by default, so that role must carry the label too.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return label(index.row());
  if (role == kIdRole) return id_at(index.row());
  return {};
}

ResidentPicker::ResidentPicker(QWidget* parent) : QComboBox(parent), model_(new ResidentListModel(this)) {
  setObjectName(QStringLiteral("documents-resident"));
  // Must come first: the line edit exists only in an editable box, and the placeholder and
  // setCompleter below need it.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Sizing to the longest of thousands of labels would measure every one of them.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(24);
  setModel(model_);
  if (auto* view = qobject_cast<QListView*>(this->view())) view->setUniformItemSizes(true);
  setMaxVisibleItems(14);
  lineEdit()->setPlaceholderText(QStringLiteral("Nom, code ou adresse…"));

  completer_ = new QCompleter(model_, this);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setFilterMode(Qt::MatchContains);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setMaxVisibleItems(12);
  if (auto* popup = qobject_cast<QListView*>(completer_->popup())) popup->setUniformItemSizes(true);
  setCompleter(completer_);

  // A choice in the list or among what the typed text matched (the combo box follows its
  // completer and reports both as activated).
  connect(this, &QComboBox::activated, this, [this](int row) {
    if (!quiet_) emit resident_chosen(model_->id_at(row));
  });
}

void ResidentPicker::set_residents(const foundation::Rows& residents, const foundation::Row& extra) {
  // Taken as an id before the reset, because row numbers change meaning with the new list.
  const qint64 current = resident();
  quiet_ = true;
  model_->set_residents(residents, extra);
  quiet_ = false;
  set_resident(current);
}

void ResidentPicker::set_resident(qint64 id) {
  quiet_ = true;
  // An id that is not listed gives -1 and falls back to nobody.
  setCurrentIndex(qMax(0, model_->row_of(id)));
  quiet_ = false;
  restore_text();
}

qint64 ResidentPicker::resident() const { return model_->id_at(currentIndex()); }

void ResidentPicker::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // What was typed to search is not a choice: the field shows the chosen entry again.
  if (!completer_->popup()->isVisible()) restore_text();
}

void ResidentPicker::restore_text() {
  const QString text = itemText(currentIndex());
  // Text that is already right is left alone, which keeps the cursor where it is.
  if (lineEdit() && lineEdit()->text() != text) lineEdit()->setText(text);
}

}  // namespace korindala::documents
