#pragma once

#include <QString>
#include <vector>

#include "documents/document_values.h"
#include "documents/template_catalog.h"
#include "foundation/components/table_model.h"
#include "foundation/core_client.h"

namespace korindala::documents {

// Register statuses.
inline const QString kIssued = QStringLiteral("DELIVRE");
inline const QString kCancelled = QStringLiteral("ANNULE");

// What the documents screen reads and the register's row actions that need no paper: the
// templates, the residents one may issue for, the latest documents with their in-memory search,
// cancelling, and the receipt linked to a document.
class DocumentStore {
 public:
  // How many documents the register shows (the newest).
  static constexpr int kRegisterLimit = 500;

  // The screen's three reads: every template (active first, then by category and name), the
  // active residents (what the choice list shows, no photo) and the newest documents. Throws
  // CoreError; nothing changes then.
  void load();

  const std::vector<DocumentTemplate>& templates() const { return templates_; }
  // The active templates, in the same order.
  std::vector<DocumentTemplate> active_templates() const;
  const DocumentTemplate* template_by_id(qint64 id) const;
  // The template a fresh form starts with: the first active one, else the first of all; null
  // when there is none.
  const DocumentTemplate* first_template() const;

  // id, code, last_name, first_names and address of the active residents, by name.
  const foundation::Rows& residents() const { return residents_; }
  // "{full name} — {code} — {address}".
  static QString resident_label(const foundation::Row& resident);
  int resident_index(qint64 id) const;

  // The register: newest first, with template_name, template_code, beneficiary and
  // issued_by_name; body_snapshot is never read back.
  const foundation::Rows& register_rows() const { return register_; }
  int register_size() const { return int(register_.size()); }
  // Case-insensitive substring over number, template name, beneficiary and status.
  bool register_matches(int row, const QString& query) const;
  int register_index(qint64 document_id) const;

  // One resident's whole record (no photo) with the household columns household_code,
  // address, sector, locality and lot, whatever the resident's status; invalid when there is no
  // such resident. Throws CoreError.
  static foundation::Row resident_record(qint64 id);
  // What a paper for `resident_id` is filled from: the record above, the household
  // `household_id` (the resident's own when -1) with its head's name and active members.
  // An id of 0 gives empty sources. Throws CoreError.
  static DocumentSources sources_for(qint64 resident_id, qint64 household_id = -1);

  // "Annuler le document {number} ?"
  static QString cancel_question(const QString& number);
  // Marks an issued document ANNULE, then its audit row. False (nothing written) when the
  // document is no longer DELIVRE. Throws CoreError.
  bool cancel(qint64 document_id, const QString& number, qint64 user_id) const;

  // The latest cash entry whose document_number is `number`; invalid when none. Throws CoreError.
  static foundation::Row latest_receipt(const QString& number);
  static QString no_receipt_message() { return QStringLiteral("Aucune quittance liée à ce document."); }

 private:
  std::vector<DocumentTemplate> templates_;
  foundation::Rows residents_;
  foundation::Rows register_;
  ui::SearchIndex search_;
};

}  // namespace korindala::documents
