#include "core/value.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace korindala::core {

int RowSet::column_index(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? -1 : it->second;
}

RowSet::Cell RowSet::cell(std::size_t row, std::size_t column) const {
  const std::size_t n = row * columns_.size() + column;
  return Cell(&chunks_[n / slots_per_chunk_][n % slots_per_chunk_]);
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
  constexpr std::size_t kTargetSlots = 4096;  // 64 KiB of cells per chunk, below malloc’s mmap threshold
  const std::size_t per_row = columns_.empty() ? 1 : columns_.size();
  slots_per_chunk_ = std::max<std::size_t>(1, kTargetSlots / per_row) * per_row;
  chunks_.clear();
  cell_count_ = 0;
}

RowSet::Slot& RowSet::next_slot() {
  const std::size_t in_chunk = cell_count_ % slots_per_chunk_;
  if (in_chunk == 0) chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(slots_per_chunk_));
  ++cell_count_;
  return chunks_.back()[in_chunk];
}

const char* RowSet::store_bytes(const void* data, std::size_t size) {
  if (size > UINT32_MAX) throw std::length_error("valeur trop longue");
  if (size == 0) return "";
  constexpr std::size_t kBlock = 64 * 1024;
  if (size > block_left_) {
    if (size >= kBlock / 4) {
      // Large values (photos) get a block of their own; the current block stays in use.
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      std::memcpy(blocks_.back().get(), data, size);
      return blocks_.back().get();
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
    block_pos_ = blocks_.back().get();
    block_left_ = kBlock;
  }
  char* at = block_pos_;
  std::memcpy(at, data, size);
  block_pos_ += size;
  block_left_ -= size;
  return at;
}

void RowSet::add_null() { next_slot().type = ValueType::Null; }

void RowSet::add_integer(std::int64_t v) {
  Slot& s = next_slot();
  s.type = ValueType::Integer;
  s.i = v;
}

void RowSet::add_real(double v) {
  Slot& s = next_slot();
  s.type = ValueType::Real;
  s.d = v;
}

void RowSet::add_text(std::string_view v) {
  const char* bytes = store_bytes(v.data(), v.size());
  Slot& s = next_slot();
  s.type = ValueType::Text;
  s.size = static_cast<std::uint32_t>(v.size());
  s.bytes = bytes;
}

void RowSet::add_blob(const void* data, std::size_t size) {
  const char* bytes = store_bytes(data, size);
  Slot& s = next_slot();
  s.type = ValueType::Blob;
  s.size = static_cast<std::uint32_t>(size);
  s.bytes = bytes;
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
