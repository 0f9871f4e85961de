#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace korindala::core {

using Blob = std::vector<std::uint8_t>;

// One SQLite value: NULL, INTEGER, REAL, TEXT or BLOB.
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob>;

enum class ValueType : std::uint8_t { Null, Integer, Real, Text, Blob };

inline ValueType type_of(const Value& v) { return static_cast<ValueType>(v.index()); }

struct Statement {
  std::string sql;
  std::vector<Value> params;
};

// Result of a query: column names once, then the cells row-major.
// Text and blob bytes live in one arena, so a row costs no allocation per cell.
class RowSet {
 public:
  class Cell;

  const std::vector<std::string>& columns() const { return columns_; }
  std::size_t column_count() const { return columns_.size(); }
  std::size_t row_count() const { return columns_.empty() ? 0 : cells_.size() / columns_.size(); }
  bool empty() const { return row_count() == 0; }

  // Index of a result column by name; with repeated names the last one wins. -1 when absent.
  int column_index(std::string_view name) const;

  Cell cell(std::size_t row, std::size_t column) const;
  Value value(std::size_t row, std::size_t column) const;

  // Building (used by the bridge).
  void set_columns(std::vector<std::string> names);
  void reserve_rows(std::size_t rows);
  void add_null();
  void add_integer(std::int64_t v);
  void add_real(double v);
  void add_text(std::string_view v);
  void add_blob(const void* data, std::size_t size);
  void add_value(const Value& v);

  std::size_t memory_bytes() const { return cells_.capacity() * sizeof(Slot) + arena_.capacity(); }

 private:
  struct Slot {
    ValueType type;
    std::uint32_t size;
    union {
      std::int64_t i;
      double d;
      std::uint64_t offset;
    };
  };
  std::vector<std::string> columns_;
  std::unordered_map<std::string, int> index_;
  std::vector<Slot> cells_;
  std::string arena_;

 public:
  class Cell {
   public:
    ValueType type() const { return slot_->type; }
    bool is_null() const { return slot_->type == ValueType::Null; }
    std::int64_t integer() const { return slot_->i; }
    double real() const { return slot_->d; }
    std::string_view text() const { return {arena_->data() + slot_->offset, slot_->size}; }
    std::span<const std::uint8_t> blob() const {
      return {reinterpret_cast<const std::uint8_t*>(arena_->data() + slot_->offset), slot_->size};
    }

   private:
    friend class RowSet;
    Cell(const Slot* s, const std::string* a) : slot_(s), arena_(a) {}
    const Slot* slot_;
    const std::string* arena_;
  };
};

}  // namespace korindala::core
