/*
 * Loads the movements register, prepares its search and resident choice, and writes changes back.
 * load() runs the three queries and hands the answers to adopt(), which keeps residents and
 * households with their indexes, then builds the joined list and its search text. The form methods
 * turn rows and choices into field values, and save() adds the resident's status update to the
 * movement's own write. save() and remove() leave the loaded data as it was, so a change shows
 * only after another load() or adopt().
 */
#include "census/movement_store.h"

#include <array>
#include <string>

#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::FieldKind;
using foundation::Row;

const QString kChooseResident = QStringLiteral("Sélectionnez un habitant.");
const QString kEntity = QStringLiteral("MOUVEMENT");

}  // namespace

// The codes are what the database stores and what status_after() compares, so renaming one means
// changing both. The table is static because movement_spec() keeps its address.
const foundation::Vocabulary& movement_types() {
  static const foundation::Vocabulary types{
      {"ARRIVEE", "Arrivée", "success"},   {"DEPART", "Départ", "warning"},
      {"RETOUR", "Retour", "success"},     {"NAISSANCE", "Naissance", "warning"},
      {"DECES", "Décès", "neutral"},       {"TRANSFERT_INTERNE", "Transfert interne", "warning"},
      {"AUTRE", "Autre", "warning"},
  };
  return types;
}

// The household is a hidden field: it is still saved with the movement, but its value comes from
// choose_resident() or from the row being edited.
const foundation::RecordSpec& movement_spec() {
  static const foundation::RecordSpec spec(
      "movements",
      {{.columns = 2,
        .fields = {
            {.column = "resident_id", .label = "Habitant", .kind = FieldKind::Record, .span = 2, .required = true,
             .placeholder = QStringLiteral("Nom, prénoms ou code…"), .required_message = kChooseResident,
             .reference = true},
            {.column = "household_id", .label = "Ménage", .kind = FieldKind::Hidden, .reference = true},
            {.column = "movement_type", .label = "Type de mouvement", .kind = FieldKind::Select,
             .vocabulary = &movement_types(), .default_value = "ARRIVEE", .detail_label = "Type"},
            {.column = "movement_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "origin", .label = "Origine"},
            {.column = "destination", .label = "Destination"},
            {.column = "reason", .label = "Motif"},
            {.column = "reference", .label = "Référence / pièce", .secondary = true, .detail_label = "Référence"},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
        }}});
  return spec;
}

// Births, internal transfers, the "AUTRE" type and any unknown code give an empty string, which
// save() takes as no status to write.
QString status_after(const QString& movement_type) {
  if (movement_type == QLatin1String("ARRIVEE") || movement_type == QLatin1String("RETOUR"))
    return QStringLiteral("ACTIF");
  if (movement_type == QLatin1String("DEPART")) return QStringLiteral("PARTI");
  if (movement_type == QLatin1String("DECES")) return QStringLiteral("DECEDE");
  return QString();
}

// adopt() receives the answers by position, so this order must match load(). Residents and
// households are sorted by id because IdIndex needs it; movements are not, since movement_list()
// orders them.
std::vector<foundation::BatchStatement> MovementStore::queries() {
  return {
      {"SELECT * FROM movements", {}},
      {"SELECT id,household_id,code,last_name,first_names FROM residents ORDER BY id", {}},
      {"SELECT id,code FROM households ORDER BY id", {}},
  };
}

void MovementStore::load() {
  std::vector<foundation::Rows> answers = CoreClient().query_all(queries());
  // Residents and households are moved because the store keeps them; the movements are only read
  // to build the list.
  adopt(answers[0], std::move(answers[1]), std::move(answers[2]));
}

// The members are filled first, since the indexes, the name order and the list are all built from
// them. An index holds row positions, so it is valid only for the rows it was built on: replace
// them together.
void MovementStore::adopt(const foundation::Rows& movements, foundation::Rows residents, foundation::Rows households) {
  residents_ = std::move(residents);
  households_ = std::move(households);
  resident_index_ = IdIndex(residents_);
  household_index_ = IdIndex(households_);
  by_name_ = name_order(residents_);
  foundation::Rows list = movement_list(movements, residents_, resident_index_, households_, household_index_);

  // The searched fields joined once per row, converted and folded in one go; the type is also
  // found by the word shown for it.
  const core::RowSet& shown = list.row_set();
  // The third entry must stay movement_type: the label lookup below reads it as searched[2].
  const std::array<int, 6> searched = {list.column("resident_name"), list.column("resident_code"),
                                       list.column("movement_type"), list.column("origin"),
                                       list.column("destination"),   list.column("reference")};
  std::string text;
  ui::SearchIndex search;
  search.build(int(list.size()), [&](int i) {
    text.clear();
    for (std::size_t f = 0; f < searched.size(); ++f) {
      // A control character between fields keeps a typed query from matching the end of one field
      // joined to the start of the next. It is added even around an empty field.
      if (f) text.push_back('\x1f');
      const core::RowSet::Cell cell = shown.cell(std::size_t(i), std::size_t(searched[f]));
      // Text is copied as it is and integers as decimal digits; a null or other value adds
      // nothing.
      if (cell.type() == core::ValueType::Text) text.append(cell.text());
      else if (cell.type() == core::ValueType::Integer) text.append(std::to_string(cell.integer()));
    }
    // The label is a second search string: "TRANSFERT_INTERNE" is thus also found by typing
    // "Transfert interne", with a space.
    const core::RowSet::Cell type = shown.cell(std::size_t(i), std::size_t(searched[2]));
    const QString type_label = type.type() == core::ValueType::Text
                                   ? movement_types().label(QString::fromUtf8(type.text().data(), qsizetype(type.text().size())))
                                   : QString();
    return QStringList{QString::fromUtf8(text.data(), qsizetype(text.size())), type_label};
  });
  // The base class is named because this class's own adopt() hides the base one. The list is moved
  // only now, as the search build above reads cells through a reference into it.
  RecordList::adopt(std::move(list), std::move(search));
}

// The first option has an empty value, meaning nobody chosen; the others carry the resident's id
// as text, the form household_of() parses.
std::vector<std::pair<QString, QString>> MovementStore::resident_options() const {
  std::vector<std::pair<QString, QString>> options;
  options.reserve(by_name_.size() + 1);
  options.emplace_back(QString(), QStringLiteral("Choisir un habitant…"));
  const int id = residents_.column("id"), last = residents_.column("last_name"),
            first = residents_.column("first_names"), code = residents_.column("code"),
            household = residents_.column("household_id"), household_code = households_.column("code");
  const QString dash = QStringLiteral(" — ");
  for (int i = 0; i < resident_count(); ++i) {
    const Row r = resident(i);
    // A blank household, or an id absent from the loaded households, gives -1 and reads "sans
    // ménage".
    const int home = r.blank_at(household) ? -1 : household_index_.row_of(r.integer_at(household));
    const QString h = home < 0 ? QStringLiteral("sans ménage") : households_[std::size_t(home)].text_at(household_code);
    options.emplace_back(r.text_at(id),
                         foundation::person_name(r.text_at(last), r.text_at(first)) + dash + r.text_at(code) + dash + h);
  }
  return options;
}

// Text that is not a number, including the empty choice, gives an empty string instead of looking
// up id 0.
QString MovementStore::household_of(const QString& resident_id) const {
  bool ok = false;
  const qint64 wanted = resident_id.toLongLong(&ok);
  const int who = ok ? resident_index_.row_of(wanted) : -1;
  return who < 0 ? QString() : residents_[std::size_t(who)].text("household_id");
}

// Both fields change together, so a movement does not keep the previous resident's household;
// choosing the empty option clears both.
FormValues MovementStore::choose_resident(FormValues values, const QString& resident_id) const {
  values[QStringLiteral("resident_id")] = resident_id;
  values[QStringLiteral("household_id")] = household_of(resident_id);
  return values;
}

// A new movement names nobody until the clerk chooses: the status it sets must never land on
// whoever happens to be first in the list.
FormValues MovementStore::defaults() const { return movement_spec().defaults(); }

// The resident and household are copied from the row itself, after and over whatever the field
// table gives for them.
FormValues MovementStore::form_values(const Row& row) const {
  FormValues v = movement_spec().form_values(row);
  v[QStringLiteral("resident_id")] = row.text("resident_id");
  v[QStringLiteral("household_id")] = row.text("household_id");
  return v;
}

// The status update is built the same way for a new movement and an edited one, and is passed
// along in `together`. A "DEPART" sets PARTI on the resident; an "AUTRE" leaves `together` empty
// and writes the movement alone.
SaveResult MovementStore::save(const FormValues& values, qint64 id, qint64 user_id) const {
  // The movement and the status it sets stand or fall together: a failure leaves neither, so
  // saving again never makes a second movement.
  const QString type = values.value(QStringLiteral("movement_type"));
  const qint64 resident = values.value(QStringLiteral("resident_id")).trimmed().toLongLong();
  std::vector<foundation::BatchStatement> together;
  const QString status = status_after(type);
  if (status == QLatin1String("ACTIF"))
    together.push_back({"UPDATE residents SET status='ACTIF',updated_at=datetime('now') WHERE id=?", {resident}});
  else if (!status.isEmpty())
    together.push_back({"UPDATE residents SET status=?,updated_at=datetime('now') WHERE id=?", {status, resident}});
  // The creation time is listed for inserts only and the update assignments are empty, so editing
  // a movement keeps its original created_at.
  return foundation::save_record(movement_spec(), values, id, user_id,
                                 {.entity = kEntity,
                                  .details = type,
                                  .insert_columns = QStringLiteral("created_at"),
                                  .insert_values = QStringLiteral("datetime('now')"),
                                  .update_assignments = QString(),
                                  .together = std::move(together)});
}

// The movement's type is taken from the row in hand and recorded as the details, under the same
// entity name as save().
void MovementStore::remove(const Row& row, qint64 user_id) const {
  foundation::delete_record(movement_spec(), row.integer("id"), user_id,
                            {.entity = kEntity, .details = row.text("movement_type")});
}

}  // namespace korindala::census
