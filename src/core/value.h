#pragma once

#include <cstdint>
#include <memory>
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
// Cells live in fixed-size chunks and text/blob bytes in an arena of blocks, so reading a large
// result never moves what was already read and costs no allocation per cell.
class RowSet {
 public:
  class Cell;

  RowSet() = default;
  RowSet(RowSet&&) noexcept = default;
  RowSet& operator=(RowSet&&) noexcept = default;
  ~RowSet();
  RowSet(const RowSet&) = delete;
  RowSet& operator=(const RowSet&) = delete;

  const std::vector<std::string>& columns() const { return columns_; }
  std::size_t column_count() const { return columns_.size(); }
  std::size_t row_count() const { return columns_.empty() ? 0 : cell_count_ / columns_.size(); }
  bool empty() const { return row_count() == 0; }

  // Index of a result column by name; with repeated names the last one wins. -1 when absent.
  int column_index(std::string_view name) const;

  Cell cell(std::size_t row, std::size_t column) const;
  Value value(std::size_t row, std::size_t column) const;

  // Building (used by the bridge). Cells are added row by row, column by column.
  void set_columns(std::vector<std::string> names);
  void add_null();
  void add_integer(std::int64_t v);
  void add_real(double v);
  void add_text(std::string_view v);
  void add_blob(const void* data, std::size_t size);
  void add_value(const Value& v);

 private:
  struct Slot {
    ValueType type;
    std::uint32_t size;
    union {
      std::int64_t i;
      double d;
      const char* bytes;
    };
  };
  Slot& next_slot();
  const char* store_bytes(const void* data, std::size_t size);

  std::vector<std::string> columns_;
  std::unordered_map<std::string, int> index_;
  std::size_t slots_per_chunk_ = 0;  // a whole number of rows
  std::size_t cell_count_ = 0;
  // Cell chunks and small-value blocks are pages of one size, recycled between results.
  struct PageDeleter {
    void operator()(void* page) const;
  };
  std::vector<std::unique_ptr<Slot[], PageDeleter>> chunks_;
  std::vector<std::unique_ptr<char[], PageDeleter>> pages_;
  std::vector<std::unique_ptr<char[]>> large_values_;
  char* block_pos_ = nullptr;
  std::size_t block_left_ = 0;

 public:
  class Cell {
   public:
    ValueType type() const { return slot_->type; }
    bool is_null() const { return slot_->type == ValueType::Null; }
    std::int64_t integer() const { return slot_->i; }
    double real() const { return slot_->d; }
    std::string_view text() const { return {slot_->bytes, slot_->size}; }
    std::span<const std::uint8_t> blob() const {
      return {reinterpret_cast<const std::uint8_t*>(slot_->bytes), slot_->size};
    }

   private:
    friend class RowSet;
    explicit Cell(const Slot* s) : slot_(s) {}
    const Slot* slot_;
  };
};

}  // namespace korindala::core
