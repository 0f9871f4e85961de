/*
 * Paints white rounded cards, each with a shadow that is a separate widget under the same parent.
 * The card's event() watches for moves, resizes, visibility, parent and stacking changes and calls
 * place_shadow(), which creates the shadow when needed and brings it back into line. The padding
 * and the accent band share the layout's top margin, so both setters go through set_padding(). The
 * stat card fills the same body with an icon, a label, a value and a hint.
 */
#include "foundation/components/card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {
namespace {

// How far the shadow reaches beyond the card's face.
constexpr int kShadowSide = 6;
constexpr int kShadowTop = 2;
constexpr int kShadowBottom = 10;

}  // namespace

// The soft shadow of one card: a sibling stacked just under it, following its geometry. Mouse
// events pass through it.
class CardShadow : public QWidget {
 public:
  explicit CardShadow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("card-shadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Takes off the margins that place_shadow() added around the card, so this rectangle matches
    // the card's own face. Both places must use the same constants.
    const QRectF face = QRectF(rect()).adjusted(kShadowSide, kShadowTop, -kShadowSide, -kShadowBottom);
    const qreal r = theme::kCardRadius;
    // A few widening translucent layers below the face.
    p.setPen(Qt::NoPen);
    // The layers overlap, so the shadow is densest near the face and fades outwards: growth runs
    // from 0 to 4.5 px while alpha falls from 7 to 2.
    for (int i = 0; i < 6; ++i) {
      const qreal grow = i * 0.9;
      p.setBrush(QColor(111, 10, 14, 7 - i));
      p.drawRoundedRect(face.adjusted(-grow, -grow + 2 + i * 0.6, grow, grow + 3 + i * 0.6), r + grow, r + grow);
    }
  }
};

Card::Card(QWidget* parent) : QFrame(parent) {
  set_style_property(this, "kind", QStringLiteral("card"));
  body_ = new QVBoxLayout(this);
  set_padding(20);
  if (parentWidget()) place_shadow();
}

// The shadow belongs to the parent widget, not to the card, so it would outlive the card without
// this. The QPointer is null if the parent has already deleted it.
Card::~Card() { delete shadow_.data(); }

void Card::set_padding(int padding) {
  padding_ = padding;
  // The band takes its room from the top margin: padding 18 with a 5 px band gives 23 at the top
  // and 18 elsewhere.
  body_->setContentsMargins(padding, padding + accent_thickness_, padding, padding);
  // Spacing goes back to 12 on every call, also through set_accent(), so a caller wanting another
  // value must set it afterwards.
  body_->setSpacing(12);
}

void Card::set_accent(const QColor& color, int thickness) {
  accent_ = color;
  accent_thickness_ = color.isValid() ? thickness : 0;
  set_padding(padding_);
  update();
}

void Card::set_border(const QColor& color) {
  border_ = color;
  update();
}

bool Card::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
      place_shadow();
      break;
    default:
      break;
  }
  return QFrame::event(event);
}

void Card::place_shadow() {
  QWidget* parent = parentWidget();
  // A top-level card has no sibling to carry the shadow; one left from an earlier parent is only
  // hidden, ready for reuse.
  if (!parent || isWindow()) {
    if (shadow_) shadow_->hide();
    return;
  }
  if (!shadow_) shadow_ = new CardShadow(parent);
  // Comes before the geometry and visibility calls, because setParent() hides a widget and moves
  // it to the parent's origin.
  if (shadow_->parentWidget() != parent) shadow_->setParent(parent);
  shadow_->setGeometry(geometry().adjusted(-kShadowSide, -kShadowTop, kShadowSide, kShadowBottom));
  // isVisibleTo() ignores whether the parent itself is on screen yet, so the shadow is ready when
  // the parent gets shown.
  shadow_->setVisible(isVisibleTo(parent));
  // Stacking under the card sends a ZOrderChange back to it; only restack when out of place.
  const QObjectList& siblings = parent->children();
  // The children list runs from bottom to top, so the right place is the index just before the
  // card's.
  if (siblings.indexOf(shadow_.data()) != siblings.indexOf(this) - 1) shadow_->stackUnder(this);
}

void Card::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect());
  const qreal r = theme::kCardRadius;
  QPainterPath path;
  path.addRoundedRect(face, r, r);
  p.fillPath(path, theme::color(theme::kWhite));
  if (accent_thickness_ > 0) {
    p.save();
    // Clipping makes the band follow the rounded corners; restore() lifts the clip before the
    // border is drawn.
    p.setClipPath(path);
    p.fillRect(QRectF(face.left(), face.top(), face.width(), accent_thickness_), accent_);
    p.restore();
  }
  p.setPen(QPen(border_, 1));
  p.setBrush(Qt::NoBrush);
  // The half pixel inset centres the 1 px pen on whole pixels, keeping the line sharp and inside
  // the widget.
  p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

StatCard::StatCard(const QString& label, const QString& value, const QString& icon_name,
                   const QString& tone, const QString& hint, QWidget* parent)
    : Card(parent), tone_(tone.isEmpty() ? QStringLiteral("red") : tone) {
  // Null for a tone without a colour of its own; the band then uses the line colour and the icon
  // the muted one.
  const char* accent = theme::stat_tone_color(tone_);
  set_accent(accent ? theme::color(accent) : theme::color(theme::kLine), theme::kStatTopBorder);
  set_padding(18);
  // Must follow set_accent() and set_padding(), which both reset the spacing to 12.
  body()->setSpacing(6);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* icon_box = new QLabel;
  set_style_property(icon_box, "kind", QStringLiteral("stat-icon"));
  icon_box->setFixedSize(42, 42);
  icon_box->setAlignment(Qt::AlignCenter);
  icon_box->setPixmap(icon_pixmap(icon_name, accent ? theme::color(accent) : theme::color(theme::kMuted), 22, 2.0));
  auto* label_widget = new QLabel(foundation::french_spacing(label.toUpper()));
  label_widget->setWordWrap(true);
  set_style_property(label_widget, "kind", QStringLiteral("stat-label"));
  top->addWidget(icon_box);
  top->addWidget(label_widget, 1);
  body()->addLayout(top);

  value_ = new QLabel(value);
  set_style_property(value_, "kind", QStringLiteral("stat-value"));
  set_style_property(value_, "tone", tone_);
  value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body()->addWidget(value_);
  hint_ = new QLabel(foundation::french_spacing(hint));
  hint_->setWordWrap(true);
  set_style_property(hint_, "kind", QStringLiteral("stat-hint"));
  hint_->setVisible(!hint.isEmpty());
  body()->addWidget(hint_);
  // Takes up spare height, so the content stays at the top when a layout makes the card taller.
  body()->addStretch(1);
}

void StatCard::set_value(const QString& value) { value_->setText(value); }

void StatCard::set_hint(const QString& hint) {
  hint_->setText(foundation::french_spacing(hint));
  // A hidden label takes no room in the layout, so an empty hint leaves no gap.
  hint_->setVisible(!hint.isEmpty());
}

QString StatCard::value() const { return value_->text(); }

}  // namespace korindala::ui
