/*
 * Tells the user about outcomes, waiting and emptiness: a toned message box, a message line built
 * on it, a spinner with its loader row, and a placeholder for empty lists. In a message box,
 * set_message passes through set_text and set_tone, which hide an empty text and keep the style
 * and the icon in step with the tone. MessageArea adds visibility: it starts hidden, and a success
 * or failure shows it and scrolls to it. Message and empty-state texts get French spacing on their
 * way into the labels and lose it when read back.
 */
#include "foundation/components/feedback.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/core_client.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {
namespace {

struct ToneLook {
  const char* icon;
  const char* color;
};

// Any tone but danger and success gets the information look, as set_tone turns unknown tones into
// a warning.
ToneLook message_look(const QString& tone) {
  if (tone == u"danger") return {"triangle-alert", theme::kDarkRed};
  if (tone == u"success") return {"circle-check", theme::kGreen};
  return {"info", "#7a4a00"};
}

}  // namespace

MessageBox::MessageBox(const QString& title, const QString& text, const QString& tone, QWidget* parent)
    : QFrame(parent) {
  set_style_property(this, "kind", QStringLiteral("confirm-box"));
  setObjectName(QStringLiteral("confirm-box"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  icon_ = new QLabel;
  icon_->setFixedSize(22, 22);
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts_ = texts;
  texts->setSpacing(3);
  // Messages carry what was typed or read from a file (a name, a spreadsheet cell): shown as
  // text, never taken for markup.
  title_ = new QLabel;
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  set_style_property(title_, "kind", QStringLiteral("confirm-title"));
  text_ = new QLabel;
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addWidget(title_);
  texts->addWidget(text_);
  // Attaching the column makes the box the parent and owner of both labels.
  row->addLayout(texts, 1);
  // Must follow addLayout: set_message may call setVisible(true), which on a label still without a
  // parent would open it as a window of its own.
  set_message(title, text, tone);
}

void MessageBox::set_message(const QString& title, const QString& text, const QString& tone) {
  title_->setText(foundation::french_spacing(title));
  // Hidden when empty, so that the layout leaves no blank line or gap for it.
  title_->setVisible(!title.isEmpty());
  set_text(text);
  set_tone(tone);
}

void MessageBox::set_text(const QString& text) {
  text_->setText(foundation::french_spacing(text));
  text_->setVisible(!text.isEmpty());
}

void MessageBox::set_tone(const QString& tone) {
  // An unknown tone is stored as "warning", so tone() gives one of three values and the style
  // sheet never meets another.
  tone_ = (tone == u"danger" || tone == u"success") ? tone : QStringLiteral("warning");
  // The property has to be set before the labels are polished again, as their style is worked out
  // from it.
  set_style_property(this, "tone", tone_);
  // The texts take their colour from the box's tone: polish them again, or a box that turns
  // from a warning into a success keeps the warning's brown title.
  for (QWidget* label : {static_cast<QWidget*>(title_), static_cast<QWidget*>(text_)}) {
    label->style()->unpolish(label);
    label->style()->polish(label);
  }
  const ToneLook look = message_look(tone_);
  icon_->setPixmap(icon_pixmap(QString::fromLatin1(look.icon), theme::color(look.color), 20, 2.0));
}

// Widgets stack in the order of the calls, and the box becomes their owner.
void MessageBox::add_below(QWidget* widget) { texts_->addWidget(widget, 0, Qt::AlignLeft); }

// The words as given (the label holds them with their no-break spaces).
QString MessageBox::title() const { return foundation::plain_spacing(title_->text()); }
QString MessageBox::text() const { return foundation::plain_spacing(text_->text()); }

// The title is kept apart because each message sets title, text and tone together.
MessageArea::MessageArea(const QString& title, QWidget* parent)
    : MessageBox(title, QString(), QStringLiteral("warning"), parent), fixed_title_(title) {
  setObjectName(QStringLiteral("message-area"));
  hide();
}

void MessageArea::show_success(const QString& text) {
  set_message(fixed_title_, text, QStringLiteral("success"));
  show();
  reveal();
}

void MessageArea::show_failure(const QString& text) {
  set_message(fixed_title_, text, QStringLiteral("warning"));
  show();
  reveal();
}

void MessageArea::reveal() {
  // The outcome of a click lower down the page must not land out of sight: the page scrolls to
  // it once it is laid out.
  QMetaObject::invokeMethod(this, [this] {
    // This runs later from the event loop, when the area may have been cleared again.
    if (!isVisible()) return;
    // Climbs to the nearest scroll area around the message and stops there; outside one, nothing
    // scrolls.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) {
        area->ensureWidgetVisible(this, 0, 24);
        return;
      }
  }, Qt::QueuedConnection);
}

// Title and tone stay as they were, unseen, until the next message sets them again.
void MessageArea::clear() {
  set_text(QString());
  hide();
}

// Only a CoreError is caught; other exceptions go on to the caller. A success shows nothing and
// leaves an earlier message in place, so the caller shows or clears it.
bool MessageArea::guard(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const foundation::CoreError& e) {
    show_failure(e.text());
    return false;
  }
}

Spinner::Spinner(int size, QWidget* parent) : QLabel(parent), size_(size) {
  setFixedSize(size, size);
  timer_ = new QTimer(this);
  // At 30 degrees a step, a full turn takes 12 steps, 960 ms.
  timer_->setInterval(80);
  connect(timer_, &QTimer::timeout, this, &Spinner::turn);
  // Draws a first image at once, so the label is not blank until the first tick.
  turn();
}

// The timer runs only between show and hide, so a spinner on a hidden page does no drawing.
void Spinner::showEvent(QShowEvent* event) {
  timer_->start();
  QLabel::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event) {
  timer_->stop();
  QLabel::hideEvent(event);
}

void Spinner::turn() {
  // Wraps at a full turn: 330 + 30 gives 0.
  angle_ = (angle_ + 30) % 360;
  setPixmap(turned_pixmap(QStringLiteral("loader-circle"), theme::color(theme::kRed), size_, angle_));
}

QPixmap turned_pixmap(const QString& icon_name, const QColor& color, int size, int angle) {
  constexpr qreal ratio = 2.0;
  const QPixmap base = icon_pixmap(icon_name, color, size, ratio);
  // QPixmap::size() counts physical pixels. The ratio set below, before the painter opens, lets
  // the drawing use logical sizes.
  QPixmap turned(base.size());
  turned.fill(Qt::transparent);
  turned.setDevicePixelRatio(ratio);
  QPainter p(&turned);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Rotation turns around the origin, so the centre is moved there first and back afterwards. For
  // size 18 that point is (9, 9).
  p.translate(size / 2.0, size / 2.0);
  p.rotate(angle);
  p.translate(-size / 2.0, -size / 2.0);
  p.drawPixmap(QRectF(0, 0, size, size), base, QRectF(base.rect()));
  // Painting has to end before the pixmap is handed on.
  p.end();
  return turned;
}

InlineLoader::InlineLoader(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("inline-loader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(10);
  // Equal stretches on both sides keep the icon and the text centred together.
  row->addStretch(1);
  row->addWidget(new Spinner(18));
  text_ = new QLabel(text);
  set_style_property(text_, "kind", QStringLiteral("loader-text"));
  row->addWidget(text_);
  row->addStretch(1);
}

QString InlineLoader::text() const { return text_->text(); }

EmptyState::EmptyState(const QString& text, const QString& title, const QString& icon_name, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("empty-state"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 24, 16, 24);
  layout_->setSpacing(8);
  layout_->setAlignment(Qt::AlignCenter);
  auto* icon_box = new QLabel;
  set_style_property(icon_box, "kind", QStringLiteral("empty-icon"));
  icon_box->setFixedSize(56, 56);
  icon_box->setAlignment(Qt::AlignCenter);
  icon_box->setPixmap(icon_pixmap(icon_name, theme::color(theme::kDarkYellow), 26, 2.0));
  layout_->addWidget(icon_box, 0, Qt::AlignHCenter);
  title_ = new QLabel(foundation::french_spacing(title));
  set_style_property(title_, "kind", QStringLiteral("empty-title"));
  title_->setAlignment(Qt::AlignCenter);
  layout_->addWidget(title_, 0, Qt::AlignHCenter);
  text_ = new QLabel(foundation::french_spacing(text));
  text_->setTextFormat(Qt::PlainText);
  set_style_property(text_, "kind", QStringLiteral("empty-text"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  layout_->addWidget(text_);
}

void EmptyState::set_text(const QString& text) { text_->setText(foundation::french_spacing(text)); }

// Adds the control under the text and takes ownership; a second call adds another and does not
// replace the first.
void EmptyState::set_action(QWidget* action) { layout_->addWidget(action, 0, Qt::AlignHCenter); }

QString EmptyState::title() const { return foundation::plain_spacing(title_->text()); }
QString EmptyState::text() const { return foundation::plain_spacing(text_->text()); }

}  // namespace korindala::ui
