#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "dashboard/dashboard_store.h"
#include "foundation/components/page.h"
#include "foundation/settings.h"

namespace korindala::ui {
class Button;
class DataTable;
class InlineLoader;
class MessageBox;
class StatCard;
}  // namespace korindala::ui

namespace korindala::dashboard {

using ui::Button;
using ui::DataTable;
using ui::InlineLoader;
using ui::MessageBox;
using ui::StatCard;

// The screen shown after login: the main figures, the eight newest documents and four
// shortcuts. It only reads, once each time it opens: the loader stands in for the whole
// screen until every figure is there, or the page header and an error card with the failure's
// text when any read failed.
class DashboardScreen : public ui::Page {
  Q_OBJECT
 public:
  using SetPage = std::function<void(const QString& key)>;

  // Loads on the next turn of the event loop, so that the loader shows first.
  DashboardScreen(const foundation::SettingsMap& settings, SetPage set_page, QWidget* parent = nullptr);

  // Reads the figures now and shows them, or the failure.
  void reload();

  bool loading() const;
  // The stat card of a figure, the recent documents and a quick action (households, residents,
  // documents, aid).
  StatCard* card(Figure figure) const { return cards_[std::size_t(figure)]; }
  DataTable* recent_table() const { return recent_; }
  Button* quick_action(const QString& key) const;
  MessageBox* error_card() const { return error_; }
  InlineLoader* loader() const { return loader_; }

 private:
  QWidget* build_body();
  QWidget* build_recent();
  QWidget* build_actions();
  void show_data();

  QString currency_;
  SetPage set_page_;
  DashboardData data_;
  InlineLoader* loader_;
  MessageBox* error_;
  QWidget* body_;
  std::array<StatCard*, kFigureCount> cards_{};
  std::vector<Button*> actions_;
  DataTable* recent_ = nullptr;
};

}  // namespace korindala::dashboard
