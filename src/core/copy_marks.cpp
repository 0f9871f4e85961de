/*
 * Identifies the contents of a register by hash and keeps that hash, with a sequence number, in
 * the app_meta table of a copy. register_fingerprint joins one table_hash result per reference
 * table, and mark_copy stores the outcome. read_kept_copy later loads the marks into a KeptCopy,
 * which sort_newest_first orders and fingerprint_of completes when no hash was stored.
 * clear_copy_marks removes both marks again.
 */
#include "core/copy_marks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/platform.h"
#include "core/restore_check.h"
#include "core/schema.h"
#include "core/sqlite_copy.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: enough to tell two registers apart, and no library needed in the core.
class Fnv {
 public:
  // Each byte is mixed in before the multiplication, so the order of bytes counts; the unsigned
  // product wraps modulo 2^64 by design. With n at 0 the pointer is not read and the hash stays as
  // it was.
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
  }
  void add_size(std::uint64_t n) { add(&n, sizeof n); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Pads to 16 digits, so 255 gives 00000000000000ff; the buffer has one more place for the
// terminator. The fixed width keeps each table's part at a constant position in the joined
// fingerprint.
std::string hex(std::uint64_t v) {
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

// One table's rows, in key order, each cell with its type and length so that no two contents
// run together.
std::uint64_t table_hash(Connection& db, std::string_view table, const std::vector<std::string>& reference) {
  const std::vector<std::string> present = column_names(db, table);
  std::string columns;
  // Follows the reference order, not the file's, so columns added later by a migration do not
  // change the sequence. A column the file lacks is skipped; a row there hashes differently from
  // one that has the column as NULL, since NULL still adds its type tag.
  for (const std::string& c : reference) {
    if (table == "users" && c == "last_login_at") continue;
    if (std::find(present.begin(), present.end(), c) == present.end()) continue;
    columns += (columns.empty() ? "" : ",") + c;
  }
  Fnv fnv;
  // The name goes in first, so two empty tables still get different hashes.
  fnv.add(table.data(), table.size());
  if (columns.empty()) return fnv.value();
  std::string sql = "SELECT " + columns + " FROM " + std::string(table);
  if (table == "audit_logs") sql += " WHERE action<>'RESTAURATION'";
  // Sorts by the first selected column, so the hash does not depend on the order in which SQLite
  // visits the rows. Only distinct values in that column fix the order completely.
  sql += " ORDER BY 1";
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, st.out(), nullptr) != SQLITE_OK)
    fail("Empreinte de la base impossible : " + db.last_error());
  const int n = sqlite3_column_count(st.get());
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      const int type = sqlite3_column_type(st.get(), i);
      // The type keeps apart values that look alike: integer 1 and real 1.0 differ, and NULL adds
      // its tag alone while an empty text adds a tag and a zero length.
      const unsigned char tag = static_cast<unsigned char>(type);
      fnv.add(&tag, 1);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st.get(), i);
        fnv.add(&v, sizeof v);
      } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(st.get(), i);
        fnv.add(&v, sizeof v);
      } else if (type != SQLITE_NULL) {
        const void* p = type == SQLITE_BLOB ? sqlite3_column_blob(st.get(), i) : sqlite3_column_text(st.get(), i);
        // Asked after the pointer was fetched, because sqlite3_column_text may convert the value
        // and so change its size. The length goes in ahead of the bytes: "ab","c" is hashed as
        // 2,ab then 1,c, and "a","bc" as 1,a then 2,bc.
        const std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(st.get(), i));
        fnv.add_size(size);
        fnv.add(p, size);
      }
    }
  }
  if (rc != SQLITE_DONE) fail("Empreinte de la base impossible : " + db.last_error());
  return fnv.value();
}

// Returns '' alike for a missing table, a missing row, a NULL and an SQLite error; callers cannot
// tell these apart.
std::string meta_value(Connection& db, const char* key) {
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), "SELECT value FROM app_meta WHERE key=?", -1, st.out(), nullptr) != SQLITE_OK)
    return {};
  sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_STATIC);
  if (sqlite3_step(st.get()) != SQLITE_ROW) return {};
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  return t ? t : "";
}

}  // namespace

std::string register_fingerprint(Connection& db) {
  std::string out;
  for (const auto& [table, columns] : reference_schema()) {
    // The marks themselves are stored in app_meta, so hashing it would change a copy's fingerprint
    // as soon as it was marked.
    if (table == "app_meta") continue;
    out += hex(table_hash(db, table, columns));
  }
  return out;
}

std::optional<KeptCopy> read_kept_copy(const fs::path& path) {
  try {
    Connection db = open_source_read_only(path);
    std::string error;
    const std::string version =
        first_text(db, "SELECT COUNT(*) FROM app_meta WHERE key='schema_version'", error);
    if (!error.empty() || version != "1") return std::nullopt;
    KeptCopy copy{path, 0, meta_value(db, kCopyFingerprintKey)};
    const std::string sequence = meta_value(db, kCopySequenceKey);
    // At most 18 digits always fit a long long, so std::stoll cannot throw an out_of_range that
    // the CoreFailure handler below would miss. Any other text leaves the sequence at 0.
    if (!sequence.empty() && sequence.size() < 19 && sequence.find_first_not_of("0123456789") == std::string::npos)
      copy.sequence = std::stoll(sequence);
    return copy;
  } catch (const CoreFailure&) {
    return std::nullopt;
  }
}

// Two unreadable copies both give '', so callers must not take equal empty results for equal
// contents.
std::string fingerprint_of(const KeptCopy& copy) {
  if (!copy.fingerprint.empty()) return copy.fingerprint;
  try {
    Connection db = open_source_read_only(copy.path);
    return register_fingerprint(db);
  } catch (const CoreFailure&) {
    return {};
  }
}

void sort_newest_first(std::vector<KeptCopy>& copies) {
  std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
    // Copies numbered from 1 up come before those at 0. Among equals the greater name wins, and
    // YYYY-MM-DD sorts as text in date order: 2026-01-10 comes before 2026-01-09.
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return platform::to_utf8(a.path.filename()) > platform::to_utf8(b.path.filename());
  });
}

void mark_copy(Connection& copy, long long sequence) {
  const std::string fingerprint = register_fingerprint(copy);
  StatementHandle st;
  // REPLACE overwrites marks already in the copied app_meta, and a single statement writes both
  // rows or neither.
  const char* sql = "INSERT OR REPLACE INTO app_meta(key, value) VALUES(?, ?), (?, ?)";
  if (sqlite3_prepare_v2(copy.get(), sql, -1, st.out(), nullptr) != SQLITE_OK)
    fail("Marquage de la copie impossible : " + copy.last_error());
  const std::string seq = std::to_string(sequence);
  sqlite3_bind_text(st.get(), 1, kCopySequenceKey, -1, SQLITE_STATIC);
  sqlite3_bind_text(st.get(), 2, seq.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st.get(), 3, kCopyFingerprintKey, -1, SQLITE_STATIC);
  sqlite3_bind_text(st.get(), 4, fingerprint.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st.get()) != SQLITE_DONE) fail("Marquage de la copie impossible : " + copy.last_error());
}

void clear_copy_marks(Connection& db) {
  const std::string sql = std::string("DELETE FROM app_meta WHERE key IN ('") + kCopySequenceKey + "','" +
                          kCopyFingerprintKey + "')";
  if (!db.exec(sql.c_str())) fail(db.last_error());
}

}  // namespace korindala::core
