#pragma once

#include <QFrame>
#include <QPointer>
#include <vector>

#include "documents/template_store.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

class QLabel;

namespace korindala::ui {
class Button;
class FlowLayout;
class Modal;
}  // namespace korindala::ui

namespace korindala::documents {

class TemplateEditor;

// One template in the library: name, category, "{fee} • validité indicative {n} j" and, when
// retired, an "INACTIF" badge. Clickable (mouse, Enter, Space) unless read-only.
class TemplateTile : public QFrame {
  Q_OBJECT
 public:
  TemplateTile(const DocumentTemplate& tmpl, const QString& currency, bool clickable, QWidget* parent = nullptr);
  qint64 template_id() const { return id_; }
  QString fee_line() const;

 signals:
  void clicked(qint64 id);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  qint64 id_;
  bool clickable_;
  QLabel* fee_;
};

// The card "Bibliothèque des modèles": every template, active or not (active first, then by
// category and name), as a grid of tiles; a click opens the template editor. It also makes
// the title-bar button "Nouveau modèle" for the page that hosts it. For LECTURE there is no
// button and a click opens nothing. After each save the library reloads and emits
// templates_changed(), so the host can reload its own lists.
class TemplateLibrary : public QWidget {
  Q_OBJECT
 public:
  // `settings` gives the currency of the fee line (`default_currency`, "Ar" when empty).
  TemplateLibrary(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                  QWidget* parent = nullptr);

  // A new "Nouveau modèle" button for the host's title bar, opening the editor on a new
  // template; null for LECTURE. The caller owns it.
  ui::Button* make_new_button();

  // Reads the templates again. A failure shows in the card.
  void reload();
  // The editor on a new template / on template `id` (nothing for LECTURE or an unknown id).
  void open_new();
  void open_template(qint64 id);

  const std::vector<DocumentTemplate>& templates() const { return store_.templates(); }
  TemplateTile* tile(qint64 id) const;
  // The editor while it is open.
  TemplateEditor* editor() const;
  QString error() const;

 signals:
  void templates_changed();

 private:
  void open_editor(const DocumentTemplate& tmpl);

  foundation::SessionUser user_;
  QString currency_;
  TemplateStore store_;
  QLabel* error_;
  QWidget* tiles_;
  ui::FlowLayout* flow_;
  QPointer<ui::Modal> dialog_;
};

}  // namespace korindala::documents
