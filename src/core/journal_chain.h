#pragma once

// Tamper evidence: the journal's rows, which are never changed, form a hash chain, and the rows
// that record a cash entry or a till closing carry the hash of that record's content.
//
// Hash: libsodium's generic hash (BLAKE2b, unkeyed) with a 16-byte output, written as 32
// lower-case hexadecimal digits.
//
// What is hashed is a list of SQLite values, serialised so that no content can pass for
// another and no field can forge a separator:
//   the number of values, 4 bytes big-endian; then for each value one tag byte and its payload:
//   'N' NULL: nothing;
//   'I' INTEGER: 8 bytes, big-endian two's complement;
//   'R' REAL: the 8 bytes of its IEEE-754 double, big-endian;
//   'T' TEXT: its length in bytes (8 bytes, big-endian), then its UTF-8 bytes;
//   'B' BLOB: the same as TEXT.
// So NULL and '' differ, and so do 5, 5.0 and '5'.
//
// Every connection the core opens has two SQL functions:
//   korindala_hash(v1, …, vn)    the hash of the list (v1, …, vn); deterministic;
//   korindala_digest(id, hash)   an aggregate: the hash of ('jour', id1, hash1, id2, hash2, …)
//                                in ascending id order, whatever order the rows come in.
//
// The chain: each audit_logs row carries
//   chain_hash = korindala_hash('journal', chain_hash of the row of the next lower id (NULL for
//                the first row), user_id, action, entity, entity_id, details, created_at,
//                record_id, record_hash, record_json)
// computed by the journal's INSERT itself (journal_insert_sql), inside the writer's transaction.
// Anyone holding the file can recompute a chain: what proves a rewrite is a seal printed on a
// closing paper and kept apart from the file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

struct sqlite3;

namespace korindala::core {

class Connection;

inline constexpr std::size_t kHashBytes = 16;
inline constexpr const char* kChainAction = "CHAINAGE";

// The hash of `values` as korindala_hash computes it (hex).
std::string hash_values(const std::vector<Value>& values);

// What korindala_digest gives for these (id, hash) rows.
std::string digest_values(std::vector<std::pair<std::int64_t, Value>> rows);

// Registers korindala_hash and korindala_digest on `db`; false when SQLite refused.
bool register_hash_functions(sqlite3* db);

// A table whose rows the journal seals: the domain word that starts its hash, and its columns
// in hashing order (every column of the table).
struct SealedTable {
  std::string_view table;
  std::string_view domain;
  std::vector<std::string_view> columns;
};
const SealedTable& sealed_cash_entries();
const SealedTable& sealed_cash_closings();

// korindala_hash('<domain>', <alias>.<column>, …): the content hash of a row of `t`.
std::string sealed_hash_sql(const SealedTable& t, std::string_view alias = {});
// json_object('<column>', <alias>.<column>, …): the row's content, kept by a deletion's journal row.
std::string sealed_json_sql(const SealedTable& t, std::string_view alias = {});

// korindala_hash('journal', <previous>, <alias>.user_id, …): a journal row's link, given the SQL
// of the previous row's chain_hash.
std::string journal_link_sql(std::string_view previous, std::string_view alias);

// The journal's one INSERT. Its parameters: those of `user` (by default one, the user id), then
// the action, the entity, the entity id and the details (texts), then the record's id when
// `record_id` is "?", then the row's JSON with `json_param`. With `sealed`, the row carries the
// content hash of that table's row `record_id` (read as stored, inside the same statement); with
// `snapshot` also its content as JSON (a deletion's row, written before the DELETE).
struct JournalSql {
  std::string_view user = "CAST(? AS INTEGER)";
  std::string_view record_id = "NULL";  // "?", "last_insert_rowid()" or "NULL"
  const SealedTable* sealed = nullptr;
  bool snapshot = false;
  bool json_param = false;
};
std::string journal_insert_sql(const JournalSql& how = {});

// Once, when a file of an older level is migrated: chains the journal rows it already holds
// and writes the one row that says so (action CHAINAGE, entity BASE), whose JSON keeps the
// count of rows chained and the highest cash entry id existing then (entries up to it were
// written before their journal rows carried a hash). A file with no journal row and no cash
// entry (a new one) gets no such row. Runs inside the caller's transaction.
void chain_existing_journal(Connection& db);

}  // namespace korindala::core
