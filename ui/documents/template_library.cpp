/*
 * Shows the stored templates as a grid of tiles and opens the editor for them. A tile knows only
 * its template's id and reports it through clicked; the library looks the id up in its store and
 * passes the template to the editor. When the editor reports a save, the library reads the store
 * again, rebuilds the tiles and then tells its host. Write permission is checked when tiles and
 * the button are made and again before an editor opens.
 */
#include "documents/template_library.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "foundation/components/flow_layout.h"
#include "documents/template_editor.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/page_header.h"
#include "foundation/look/roles.h"
#include "foundation/look/style.h"

namespace korindala::documents {
namespace {

constexpr int kTileMinWidth = 240;

QLabel* tile_label(const QString& text, const QString& kind) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  ui::set_style_property(label, "kind", kind);
  return label;
}

}  // namespace

TemplateTile::TemplateTile(const DocumentTemplate& t, const QString& currency, bool clickable, QWidget* parent)
    : QFrame(parent), id_(t.id), clickable_(clickable) {
  setObjectName(QStringLiteral("template-tile-") + t.code);
  ui::set_style_property(this, "kind", QStringLiteral("template-tile"));
  ui::set_style_property(this, "active", t.active ? QStringLiteral("true") : QStringLiteral("false"));
  setAttribute(Qt::WA_StyledBackground);
  setAttribute(Qt::WA_Hover);
  setAccessibleName(t.name);
  if (clickable) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Modifier le modèle « %1 »").arg(t.name));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(tile_label(t.name, QStringLiteral("tile-title")), 1);
  if (!t.active) top->addWidget(new ui::Badge(QStringLiteral("Inactif"), QStringLiteral("neutral")), 0, Qt::AlignTop);
  layout->addLayout(top);
  layout->addWidget(tile_label(t.category, QStringLiteral("tile-category")));
  fee_ = tile_label(template_fee_line(t, currency), QStringLiteral("tile-fee"));
  layout->addWidget(fee_);
  layout->addStretch(1);  // a tile taller than its text keeps the text at the top
}

QString TemplateTile::fee_line() const { return fee_->text(); }

void TemplateTile::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Acts on release inside the tile, so pressing and then dragging off it cancels the click.
  if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked(id_);
}

void TemplateTile::keyPressEvent(QKeyEvent* event) {
  // A handled key does not go on to the base class, which would ignore it and let it pass to the
  // parent widget.
  if (clickable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    emit clicked(id_);
    return;
  }
  QFrame::keyPressEvent(event);
}

TemplateLibrary::TemplateLibrary(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                                 QWidget* parent)
    : QWidget(parent), user_(user), currency_(foundation::setting_or(settings, QStringLiteral("default_currency"),
                                                                     QStringLiteral("Ar"))) {
  setObjectName(QStringLiteral("template-library"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new ui::Card;
  outer->addWidget(card);
  card->body()->setSpacing(14);
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Bibliothèque des modèles"),
      QStringLiteral("Les textes et les champs restent modifiables pour correspondre aux modèles utilisés localement.")));
  error_ = tile_label(QString(), QStringLiteral("form-error"));
  error_->hide();
  card->body()->addWidget(error_);
  tiles_ = new QWidget;
  flow_ = new ui::FlowLayout(tiles_, 12);
  flow_->set_fill_width(kTileMinWidth);
  card->body()->addWidget(tiles_);
  // Comes last because reload uses the error label, the tile container and its layout.
  reload();
}

ui::Button* TemplateLibrary::make_new_button() {
  // The host has to test the result for null before placing it. Each call makes another button.
  if (!ui::can_write(user_)) return nullptr;
  auto* button = new ui::Button(QStringLiteral("Nouveau modèle"), QStringLiteral("primary"), QStringLiteral("file-plus"));
  button->setObjectName(QStringLiteral("new-template"));
  connect(button, &QPushButton::clicked, this, &TemplateLibrary::open_new);
  return button;
}

void TemplateLibrary::reload() {
  try {
    store_.load();
    error_->hide();
  } catch (const foundation::CoreError& e) {
    // The method carries on after a failure, so the tiles are rebuilt from whatever the store then
    // holds, below the message.
    error_->setText(e.text());
    error_->show();
  }
  // Taking an item from a layout does not delete its widget, so both are deleted, the widget first
  // because it is reached through the item. Deletion is immediate: pointers from tile() end here,
  // and a slot of a tile's clicked signal must not call reload, as that tile is still handling its
  // event.
  while (QLayoutItem* item = flow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const bool clickable = ui::can_write(user_);
  for (const DocumentTemplate& t : store_.templates()) {
    auto* tile = new TemplateTile(t, currency_, clickable);
    connect(tile, &TemplateTile::clicked, this, &TemplateLibrary::open_template);
    flow_->addWidget(tile);
  }
  // Tells the surrounding layout that the size hint may have changed with the number of tiles.
  tiles_->updateGeometry();
}

void TemplateLibrary::open_new() {
  if (ui::can_write(user_)) open_editor(new_template_defaults());
}

void TemplateLibrary::open_template(qint64 id) {
  if (!ui::can_write(user_)) return;
  // The editor receives a reference into the store's list. It reads the template while it is
  // constructed, before a save can trigger the reload that replaces the list.
  for (const DocumentTemplate& t : store_.templates())
    if (t.id == id) return open_editor(t);
}

void TemplateLibrary::open_editor(const DocumentTemplate& tmpl) {
  TemplateEditor* editor = TemplateEditor::open(this, tmpl, user_.id, dialog_);
  connect(editor, &ui::FormDialog::saved, this, [this] {
    // Reloads before emitting, so a listener that calls templates() gets the list as read after
    // the save.
    reload();
    emit templates_changed();
  });
}

TemplateTile* TemplateLibrary::tile(qint64 id) const {
  for (TemplateTile* t : tiles_->findChildren<TemplateTile*>(Qt::FindDirectChildrenOnly))
    if (t->template_id() == id) return t;
  return nullptr;
}

// dialog_ is a QPointer and turns null when the dialog is destroyed; the cast then gives null too.
TemplateEditor* TemplateLibrary::editor() const { return qobject_cast<TemplateEditor*>(dialog_.data()); }

// The text is not cleared on success, so the hidden state decides. isHidden is used because
// isVisible would also be false while the page itself is not on screen.
QString TemplateLibrary::error() const { return error_->isHidden() ? QString() : error_->text(); }

}  // namespace korindala::documents
