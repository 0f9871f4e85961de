/*
 * Turns a sheet into an ImportPlan in two passes. The first reads each row's mapped cells through
 * import_value() and attaches the row to a household; the households are then completed and
 * checked, and the second pass checks each resident against the record rules, the register and the
 * earlier rows. Rows and households refer to each other by index, so neither vector may be
 * reordered or have elements removed once filled. Problems found on the way are collected on the
 * rows, while a stop from the progress callback drops the whole plan.
 */
#include "census/import/import_plan.h"

#include <QHash>
#include <algorithm>

#include "census/household_store.h"
#include "census/import/import_values.h"
#include "census/resident_columns.h"
#include "census/resident_duplicates.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"

namespace korindala::census {
namespace {

using foundation::FormValues;
using Record = ImportField::Record;

// Compared with the value import_value() stores for relation_to_head, so it must stay equal to
// that choice's stored code; otherwise no head would be put first in its household.
const QString kHead = QStringLiteral("Chef de ménage");

// Every stored column gets a key, even with nothing in it. The household merge in plan_import()
// walks these keys, so a column left out here would never be filled.
FormValues blank_values(const foundation::RecordSpec& spec) {
  FormValues v;
  for (const QString& c : spec.stored_columns()) v.insert(c, QString());
  return v;
}

// At least one flag must be true: without an identity match the text names the CIN, whatever `cin`
// says.
QString what_matches(bool identity, bool cin) {
  if (identity && cin) return QStringLiteral("mêmes nom, prénoms, date de naissance et CIN");
  return identity ? QStringLiteral("mêmes nom, prénoms et date de naissance") : QStringLiteral("même numéro CIN");
}

// Without a birth date or a CIN the duplicate warning's rule cannot judge a row; a person of the
// same name and first names in a household at the same address is then the likely duplicate
// (what a second import of the same sheet gives).
QString name_and_address_key(const QString& last, const QString& first, const QString& address) {
  // First names may be empty, but a missing last name or address gives no key, since the rest
  // would match too many people.
  if (last.trimmed().isEmpty() || address.trimmed().isEmpty()) return {};
  // The separator keeps the parts apart: "RAKOTO JEAN" with no first names and "RAKOTO" with
  // "JEAN" give different keys.
  return foundation::folded(last.simplified()) + QChar(0x1f) + foundation::folded(first.simplified()) + QChar(0x1f) +
         foundation::folded(address.simplified());
}

bool judged_by_the_rule(const FormValues& resident) {
  return !resident.value(QStringLiteral("birth_date")).isEmpty() || !resident.value(QStringLiteral("cin_number")).isEmpty();
}

const QString kSameNameAndAddress =
    QStringLiteral("mêmes nom, prénoms et adresse du ménage (ni date de naissance ni CIN pour en juger)");

}  // namespace

int ImportPlan::rows_in_error() const {
  int n = 0;
  for (const ImportRow& r : rows) n += r.in_error() ? 1 : 0;
  return n;
}

// Both indexes are used unchecked, so the -1 of an unmapped column must not be passed. A full name
// is put together again from its two stored columns, and trimming removes the space left when one
// of them is empty.
QString ImportPlan::value(int row, int field) const {
  const ImportField& f = import_fields()[std::size_t(field)];
  const ImportRow& r = rows[std::size_t(row)];
  if (f.record == Record::Resident) return r.resident.value(f.column);
  if (f.record == Record::ResidentFullName)
    return (r.resident.value(QStringLiteral("last_name")) + QLatin1Char(' ') + r.resident.value(QStringLiteral("first_names")))
        .trimmed();
  const ImportHousehold& h = households[std::size_t(r.household)];
  return f.record == Record::HouseholdKey ? h.key : h.values.value(f.column);
}

std::optional<ImportPlan> plan_import(const Sheet& sheet, int header_row, const ColumnMapping& mapping,
                                      const ImportProgress& progress) {
  ImportPlan plan;
  plan.mapping = mapping;
  if (header_row >= 0 && header_row < int(sheet.rows.size())) plan.headers = sheet.rows[std::size_t(header_row)].cells;
  const std::vector<ImportField>& fields = import_fields();
  const int key_field = household_key_field();
  const int name_field = full_name_field();
  const foundation::FieldSpec* last_name_spec = resident_spec().field("last_name");
  const foundation::FieldSpec* first_names_spec = resident_spec().field("first_names");
  // With the header at index 2 of 10 rows, indexes 3 to 9 remain: 7 rows, and a progress total of
  // 14.
  const int rows_total = std::max(0, int(sheet.rows.size()) - header_row - 1);
  // Two passes over the rows (reading, then checking) share one progress bar.
  const int total = rows_total * 2;

  const FormValues resident_blank = blank_values(resident_spec());
  const FormValues household_blank = blank_values(household_spec());
  std::vector<FormValues> given_household;  // per row: the household fields its cells give
  QHash<QString, int> household_of_key;
  for (int r = header_row + 1; r < int(sheet.rows.size()); ++r) {
    if ((r - header_row) % 500 == 0 && !go_on(progress, r - header_row, total)) return std::nullopt;
    const SheetRow& source = sheet.rows[std::size_t(r)];
    ImportRow row;
    row.line = source.line;
    row.resident = resident_blank;
    FormValues household;
    QString key, full_name;
    bool any = false;
    for (std::size_t c = 0; c < mapping.size(); ++c) {
      const int f = mapping[c];
      if (f < 0 || f >= int(fields.size())) continue;
      const QString text = source.cells.value(int(c));
      if (text.isEmpty()) continue;
      // Set before the value is read, so a row whose only cell is unreadable stays in the plan
      // with its problem instead of vanishing as a blank line.
      any = true;
      if (f == key_field) {
        key = import_text(text);
        continue;
      }
      if (f == name_field) {
        full_name = text;
        continue;
      }
      const ImportField& field = fields[std::size_t(f)];
      // A value with a problem comes back empty. The problem stays on this row even for a
      // household field, whose value another row of the household may still supply.
      const ImportValue v = import_value(*field.spec, text);
      if (!v.problem.isEmpty()) row.problems << field.spec->label + QStringLiteral(" : ") + v.problem;
      (field.record == Record::Household ? household : row.resident)[field.column] = v.value;
    }
    if (!any) continue;
    // The name's own columns, when the sheet has them too, come first.
    if (!full_name.isEmpty()) {
      const FullName parts = split_full_name(full_name);
      for (const auto& [spec, part] : {std::pair{last_name_spec, parts.last_name}, std::pair{first_names_spec, parts.first_names}}) {
        if (!spec || part.isEmpty()) continue;
        QString& stored = row.resident[QLatin1String(spec->column)];
        // With "RAKOTO Jean Claude" in the full name and "RABE" in the last name column, RABE is
        // kept and only the first names come from the split.
        if (!stored.isEmpty()) continue;
        const ImportValue v = import_value(*spec, part);
        if (!v.problem.isEmpty()) row.problems << spec->label + QStringLiteral(" : ") + v.problem;
        stored = v.value;
      }
    }
    if (row.resident.value(QStringLiteral("status")).isEmpty()) row.resident[QStringLiteral("status")] = QStringLiteral("ACTIF");
    const int index = int(plan.rows.size());
    const QString group = foundation::folded(key);
    // Numbers are compared folded, while the household keeps the spelling of its first row. An
    // empty number never looks up a group, so each such row opens a household of its own.
    int h = key.isEmpty() ? -1 : household_of_key.value(group, -1);
    if (h < 0) {
      h = int(plan.households.size());
      plan.households.push_back({key, {}, {}});
      if (!key.isEmpty()) household_of_key.insert(group, h);
    }
    row.household = h;
    plan.households[std::size_t(h)].rows.push_back(index);
    // rows and given_household grow together, so one index serves both; a blank line is skipped
    // before either is touched.
    plan.rows.push_back(std::move(row));
    given_household.push_back(std::move(household));
  }

  const QString today = foundation::today_iso();
  for (ImportHousehold& h : plan.households) {
    // If a child's row gives address A and the head's row further down gives B, the household gets
    // B; if the head's address is empty, it gets A. Rows that are not heads keep their sheet
    // order.
    std::vector<int> order;  // heads first
    for (const int r : h.rows)
      if (plan.rows[std::size_t(r)].resident.value(QStringLiteral("relation_to_head")) == kHead) order.push_back(r);
    for (const int r : h.rows)
      if (plan.rows[std::size_t(r)].resident.value(QStringLiteral("relation_to_head")) != kHead) order.push_back(r);
    h.values = household_blank;
    for (auto it = h.values.begin(); it != h.values.end(); ++it)
      for (const int r : order)
        if (const QString v = given_household[std::size_t(r)].value(it.key()); !v.isEmpty()) {
          it.value() = v;
          break;
        }
    if (h.values.value(QStringLiteral("registration_date")).isEmpty()) h.values[QStringLiteral("registration_date")] = today;
    if (!h.key.isEmpty()) {
      // Done after the merge, so notes given by the rows are kept below the number line.
      QString& notes = h.values[QStringLiteral("notes")];
      const QString number = QStringLiteral("N° de ménage dans le tableau importé : ") + h.key;
      notes = notes.isEmpty() ? number : number + QLatin1Char('\n') + notes;
    }
    // The one member of a household of one is its head.
    if (h.rows.size() == 1) {
      QString& relation = plan.rows[std::size_t(h.rows.front())].resident[QStringLiteral("relation_to_head")];
      if (relation.isEmpty()) relation = kHead;
    }
    // One refusal puts all the household's rows in error, so none of its members is imported. It
    // comes before the second pass, which leaves rows in error out of the duplicate indexes.
    if (const QString refusal = household_spec().check(h.values); !refusal.isEmpty())
      for (const int r : h.rows) plan.rows[std::size_t(r)].problems << refusal;
  }

  // The left join keeps residents without a household, who still count as possible duplicates.
  // Hits and known_by_address hold positions in this result, so it must stay unchanged until the
  // second pass ends.
  const foundation::Rows registered = foundation::CoreClient().query_rows(
      "SELECT r.code, r.last_name, r.first_names, r.birth_date, r.cin_number, h.address FROM residents r "
      "LEFT JOIN households h ON h.id = r.household_id ORDER BY r.id");
  DuplicateIndex known, earlier;
  known.add_rows(registered);
  QHash<QString, int> known_by_address, earlier_by_address;
  for (int r = 0; r < int(registered.size()); ++r) {
    const foundation::Row& k = registered[std::size_t(r)];
    const QString key = name_and_address_key(k.text("last_name"), k.text("first_names"), k.text("address"));
    // The rows come by id, so when several residents share a key the one with the lowest id is
    // named.
    if (!key.isEmpty() && !known_by_address.contains(key)) known_by_address.insert(key, r);
  }
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    if (i % 500 == 0 && !go_on(progress, rows_total + int(i), total)) return std::nullopt;
    ImportRow& row = plan.rows[i];
    // Checked on a copy, so the temporary household_id never reaches the row that will be written.
    FormValues checked = row.resident;
    checked[QStringLiteral("household_id")] = QStringLiteral("1");  // given at the write
    if (const QString refusal = resident_spec().check(checked); !refusal.isEmpty() && !row.problems.contains(refusal))
      row.problems << refusal;
    // Each hit adds its own problem, so a row may name several registered residents.
    for (const DuplicateIndex::Hit& hit : known.find(row.resident)) {
      const foundation::Row r = registered[std::size_t(hit.entry)];
      const QString who = QStringLiteral("%1 (%2)").arg(r.text("code"), foundation::person_name(r));
      row.problems << (hit.same_identity ? QStringLiteral("Doublon probable de %1 : %2").arg(who, what_matches(true, hit.same_cin))
                                         : QStringLiteral("CIN déjà enregistrée pour %1").arg(who));
    }
    for (const DuplicateIndex::Hit& hit : earlier.find(row.resident))
      row.problems << QStringLiteral("Doublon probable de la ligne %1 du tableau : %2")
                          .arg(plan.rows[std::size_t(hit.entry)].line)
                          .arg(what_matches(hit.same_identity, hit.same_cin));
    QString address_key;
    // A date that could not be read was stored empty, so such a row is also compared by name and
    // address when it has no CIN. When the rule can judge the row, address_key stays empty and the
    // row is not entered in earlier_by_address either.
    if (!judged_by_the_rule(row.resident)) {
      address_key = name_and_address_key(row.resident.value(QStringLiteral("last_name")),
                                         row.resident.value(QStringLiteral("first_names")),
                                         plan.households[std::size_t(row.household)].values.value(QStringLiteral("address")));
      if (const auto it = known_by_address.constFind(address_key); !address_key.isEmpty() && it != known_by_address.cend()) {
        const foundation::Row& r = registered[std::size_t(it.value())];
        row.problems << QStringLiteral("Doublon probable de %1 (%2) : %3")
                            .arg(r.text("code"), foundation::person_name(r), kSameNameAndAddress);
      }
      if (const auto it = earlier_by_address.constFind(address_key); !address_key.isEmpty() && it != earlier_by_address.cend())
        row.problems << QStringLiteral("Doublon probable de la ligne %1 du tableau : %2")
                            .arg(plan.rows[std::size_t(it.value())].line)
                            .arg(kSameNameAndAddress);
    }
    // A row refused for another reason does not hide the same person further down.
    if (!row.in_error()) {
      earlier.add(int(i), row.resident);
      if (!address_key.isEmpty() && !earlier_by_address.contains(address_key)) earlier_by_address.insert(address_key, int(i));
    }
  }
  // The answer is ignored: once the checks are done, a stop no longer discards the plan.
  go_on(progress, total, total);
  return plan;
}

}  // namespace korindala::census
