/*
 * Finds registered residents who may be the person described by a form. resident_duplicates()
 * scans the whole list for one form, while DuplicateIndex is filled first with add_rows() or add()
 * and then answers find() from two hash tables. Both paths use the same two tests, equal birth
 * date with equal folded names, or equal compacted CIN, and rank the results alike. A change to
 * one path has to be made in the other.
 */
#include "census/resident_duplicates.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/search_text.h"

namespace korindala::census {
namespace {

// Letters and digits of UTF-8 text, ASCII ones lower-cased; spaces, dots, dashes… dropped.
std::string compact_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the test
    // below. Those bytes belong to multi-byte UTF-8 characters and are kept as they are, without
    // case folding.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) out.push_back(ch);
    else if (c >= 'A' && c <= 'Z') out.push_back(char(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(ch);
  }
  return out;
}

// compact_bytes(text) == key, without building the compacted text.
bool compacts_to(std::string_view text, std::string_view key) {
  // Counts the key bytes matched so far. With key "101211045", the text "101 211-045" ends at k =
  // 9 and matches; "101 211" ends at 6 and does not; a tenth digit fails at once. The character
  // rules must stay the same as in compact_bytes().
  std::size_t k = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    char kept;
    if (c >= 0x80) kept = ch;
    else if (c >= 'A' && c <= 'Z') kept = char(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) kept = ch;
    else continue;
    if (k >= key.size() || key[k] != kept) return false;
    ++k;
  }
  return k == key.size();
}

// A missing column or a cell that is not text reads as empty. The view points into the row set and
// is valid only as long as that set.
std::string_view text_of(const core::RowSet& set, std::size_t row, int column) {
  if (column < 0) return {};
  const core::RowSet::Cell cell = set.cell(row, std::size_t(column));
  return cell.type() == core::ValueType::Text ? cell.text() : std::string_view();
}

QString qstring(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString folded_name(const QString& name) { return foundation::folded(name).simplified(); }

QString compact_cin(const QString& cin) {
  const std::string bytes = compact_bytes(cin.toStdString());
  return QString::fromStdString(bytes);
}

// Birth dates and CIN numbers are compared on the stored bytes, so that the whole register is
// scanned without a text conversion per row; only the few residents born the same day have
// their names folded.
std::vector<DuplicateMatch> resident_duplicates(const foundation::Rows& residents, const FormValues& values) {
  std::vector<DuplicateMatch> matches;
  const std::string birth = values.value(QStringLiteral("birth_date")).trimmed().toStdString();
  const std::string cin = compact_bytes(values.value(QStringLiteral("cin_number")).toStdString());
  // With neither a birth date nor a CIN there is nothing to compare, so the scan is skipped. A CIN
  // made only of spaces and dashes compacts to nothing and counts as absent.
  if (birth.empty() && cin.empty()) return matches;
  const QString last = folded_name(values.value(QStringLiteral("last_name")));
  const QString first = folded_name(values.value(QStringLiteral("first_names")));

  const core::RowSet& set = residents.row_set();
  const int birth_column = residents.column("birth_date"), cin_column = residents.column("cin_number"),
            last_column = residents.column("last_name"), first_column = residents.column("first_names");
  for (std::size_t i = 0; i < set.row_count(); ++i) {
    DuplicateMatch m;
    // The cheap date comparison guards the name folding. Two blank first names count as equal.
    if (!birth.empty() && text_of(set, i, birth_column) == birth)
      m.same_identity = folded_name(qstring(text_of(set, i, last_column))) == last &&
                        folded_name(qstring(text_of(set, i, first_column))) == first;
    // The guard is needed because an empty key would match every resident without a CIN.
    if (!cin.empty()) m.same_cin = compacts_to(text_of(set, i, cin_column), cin);
    if (m.same_identity || m.same_cin) {
      m.resident = residents[i];
      matches.push_back(std::move(m));
    }
  }
  // The likeliest first: both the identity and the CIN, then the identity alone.
  std::stable_sort(matches.begin(), matches.end(), [](const DuplicateMatch& a, const DuplicateMatch& b) {
    // The weights give 3 for both, 2 for identity alone and 1 for CIN alone. The stable sort keeps
    // register order among equals.
    return int(a.same_identity) * 2 + int(a.same_cin) > int(b.same_identity) * 2 + int(b.same_cin);
  });
  return matches;
}

namespace {

// The separator keeps the parts apart: without it, "AB" + "C" and "A" + "BC" would give the same
// key.
QString identity_key(const QString& birth, const QString& last, const QString& first) {
  return birth + QChar(0x1F) + folded_name(last) + QChar(0x1F) + folded_name(first);
}

}  // namespace

void DuplicateIndex::add(int entry, const QString& last, const QString& first, const QString& birth, const QString& cin) {
  // A person without a birth date is left out of this table but can still be found by CIN, and the
  // reverse.
  if (!birth.isEmpty()) by_identity_[identity_key(birth, last, first)].push_back(entry);
  const QString compact = compact_cin(cin);
  if (!compact.isEmpty()) by_cin_[compact].push_back(entry);
}

void DuplicateIndex::add_rows(const foundation::Rows& residents) {
  const int birth = residents.column("birth_date"), cin = residents.column("cin_number"),
            last = residents.column("last_name"), first = residents.column("first_names");
  for (std::size_t i = 0; i < residents.size(); ++i) {
    // The entry is the row's index, starting at 0 on each call. People added from elsewhere to the
    // same index need numbers outside that range to be told apart.
    const foundation::Row r = residents[i];
    add(int(i), r.text_at(last), r.text_at(first), r.text_at(birth), r.text_at(cin));
  }
}

void DuplicateIndex::add(int entry, const FormValues& values) {
  // Trimmed as in find(), so that both build the same key.
  add(entry, values.value(QStringLiteral("last_name")), values.value(QStringLiteral("first_names")),
      values.value(QStringLiteral("birth_date")).trimmed(), values.value(QStringLiteral("cin_number")));
}

std::vector<DuplicateIndex::Hit> DuplicateIndex::find(const FormValues& values) const {
  std::vector<Hit> hits;
  const QString birth = values.value(QStringLiteral("birth_date")).trimmed();
  const QString cin = compact_cin(values.value(QStringLiteral("cin_number")));
  // Merges the two lookups, so a person found by both gets one hit with both flags. The reference
  // holds only until the next push_back, hence its immediate use.
  const auto hit = [&hits](int entry) -> Hit& {
    for (Hit& h : hits)
      if (h.entry == entry) return h;
    hits.push_back({entry});
    return hits.back();
  };
  if (!birth.isEmpty())
    for (const int e : by_identity_.value(identity_key(birth, values.value(QStringLiteral("last_name")),
                                                       values.value(QStringLiteral("first_names")))))
      hit(e).same_identity = true;
  if (!cin.isEmpty())
    for (const int e : by_cin_.value(cin)) hit(e).same_cin = true;
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    const int ra = int(a.same_identity) * 2 + int(a.same_cin), rb = int(b.same_identity) * 2 + int(b.same_cin);
    // Hits arrive by lookup, not by number, so equal ranks are ordered by entry to give the
    // register order.
    return ra != rb ? ra > rb : a.entry < b.entry;
  });
  return hits;
}

}  // namespace korindala::census
