/*
 * Builds the template dialog around a generic form and keeps its parts in step while the clerk
 * types. Changes to the body, typed or inserted, reach refresh_extra_fields through the
 * textChanged signal, which recomputes the list of extra fields from the body text. The insert
 * buttons and the custom field box all end in append_key, so they share one way of writing to the
 * body. The constructor builds the widgets, connects the signals, loads the values and then brings
 * the dependent views up to date. On saving, the form values are turned back into a template under
 * the id the dialog was opened with.
 */
#include "documents/template_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "documents/placeholder_buttons.h"
#include "documents/template_store.h"
#include "foundation/components/button.h"
#include "foundation/components/inputs.h"
#include "foundation/look/style.h"

namespace korindala::documents {
namespace {

QLabel* text_label(const QString& text, const QString& kind) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  ui::set_style_property(label, "kind", kind);
  return label;
}

QFrame* box() {
  auto* frame = new QFrame;
  ui::set_style_property(frame, "kind", QStringLiteral("editor-box"));
  frame->setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(14, 12, 14, 14);
  layout->setSpacing(8);
  return frame;
}

}  // namespace

QString field_type_label(const ExtraField& field) {
  // There is no default case, so a compiler that checks enum switches can point out a FieldType
  // added without a label here.
  switch (field.type) {
    case FieldType::Text:
      return QStringLiteral("Texte sur une ligne");
    case FieldType::TextArea:
      return QStringLiteral("Texte sur plusieurs lignes");
    case FieldType::Date:
      return QStringLiteral("Date");
    case FieldType::Time:
      return QStringLiteral("Heure");
    case FieldType::Select:
      return QStringLiteral("Liste : ") + field.options.join(QStringLiteral(", "));
  }
  return QString();
}

TemplateEditor::TemplateEditor(QWidget* anchor, const DocumentTemplate& tmpl, qint64 user_id)
    : ui::FormDialog(anchor, template_form_spec(),
                     tmpl.id > 0 ? QStringLiteral("Modifier le modèle") : QStringLiteral("Nouveau modèle"), QString(),
                     QStringLiteral("Enregistrer le modèle")),
      id_(tmpl.id) {
  setObjectName(QStringLiteral("template-editor"));
  set_max_width(1080);
  // The extra fields view must be built before the body is connected and loaded, since
  // refresh_extra_fields writes to extra_view_.
  QVBoxLayout* content = form()->content();
  content->addWidget(build_extra_fields_view());
  content->addWidget(build_custom_field_box());
  content->addWidget(build_insert_buttons());

  // textEdited fires for user edits only, so a stored code set by load is not rewritten, and the
  // setText in follow_code_typing does not call it again.
  if (auto* code = code_input())
    connect(code, &QLineEdit::textEdited, this, &TemplateEditor::follow_code_typing);
  connect(form()->select(QStringLiteral("header_mode")), &QComboBox::currentIndexChanged, this,
          &TemplateEditor::follow_header_mode);
  connect(body_input(), &QPlainTextEdit::textChanged, this, &TemplateEditor::refresh_extra_fields);

  load(template_form_values(tmpl));
  // Called directly because load may leave the combo box on the index it already had, and then
  // currentIndexChanged is not emitted. The first refresh below likewise must not depend on a
  // change in the body.
  follow_header_mode();
  refresh_extra_fields();
  // The id comes from id_, not from the form values; 0 marks a template not saved yet. The user id
  // is captured by value, so it stays fixed for the life of the dialog.
  set_save([this, user_id](const foundation::FormValues& values) {
    return TemplateStore().save(template_from_form(values, id_), user_id);
  });
}

TemplateEditor* TemplateEditor::open(QWidget* anchor, const DocumentTemplate& tmpl, qint64 user_id,
                                     QPointer<ui::Modal>& current) {
  auto* editor = new TemplateEditor(anchor, tmpl, user_id);
  editor->open_in(current);
  return editor;
}

QLineEdit* TemplateEditor::code_input() const {
  return qobject_cast<QLineEdit*>(form()->input(QStringLiteral("code")));
}

// The callers use the result without a null check, so the form specification must keep a field
// "body" whose input is a QPlainTextEdit.
QPlainTextEdit* TemplateEditor::body_input() const {
  return qobject_cast<QPlainTextEdit*>(form()->input(QStringLiteral("body")));
}

QString TemplateEditor::body() const { return body_input()->toPlainText(); }

bool TemplateEditor::custom_blocks_shown() const {
  // isVisibleTo answers for the form even before the dialog is on screen, where isVisible would
  // give false. One block is enough to ask, since follow_header_mode switches the three together.
  return form()->field(QStringLiteral("header_left"))->isVisibleTo(form());
}

void TemplateEditor::append_key(const QString& key) {
  QPlainTextEdit* edit = body_input();
  const QString before = edit->toPlainText();
  // Appended through a cursor, so that the clerk can undo it.
  QTextCursor cursor(edit->document());
  cursor.movePosition(QTextCursor::End);
  // Inserts only what append_placeholder adds: for the body "certifie que" and the key DATE that
  // is " {{DATE}}". The insertion emits textChanged, which updates the live list.
  cursor.insertText(append_placeholder(before, key).mid(before.size()));
  // Moves the visible caret to the end as well, wherever it stood, so typing goes on after the new
  // placeholder.
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
}

void TemplateEditor::add_custom_field() {
  // The name goes through normalize_field_code, so "Numéro du registre" is inserted as
  // NUMERO_DU_REGISTRE, and a name such as "---" gives an empty key and the error. A key already
  // in the body is appended again, but the list still shows it once. An automatic key is inserted
  // too, without appearing in the list.
  const QString key = normalize_field_code(new_field_->text());
  if (key.isEmpty()) {
    show_new_field_error(QStringLiteral("Saisissez un nom de champ personnalisé."));
    new_field_->setFocus();
    return;
  }
  show_new_field_error(QString());
  append_key(key);
  new_field_->clear();
}

void TemplateEditor::show_new_field_error(const QString& error) {
  new_field_box_->set_error(error);
  ui::set_style_property(new_field_, "error", error.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"));
}

void TemplateEditor::follow_code_typing(const QString& typed) {
  QLineEdit* code = code_input();
  const QString rule = typed_template_code(typed);
  // Leaves the input alone when nothing changes, as setText would discard its undo history.
  if (rule == typed) return;
  // Applies the same rule to the text left of the caret to find its new place, because collapsed
  // spaces shorten the text. With "acte  de" and the caret at 6, the left part becomes "ACTE_", so
  // the caret goes to 5.
  const int cursor = int(typed_template_code(typed.left(code->cursorPosition())).size());
  code->setText(rule);
  code->setCursorPosition(cursor);
}

// Only shows or hides the three blocks; their text stays in the inputs, so switching to another
// mode and back does not lose it.
void TemplateEditor::follow_header_mode() {
  const bool custom = form()->value(QStringLiteral("header_mode")) == u"CUSTOM";
  for (const char* key : {"header_left", "header_center", "header_right"})
    form()->field(QLatin1String(key))->setVisible(custom);
}

QWidget* TemplateEditor::build_extra_fields_view() {
  QFrame* frame = box();
  frame->setObjectName(QStringLiteral("template-extra-fields"));
  frame->layout()->addWidget(text_label(QStringLiteral("Champs complémentaires demandés à la délivrance"),
                                        QStringLiteral("strong")));
  frame->layout()->addWidget(text_label(
      QStringLiteral("Mis à jour pendant la saisie : chaque champ du texte qui n’est pas rempli automatiquement "
                     "sera demandé au moment de délivrer le papier."),
      QStringLiteral("section-description")));
  extra_view_ = new QLabel;
  extra_view_->setTextFormat(Qt::RichText);
  extra_view_->setWordWrap(true);
  extra_view_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  frame->layout()->addWidget(extra_view_);
  return frame;
}

void TemplateEditor::refresh_extra_fields() {
  std::vector<ExtraField> fields = template_extra_fields(body());
  // Comparing keys is enough, because extra_field_for builds the whole field from its key. Typing
  // that leaves the keys as they are therefore does not rebuild the table.
  const bool same = fields.size() == listed_.size() &&
                    std::equal(fields.begin(), fields.end(), listed_.begin(), [](const auto& a, const auto& b) {
                      return a.key == b.key;
                    });
  // The check for empty text matters on the first run: a body without extra fields equals the
  // still empty listed_, yet the message below has to be written once.
  if (same && !extra_view_->text().isEmpty()) return;
  listed_ = std::move(fields);
  if (listed_.empty()) {
    extra_view_->setText(QStringLiteral("<i>Aucun champ complémentaire : tous les champs du texte sont remplis "
                                        "automatiquement.</i>"));
    return;
  }
  QString html = QStringLiteral(
      "<table cellspacing='0' cellpadding='4'><tr><th align='left'>Code</th><th align='left'>Libellé à la "
      "délivrance</th><th align='left'>Saisie</th></tr>");
  // The three-argument arg() replaces all markers in one pass, so a "%2" inside a label is not
  // expanded. Escaping keeps "<" or "&" in a label from being read as markup by the rich text
  // view.
  for (const ExtraField& f : listed_) {
    html += QStringLiteral("<tr><td><code>{{%1}}</code></td><td>%2</td><td>%3</td></tr>")
                .arg(f.key.toHtmlEscaped(), f.label.toHtmlEscaped(), field_type_label(f).toHtmlEscaped());
  }
  extra_view_->setText(html + QStringLiteral("</table>"));
}

QWidget* TemplateEditor::build_custom_field_box() {
  QFrame* frame = box();
  frame->setObjectName(QStringLiteral("template-new-field"));
  frame->layout()->addWidget(
      text_label(QStringLiteral("Ajouter un champ qui n’existe pas encore"), QStringLiteral("strong")));
  auto* explanation = text_label(
      QStringLiteral("Les champs automatiques ci-dessous sont remplis depuis les paramètres du Fokontany, la fiche "
                     "Population ou le Ménage. Pour une information qui n’existe pas encore dans ces fiches, créez "
                     "un champ complémentaire : par exemple « Numéro du registre ». Le code "
                     "<code>{{NUMERO_DU_REGISTRE}}</code> sera inséré et un champ de saisie apparaîtra "
                     "automatiquement lors de la délivrance."),
      QStringLiteral("section-description"));
  explanation->setTextFormat(Qt::RichText);
  frame->layout()->addWidget(explanation);
  // The button sits beside the input, inside the field, so that the message shows under both.
  auto* control = new QWidget;
  auto* row = new QHBoxLayout(control);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  new_field_ = new ui::TextInput(QStringLiteral("Ex. Référence de décision"));
  new_field_->setObjectName(QStringLiteral("new-field-name"));
  auto* add = new ui::Button(QStringLiteral("Ajouter au modèle"), QStringLiteral("secondary"), QStringLiteral("plus"));
  add->setObjectName(QStringLiteral("add-field"));
  add_field_button_ = add;
  row->addWidget(new_field_, 1);
  row->addWidget(add);
  new_field_box_ = new ui::Field(QStringLiteral("Nom du nouveau champ complémentaire"), control);
  // Enter here adds the field; it does not save the template.
  connect(new_field_, &QLineEdit::returnPressed, this, &TemplateEditor::add_custom_field);
  // Clears the message at the first edit after an error; the name is checked again only when the
  // clerk adds the field.
  connect(new_field_, &QLineEdit::textEdited, this, [this] { show_new_field_error(QString()); });
  connect(add, &QPushButton::clicked, this, &TemplateEditor::add_custom_field);
  frame->layout()->addWidget(new_field_box_);
  return frame;
}

QWidget* TemplateEditor::build_insert_buttons() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(text_label(QStringLiteral("Insérer un champ automatique :"), QStringLiteral("field-label")));
  automatic_ = new PlaceholderButtons(automatic_placeholders(), automatic_placeholder_labels());
  automatic_->setObjectName(QStringLiteral("automatic-keys"));
  layout->addWidget(automatic_);
  // The two lists are filled in the same loop, so a key and its label share the same index.
  QStringList keys, labels;
  for (const ExtraField& f : extra_field_catalog()) {
    keys << f.key;
    labels << f.label;
  }
  layout->addSpacing(6);
  layout->addWidget(
      text_label(QStringLiteral("Insérer un champ complémentaire prédéfini :"), QStringLiteral("field-label")));
  extras_ = new PlaceholderButtons(keys, labels);
  extras_->setObjectName(QStringLiteral("extra-keys"));
  layout->addWidget(extras_);
  connect(automatic_, &PlaceholderButtons::chosen, this, &TemplateEditor::append_key);
  connect(extras_, &PlaceholderButtons::chosen, this, &TemplateEditor::append_key);
  return panel;
}

}  // namespace korindala::documents
