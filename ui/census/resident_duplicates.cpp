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
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) out.push_back(ch);
    else if (c >= 'A' && c <= 'Z') out.push_back(char(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(ch);
  }
  return out;
}

// compact_bytes(text) == key, without building the compacted text.
bool compacts_to(std::string_view text, std::string_view key) {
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
  if (birth.empty() && cin.empty()) return matches;
  const QString last = folded_name(values.value(QStringLiteral("last_name")));
  const QString first = folded_name(values.value(QStringLiteral("first_names")));

  const core::RowSet& set = residents.row_set();
  const int birth_column = residents.column("birth_date"), cin_column = residents.column("cin_number"),
            last_column = residents.column("last_name"), first_column = residents.column("first_names");
  for (std::size_t i = 0; i < set.row_count(); ++i) {
    DuplicateMatch m;
    if (!birth.empty() && text_of(set, i, birth_column) == birth)
      m.same_identity = folded_name(qstring(text_of(set, i, last_column))) == last &&
                        folded_name(qstring(text_of(set, i, first_column))) == first;
    if (!cin.empty()) m.same_cin = compacts_to(text_of(set, i, cin_column), cin);
    if (m.same_identity || m.same_cin) {
      m.resident = residents[i];
      matches.push_back(std::move(m));
    }
  }
  // The likeliest first: both the identity and the CIN, then the identity alone.
  std::stable_sort(matches.begin(), matches.end(), [](const DuplicateMatch& a, const DuplicateMatch& b) {
    return int(a.same_identity) * 2 + int(a.same_cin) > int(b.same_identity) * 2 + int(b.same_cin);
  });
  return matches;
}

}  // namespace korindala::census
