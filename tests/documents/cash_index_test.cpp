/*
 * Exercises the in-memory search index and the row ordering on small hand-made row sets, without a
 * database. Both work with zero-based row positions and not with ids, so the expected lists hold
 * positions.
 */
#include <gtest/gtest.h>

#include "documents/cash_index.h"

namespace korindala::documents {
namespace {

foundation::Rows make_rows(const std::vector<std::string>& columns, const std::vector<std::vector<core::Value>>& rows) {
  core::RowSet set;
  set.set_columns(columns);
  // Values go in flat with no row marker, so each inner vector needs exactly one value per column,
  // in column order.
  for (const auto& row : rows)
    for (const core::Value& v : row) set.add_value(v);
  return foundation::Rows(std::move(set));
}

TEST(CashIndex, SearchIgnoresCaseOfEveryFrenchLetterButNeverSpansTwoFields) {
  const foundation::Rows rows = make_rows(
      {"id", "label", "payer"},
      {{std::int64_t{1}, std::string("ÉDITION REÇU"), std::string("RAKOTO — Lot II")},
       {std::int64_t{2}, std::string("Œuvre sociale ÀÉÎÕÜ"), std::string("Ça ÿ")},
       {std::int64_t{3}, std::string("Dépense"), nullptr},
       {std::int64_t{4}, std::string("Reçu ’officiel’ ẞ Σ"), std::string("Ω")}});
  Utf8SearchIndex index;
  index.build(rows, {0, 1, 2, 3}, {"label", "payer"});
  ASSERT_EQ(index.size(), 4);
  const struct {
    const char* query;
    std::vector<int> rows;
  } cases[] = {
      {"édition reçu", {0}},  {"  ÉDITION ", {0}},      {"rakoto — lot", {0}}, {"reçu", {0, 3}},
      {"œuvre", {1}},         {"àéîõü", {1}},           {"ça", {1}},           {"DÉPENSE", {2}},
      {"reçurakoto", {}},     {"’officiel’", {3}},      {"σ", {3}},            {"ω", {3}},
      {"", {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> found;
    // The needle is folded and trimmed once per query, then compared with the text indexed by
    // build(). "reçurakoto" must find nothing although row 0 has REÇU at the end of one field and
    // RAKOTO at the start of the next.
    const QByteArray needle = Utf8SearchIndex::needle(QString::fromUtf8(c.query));
    for (int r = 0; r < index.size(); ++r)
      if (index.matches(r, needle)) found.push_back(r);
    EXPECT_EQ(found, c.rows) << c.query;
  }
}

TEST(CashIndex, OrderFollowsBinaryCollationThenId) {
  const foundation::Rows rows =
      make_rows({"id", "date", "name"}, {{std::int64_t{1}, std::string("2026-03-01"), std::string("RAKOTOMALALA")},
                                         {std::int64_t{2}, std::string("2026-03-05"), std::string("RAKOTOARISOA")},
                                         {std::int64_t{3}, std::string("2026-03-01"), std::string("Rabe")},
                                         {std::int64_t{4}, std::string("2025-12-31"), std::string("RAKOTOARISOA")}});
  // True means descending. Rows 0 and 2 share a date, and the higher id comes first, hence 2
  // before 0.
  EXPECT_EQ(order_rows(rows, {{"date", true}}), (std::vector<int>{1, 2, 0, 3}));
  // Bytes are compared, so "RAKOTOMALALA" sorts before "Rabe": capital A (0x41) is lower than
  // small a (0x61).
  EXPECT_EQ(order_rows(rows, {{"name", false}, {"date", false}}), (std::vector<int>{3, 1, 0, 2}));
}

}  // namespace
}  // namespace korindala::documents
