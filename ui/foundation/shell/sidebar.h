#pragma once

#include <QFrame>
#include <QMap>
#include <QString>
#include <vector>

#include "foundation/session_user.h"
#include "foundation/settings.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace korindala::ui {

class ElidedLabel;
class PageRegistry;

// The navigation column: brand block, sections of items (admin-only items and emptied
// sections hidden), the current item highlighted with an arrow, and the user block with the
// logout button.
class Sidebar : public QFrame {
  Q_OBJECT
 public:
  explicit Sidebar(const PageRegistry& pages, QWidget* parent = nullptr);

  void set_settings(const foundation::SettingsMap& settings);
  void set_user(const foundation::SessionUser& user);
  void set_current(const QString& key);
  // The close button of the brand block, shown while the sidebar slides over the content.
  void set_closable(bool closable);

  QPushButton* item(const QString& key) const { return items_.value(key); }
  QLabel* section(const QString& title) const { return sections_.value(title); }
  QToolButton* logout_button() const { return logout_; }
  QString current() const { return current_; }

  // The keyboard's way in: the first shown item of section `number` (1 is the untitled first
  // group), or the current item. False when there is no such section.
  bool focus_section(int number);
  void focus_current();
  // How many sections have a shown item.
  int section_count() const;

 signals:
  void page_chosen(const QString& key);
  void logout_requested();
  void close_requested();

 protected:
  // Up and Down move between the items, Enter opens the focused one.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh_items();
  // The shown items in order, and for each shown section its first item.
  std::vector<QPushButton*> shown_items() const;
  std::vector<QPushButton*> section_starts() const;

  const PageRegistry& pages_;
  QMap<QString, QPushButton*> items_;
  QMap<QString, QLabel*> sections_;
  QMap<QString, QLabel*> arrows_;
  QString current_;
  bool admin_ = false;
  QLabel* brand_name_;
  QLabel* brand_place_;
  QToolButton* close_;
  QLabel* avatar_;
  ElidedLabel* user_name_;
  QLabel* user_role_;
  QToolButton* logout_;
  QScrollArea* nav_scroll_;
};

}  // namespace korindala::ui
