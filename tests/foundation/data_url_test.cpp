/*
 * Checks that data URLs are parsed alike for screen pictures and printed papers, and that
 * thumbnails are cut from the centre. A table of texts goes through parse_data_url and
 * data_url_bytes, then images drawn in memory are encoded by png_of and read back through the
 * picture functions.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "foundation/components/pictures.h"
#include "foundation/data_url.h"
#include "foundation/paper/pdf_image.h"
#include "support/widget_test.h"

namespace korindala::foundation {
namespace {

QByteArray png_of(const QImage& image) {
  // The buffer writes straight into this array, so it must be opened for writing before save and
  // the array must outlive it.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

struct UrlCase {
  const char* text;
  bool is_url;
  const char* media_type;
  const char* bytes;
};

// One reader for photos, logos and papers: what one accepts, the other does too.
TEST(DataUrlTest, OneReaderForEveryImage) {
  // The header is matched without regard to case and the media type comes back in lower case,
  // without parameters such as charset. Without ";base64" the data is percent-decoded. A text
  // lacking the "data:" prefix or the comma is no data URL and yields no bytes.
  for (const UrlCase& c : {UrlCase{"data:image/png;base64,SGVsbG8=", true, "image/png", "Hello"},
                           UrlCase{"DATA:Image/JPEG;BASE64,SGVsbG8=", true, "image/jpeg", "Hello"},
                           UrlCase{"data:text/plain;charset=utf-8;base64,SGVsbG8=", true, "text/plain", "Hello"},
                           UrlCase{"data:,Hello%20world", true, "", "Hello world"},
                           UrlCase{"data:image/svg+xml,%3Csvg%3E", true, "image/svg+xml", "<svg>"},
                           UrlCase{"image/png;base64,SGVsbG8=", false, "", ""},
                           UrlCase{"data:image/png;base64", false, "", ""},
                           UrlCase{"C:/logo.png", false, "", ""}}) {
    const std::optional<DataUrl> url = parse_data_url(QString::fromUtf8(c.text));
    ASSERT_EQ(url.has_value(), c.is_url) << c.text;
    EXPECT_EQ(data_url_bytes(QString::fromUtf8(c.text)), QByteArray(c.bytes)) << c.text;
    if (url) EXPECT_EQ(url->media_type, c.media_type) << c.text;
  }

  // The same upper-cased header is a picture for the screens and an image for the papers.
  testing::widget_app();
  QImage red(20, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  // Only the header is in upper case: Base64 data is case-sensitive and would decode to other
  // bytes.
  const QString url = "DATA:IMAGE/PNG;BASE64," + QString::fromLatin1(png_of(red).toBase64());
  EXPECT_EQ(ui::image_from_data_url(url).size(), QSize(20, 10));
  const std::optional<pdf::PdfImage> paper = pdf::image_from_data_url(url);
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->kind, pdf::ImageKind::Png);
}

TEST(DataUrlTest, ThumbnailIsASquareCutFromTheCentre) {
  testing::widget_app();
  // The centred square of a 300 x 100 image covers x from 100 to 199, exactly the part painted red
  // below; the rest stays blue.
  QImage wide(300, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) wide.setPixel(x, y, qRgb(255, 0, 0));
  const QImage t = ui::thumbnail_from_data_url("data:image/png;base64," + QString::fromLatin1(png_of(wide).toBase64()), 40);
  ASSERT_EQ(t.size(), QSize(40, 40));
  // At 40 pixels for 100, x = 2 and x = 37 come from about x = 105 and x = 192 of the source, both
  // red. Squeezing the whole width would put x = 2 near source x = 15, which is blue.
  EXPECT_EQ(QColor(t.pixel(2, 20)).red(), 255);
  EXPECT_EQ(QColor(t.pixel(37, 20)).red(), 255);
  // An empty text or one that is no data URL gives a null image, not an error.
  EXPECT_TRUE(ui::thumbnail_from_data_url("", 40).isNull());
  EXPECT_TRUE(ui::thumbnail_from_data_url("pas une url", 40).isNull());
}

}  // namespace
}  // namespace korindala::foundation
