#pragma once

#include <functional>

#include "census/photo_thumbnails.h"
#include "census/resident_store.h"
#include "foundation/components/register_page.h"

namespace korindala::census {

// "Population": the residents register with its search and filters, form, profile and
// departure; "Délivrer un document" hands the resident to `open_documents`.
class ResidentsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  // The table's columns, in order.
  enum Column { Resident, AgeSex, Household, Relation, Cin, Profession, Status };
  using OpenDocuments = std::function<void(const foundation::Row& resident)>;

  ResidentsScreen(const foundation::SessionUser& user, OpenDocuments open_documents, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  // The form of resident `id` (whatever the filters show), for a paper whose fields would print
  // empty; once it closes, saved or not, the resident goes back to the documents screen.
  void complete_for_paper(qint64 id);
  void open_profile(int index);
  void record_departure(int index);

  const ResidentStore& store() const { return store_; }
  ResidentStore& store() { return store_; }
  PhotoThumbnails& thumbnails() { return thumbnails_; }
  ui::SelectInput* sex_filter() const { return sex_; }
  ui::SelectInput* status_filter() const { return status_; }

 private:
  bool listed(int index) const { return index >= 0 && index < store_.size(); }
  void open_form(const FormValues& values, qint64 id, const QString& code);
  void hand_over(qint64 id);

  OpenDocuments open_documents_;
  ResidentStore store_;
  ResidentFilter filter_;
  PhotoThumbnails thumbnails_;
  ui::SelectInput* sex_;
  ui::SelectInput* status_;
};

}  // namespace korindala::census
