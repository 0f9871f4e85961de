#include "core/value.h"

#include <stdexcept>

namespace korindala::core {

int RowSet::column_index(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? -1 : it->second;
}

RowSet::Cell RowSet::cell(std::size_t row, std::size_t column) const {
  return Cell(&cells_[row * columns_.size() + column], &arena_);
}

Value RowSet::value(std::size_t row, std::size_t column) const {
  const Cell c = cell(row, column);
  switch (c.type()) {
    case ValueType::Null: return nullptr;
    case ValueType::Integer: return c.integer();
    case ValueType::Real: return c.real();
    case ValueType::Text: return std::string(c.text());
    case ValueType::Blob: {
      auto b = c.blob();
      return Blob(b.begin(), b.end());
    }
  }
  return nullptr;
}

void RowSet::set_columns(std::vector<std::string> names) {
  columns_ = std::move(names);
  index_.clear();
  for (std::size_t i = 0; i < columns_.size(); ++i) index_[columns_[i]] = static_cast<int>(i);
}

void RowSet::reserve_rows(std::size_t rows) { cells_.reserve(rows * columns_.size()); }

void RowSet::add_null() {
  Slot s{};
  s.type = ValueType::Null;
  cells_.push_back(s);
}

void RowSet::add_integer(std::int64_t v) {
  Slot s{};
  s.type = ValueType::Integer;
  s.i = v;
  cells_.push_back(s);
}

void RowSet::add_real(double v) {
  Slot s{};
  s.type = ValueType::Real;
  s.d = v;
  cells_.push_back(s);
}

void RowSet::add_text(std::string_view v) {
  if (v.size() > UINT32_MAX) throw std::length_error("texte trop long");
  Slot s{};
  s.type = ValueType::Text;
  s.size = static_cast<std::uint32_t>(v.size());
  s.offset = arena_.size();
  arena_.append(v);
  cells_.push_back(s);
}

void RowSet::add_blob(const void* data, std::size_t size) {
  if (size > UINT32_MAX) throw std::length_error("donnée trop longue");
  Slot s{};
  s.type = ValueType::Blob;
  s.size = static_cast<std::uint32_t>(size);
  s.offset = arena_.size();
  if (size) arena_.append(static_cast<const char*>(data), size);
  cells_.push_back(s);
}

void RowSet::add_value(const Value& v) {
  switch (type_of(v)) {
    case ValueType::Null: add_null(); break;
    case ValueType::Integer: add_integer(std::get<std::int64_t>(v)); break;
    case ValueType::Real: add_real(std::get<double>(v)); break;
    case ValueType::Text: add_text(std::get<std::string>(v)); break;
    case ValueType::Blob: {
      const auto& b = std::get<Blob>(v);
      add_blob(b.data(), b.size());
      break;
    }
  }
}

}  // namespace korindala::core
