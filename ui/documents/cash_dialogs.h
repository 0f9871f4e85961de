#pragma once

#include <QByteArray>
#include <functional>

#include "documents/cash_store.h"
#include "foundation/components/record_form.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

namespace korindala::ui {
class Button;
class MessageArea;
}  // namespace korindala::ui

namespace korindala::documents {

// A cash form: its save answers the store's outcome, and once the dialog has closed on a
// stored save, stored() carries that outcome (the message, the receipt) to the screen. A
// refusal or an error keeps the dialog open with its text.
class CashFormDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  using CashSave = std::function<cash::Outcome(const foundation::FormValues& values)>;
  using ui::FormDialog::FormDialog;

 signals:
  void stored(const cash::Outcome& outcome);

 protected:
  void set_cash_save(CashSave save);
};

// "Nouveau service / papier" or "Modifier le tarif": the card's type, the linked template
// (choosing one copies its name, category and fee), name, category, tariff, "Actif" and
// "Afficher dans ÉDITION REÇU".
class ServiceFormDialog : public CashFormDialog {
  Q_OBJECT
 public:
  // `card` invalid for a new card.
  ServiceFormDialog(QWidget* anchor, CashStore& store, const foundation::Row& card, qint64 user_id);

 private:
  void type_changed();
  void template_chosen();
  const CashStore& store_;
};

// "DÉPENSES / RECETTE PARTICULIÈRE" or "Modifier l’écriture": type, date, the type's
// categories, label, amount, payer (or supplier), address, payment, linked document number
// and notes.
class EntryFormDialog : public CashFormDialog {
  Q_OBJECT
 public:
  // `entry` (read whole) invalid for a new entry of `entry_type`.
  EntryFormDialog(QWidget* anchor, CashStore& store, const foundation::Row& entry, const QString& entry_type,
                  qint64 user_id);

 private:
  void type_changed();
  void method_changed();
};

// A receipt ready to leave the office: its number, payer, amount and purpose, then
// "Enregistrer le PDF" (the save dialog) and "Imprimer" (the system print dialog). The paper is
// drawn once from the entry as stored.
class ReceiptDialog : public ui::Modal {
  Q_OBJECT
 public:
  ReceiptDialog(QWidget* anchor, const foundation::Row& entry, const foundation::SettingsMap& settings);

  ui::Button* save_button() const { return save_; }
  ui::Button* print_button() const { return print_; }
  ui::MessageArea* status() const { return status_; }
  const QByteArray& pdf() const { return pdf_; }

  void save();
  void print();

 private:
  QString number_;
  QString file_name_;
  pdf::LaidOutPaper paper_;  // printed as it is
  QByteArray pdf_;           // saved as it is, written from paper_
  ui::MessageArea* status_;
  ui::Button* save_;
  ui::Button* print_;
};

}  // namespace korindala::documents
