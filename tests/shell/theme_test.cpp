/*
 * Checks the look by measurement: palette colours by their contrast ratio, stat figures by the
 * colour their label ends up with, the stylesheets by a pixel grabbed from Qt's file dialog, and a
 * card by its geometry and its shadow's. Palette names go through named() to contrast(), which
 * rests on luminance(). The dialog test swaps the stylesheet of the whole application, so it has
 * to put the full one back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/components/card.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted, with green
// counting most. It runs from 0 for black to 1 for white.
double luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Black and
// white give (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor named(std::string_view name) {
  for (const theme::NamedColor& c : theme::palette())
    if (c.name == name) return QColor(QLatin1StringView(c.hex.data(), qsizetype(c.hex.size())));
  // The caller goes on after this, so an unknown name fails the test even if the invalid colour,
  // which measures as black, passes the contrast check.
  ADD_FAILURE() << "no colour " << name;
  return {};
}

struct Pair {
  const char* text;
  const char* background;
  double minimum;
};

TEST(Theme, TextAndFieldBordersStandOutFromTheirBackgrounds) {
  const Pair pairs[] = {
      {"ink", "white", 4.5},           {"muted", "white", 4.5},          {"muted", "row_alternate", 4.5},
      {"muted", "row_hover", 4.5},     {"muted", "paper", 4.5},          {"muted", "cream", 4.5},
      {"red", "white", 4.5},           {"red", "error_fill", 4.5},       {"warning_text", "warning_fill", 4.5},
      {"danger_text", "danger_fill", 4.5}, {"success_text", "success_fill", 4.5},
      {"badge_success_text", "badge_success_fill", 4.5},
      {"field_border", "white", 3.0},  {"field_border", "paper", 3.0},   {"focus_ring", "white", 3.0},
  };
  for (const Pair& p : pairs)
    EXPECT_GE(contrast(named(p.text), named(p.background)), p.minimum) << p.text << " on " << p.background;
  for (const QString& tone : theme::badge_tones()) {
    const theme::ToneColors c = theme::badge_tone(tone);
    EXPECT_GE(contrast(QColor(c.text), QColor(c.fill)), 4.5) << tone.toStdString();
  }
  // The focus ring must not look like an error.
  EXPECT_NE(named("focus_ring"), named("red"));
}

TEST(Theme, StatFiguresAreReadableWhileTheToneStaysOnTheBorder) {
  testing::TestWindow w;
  for (const QString& tone : theme::stat_tones()) {
    auto* card = new StatCard(QStringLiteral("Population"), QStringLiteral("1 234"), QStringLiteral("users"), tone);
    w.add(card);
    QLabel* value = nullptr;
    for (QLabel* l : card->findChildren<QLabel*>())
      if (l->text() == u"1 234") value = l;
    ASSERT_NE(value, nullptr);
    // Stylesheet colours reach the label's palette when it is polished; read earlier, the palette
    // could still hold the default.
    value->ensurePolished();
    const QColor shown = value->palette().color(value->foregroundRole());
    EXPECT_EQ(shown, QColor(theme::stat_text_color(tone))) << tone.toStdString();
    EXPECT_GE(contrast(shown, Qt::white), 4.5) << tone.toStdString();
  }
  EXPECT_EQ(QString::fromLatin1(theme::stat_tone_color(u"yellow")), QString::fromLatin1(theme::kDarkYellow));
}

// The application's window carries the whole stylesheet; outside it only the rules of the kit's
// own widgets apply, so Qt's file dialog keeps its own look (its side bar, a QFrame named
// "sidebar" like ours, turned red under the whole stylesheet).
TEST(Theme, QtStandardDialogsKeepTheirOwnLook) {
  testing::widget_app();
  const QString sheet = themed_stylesheet();
  const QString kit = kit_only_stylesheet(sheet);
  EXPECT_TRUE(kit.contains(QStringLiteral("QToolTip")));
  EXPECT_TRUE(kit.contains(QStringLiteral("QListView[kind=\"choice-list\"]")));  // a list that pops up
  EXPECT_FALSE(kit.contains(QStringLiteral("QFrame#sidebar {")));
  EXPECT_FALSE(kit.contains(QStringLiteral("QLineEdit,")));

  const auto side_bar_colour = [](const QString& app_sheet) {
    qApp->setStyleSheet(app_sheet);
    QFileDialog dialog(nullptr, QStringLiteral("Enregistrer"));
    // Qt's own widgets must build the dialog: a native one has no "sidebar" child to grab.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(800, 500);
    dialog.show();
    QWidget* side = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    if (!side) return QColor();
    const QImage image = side->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() - 6);
  };
  const QColor under_whole = side_bar_colour(sheet);
  const QColor under_kit = side_bar_colour(kit);
  // Put back before the assertions, as a failing ASSERT_TRUE leaves the test at once.
  qApp->setStyleSheet(sheet);
  ASSERT_TRUE(under_whole.isValid() && under_kit.isValid());
  // Red minus green is 0 for a pure grey. This is the control: if the whole sheet no longer
  // reddened the side bar, the check on the kit's sheet would prove nothing.
  EXPECT_GT(under_whole.red() - under_whole.green(), 60) << "the fault this guards against shows";
  EXPECT_LT(std::abs(under_kit.red() - under_kit.green()), 30) << under_kit.name().toStdString();
}

TEST(Card, FaceFillsItsPlaceSoEdgesLineUpAndTheShadowLiesOutside) {
  testing::TestWindow w;
  auto* banner = new QLabel(QStringLiteral("Bandeau"));
  auto* card = new Card;
  w.add(banner);
  w.add(card);
  QCoreApplication::processEvents();
  EXPECT_EQ(card->geometry().left(), banner->geometry().left());
  EXPECT_EQ(card->body()->contentsMargins(), QMargins(20, 20, 20, 20));
  auto* shadow = card->parentWidget()->findChild<QWidget*>(QStringLiteral("card-shadow"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_TRUE(shadow->geometry().contains(card->geometry()));
  // Containing the card without being equal to it means the shadow reaches past at least one edge.
  EXPECT_NE(shadow->geometry(), card->geometry());
  const QObjectList& order = card->parentWidget()->children();
  EXPECT_LT(order.indexOf(shadow), order.indexOf(card));  // painted first, under the card
  // The shadow is a sibling of the card, so Qt does not hide it along with the card; it has to
  // follow by other means.
  card->hide();
  EXPECT_FALSE(shadow->isVisible());
}

}  // namespace
}  // namespace korindala::ui
