#pragma once

#include "documents/document_store.h"
#include "foundation/components/register_page.h"
#include "foundation/settings.h"

namespace korindala::ui {
class Button;
}

namespace korindala::documents {

class IssuePanel;
class PaperMessage;

// "Documents administratifs": the issue form with its preview, then the register of the
// latest documents (copy, receipt, cancel) and the verification of a paper.
class DocumentsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { Number, Date, Type, Beneficiary, Fee, Agent, Status };

  // `handed_resident`: the resident the residents screen handed over (0: none), chosen once
  // the lists are loaded.
  DocumentsScreen(const foundation::SessionUser& user, const foundation::SettingsMap& settings,
                  qint64 handed_resident = 0, QWidget* parent = nullptr);

  void reload();
  // A card shown below the register (the template library), with its title-bar action when it
  // has one. Connect its change signal to reload() so the issue form offers the new templates.
  void add_below_register(QWidget* card, QWidget* header_action = nullptr);
  DocumentStore& store() { return store_; }
  IssuePanel* issue_panel() const { return panel_; }
  PaperMessage* register_message() const { return register_message_; }
  ui::Button* verify_button() const { return verify_; }

  // The register's row actions.
  void reprint(int row);
  void print_receipt(int row);
  void cancel(int row);
  void open_verification();

 private:
  bool listed(int row) const { return row >= 0 && row < store_.register_size(); }

  foundation::SettingsMap settings_;
  DocumentStore store_;
  IssuePanel* panel_;
  PaperMessage* register_message_;
  ui::Button* verify_;
};

}  // namespace korindala::documents
