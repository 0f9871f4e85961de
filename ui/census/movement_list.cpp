/*
 * Joins movements with residents and households in memory and sorts the result for display.
 * IdIndex turns an id into a row position by binary search, and movement_list() uses one index per
 * lookup table while copying cells into a new row set. It sorts positions rather than rows, so the
 * input stays untouched. name_order() likewise returns positions, leaving the residents in the id
 * order their index depends on.
 */
#include "census/movement_list.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace korindala::census {
namespace {

using core::RowSet;
using core::ValueType;

// Keeps each value's type, so a NULL or an integer in the source is still one in the joined list.
void copy_cell(const RowSet::Cell& cell, RowSet& out) {
  switch (cell.type()) {
    case ValueType::Null: out.add_null(); break;
    case ValueType::Integer: out.add_integer(cell.integer()); break;
    case ValueType::Real: out.add_real(cell.real()); break;
    case ValueType::Text: out.add_text(cell.text()); break;
    case ValueType::Blob: out.add_blob(cell.blob().data(), cell.blob().size()); break;
  }
}

// A missing column or a value that is not text reads as empty. The view points into the set's
// storage, so the set must outlive it.
std::string_view text_cell(const RowSet& set, std::size_t row, int column) {
  if (column < 0) return {};
  const RowSet::Cell cell = set.cell(row, std::size_t(column));
  return cell.type() == ValueType::Text ? cell.text() : std::string_view();
}

// The result 0 is ambiguous by itself; present tells a real 0 from a NULL, another type or a
// missing column.
qint64 integer_cell(const RowSet& set, std::size_t row, int column, bool* present = nullptr) {
  const bool ok = column >= 0 && set.cell(row, std::size_t(column)).type() == ValueType::Integer;
  if (present) *present = ok;
  return ok ? set.cell(row, std::size_t(column)).integer() : 0;
}

// trim(last_name || ' ' || first_names) as SQLite gives it: spaces only.
std::string joined_name(std::string_view last, std::string_view first) {
  std::string name;
  name.reserve(last.size() + first.size() + 1);
  name.append(last).append(1, ' ').append(first);
  const std::size_t begin = name.find_first_not_of(' ');
  // A name made only of spaces, as when both parts are empty, ends here; the subtraction below
  // needs a character to be found.
  if (begin == std::string::npos) return std::string();
  return name.substr(begin, name.find_last_not_of(' ') - begin + 1);
}

}  // namespace

// Rows must arrive in ascending id order, since row_of() searches by halves and nothing here sorts
// or checks.
IdIndex::IdIndex(const foundation::Rows& rows) {
  const int id = rows.column("id");
  ids_.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) ids_.push_back(integer_cell(rows.row_set(), i, id));
}

int IdIndex::row_of(qint64 id) const {
  // With ids 2, 5 and 9, looking for 5 gives row 1; looking for 6 stops at 9, which differs, so
  // the result is -1.
  const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
  return at != ids_.end() && *at == id ? int(at - ids_.begin()) : -1;
}

foundation::Rows movement_list(const foundation::Rows& movements, const foundation::Rows& residents,
                               const IdIndex& resident_index, const foundation::Rows& households,
                               const IdIndex& household_index) {
  const RowSet& list = movements.row_set();
  const std::size_t n = list.row_count(), columns = list.column_count();
  const int id = movements.column("id"), date = movements.column("movement_date"),
            resident = movements.column("resident_id"), household = movements.column("household_id");

  // ORDER BY movement_date DESC, id DESC: a NULL date sorts below every text.
  struct Key {
    // Kept apart from the text because a NULL and a non-text date both leave date empty, yet only
    // the NULL goes last.
    bool has_date;
    std::string_view date;
    qint64 id;
  };
  std::vector<Key> keys(n);
  std::vector<std::size_t> order(n);
  for (std::size_t r = 0; r < n; ++r) {
    const RowSet::Cell d = list.cell(r, std::size_t(date));
    keys[r] = {d.type() != ValueType::Null, d.type() == ValueType::Text ? d.text() : std::string_view(),
               integer_cell(list, r, id)};
    order[r] = r;
  }
  std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
    const Key &x = keys[a], &y = keys[b];
    // Equal dates fall through to the id: ids 4 and 9 on one date and id 12 without a date come
    // out as 9, 4, 12.
    if (x.has_date != y.has_date) return x.has_date;
    if (x.date != y.date) return x.date > y.date;
    return x.id > y.id;
  });

  std::vector<std::string> names = list.columns();
  for (const char* extra : {"household_code", "resident_name", "resident_code"}) names.emplace_back(extra);
  RowSet joined;
  // Cells are appended one after another, so each row below must add exactly the copied columns
  // plus three, in this order.
  joined.set_columns(std::move(names));
  const RowSet &people = residents.row_set(), &homes = households.row_set();
  const int last = residents.column("last_name"), first = residents.column("first_names"),
            resident_code = residents.column("code"), household_code = households.column("code");
  for (const std::size_t r : order) {
    for (std::size_t c = 0; c < columns; ++c) copy_cell(list.cell(r, c), joined);
    bool present = false;
    const qint64 home_id = integer_cell(list, r, household, &present);
    // A movement without a household, or with an id absent from the index, keeps its place in the
    // list with a NULL code.
    const int home = present ? household_index.row_of(home_id) : -1;
    if (home < 0) joined.add_null();
    else copy_cell(homes.cell(std::size_t(home), std::size_t(household_code)), joined);
    const qint64 person_id = integer_cell(list, r, resident, &present);
    const int who = present ? resident_index.row_of(person_id) : -1;
    if (who < 0) {
      // Two NULLs fill the name and code cells; fewer would shift the rows that follow.
      joined.add_null();
      joined.add_null();
      continue;
    }
    joined.add_text(joined_name(text_cell(people, std::size_t(who), last), text_cell(people, std::size_t(who), first)));
    copy_cell(people.cell(std::size_t(who), std::size_t(resident_code)), joined);
  }
  return foundation::Rows(std::move(joined));
}

std::vector<int> name_order(const foundation::Rows& residents) {
  const RowSet& people = residents.row_set();
  const int last = residents.column("last_name"), first = residents.column("first_names");
  std::vector<std::pair<std::string_view, std::string_view>> names(people.row_count());
  std::vector<int> order(people.row_count());
  for (std::size_t i = 0; i < people.row_count(); ++i) {
    names[i] = {text_cell(people, i, last), text_cell(people, i, first)};
    order[i] = int(i);
  }
  // Stability is what keeps id order among equal names: rows Z, A, A at 0, 1, 2 give 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&names](int a, int b) { return names[std::size_t(a)] < names[std::size_t(b)]; });
  return order;
}

}  // namespace korindala::census
