/*
 * Checks the rule that decides whether a form describes someone already in the register: same CIN,
 * or same last name, first names and birth date, compared after normalising the text. The
 * fixture's found() puts one form through both the direct scan, resident_duplicates, and the
 * DuplicateIndex, and requires the same matches in the same order. Both work on rows already
 * loaded into the store, so residents must be inserted before store.load().
 */
#include <gtest/gtest.h>

#include "census/resident_duplicates.h"
#include "census/resident_store.h"
#include "census_fixture.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

TEST(ResidentDuplicatesText, FoldingAndCompacting) {
  EXPECT_EQ(folded_name("  Rakotomalàla   JEAN  Claude "), "rakotomalala jean claude");
  // A tab counts as a space, and capitals lose their accents as well.
  EXPECT_EQ(folded_name("Héry\tNÏRINA"), "hery nirina");
  EXPECT_EQ(folded_name(""), "");
  EXPECT_EQ(compact_cin(" 101 211-045.678 "), "101211045678");
  // Separators go but letters stay, so a malformed CIN is still compared as typed.
  EXPECT_EQ(compact_cin("ab 12"), "ab12");
}

class ResidentDuplicatesTest : public CensusTest {
 protected:
  // The names of the residents the form may duplicate, checked against the residents list.
  QStringList found(const QString& last, const QString& first, const QString& birth, const QString& cin = "") {
    FormValues v = store.defaults();
    v["last_name"] = last;
    v["first_names"] = first;
    v["birth_date"] = birth;
    v["cin_number"] = cin;
    QStringList names;
    for (const DuplicateMatch& m : resident_duplicates(store.rows(), v))
      names << foundation::person_name(m.resident) + (m.same_cin ? " [CIN]" : "") + (m.same_identity ? " [id]" : "");
    // The index an import checks many rows with follows the same rule.
    DuplicateIndex index;
    // A hit gives its position among the rows added here, so it must be looked up in the same
    // store.rows().
    index.add_rows(store.rows());
    QStringList indexed;
    for (const DuplicateIndex::Hit& h : index.find(v))
      indexed << foundation::person_name(store.rows()[std::size_t(h.entry)]) + (h.same_cin ? " [CIN]" : "") +
                     (h.same_identity ? " [id]" : "");
    EXPECT_EQ(indexed, names);
    return names;
  }
  ResidentStore store;
};

TEST_F(ResidentDuplicatesTest, FoundThroughAccentsCaseSpacesAndCin) {
  const testing::SmallCensus s = small();
  data_->resident({{"last_name", "RAVELOSON"}, {"first_names", "Hérý"}, {"birth_date", "1990-02-02"}, {"status", "DECEDE"}});
  // Without a birth date this resident can never match by identity, even when the form's names are
  // equal.
  data_->resident({{"last_name", "RAVELOSON"}, {"first_names", ""}, {"birth_date", ""}});
  store.load();
  struct Case {
    const char* last;
    const char* first;
    const char* birth;
    const char* cin;
    QStringList expected;
  };
  // The tags tell which rule matched: [CIN], [id], or both. An empty CIN on the form matches
  // nobody, as the cases expecting no one show. The CIN must be equal as a whole: "101 211 045 67"
  // compacts to 11 digits and does not match the 12 of "101211045678".
  const Case cases[] = {
      {"RAKOTOMALALA", "Jean Claude", "1978-03-14", "", {"RAKOTOMALALA Jean Claude [id]"}},
      {" rakotomalàla ", "jean   CLAUDE", "1978-03-14", "", {"RAKOTOMALALA Jean Claude [id]"}},
      {"RAKOTOMALALA", "Jean Claude", "1978-03-15", "", {}},          // another birth date
      {"RAKOTOMALALA", "Jean", "1978-03-14", "", {}},                 // other first names
      {"RAKOTOMALALA", "Jean Claude", "", "", {}},                    // no birth date given
      {"raveloson", "Hery", "1990-02-02", "", {"RAVELOSON Hérý [id]"}},  // deceased, still found
      {"RAVELOSON", "", "1985-01-01", "", {}},                        // the register's has no birth date
      {"RASOA", "Nivo", "2000-01-01", "101211045678", {"RAKOTOMALALA Jean Claude [CIN]"}},
      {"RASOA", "Nivo", "2000-01-01", "117-301-554-210", {"RABE Naina [CIN]"}},
      {"RAKOTOMALALA", "Jean Claude", "1978-03-14", "101 211 045 678", {"RAKOTOMALALA Jean Claude [CIN] [id]"}},
      {"RASOA", "Nivo", "2000-01-01", "101 211 045 67", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " / " + c.first + " / " + c.birth + " / CIN " + c.cin);
    EXPECT_EQ(found(c.last, c.first, c.birth, c.cin), c.expected);
  }
  // What the warning shows comes with each match.
  FormValues v = store.defaults();
  v["cin_number"] = "101211045678";
  const std::vector<DuplicateMatch> m = resident_duplicates(store.rows(), v);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].resident.integer("id"), s.head);
  EXPECT_EQ(m[0].resident.text("code"), "POP-000001");
  // The household code belongs to another table; it is already joined into the list row that the
  // match carries.
  EXPECT_EQ(m[0].resident.text("household_code"), "MEN-2026-0001");
  EXPECT_EQ(m[0].resident.text("status"), "ACTIF");
}

}  // namespace
}  // namespace korindala::census
