/*
 * Checks that photo thumbnails are read and decoded once, that the least recently used go first
 * when the cache is full, and that a failed read is tried again.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "census/photo_thumbnails.h"
#include "census_fixture.h"

namespace korindala::census {
namespace {

TEST(PhotoThumbnailsTest, DecodesOnceKeepsAtMostCapacity) {
  testing::widget_app();
  const QString photo = testing::sample_photo_data_url(7, 6'000);
  QMap<qint64, int> reads;
  // Counts the reads for each id, and gives id 99 data that cannot be decoded as a picture.
  PhotoThumbnails thumbs(3, 68, [&](qint64 id) {
    ++reads[id];
    return id == 99 ? QStringLiteral("data:image/jpeg;base64,AAAA") : photo;
  });

  const QPixmap first = thumbs.thumbnail(1);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(68, 68));
  thumbs.thumbnail(1);
  EXPECT_EQ(reads[1], 1);

  // With room for three, asking for 2 to 5 after 1 leaves 3, 4 and 5.
  for (qint64 id = 2; id <= 5; ++id) thumbs.thumbnail(id);
  EXPECT_EQ(thumbs.cached(), 3);
  EXPECT_FALSE(thumbs.contains(1));  // least recently used went first
  EXPECT_TRUE(thumbs.contains(5));

  // A photo that does not decode is remembered, not read at every paint.
  EXPECT_TRUE(thumbs.thumbnail(99).isNull());
  EXPECT_TRUE(thumbs.thumbnail(99).isNull());
  EXPECT_EQ(reads[99], 1);
}

TEST(PhotoThumbnailsTest, FailedReadIsRetriedLater) {
  testing::widget_app();
  int calls = 0;
  PhotoThumbnails thumbs(4, 68, [&](qint64) -> QString {
    if (++calls == 1) throw foundation::CoreError(QStringLiteral("base occupée"));
    return testing::sample_photo_data_url(3, 5'000);
  });
  // The reader's exception is caught and gives an empty picture. Unlike a photo that does not
  // decode, it is not remembered, so the next call reads again.
  EXPECT_TRUE(thumbs.thumbnail(1).isNull());
  EXPECT_FALSE(thumbs.thumbnail(1).isNull());
}

}  // namespace
}  // namespace korindala::census
