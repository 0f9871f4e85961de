/*
 * Builds the administrators' page for user accounts and the activity journal, together with the
 * dialog that creates or edits one account. The cell functions of both tables look rows up in one
 * shared store by index, so the store is loaded first and the tables get their row counts from it
 * afterwards. A save in the dialog leads to a reload that refreshes both lists. For other roles
 * the constructor stops after a refusal message, and the later entry points test the role again
 * before they touch the store or the widgets.
 */
#include "admin/users_screen.h"

#include <QVBoxLayout>

#include "foundation/audit.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/formatting.h"
#include "foundation/tamper_check_dialog.h"

namespace korindala::admin {
namespace {

// The office's calendar day of a stamp stored in UTC, dd/mm/yyyy; "—" when there is none.
QString local_day(const QString& utc_stamp) {
  const std::optional<QDate> day = foundation::local_day_of_utc_stamp(utc_stamp);
  return day ? day->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
}

}  // namespace

using foundation::Row;

// The validity of `account` decides the mode: a valid row gives the editing fields, its own values
// and its id; an invalid one gives the defaults and id 0, which the store's save takes as
// "create".
UserFormDialog::UserFormDialog(QWidget* anchor, const UsersStore& store, const Row& account,
                               const foundation::SessionUser& actor)
    : ui::FormDialog(anchor, user_spec(account.valid()),
                     account.valid() ? QStringLiteral("Modifier l’utilisateur") : QStringLiteral("Nouvel utilisateur"),
                     QString(), QStringLiteral("Enregistrer")),
      id_(account.valid() ? account.integer("id") : 0) {
  setObjectName(QStringLiteral("user-form"));
  set_max_width(700);
  form()->field(QStringLiteral("password"))->set_hint(QStringLiteral("Au moins 6 caractères."));
  load(account.valid() ? UsersStore::form_values(account) : UsersStore::defaults());
  // The store is captured by reference, so it must outlive the dialog; the id and the actor are
  // copied, since the row and the user passed in may be gone by the time the clerk saves.
  set_save([&store, id = id_, actor](const FormValues& values) { return store.save(values, id, actor); });
}

UsersScreen::UsersScreen(const foundation::SessionUser& user, const QString& currency, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("users"),
                        .title = QStringLiteral("Utilisateurs & journal"),
                        .subtitle = QStringLiteral("Comptes locaux, rôles et traçabilité des opérations sensibles."),
                        .new_label = user.is_admin() ? QStringLiteral("Nouvel utilisateur") : QString()},
                       parent),
      currency_(currency) {
  search_box()->hide();  // a short list, read whole
  // This branch returns before the button and the journal table exist, so both pointers stay null
  // for these users. Code that uses them has to test allowed() first, as reload() does.
  if (!allowed()) {
    card()->hide();
    refusal_ = new ui::MessageBox(QStringLiteral("Accès réservé aux administrateurs"),
                                  QStringLiteral("Seul un compte Administrateur peut gérer les comptes et consulter "
                                                 "le journal d’activité."),
                                  QStringLiteral("danger"));
    refusal_->setObjectName(QStringLiteral("users-refusal"));
    column()->addWidget(refusal_);
    // Takes up the spare height below, which keeps the refusal at the top of the page.
    column()->addStretch(1);
    return;
  }
  verify_ = new ui::Button(foundation::kTamperCheckTitle, QStringLiteral("secondary"), QStringLiteral("shield-check"));
  verify_->setObjectName(QStringLiteral("users-verify"));
  connect(verify_, &QPushButton::clicked, this, &UsersScreen::verify_integrity);
  add_header_action(verify_);
  // Position 0 puts the title above what the card's body already holds.
  card()->body()->insertWidget(
      0, new ui::SectionTitle(QStringLiteral("Comptes utilisateurs"),
                              QStringLiteral("Le rôle LECTURE ne doit pas modifier les données; l'Administrateur gère "
                                             "les comptes.")));
  // Keep this order in step with the Column enum, which names the columns by position.
  set_columns({
      {QStringLiteral("Utilisateur"), 0, {}, [this](int r) {
         const Row a = store_.account(r);
         return ui::two_line_cell(a.text("full_name"), a.text("username"), true);
       }},
      {QStringLiteral("Rôle"), 150, {}, [this](int r) {
         const QString role = store_.account(r).text("role");
         return ui::badge_cell(user_roles().label(role), user_roles().tone(role));
       }},
      {QStringLiteral("Actif"), 90, {}, [this](int r) {
         // The badge vocabulary knows the codes "0" and "1" only, so a nonzero value is brought
         // down to "1": a stored 2 would show as active.
         const QString active = store_.account(r).integer("active") == 0 ? QStringLiteral("0") : QStringLiteral("1");
         return ui::badge_cell(account_active().label(active), account_active().tone(active));
       }},
      {QStringLiteral("Créé le"), 120, {}, [this](int r) {
         return ui::text_cell(local_day(store_.account(r).text("created_at")));
       }},
      {QStringLiteral("Dernière connexion"), 160, {}, [this](int r) {
         return ui::text_cell(local_day(store_.account(r).text("last_login_at")));
       }},
  });
  table()->set_empty_text(QStringLiteral("Aucun utilisateur."));
  table()->set_fit_to_rows(true);
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  // Has to come before reload(), which hands the entries to the table created here.
  build_journal();
  reload();
}

void UsersScreen::build_journal() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("journal-card"));
  card->body()->addWidget(
      new ui::SectionTitle(QStringLiteral("Journal d’activité"), QStringLiteral("300 dernières actions enregistrées.")));
  // Makes a plain text cell function for one journal field. The returned function keeps its own
  // copy of the pointer `key`, which stays valid because the callers pass string literals.
  const auto field = [this](const char* key) {
    return [this, key](int r) { return ui::text_cell(store_.journal()[std::size_t(r)].text(key)); };
  };
  // Same order as the JournalColumn enum. The row index goes into the journal list unchecked, so
  // the table's row count must not exceed the list loaded in the store.
  journal_ = new ui::DataTable({
      {QStringLiteral("Date / heure"), 160, {}, [this](int r) {
         return ui::text_cell(foundation::format_utc_stamp(store_.journal()[std::size_t(r)].text("created_at")));
       }},
      {QStringLiteral("Utilisateur"), 170, {}, field("user_name")},
      {QStringLiteral("Action"), 150, {}, [this](int r) {
         return ui::badge_cell(foundation::journal_action_label(store_.journal()[std::size_t(r)].text("action")),
                               QStringLiteral("neutral"));
       }},
      {QStringLiteral("Module"), 170, {}, [this](int r) {
         return ui::text_cell(foundation::journal_entity_label(store_.journal()[std::size_t(r)].text("entity")));
       }},
      {QStringLiteral("Référence"), 120, {}, field("entity_id")},
      {QStringLiteral("Détails"), 0, {}, field("details")},
  });
  journal_->setObjectName(QStringLiteral("journal-table"));
  journal_->set_empty_text(QStringLiteral("Aucune action enregistrée."));
  journal_->setMinimumHeight(420);
  card->body()->addWidget(journal_, 1);
  column()->addWidget(card, 2);
}

// Runs at construction and after each save from the dialog. The counts are read after the load
// because the cells index the new lists: if an account had disappeared, the old count would lead
// past the end.
void UsersScreen::reload() {
  if (!allowed()) return;
  load([this] { store_.load(); });
  show_rows(int(store_.accounts().size()), ui::row_text(store_.accounts()));
  journal_->set_source(int(store_.journal().size()), ui::row_text(store_.journal()));
}

void UsersScreen::open_new() {
  // An empty row is not valid, which is how the dialog recognises a new account.
  if (allowed()) open_form(Row());
}

void UsersScreen::open_edit(int index) {
  // The store does not check the index itself: with 4 accounts, 0 to 3 open the form, while -1 and
  // 4 do nothing.
  if (allowed() && index >= 0 && index < int(store_.accounts().size())) open_form(store_.account(index));
}

void UsersScreen::verify_integrity() {
  if (!allowed()) return;
  foundation::start_tamper_check(this, currency_, [this](foundation::TamperCheckDialog* d) { show_dialog(d); });
}

void UsersScreen::open_form(const Row& account) {
  auto* dialog = new UserFormDialog(this, store_, account, user());
  // Saving also writes an audit row, so the journal is read again along with the accounts.
  connect(dialog, &ui::FormDialog::saved, this, &UsersScreen::reload);
  show_dialog(dialog);
}

}  // namespace korindala::admin
