/*
 * Shows a dialog as a widget laid over its whole window: it paints the dark veil and holds a
 * centred card with a header, a scrolling body and a footer. open() attaches it to the anchor's
 * window, puts it on top of a stack shared by the dialogs, sizes it and moves the focus in;
 * close_modal() takes it off the stack, gives the focus back and emits `closed`. The close button,
 * Cancel, Esc and a click outside the card go through request_close(), where a guard can refuse.
 * While open, a focus watcher and an event filter keep the focus inside and the card fitted.
 */
#include "foundation/components/modal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QTextEdit>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/look/icons.h"
#include "foundation/look/responsive.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {
namespace {

// Open dialogs, the top one last: keyboard focus stays inside the top one.
QList<QPointer<Modal>>& open_stack() {
  // An entry turns null when its dialog is destroyed while still listed, so readers purge nulls
  // before they look at the top.
  static QList<QPointer<Modal>> stack;
  return stack;
}

}  // namespace

Modal::Modal(QWidget* anchor, const QString& title, const QString& subtitle)
    : QWidget(anchor ? anchor->window() : nullptr), anchor_(anchor), max_width_(theme::kModalDefaultWidth) {
  setObjectName(QStringLiteral("modal"));
  setAttribute(Qt::WA_StyledBackground, false);
  setFocusPolicy(Qt::StrongFocus);
  // Qt shows a window's children along with it unless they were hidden explicitly, so this keeps
  // the dialog shut until open().
  hide();
  if (anchor) {
    // The parent is the window, which can outlive the anchor: without this the dialog would stay
    // over a screen that is gone. `closed` is not emitted on this path.
    connect(anchor, &QObject::destroyed, this, [this] {
      hide();
      deleteLater();
    });
  }

  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("modal-card"));
  set_style_property(card_, "kind", QStringLiteral("modal-card"));
  auto* card_layout = new QVBoxLayout(card_);
  card_layout->setContentsMargins(0, 0, 0, 0);
  card_layout->setSpacing(0);

  auto* header = new QFrame;
  set_style_property(header, "kind", QStringLiteral("modal-header"));
  auto* header_layout = new QHBoxLayout(header);
  header_layout->setContentsMargins(24, 18, 18, 14);
  header_layout->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(foundation::french_spacing(title));
  title_->setWordWrap(true);
  set_style_property(title_, "kind", QStringLiteral("modal-title"));
  subtitle_ = new QLabel(foundation::french_spacing(subtitle));
  subtitle_->setWordWrap(true);
  set_style_property(subtitle_, "kind", QStringLiteral("modal-subtitle"));
  subtitle_->setVisible(!subtitle.isEmpty());
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  header_layout->addLayout(texts, 1);
  close_ = new QToolButton;
  close_->setObjectName(QStringLiteral("modal-close"));
  set_style_property(close_, "kind", QStringLiteral("modal-close"));
  close_->setAccessibleName(QStringLiteral("Fermer"));
  close_->setToolTip(QStringLiteral("Fermer"));
  close_->setIcon(icon(QStringLiteral("x"), theme::color(theme::kDeepRed), 18));
  close_->setIconSize(QSize(18, 18));
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QToolButton::clicked, this, &Modal::request_close);
  header_layout->addWidget(close_, 0, Qt::AlignTop);
  card_layout->addWidget(header);

  scroll_ = new QScrollArea;
  set_style_property(scroll_, "kind", QStringLiteral("modal-body"));
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_content_ = new QWidget;
  set_style_property(body_content_, "kind", QStringLiteral("modal-body-content"));
  body_layout_ = new QVBoxLayout(body_content_);
  body_layout_->setContentsMargins(24, 18, 24, 20);
  body_layout_->setSpacing(14);
  scroll_->setWidget(body_content_);
  body_content_->installEventFilter(this);
  card_layout->addWidget(scroll_, 1);

  footer_ = new QFrame;
  set_style_property(footer_, "kind", QStringLiteral("modal-footer"));
  footer_layout_ = new QHBoxLayout(footer_);
  footer_layout_->setContentsMargins(24, 12, 24, 14);
  footer_layout_->setSpacing(10);
  // This stretch parts the footer: add_footer() appends to its right, add_footer_start() inserts
  // to its left.
  footer_layout_->addStretch(1);
  footer_->hide();
  card_layout->addWidget(footer_);
}

void Modal::add_footer(QWidget* widget) {
  footer_layout_->addWidget(widget);
  footer_->show();
}

// For a caller that keeps one dialog at a time in `current`. The previous one is closed without
// asking its guard. This one deletes itself once closed, so it serves for one opening, and
// `current` then turns null by itself.
void Modal::open_in(QPointer<Modal>& current) {
  if (current && current != this) current->close_modal();
  current = this;
  connect(this, &Modal::closed, this, &QObject::deleteLater);
  open();
}

void Modal::add_footer_start(QWidget* widget) {
  footer_layout_->insertWidget(footer_start_count_++, widget);
  footer_->show();
}

// Cancel is wired here and respects the close guard; the click of the returned button is for the
// caller to connect.
Button* Modal::add_form_footer(const QString& main_label) {
  auto* cancel = new Button(QStringLiteral("Annuler"), QStringLiteral("ghost"));
  cancel_ = cancel;
  connect(cancel, &QPushButton::clicked, this, &Modal::request_close);
  auto* main = new Button(main_label, QStringLiteral("primary"));
  main->setToolTip(QStringLiteral("Ctrl+Entrée"));
  add_footer(cancel);
  add_footer(main);
  set_default_button(main);
  return main;
}

void Modal::set_title(const QString& title) { title_->setText(foundation::french_spacing(title)); }

void Modal::set_subtitle(const QString& subtitle) {
  subtitle_->setText(foundation::french_spacing(subtitle));
  subtitle_->setVisible(!subtitle.isEmpty());
}

QString Modal::title() const { return foundation::plain_spacing(title_->text()); }

void Modal::set_max_width(int pixels) {
  max_width_ = pixels;
  if (open_) reposition();
}

void Modal::set_full_screen(bool full_screen) {
  full_screen_ = full_screen;
  if (open_) reposition();
}

// Esc and clicks outside the card test this flag as well, but request_close() does not: Cancel
// still closes the dialog.
void Modal::set_dismissable(bool dismissable) {
  dismissable_ = dismissable;
  close_->setVisible(dismissable);
}

QAbstractButton* Modal::close_button() const { return close_; }
QWidget* Modal::card() const { return card_; }

// The anchor may have moved to another window since the constructor ran, so the parent and the
// resize filter follow it. setParent() hides a widget, which is why open() calls this before
// show().
void Modal::attach_to_window() {
  QWidget* window = anchor_ ? anchor_->window() : parentWidget() ? parentWidget()->window() : nullptr;
  if (!window) return;
  if (parentWidget() != window) setParent(window);
  if (host_ != window) {
    if (host_) host_->removeEventFilter(this);
    host_ = window;
    window->installEventFilter(this);
  }
}

void Modal::set_default_button(QAbstractButton* button) { default_button_ = button; }

// Without an explicit choice, the last visible footer button is taken: the main one when it
// follows Cancel. isVisibleTo() also answers while the dialog itself is hidden, and the stretch
// has no widget, so it is skipped.
QAbstractButton* Modal::default_button() const {
  if (default_button_) return default_button_;
  QAbstractButton* last = nullptr;
  for (int i = 0; i < footer_layout_->count(); ++i) {
    auto* button = qobject_cast<QAbstractButton*>(footer_layout_->itemAt(i)->widget());
    if (button && button->isVisibleTo(this)) last = button;
  }
  return last;
}

void Modal::open() {
  if (!open_) {
    // Noted when the dialog goes from closed to open; on a repeated open() the focus may already
    // be inside, and the control to return to would be lost.
    QWidget* focus = QApplication::focusWidget();
    return_focus_ = focus && focus != this && !isAncestorOf(focus) ? focus : nullptr;
  }
  attach_to_window();
  open_ = true;
  open_stack().removeAll(this);
  open_stack().append(this);
  if (!focus_guard_) {
    // Connected once and kept after closing, hence the test on open_. Popups such as a combo's
    // list are windows of their own and are let through. focus_first() raises this signal again,
    // but with a widget inside the dialog, which ends the round.
    focus_guard_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      // Tab must not wander to the screen behind the backdrop.
      open_stack().removeAll(nullptr);
      if (!open_ || !now || open_stack().isEmpty() || open_stack().last() != this) return;
      if (now->window() != window() || isAncestorOf(now) || now == this) return;
      focus_first();
    });
  }
  reposition();
  show();
  raise();
  focus_first();
  mark_print_shortcut(this);
}

// Adds the tooltip, not the shortcut itself. The mnemonic mark is dropped before comparing, so
// "&Imprimer la liste" matches too; a tooltip already set is kept.
void mark_print_shortcut(QWidget* scope) {
  for (QAbstractButton* b : scope->findChildren<QAbstractButton*>())
    if (b->toolTip().isEmpty() && QString(b->text()).remove(QLatin1Char('&')).startsWith(QStringLiteral("Imprimer")))
      b->setToolTip(QStringLiteral("Ctrl+P"));
}

void Modal::focus_first() {
  // The first control of the body one can type into or use, else the dialog itself, so Esc
  // reaches it.
  QWidget* first = nullptr;
  // Searching the body alone leaves out the header's close button and the footer. The order is
  // that of the object tree, not of positions on the screen.
  for (QWidget* w : body_content_->findChildren<QWidget*>()) {
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* text = qobject_cast<QPlainTextEdit*>(w);
    if ((line && line->isReadOnly()) || (text && text->isReadOnly())) continue;
    if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      first = w;
      break;
    }
  }
  if (first) {
    first->setFocus(Qt::PopupFocusReason);
    // Typing replaces a filled first field (a date defaulting to today) rather than being lost
    // at its end.
    if (auto* line = qobject_cast<QLineEdit*>(first)) line->selectAll();
  } else
    setFocus(Qt::PopupFocusReason);
}

// True means the dialog is closed, even if it already was; false means the guard refused.
bool Modal::request_close() {
  if (!open_) return true;
  if (close_guard_ && !close_guard_()) return false;
  close_modal();
  return true;
}

void Modal::set_close_guard(std::function<bool()> allow_close) { close_guard_ = std::move(allow_close); }

Modal* Modal::top_open(const QWidget* window) {
  open_stack().removeAll(nullptr);
  for (auto it = open_stack().crbegin(); it != open_stack().crend(); ++it)
    if ((*it)->open_ && (!window || (*it)->window() == window)) return *it;
  return nullptr;
}

// Does not ask the guard. A second call returns at once, so `closed` comes once per opening.
void Modal::close_modal() {
  if (!open_) return;
  // Cleared before hide(), which makes Qt move the focus: the focus watcher would otherwise pull
  // it back into this dialog. Leaving the stack first also lets a dialog below act as the top one.
  open_ = false;
  open_stack().removeAll(this);
  open_stack().removeAll(nullptr);
  // Has to be read before hide(), which takes the focus away.
  const bool had_focus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
  hide();
  // Back to the control that opened the dialog (the row, the button), not to the top of the
  // window. A dialog still open below keeps its own focus.
  if (had_focus && return_focus_ && return_focus_->isVisible() && return_focus_->isEnabled())
    return_focus_->setFocus(Qt::OtherFocusReason);
  return_focus_ = nullptr;
  emit closed();
}

// Covers the window and centres the card. In a window 1000 wide that is not narrow, with
// max_width_ at 600, the card is min(600, 1000 - 48) = 600 wide at x = 200. A narrow window
// ignores max_width_: 400 wide gives 400 - 16 = 384 at x = 8.
void Modal::reposition() {
  QWidget* window = parentWidget();
  if (!window) return;
  setGeometry(window->rect());
  const int W = window->width();
  const int H = window->height();
  const bool narrow = width_class_for(W) == WidthClass::Narrow;
  const int margin = full_screen_ ? 12 : narrow ? 8 : 24;
  const int max_height = full_screen_ ? H - 2 * margin : int(H * theme::kModalMaxHeight);
  const int width = full_screen_ || narrow ? W - 2 * margin : qMin(max_width_, W - 2 * margin);
  int height = max_height;
  if (!full_screen_) {
    auto* card_layout = card_->layout();
    card_layout->activate();
    int content = body_layout_->hasHeightForWidth() ? body_layout_->totalHeightForWidth(width)
                                                    : body_layout_->totalSizeHint().height();
    // Relies on the header being the card's first item. Its height is asked for this width because
    // a long title wraps; heightForWidth() gives -1 when height does not depend on width, and the
    // size hint then stands in.
    const int header = card_layout->itemAt(0)->widget()->heightForWidth(width);
    int chrome = (header > 0 ? header : card_layout->itemAt(0)->sizeHint().height()) + 2;
    if (footer_->isVisibleTo(card_)) chrome += footer_->sizeHint().height();
    // A header of 60, a footer of 58 and a content of 300 give 60 + 2 + 58 + 300 + 2 = 422 pixels.
    // Past max_height the card stops growing and the body scrolls.
    height = qMin(max_height, chrome + content + 2);
  }
  card_->setGeometry((W - width) / 2, (H - height) / 2, width, height);
  update();
}

void Modal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(43, 16, 12, 150));
}

void Modal::mousePressEvent(QMouseEvent* event) {
  // Presses that the card's own widgets ignore climb up to here as well, so the position has to be
  // tested against the card.
  if (dismissable_ && !card_->geometry().contains(event->position().toPoint())) {
    request_close();
    event->accept();
    return;
  }
  event->accept();  // never let a press fall through to the screen below
}

void Modal::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (dismissable_) request_close();
    event->accept();
    return;
  }
  // Enter on the numeric pad carries KeypadModifier, which would make the comparisons below fail.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
    // Enter runs the focused button, or the default one when the focus is on no field (a
    // field left Enter unused: its own action, if any, has run). Ctrl+Enter runs the default
    // one from anywhere, text areas included.
    QWidget* focus = QApplication::focusWidget();
    auto* focused = qobject_cast<QAbstractButton*>(focus);
    const bool in_field = qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
                          qobject_cast<QTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
                          qobject_cast<QComboBox*>(focus);
    QAbstractButton* target = nullptr;
    if (mods == Qt::ControlModifier)
      target = default_button();
    else if (focused && isAncestorOf(focused))
      target = focused;
    else if (!in_field)
      target = default_button();
    // A disabled or hidden target is not clicked, yet the key is still accepted and goes no
    // further.
    if (target && target->isEnabled() && target->isVisible()) target->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Modal::eventFilter(QObject* watched, QEvent* event) {
  // Two things change the fit: the window's size, and the body's content, such as an error text
  // appearing under a field. The events are not consumed, so their receivers still get them.
  if (open_ && ((watched == host_ && event->type() == QEvent::Resize) ||
                (watched == body_content_ && event->type() == QEvent::LayoutRequest))) {
    reposition();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korindala::ui
