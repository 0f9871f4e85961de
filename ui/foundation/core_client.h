#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace korindala::foundation {

// A failure reported by the core; what() and text() give its French text, code() the core's
// code of its cause when known (SQLite's result code or core::kEmptyDatabaseFile…), else 0.
class CoreError : public std::runtime_error {
 public:
  explicit CoreError(const std::string& utf8, int code = 0) : std::runtime_error(utf8), code_(code) {}
  explicit CoreError(const QString& text) : std::runtime_error(text.toStdString()) {}
  QString text() const { return QString::fromUtf8(what()); }
  int code() const { return code_; }

 private:
  int code_ = 0;
};

// SQL text; accepts literals, std::string and QString alike.
class SqlText {
 public:
  SqlText(const char* sql) : sql_(sql ? sql : "") {}
  SqlText(std::string sql) : sql_(std::move(sql)) {}
  SqlText(std::string_view sql) : sql_(sql) {}
  SqlText(const QString& sql) : sql_(sql.toStdString()) {}
  const std::string& str() const { return sql_; }

 private:
  std::string sql_;
};

// One bound parameter. Texts travel as UTF-8; bool binds as 0/1; a null QString stays a text ''.
class Param {
 public:
  Param(std::nullptr_t) : value_(nullptr) {}
  Param(bool v) : value_(std::int64_t{v ? 1 : 0}) {}
  Param(int v) : value_(std::int64_t{v}) {}
  Param(long v) : value_(std::int64_t{v}) {}
  Param(long long v) : value_(std::int64_t{v}) {}
  Param(unsigned v) : value_(std::int64_t{v}) {}
  Param(double v) : value_(v) {}
  Param(const char* v) : value_(std::string(v ? v : "")) {}
  Param(const std::string& v) : value_(v) {}
  Param(const QString& v) : value_(v.toStdString()) {}
  Param(const core::Value& v) : value_(v) {}
  // Invalid or null → NULL; integers, reals, byte arrays and everything else as text.
  Param(const QVariant& v);

  const core::Value& value() const { return value_; }

 private:
  core::Value value_;
};

using Params = std::vector<Param>;

struct BatchStatement {
  SqlText sql;
  Params params;
};

// A light view of one result row. NULL and '' read alike; a missing column reads as NULL.
class Row {
 public:
  Row() = default;
  Row(std::shared_ptr<const core::RowSet> set, std::size_t index)
      : set_(std::move(set)), index_(index) {}

  bool valid() const { return set_ != nullptr; }
  std::size_t index() const { return index_; }
  bool has(std::string_view key) const { return column(key) >= 0; }
  int column(std::string_view key) const { return set_ ? set_->column_index(key) : -1; }

  // Integers in decimal, reals in their shortest form (500.0 → "500"), NULL → "".
  QString text(std::string_view key) const { return text_at(column(key)); }
  // Texts are parsed; anything unreadable gives 0.
  double number(std::string_view key) const { return number_at(column(key)); }
  qint64 integer(std::string_view key) const { return integer_at(column(key)); }
  bool blank(std::string_view key) const { return blank_at(column(key)); }
  bool is_null(std::string_view key) const;
  core::Value value(std::string_view key) const;
  // SQLite's storage class of the cell (Null when the column is missing).
  core::ValueType type(std::string_view key) const;

  // The same by column number, for models that resolve names once.
  QString text_at(int column) const;
  double number_at(int column) const;
  qint64 integer_at(int column) const;
  bool blank_at(int column) const;

  // Column name → text, e.g. to fill a form.
  QMap<QString, QString> to_text_map() const;

 private:
  std::shared_ptr<const core::RowSet> set_;
  std::size_t index_ = 0;
};

// The rows of one query, shared rather than copied; iterate as Rows or index by row number.
class Rows {
 public:
  Rows() : set_(std::make_shared<core::RowSet>()) {}
  explicit Rows(core::RowSet set) : set_(std::make_shared<const core::RowSet>(std::move(set))) {}

  std::size_t size() const { return set_->row_count(); }
  bool empty() const { return set_->empty(); }
  Row operator[](std::size_t i) const { return Row(set_, i); }
  // The first row, or an invalid Row (every key reads blank) when there is none.
  Row first() const { return empty() ? Row() : Row(set_, 0); }
  int column(std::string_view key) const { return set_->column_index(key); }
  const std::vector<std::string>& columns() const { return set_->columns(); }
  const core::RowSet& row_set() const { return *set_; }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Row;
    iterator() = default;
    iterator(const Rows* rows, std::size_t i) : rows_(rows), i_(i) {}
    Row operator*() const { return (*rows_)[i_]; }
    iterator& operator++() { ++i_; return *this; }
    iterator operator++(int) { iterator t = *this; ++i_; return t; }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    const Rows* rows_ = nullptr;
    std::size_t i_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

 private:
  std::shared_ptr<const core::RowSet> set_;
};

// Writes that stand or fall together, sent as one transaction. A statement reaches the row
// inserted just before it with last_insert_rowid(); commit() gives each statement's new id.
//   WriteBatch batch;
//   const int resident = batch.add(insert_sql, params);
//   batch.add("INSERT INTO movements(resident_id, …) VALUES(last_insert_rowid(), …)", {…});
//   const qint64 id = batch.commit().id(resident);
class WriteBatch {
 public:
  struct Result {
    std::vector<qint64> ids;  // per statement, in order
    qint64 id(int statement) const { return ids.at(std::size_t(statement)); }
  };
  // Adds a statement; returns its index in the batch.
  int add(SqlText sql, Params params = {});
  bool empty() const { return statements_.empty(); }
  int size() const { return int(statements_.size()); }
  const std::vector<BatchStatement>& statements() const { return statements_; }
  // Sends every statement in one db_batch. Throws CoreError; then nothing was written.
  Result commit() const;

 private:
  std::vector<BatchStatement> statements_;
};

// The one way the interface reaches the database and the file system. Every core failure comes
// back as CoreError carrying the core's French text. Stateless: construct one wherever needed.
class CoreClient {
 public:
  // The host's command channel is always linked in this build.
  static constexpr bool is_desktop_host() { return true; }

  nlohmann::json invoke_command(std::string_view name,
                                const nlohmann::json& args = nlohmann::json::object()) const;
  Rows query_rows(const SqlText& sql, const Params& params = {}) const;
  // Several reads in one call and one read transaction: the results agree with each other.
  // The first failing query ends it with its text.
  std::vector<Rows> query_all(const std::vector<BatchStatement>& queries) const;
  // Several independent reads run at once, each on its own connection and thread, so that a
  // screen's long lists load in the time of the longest. The first failing query's text is
  // thrown once all have ended.
  std::vector<Rows> query_concurrently(const std::vector<BatchStatement>& queries) const;
  // Returns SQLite's change count; callers usually only rely on success.
  qint64 execute_sql(const SqlText& sql, const Params& params = {}) const;
  // One INSERT; returns the new row's id, so that no save has to read its row back.
  qint64 insert_row(const SqlText& sql, const Params& params = {}) const;
  // One transaction: every statement or none.
  qint64 execute_batch(const std::vector<BatchStatement>& statements) const;
  // The same, giving per statement the id of the row it inserted (0 for none).
  std::vector<qint64> execute_batch_ids(const std::vector<BatchStatement>& statements) const;
  // "SELECT COUNT(*) AS total …" style queries: the named column of the first row, 0 when missing.
  qint64 query_total(const SqlText& sql, const Params& params = {},
                     std::string_view column = "total") const;

  void init_database() const;
  // `progress` is called on the calling thread with the pages copied so far and the total.
  void backup_database(const QString& destination,
                       const std::function<void(int copied_pages, int total_pages)>& progress = {}) const;
  // Answers the dated copy that keeps the replaced register ('' when nothing was kept).
  QString restore_database(const QString& source) const;
  QString check_database_integrity() const;
  QString get_database_path() const;
  void write_binary_file(const QString& path, const QByteArray& bytes) const;
  // Takes back a file this program has just written; a missing file is not an error.
  void remove_file(const QString& path) const;
  // A file written under a temporary name, removed at the next start unless it is given its
  // name (finish) or taken back (discard) first: what a crash must not leave complete.
  void write_pending_file(const QString& path, const QByteArray& bytes) const;
  void finish_pending_file(const QString& path) const;
  void discard_pending_file(const QString& path) const noexcept;
};

// While a restore replaces the register every write the interface asks of the core is refused
// with kWritesPausedMessage, from the restore's confirmation until the reload or the failure
// message: a commit between the restore's dated copy and its swap would be in neither file.
// One guard here holds every screen, timer and banner; reads go on.
inline const QString kWritesPausedMessage =
    QStringLiteral("Restauration en cours : aucune modification n’est possible avant le rechargement de "
                   "l’application.");
class WritesPaused {
 public:
  WritesPaused();
  ~WritesPaused();
  WritesPaused(const WritesPaused&) = delete;
  WritesPaused& operator=(const WritesPaused&) = delete;
};
bool writes_paused();
// The calls of the thread where it lives go through: the restore itself and its journal row.
class RestoreWrites {
 public:
  RestoreWrites();
  ~RestoreWrites();
  RestoreWrites(const RestoreWrites&) = delete;
  RestoreWrites& operator=(const RestoreWrites&) = delete;

 private:
  bool previous_;
};

}  // namespace korindala::foundation
