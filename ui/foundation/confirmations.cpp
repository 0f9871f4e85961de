#include "foundation/confirmations.h"

#include <QMessageBox>
#include <QPushButton>

namespace korindala::foundation {
namespace {

Confirmations* installed = nullptr;

bool ask_with_message_box(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirmation"), text, QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton(QStringLiteral("Confirmer"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

bool ask_confirmation(QWidget* parent, const QString& text) {
  if (installed) return installed->ask(parent, text);
  return ask_with_message_box(parent, text);
}

void set_confirmations(Confirmations* asker) { installed = asker; }

}  // namespace korindala::foundation
