/*
 * Implements a field that picks one record out of a long list by typed words. RecordChoices holds
 * the records and finds the rows that match a text; Shown holds those row numbers and is the model
 * the completer's popup draws; SearchableSelect keeps the chosen value and its row. Typing goes
 * through search(), which refills Shown and opens the popup, and a pick comes back through
 * choose(), which stores the choice and emits the signals. A popup position and a RecordChoices
 * row are different numbers, and kRowRole leads from the first to the second.
 */
#include "foundation/components/searchable_select.h"

#include <QAction>
#include <QCompleter>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "foundation/look/style.h"
#include "foundation/search_text.h"

namespace korindala::ui {
namespace {

// Gives the RecordChoices row behind a popup line, or -1 for the line saying nothing matches. It
// sits one above RecordChoices::kValueRole so that the two roles stay distinct.
constexpr int kRowRole = Qt::UserRole + 2;

// Runs of spaces count as one separator, and a blank text gives an empty list, which callers take
// as matching everything.
QStringList words_of(const QString& typed) {
  return folded_text(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Words are looked for as substrings, each on its own, so their order does not matter and a word
// may match inside a longer one. No words gives true.
bool holds_all(const QString& folded_label, const QStringList& words) {
  for (const QString& w : words)
    if (!folded_label.contains(w)) return false;
  return true;
}

}  // namespace

QString folded_text(const QString& text) { return foundation::folded(text); }

bool label_matches(const QString& label, const QString& typed) {
  return holds_all(folded_text(label), words_of(typed));
}

// ---------------------------------------------------------------------------------------------

RecordChoices::RecordChoices(QObject* parent) : QAbstractListModel(parent) {}

void RecordChoices::reset(int count, Text value, Text label) {
  beginResetModel();
  count_ = count;
  value_ = std::move(value);
  label_ = std::move(label);
  // The folded labels belong to the old records; kept, they would match the wrong rows whenever
  // the new count is the same.
  folded_.clear();
  endResetModel();
}

void RecordChoices::set_records(int count, Text value, Text label) {
  reset(count, std::move(value), std::move(label));
}

void RecordChoices::set_options(std::vector<std::pair<QString, QString>> options) {
  // Both callbacks read one shared list, which lives as long as either of them, or a copy of them,
  // is held.
  auto shared = std::make_shared<const std::vector<std::pair<QString, QString>>>(std::move(options));
  reset(int(shared->size()), [shared](int i) { return (*shared)[std::size_t(i)].first; },
        [shared](int i) { return (*shared)[std::size_t(i)].second; });
}

// Adding or removing this entry shifts every record by one row: with it, record 0 is at row 1.
// Hence the full model reset, which also makes the field look up its row again.
void RecordChoices::set_none(const QString& label) {
  beginResetModel();
  none_ = label;
  folded_.clear();
  endResetModel();
}

int RecordChoices::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : first_record() + count_; }

// The entry for no record gives record -1 and so an empty value, the same answer as a row out of
// range.
QString RecordChoices::value_at(int row) const {
  const int record = row - first_record();
  return record >= 0 && record < count_ ? value_(record) : QString();
}

QString RecordChoices::label_at(int row) const {
  if (row < 0 || row >= rowCount()) return QString();
  return row < first_record() ? none_ : label_(row - first_record());
}

// An empty value means the entry for no record when there is one; otherwise it is searched for
// like any other. The search is linear, and the first of several records with the same value wins.
int RecordChoices::row_of(const QString& value) const {
  if (value.isEmpty() && !none_.isEmpty()) return 0;
  for (int i = 0; i < count_; ++i)
    if (value_(i) == value) return first_record() + i;
  return -1;
}

std::vector<int> RecordChoices::rows_matching(const QString& typed) const {
  const int rows = rowCount();
  const QStringList words = words_of(typed);
  std::vector<int> out;
  if (words.isEmpty()) {
    out.resize(std::size_t(rows));
    for (int r = 0; r < rows; ++r) out[std::size_t(r)] = r;
    return out;
  }
  // The cache is filled at the first search that has words, one entry per row including the entry
  // for no record. A reset empties it, so a size that differs from the row count means it must be
  // built again. A label that changes without a reset is not noticed.
  if (int(folded_.size()) != rows) {
    folded_.clear();
    folded_.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) folded_.push_back(folded_text(label_at(r)));
  }
  for (int r = 0; r < rows; ++r)
    if (holds_all(folded_[std::size_t(r)], words)) out.push_back(r);
  return out;
}

QVariant RecordChoices::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return label_at(index.row());
  if (role == kValueRole) return value_at(index.row());
  return {};
}

// ---------------------------------------------------------------------------------------------

// The rows of the list that opens: those matching the text typed last; when none does, one
// line that says so and cannot be chosen (a list that stays shut looks like a field that
// does not answer).
class SearchableSelect::Shown : public QAbstractListModel {
 public:
  explicit Shown(const RecordChoices& choices, QObject* parent) : QAbstractListModel(parent), choices_(choices) {}
  // The message is kept only when there are no rows. Without rows or message the model is empty.
  void refill(std::vector<int> rows, QString no_match = QString()) {
    beginResetModel();
    rows_ = std::move(rows);
    no_match_ = rows_.empty() ? std::move(no_match) : QString();
    endResetModel();
  }
  // Counts real matches, unlike rowCount(), which gives 1 while the message line is shown.
  int matches() const { return int(rows_.size()); }
  int position_of(int row) const {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    return it == rows_.end() ? -1 : int(it - rows_.begin());
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : no_match_.isEmpty() ? int(rows_.size()) : 1;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return no_match_.isEmpty() ? QAbstractListModel::flags(index) : Qt::NoItemFlags;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (!no_match_.isEmpty()) {
      if (role == kRowRole) return -1;
      return role == Qt::DisplayRole ? QVariant(no_match_) : QVariant();
    }
    const int row = rows_[std::size_t(index.row())];
    if (role == kRowRole) return row;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return choices_.label_at(row);
    return {};
  }

 private:
  const RecordChoices& choices_;
  std::vector<int> rows_;
  QString no_match_;
};

// choices_ is declared before shown_model_, so it already exists when Shown takes a reference to
// it.
SearchableSelect::SearchableSelect(QWidget* parent)
    : ValueInput(parent), choices_(new RecordChoices(this)), shown_model_(new Shown(*choices_, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  edit_ = new QLineEdit;
  set_style_property(edit_, "kind", QStringLiteral("input"));
  layout->addWidget(edit_);
  setFocusProxy(edit_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QAction* arrow =
      edit_->addAction(QIcon(QStringLiteral(":/korindala/chevron-down.svg")), QLineEdit::TrailingPosition);
  arrow->setToolTip(QStringLiteral("Afficher toute la liste"));
  connect(arrow, &QAction::triggered, this, &SearchableSelect::open_list);

  // The completer only draws the list and moves in it; what it shows is chosen here.
  completer_ = new QCompleter(shown_model_, this);
  // Attached with setWidget() rather than QLineEdit::setCompleter(), so the line edit does not run
  // the completer itself and the popup opens when search() calls complete().
  completer_->setWidget(edit_);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(12);
  if (auto* list = qobject_cast<QListView*>(completer_->popup())) {
    list->setUniformItemSizes(true);
    set_style_property(list, "kind", QStringLiteral("choice-list"));
  }
  // The index comes from the completer's own model, so the record's row is read through kRowRole
  // instead of index.row(). The message line would give -1, which choose() refuses.
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) { choose(index.data(kRowRole).toInt()); });
  // textEdited reports the user's edits only, so the setText() in show_choice() does not start a
  // search.
  connect(edit_, &QLineEdit::textEdited, this, &SearchableSelect::search);
  // Also emitted on Enter, so a list open on matches is left alone here.
  connect(edit_, &QLineEdit::editingFinished, this, [this] {
    if (!listing()) leave_search();
  });
  connect(choices_, &QAbstractItemModel::modelReset, this, &SearchableSelect::records_reset);
  edit_->installEventFilter(this);
}

QAbstractItemView* SearchableSelect::popup() const { return completer_->popup(); }
int SearchableSelect::shown_count() const { return shown_model_->matches(); }

void SearchableSelect::set_placeholder(const QString& text) { edit_->setPlaceholderText(text); }

// A value no record has gives row -1 and is shown as it stands. The text is rewritten even when
// the value is unchanged, which discards anything half typed; chosen() is not emitted.
void SearchableSelect::set_value(const QString& value) {
  const bool changed = value != value_;
  value_ = value;
  row_ = choices_->row_of(value);
  show_choice();
  if (changed) emit value_changed();
}

void SearchableSelect::choose(int row) {
  if (row < 0 || row >= choices_->rowCount()) return;
  completer_->popup()->hide();
  const QString value = choices_->value_at(row);
  // The row is compared as well, because two records may carry the same value. Value and row are
  // stored before the signals, so a slot reads the new choice.
  const bool changed = value != value_ || row != row_;
  value_ = value;
  row_ = row;
  show_choice();
  if (changed) emit value_changed();
  emit chosen(value_);
}

// A blank text lists every row and needs no message, even if there are no records at all.
void SearchableSelect::search(const QString& text) {
  const QString typed = text.simplified();
  shown_model_->refill(choices_->rows_matching(text),
                       typed.isEmpty() ? QString() : QStringLiteral("Aucun résultat pour « %1 »").arg(typed));
  completer_->complete();
}

void SearchableSelect::open_list() {
  if (!isEnabled()) return;
  edit_->setFocus();
  search(QString());
  // Opens the list on the current choice. A row of -1 has no position, and the popup then keeps no
  // chosen line.
  const int at = shown_model_->position_of(row_);
  if (at >= 0 && completer_->popup()->isVisible())
    completer_->popup()->setCurrentIndex(completer_->completionModel()->index(at, 0));
}

// The value outlives the reset even if no record has it any more, and value_changed() is not
// emitted. Shown is refilled because its row numbers refer to the old records.
void SearchableSelect::records_reset() {
  row_ = choices_->row_of(value_);
  shown_model_->refill(choices_->rows_matching(QString()));
  show_choice();
}

bool SearchableSelect::listing() const { return completer_->popup()->isVisible() && shown_model_->matches() > 0; }

// Leaving a search that found nothing shuts its list and shows the choice again.
void SearchableSelect::leave_search() {
  completer_->popup()->hide();
  show_choice();
}

void SearchableSelect::show_choice() {
  edit_->setText(row_ >= 0 ? choices_->label_at(row_) : value_);
  // Back to the start, so that a label longer than the field shows its beginning.
  edit_->setCursorPosition(0);
}

// Watches the line edit. The keys that open the list return true and go no further; everything
// else continues to the base class.
bool SearchableSelect::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt_down = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if (alt_down || key->key() == Qt::Key_F4) {
          open_list();
          return true;
        }
        // Down on a typed text lists what matches it; on the chosen label, everything.
        if (key->key() == Qt::Key_Down && !completer_->popup()->isVisible()) {
          if (row_ >= 0 && edit_->text() == choices_->label_at(row_))
            open_list();
          else
            search(edit_->text());
          return true;
        }
        break;
      }
      case QEvent::FocusIn: {
        // Coming into the field selects the shown label, so that typing replaces it; after a
        // click, once the click has placed the cursor.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason)
          QTimer::singleShot(0, edit_, [edit = edit_] {
            if (edit->hasFocus()) edit->selectAll();
          });
        else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
          edit_->selectAll();
        break;
      }
      case QEvent::FocusOut:
        // The list opening takes the focus for a moment: that is not leaving the field.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !listing()) leave_search();
        break;
      default:
        break;
    }
  }
  return ValueInput::eventFilter(watched, event);
}

}  // namespace korindala::ui
