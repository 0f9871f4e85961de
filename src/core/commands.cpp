/*
 * Maps a command name and a JSON record onto a call to the core, and the result back onto JSON.
 * invoke finds the handler in the table kept by registry, wraps the record in an Args and runs the
 * handler, which reads its arguments through Args before it calls the core. Argument errors and
 * core failures travel up as exceptions, and invoke turns them into a CommandResult with ok false.
 * Cell values pass through value_from_json on the way in and json_from_cell on the way out.
 */
#include "core/commands.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "core/bridge.h"
#include "core/database.h"
#include "core/error.h"
#include "core/files.h"
#include "core/maintenance.h"
#include "core/utf8.h"

namespace korindala::core {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A call whose arguments do not fit the command; nothing has run yet.
struct BadArgument {
  // Complete message, already naming the command and the argument; invoke passes it on unchanged.
  std::string text;
};

class Args {
 public:
  Args(std::string_view command, const json& args) : command_(command), args_(args) {}

  // The JSON type must match exactly: a key that is present but null is reported as invalid, not
  // as missing, and 12.0 is not taken for an integer. The returned reference points into the
  // caller's record.
  const json& require(const char* key, json::value_t kind, const char* expected) const {
    if (!args_.is_object() || !args_.contains(key))
      throw BadArgument{"Commande " + command_ + " : argument « " + key + " » manquant"};
    const json& v = args_.at(key);
    if (v.type() != kind) invalid(key, expected);
    return v;
  }
  std::string text(const char* key) const {
    return require(key, json::value_t::string, "texte attendu").get<std::string>();
  }
  const json& list(const char* key) const {
    return require(key, json::value_t::array, "liste attendue");
  }
  [[noreturn]] void invalid(const std::string& key, const std::string& why) const {
    throw BadArgument{"Commande " + command_ + " : argument « " + key + " » invalide (" + why + ")"};
  }
  const std::string& command() const { return command_; }

 private:
  std::string command_;
  // Refers to the caller's JSON instead of copying it, so an Args must not outlive the call to
  // invoke that made it.
  const json& args_;
};

// Keeps the order of the list and accepts any JSON type, since value_from_json has a fallback for
// arrays and objects.
std::vector<Value> params_from_json(const json& list) {
  std::vector<Value> out;
  out.reserve(list.size());
  for (const json& v : list) out.push_back(value_from_json(v));
  return out;
}

// Converts the whole list before the handler passes it on, so a malformed third element is refused
// before the first statement has run. Elements are numbered from 1 in the messages.
std::vector<Statement> statements_from_json(const Args& a, const char* key = "statements") {
  const json& list = a.list(key);
  std::vector<Statement> out;
  out.reserve(list.size());
  std::size_t n = 0;
  for (const json& item : list) {
    ++n;
    const std::string where = "élément " + std::to_string(n);
    if (!item.is_object()) a.invalid(key, where + " : enregistrement attendu");
    if (!item.contains("sql") || !item.at("sql").is_string())
      a.invalid(key, where + " : « sql » texte attendu");
    if (!item.contains("params") || !item.at("params").is_array())
      a.invalid(key, where + " : « params » liste attendue");
    out.push_back({item.at("sql").get<std::string>(), params_from_json(item.at("params"))});
  }
  return out;
}

std::vector<std::uint8_t> bytes_from_json(const Args& a) {
  const json& list = a.list("data");
  std::vector<std::uint8_t> out;
  out.reserve(list.size());
  for (const json& b : list) {
    // Stays at -1 for whatever is not an integer (text, null, 12.0), so the range test below
    // refuses it too.
    std::int64_t v = -1;
    if (b.is_number_unsigned()) {
      // Values above 255 become 256 before the signed comparison: 300 gives 256 and is refused,
      // 255 stays 255 and is accepted.
      v = b.get<std::uint64_t>() > 255 ? 256 : static_cast<std::int64_t>(b.get<std::uint64_t>());
    } else if (b.is_number_integer()) {
      v = b.get<std::int64_t>();
    }
    if (v < 0 || v > 255) a.invalid("data", "octets de 0 à 255 attendus");
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

// A file name on Linux may hold bytes that are not UTF-8, and the JSON library throws by default
// when it serializes such a string, hence the repair before the text goes into a result.
std::string path_text(const fs::path& p) {
  const std::u8string s = p.u8string();
  return to_valid_utf8(std::string(s.begin(), s.end()));
}

// Building from char8_t makes the path read the bytes as UTF-8 on every platform; from a plain
// std::string, Windows would apply its own narrow encoding.
fs::path path_from_text(const std::string& s) {
  return fs::path(std::u8string(s.begin(), s.end()));
}

using Handler = std::function<json(const Args&)>;

// Built once, on the first call. The transparent comparator std::less<> lets invoke search with a
// string_view without making a std::string. A new command needs an entry here; its handler should
// read all its arguments before acting, because a BadArgument means that nothing has run.
const std::map<std::string, Handler, std::less<>>& registry() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"init_database", [](const Args&) { init_database(); return json(nullptr); }},
      {"db_query",
       [](const Args& a) {
         // Read into locals because C++ leaves the evaluation order of function arguments open:
         // when both are missing, the message names sql.
         const std::string sql = a.text("sql");
         const auto params = params_from_json(a.list("params"));
         return json_from_rowset(db_query(sql, params));
       }},
      {"db_query_all",
       [](const Args& a) {
         json out = json::array();
         for (const RowSet& rows : db_query_all(statements_from_json(a, "queries")))
           out.push_back(json_from_rowset(rows));
         return out;
       }},
      {"db_execute",
       [](const Args& a) {
         const std::string sql = a.text("sql");
         const auto params = params_from_json(a.list("params"));
         return json(db_execute(sql, params));
       }},
      {"db_insert",
       [](const Args& a) {
         const std::string sql = a.text("sql");
         const auto params = params_from_json(a.list("params"));
         return json(db_insert(sql, params));
       }},
      {"db_batch", [](const Args& a) { return json(db_batch(statements_from_json(a))); }},
      {"backup_database",
       [](const Args& a) {
         backup_database(path_from_text(a.text("destination")));
         return json(nullptr);
       }},
      {"restore_database",
       [](const Args& a) {
         restore_database(path_from_text(a.text("source")));
         return json(nullptr);
       }},
      {"check_database_integrity", [](const Args&) { return json(check_database_integrity()); }},
      {"get_database_path", [](const Args&) { return json(path_text(get_database_path())); }},
      {"write_binary_file",
       [](const Args& a) {
         const std::string path = a.text("path");
         const auto data = bytes_from_json(a);
         write_binary_file(path_from_text(path), data);
         return json(nullptr);
       }},
      {"write_pending_file",
       [](const Args& a) {
         const std::string path = a.text("path");
         const auto data = bytes_from_json(a);
         write_pending_file(path_from_text(path), data);
         return json(nullptr);
       }},
      {"finish_pending_file",
       [](const Args& a) {
         finish_pending_file(path_from_text(a.text("path")));
         return json(nullptr);
       }},
      {"discard_pending_file",
       [](const Args& a) {
         discard_pending_file(path_from_text(a.text("path")));
         return json(nullptr);
       }},
      {"remove_file",
       [](const Args& a) {
         remove_file(path_from_text(a.text("path")));
         return json(nullptr);
       }},
  };
  return table;
}

}  // namespace

Value value_from_json(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return nullptr;
    // Booleans become the integers 1 and 0, as SQLite has no boolean storage class.
    case json::value_t::boolean: return std::int64_t{j.get<bool>() ? 1 : 0};
    case json::value_t::number_integer: return j.get<std::int64_t>();
    case json::value_t::number_unsigned: {
      const std::uint64_t u = j.get<std::uint64_t>();
      // Numbers beyond the signed 64-bit range are clamped, not wrapped to negative:
      // 9223372036854775808 becomes 9223372036854775807.
      constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return static_cast<std::int64_t>(u > max ? max : u);
    }
    case json::value_t::number_float: return j.get<double>();
    case json::value_t::string: return j.get<std::string>();
    // Arrays and objects become compact JSON text, so [1, 2] gives the string "[1,2]". The replace
    // handler substitutes invalid UTF-8 where the default would throw.
    default: return j.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

json json_from_cell(const RowSet::Cell& c) {
  switch (c.type()) {
    case ValueType::Null: return nullptr;
    case ValueType::Integer: return c.integer();
    case ValueType::Real: return c.real();
    case ValueType::Text: return to_valid_utf8(c.text());
    // A blob becomes a list of numbers, the form bytes_from_json reads for "data". Sent back as a
    // statement parameter, the same list becomes a JSON string, not a blob.
    case ValueType::Blob: {
      json list = json::array();
      for (std::uint8_t b : c.blob()) list.push_back(b);
      return list;
    }
  }
  return nullptr;
}

// Gives one object per row, and an empty array when there are no rows. Cells are filed by column
// name, so two columns of the same name leave a single entry with the later value: a query
// returning 1 and 2, both named a, gives {"a":2}. Give joined columns distinct aliases.
json json_from_rowset(const RowSet& rows) {
  json out = json::array();
  const std::size_t columns = rows.column_count();
  for (std::size_t r = 0; r < rows.row_count(); ++r) {
    json record = json::object();
    for (std::size_t c = 0; c < columns; ++c) record[rows.columns()[c]] = json_from_cell(rows.cell(r, c));
    out.push_back(std::move(record));
  }
  return out;
}

CommandResult invoke(std::string_view command, const json& args) {
  const auto& table = registry();
  auto it = table.find(command);
  if (it == table.end()) return {false, nullptr, "Commande inconnue : " + std::string(command)};
  try {
    return {true, it->second(Args(command, args)), {}};
  } catch (const BadArgument& e) {
    return {false, nullptr, e.text};
  } catch (const CoreFailure& e) {
    // Caught apart from other exceptions to pass on its code; the other failures leave code at 0.
    return {false, nullptr, e.what(), e.code()};
  } catch (const std::exception& e) {
    return {false, nullptr, "Commande " + std::string(command) + " : " + e.what()};
  }
}

}  // namespace korindala::core
