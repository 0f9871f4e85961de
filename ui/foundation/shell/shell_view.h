#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

namespace korindala::ui {

class PageRegistry;
class ShellServices;
class SetupBanner;
class Sidebar;
class TopStrip;
enum class WidthClass;

// The frame of every screen: sidebar, top strip, then in the content area the reminder
// banner, the setup banner, the backup reminder and the current screen. Up to 980 px the sidebar slides over the
// content from a red menu button, above a dark overlay.
class ShellView : public QWidget {
  Q_OBJECT
 public:
  ShellView(ShellServices& services, const PageRegistry& pages, QWidget* parent = nullptr);

  // Settings or user changed: sidebar, top strip and setup banner follow.
  void refresh_identity();
  // Builds the screen of `key` afresh (unknown ids show the dashboard).
  void show_page(const QString& key);
  QString current_page() const { return current_; }
  QWidget* page_widget() const { return page_; }
  // The agenda's banner for the due reminder; nullptr removes it.
  void set_reminder_banner(QWidget* banner);
  QWidget* reminder_banner() const { return reminder_banner_; }
  // SQLite's report of damage found after start-up; '' removes the red banner.
  void set_integrity_problem(const QString& report);
  QWidget* integrity_banner() const { return integrity_banner_; }
  // The reminder of an old (or missing) backup, under the other banners, for users who may
  // write; read again each time a screen is shown. Null when not shown.
  void refresh_backup_reminder();
  QWidget* backup_reminder() const { return backup_reminder_; }

  Sidebar* sidebar() const { return sidebar_; }
  TopStrip* top_strip() const { return top_strip_; }
  SetupBanner* setup_banner() const { return setup_banner_; }
  bool sidebar_slides() const { return slides_; }
  bool sidebar_open() const;
  void open_sidebar();
  void close_sidebar();
  // The keyboard: puts the focus on the screen's first control; clicks the visible
  // "Imprimer…" button of the open dialog or screen (Ctrl+P). False when there is none.
  bool focus_page();
  bool press_print();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void install_shortcuts();
  void drop_banner(QWidget* banner);
  void apply_width(WidthClass width);
  void place_floating_sidebar();

  ShellServices& services_;
  const PageRegistry& pages_;
  QHBoxLayout* root_;
  Sidebar* sidebar_;
  QWidget* overlay_;
  TopStrip* top_strip_;
  QScrollArea* scroll_;
  QVBoxLayout* content_;
  QVBoxLayout* banner_slot_;
  SetupBanner* setup_banner_;
  QPointer<QWidget> reminder_banner_;
  QPointer<QWidget> integrity_banner_;
  QPointer<QWidget> backup_reminder_;
  QPointer<QWidget> page_;
  QString current_;
  bool slides_ = false;
  QPropertyAnimation* slide_ = nullptr;
};

}  // namespace korindala::ui
