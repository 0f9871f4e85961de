#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "census/photo_thumbnails.h"
#include "census/resident_store.h"
#include "foundation/components/modal.h"
#include "foundation/session_user.h"

class QGridLayout;

namespace korindala::ui {
class Badge;
class Button;
class DataTable;
class MessageBox;
class SearchBox;
class SelectInput;
enum class WidthClass;
}  // namespace korindala::ui

namespace korindala::census {

// "Population": the residents register with its search and filters, form, profile and
// departure; "Délivrer un document" hands the resident to `open_documents`.
class ResidentsScreen : public QWidget {
  Q_OBJECT
 public:
  using OpenDocuments = std::function<void(const foundation::Row& resident)>;

  ResidentsScreen(const foundation::SessionUser& user, OpenDocuments open_documents, QWidget* parent = nullptr);

  void reload();
  void open_new();
  void open_edit(int index);
  void open_profile(int index);
  void record_departure(int index);

  const ResidentStore& store() const { return store_; }
  ResidentStore& store() { return store_; }
  PhotoThumbnails& thumbnails() { return thumbnails_; }
  ui::DataTable* table() const { return table_; }
  ui::SearchBox* search_box() const { return search_; }
  ui::SelectInput* sex_filter() const { return sex_; }
  ui::SelectInput* status_filter() const { return status_; }
  ui::Badge* count_badge() const { return count_; }
  ui::Button* new_button() const { return new_button_; }
  ui::MessageBox* error_box() const { return error_; }
  ui::Modal* dialog() const { return dialog_; }

 private:
  void apply_filters();
  void refresh_count();
  void show_dialog(ui::Modal* dialog);
  void show_error(const QString& text);
  void arrange_toolbar(ui::WidthClass width);

  foundation::SessionUser user_;
  bool can_write_;
  OpenDocuments open_documents_;
  ResidentStore store_;
  ResidentFilter filter_;
  PhotoThumbnails thumbnails_;
  ui::Button* new_button_ = nullptr;
  QGridLayout* toolbar_;
  ui::SearchBox* search_;
  ui::SelectInput* sex_;
  ui::SelectInput* status_;
  ui::Badge* count_;
  ui::MessageBox* error_;
  ui::DataTable* table_;
  QPointer<ui::Modal> dialog_;
};

}  // namespace korindala::census
