/*
 * Holds the residents list in memory and does the reading and writing of resident records. load()
 * fetches residents and households together, and adopt() derives the display order and the
 * parallel arrays ids_, has_photo_, sex_ and status_, all indexed by display position. Filtering
 * compares small integer codes from values_, then the search text. Forms get their values from
 * defaults() or form_values() and return through save(); depart() records a departure. The writing
 * methods do not touch the loaded rows, so a new load() is needed to show their effect.
 */
#include "census/resident_store.h"

#include <QFileInfo>
#include <QHash>
#include <memory>

#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/record_save.h"
#include "foundation/search_text.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::Row;

// The limit is spelled out in the text, while read_photo() compares with kMaxPhotoBytes; the two
// have to change together.
const QString kPhotoTooLarge = QStringLiteral("La photo doit faire moins de 2,5 Mo.");
const QString kNotAnImage = QStringLiteral("Le fichier choisi n’est pas une image.");

}  // namespace

// Newest first; adopt() puts the active residents before the others, keeping that order
// (cheaper than sorting the whole result in SQLite).
QString ResidentStore::list_sql() {
  // The left join keeps residents without a household, with blank address fields. The household's
  // code is renamed because the resident's own column is already called `code`.
  return QStringLiteral(
             "SELECT %1, %2 has_photo, h.code household_code, h.address, h.sector "
             "FROM residents r LEFT JOIN households h ON h.id=r.household_id ORDER BY r.id DESC")
      .arg(resident_list_columns(QStringLiteral("r")), photo_stored_expression(QStringLiteral("r")));
}

namespace {

QString household_label(const Row& h) { return h.text("code") + QStringLiteral(" — ") + h.text("address"); }

}  // namespace

void ResidentStore::load() {
  // Results come back in the order of the requests: residents, then households. Both are fetched
  // before anything is replaced, so a failing query leaves the previous lists in place. Archived
  // households are not read here, which is why household_options() may have to look one up.
  std::vector<foundation::Rows> lists = CoreClient().query_concurrently(
      {{list_sql_, {}}, {"SELECT id, code, address, sector FROM households WHERE active=1 ORDER BY code", {}}});
  households_ = std::move(lists[1]);
  adopt(std::move(lists[0]));
}

int ResidentStore::intern(const QString& value) {
  // A linear search is enough for the handful of sexes and statuses. Both share one list: a first
  // row with "Masculin" and "ACTIF" gives codes 0 and 1, and a later "Féminin" gets 2.
  qsizetype i = values_.indexOf(value);
  if (i < 0) {
    values_ << value;
    i = values_.size() - 1;
  }
  return int(i);
}

void ResidentStore::adopt(foundation::Rows list) {
  rows_ = std::move(list);
  const std::size_t n = rows_.size();
  const int id = rows_.column("id"), photo = rows_.column("has_photo"), raw_photo = rows_.column("photo"),
            sex = rows_.column("sex"), status = rows_.column("status"), code = rows_.column("code"),
            last = rows_.column("last_name"), first = rows_.column("first_names"), cin = rows_.column("cin_number"),
            profession = rows_.column("profession"), address = rows_.column("address"),
            household = rows_.column("household_code");
  // Codes are numbered afresh on each adoption, so a ResidentFilter made before it must be made
  // again.
  values_.clear();
  // Few distinct values: remember the last one seen instead of interning every cell.
  const auto code_of = [this](const Row& r, int column, QString& last_text, int& last_code) {
    const QString text = r.text_at(column);
    // A code below 0 means nothing has been seen yet; without that test an empty first value would
    // equal the empty last_text and return -1.
    if (last_code < 0 || text != last_text) last_text = text, last_code = intern(text);
    return last_code;
  };
  QString last_sex, last_status;
  int last_sex_code = -1, last_status_code = -1;
  std::vector<std::uint16_t> sex_by_row(n), status_by_row(n);
  std::vector<int> active, others;
  active.reserve(n);
  // This first pass works in query order: it codes each row and sorts its index into active or
  // others. For statuses PARTI, ACTIF, ACTIF, order_ becomes 1, 2, 0.
  for (std::size_t i = 0; i < n; ++i) {
    const Row r = rows_[i];
    sex_by_row[i] = std::uint16_t(code_of(r, sex, last_sex, last_sex_code));
    status_by_row[i] = std::uint16_t(code_of(r, status, last_status, last_status_code));
    (values_[status_by_row[i]] == QLatin1String("ACTIF") ? active : others).push_back(int(i));
  }
  order_ = std::move(active);
  order_.insert(order_.end(), others.begin(), others.end());

  ids_.assign(n, 0);
  has_photo_.assign(n, 0);
  sex_.assign(n, 0);
  status_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // The second pass goes from display position to query row. In the example above, position 0
    // takes its id, photo flag and codes from query row 1, so one index serves all four arrays.
    const auto source = std::size_t(order_[i]);
    const Row r = rows_[source];
    ids_[i] = r.integer_at(id);
    // A list without has_photo is judged by the photo column itself.
    has_photo_[i] = photo >= 0 ? r.integer_at(photo) != 0 : !r.blank_at(raw_photo);
    sex_[i] = sex_by_row[source];
    status_[i] = status_by_row[source];
  }
  // The lambda is kept and run later, so it takes the column positions by value and reads the rows
  // through this store. Its index is the display position that matches() passes.
  search_.build_when_searched(int(n), [this, code, last, first, cin, profession, address, household](int i) {
    const Row r = row(i);
    return QStringList{r.text_at(code),       r.text_at(last),    r.text_at(first), r.text_at(cin),
                       r.text_at(profession), r.text_at(address), r.text_at(household)};
  });
}

ui::RowText ResidentStore::row_text() const {
  // Shared by all copies of the returned function, so each key is looked up once. The positions
  // belong to the current column layout, and the function must not outlive the store.
  auto columns = std::make_shared<QHash<QString, int>>();
  return [this, columns](int index, const QString& key) -> QString {
    auto it = columns->constFind(key);
    if (it == columns->constEnd()) it = columns->insert(key, rows_.column(key.toStdString()));
    return row(index).text_at(*it);
  };
}

bool ResidentStore::is_active(int index) const {
  return values_.value(status_[std::size_t(index)]) == QLatin1String("ACTIF");
}

int ResidentStore::index_of(qint64 id) const {
  // Returns the display position, or -1 when the resident is not in the loaded list.
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return int(i);
  return -1;
}

ResidentFilter ResidentStore::make_filter(const QString& query, const QString& sex, const QString& status) const {
  ResidentFilter f;
  f.query = foundation::search_needle(query);
  // A value no row has gets a code no row carries.
  const auto code = [this](const QString& v) { return v.isEmpty() ? -1 : int(values_.contains(v) ? values_.indexOf(v) : 0xFFFF); };
  f.sex = code(sex);
  f.status = code(status);
  return f;
}

bool ResidentStore::matches(int index, const ResidentFilter& f) const {
  const auto i = std::size_t(index);
  // The integer tests come before the text search, so rejected rows cost no search.
  if (f.sex >= 0 && sex_[i] != f.sex) return false;
  if (f.status >= 0 && status_[i] != f.status) return false;
  return search_.matches(index, f.query);
}

std::vector<std::pair<QString, QString>> ResidentStore::household_options(const QString& keep_id) const {
  std::vector<std::pair<QString, QString>> options{{QString(), QStringLiteral("Sélectionner…")}};
  bool kept = keep_id.isEmpty();
  for (const Row h : households_) {
    const QString id = h.text("id");
    kept = kept || id == keep_id;
    options.emplace_back(id, household_label(h));
  }
  if (!kept) {
    // Archived (or otherwise unlisted): named as the others so the form keeps it.
    QString label = keep_id;
    // A failed lookup is not reported: the household is then offered under its bare id, and the
    // resident's current choice is still in the list.
    try {
      const Row h = CoreClient().query_rows("SELECT id, code, address FROM households WHERE id=?", {keep_id}).first();
      if (h.valid()) label = household_label(h);
    } catch (const CoreError&) {
    }
    options.emplace_back(keep_id, label);
  }
  return options;
}

FormValues ResidentStore::defaults() const {
  FormValues v = resident_spec().defaults();
  QString household = households_.empty() ? QString() : households_.first().text("id");
  // Proposes the household of the last resident created here, which helps when entering a family.
  // If it is no longer in the active list, the first household by code stays.
  for (const Row h : households_)
    if (!last_created_household_.isEmpty() && h.text("id") == last_created_household_) household = last_created_household_;
  v[QStringLiteral("household_id")] = household;
  return v;
}

FormValues ResidentStore::form_values(const Row& row) const {
  // Reads the whole record, photo included, because the list row lacks most form fields. If the
  // record has gone, the form is filled from the list row.
  const Row whole = CoreClient().query_rows("SELECT * FROM residents WHERE id=?", {row.integer("id")}).first();
  const Row& source = whole.valid() ? whole : row;
  FormValues v = foundation::overlay(defaults(), source);
  // Set again after the overlay, so a resident without a household opens with an empty choice and
  // not with the household proposed by defaults().
  v[QStringLiteral("household_id")] = source.text("household_id");
  return v;
}

Row ResidentStore::record(qint64 id) {
  return CoreClient()
      .query_rows(QStringLiteral("SELECT %1, h.code household_code, h.address, h.sector FROM residents r "
                                 "LEFT JOIN households h ON h.id=r.household_id WHERE r.id=?")
                      .arg(resident_record_columns(QStringLiteral("r"))),
                  {id})
      .first();
}

QString ResidentStore::code_for(qint64 next_id) { return foundation::make_code(QStringLiteral("POP"), next_id, 6); }

SaveResult ResidentStore::save(const FormValues& values, qint64 id, qint64 user_id) const {
  const QString details = values.value(QStringLiteral("last_name")) + QLatin1Char(' ') +
                          values.value(QStringLiteral("first_names"));
  SaveResult result = foundation::save_record(resident_spec(), values, id, user_id,
                                              {.entity = QStringLiteral("HABITANT"), .details = details, .code = &code_for});
  // Only a successful creation changes the proposal for the next form; an edit leaves it alone.
  if (result.ok() && id == 0) last_created_household_ = values.value(QStringLiteral("household_id"));
  return result;
}

ResidentStore::PhotoChoice ResidentStore::read_photo(const QString& path) {
  PhotoChoice choice;
  // The size is checked before reading, so a huge file is not loaded. A file of exactly the limit
  // passes. A missing file has size 0 and also passes, leaving the error to the read below.
  if (QFileInfo(path).size() > kMaxPhotoBytes) {
    choice.error = kPhotoTooLarge;
    return choice;
  }
  try {
    QString url = foundation::read_as_data_url(path);
    // The type named in the data URL decides; anything but an image is refused and data_url stays
    // empty.
    if (!url.startsWith(QLatin1String("data:image/")))
      choice.error = kNotAnImage;
    else
      choice.data_url = std::move(url);
  } catch (const CoreError& e) {
    choice.error = e.text();
  }
  return choice;
}

void ResidentStore::depart(const Row& row, qint64 user_id) const {
  const qint64 id = row.integer("id");
  foundation::Params movement;
  // Values are added in the order of the question marks: resident, household, origin. Resident 12
  // of household 5 binds 12, 5 and the address; without a household the second is NULL. The row
  // must carry household_id and address, as list rows and record() do.
  movement.emplace_back(id);
  if (row.blank("household_id"))
    movement.emplace_back(nullptr);
  else
    movement.emplace_back(row.integer("household_id"));
  movement.emplace_back(row.text("address"));
  // One transaction: a departure never stands without its movement.
  foundation::WriteBatch batch;
  batch.add("UPDATE residents SET status='PARTI',updated_at=datetime('now') WHERE id=?", {id});
  batch.add("INSERT INTO movements(resident_id,household_id,movement_type,movement_date,origin,destination,reason,"
            "created_at) VALUES(?,?, 'DEPART', date('now'), ?, '', 'Départ enregistré depuis la fiche habitant', "
            "datetime('now'))",
            std::move(movement));
  batch.commit();
  // Written after the commit and outside the transaction, so the audit never records a departure
  // that was rolled back.
  foundation::write_audit(user_id, QStringLiteral("DEPART"), QStringLiteral("HABITANT"), id,
                          foundation::person_name(row));
}

QString ResidentStore::departure_question(const QString& name) {
  return QStringLiteral("Marquer %1 comme ayant quitté le Fokontany ?").arg(name);
}

}  // namespace korindala::census
