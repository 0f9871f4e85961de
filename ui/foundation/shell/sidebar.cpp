/*
 * Builds the brand, the navigation and the user block once, then only shows, hides and restyles
 * what it built. Clicking an item just emits `page_chosen`; the highlight moves when set_current
 * is called. The buttons and arrows are found by page key, the titles by section, and
 * refresh_items brings them in line with `current_` and `admin_`. Pointer, tooltip and keyboard
 * paths apply the same admin filter to the registry's order, so the numbers shown in tooltips are
 * the ones focus_section answers to.
 */
#include "foundation/shell/sidebar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/components/button.h"
#include "foundation/components/elided_label.h"
#include "foundation/look/icons.h"
#include "foundation/shell/pages.h"
#include "foundation/look/roles.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {

// The registry is kept by reference and read again at each refresh. It must outlive the sidebar
// and gain no page afterwards: refresh_items would find no button for it and use a null pointer.
Sidebar::Sidebar(const PageRegistry& pages, QWidget* parent) : QFrame(parent), pages_(pages) {
  setObjectName(QStringLiteral("sidebar"));
  setFixedWidth(theme::kSidebarWidth);
  auto* layout = new QVBoxLayout(this);
  // The right margin is wider by the border, so the content keeps 14 px clear of it.
  layout->setContentsMargins(14, 14, 14 + theme::kSidebarBorder, 14);
  layout->setSpacing(10);

  // Brand block.
  auto* brand = new QFrame;
  brand->setObjectName(QStringLiteral("brand-block"));
  auto* brand_row = new QHBoxLayout(brand);
  brand_row->setContentsMargins(12, 12, 12, 12);
  brand_row->setSpacing(10);
  auto* emblem = new QLabel;
  emblem->setPixmap(emblem_pixmap(44, 2.0));
  emblem->setFixedSize(46, 46);
  brand_row->addWidget(emblem);
  auto* brand_texts = new QVBoxLayout;
  brand_texts->setSpacing(1);
  brand_name_ = new QLabel;
  brand_name_->setObjectName(QStringLiteral("brand-name"));
  brand_place_ = new QLabel;
  brand_place_->setObjectName(QStringLiteral("brand-place"));
  brand_place_->setWordWrap(true);
  brand_texts->addWidget(brand_name_);
  brand_texts->addWidget(brand_place_);
  brand_row->addLayout(brand_texts, 1);
  close_ = new QToolButton;
  close_->setObjectName(QStringLiteral("sidebar-close"));
  close_->setIcon(icon(QStringLiteral("x"), theme::color(theme::kWhite), 16));
  close_->setToolTip(QStringLiteral("Fermer le menu"));
  close_->setAccessibleName(QStringLiteral("Fermer le menu"));
  close_->setCursor(Qt::PointingHandCursor);
  close_->hide();
  connect(close_, &QToolButton::clicked, this, &Sidebar::close_requested);
  brand_row->addWidget(close_, 0, Qt::AlignTop);
  layout->addWidget(brand);

  // Navigation.
  auto* scroll = nav_scroll_ = new QScrollArea;
  scroll->setObjectName(QStringLiteral("nav-scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);  // the items take the focus, never the frame around them
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("nav-list"));
  auto* nav = new QVBoxLayout(list);
  nav->setContentsMargins(0, 0, 0, 0);
  nav->setSpacing(2);
  QString last_section = QStringLiteral("\x01");
  for (const PageSpec& page : pages_.pages()) {
    // Compared with the previous page only, so a section's pages must follow each other in the
    // registry. A section that came back later would get a second title, and `sections_` would
    // keep just the last one.
    if (page.section != last_section) {
      last_section = page.section;
      if (!page.section.isEmpty()) {
        auto* title = new QLabel(page.section.toUpper());
        set_style_property(title, "kind", QStringLiteral("nav-section"));
        nav->addWidget(title);
        sections_.insert(page.section, title);
      }
    }
    // A single "&" in a button's text marks a mnemonic; doubled, it is drawn as is: "A && B" reads
    // "A & B".
    auto* button = new QPushButton(QString(page.title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setObjectName(QStringLiteral("nav-") + page.key);
    set_style_property(button, "kind", QStringLiteral("nav-item"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(18, 18));
    // The button draws its own icon and text; this layout only holds the arrow against the right
    // edge.
    auto* inner = new QHBoxLayout(button);
    inner->setContentsMargins(0, 0, 10, 0);
    inner->addStretch(1);
    auto* arrow = new QLabel;
    arrow->setPixmap(icon_pixmap(QStringLiteral("chevron-right"), theme::color(theme::kDeepRed), 16, 2.0));
    // Clicks on the arrow go through to the button beneath it.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->hide();
    inner->addWidget(arrow);
    const QString key = page.key;
    connect(button, &QPushButton::clicked, this, [this, key] { emit page_chosen(key); });
    // Brings the item's key presses and focus changes to eventFilter.
    button->installEventFilter(this);
    nav->addWidget(button);
    items_.insert(page.key, button);
    arrows_.insert(page.key, arrow);
  }
  nav->addStretch(1);
  scroll->setWidget(list);
  layout->addWidget(scroll, 1);

  // User block.
  auto* user = new QFrame;
  user->setObjectName(QStringLiteral("user-block"));
  auto* user_row = new QHBoxLayout(user);
  user_row->setContentsMargins(10, 10, 10, 10);
  user_row->setSpacing(10);
  avatar_ = new QLabel;
  avatar_->setObjectName(QStringLiteral("user-avatar"));
  avatar_->setFixedSize(38, 38);
  avatar_->setAlignment(Qt::AlignCenter);
  user_row->addWidget(avatar_);
  auto* user_texts = new QVBoxLayout;
  user_texts->setSpacing(0);
  user_name_ = new ElidedLabel;
  user_name_->setObjectName(QStringLiteral("user-name"));
  user_role_ = new QLabel;
  user_role_->setObjectName(QStringLiteral("user-role"));
  user_texts->addWidget(user_name_);
  user_texts->addWidget(user_role_);
  user_row->addLayout(user_texts, 1);
  logout_ = new QToolButton;
  logout_->setObjectName(QStringLiteral("logout-button"));
  logout_->setIcon(icon(QStringLiteral("log-out"), theme::color(theme::kWhite), 18));
  logout_->setIconSize(QSize(18, 18));
  logout_->setToolTip(QStringLiteral("Déconnexion"));
  logout_->setAccessibleName(QStringLiteral("Déconnexion"));
  logout_->setCursor(Qt::PointingHandCursor);
  connect(logout_, &QToolButton::clicked, this, &Sidebar::logout_requested);
  // A tool button takes the focus by Tab alone unless told otherwise; this lets a click give it
  // too.
  logout_->setFocusPolicy(Qt::StrongFocus);
  logout_->installEventFilter(this);
  user_row->addWidget(logout_);
  layout->addWidget(user);

  // Fills in the fallback texts. It has to stay last, since set_user runs refresh_items over the
  // buttons, arrows and titles made above.
  set_settings({});
  set_user({});
}

void Sidebar::set_settings(const foundation::SettingsMap& settings) {
  brand_name_->setText(foundation::setting_or(settings, QStringLiteral("app_name"), QStringLiteral("KORINDALA")));
  const QString fokontany = settings.value(QStringLiteral("fokontany"));
  // A missing setting and an empty one both give the general text.
  brand_place_->setText(fokontany.isEmpty() ? QStringLiteral("Gestion locale hors ligne")
                                            : QStringLiteral("Fokontany %1").arg(fokontany));
}

// The trimmed name serves for the initial and to tell whether there is a name at all: "  soa"
// gives "S", while the label keeps the name as it came. The fallbacks for name and role change
// only the texts.
void Sidebar::set_user(const foundation::SessionUser& user) {
  const QString name = user.full_name.trimmed();
  avatar_->setText(name.isEmpty() ? QStringLiteral("A") : name.left(1).toUpper());
  user_name_->set_full_text(name.isEmpty() ? QStringLiteral("Administrateur") : user.full_name);
  user_role_->setText(role_label(user.role.isEmpty() ? QStringLiteral("ADMIN") : user.role));
  // Worked out from the user as given, not from the role shown above, and set before
  // refresh_items, which filters on it.
  admin_ = is_admin(user);
  refresh_items();
}

// A key that matches no page leaves every item unmarked.
void Sidebar::set_current(const QString& key) {
  current_ = key;
  refresh_items();
}

void Sidebar::set_closable(bool closable) { close_->setVisible(closable); }

// Two passes over the registry: the first sets visibility and looks and notes which sections still
// have an item, the second numbers those sections for the tooltips.
void Sidebar::refresh_items() {
  QMap<QString, bool> section_has_item;
  for (const PageSpec& page : pages_.pages()) {
    QPushButton* button = items_.value(page.key);
    const bool shown = !page.admin_only || admin_;
    button->setVisible(shown);
    if (shown) section_has_item[page.section] = true;
    const bool current = page.key == current_;
    set_style_property(button, "current", current ? QStringLiteral("true") : QStringLiteral("false"));
    // The icon is drawn in a given colour, so it has to be made again when the item becomes
    // current or stops being so.
    button->setIcon(icon(page.icon, current ? theme::color(theme::kDeepRed) : theme::color(theme::kWhite), 18));
    arrows_.value(page.key)->setVisible(current);
  }
  // A section with no entry in the map reads as false, so its title disappears along with its last
  // visible item.
  for (auto it = sections_.begin(); it != sections_.end(); ++it) it.value()->setVisible(section_has_item.value(it.key()));
  // The shortcut of each item's section, where the mouse user sees it.
  QString last_section = QStringLiteral("\x01");
  int number = 0;
  for (const PageSpec& page : pages_.pages()) {
    QPushButton* button = items_.value(page.key);
    // Hidden pages are passed over before counting, as in section_starts. With sections X, Y
    // (admin only) and Z, an administrator reaches Z with Ctrl+3 and the others with Ctrl+2.
    if (page.admin_only && !admin_) continue;
    if (page.section != last_section) {
      last_section = page.section;
      ++number;
    }
    // Past the ninth section there is no Ctrl+digit shortcut, so the tooltip is the title alone.
    button->setToolTip(number <= 9 ? QStringLiteral("%1 — Ctrl+%2, puis ↑ ↓").arg(page.title).arg(number) : page.title);
  }
}

// Goes by `admin_` rather than by widget visibility, so the answer is the same while the sidebar
// is hidden.
std::vector<QPushButton*> Sidebar::shown_items() const {
  std::vector<QPushButton*> out;
  for (const PageSpec& page : pages_.pages())
    if (!page.admin_only || admin_) out.push_back(items_.value(page.key));
  return out;
}

std::vector<QPushButton*> Sidebar::section_starts() const {
  std::vector<QPushButton*> out;
  // A starting value unlike any usual title, so a first group with an empty section still counts
  // as section 1. Starting from an empty text would skip it and shift every number by one.
  QString last_section = QStringLiteral("\x01");
  for (const PageSpec& page : pages_.pages()) {
    if (page.admin_only && !admin_) continue;
    // Only the first shown page of each run is kept; if a section opens with an admin-only page,
    // the others start at its next item.
    if (page.section == last_section) continue;
    last_section = page.section;
    out.push_back(items_.value(page.key));
  }
  return out;
}

int Sidebar::section_count() const { return int(section_starts().size()); }

// `number` starts at 1. Outside the range nothing moves and the result is false, which is what
// Ctrl+9 gets with fewer than nine sections.
bool Sidebar::focus_section(int number) {
  const std::vector<QPushButton*> starts = section_starts();
  if (number < 1 || number > int(starts.size())) return false;
  starts[std::size_t(number - 1)]->setFocus(Qt::ShortcutFocusReason);
  return true;
}

void Sidebar::focus_current() {
  QPushButton* item = items_.value(current_);
  // Falls back to the first shown item when there is no current page yet, its key is unknown, or
  // its item is hidden from this user. isVisibleTo ignores whether the sidebar itself is showing.
  if (!item || !item->isVisibleTo(this)) {
    const std::vector<QPushButton*> items = shown_items();
    item = items.empty() ? nullptr : items.front();
  }
  if (item) item->setFocus(Qt::ShortcutFocusReason);
}

// Watches the navigation items and the logout button. Focus changes are only observed and passed
// on; Enter and the plain arrow, Home and End keys are handled here and consumed.
bool Sidebar::eventFilter(QObject* watched, QEvent* event) {
  // Brings an item reached by keyboard into the visible part of the list. The logout button lies
  // outside that scroll area.
  if (event->type() == QEvent::FocusIn && watched != logout_) nav_scroll_->ensureWidgetVisible(static_cast<QWidget*>(watched));
  if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button) return QFrame::eventFilter(watched, event);
  if (is_enter_key(key)) {
    button->click();
    return true;
  }
  // Enter is accepted before this test; arrows with a modifier go on to the normal handling,
  // including those of the numeric pad, which Qt marks with one.
  if (key->modifiers() != Qt::NoModifier) return QFrame::eventFilter(watched, event);
  if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up || key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
    // The logout button comes after the last item.
    std::vector<QAbstractButton*> ring;
    // Rebuilt at each key press, so it always matches the items the present user can see.
    for (QPushButton* item : shown_items()) ring.push_back(item);
    ring.push_back(logout_);
    const auto it = std::find(ring.begin(), ring.end(), button);
    // A button that is no longer among the shown items has no place to move from.
    if (it == ring.end()) return QFrame::eventFilter(watched, event);
    const int at = int(it - ring.begin());
    const int n = int(ring.size());
    int next = at;
    if (key->key() == Qt::Key_Down) next = (at + 1) % n;
    // Adding n first keeps the left side from going negative, as -1 % n would be -1 in C++. With
    // three items and logout, n is 4: Up from 0 gives 3, the logout button, and Down from 3 gives
    // 4 % 4 = 0, the first item.
    if (key->key() == Qt::Key_Up) next = (at + n - 1) % n;
    if (key->key() == Qt::Key_Home) next = 0;
    if (key->key() == Qt::Key_End) next = n - 1;
    ring[std::size_t(next)]->setFocus(Qt::TabFocusReason);
    // Consumed, because a Qt button moves the focus on arrow keys by itself and would do so a
    // second time.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace korindala::ui
