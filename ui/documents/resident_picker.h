#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QString>

#include "foundation/core_client.h"

class QCompleter;

namespace korindala::documents {

// The residents one may issue a paper for: first "Sans bénéficiaire recensé / document
// institutionnel", then each resident as "{full name} — {code} — {address}". Labels are made
// when shown, so tens of thousands of residents cost nothing until the list opens.
class ResidentListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kIdRole = Qt::UserRole + 1;

  explicit ResidentListModel(QObject* parent = nullptr);
  // `residents`: id, code, last_name, first_names, address. `extra`: a resident handed over who
  // is not among them (no longer active), shown first after the "nobody" entry; invalid: none.
  void set_residents(const foundation::Rows& residents, const foundation::Row& extra = {});
  int row_of(qint64 id) const;  // 0 for nobody, -1 when not listed
  qint64 id_at(int row) const;  // 0 for the first entry

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString label(int row) const;
  foundation::Rows residents_;
  foundation::Row extra_;
  int id_ = -1, code_ = -1, last_ = -1, first_ = -1, address_ = -1;
};

// "Bénéficiaire / personne concernée": a list one can also type into; what is typed narrows
// the list to the entries that contain it (name, code or address), whatever the case.
class ResidentPicker : public QComboBox {
  Q_OBJECT
 public:
  explicit ResidentPicker(QWidget* parent = nullptr);
  void set_residents(const foundation::Rows& residents, const foundation::Row& extra = {});
  // 0 selects "nobody". Emits nothing.
  void set_resident(qint64 id);
  qint64 resident() const;
  ResidentListModel* list() const { return model_; }

 signals:
  // The user chose an entry (0: nobody).
  void resident_chosen(qint64 id);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void restore_text();
  ResidentListModel* model_;
  QCompleter* completer_;
  bool quiet_ = false;
};

}  // namespace korindala::documents
