/*
 * Hashes lists of SQLite values, both inside SQL statements and from C++, and writes the SQL that
 * chains the journal with those hashes. One Hasher serves hash_function, hash_values and
 * digest_values, so a link stored by an INSERT can be recomputed in C++ byte for byte.
 * register_hash_functions must have run on a connection before the SQL built here is prepared on
 * it, since those texts call korindala_hash. The order of the column lists is part of every hash.
 * journal_insert_sql writes the journal's order out by hand and must follow kJournalContent.
 */
#include "core/journal_chain.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/bridge.h"
#include "core/database.h"
#include "core/error.h"

#ifndef SQLITE_INNOCUOUS
// SQLite headers that predate this flag do not define it; zero adds nothing when it is ORed into
// the flags below.
#define SQLITE_INNOCUOUS 0
#endif

namespace korindala::core {
namespace {

// The serialisation described in the header, fed straight into BLAKE2b.
class Hasher {
 public:
  // The count is hashed before the values, so the caller must then feed exactly that many; nothing
  // checks it. A count of 11 becomes the bytes 00 00 00 0b.
  explicit Hasher(std::uint32_t count) {
    crypto_generichash_init(&state_, nullptr, 0, kHashBytes);
    const unsigned char n[4] = {static_cast<unsigned char>(count >> 24), static_cast<unsigned char>(count >> 16),
                                static_cast<unsigned char>(count >> 8), static_cast<unsigned char>(count)};
    feed(n, 4);
  }
  void null() { tag('N'); }
  void integer(std::int64_t v) {
    tag('I');
    word(static_cast<std::uint64_t>(v));
  }
  // The bit pattern itself is hashed, not a printed number, so no rounding or locale can alter the
  // result.
  void real(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    tag('R');
    word(bits);
  }
  // The length goes before the bytes, so ("ab", "c") and ("a", "bc") hash differently. An empty
  // value may come with a null pointer: its bytes are skipped, but its tag and zero length still
  // set it apart from NULL.
  void text(const void* data, std::size_t size, char kind = 'T') {
    tag(kind);
    word(size);
    if (size) feed(data, size);
  }
  // This overload and the sqlite3_value one must feed the same bytes for the same value, or links
  // computed in C++ would stop matching those computed in SQL.
  void value(const Value& v) {
    switch (type_of(v)) {
      case ValueType::Null: null(); break;
      case ValueType::Integer: integer(std::get<std::int64_t>(v)); break;
      case ValueType::Real: real(std::get<double>(v)); break;
      case ValueType::Text: {
        const auto& s = std::get<std::string>(v);
        text(s.data(), s.size());
        break;
      }
      case ValueType::Blob: {
        const auto& b = std::get<Blob>(v);
        text(b.data(), b.size(), 'B');
        break;
      }
    }
  }
  void value(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: integer(sqlite3_value_int64(v)); break;
      case SQLITE_FLOAT: real(sqlite3_value_double(v)); break;
      case SQLITE_TEXT: {
        // The text is fetched before its size, because the fetch may convert the value to UTF-8
        // and the size must be that of the converted form.
        const unsigned char* p = sqlite3_value_text(v);
        text(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
        break;
      }
      case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        text(p, static_cast<std::size_t>(sqlite3_value_bytes(v)), 'B');
        break;
      }
      default: null(); break;
    }
  }
  // Ends the hash: call it once, after the last value. Each byte gives two digits, high half
  // first, so 0x3f becomes "3f".
  std::string hex() {
    unsigned char out[kHashBytes];
    crypto_generichash_final(&state_, out, kHashBytes);
    std::string text(2 * kHashBytes, '0');
    static const char* digits = "0123456789abcdef";
    for (std::size_t i = 0; i < kHashBytes; ++i) {
      text[2 * i] = digits[out[i] >> 4];
      text[2 * i + 1] = digits[out[i] & 15];
    }
    return text;
  }

 private:
  void feed(const void* data, std::size_t size) {
    crypto_generichash_update(&state_, static_cast<const unsigned char*>(data), size);
  }
  void tag(char c) {
    const auto b = static_cast<unsigned char>(c);
    feed(&b, 1);
  }
  // Filled from the last byte backwards, which gives big-endian output on any machine: 258 ends in
  // 01 02.
  void word(std::uint64_t v) {
    unsigned char b[8];
    for (int i = 7; i >= 0; --i, v >>= 8) b[i] = static_cast<unsigned char>(v);
    feed(b, 8);
  }
  crypto_generichash_state state_;
};

void hash_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Hasher h(static_cast<std::uint32_t>(argc));
  for (int i = 0; i < argc; ++i) h.value(argv[i]);
  const std::string out = h.hex();
  // SQLITE_TRANSIENT makes SQLite copy the text, since `out` is gone when this function returns.
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// The rows an aggregate has seen; its context holds only a pointer to them.
struct DigestRows {
  std::vector<std::pair<std::int64_t, Value>> rows;
};

// Copies the value out of SQLite's memory, which does not outlast the callback or the current row.
// The rows of a digest and the values of a link are therefore held as our own Values.
Value value_of(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
      return Blob(p, p + sqlite3_value_bytes(v));
    }
    default: return nullptr;
  }
}

// SQLite zero-fills the context on its first request, so a null pointer in the slot means the
// first row of the group. The rows are only gathered here, as they can be put in id order only
// once all have come. Running out of memory is reported as an SQLite error, because an exception
// must not unwind through SQLite's C code.
void digest_step(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto** slot = static_cast<DigestRows**>(sqlite3_aggregate_context(ctx, sizeof(DigestRows*)));
  if (!slot) return sqlite3_result_error_nomem(ctx);
  try {
    if (!*slot) *slot = new DigestRows;
    (*slot)->rows.emplace_back(sqlite3_value_int64(argv[0]), value_of(argv[1]));
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

// Asking for zero bytes returns the existing context without making one, so a group with no row
// gives null here; its digest is then the hash of 'jour' alone, not NULL. SQLite also calls this
// after a failed step, which makes it the place where the gathered rows are freed.
void digest_final(sqlite3_context* ctx) {
  auto** slot = static_cast<DigestRows**>(sqlite3_aggregate_context(ctx, 0));
  DigestRows* seen = slot ? *slot : nullptr;
  std::vector<std::pair<std::int64_t, Value>> rows;
  if (seen) rows = std::move(seen->rows);
  delete seen;
  const std::string out = digest_values(std::move(rows));
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

std::string column_ref(std::string_view alias, std::string_view column) {
  return alias.empty() ? std::string(column) : std::string(alias) + "." + std::string(column);
}

// Reordering, adding or dropping a name changes every link computed from this list, and rows
// already chained would no longer verify.
constexpr std::array<std::string_view, 9> kJournalContent = {
    "user_id", "action", "entity", "entity_id", "details", "created_at", "record_id", "record_hash", "record_json"};

// Gives 0 when the query returns no row or its first value is not an integer.
std::int64_t single_integer(Connection& db, const char* sql) {
  const RowSet rows = query_on(db, sql, {});
  if (rows.empty()) return 0;
  const Value v = rows.value(0, 0);
  return type_of(v) == ValueType::Integer ? std::get<std::int64_t>(v) : 0;
}

}  // namespace

std::string hash_values(const std::vector<Value>& values) {
  Hasher h(static_cast<std::uint32_t>(values.size()));
  for (const Value& v : values) h.value(v);
  return h.hex();
}

std::string digest_values(std::vector<std::pair<std::int64_t, Value>> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // One value for the word 'jour' and two for each row: two rows are announced as 5 values.
  Hasher h(static_cast<std::uint32_t>(1 + 2 * rows.size()));
  h.text("jour", 4);
  for (const auto& [id, hash] : rows) {
    h.integer(id);
    h.value(hash);
  }
  return h.hex();
}

// sodium_init returns 1 when the library is already initialised, so only a negative result is a
// failure and each new connection may call this. The -1 lets korindala_hash take any number of
// arguments.
bool register_hash_functions(sqlite3* db) {
  if (sodium_init() < 0) return false;
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  return sqlite3_create_function_v2(db, "korindala_hash", -1, flags, nullptr, hash_function, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(db, "korindala_digest", 2, flags, nullptr, nullptr, digest_step, digest_final,
                                    nullptr) == SQLITE_OK;
}

// The domain word starts the hash, so a cash entry and a closing can never share one through equal
// column values. The object is static, so a JournalSql may keep a pointer to it.
const SealedTable& sealed_cash_entries() {
  static const SealedTable t{"cash_entries",
                             "caisse",
                             {"id", "entry_type", "entry_date", "category", "label", "amount", "payer_name",
                              "payer_address", "payment_method", "reference", "payment_date", "receipt_number",
                              "document_number", "document_id", "items_json", "notes", "created_by", "created_at",
                              "cancels_entry_id"}};
  return t;
}

// The two columns filled in later stay out of the list: if they were hashed, the row would stop
// matching its journal row as soon as they were set.
const SealedTable& sealed_cash_closings() {
  // journal_id and seal are written after the journal row they come from.
  static const SealedTable t{"cash_closings",
                             "cloture",
                             {"id", "closing_date", "entry_count", "receipts_total", "expenses_total", "balance",
                              "by_service_json", "by_method_json", "first_receipt", "last_receipt", "gaps_json",
                              "deleted_json", "entries_digest", "cashier_id", "cashier_name", "closed_at"}};
  return t;
}

// With alias "x", the closings table gives korindala_hash('cloture',x.id,x.closing_date,…). The
// names are pasted in unquoted, so they must be the fixed ones of a SealedTable.
std::string sealed_hash_sql(const SealedTable& t, std::string_view alias) {
  std::string sql = "korindala_hash('" + std::string(t.domain) + "'";
  for (std::string_view c : t.columns) sql += "," + column_ref(alias, c);
  return sql + ")";
}

// Each column appears twice, as a quoted key and as a reference:
// json_object('id',x.id,'entry_type',x.entry_type,…). SQLite's JSON cannot hold a BLOB, so such a
// value would make the statement fail.
std::string sealed_json_sql(const SealedTable& t, std::string_view alias) {
  std::string sql = "json_object(";
  for (std::size_t i = 0; i < t.columns.size(); ++i)
    sql += (i ? ",'" : "'") + std::string(t.columns[i]) + "'," + column_ref(alias, t.columns[i]);
  return sql + ")";
}

// `previous` is pasted in as SQL, not bound: it can be NULL, a column or a subquery.
std::string journal_link_sql(std::string_view previous, std::string_view alias) {
  std::string sql = "korindala_hash('journal'," + std::string(previous);
  for (std::string_view c : kJournalContent) sql += "," + column_ref(alias, c);
  return sql + ")";
}

// With the defaults the user id is ?1 and the four texts are ?2 to ?5. The next number, ?6, goes
// to the record id if it is "?", otherwise to the JSON if json_param is set. Callers bind in that
// order.
std::string journal_insert_sql(const JournalSql& how) {
  // One VALUES row whose last value is its own link: every value is written once as a numbered
  // parameter or expression and used twice, so what is stored is what is hashed.
  int next = 0;
  std::string user;
  for (const char c : how.user) user += c == '?' ? "?" + std::to_string(++next) : std::string(1, c);
  std::vector<std::string> values{user};
  // The casts settle the type before hashing, so the tag that is hashed does not depend on how the
  // caller bound the value.
  for (int i = 0; i < 4; ++i) values.push_back("CAST(?" + std::to_string(++next) + " AS TEXT)");
  // This text appears twice in the statement, but SQLite keeps 'now' fixed during one step, so the
  // time stored is the time hashed.
  values.push_back("datetime('now')");
  // Anything but "?" goes in as SQL. last_insert_rowid() is read before this INSERT adds its own
  // row, so it still names the record written just before.
  const std::string record_id = how.record_id == "?" ? "CAST(?" + std::to_string(++next) + " AS INTEGER)"
                                                     : std::string(how.record_id);
  values.push_back(record_id);
  const std::string from = how.sealed ? " FROM " + std::string(how.sealed->table) + " x WHERE x.id=" + record_id + ")"
                                      : std::string();
  // If no row of the sealed table has that id, the subquery gives NULL and the journal row is
  // stored without a content hash, with no error.
  values.push_back(how.sealed ? "(SELECT " + sealed_hash_sql(*how.sealed, "x") + from : std::string("NULL"));
  // A snapshot takes precedence over json_param, and then no parameter is numbered for the JSON.
  // json() rejects malformed text, which fails the whole INSERT.
  values.push_back(how.sealed && how.snapshot ? "(SELECT " + sealed_json_sql(*how.sealed, "x") + from
                   : how.json_param          ? "json(?" + std::to_string(++next) + ")"
                                             : std::string("NULL"));
  // Looks up the last link inside the INSERT itself, under SQLite's write lock, so no other writer
  // can slip a row in between. An empty journal gives NULL, the value the first link expects.
  std::string stored, hashed = "korindala_hash('journal',(SELECT chain_hash FROM audit_logs ORDER BY id DESC LIMIT 1)";
  for (const std::string& v : values) {
    stored += v + ",";
    hashed += "," + v;
  }
  return "INSERT INTO audit_logs(user_id,action,entity,entity_id,details,created_at,record_id,record_hash,"
         "record_json,chain_hash) VALUES(" +
         stored + hashed + "))";
}

// Computes all the links first, then writes them, then adds the CHAINAGE row. It does not detect a
// journal that is already chained: a second call would append another such row.
void chain_existing_journal(Connection& db) {
  const std::int64_t rows = single_integer(db, "SELECT COUNT(*) FROM audit_logs");
  const std::int64_t last_entry = single_integer(db, "SELECT COALESCE(MAX(id),0) FROM cash_entries");
  if (rows == 0 && last_entry == 0) return;

  // Held in memory so that no UPDATE touches the table while the SELECT is still walking through
  // it.
  std::vector<std::pair<std::int64_t, std::string>> links;
  links.reserve(static_cast<std::size_t>(rows));
  {
    std::string sql = "SELECT id";
    for (std::string_view c : kJournalContent) sql += "," + std::string(c);
    sql += " FROM audit_logs ORDER BY id";
    StatementHandle st;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, st.out(), nullptr) != SQLITE_OK)
      fail("Chaînage du journal impossible : " + db.last_error());
    Value previous = nullptr;
    std::vector<Value> values;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      // Eleven values, as in journal_link_sql: the word, the previous link and the nine content
      // columns. Column 0 is the id, which is not hashed, so the loop starts at 1.
      values.assign({std::string("journal"), previous});
      for (int c = 1; c <= static_cast<int>(kJournalContent.size()); ++c)
        values.push_back(value_of(sqlite3_column_value(st.get(), c)));
      std::string link = hash_values(values);
      links.emplace_back(sqlite3_column_int64(st.get(), 0), link);
      previous = std::move(link);
    }
    // The loop also stops on an error; without this check a journal read only in part would be
    // chained as if complete.
    if (rc != SQLITE_DONE) fail("Chaînage du journal impossible : " + db.last_error());
  }
  {
    StatementHandle st;
    if (sqlite3_prepare_v2(db.get(), "UPDATE audit_logs SET chain_hash=? WHERE id=?", -1, st.out(), nullptr) !=
        SQLITE_OK)
      fail("Chaînage du journal impossible : " + db.last_error());
    for (const auto& [id, link] : links) {
      // SQLITE_STATIC avoids a copy: the text belongs to `links`, which outlives the step.
      sqlite3_bind_text(st.get(), 1, link.data(), static_cast<int>(link.size()), SQLITE_STATIC);
      sqlite3_bind_int64(st.get(), 2, id);
      if (sqlite3_step(st.get()) != SQLITE_DONE) fail("Chaînage du journal impossible : " + db.last_error());
      sqlite3_reset(st.get());
    }
  }
  std::string details = "Mise à niveau de la base : les " + std::to_string(rows) +
                        " lignes existantes du journal sont chaînées.";
  if (last_entry > 0)
    details += " Les écritures de caisse jusqu’au n° " + std::to_string(last_entry) +
               ", antérieures, n’ont pas d’empreinte propre : leurs jours sont scellés par leur clôture.";
  try {
    const std::string json = "{\"journal_rows\":" + std::to_string(rows) +
                             ",\"last_cash_entry_id\":" + std::to_string(last_entry) + "}";
    // Must follow the updates, since this INSERT takes the last row's chain_hash as its previous
    // link. Its six values match ?1 to ?6, with a NULL user.
    execute_on(db, journal_insert_sql({.json_param = true}),
               {nullptr, std::string(kChainAction), std::string("BASE"), std::string(), details, json});
  } catch (const CoreFailure& e) {
    fail(std::string("Chaînage du journal impossible : ") + e.what());
  }
}

}  // namespace korindala::core
