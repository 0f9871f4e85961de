/*
 * Serves thumbnails as rows are painted: a hit is returned at once, a miss goes through the
 * loader, is scaled and stored, and a failed read stores nothing.
 */
#include "census/photo_thumbnails.h"

#include "foundation/components/pictures.h"
#include "foundation/core_client.h"

namespace korindala::census {

PhotoThumbnails::PhotoThumbnails(int capacity, int pixel_size, Loader loader)
    : cache_(qMax(1, capacity)), size_(pixel_size), loader_(std::move(loader)) {
  if (!loader_) loader_ = [](qint64 id) { return read_resident_photo(id); };
}

QPixmap PhotoThumbnails::thumbnail(qint64 resident_id) {
  if (const QPixmap* hit = cache_.object(resident_id)) return *hit;
  // Counted before the read, so failed reads count too.
  ++loads_;
  QString photo;
  try {
    photo = loader_(resident_id);
  } catch (const foundation::CoreError&) {
    return {};  // the letter avatar this time; tried again at the next paint
  }
  const QPixmap pixmap = QPixmap::fromImage(ui::thumbnail_from_data_url(photo, size_));
  // The cache owns this copy and may delete it at a later insert, so the caller gets the local
  // pixmap.
  cache_.insert(resident_id, new QPixmap(pixmap), 1);
  return pixmap;
}

QString read_resident_photo(qint64 resident_id) {
  return foundation::CoreClient()
      .query_rows("SELECT photo FROM residents WHERE id=?", {resident_id})
      .first()
      .text("photo");
}

}  // namespace korindala::census
