/*
 * Holds a query result in 64 KiB pages that are recycled through one process-wide pool.
 * set_columns comes first, as it fixes how many cells fit in a page; the add_ calls then append
 * cells row by row, left to right. Each cell is a fixed-size slot, so cell finds it by arithmetic
 * alone. Text and blob bytes are stored apart by store_bytes, and the slot keeps only a pointer
 * and a size, so they must live as long as the cells.
 */
#include "core/value.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace korindala::core {
namespace {

// Results are read, dropped and read again all day (lists reload after every save). Keeping
// a bounded stock of freed pages spares the system zero-filling fresh memory for each query.
constexpr std::size_t kPageBytes = 64 * 1024;  // below malloc's mmap threshold
constexpr std::size_t kKeptPages = 1024;       // at most 64 MiB kept for reuse

struct PagePool {
  std::mutex mutex;
  std::vector<void*> free;
};

PagePool& page_pool() {
  static PagePool* pool = new PagePool;  // never destroyed: results may outlive static teardown
  return *pool;
}

// A reused page still holds its former bytes, so a caller must write a part before reading it. The
// most recently freed page is handed out first.
void* acquire_page() {
  PagePool& pool = page_pool();
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.free.empty()) {
      void* p = pool.free.back();
      pool.free.pop_back();
      return p;
    }
  }
  // Reached with the lock already released, so a slow allocation does not hold up other threads.
  return ::operator new(kPageBytes);
}

void release_page(void* page) {
  PagePool& pool = page_pool();
  {
    std::lock_guard lock(pool.mutex);
    // Beyond this stock the page goes back to the system, which bounds what idle memory the pool
    // can hold.
    if (pool.free.size() < kKeptPages) {
      pool.free.push_back(page);
      return;
    }
  }
  ::operator delete(page);
}

}  // namespace

void RowSet::PageDeleter::operator()(void* page) const {
  if (page) release_page(page);
}

RowSet::~RowSet() = default;

int RowSet::column_index(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? -1 : it->second;
}

RowSet::Cell RowSet::cell(std::size_t row, std::size_t column) const {
  // Cells are numbered across rows: with 3 columns, row 2, column 1 is cell 7. If a chunk held 6
  // slots, that would be chunk 1, slot 1. Neither index is checked, so both must be in range.
  const std::size_t n = row * columns_.size() + column;
  return Cell(&chunks_[n / slots_per_chunk_][n % slots_per_chunk_]);
}

Value RowSet::value(std::size_t row, std::size_t column) const {
  const Cell c = cell(row, column);
  switch (c.type()) {
    case ValueType::Null: return nullptr;
    case ValueType::Integer: return c.integer();
    case ValueType::Real: return c.real();
    // Text and blobs are copied here, so the Value stays valid after the RowSet is gone, unlike
    // the views a Cell gives.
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
  // When two columns share a name the last one wins: for id, id the lookup gives 1. The first
  // remains reachable by its position.
  for (std::size_t i = 0; i < columns_.size(); ++i) index_[columns_[i]] = static_cast<int>(i);
  // Counting an empty column list as 1 avoids a division by zero below.
  const std::size_t per_row = columns_.empty() ? 1 : columns_.size();
  const std::size_t rows_per_chunk = kPageBytes / sizeof(Slot) / per_row;
  // SQLite allows 2000 result columns by default: a row always fits in one page.
  if (rows_per_chunk == 0) throw std::length_error("trop de colonnes dans le résultat");
  // Rounded down to whole rows, so a row never straddles two chunks; the few slots left at the end
  // of a page stay unused.
  slots_per_chunk_ = rows_per_chunk * per_row;
  chunks_.clear();
  cell_count_ = 0;
}

RowSet::Slot& RowSet::next_slot() {
  const std::size_t in_chunk = cell_count_ % slots_per_chunk_;
  // A remainder of 0 means the last chunk is full or none exists yet. The count rises only after
  // the page is obtained, so a failed allocation leaves it unchanged.
  if (in_chunk == 0) chunks_.emplace_back(static_cast<Slot*>(acquire_page()));
  ++cell_count_;
  return chunks_.back()[in_chunk];
}

const char* RowSet::store_bytes(const void* data, std::size_t size) {
  // Slots keep sizes in 32 bits, so a longer value would be cut by the casts in add_text and
  // add_blob.
  if (size > UINT32_MAX) throw std::length_error("valeur trop longue");
  // Gives a non-null pointer without touching data, which may be null for an empty blob.
  if (size == 0) return "";
  if (size > block_left_) {
    // With 1000 bytes left, a 2000-byte value starts a new page and the 1000 are abandoned. A
    // 20000-byte value, over the 16384 limit, gets its own block, and the 1000 remain for later
    // small values.
    if (size >= kPageBytes / 4) {
      // Large values (photos) get memory of their own; the current page stays in use.
      large_values_.push_back(std::make_unique_for_overwrite<char[]>(size));
      std::memcpy(large_values_.back().get(), data, size);
      return large_values_.back().get();
    }
    pages_.emplace_back(static_cast<char*>(acquire_page()));
    block_pos_ = pages_.back().get();
    block_left_ = kPageBytes;
  }
  char* at = block_pos_;
  // No terminating zero is added, so readers must rely on the slot's size.
  std::memcpy(at, data, size);
  block_pos_ += size;
  block_left_ -= size;
  return at;
}

void RowSet::add_null() {
  Slot& s = next_slot();
  s.type = ValueType::Null;
  s.size = 0;  // reads as an empty text or blob
  s.bytes = "";
}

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
  // The bytes are stored before a slot is taken: if that throws, no half-filled cell has been
  // counted. add_blob keeps the same order.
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
  // Each case must fetch the alternative that type_of reported, since std::get throws on any
  // other.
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
