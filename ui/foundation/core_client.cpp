/*
 * Carries the interface's calls to the core: it converts Qt texts, paths and values on the way in,
 * and rows, ids and errors on the way out. Calls run through one wrapper that turns the core's
 * exceptions into CoreError. A process-wide pause counter makes writing calls throw before they
 * reach the core, unless the calling thread holds a RestoreWrites; queries do not look at it.
 * Results come back as Rows sharing one immutable set, and Row converts single cells leniently,
 * giving empty text or 0 where nothing can be read.
 */
#include "foundation/core_client.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <future>
#include <span>

#include "core/bridge.h"
#include "core/commands.h"
#include "core/database.h"
#include "core/error.h"
#include "core/files.h"
#include "core/maintenance.h"

namespace korindala::foundation {
namespace {

std::filesystem::path to_path(const QString& text) {
  // Goes through char8_t because a path built from plain chars is read in the system's narrow
  // encoding on Windows, which would garble accented names.
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString from_path(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Runs a core call; every failure becomes a CoreError with the core's text.
template <typename F>
auto guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const CoreError&) {
    // CoreError is itself a std::exception, so without this handler the last one would wrap it
    // again and lose its code.
    throw;
  } catch (const core::CoreFailure& e) {
    throw CoreError(std::string(e.what()), e.code());
  } catch (const std::exception& e) {
    throw CoreError(std::string(e.what()));
  }
}

// A count rather than a flag, so that guards may overlap: with two alive, the end of one leaves 1
// and writes stay refused. Atomic because any thread may test it.
std::atomic<int> g_paused{0};
// Belongs to one thread; a thread started under a RestoreWrites does not inherit the exemption.
thread_local bool t_restore_writes = false;

// Every write path of the client starts here.
void refuse_while_paused() {
  if (g_paused.load() > 0 && !t_restore_writes) throw CoreError(kWritesPausedMessage);
}

// Lists the reads, so an unknown name counts as a write. A new read command is refused during a
// pause until its name is added here.
bool is_write_command(std::string_view name) {
  for (std::string_view read : {"db_query", "db_query_all", "check_database_integrity", "get_database_path"})
    if (name == read) return false;
  return true;
}

std::vector<core::Value> values_of(const Params& params) {
  std::vector<core::Value> out;
  out.reserve(params.size());
  for (const Param& p : params) out.push_back(p.value());
  return out;
}

// std::to_chars without a precision writes the fewest digits that read back as the same double:
// 0.1 gives "0.1", not a 17-digit expansion. The 17 digits are the fallback should the buffer not
// suffice.
QString shortest(double d) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  if (ec != std::errc()) return QString::number(d, 'g', 17);
  return QString::fromLatin1(buf, static_cast<qsizetype>(end - buf));
}

// The whole text must be a number in C notation once trimmed: " 12.5 " gives 12.5, while "12,5"
// and "12 kg" give 0. The view is copied first because it need not end in a null byte.
double parse_number(std::string_view s) {
  bool ok = false;
  const double d = QByteArray(s.data(), static_cast<qsizetype>(s.size())).trimmed().toDouble(&ok);
  return ok ? d : 0.0;
}

}  // namespace

Param::Param(const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    value_ = nullptr;
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool: value_ = std::int64_t{v.toBool() ? 1 : 0}; break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long: value_ = static_cast<std::int64_t>(v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: value_ = v.toDouble(); break;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      value_ = core::Blob(b.begin(), b.end());
      break;
    }
    // Whatever has no case above binds as QVariant's own text; a QDate, for instance, becomes ISO
    // text.
    default: value_ = v.toString().toStdString(); break;
  }
}

// --- Row -------------------------------------------------------------------------------------

QString Row::text_at(int column) const {
  // column() answers a negative number for an unknown name or a Row without a set. The test comes
  // before the cast, which would turn -1 into a huge index.
  if (!set_ || column < 0) return QString();
  const auto cell = set_->cell(index_, static_cast<std::size_t>(column));
  switch (cell.type()) {
    case core::ValueType::Null: return QString();
    case core::ValueType::Integer: return QString::number(cell.integer());
    case core::ValueType::Real: return shortest(cell.real());
    case core::ValueType::Text: {
      const auto t = cell.text();
      return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    case core::ValueType::Blob: {
      const auto b = cell.blob();
      return QString::fromUtf8(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }
  }
  return QString();
}

double Row::number_at(int column) const {
  if (!set_ || column < 0) return 0.0;
  const auto cell = set_->cell(index_, static_cast<std::size_t>(column));
  switch (cell.type()) {
    case core::ValueType::Integer: return static_cast<double>(cell.integer());
    case core::ValueType::Real: return cell.real();
    case core::ValueType::Text: return parse_number(cell.text());
    default: return 0.0;
  }
}

qint64 Row::integer_at(int column) const {
  if (!set_ || column < 0) return 0;
  const auto cell = set_->cell(index_, static_cast<std::size_t>(column));
  switch (cell.type()) {
    case core::ValueType::Integer: return cell.integer();
    case core::ValueType::Real: {
      const double d = cell.real();
      // Drops the fraction towards zero: 12.9 gives 12 and -3.7 gives -3. Infinity and NaN have no
      // integer to convert to, hence the test.
      return std::isfinite(d) ? static_cast<qint64>(d) : 0;
    }
    case core::ValueType::Text: {
      const auto t = cell.text();
      const QByteArray b = QByteArray(t.data(), static_cast<qsizetype>(t.size())).trimmed();
      bool ok = false;
      // Tried as an integer first, because a double holds whole numbers exactly only up to 2^53
      // and a longer id would lose digits. Only when that fails does "12.9" pass through the
      // double and give 12.
      const qint64 v = b.toLongLong(&ok);
      if (ok) return v;
      const double d = b.toDouble(&ok);
      return ok && std::isfinite(d) ? static_cast<qint64>(d) : 0;
    }
    default: return 0;
  }
}

// Numbers are never blank, not even 0, and a text of spaces is not blank either, since nothing is
// trimmed here.
bool Row::blank_at(int column) const {
  if (!set_ || column < 0) return true;
  const auto cell = set_->cell(index_, static_cast<std::size_t>(column));
  switch (cell.type()) {
    case core::ValueType::Null: return true;
    case core::ValueType::Text: return cell.text().empty();
    case core::ValueType::Blob: return cell.blob().empty();
    default: return false;
  }
}

// Unlike blank(), this is false for an empty text; like it, it is true for a missing column.
bool Row::is_null(std::string_view key) const { return type(key) == core::ValueType::Null; }

core::ValueType Row::type(std::string_view key) const {
  const int c = column(key);
  // Also covers a Row without a set, for which column() gives -1, so set_ can be used below
  // without a test of its own.
  if (c < 0) return core::ValueType::Null;
  return set_->cell(index_, static_cast<std::size_t>(c)).type();
}

core::Value Row::value(std::string_view key) const {
  const int c = column(key);
  if (c < 0) return nullptr;
  return set_->value(index_, static_cast<std::size_t>(c));
}

// NULL cells are kept as empty texts, so a key tells that the column exists, not that it holds a
// value.
QMap<QString, QString> Row::to_text_map() const {
  QMap<QString, QString> out;
  if (!set_) return out;
  const auto& cols = set_->columns();
  for (std::size_t c = 0; c < cols.size(); ++c) {
    // With repeated names the last one wins, as for lookups by name.
    out.insert(QString::fromStdString(cols[c]), text_at(static_cast<int>(c)));
  }
  return out;
}

// --- CoreClient ------------------------------------------------------------------------------

WritesPaused::WritesPaused() { ++g_paused; }
WritesPaused::~WritesPaused() { --g_paused; }
bool writes_paused() { return g_paused.load() > 0; }
// Remembers the earlier state instead of assuming false, so the end of a nested guard does not
// close the exemption of the outer one. The flag is per thread, so a guard must end on the thread
// that created it.
RestoreWrites::RestoreWrites() : previous_(t_restore_writes) { t_restore_writes = true; }
RestoreWrites::~RestoreWrites() { t_restore_writes = previous_; }

nlohmann::json CoreClient::invoke_command(std::string_view name, const nlohmann::json& args) const {
  if (is_write_command(name)) refuse_while_paused();
  core::CommandResult r = guarded([&] { return core::invoke(name, args); });
  // A command can fail in two ways: by an exception, which guarded() converts, or by a result
  // marked as not ok, converted here. Both reach the caller as CoreError.
  if (!r.ok) throw CoreError(r.error, r.code);
  return std::move(r.value);
}

Rows CoreClient::query_rows(const SqlText& sql, const Params& params) const {
  return guarded([&] { return Rows(core::db_query(sql.str(), values_of(params))); });
}

std::vector<Rows> CoreClient::query_all(const std::vector<BatchStatement>& queries) const {
  std::vector<core::Statement> list;
  list.reserve(queries.size());
  for (const BatchStatement& q : queries) list.push_back({q.sql.str(), values_of(q.params)});
  std::vector<core::RowSet> sets = guarded([&] { return core::db_query_all(list); });
  std::vector<Rows> out;
  out.reserve(sets.size());
  for (core::RowSet& set : sets) out.emplace_back(std::move(set));
  return out;
}

// With three queries, 0 runs on the calling thread and 1 and 2 on their own; running[0] then fills
// out[1] and running[1] fills out[2]. The tasks hold references into `queries`, which is why each
// one is waited for before this returns or throws.
std::vector<Rows> CoreClient::query_concurrently(const std::vector<BatchStatement>& queries) const {
  std::vector<std::future<Rows>> running;
  running.reserve(queries.size());
  // The first runs here; the others meanwhile on threads of their own.
  for (std::size_t i = 1; i < queries.size(); ++i)
    running.push_back(std::async(std::launch::async, [this, &q = queries[i]] { return query_rows(q.sql, q.params); }));
  std::vector<Rows> out(queries.size());
  std::exception_ptr failure;
  try {
    if (!queries.empty()) out[0] = query_rows(queries[0].sql, queries[0].params);
  } catch (...) {
    // Kept for later instead of thrown, so the other results are still collected. When several
    // queries fail, the one earliest in the list is reported, whichever failed first in time.
    failure = std::current_exception();
  }
  for (std::size_t i = 0; i < running.size(); ++i) {
    try {
      out[i + 1] = running[i].get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  return out;
}

qint64 CoreClient::execute_sql(const SqlText& sql, const Params& params) const {
  refuse_while_paused();
  return guarded([&] { return static_cast<qint64>(core::db_execute(sql.str(), values_of(params))); });
}

qint64 CoreClient::insert_row(const SqlText& sql, const Params& params) const {
  refuse_while_paused();
  return guarded([&] { return static_cast<qint64>(core::db_insert(sql.str(), values_of(params))); });
}

std::vector<qint64> CoreClient::execute_batch_ids(const std::vector<BatchStatement>& statements) const {
  refuse_while_paused();
  std::vector<core::Statement> list;
  list.reserve(statements.size());
  for (const BatchStatement& s : statements) list.push_back({s.sql.str(), values_of(s.params)});
  std::vector<std::int64_t> ids;
  // The core fills `ids` through the pointer; execute_batch() makes the same call without it and
  // returns the count instead.
  guarded([&] { core::db_batch(list, &ids); });
  return std::vector<qint64>(ids.begin(), ids.end());
}

int WriteBatch::add(SqlText sql, Params params) {
  statements_.push_back({std::move(sql), std::move(params)});
  // The index of the statement just added, 0 for the first; Result::id() takes it after commit().
  return int(statements_.size()) - 1;
}

WriteBatch::Result WriteBatch::commit() const {
  Result result;
  // An empty batch never reaches the core, so it succeeds even while writes are paused. Its result
  // holds no ids, and id() on it throws std::out_of_range.
  if (statements_.empty()) return result;
  // The statements stay in the batch; a second commit() would send them all again.
  result.ids = CoreClient().execute_batch_ids(statements_);
  return result;
}

qint64 CoreClient::execute_batch(const std::vector<BatchStatement>& statements) const {
  refuse_while_paused();
  std::vector<core::Statement> list;
  list.reserve(statements.size());
  for (const BatchStatement& s : statements) list.push_back({s.sql.str(), values_of(s.params)});
  return guarded([&] { return static_cast<qint64>(core::db_batch(list)); });
}

qint64 CoreClient::query_total(const SqlText& sql, const Params& params,
                               std::string_view column) const {
  const Rows rows = query_rows(sql, params);
  // A missing column needs no test: integer() reads it as 0.
  return rows.empty() ? 0 : rows.first().integer(column);
}

void CoreClient::init_database() const {
  refuse_while_paused();
  guarded([] { core::init_database(); });
}

void CoreClient::backup_database(const QString& destination,
                                 const std::function<void(int copied_pages, int total_pages)>& progress) const {
  refuse_while_paused();
  guarded([&] { core::backup_database(to_path(destination), progress); });
}

QString CoreClient::restore_database(const QString& source) const {
  // The restore is subject to the pause as well: while a WritesPaused is alive, the calling thread
  // needs a RestoreWrites or this throws.
  refuse_while_paused();
  return guarded([&] { return from_path(core::restore_database(to_path(source))); });
}

QString CoreClient::check_database_integrity() const {
  return guarded([] { return QString::fromStdString(core::check_database_integrity()); });
}

QString CoreClient::get_database_path() const {
  return guarded([] { return from_path(core::get_database_path()); });
}

void CoreClient::write_binary_file(const QString& path, const QByteArray& bytes) const {
  refuse_while_paused();
  guarded([&] {
    // The span only views the QByteArray's memory, without a copy, so `bytes` must stay unchanged
    // until the call returns.
    core::write_binary_file(
        to_path(path), std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
  });
}

void CoreClient::write_pending_file(const QString& path, const QByteArray& bytes) const {
  refuse_while_paused();
  guarded([&] {
    core::write_pending_file(
        to_path(path), std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
  });
}

// Neither this nor discard_pending_file() tests the pause, so a file written before the pause
// began can still be given its name or taken back during it.
void CoreClient::finish_pending_file(const QString& path) const {
  guarded([&] { core::finish_pending_file(to_path(path)); });
}

// Leaves out guarded(), whose job is to throw: the function is noexcept, and an exception leaving
// it would end the program. The caller learns nothing of a failure.
void CoreClient::discard_pending_file(const QString& path) const noexcept {
  core::discard_pending_file(to_path(path));
}

void CoreClient::remove_file(const QString& path) const {
  refuse_while_paused();
  guarded([&] { core::remove_file(to_path(path)); });
}

}  // namespace korindala::foundation
