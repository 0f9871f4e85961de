// The journal's hash chain in the core: the hash and its serialisation, the SQL functions every
// connection carries, the journal's INSERT, and the chaining of an older file at its migration.
#include <sodium.h>

#include "core/bridge.h"
#include "core/database.h"
#include "core/journal_chain.h"
#include "core/schema.h"
#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {

using core::Value;

class TamperChainTest : public TempDataDir {};

// Returns the first field of the first row. Fields of a JSON object are sorted by name, not by
// their place in the SELECT, so pass only queries that yield one column. An empty result makes
// at(0) throw, and a NULL or a number makes get<std::string>() throw.
std::string sql_text(const std::string& sql) {
  const json rows = query(sql);
  return rows.at(0).begin()->get<std::string>();
}

// The journal's rows recomputed in C++, row after row, against what each stores.
void expect_chain_holds() {
  // The rows are read on a direct connection, as typed core values, because the hash tells an
  // integer from a real and NULL from an empty text.
  core::Connection db = core::open_database();
  // The column order is part of the rule: chain_hash comes first, as the stored answer, and the
  // nine others follow in the order in which they are hashed.
  const core::RowSet rows = core::query_on(
      db,
      "SELECT chain_hash,user_id,action,entity,entity_id,details,created_at,record_id,record_hash,record_json "
      "FROM audit_logs ORDER BY id",
      {});
  // The first row has no predecessor, so its link is taken over a NULL in that place.
  Value previous = nullptr;
  for (std::size_t r = 0; r < rows.row_count(); ++r) {
    std::vector<Value> values{std::string("journal"), previous};
    for (std::size_t c = 1; c < rows.column_count(); ++c) values.push_back(rows.value(r, c));
    const std::string link = core::hash_values(values);
    EXPECT_EQ(rows.value(r, 0), Value(link)) << "row " << r;
    // Carries the recomputed link forward, not the stored one. If row 2 was altered, its own check
    // fails and so do those of the rows after it.
    previous = link;
  }
}

TEST_F(TamperChainTest, HashIsBlake2bOf16BytesOverTheDocumentedSerialisation) {
  call("init_database");
  // ('journal', NULL, 5, 5.0, 'é') written out by hand.
  std::string bytes("\0\0\0\5", 4);
  // The four bytes above count the values, 5, high byte first. A text is its tag, its length on
  // eight bytes, then its bytes; "journal" gives 7. The explicit sizes keep the zero bytes, at
  // which a plain literal would stop.
  bytes += 'T' + std::string("\0\0\0\0\0\0\0\7", 8) + "journal";
  // NULL is its tag alone, with neither length nor content.
  bytes += 'N';
  bytes += 'I' + std::string("\0\0\0\0\0\0\0\5", 8);
  // A real is written as the eight bytes of its IEEE double, high byte first: 5.0 is 1.25 × 2^2,
  // that is 0x4014000000000000.
  bytes += 'R' + std::string("\x40\x14\0\0\0\0\0\0", 8);
  // The length counts bytes, not characters: é is one letter but two bytes in UTF-8.
  bytes += 'T' + std::string("\0\0\0\0\0\0\0\2", 8) + "\xc3\xa9";
  unsigned char out[16];
  // sodium_init answers 0 the first time and 1 when the library is already initialised; only a
  // negative value is a failure.
  ASSERT_EQ(sodium_init() >= 0, true);
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  std::string expected;
  for (unsigned char b : out) {
    static const char* hex = "0123456789abcdef";
    expected += hex[b >> 4];
    expected += hex[b & 15];
  }
  EXPECT_EQ(core::hash_values({std::string("journal"), nullptr, std::int64_t{5}, 5.0, std::string("é")}), expected);
  EXPECT_EQ(sql_text("SELECT korindala_hash('journal',NULL,5,5.0,'é')"), expected);
}

TEST_F(TamperChainTest, NoTwoContentsShareASerialisation) {
  call("init_database");
  struct Case {
    const char* name;
    const char* a;
    const char* b;
  };
  // Each pair would collide under some simpler scheme. Joined without lengths, ('ab','c') and
  // ('a','bc') are both "abc"; with the lengths they start with 2 and 1.
  const Case cases[] = {
      {"NULL and ''", "korindala_hash(NULL)", "korindala_hash('')"},
      {"integer and real", "korindala_hash(5)", "korindala_hash(5.0)"},
      {"integer and text", "korindala_hash(5)", "korindala_hash('5')"},
      {"text and blob", "korindala_hash('ab')", "korindala_hash(x'6162')"},
      {"a field's end moved", "korindala_hash('ab','c')", "korindala_hash('a','bc')"},
      {"a separator typed in a field", "korindala_hash('a','b')", "korindala_hash('a'||char(0)||'b')"},
      {"one value more", "korindala_hash('a')", "korindala_hash('a',NULL)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json r = query(std::string("SELECT ") + c.a + " a, " + c.b + " b");
    EXPECT_NE(r[0]["a"], r[0]["b"]);
    EXPECT_EQ(r[0]["a"].get<std::string>().size(), 32u);
  }
}

TEST_F(TamperChainTest, DayDigestIgnoresTheOrderOfTheRows) {
  call("init_database");
  // The same two pairs are fed in opposite orders and must give one digest.
  EXPECT_EQ(sql_text("SELECT korindala_digest(id,h) FROM (SELECT 1 id,'a' h UNION ALL SELECT 2,'b' ORDER BY 1)"),
            sql_text("SELECT korindala_digest(id,h) FROM (SELECT 2 id,'b' h UNION ALL SELECT 1,'a' ORDER BY 1 DESC)"));
  // Here the hashes 'a' and 'b' swap ids. The digest must change, so it covers each pair and not
  // just the set of hashes.
  EXPECT_NE(sql_text("SELECT korindala_digest(id,h) FROM (SELECT 1 id,'a' h UNION ALL SELECT 2,'b')"),
            sql_text("SELECT korindala_digest(id,h) FROM (SELECT 1 id,'b' h UNION ALL SELECT 2,'a')"));
  // WHERE 0 removes the row, yet an aggregate without GROUP BY still returns one result: the hash
  // of the text 'jour' alone.
  EXPECT_EQ(sql_text("SELECT korindala_digest(id,h) FROM (SELECT 1 id,'a' h) WHERE 0"),
            core::hash_values({std::string("jour")}));
}

TEST_F(TamperChainTest, JournalInsertLinksEachRowToThePreviousInItsOwnStatement) {
  call("init_database");
  // Journal rows refer to users by foreign key, so user 7 must exist before the batches that name
  // it.
  execute("INSERT INTO users(id,username,full_name,password_hash) VALUES(7,'soa','Soa','x')");
  const std::string insert = core::journal_insert_sql();
  // Each batch writes a setting and its journal row. The insert receives five values and no hash,
  // so the link has to come from the statement itself. The middle row has no user, which puts a
  // NULL inside the chain.
  for (int i = 0; i < 3; ++i)
    call("db_batch", {{"statements",
                       {{{"sql", "INSERT INTO settings(key,value) VALUES(?,'v')"}, {"params", {"k" + std::to_string(i)}}},
                        {{"sql", insert}, {"params", {i == 1 ? json(nullptr) : json(7), "MODIFICATION", "PARAMETRES",
                                                     std::to_string(i), "clé"}}}}}});
  const json rows = query("SELECT user_id, entity_id, chain_hash FROM audit_logs ORDER BY id");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1]["user_id"].is_null());
  EXPECT_EQ(rows[2]["entity_id"], "2");
  expect_chain_holds();
}

TEST_F(TamperChainTest, MigrationChainsAnOlderJournalOnceAndSaysSo) {
  {
    // A file of the previous level: the journal and the cash book without their new columns.
    core::Connection db = core::open_database();
    // The enclosing block closes this connection before init_database opens the file. The three
    // cash entries get ids 1 to 3, which gives the last_entry expected below.
    ASSERT_TRUE(db.exec(
        "CREATE TABLE app_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL DEFAULT '');"
        "INSERT INTO app_meta VALUES('schema_version','1.3.0'),('schema_level','1');"
        "CREATE TABLE audit_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, action TEXT NOT NULL,"
        " entity TEXT NOT NULL, entity_id TEXT, details TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
        "INSERT INTO audit_logs(user_id,action,entity,entity_id,details,created_at) VALUES"
        " (1,'CREATION','MENAGE','MEN-2025-0001','Lot 1','2025-01-02 08:00:00'),"
        " (NULL,'ENCAISSEMENT','CAISSE','REC/2025/00001','RABE — 500 Ar','2025-01-02 09:00:00'),"
        " (1,'SUPPRESSION','CAISSE','2','Achat','2025-01-03 10:00:00');"
        "CREATE TABLE cash_entries (id INTEGER PRIMARY KEY AUTOINCREMENT, entry_type TEXT NOT NULL,"
        " entry_date TEXT NOT NULL, label TEXT NOT NULL, amount REAL NOT NULL DEFAULT 0);"
        "INSERT INTO cash_entries(entry_type,entry_date,label,amount) VALUES('RECETTE','2025-01-02','Vente',500),"
        " ('DEPENSE','2025-01-03','Achat',100),('DEPENSE','2025-01-03','Papier',200);"));
  }
  call("init_database");
  EXPECT_EQ(query("SELECT value FROM app_meta WHERE key='schema_level'")[0]["value"], std::to_string(core::kSchemaLevel));
  const json chained = query("SELECT id, action, entity, user_id, details, chain_hash, "
                             "json_extract(record_json,'$.journal_rows') journal_rows, "
                             "json_extract(record_json,'$.last_cash_entry_id') last_entry FROM audit_logs ORDER BY id");
  // Three older rows plus the one that the migration writes about its own work.
  ASSERT_EQ(chained.size(), 4u);
  for (const json& r : chained) EXPECT_EQ(r["chain_hash"].get<std::string>().size(), 32u);
  const json& said = chained[3];
  EXPECT_EQ(said["action"], "CHAINAGE");
  EXPECT_EQ(said["entity"], "BASE");
  EXPECT_TRUE(said["user_id"].is_null());
  // The count covers the rows found, without the announcing row itself: 3, not 4.
  EXPECT_EQ(said["journal_rows"], 3);
  EXPECT_EQ(said["last_entry"], 3);
  EXPECT_NE(said["details"].get<std::string>().find("3 lignes existantes du journal sont chaînées"), std::string::npos)
      << said["details"];
  expect_chain_holds();

  // Once: a second start, and a new row, chain on without chaining again.
  call("init_database");
  // User 1 has no row in users; the older journal table above declares no foreign key on user_id.
  call("db_execute", {{"sql", core::journal_insert_sql()}, {"params", {1, "MODIFICATION", "PARAMETRES", "", ""}}});
  const json after = query("SELECT id, action, chain_hash FROM audit_logs ORDER BY id");
  ASSERT_EQ(after.size(), 5u);
  // Links already stored must stay as they were; only the fifth row is new.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i]["chain_hash"], chained[i]["chain_hash"]);
  EXPECT_EQ(query("SELECT COUNT(*) n FROM audit_logs WHERE action='CHAINAGE'")[0]["n"], 1);
  expect_chain_holds();
}

TEST_F(TamperChainTest, NewDatabaseHasNothingToChain) {
  call("init_database");
  // The second start matters too: it finds an existing file whose journal is empty, and must not
  // announce a chaining either.
  call("init_database");
  EXPECT_EQ(query("SELECT COUNT(*) n FROM audit_logs")[0]["n"], 0);
}

}  // namespace
}  // namespace korindala::testing
