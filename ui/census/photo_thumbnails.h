#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>
#include <functional>

namespace korindala::census {

// Round-list thumbnails of residents' photos, read one at a time for the rows being drawn and
// kept in a bounded cache (the least recently used go first). A photo that cannot be decoded
// is remembered as a null pixmap so it is not read again.
class PhotoThumbnails {
 public:
  // Gives a resident's photo as its data URL ('' when none).
  using Loader = std::function<QString(qint64 resident_id)>;

  // Without a loader the photo is read with "SELECT photo FROM residents WHERE id=?".
  explicit PhotoThumbnails(int capacity = 240, int pixel_size = 68, Loader loader = {});

  QPixmap thumbnail(qint64 resident_id);
  bool contains(qint64 resident_id) const { return cache_.contains(resident_id); }
  int cached() const { return int(cache_.count()); }
  int capacity() const { return int(cache_.maxCost()); }
  // How many photos were read so far.
  int loads() const { return loads_; }
  // Forget everything (after a save changed a photo).
  void clear() { cache_.clear(); }

 private:
  QCache<qint64, QPixmap> cache_;
  int size_;
  Loader loader_;
  int loads_ = 0;
};

// The one full photo of a resident, read when a profile or form opens. Throws CoreError.
QString read_resident_photo(qint64 resident_id);

}  // namespace korindala::census
