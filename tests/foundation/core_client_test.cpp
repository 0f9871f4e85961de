/*
 * Exercises the SQL client against a fresh database in a temporary directory. Values go in as
 * bound parameters and come back as Rows, whose typed readers convert each cell on demand. Further
 * tests cover errors thrown as CoreError, batches that are applied whole or not at all, and the
 * ids that inserts report. WriteBatch hands out an index for each added statement and gives the
 * matching id only after commit.
 */
#include <gtest/gtest.h>

#include "core/database.h"
#include "foundation/core_client.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

class CoreClientTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    db.init_database();
    // qty has no declared type, so SQLite stores whatever is bound to it unchanged: the text "12"
    // stays text and the number 3 stays an integer.
    db.execute_sql("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, price REAL, qty, note TEXT)");
  }
  CoreClient db;
};

TEST_F(CoreClientTest, RowsReadTypedCellsAsTextNumberIntegerAndBlank) {
  db.execute_sql("INSERT INTO t(name, price, qty, note) VALUES(?, ?, ?, ?)", {"Rasoa", 500.0, "12", nullptr});
  db.execute_sql("INSERT INTO t(name, price, qty, note) VALUES(?, ?, ?, ?)", {"", 2.5, 3, QString()});
  const Rows rows = db.query_rows("SELECT * FROM t ORDER BY id");
  // A fatal check, because rows[0] and rows[1] below need both rows.
  ASSERT_EQ(rows.size(), 2u);

  const Row a = rows[0];
  EXPECT_EQ(a.text("name"), "Rasoa");
  EXPECT_EQ(a.text("price"), "500");  // REAL 500.0 prints whole
  EXPECT_EQ(a.integer("qty"), 12);    // text parsed
  EXPECT_DOUBLE_EQ(a.number("qty"), 12.0);
  EXPECT_TRUE(a.blank("note"));       // NULL
  EXPECT_TRUE(a.text("note").isEmpty());
  // A column the query did not return reads as blank and as 0 without an error, so a misspelt name
  // shows up only as missing data.
  EXPECT_TRUE(a.blank("no_such_column"));
  EXPECT_EQ(a.integer("no_such_column"), 0);

  const Row b = rows[1];
  EXPECT_TRUE(b.blank("name"));  // '' reads as NULL does
  EXPECT_FALSE(b.is_null("name"));
  EXPECT_EQ(b.text("price"), "2.5");
  EXPECT_FALSE(b.blank("qty"));

  int seen = 0;
  for (const Row& r : rows) seen += r.valid() ? 1 : 0;
  EXPECT_EQ(seen, 2);
}

TEST_F(CoreClientTest, RowsStayReadableAfterTheirListIsGone) {
  db.execute_sql("INSERT INTO t(name) VALUES(?)", {QStringLiteral("Fenoarivo é")});
  Row kept;
  {
    const Rows rows = db.query_rows("SELECT name FROM t");
    // The list is destroyed at the closing brace, so a Row must keep its cells alive by itself; a
    // bare pointer into the list would dangle.
    kept = rows.first();
  }
  EXPECT_EQ(kept.text("name"), QStringLiteral("Fenoarivo é"));
  // first() on an empty list gives an invalid Row, which lets callers chain it to a query without
  // checking the size.
  EXPECT_FALSE(Rows().first().valid());
}

TEST_F(CoreClientTest, ParamsBindNullNumbersAndTextFromQVariant) {
  db.execute_sql("INSERT INTO t(name, price, qty) VALUES(?, ?, ?)", {QVariant(), QVariant(1.5), QVariant(7)});
  // typeof asks SQLite for the storage class actually written, which the converting readers of Row
  // would hide.
  const Row r = db.query_rows("SELECT typeof(name) tn, typeof(price) tp, typeof(qty) tq FROM t").first();
  EXPECT_EQ(r.text("tn"), "null");
  EXPECT_EQ(r.text("tp"), "real");
  EXPECT_EQ(r.text("tq"), "integer");
}

TEST_F(CoreClientTest, FailuresCarryTheCoreTextAndBatchesAreAllOrNothing) {
  try {
    db.query_rows("SELECT * FROM missing_table");
    FAIL() << "no error";
  } catch (const CoreError& e) {
    EXPECT_TRUE(e.text().startsWith("Requête SQLite invalide : ")) << e.what();
    EXPECT_TRUE(e.text().contains("missing_table"));
  }

  // The first insert is valid by itself and the second repeats its primary key, so a count of 0
  // proves that the first was rolled back.
  EXPECT_THROW(db.execute_batch({{"INSERT INTO t(id, name) VALUES(1, 'a')", {}},
                                 {"INSERT INTO t(id, name) VALUES(1, 'b')", {}}}),
               CoreError);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM t"), 0);

  EXPECT_EQ(db.execute_batch({{"INSERT INTO t(name) VALUES(?)", {"x"}}, {"INSERT INTO t(name) VALUES(?)", {"y"}}}), 2);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM t"), 2);
}

TEST_F(CoreClientTest, InvokeCommandReturnsTheResultOrThrows) {
  const auto rows = db.invoke_command("db_query", {{"sql", "SELECT 1 AS one"}, {"params", nlohmann::json::array()}});
  EXPECT_EQ(rows.at(0).at("one"), 1);
  EXPECT_THROW(db.invoke_command("no_such_command"), CoreError);
  EXPECT_EQ(db.check_database_integrity(), "OK");
  EXPECT_TRUE(db.get_database_path().endsWith("fokontany.sqlite"));
}

TEST_F(CoreClientTest, InsertsAnswerTheNewIdAlsoInsideABatch) {
  db.execute_sql("CREATE TABLE child(id INTEGER PRIMARY KEY, parent_id INTEGER, label TEXT)");
  EXPECT_EQ(db.insert_row("INSERT INTO t(name) VALUES(?)", {"a"}), 1);
  EXPECT_EQ(db.insert_row("INSERT INTO t(id, name) VALUES(40, ?)", {"b"}), 40);
  // Nothing was inserted, so the answer is 0; SQLite's last_insert_rowid() would still give 40
  // from the statement before.
  EXPECT_EQ(db.insert_row("INSERT OR IGNORE INTO t(id, name) VALUES(40, ?)", {"c"}), 0);
  // With 40 as the highest id, SQLite gives the next row 41, and the parent inserted below gets
  // 42.
  EXPECT_EQ(db.invoke_command("db_insert", {{"sql", "INSERT INTO t(name) VALUES(?)"}, {"params", {"d"}}}), 41);

  WriteBatch batch;
  const int parent = batch.add("INSERT INTO t(name) VALUES(?)", {"parent"});
  // last_insert_rowid() means the parent only while no other insert stands between the two
  // statements. The parent is row 42 of t and the child row 1 of its own table, so mixed-up ids
  // would show.
  const int child = batch.add("INSERT INTO child(parent_id, label) VALUES(last_insert_rowid(), ?)", {"x"});
  const int update = batch.add("UPDATE t SET note='n' WHERE id=1");
  const WriteBatch::Result result = batch.commit();
  EXPECT_EQ(result.id(parent), 42);
  EXPECT_EQ(result.id(child), 1);
  // An update creates no row and reports 0, not the id left over from the child insert.
  EXPECT_EQ(result.id(update), 0);
  EXPECT_EQ(db.query_total("SELECT parent_id AS total FROM child WHERE id=1"), 42);

  // A failing statement takes the whole batch back, ids included.
  WriteBatch failing;
  failing.add("INSERT INTO t(name) VALUES('lost')");
  failing.add("INSERT INTO t(id, name) VALUES(1, 'duplicate')");
  EXPECT_THROW(failing.commit(), CoreError);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM t WHERE name='lost'"), 0);
}

}  // namespace
}  // namespace korindala::foundation
