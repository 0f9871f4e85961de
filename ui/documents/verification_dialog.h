#pragma once

#include "documents/document_verification.h"
#include "foundation/components/modal.h"

class QVBoxLayout;

namespace korindala::ui {
class Button;
class MessageBox;
class TextInput;
}  // namespace korindala::ui

namespace korindala::documents {

// "Vérifier un document": the text read from a paper's QR code (pasted, or typed by a scanner
// that acts as a keyboard, Enter included) or a bare number, answered from the whole register.
// Nothing is written.
class VerificationDialog : public ui::Modal {
  Q_OBJECT
 public:
  explicit VerificationDialog(QWidget* anchor);

  ui::TextInput* input() const { return input_; }
  ui::Button* verify_button() const { return verify_; }
  ui::MessageBox* answer() const { return answer_; }
  QWidget* details() const { return details_; }
  const Verification& last() const { return last_; }
  // Answers what the field holds.
  void verify();

 private:
  void show_details(const Verification& v);
  ui::TextInput* input_;
  ui::Button* verify_;
  ui::MessageBox* answer_;
  QWidget* details_ = nullptr;
  QVBoxLayout* details_slot_;
  Verification last_;
};

}  // namespace korindala::documents
