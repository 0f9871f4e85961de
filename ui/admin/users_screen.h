#pragma once

#include "admin/users_store.h"
#include "foundation/components/record_form.h"
#include "foundation/components/register_page.h"

namespace korindala::ui {
class Button;
class Card;
class DataTable;
class MessageBox;
}  // namespace korindala::ui

namespace korindala::admin {

// "Nouvel utilisateur" / "Modifier l’utilisateur": the account's field table in two columns,
// 700 px wide; saves through the store and stays open with the error when refused.
class UserFormDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  // An invalid `account` opens a new one.
  UserFormDialog(QWidget* anchor, const UsersStore& store, const foundation::Row& account,
                 const foundation::SessionUser& actor);
  bool is_new() const { return id_ == 0; }

 private:
  qint64 id_;
};

// "Utilisateurs & journal": the accounts, the newest journal entries and the verification of
// the journal and the cash book. For administrators only: the screen itself refuses any other
// role, whatever led to it.
class UsersScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  // The accounts table's columns, in order (the edit button follows).
  enum Column { User, Role, Active, Created, LastLogin };
  // The journal's columns, in order.
  enum JournalColumn { When, Who, Action, Module, Reference, Details };

  // `currency` writes the amounts of the verification's findings.
  explicit UsersScreen(const foundation::SessionUser& user, const QString& currency = QStringLiteral("Ar"),
                       QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  // "Vérifier l’intégrité de la caisse et du journal", on the page's worker.
  void verify_integrity();

  const UsersStore& store() const { return store_; }
  ui::DataTable* journal_table() const { return journal_; }
  // Null for a user who is not an administrator.
  ui::Button* verify_button() const { return verify_; }
  // The refusal shown to a user who is not an administrator; null for an administrator.
  ui::MessageBox* refusal() const { return refusal_; }

 private:
  bool allowed() const { return user().is_admin(); }
  void build_journal();
  void open_form(const foundation::Row& account);

  UsersStore store_;
  QString currency_;
  ui::Button* verify_ = nullptr;
  ui::DataTable* journal_ = nullptr;
  ui::MessageBox* refusal_ = nullptr;
};

}  // namespace korindala::admin
