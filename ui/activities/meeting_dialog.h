#pragma once

#include <QPointer>
#include <functional>

#include "activities/meeting_store.h"
#include "foundation/components/modal.h"
#include "foundation/components/record_form.h"

namespace korindala::ui {
class Button;
class MessageArea;
class TextArea;
}  // namespace korindala::ui

namespace korindala::activities {

// "Nouvelle réunion" / "Modifier la réunion": the meeting's sixteen fields on four columns,
// "Libellé du type" shown with "Autre", the minutes with their full-screen editor. A new
// meeting closes at its first save; an existing one stays open after each save with the
// success message, so that minutes can be written in several sittings. An existing meeting's
// footer offers its procès-verbal as a PDF and on the printer.
class MeetingDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  // Makes the procès-verbal of the values: to a PDF file, or on the printer. Answers the
  // failure's text, '' when done or cancelled.
  using Paper = std::function<QString(const FormValues& meeting, bool print)>;

  // An invalid `row` opens a new meeting; `read_only` for a LECTURE user.
  MeetingDialog(QWidget* anchor, const foundation::Row& row, qint64 user_id, bool read_only, Paper paper);
  bool is_new() const { return id_ == 0; }

  ui::MessageArea* message() const { return message_; }
  ui::Button* full_screen_button() const { return full_screen_; }
  ui::Button* pdf_button() const { return pdf_; }
  ui::Button* print_button() const { return print_; }

  // "Saisie du procès-verbal en plein écran": the minutes in a window-sized editor; closing it
  // ("Réduire", "Conserver la saisie", Esc) keeps the text in the form, nothing is stored.
  void open_full_screen();
  ui::Modal* full_screen_dialog() const { return full_screen_dialog_; }
  ui::TextArea* full_screen_editor() const;

 private:
  void follow_type();
  void make_paper(bool print);

  qint64 id_;
  bool read_only_ = false;
  Paper paper_;
  ui::MessageArea* message_;
  ui::Button* full_screen_;
  ui::Button* pdf_ = nullptr;
  ui::Button* print_ = nullptr;
  QPointer<ui::Modal> full_screen_dialog_;
  QPointer<ui::TextArea> full_screen_editor_;
};

}  // namespace korindala::activities
