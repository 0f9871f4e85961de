/*
 * Implements the form controls and the functions that read, write, watch and check them as text.
 * Dates and times share one scheme: the field has a mask while it holds a date or time, and none
 * while it shows a stored text that is neither; value() hands back unreadable text as it stands
 * and problem() says why it is refused. The functions at the end try the concrete types in turn,
 * so that a form need not know which control stands behind a key.
 */
#include "foundation/components/inputs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

QString digits_of(const QString& text) {
  QString d;
  for (QChar c : text)
    if (c.isDigit()) d += c;
  return d;
}

// A masked field is blank without digits (the mask's separators stay); one showing a stored
// value as it is, without its mask, when it holds nothing but spaces.
bool is_blank(const QLineEdit& field) {
  // An untouched date reads as "//", which trimming alone would take for content.
  return field.inputMask().isEmpty() ? field.text().trimmed().isEmpty() : digits_of(field.text()).isEmpty();
}

}  // namespace

TextInput::TextInput(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(placeholder);
  set_style_property(this, "kind", QStringLiteral("input"));
}

PasswordInput::PasswordInput(QWidget* parent) : TextInput(QString(), parent) {
  setEchoMode(QLineEdit::Password);
}

SelectInput::SelectInput(const QStringList& options, QWidget* parent) : QComboBox(parent) {
  set_up();
  set_options(options);
}

SelectInput::SelectInput(const std::vector<Option>& options, QWidget* parent) : QComboBox(parent) {
  set_up();
  set_options(options);
}

void SelectInput::set_up() {
  set_style_property(this, "kind", QStringLiteral("input"));
  // A long option must not force its width on grids and toolbars; the popup shows it whole.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
}

void SelectInput::set_options(const QStringList& options) {
  std::vector<Option> pairs;
  pairs.reserve(options.size());
  for (const QString& o : options) pairs.emplace_back(o, o);
  set_options(pairs);
}

// Signals are blocked, so listeners hear nothing of the swap. The former value is read before
// clear() and selected again if it is still offered; if not, the first option is current, as Qt
// selects it when items enter an empty combo.
void SelectInput::set_options(const std::vector<Option>& options) {
  const QString keep = value();
  QSignalBlocker block(this);
  clear();
  for (const auto& [value, label] : options) addItem(label, value);
  if (!keep.isEmpty() && findData(keep) >= 0) setCurrentIndex(findData(keep));
}

// The base class is not called, which is what keeps the selection still. Accepting the event at
// the end stops Qt from passing it up the parents, which would scroll the same area a second time.
void SelectInput::wheelEvent(QWheelEvent* event) {
  // Handed to the nearest scrolling parent as if the pointer were over its empty space.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      QCoreApplication::sendEvent(area->viewport(), event);
      break;
    }
  }
  event->accept();
}

QString SelectInput::value() const {
  return currentIndex() < 0 ? QString() : currentData().toString();
}

// Appending applies to an empty text too: on a list without an empty value it adds a blank entry.
void SelectInput::set_value(const QString& value) {
  int i = findData(value);
  if (i < 0) {
    addItem(value, value);
    i = count() - 1;
  }
  setCurrentIndex(i);
}

TextArea::TextArea(int rows, QWidget* parent) : QPlainTextEdit(parent) {
  set_style_property(this, "kind", QStringLiteral("input"));
  setTabChangesFocus(true);
  set_rows(rows);
}

// Equal minimum and maximum fix the height, and longer text scrolls. With a line spacing of 17, 3
// rows give 3 * 17 + 22 = 73 pixels.
void TextArea::set_rows(int rows) {
  const int line = fontMetrics().lineSpacing();
  setMinimumHeight(rows * line + 22);
  setMaximumHeight(rows * line + 22);
}

DateInput::DateInput(QWidget* parent) : QLineEdit(parent) {
  set_style_property(this, "kind", QStringLiteral("input"));
  setInputMask(QStringLiteral("99/99/9999;_"));
  setToolTip(QStringLiteral("JJ/MM/AAAA"));
  QAction* pick = addAction(icon(QStringLiteral("calendar"), theme::color(theme::kDarkRed), 16),
                            QLineEdit::TrailingPosition);
  pick->setToolTip(QStringLiteral("Choisir dans le calendrier"));
  connect(pick, &QAction::triggered, this, &DateInput::open_calendar);
}

bool DateInput::blank() const { return is_blank(*this); }

// 05/03/2024 gives 2024-03-05. An impossible date such as 31/02/2024 comes back as typed, so ask
// problem() before taking the result for ISO.
QString DateInput::value() const {
  if (blank()) return QString();
  const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d.toString(Qt::ISODate) : text();
}

// The first 10 characters are read as the date: 2024-03-05T10:30 shows 05/03/2024, and value()
// then gives 2024-03-05 without the time.
void DateInput::set_value(const QString& iso) {
  const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
  const bool as_stored = !d.isValid() && !iso.trimmed().isEmpty();
  // The mask would drop what does not fit it: a stored non-date is shown without it.
  setInputMask(as_stored ? QString() : QStringLiteral("99/99/9999;_"));
  // The mask has to be settled before this, because setText() filters its text through the mask in
  // force.
  setText(as_stored ? iso : d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool DateInput::is_valid() const { return problem().isEmpty(); }

// A blank date passes whatever the minimum. The minimum itself is accepted: with 2024-03-01,
// 01/03/2024 passes and 29/02/2024 is refused. An empty or unreadable minimum_ sets no limit.
QString DateInput::problem() const {
  if (blank()) return QString();
  const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) return QStringLiteral("Date invalide : saisissez JJ/MM/AAAA.");
  const QDate min = QDate::fromString(minimum_, Qt::ISODate);
  if (min.isValid() && d < min)
    return QStringLiteral("La date ne peut pas être antérieure au %1.").arg(min.toString(QStringLiteral("dd/MM/yyyy")));
  return QString();
}

// The base class goes first, since it puts the cursor where the click fell and would undo the
// move. Without a mask the clicked position stands.
void DateInput::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (blank() && !inputMask().isEmpty()) setCursorPosition(0);
}

void TimeInput::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (blank() && !inputMask().isEmpty()) setCursorPosition(0);
}

void DateInput::set_minimum(const QString& iso) { minimum_ = iso; }

void DateInput::open_calendar() {
  // Without a parent widget, so that the window's stylesheet leaves Qt's calendar as it is.
  auto* popup = new QWidget(nullptr, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  // The popup has no parent to delete it: it deletes itself on closing, and this closes it if the
  // field is destroyed first.
  connect(this, &QObject::destroyed, popup, &QWidget::close);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* calendar = new QCalendarWidget(popup);
  calendar->setGridVisible(false);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  const QDate min = QDate::fromString(minimum_, Qt::ISODate);
  if (min.isValid()) calendar->setMinimumDate(min);
  const QDate current = QDate::fromString(value(), Qt::ISODate);
  calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
  layout->addWidget(calendar);
  connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate& d) {
    setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    // setText() emits textChanged but not textEdited, so the pick is announced by hand as a user's
    // edit.
    emit textEdited(text());
    popup->close();
  });
  popup->adjustSize();
  // Aligns the right edges: for a field 200 wide and a popup 280 wide, x is -80. It needs
  // adjustSize() before it, as the popup's width is read here.
  popup->move(mapToGlobal(QPoint(width() - popup->width(), height() + 2)));
  popup->show();
  calendar->setFocus();
}

TimeInput::TimeInput(QWidget* parent) : QLineEdit(parent) {
  set_style_property(this, "kind", QStringLiteral("input"));
  setInputMask(QStringLiteral("99:99;_"));
  setToolTip(QStringLiteral("HH:MM"));
}

bool TimeInput::blank() const { return is_blank(*this); }

QString TimeInput::value() const {
  if (blank()) return QString();
  const QTime t = QTime::fromString(text(), QStringLiteral("HH:mm"));
  return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : text();
}

// Works as for dates, on the first 5 characters: 14:30:00 shows 14:30.
void TimeInput::set_value(const QString& hhmm) {
  const QTime t = QTime::fromString(hhmm.left(5), QStringLiteral("HH:mm"));
  const bool as_stored = !t.isValid() && !hhmm.trimmed().isEmpty();
  setInputMask(as_stored ? QString() : QStringLiteral("99:99;_"));
  setText(as_stored ? hhmm : t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString());
}

bool TimeInput::is_valid() const { return problem().isEmpty(); }

QString TimeInput::problem() const {
  if (blank()) return QString();
  return QTime::fromString(text(), QStringLiteral("HH:mm")).isValid()
             ? QString()
             : QStringLiteral("Heure invalide : saisissez HH:MM.");
}

// `minimum` serves to allow or refuse the minus sign, not as a bound on the number. With decimals,
// "12,5", "12." and an empty text all match, and the text keeps its comma.
NumberInput::NumberInput(double minimum, bool decimals, QWidget* parent) : QLineEdit(parent) {
  set_style_property(this, "kind", QStringLiteral("input"));
  QString pattern = decimals ? QStringLiteral("\\d*([.,]\\d*)?") : QStringLiteral("\\d*");
  if (minimum < 0) pattern.prepend(QStringLiteral("-?"));
  setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
  setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

// The order matters: DateInput and TimeInput are QLineEdits and SelectInput is a QComboBox, so
// they must be tried before those bases, or a date would be read as displayed instead of as ISO. A
// null or unknown widget gives an empty text.
QString input_value(const QWidget* input) {
  if (auto* v = qobject_cast<const ValueInput*>(input)) return v->value();
  if (auto* d = qobject_cast<const DateInput*>(input)) return d->value();
  if (auto* t = qobject_cast<const TimeInput*>(input)) return t->value();
  if (auto* s = qobject_cast<const SelectInput*>(input)) return s->value();
  if (auto* l = qobject_cast<const QLineEdit*>(input)) return l->text();
  if (auto* c = qobject_cast<const QComboBox*>(input)) return c->currentText();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(input)) return p->toPlainText();
  return QString();
}

// Keeps the order of input_value(), for the same reason. An unknown widget is left alone, and a
// plain non-editable combo ignores a text missing from its list.
void set_input_value(QWidget* input, const QString& value) {
  if (auto* v = qobject_cast<ValueInput*>(input)) return v->set_value(value);
  if (auto* d = qobject_cast<DateInput*>(input)) return d->set_value(value);
  if (auto* t = qobject_cast<TimeInput*>(input)) return t->set_value(value);
  if (auto* s = qobject_cast<SelectInput*>(input)) return s->set_value(value);
  if (auto* l = qobject_cast<QLineEdit*>(input)) return l->setText(value);
  if (auto* c = qobject_cast<QComboBox*>(input)) return c->setCurrentText(value);
  if (auto* p = qobject_cast<QPlainTextEdit*>(input)) return p->setPlainText(value);
}

// The Qt editors' signals also fire when code changes the content, so filling a form calls
// `changed` too. The connection ends when `context` is destroyed, so pass the object that
// `changed` relies on.
void on_input_changed(QWidget* input, QObject* context, std::function<void()> changed) {
  if (auto* v = qobject_cast<ValueInput*>(input)) {
    QObject::connect(v, &ValueInput::value_changed, context, [changed] { changed(); });
  } else if (auto* l = qobject_cast<QLineEdit*>(input)) {
    QObject::connect(l, &QLineEdit::textChanged, context, [changed] { changed(); });
  } else if (auto* c = qobject_cast<QComboBox*>(input)) {
    QObject::connect(c, &QComboBox::currentIndexChanged, context, [changed] { changed(); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(input)) {
    QObject::connect(p, &QPlainTextEdit::textChanged, context, [changed] { changed(); });
  }
}

QString input_problem(const QWidget* input) {
  if (auto* d = qobject_cast<const DateInput*>(input)) return d->problem();
  if (auto* t = qobject_cast<const TimeInput*>(input)) return t->problem();
  return QString();
}

}  // namespace korindala::ui
