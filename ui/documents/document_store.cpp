/*
 * Backs the documents screen with an in-memory snapshot of three queries, which load() replaces
 * together, and answers lookups by walking it. Row indexes refer to that snapshot, so they hold
 * only until the next load(). The static reads and cancel() go to the database through a fresh
 * CoreClient and leave the snapshot alone: a document just cancelled keeps its old status in
 * memory until load() runs again.
 */
#include "documents/document_store.h"

#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"
#include "foundation/shared_vocabularies.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::Row;
using foundation::Rows;

// Within the active templates the order is category, then name, so this also decides which one
// first_template() returns.
const char* const kTemplatesSql = "SELECT * FROM document_templates ORDER BY active DESC,category,name";

// What the choice list needs; the whole record is read when a resident is chosen.
const char* const kResidentsSql =
    "SELECT r.id,r.code,r.last_name,r.first_names,h.address FROM residents r "
    "LEFT JOIN households h ON h.id=r.household_id WHERE r.status='ACTIF' ORDER BY r.last_name,r.first_names";

// The template join is an inner one, so a document needs its template row to be listed; residents
// and users are left joins, which keeps papers that concern nobody. For those the trimmed
// beneficiary is '', not null.
const char* const kRegisterSql =
    "SELECT d.id,d.document_number,d.sequence_no,d.document_year,d.template_id,d.resident_id,d.household_id,"
    "d.issue_date,d.status,d.fee,d.extras_json,d.file_path,d.issued_by,d.created_at,"
    "t.name template_name,t.code template_code,"
    "trim(COALESCE(r.last_name,'')||' '||COALESCE(r.first_names,'')) beneficiary,u.full_name issued_by_name "
    "FROM documents d JOIN document_templates t ON t.id=d.template_id LEFT JOIN residents r ON r.id=d.resident_id "
    "LEFT JOIN users u ON u.id=d.issued_by ORDER BY d.id DESC LIMIT ?";

}  // namespace

void DocumentStore::load() {
  // The three reads run together: the residents, much the longest on a large fokontany, on a
  // worker thread (each read has its own connection).
  struct Read {
    Rows rows;
    // Carries the worker's failure as text, so that the calling thread can throw it again as a
    // CoreError.
    std::optional<QString> error;
  };
  QFuture<Read> residents_read = QtConcurrent::run([] {
    Read read;
    try {
      read.rows = CoreClient().query_rows(kResidentsSql);
    } catch (const CoreError& e) {
      read.error = e.text();
    }
    return read;
  });
  const CoreClient db;
  Rows template_rows;
  Rows documents;
  try {
    template_rows = db.query_rows(kTemplatesSql);
    documents = db.query_rows(kRegisterSql, {kRegisterLimit});
  } catch (const CoreError&) {
    // Lets the worker finish before the error leaves, so that no read goes on behind a load() that
    // has already failed.
    residents_read.waitForFinished();
    throw;
  }
  Read residents_result = residents_read.result();
  if (residents_result.error) throw CoreError(*residents_result.error);
  Rows residents = std::move(residents_result.rows);

  std::vector<DocumentTemplate> templates;
  templates.reserve(template_rows.size());
  for (const Row& row : template_rows) templates.push_back(template_from_row(row));
  // Members change only from here on, after the three reads and the template conversion; an
  // exception before this point leaves the previous snapshot whole.
  templates_ = std::move(templates);
  residents_ = std::move(residents);
  register_ = std::move(documents);

  // Column positions are looked up once, not for each of up to 500 rows. The status is indexed
  // both as stored code and as displayed label, so either word finds the row.
  const int number = register_.column("document_number");
  const int name = register_.column("template_name");
  const int beneficiary = register_.column("beneficiary");
  const int status = register_.column("status");
  search_.build(register_size(), [&](int i) {
    const Row row = register_[std::size_t(i)];
    return QStringList{row.text_at(number), row.text_at(name), row.text_at(beneficiary), row.text_at(status),
                       foundation::document_statuses().label(row.text_at(status))};
  });
}

std::vector<DocumentTemplate> DocumentStore::active_templates() const {
  std::vector<DocumentTemplate> active;
  for (const DocumentTemplate& t : templates_)
    if (t.active) active.push_back(t);
  return active;
}

// The pointer aims into templates_ and does not outlive the next load(); copy the template to keep
// it longer.
const DocumentTemplate* DocumentStore::template_by_id(qint64 id) const {
  for (const DocumentTemplate& t : templates_)
    if (t.id == id) return &t;
  return nullptr;
}

const DocumentTemplate* DocumentStore::first_template() const {
  for (const DocumentTemplate& t : templates_)
    if (t.active) return &t;
  return templates_.empty() ? nullptr : &templates_.front();
}

QString DocumentStore::resident_label(const Row& resident) {
  return foundation::person_name(resident) + QStringLiteral(" — ") + resident.text("code") + QStringLiteral(" — ") +
         resident.text("address");
}

// Gives -1 for a resident who exists but is not ACTIF, since residents_ holds only active ones.
int DocumentStore::resident_index(qint64 id) const {
  const int column = residents_.column("id");
  for (std::size_t i = 0; i < residents_.size(); ++i)
    if (residents_[i].integer_at(column) == id) return int(i);
  return -1;
}

bool DocumentStore::register_matches(int row, const QString& query) const {
  return search_.matches(row, foundation::search_needle(query));
}

// A valid document older than the newest 500 also gives -1.
int DocumentStore::register_index(qint64 document_id) const {
  const int column = register_.column("id");
  for (std::size_t i = 0; i < register_.size(); ++i)
    if (register_[i].integer_at(column) == document_id) return int(i);
  return -1;
}

Row DocumentStore::resident_record(qint64 id) {
  return CoreClient()
      .query_rows(QStringLiteral("SELECT %1,h.code household_code,h.address,h.sector,h.locality,h.lot "
                                 "FROM residents r LEFT JOIN households h ON h.id=r.household_id WHERE r.id=?")
                      .arg(resident_columns(QStringLiteral("r"))),
                  {id})
      .first();
}

DocumentSources DocumentStore::sources_for(qint64 resident_id, qint64 household_id) {
  if (resident_id <= 0) return {};
  const Row resident = resident_record(resident_id);
  // Three cases: -1 with a resident of household 12 loads 12; -1 with a blank household gives 0,
  // meaning none; a 0 passed in stays 0 even if the resident now has a household.
  if (household_id < 0) household_id = resident.blank("household_id") ? 0 : resident.integer("household_id");
  return load_document_sources(resident, household_id);
}

QString DocumentStore::cancel_question(const QString& number) {
  return QStringLiteral("Annuler le document %1 ?").arg(number);
}

bool DocumentStore::cancel(qint64 document_id, const QString& number, qint64 user_id) const {
  // Testing the status inside the UPDATE makes check and change one step: when two clerks cancel
  // the same document, one gets a changed row and writes the audit row, the other gets 0 and
  // false.
  const qint64 changed = CoreClient().execute_sql(
      "UPDATE documents SET status='ANNULE' WHERE id=? AND status='DELIVRE'", {document_id});
  if (changed == 0) return false;
  foundation::write_audit(user_id, QStringLiteral("ANNULATION"), QStringLiteral("DOCUMENT"), document_id, number);
  return true;
}

// Latest means the highest id, not a date.
Row DocumentStore::latest_receipt(const QString& number) {
  return CoreClient()
      .query_rows("SELECT * FROM cash_entries WHERE document_number=? ORDER BY id DESC LIMIT 1", {number})
      .first();
}

}  // namespace korindala::documents
