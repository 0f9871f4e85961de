#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "census/resident_columns.h"
#include "foundation/components/table_model.h"
#include "foundation/core_client.h"
#include "foundation/form_records.h"

namespace korindala::census {

using foundation::FormValues;
using foundation::SaveResult;

// A prepared list filter: the search query and the sex and status values (-1: all).
struct ResidentFilter {
  QString query;  // foundation::search_needle
  int sex = -1;
  int status = -1;
};

// The residents register without widgets: the list (without photos), the household choice,
// filters, form values, save, photo choice and departure.
class ResidentStore {
 public:
  static constexpr qint64 kMaxPhotoBytes = 2'500'000;

  // The list (active residents first, newest first within each group) and the active
  // households. Throws CoreError.
  void load();
  // The list statement: without photos unless another one, giving the same columns, is set
  // (measurements against older statements).
  static QString list_sql();
  void set_list_sql(const QString& sql) { list_sql_ = sql; }
  // Takes `list` as the loaded list (rows of the list query) and indexes it for the filters.
  void adopt(foundation::Rows list);

  // The rows as the statement gave them; row(i) and row_text() give them in list order.
  const foundation::Rows& rows() const { return rows_; }
  int size() const { return int(rows_.size()); }
  foundation::Row row(int index) const { return rows_[std::size_t(order_[std::size_t(index)])]; }
  ui::RowText row_text() const;
  qint64 id(int index) const { return ids_[std::size_t(index)]; }
  bool has_photo(int index) const { return has_photo_[std::size_t(index)] != 0; }
  bool is_active(int index) const;
  int index_of(qint64 id) const;

  // `sex` and `status` are stored values, '' for all.
  ResidentFilter make_filter(const QString& query, const QString& sex, const QString& status) const;
  bool matches(int index, const ResidentFilter& filter) const;

  // Active households (id, code, address, sector) by code.
  const foundation::Rows& households() const { return households_; }
  // "Sélectionner…", then each active household as "code — address"; the household `keep_id`
  // is added when it is not among them (an archived household stays chosen).
  std::vector<std::pair<QString, QString>> household_options(const QString& keep_id = QString()) const;

  // A new resident's form: the household of the resident created just before (a family is
  // entered one person after another), else the first active household; living here since today.
  FormValues defaults() const;
  // The form of a listed resident, from its whole record (photo and notes included).
  // Throws CoreError.
  FormValues form_values(const foundation::Row& row) const;
  // One resident's record as a list row with every column but the photo (what the documents
  // screen is handed). Invalid when there is no such resident. Throws CoreError.
  static foundation::Row record(qint64 id);

  // Validates, then updates resident `id` (or creates one when 0) and writes its audit row.
  SaveResult save(const FormValues& values, qint64 id, qint64 user_id) const;
  static QString code_for(qint64 next_id);

  // A chosen photo file as a data URL, unchanged, or the reason it is refused.
  struct PhotoChoice {
    QString data_url;
    QString error;
  };
  static PhotoChoice read_photo(const QString& path);

  // Marks the resident PARTI with its DEPART movement, then the audit row. Throws CoreError.
  void depart(const foundation::Row& row, qint64 user_id) const;
  static QString departure_question(const QString& name);

 private:
  int intern(const QString& value);

  QString list_sql_ = list_sql();
  foundation::Rows rows_;
  std::vector<int> order_;  // list index → statement row: active residents first
  foundation::Rows households_;
  ui::SearchIndex search_;
  std::vector<qint64> ids_;
  std::vector<std::uint8_t> has_photo_;
  std::vector<std::uint16_t> sex_;
  std::vector<std::uint16_t> status_;
  QStringList values_;  // distinct sex and status texts; the codes above index it
  mutable QString last_created_household_;
};

}  // namespace korindala::census
