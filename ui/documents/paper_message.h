#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "documents/document_issuing.h"

namespace korindala::ui {
class Button;
class MessageArea;
}  // namespace korindala::ui

namespace korindala::documents {

// The message area "MESSAGE IMPORTANT" of a paper's outcome, with "Imprimer" beside it while a
// paper is at hand: the laid-out paper goes to the system printer through the print seam.
class PaperMessage : public QWidget {
  Q_OBJECT
 public:
  explicit PaperMessage(const QString& object_name, QWidget* parent = nullptr);

  // Success for a paper done, the warning tone otherwise. `print_title` names the print job
  // ("Document FKT/2026/00001"); `on_printed` runs after each print sent.
  void show_outcome(const PaperOutcome& outcome, const QString& print_title,
                    std::function<void()> on_printed = {});
  void show_success(const QString& text);
  void show_failure(const QString& text);
  void clear();

  ui::MessageArea* area() const { return area_; }
  ui::Button* print_button() const { return print_; }
  // One more step offered beside "Imprimer" until the next message ("Encaisser" a paper's fee).
  void set_follow_up(const QString& label, const QString& icon, std::function<void()> run);
  ui::Button* follow_up_button() const { return follow_up_; }
  // Sends the paper at hand to the printer; what happened shows in the area.
  void print();

 private:
  void forget_paper();
  ui::MessageArea* area_;
  ui::Button* print_;
  ui::Button* follow_up_;
  std::function<void()> follow_up_run_;
  pdf::LaidOutPaper paper_;
  QString title_;
  std::function<void()> on_printed_;
};

}  // namespace korindala::documents
