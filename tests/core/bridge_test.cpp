/*
 * Checks how commands and values cross between JSON and SQLite: binding of parameters, types of
 * results, refusals, error texts and transactions. There are two ways in, the JSON channel used by
 * call, query, execute and failure, and the typed core::db_query and core::db_batch, and both must
 * give the same answers. Each test starts on a freshly initialised database in its own temporary
 * directory. After a refusal, tests query the tables again to show that nothing was changed.
 */
#include "core/bridge.h"

#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {

class BridgeTest : public TempDataDir {
 protected:
  // The base class goes first, because init_database needs the temporary directory to be in place.
  void SetUp() override {
    TempDataDir::SetUp();
    call("init_database");
  }
};

TEST_F(BridgeTest, ParametersBindByTheirKind) {
  struct Case {
    json param;
    const char* type;
    json stored;
  };
  // Whole numbers above the signed 64-bit maximum are cut to 9223372036854775807 as long as the
  // JSON parser still holds them as unsigned, up to 18446744073709551615. 100000000000000000000 is
  // beyond that, is parsed as floating point and binds as real 1e20. Objects and arrays become
  // compact JSON text with object keys sorted, so "b" before "a" comes back as "a" before "b".
  const std::vector<Case> cases = {
      {nullptr, "null", nullptr},
      {true, "integer", 1},
      {false, "integer", 0},
      {12, "integer", 12},
      {-5, "integer", -5},
      {json::parse("9223372036854775807"), "integer", json::parse("9223372036854775807")},
      {json::parse("9223372036854775808"), "integer", json::parse("9223372036854775807")},
      {json::parse("18446744073709551615"), "integer", json::parse("9223372036854775807")},
      {12.5, "real", 12.5},
      {json::parse("12.0"), "real", 12.0},
      {json::parse("1e3"), "real", 1000.0},
      {json::parse("100000000000000000000"), "real", 1e20},
      {"texte", "text", "texte"},
      {json::parse(R"({"b":1,"a":[1, 2]})"), "text", R"({"a":[1,2],"b":1})"},
      {json::parse(R"([1, "x", null])"), "text", R"([1,"x",null])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param.dump());
    // Binds the parameter twice, once for its type and once for its value. JSON numbers compare
    // equal across integer and floating point, so the value alone would not tell 12 from 12.0.
    const json row = query("SELECT typeof(?) AS t, ? AS v", {c.param, c.param})[0];
    EXPECT_EQ(row["t"], c.type);
    EXPECT_EQ(row["v"], c.stored);
  }
}

TEST_F(BridgeTest, ResultValuesKeepTheirKind) {
  execute("CREATE TABLE t (r REAL, b BLOB, n TEXT)");
  // The REAL column turns the whole number 1500 into 1500.0, which must reach JSON as a float and
  // not as an integer.
  execute("INSERT INTO t VALUES (1500, x'00FF10', NULL)");
  // The byte FF is not valid UTF-8 and has to be replaced, or the text could not be written as
  // JSON. 1e999 overflows to infinity, for which JSON has no number, so it becomes null.
  const json row = query("SELECT r, b, n, CAST(x'41FF42' AS TEXT) AS bad, 1e999 AS inf FROM t")[0];
  EXPECT_TRUE(row["r"].is_number_float());
  EXPECT_EQ(row["r"], 1500.0);
  EXPECT_EQ(row["b"], json::parse("[0,255,16]"));
  EXPECT_TRUE(row["n"].is_null());
  // EF BF BD is the replacement character U+FFFD. The literal is split because B is a hex digit
  // and would otherwise be read as part of the escape before it.
  EXPECT_EQ(row["bad"], "A\xEF\xBF\xBD" "B");
  EXPECT_TRUE(row["inf"].is_null());
}

TEST_F(BridgeTest, RepeatedColumnNamesKeepTheLastValue) {
  EXPECT_EQ(query("SELECT 1 AS a, 2 AS a"), json::parse(R"([{"a":2}])"));
  const core::RowSet rows = core::db_query("SELECT 1 AS a, 2 AS a, 3 AS b", {});
  EXPECT_EQ(rows.column_count(), 3u);
  // The typed result keeps both columns named "a", and column_index picks the last one. That gives
  // 2, the value that also remains in the JSON object.
  EXPECT_EQ(rows.column_index("a"), 1);
  EXPECT_EQ(rows.cell(0, static_cast<std::size_t>(rows.column_index("a"))).integer(), 2);
  EXPECT_EQ(rows.column_index("missing"), -1);
}

TEST_F(BridgeTest, TypedQueryMatchesTheChannel) {
  execute("CREATE TABLE p (id INTEGER, name TEXT, amount REAL)");
  // The second row holds nulls in a text and a real column, to check that null survives whatever
  // type the column declares.
  core::db_batch({{"INSERT INTO p VALUES (?, ?, ?)", {std::int64_t{1}, std::string("Rabe"), 2.5}},
                  {"INSERT INTO p VALUES (?, ?, ?)", {std::int64_t{2}, nullptr, nullptr}}});
  const core::RowSet rows = core::db_query("SELECT * FROM p ORDER BY id", {});
  ASSERT_EQ(rows.row_count(), 2u);
  EXPECT_EQ(rows.cell(0, 1).text(), "Rabe");
  EXPECT_EQ(rows.cell(0, 2).real(), 2.5);
  EXPECT_TRUE(rows.cell(1, 1).is_null());
  EXPECT_EQ(core::json_from_rowset(rows), query("SELECT * FROM p ORDER BY id"));
}

// Large results span many storage pages; values must read back intact across page edges
// and after earlier results were dropped and their pages reused.
TEST_F(BridgeTest, LargeResultsReadBackIntact) {
  // Every 5000th row carries a blob of 100,000 bytes and the others NULL, so small cells and very
  // large ones alternate in storage.
  const char* sql =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
      "SELECT i, 'nom-' || i AS t, i * 0.5 AS r, CASE WHEN i % 5000 = 0 THEN zeroblob(100000) END AS big "
      "FROM n";
  for (int round = 0; round < 2; ++round) {
    const core::RowSet rows = core::db_query(sql, {});
    ASSERT_EQ(rows.row_count(), 20000u);
    // Samples both ends, the middle and two blob rows: r = 4999 is i = 5000 and r = 19999 is i =
    // 20000.
    for (std::size_t r : {std::size_t{0}, std::size_t{4095}, std::size_t{4999}, std::size_t{12345}, std::size_t{19999}}) {
      const auto i = static_cast<std::int64_t>(r + 1);
      EXPECT_EQ(rows.cell(r, 0).integer(), i);
      EXPECT_EQ(rows.cell(r, 1).text(), "nom-" + std::to_string(i));
      EXPECT_EQ(rows.cell(r, 2).real(), static_cast<double>(i) * 0.5);
      // A NULL cell reads as a blob of size 0.
      EXPECT_EQ(rows.cell(r, 3).blob().size(), i % 5000 == 0 ? 100000u : 0u);
    }
  }
}

TEST_F(BridgeTest, ExecuteAnswersTheChangeCount) {
  execute("INSERT INTO households(code) VALUES('MEN-2026-0001')");
  const std::string archive = "UPDATE households SET active=0, updated_at=datetime('now') WHERE id=?";
  EXPECT_EQ(execute(archive, {1}), 1);
  // An update that matches no row is not an error: the caller sees it from the count of 0.
  EXPECT_EQ(execute(archive, {99}), 0);
  // A SELECT passes through execute as long as it yields no row; the next test shows one that does
  // being refused.
  EXPECT_EQ(execute("SELECT 1 WHERE 0"), 0);
}

TEST_F(BridgeTest, ExecuteRefusesStatementsThatYieldRows) {
  const std::string prefix = "Écriture SQLite impossible : ";
  EXPECT_TRUE(starts_with(failure("db_execute", {{"sql", "SELECT 1"}, {"params", json::array()}}), prefix));
  // A RETURNING insert is refused and leaves nothing behind.
  EXPECT_TRUE(starts_with(failure("db_execute", {{"sql", "INSERT INTO settings VALUES('k','v') RETURNING key"},
                                                 {"params", json::array()}}),
                          prefix));
  // SQLite carries out the whole insert before it returns the first RETURNING row. By the time the
  // row shows up the write has been made, so the refusal has to undo it.
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM settings")[0]["n"], 0);
}

TEST_F(BridgeTest, ParameterCountMustMatch) {
  const std::string sql = "UPDATE households SET active=0 WHERE id=?";
  // One parameter too many, then one too few. SQLite treats an unbound parameter as NULL, so
  // without the check the second case would run and quietly match nothing.
  for (const json& params : {json::array({1, 2}), json::array()}) {
    const std::string e = failure("db_execute", {{"sql", sql}, {"params", params}});
    EXPECT_TRUE(starts_with(e, "Écriture SQLite impossible : nombre de paramètres incorrect")) << e;
  }
  EXPECT_TRUE(starts_with(failure("db_query", {{"sql", "SELECT ?"}, {"params", json::array()}}),
                          "Exécution SQLite impossible : nombre de paramètres incorrect"));
}

// The lowest 64-bit integer has no positive counterpart, so abs fails while the statement runs,
// after it was prepared successfully. It is written as a subtraction because the literal
// 9223372036854775808 does not fit an integer and would become a real.
TEST_F(BridgeTest, QueryFailureTexts) {
  EXPECT_EQ(failure("db_query", {{"sql", "SELEC 1"}, {"params", json::array()}}),
            "Requête SQLite invalide : near \"SELEC\": syntax error");
  // A run-time error while stepping is SQLite's text alone.
  EXPECT_EQ(failure("db_query", {{"sql", "SELECT abs(-9223372036854775807 - 1)"}, {"params", json::array()}}),
            "integer overflow");
}

TEST_F(BridgeTest, QueryRefusesStatementsThatWrite) {
  execute("INSERT INTO settings VALUES('a','1')");
  for (const char* sql : {"DELETE FROM settings", "UPDATE settings SET value='2'",
                          "INSERT INTO settings VALUES('b','2') RETURNING key", "DROP TABLE settings",
                          "PRAGMA user_version=5"}) {
    EXPECT_TRUE(starts_with(failure("db_query", {{"sql", sql}, {"params", json::array()}}),
                            "Requête SQLite invalide : cette instruction modifie la base"))
        << sql;
  }
  EXPECT_EQ(query("SELECT key, value FROM settings"), json::parse(R"([{"key":"a","value":"1"}])"));
  EXPECT_EQ(query("PRAGMA user_version")[0]["user_version"], 0);
  // Reads of every kind still pass.
  EXPECT_EQ(query("WITH t(x) AS (SELECT 1) SELECT x FROM t")[0]["x"], 1);
  EXPECT_EQ(query("PRAGMA table_info(settings)").size(), 2u);
}

TEST_F(BridgeTest, OnlyTheFirstStatementRuns) {
  // The text after the first semicolon is ignored without an error, so a caller with several
  // statements has to use db_batch.
  execute("INSERT INTO settings VALUES('a','1'); INSERT INTO settings VALUES('b','2')");
  EXPECT_EQ(query("SELECT key FROM settings"), json::parse(R"([{"key":"a"}])"));
}

TEST_F(BridgeTest, BatchIsAllOrNothing) {
  // The second statement repeats the key "a" and fails after the first has succeeded, so the count
  // of 0 below shows that the first insert was rolled back.
  const json statements = {
      {{"sql", "INSERT INTO settings VALUES('a','1')"}, {"params", json::array()}},
      {{"sql", "INSERT INTO settings VALUES(?, ?)"}, {"params", {"a", "2"}}},
      {{"sql", "INSERT INTO settings VALUES('c','3')"}, {"params", json::array()}},
  };
  EXPECT_EQ(failure("db_batch", {{"statements", statements}}),
            "Transaction SQLite annulée : UNIQUE constraint failed: settings.key");
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM settings")[0]["n"], 0);

  EXPECT_EQ(call("db_batch", {{"statements", json::array()}}), 0);
  const json good = {
      {{"sql", "INSERT INTO settings VALUES('a','1')"}, {"params", json::array()}},
      {{"sql", "INSERT INTO settings VALUES('b','2')"}, {"params", json::array()}},
      {{"sql", "UPDATE settings SET value='x'"}, {"params", json::array()}},
  };
  // The answer is the sum of changes over the batch: 1 + 1 for the inserts and 2 for the update,
  // which touches both rows.
  EXPECT_EQ(call("db_batch", {{"statements", good}}), 4);
}

TEST_F(BridgeTest, QueryAllAnswersEachQueryInOrderOrTheFirstFailure) {
  execute("INSERT INTO settings VALUES('a','1')");
  const json queries = {
      {{"sql", "SELECT COUNT(*) AS total FROM settings"}, {"params", json::array()}},
      {{"sql", "SELECT key, value FROM settings WHERE key=?"}, {"params", {"a"}}},
  };
  // One array of rows per query, in the order asked, even when a query gives a single row.
  EXPECT_EQ(call("db_query_all", {{"queries", queries}}),
            json::parse(R"([[{"total":1}],[{"key":"a","value":"1"}]])"));
  EXPECT_EQ(call("db_query_all", {{"queries", json::array()}}), json::array());

  json failing = queries;
  failing.push_back({{"sql", "SELECT * FROM nowhere"}, {"params", json::array()}});
  // The first two queries succeed, but one failure replaces the whole answer: no partial results
  // come back.
  EXPECT_EQ(failure("db_query_all", {{"queries", failing}}), "Requête SQLite invalide : no such table: nowhere");
  // params is required even for a statement without parameters, and the error names the argument
  // that could not be read.
  const std::string no_params = failure("db_query_all", {{"queries", {{{"sql", "SELECT 1"}}}}});
  EXPECT_NE(no_params.find("« queries »"), std::string::npos) << no_params;
  // The read transaction ended: writing works at once.
  execute("INSERT INTO settings VALUES('b','2')");
}

}  // namespace
}  // namespace korindala::testing
