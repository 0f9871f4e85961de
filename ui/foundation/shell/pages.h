#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace korindala::ui {

class ShellServices;

// Builds a screen afresh each time it is selected; the shell owns the widget.
using PageFactory = std::function<QWidget*(ShellServices& shell)>;

// One navigation item and the screen behind it.
struct PageSpec {
  QString key;      // screen id: "dashboard", "households"…
  QString title;    // the item's label
  QString icon;     // icon name (icons.txt)
  QString section;  // section title, '' for the untitled first group
  bool admin_only = false;
  PageFactory factory;  // unset: a card saying the screen is coming
};

// The navigation in order; screens plug their factory in under their key.
class PageRegistry {
 public:
  // The sixteen screens of the application, in navigation order, without their screens.
  static PageRegistry standard();

  // Sets the factory of an existing key; false when the key is unknown.
  bool set_factory(const QString& key, PageFactory factory);
  const std::vector<PageSpec>& pages() const { return pages_; }
  const PageSpec* find(const QString& key) const;
  // The spec shown for `key`: unknown ids show the dashboard.
  const PageSpec& resolve(const QString& key) const;

  void add(PageSpec spec);

 private:
  std::vector<PageSpec> pages_;
};

}  // namespace korindala::ui
