#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "documents/document_preview.h"
#include "documents_fixture.h"
#include "support/pdf_tools.h"

namespace korindala::documents {
namespace {

using testing::DocumentsTest;

class PreviewTest : public DocumentsTest {};

// The preview is the paper issuing would produce, numbered "APERÇU", drawn by the paint canvas.
TEST_F(PreviewTest, FirstPageOfThePaperIssuingWouldProduce) {
  IssueRequest r = request("RESIDENCE", head_);
  const Preview preview = render_preview(r, foundation::load_settings(), 480);
  ASSERT_TRUE(preview.error.isEmpty()) << preview.error.toStdString();
  EXPECT_EQ(preview.page_count, 1);
  EXPECT_EQ(preview.first_page.width(), 480);
  EXPECT_NEAR(preview.first_page.height(), 480 * 297.0 / 210.0, 1.0);
  // Ink on the page, white around it.
  EXPECT_EQ(preview.first_page.pixelColor(2, 2), QColor(Qt::white));
  bool ink = false;
  for (int y = 0; y < preview.first_page.height() && !ink; y += 3)
    for (int x = 0; x < preview.first_page.width() && !ink; x += 3)
      ink = qGray(preview.first_page.pixel(x, y)) < 100;
  EXPECT_TRUE(ink);

  // Every page of a longer paper, for the large preview.
  r.extras.insert("NOUVELLE_ADRESSE", QString("Une ligne\n").repeated(60));
  r.tmpl = tmpl("DEMENAGEMENT");
  const Preview longer = render_preview(r, foundation::load_settings(), 300);
  ASSERT_GE(longer.page_count, 2);
  EXPECT_EQ(longer.paper.page_count(), longer.page_count);
  EXPECT_EQ(longer.first_page.width(), 300);

  KORINDALA_NEEDS_PDF_TOOLS();
  const QString text = testing::pdf_text(preview.paper);
  EXPECT_TRUE(text.contains("N° APERÇU"));
  EXPECT_TRUE(text.contains("RAKOTO Jean"));
}

// Keystrokes closer than the delay give one preview, of the last state.
TEST_F(PreviewTest, RendererCoalescesAndDeliversTheLatestState) {
  PreviewRenderer renderer;
  renderer.set_delay(40);
  QSignalSpy spy(&renderer, &PreviewRenderer::ready);
  IssueRequest r = request("DEMENAGEMENT", head_);
  for (const char* typed : {"L", "Lo", "Lot", "Lot 9"}) {
    r.extras.insert("NOUVELLE_ADRESSE", typed);
    renderer.request(r, foundation::load_settings(), 200);
  }
  ASSERT_TRUE(spy.wait(5000));
  QTest::qWait(150);
  ASSERT_EQ(spy.count(), 1);
  const Preview preview = spy.at(0).at(0).value<Preview>();
  EXPECT_TRUE(renderer.idle());

  // A cleared form delivers nothing.
  renderer.request(r, foundation::load_settings(), 200);
  renderer.clear();
  EXPECT_FALSE(spy.wait(200));

  KORINDALA_NEEDS_PDF_TOOLS();
  EXPECT_TRUE(testing::pdf_text(preview.paper).contains("Lot 9"));
}

}  // namespace
}  // namespace korindala::documents
