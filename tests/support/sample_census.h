#pragma once

#include <QByteArray>
#include <QString>

#include "support/sample_data.h"

namespace korindala::testing {

// The ids of the small census, for tests that need one record in particular.
struct SmallCensus {
  // Households (codes MEN-2026-000n unless the builder made others before).
  qint64 main_household = 0;        // Ambohitsoa Nord: a head, spouse, children, one departed
  qint64 vulnerable_household = 0;  // Ambohitsoa Sud: vulnerable farmers, one deceased member
  qint64 two_heads_household = 0;   // Ivato Ambony: two active members marked head
  qint64 empty_household = 0;       // Mahazo: its only member has left
  qint64 archived_household = 0;    // Anosy: archived, one member still active
  qint64 elder_household = 0;       // Ambohitsoa Nord: one elderly head alone

  qint64 head = 0;           // head of the main household, with a photo
  qint64 minor = 0;          // 17 today: turns 18 tomorrow
  qint64 adult = 0;          // 18 today
  qint64 departed = 0;       // PARTI, still linked to the main household
  qint64 sixty = 0;          // head of the vulnerable household, 60 today, with a photo
  qint64 deceased = 0;       // DECEDE
  qint64 no_birth_date = 0;  // grandchild whose birth date is unknown
  qint64 first_head = 0;     // the two heads of Ivato: "ANDRIAMASY Rivo" …
  qint64 second_head = 0;    // … and "RABE Naina", which sorts last
  qint64 archived_member = 0;
  qint64 elder = 0;          // 61 today, with a photo
};

// A few households with varied housing, heads, departed and deceased members, residents with
// and without photos, birth dates around the 18 and 60 boundaries (relative to today).
SmallCensus add_small_census(SampleData& data);

// The size of the large fokontany.
struct LargeCensusSize {
  int households = 6000;
  int residents = 30000;
  int photos = 3000;  // every (residents / photos)-th resident has a JPEG photo of about 40 KB
};

// Fills the current (empty, seeded) database with the large fokontany, in batches.
void add_large_census(const LargeCensusSize& size = {});

// A portrait-like JPEG of about `target_bytes`, different for each `seed`.
QByteArray sample_photo_jpeg(int seed, int target_bytes = 40'000);
QString sample_photo_data_url(int seed, int target_bytes = 40'000);

}  // namespace korindala::testing
