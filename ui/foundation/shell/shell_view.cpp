/*
 * Builds the window's frame and swaps screens inside it. Choices made in the sidebar or on a
 * banner do not switch screens here: they go to ShellServices, and show_page does the swap, then
 * refreshes sidebar, strip and banners for the new page. `slides_` splits the sidebar's life in
 * two: docked in `root_`, or floating above the content with an overlay behind it, placed by hand
 * since no layout holds either. An application-wide event filter and the focusChanged signal keep
 * the focused control in sight and the Tab order current.
 */
#include "foundation/shell/shell_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QApplication>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/modal.h"
#include "foundation/components/tab_order.h"
#include "foundation/shell/pages.h"
#include "foundation/diagnostic_log.h"
#include "foundation/formatting.h"
#include "foundation/shell/backup_reminder.h"
#include "foundation/look/roles.h"
#include "foundation/shell/placeholder_page.h"
#include "foundation/look/responsive.h"
#include "foundation/shell/integrity_banner.h"
#include "foundation/shell/setup_banner.h"
#include "foundation/shell/shell_services.h"
#include "foundation/shell/sidebar.h"
#include "foundation/look/style.h"
#include "foundation/shell/top_strip.h"

namespace korindala::ui {
namespace {
int m_strip(WidthClass width) { return width == WidthClass::Narrow ? 12 : 24; }
}  // namespace

// Both references are kept, so the services and the registry must outlive the view. apply_width
// touches the sidebar, strip, overlay and content layout, which is why follow_width comes after
// all of them are built.
ShellView::ShellView(ShellServices& services, const PageRegistry& pages, QWidget* parent)
    : QWidget(parent), services_(services), pages_(pages) {
  setObjectName(QStringLiteral("shell"));
  set_style_property(this, "kind", QStringLiteral("page-background"));
  // A QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  root_ = new QHBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);

  sidebar_ = new Sidebar(pages_);
  connect(sidebar_, &Sidebar::page_chosen, this, [this](const QString& key) {
    // Does nothing while the sidebar is docked, so the same handler serves both modes.
    close_sidebar();
    services_.set_page(key);
  });
  connect(sidebar_, &Sidebar::logout_requested, this, [this] {
    close_sidebar();
    services_.logout();
  });
  connect(sidebar_, &Sidebar::close_requested, this, &ShellView::close_sidebar);
  root_->addWidget(sidebar_);

  auto* main = new QWidget;
  main->setObjectName(QStringLiteral("main-area"));
  auto* main_layout = new QVBoxLayout(main);
  main_layout->setContentsMargins(0, 0, 0, 0);
  main_layout->setSpacing(0);
  top_strip_ = new TopStrip;
  connect(top_strip_, &TopStrip::menu_clicked, this, &ShellView::open_sidebar);
  main_layout->addWidget(top_strip_);
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("content-scroll"));
  set_style_property(scroll_, "kind", QStringLiteral("page-scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control, never to the frame
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("content"));
  set_style_property(content, "kind", QStringLiteral("page-content"));
  content_ = new QVBoxLayout(content);
  content_->setSpacing(16);
  // The integrity and reminder banners share this inner layout, so they come and go above the
  // setup banner without shifting the positions in `content_`.
  banner_slot_ = new QVBoxLayout;
  banner_slot_->setContentsMargins(0, 0, 0, 0);
  content_->addLayout(banner_slot_);
  setup_banner_ = new SetupBanner;
  connect(setup_banner_, &SetupBanner::configure, this, [this] { services_.set_page(QStringLiteral("settings")); });
  content_->addWidget(setup_banner_);
  scroll_->setWidget(content);
  main_layout->addWidget(scroll_, 1);
  // The program's own moves of the focus (Ctrl+F, the first field in error, a banner handing
  // the focus back) bring the control into view as Tab does; a click never scrolls the page.
  qApp->installEventFilter(this);
  root_->addWidget(main, 1);

  // A child of the view but in no layout: open_sidebar and place_floating_sidebar have to size it
  // to the whole view.
  overlay_ = new QWidget(this);
  overlay_->setObjectName(QStringLiteral("sidebar-overlay"));
  overlay_->setAttribute(Qt::WA_StyledBackground);
  overlay_->installEventFilter(this);
  overlay_->hide();

  follow_width(this, [this](WidthClass w) { apply_width(w); });
  refresh_identity();
  install_shortcuts();
}

void ShellView::install_shortcuts() {
  install_enter_activation();
  const auto shortcut = [this](const QKeySequence& keys, auto slot) {
    auto* s = new QShortcut(keys, this);
    // Window context makes the keys work wherever the focus is in this window, not just inside the
    // view.
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  // Ctrl+1…9: the sidebar's sections; the arrows then move between their items.
  for (int n = 1; n <= 9; ++n)
    shortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)), [this, n] {
      // With a dialog open the key does nothing, so the focus cannot slip to the sidebar behind
      // it.
      if (Modal::top_open(window())) return;
      // A floating sidebar may be hidden, and a hidden item cannot take the focus at once: it has
      // to open first.
      if (slides_) open_sidebar();
      sidebar_->focus_section(n);
    });
  // F6 goes back and forth between the sidebar and the screen.
  shortcut(QKeySequence(Qt::Key_F6), [this] {
    if (Modal::top_open(window())) return;
    // With no focused widget this is false, and F6 goes to the sidebar.
    if (sidebar_->isAncestorOf(QApplication::focusWidget())) {
      // Hiding the sidebar makes Qt move the focus away from it, so the page is given the focus
      // afterwards.
      close_sidebar();
      focus_page();
    } else {
      if (slides_) open_sidebar();
      sidebar_->focus_current();
    }
  });
  shortcut(QKeySequence::Print, [this] { press_print(); });
  // Blocks a screen filled or shown after it opened (a tab of the cash page, a form's extra
  // fields) take their place in the Tab order whenever the keyboard moves in the screen.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The signal covers the whole application; moves outside the current screen are ignored.
    if (page_ && now && page_->isAncestorOf(now)) order_tabs_by_layout(page_);
  });
}

// Returns false, leaving the focus where it is, when there is no screen or no control in it can
// take Tab.
bool ShellView::focus_page() {
  if (!page_) return false;
  // The first control of the screen in Tab order.
  for (QWidget* w = page_->nextInFocusChain(); w && w != page_; w = w->nextInFocusChain()) {
    // The focus chain is a ring through the whole window, so it also passes the sidebar and the
    // strip. The walk ends when it comes back to `page_`.
    if (!page_->isAncestorOf(w)) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      // eventFilter leaves the Tab reason alone, so this does not scroll the page.
      w->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return false;
}

bool ShellView::press_print() {
  // The "Imprimer…" button of the open dialog, else of the screen; never one out of sight.
  QWidget* scope = Modal::top_open(window());
  // An open dialog replaces the screen as the place to look: if it has no print button, nothing is
  // printed from the screen behind it.
  if (!scope) scope = page_;
  if (!scope) return false;
  for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || !b->isEnabled()) continue;
    // The mnemonic mark is taken out first, so "&Imprimer…" matches as well. The first visible,
    // enabled match is clicked and the search stops.
    if (QString(b->text()).remove(QLatin1Char('&')).startsWith(QStringLiteral("Imprimer"))) {
      b->click();
      return true;
    }
  }
  return false;
}

void ShellView::refresh_identity() {
  const foundation::SettingsMap& settings = services_.settings();
  sidebar_->set_settings(settings);
  sidebar_->set_user(services_.current_user());
  top_strip_->set_settings(settings);
  // Depends on `current_` as well as on the settings, so it has to be worked out again after each
  // page change. A missing setting reads as empty.
  setup_banner_->setVisible(setup_banner_shown(settings.value(QStringLiteral("fokontany")), current_));
}

void ShellView::show_page(const QString& key) {
  const PageSpec& spec = pages_.resolve(key);
  // Takes the resolved key, not the one asked for, so an unknown id is not left as the current
  // page.
  current_ = spec.key;
  // Left from inside the screen (a link, a quick action): the keyboard goes on in the new one
  // rather than back at the top of the sidebar.
  const bool focus_was_in_page = page_ && page_->isAncestorOf(QApplication::focusWidget());
  if (page_) {
    content_->removeWidget(page_);
    page_->hide();
    // The call may come from a button inside this very screen; deleting it at once would destroy a
    // widget whose handler is still running.
    page_->deleteLater();
  }
  QWidget* page = spec.factory ? spec.factory(services_) : nullptr;
  // Reached when the page has no factory and also when its factory returns null.
  if (!page) {
    // Until the documents screen exists, its stand-in at least names the resident handed to it.
    QString handed_over;
    if (spec.key == QStringLiteral("documents")) {
      // Only looks at the resident: prefill_consumed() is not called, so the hand-over stays
      // available.
      if (const auto resident = services_.prefill_resident())
        handed_over = foundation::person_name(*resident) + QStringLiteral(" (") +
                      resident->text("code") + QStringLiteral(")");
    }
    page = new PlaceholderPage(spec, handed_over);
  }
  page_ = page;
  content_->addWidget(page, 1);
  page->show();
  // Has to follow the insertion, and comes before focus_page below, which picks the first control
  // in this order.
  order_tabs_by_layout(page);
  mark_print_shortcut(page);
  // A screen opens at its top, wherever the one before was scrolled.
  scroll_->verticalScrollBar()->setValue(0);
  scroll_->horizontalScrollBar()->setValue(0);
  sidebar_->set_current(current_);
  refresh_identity();
  // `page_` is already the new screen, so a reminder dropped with the focus in it hands the
  // keyboard to the right place.
  refresh_backup_reminder();
  if (focus_was_in_page) focus_page();
}

// Callers take the banner out of its layout first. Deletion is deferred because the banner's own
// button may have started the call.
void ShellView::drop_banner(QWidget* banner) {
  // A banner that goes away with the focus in it hands the keyboard to the screen below.
  const bool had_focus = banner->isAncestorOf(QApplication::focusWidget());
  banner->hide();
  banner->deleteLater();
  if (had_focus) focus_page();
}

// Starts from nothing each time: the old banner goes first, and a new one is built only for a user
// who may write, away from the backup screen, when a reminder is due.
void ShellView::refresh_backup_reminder() {
  if (backup_reminder_) {
    content_->removeWidget(backup_reminder_);
    drop_banner(backup_reminder_);
    // deleteLater leaves the pointer set until the event loop runs; clearing it makes
    // backup_reminder() return null at once.
    backup_reminder_ = nullptr;
  }
  if (!can_write(services_.current_user()) || current_ == QLatin1String("backup")) return;
  std::optional<BackupReminder> due;
  try {
    due = backup_reminder_due();
  } catch (const foundation::CoreError& e) {
    // A CoreError costs only the reminder: `due` stays empty and the screen is shown without it.
    foundation::log_warning(QStringLiteral("Rappel de sauvegarde indisponible"), e.text());
  }
  if (!due) return;
  auto* banner = new BackupReminderBanner(*due);
  connect(banner, &BackupReminderBanner::open_backup, this, [this] { services_.set_page(QStringLiteral("backup")); });
  backup_reminder_ = banner;
  // Under the setup banner, above the screen.
  content_->insertWidget(content_->indexOf(setup_banner_) + 1, banner);
}

void ShellView::set_integrity_problem(const QString& report) {
  if (integrity_banner_) {
    banner_slot_->removeWidget(integrity_banner_);
    drop_banner(integrity_banner_);
  }
  if (report.isEmpty()) return;
  auto* banner = new IntegrityBanner(report);
  connect(banner, &IntegrityBanner::open_backup, this, [this] { services_.set_page(QStringLiteral("backup")); });
  integrity_banner_ = banner;
  // Index 0 keeps the damage report above the agenda's reminder, which is appended to the same
  // slot.
  banner_slot_->insertWidget(0, banner);
}

// The layout takes over `banner`. It must not be the one already shown, since that one is
// scheduled for deletion first.
void ShellView::set_reminder_banner(QWidget* banner) {
  if (reminder_banner_) {
    banner_slot_->removeWidget(reminder_banner_);
    drop_banner(reminder_banner_);
  }
  reminder_banner_ = banner;
  if (banner) banner_slot_->addWidget(banner);
}

// A docked sidebar counts as open. isVisibleTo leaves out whether the view itself is on screen
// yet.
bool ShellView::sidebar_open() const { return !slides_ || sidebar_->isVisibleTo(this); }

void ShellView::open_sidebar() {
  if (!slides_) return;
  overlay_->setGeometry(rect());
  overlay_->show();
  // The order of the two raises matters: the overlay covers the content, then the sidebar goes
  // above the overlay.
  overlay_->raise();
  sidebar_->show();
  sidebar_->raise();
  sidebar_->setFixedHeight(height());
  // Built at the first opening and reused; only the start and end points are set again, from just
  // outside the left edge to x = 0.
  if (!slide_) {
    slide_ = new QPropertyAnimation(sidebar_, "pos", this);
    slide_->setDuration(180);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
  }
  slide_->stop();
  slide_->setStartValue(QPoint(-sidebar_->width(), 0));
  slide_->setEndValue(QPoint(0, 0));
  slide_->start();
}

void ShellView::close_sidebar() {
  if (!slides_) return;
  if (slide_) slide_->stop();
  sidebar_->hide();
  overlay_->hide();
}

void ShellView::apply_width(WidthClass width) {
  const bool slides = ui::sidebar_slides(width);
  // Docking or floating happens only when the mode changes; the margins and the pill below also
  // vary between widths of the same mode.
  if (slides != slides_) {
    slides_ = slides;
    if (slides) {
      root_->removeWidget(sidebar_);
      sidebar_->setParent(this);
      sidebar_->hide();
      place_floating_sidebar();
    } else {
      overlay_->hide();
      // Lifts the fixed height given while floating; otherwise the docked sidebar would not grow
      // or shrink with the window.
      sidebar_->setMinimumHeight(0);
      sidebar_->setMaximumHeight(QWIDGETSIZE_MAX);
      root_->insertWidget(0, sidebar_);
      sidebar_->show();
    }
    sidebar_->set_closable(slides);
    top_strip_->set_menu_visible(slides);
  }
  top_strip_->set_pill_visible(width != WidthClass::Narrow);
  top_strip_->layout()->setContentsMargins(m_strip(width), 12, m_strip(width), 12);
  const int m = content_margin(width);
  // The top margin is 6 px smaller than the others: a margin of 20 gives 14 above.
  content_->setContentsMargins(m, m - 6, m, m);
}

void ShellView::place_floating_sidebar() {
  if (!slides_) return;
  sidebar_->setFixedHeight(height());
  // A running slide owns the position; moving the sidebar now would make it jump.
  if (!slide_ || slide_->state() != QAbstractAnimation::Running) sidebar_->move(0, 0);
  overlay_->setGeometry(rect());
}

void ShellView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_floating_sidebar();
}

// Sees the events of the whole application, non-widgets included, so everything but two cases goes
// through untouched. It reads `scroll_`, which must exist before the filter is installed.
bool ShellView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == overlay_ && event->type() == QEvent::MouseButtonPress) {
    close_sidebar();
    return true;
  }
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Tab moves are already followed by the scroll area, and a click or a closing popup must not
    // move the page. A widget as tall as the viewport or taller is left alone because it could not
    // be brought fully into view. The others are shown with 24 px to spare at the sides and 48
    // above and below.
    if (widget && reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::PopupFocusReason && scroll_->widget() && scroll_->widget()->isAncestorOf(widget) &&
        widget->height() < scroll_->viewport()->height())
      scroll_->ensureWidgetVisible(widget, 24, 48);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korindala::ui
