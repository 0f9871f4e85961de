#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/components/modal.h"
#include "foundation/components/page.h"
#include "foundation/components/record_form.h"
#include "foundation/components/table_model.h"
#include "foundation/session_user.h"

class QGridLayout;
class QVBoxLayout;

namespace korindala::ui {

class Badge;
class Button;
class Card;
class DataTable;
class MessageBox;
class PageHeader;
class SearchBox;
class SelectInput;
enum class WidthClass;

// What a register page says. `name` gives the object names ("households" → the page
// "households-screen", its table "households-table").
struct RegisterTexts {
  QString name{};
  QString title{};
  QString subtitle{};
  QString new_label{};  // the header's button (plus icon), e.g. "Nouveau ménage"; '' for none
  QString search_placeholder = QStringLiteral("Rechercher…");
  QString count_format{};  // the red badge, e.g. "%1 ménage(s)"; '' for none
};

// What a record's form dialog says. `name` gives its object name ("incident" → "incident-form").
struct RecordDialogTexts {
  QString name{};
  QString title{};
  QString subtitle{};
  QString main_label = QStringLiteral("Enregistrer");
  int width = 800;
};

// The frame of every register screen: a Page whose header has the "Nouveau …" button (only for
// users who may write), then a card holding the toolbar (search box, filter selects, count badge;
// wrapping on narrow windows), the "Opération impossible" banner and the data table, and the
// screen's one open dialog. Ctrl+F puts the cursor in the search box; Ctrl+N runs open_new()
// for users who may write (neither while a dialog is open). A screen derives from it, sets its
// columns, actions and filter, and overrides open_new(); see ui/README.md.
class RegisterPage : public Page {
  Q_OBJECT
 public:
  RegisterPage(const foundation::SessionUser& user, const RegisterTexts& texts, QWidget* parent = nullptr);

  // What the header's button and Ctrl+N open. Called only for users who may write.
  virtual void open_new() {}

  const foundation::SessionUser& user() const { return user_; }
  bool can_write() const { return can_write_; }

  // The table: columns in the order of the screen's Column enum.
  void set_columns(std::vector<TableColumn> columns);
  // A row button for every user, or only for users who may write (others never see it).
  void add_action(RowAction action);
  void add_write_action(RowAction action);
  // A click on a row (or Enter on the keyboard's row).
  void set_row_handler(std::function<void(int row)> handler);
  // Rows shown: those `keep` accepts. `prepare` runs first each time the search or a filter
  // changes (to build a filter once rather than per row).
  void set_filter(std::function<bool(int row)> keep, std::function<void()> prepare = {});
  // A select in the toolbar after the search box, starting on `value`; a change refilters.
  SelectInput* add_filter(const QString& object_name, const std::vector<std::pair<QString, QString>>& options,
                          int min_width, const QString& value = QString());
  // The loaded rows (source numbering): after every load.
  void show_rows(int count, RowText text);
  // Applies the search and filters again.
  void refilter();
  // The search as stores match it: foundation::search_needle.
  QString search_query() const;

  // Runs `fetch` (a store's load): the banner hides when it succeeds and shows the CoreError
  // it throws otherwise. True on success.
  bool load(const std::function<void()>& fetch);
  // Runs `action` (a store call); a CoreError it throws shows in the banner. True when it
  // did not throw. No screen writes its own try/catch.
  bool guard(const std::function<void()>& action);
  // Asks `question` (naming the record); on yes runs `action` as guard() does. True when the
  // user said yes and the action did not throw (reload then).
  bool run_confirmed(const QString& question, const std::function<void()>& action);
  void show_error(const QString& text);
  void hide_error();

  // Opens `dialog` as the screen's one dialog (closing the one open before).
  void show_dialog(Modal* dialog);
  // Opens the form of one record as the screen's dialog: `values` loaded, saving through
  // `save`, then `saved` (the screen's reload) once a save succeeded. A user who may not write
  // gets it read only, without its main button.
  FormDialog* open_record_form(const foundation::RecordSpec& spec, const RecordDialogTexts& texts,
                               const foundation::FormValues& values, FormDialog::Save save,
                               std::function<void()> saved);
  // The same for a form dialog with more to it (a FormDialog subclass), built by the screen.
  FormDialog* open_record_form(FormDialog* dialog, std::function<void()> saved);

  DataTable* table() const { return table_; }
  SearchBox* search_box() const { return search_; }
  Badge* count_badge() const { return count_; }
  // Null for a user who may not write.
  Button* new_button() const { return new_button_; }
  MessageBox* error_box() const { return error_; }
  // The dialog open now, if any.
  Modal* dialog() const { return dialog_; }
  // The card around toolbar, banner and table (the page's last block).
  Card* card() const { return card_; }

 private:
  void arrange_toolbar(WidthClass width);
  void refresh_count();
  void shortcut_new();
  void shortcut_find();

  foundation::SessionUser user_;
  bool can_write_;
  QString count_format_;
  Button* new_button_ = nullptr;
  Card* card_;
  QGridLayout* toolbar_;
  SearchBox* search_;
  std::vector<SelectInput*> filters_;
  Badge* count_;
  MessageBox* error_;
  DataTable* table_;
  std::vector<RowAction> actions_;
  std::function<void()> prepare_filter_;
  QPointer<Modal> dialog_;
};

}  // namespace korindala::ui
