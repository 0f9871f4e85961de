/*
 * Builds the common frame of a register screen and wires together its search box, filter selects,
 * table, count badge, error banner and single dialog. A change in the search text or in a filter
 * goes through refilter(), which runs the prepare callback and then has the table filter again;
 * the table's visible_count_changed signal brings the badge up to date. load() and run_confirmed()
 * both rest on guard(), which turns a CoreError into banner text and a false result. The right to
 * write is worked out once in the constructor and then decides which buttons, actions and form
 * modes the user gets.
 */
#include "foundation/components/register_page.h"

#include <QGridLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/confirmations.h"
#include "foundation/core_client.h"
#include "foundation/look/responsive.h"
#include "foundation/look/roles.h"

namespace korindala::ui {

RegisterPage::RegisterPage(const foundation::SessionUser& user, const RegisterTexts& texts, QWidget* parent)
    : Page({.name = texts.name, .title = texts.title, .subtitle = texts.subtitle}, parent),
      user_(user),
      can_write_(ui::can_write(user)),
      count_format_(texts.count_format) {
  // For a reader, or with an empty label, new_button_ stays null. Ctrl+N does not look at the
  // label: it still runs open_new() for a user who may write.
  if (can_write_ && !texts.new_label.isEmpty()) {
    new_button_ = new Button(texts.new_label, QStringLiteral("primary"), QStringLiteral("plus"));
    connect(new_button_, &QPushButton::clicked, this, [this] { open_new(); });
    new_button_->setToolTip(QStringLiteral("Ctrl+N"));
    add_header_action(new_button_);
  }

  card_ = new Card;
  toolbar_ = new QGridLayout;
  toolbar_->setHorizontalSpacing(12);
  toolbar_->setVerticalSpacing(10);
  search_ = new SearchBox(texts.search_placeholder);
  search_->setToolTip(QStringLiteral("Ctrl+F"));
  count_ = new Badge(QString(), QStringLiteral("red"));
  count_->setVisible(!count_format_.isEmpty());
  card_->body()->addLayout(toolbar_);
  error_ = new MessageBox(QStringLiteral("Opération impossible"), QString(), QStringLiteral("danger"));
  error_->hide();
  card_->body()->addWidget(error_);
  table_ = new DataTable({});
  table_->setObjectName(texts.name + QStringLiteral("-table"));
  card_->body()->addWidget(table_, 1);
  add_block(card_, 1);
  // The search box and the badge are put into the grid by arrange_toolbar() alone, so until it
  // runs the toolbar holds nothing.
  follow_width(this, [this](WidthClass w) { arrange_toolbar(w); });

  connect(search_, &QLineEdit::textChanged, this, &RegisterPage::refilter);
  connect(table_, &DataTable::visible_count_changed, this, &RegisterPage::refresh_count);
  // Window-wide, so they work wherever the focus is (the sidebar after choosing the screen).
  auto* find = new QShortcut(QKeySequence::Find, this);
  find->setContext(Qt::WindowShortcut);
  connect(find, &QShortcut::activated, this, &RegisterPage::shortcut_find);
  auto* create = new QShortcut(QKeySequence::New, this);
  create->setContext(Qt::WindowShortcut);
  connect(create, &QShortcut::activated, this, &RegisterPage::shortcut_new);
  refresh_count();
}

void RegisterPage::set_columns(std::vector<TableColumn> columns) { table_->set_columns(std::move(columns)); }

void RegisterPage::add_action(RowAction action) {
  // Offered to a reader, an edit opens the record read only: it reads "Consulter", with an eye.
  if (!can_write_ && action.icon == QLatin1String("pencil")) {
    action.icon = QStringLiteral("eye");
    action.tooltip = QStringLiteral("Consulter");
  }
  // The whole list is kept here because set_actions() is given all the actions at each call, in
  // the order they were added.
  actions_.push_back(std::move(action));
  table_->set_actions(actions_);
}

void RegisterPage::add_write_action(RowAction action) {
  if (can_write_) add_action(std::move(action));
}

void RegisterPage::set_row_handler(std::function<void(int row)> handler) { table_->set_row_handler(std::move(handler)); }

// `prepare` runs before the table receives `keep`, so that `keep` finds its prepared state ready
// the first time it is called. Both may share state, which is why refilter() and show_rows() keep
// the same order.
void RegisterPage::set_filter(std::function<bool(int row)> keep, std::function<void()> prepare) {
  prepare_filter_ = std::move(prepare);
  if (prepare_filter_) prepare_filter_();
  table_->set_filter(std::move(keep));
}

SelectInput* RegisterPage::add_filter(const QString& object_name,
                                      const std::vector<std::pair<QString, QString>>& options, int min_width,
                                      const QString& value) {
  auto* select = new SelectInput(options);
  select->setObjectName(object_name);
  select->setMinimumWidth(min_width);
  // Set before the signal is connected, so the starting value causes no refilter. The test is for
  // null, not empty: an empty string is a value that can be selected.
  if (!value.isNull()) select->set_value(value);
  filters_.push_back(select);
  connect(select, &QComboBox::currentIndexChanged, this, &RegisterPage::refilter);
  // The column positions depend on how many filters there are, so a new one means laying the
  // toolbar out again. Without a hub, the select is placed at the next width callback.
  if (const Responsive* hub = Responsive::of(this)) arrange_toolbar(hub->width_class());
  return select;
}

void RegisterPage::show_rows(int count, RowText text) {
  if (prepare_filter_) prepare_filter_();
  table_->set_source(count, std::move(text));
  refresh_count();
}

void RegisterPage::refilter() {
  if (prepare_filter_) prepare_filter_();
  table_->refilter();
}

QString RegisterPage::search_query() const { return search_->query(); }

// The banner is hidden after the fetch, not before: an earlier message stays up while `fetch`
// runs, and a failure replaces it.
bool RegisterPage::load(const std::function<void()>& fetch) {
  if (!guard(fetch)) return false;
  hide_error();
  return true;
}

// Catches CoreError alone; any other exception goes on to the caller. A success leaves an earlier
// message in the banner, and load() is what clears it.
bool RegisterPage::guard(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const foundation::CoreError& e) {
    show_error(e.text());
    return false;
  }
}

// A refusal ends the expression before guard(), so false means either that the user said no or
// that the action failed; the banner is set in the second case.
bool RegisterPage::run_confirmed(const QString& question, const std::function<void()>& action) {
  return foundation::ask_confirmation(this, question) && guard(action);
}

void RegisterPage::show_error(const QString& text) {
  error_->set_text(text);
  error_->show();
}

void RegisterPage::hide_error() { error_->hide(); }

void RegisterPage::show_dialog(Modal* dialog) { dialog->open_in(dialog_); }

// Prepares a plain FormDialog completely, with its values and its save function, before the other
// overload opens it.
FormDialog* RegisterPage::open_record_form(const foundation::RecordSpec& spec, const RecordDialogTexts& texts,
                                           const foundation::FormValues& values, FormDialog::Save save,
                                           std::function<void()> saved) {
  auto* dialog = new FormDialog(this, spec, texts.title, texts.subtitle, texts.main_label);
  dialog->setObjectName(texts.name + QStringLiteral("-form"));
  dialog->set_max_width(texts.width);
  dialog->load(values);
  dialog->set_save(std::move(save));
  return open_record_form(dialog, std::move(saved));
}

FormDialog* RegisterPage::open_record_form(FormDialog* dialog, std::function<void()> saved) {
  // Read only is set before the dialog opens, so a reader never sees it editable.
  if (!can_write_) dialog->set_read_only(true);
  // An empty `saved` is skipped, since calling an empty std::function throws. The page is the
  // connection's context, so the callback is dropped once the page is destroyed.
  if (saved) connect(dialog, &FormDialog::saved, this, [saved = std::move(saved)] { saved(); });
  show_dialog(dialog);
  return dialog;
}

// The badge counts the rows left after filtering, not those loaded: "%1 ménage(s)" with 12 visible
// rows reads "12 ménage(s)".
void RegisterPage::refresh_count() {
  if (!count_format_.isEmpty()) count_->set_text(count_format_.arg(table_->visible_row_count()));
}

void RegisterPage::shortcut_find() {
  if (!isVisible() || Modal::top_open(window())) return;
  // The search of what is shown: a screen with tabs may hide the register's own.
  SearchBox* target = search_->isVisible() ? search_ : nullptr;
  // Falls back on the first visible search box among the page's descendants; with none visible,
  // the shortcut does nothing.
  if (!target)
    for (SearchBox* box : findChildren<SearchBox*>())
      if (box->isVisible()) {
        target = box;
        break;
      }
  if (!target) return;
  target->setFocus(Qt::ShortcutFocusReason);
  target->selectAll();
}

void RegisterPage::shortcut_new() {
  if (!can_write_ || !isVisible() || Modal::top_open(window())) return;
  open_new();
}

// Takes every widget out of the grid and puts it back for the given width. With two filters, a
// narrow window has the search over columns 0 to 2 of row 0, then the filters in columns 0 and 1
// and the badge in column 2 of row 1. Otherwise all stand in row 0: search in 0, filters in 1 and
// 2, an empty stretching column 3, badge in 4.
void RegisterPage::arrange_toolbar(WidthClass width) {
  toolbar_->removeWidget(search_);
  toolbar_->removeWidget(count_);
  for (SelectInput* f : filters_) toolbar_->removeWidget(f);
  // A grid column keeps its stretch after its widget is removed, so the previous arrangement's
  // stretches are cleared first.
  for (int c = 0; c < toolbar_->columnCount(); ++c) toolbar_->setColumnStretch(c, 0);
  const int n = int(filters_.size());
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  if (width == WidthClass::Narrow && n > 0) {
    // Wraps: the search on its own line, the filters and the count below.
    toolbar_->addWidget(search_, 0, 0, 1, n + 1);
    for (int i = 0; i < n; ++i) {
      toolbar_->addWidget(filters_[std::size_t(i)], 1, i);
      toolbar_->setColumnStretch(i, 1);
    }
    toolbar_->addWidget(count_, 1, n, right);
  } else {
    // Also used on narrow windows when there are no filters, as there is nothing to wrap.
    toolbar_->addWidget(search_, 0, 0);
    for (int i = 0; i < n; ++i) toolbar_->addWidget(filters_[std::size_t(i)], 0, i + 1);
    toolbar_->addWidget(count_, 0, n + 2, right);
    toolbar_->setColumnStretch(0, 2);
    // The count at the right end; on narrow windows the search takes the whole line.
    toolbar_->setColumnStretch(n + 1, width == WidthClass::Narrow ? 0 : 1);
  }
}

}  // namespace korindala::ui
