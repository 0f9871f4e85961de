#pragma once

#include <QMap>
#include <QVariantMap>
#include <functional>
#include <QString>
#include <QWidget>

#include "documents/document_preview.h"
#include "documents/issue_form.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace korindala::ui {
class Button;
class Card;
class DateInput;
class MessageBox;
class Modal;
class SearchableSelect;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::documents {

class PaperMessage;

// The card "Délivrer un document" and, beside it, the preview: the first page of the PDF that
// issuing would produce, drawn again (off the GUI thread, once typing pauses) after every change.
class IssuePanel : public QWidget {
  Q_OBJECT
 public:
  // `show_dialog` opens a dialog as the screen's one dialog.
  IssuePanel(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
             std::function<void(ui::Modal*)> show_dialog, QWidget* parent = nullptr);

  // After each load of `store` (kept by the caller for the panel's life): the lists follow it,
  // the choices stay. A CoreError shows in the message area.
  void adopt(const DocumentStore& store);
  // The resident handed over by the residents screen, whatever their status.
  void choose_resident(qint64 id);

  IssueForm& form() { return form_; }
  PreviewRenderer& renderer() { return renderer_; }
  PaperMessage* message() const { return message_; }
  // The active templates, found by any word of their name typed (accents and case ignored).
  ui::SearchableSelect* template_select() const { return template_; }
  ui::SearchableSelect* resident_picker() const { return resident_; }
  ui::DateInput* date_input() const { return date_; }
  QLineEdit* fee_input() const { return fee_; }
  ui::SelectInput* layout_select() const { return layout_; }
  // The input of an extra field, null when the template has no such field.
  QWidget* extra_input(const QString& key) const { return extra_inputs_.value(key); }
  ui::Button* issue_button() const { return issue_; }  // null for LECTURE
  ui::Button* large_preview_button() const { return large_preview_; }
  QLabel* preview_view() const { return preview_; }
  QLabel* preview_status() const { return preview_status_; }
  // What the paper will lack before it is issued: the placeholders that will print empty and
  // the characters that will print as "?"; hidden when nothing is amiss.
  ui::MessageBox* paper_check() const { return check_; }
  ui::Button* complete_resident_button() const { return complete_; }
  // The page width the preview is drawn at, in device-independent pixels.
  int preview_width() const;

  // "Générer le PDF et délivrer".
  void issue();
  // "Grand aperçu": every page of the paper as it stands, in a dialog over the screen.
  void open_large_preview();

 signals:
  // A paper was registered: the register is to be read again.
  void issued();
  // The clerk goes to complete the resident's record before issuing.
  void complete_resident_requested(qint64 resident_id);
  // "Encaisser" after a paper with a fee: its template, beneficiary and number go to the cash
  // book ("template_id", "resident_id", "payer_name", "document_number").
  void cash_requested(const QVariantMap& sale);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* build_form_card();
  QWidget* build_preview_card();
  void on_template_chosen();
  void on_resident_chosen(qint64 id);
  // Shows the form's state in the inputs (after a template or resident change).
  void show_form();
  void rebuild_extras();
  void request_preview();
  void show_preview(const Preview& preview);
  void show_paper_check(const Preview& preview);
  bool guard(const std::function<void()>& action);

  foundation::SessionUser user_;
  foundation::SettingsMap settings_;
  const DocumentStore* store_ = nullptr;
  IssueForm form_;
  PreviewRenderer renderer_;
  ui::SearchableSelect* template_;
  ui::SearchableSelect* resident_;
  ui::DateInput* date_;
  QLineEdit* fee_;
  ui::SelectInput* layout_;
  QVBoxLayout* extras_slot_;
  QWidget* extras_ = nullptr;
  QMap<QString, QWidget*> extra_inputs_;
  PaperMessage* message_;
  ui::MessageBox* check_;
  ui::Button* complete_ = nullptr;
  ui::Button* large_preview_;
  ui::Button* issue_ = nullptr;
  QFrame* desk_;
  QLabel* preview_;
  QLabel* preview_status_;
  int drawn_width_ = 0;
  std::function<void(ui::Modal*)> show_dialog_;
};

}  // namespace korindala::documents
