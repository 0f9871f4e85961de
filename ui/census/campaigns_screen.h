#pragma once

#include "census/campaign_store.h"
#include "foundation/components/register_page.h"

namespace korindala::census {

// "Campagnes de recensement": the field operations that update the register, with the
// households and residents recorded during each one's period; opened, edited and closed,
// never deleted. There is nothing to search.
class CampaignsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  // The table's columns, in order.
  enum Column { Campaign, Period, Enumerator, HouseholdsAdded, ResidentsAdded, Status };

  explicit CampaignsScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  void close_campaign(int index);

  const CampaignStore& store() const { return store_; }

 private:
  void open_form(const foundation::Row& row);

  CampaignStore store_;
};

}  // namespace korindala::census
