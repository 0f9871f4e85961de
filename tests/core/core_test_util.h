#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/commands.h"
#include "core/platform.h"
#include "core/sqlite_copy.h"

namespace korindala::testing {

using nlohmann::json;

// Runs a command through the channel and returns its value; the test fails on a failure text.
inline json call(std::string_view command, const json& args = json::object()) {
  core::CommandResult r = core::invoke(command, args);
  EXPECT_TRUE(r.ok) << command << " failed: " << r.error;
  return r.value;
}

// Runs a command that must fail and returns its failure text.
inline std::string failure(std::string_view command, const json& args = json::object()) {
  core::CommandResult r = core::invoke(command, args);
  EXPECT_FALSE(r.ok) << command << " unexpectedly answered " << r.value.dump();
  return r.error;
}

inline json query(const std::string& sql, const json& params = json::array()) {
  return call("db_query", {{"sql", sql}, {"params", params}});
}

inline json execute(const std::string& sql, const json& params = json::array()) {
  return call("db_execute", {{"sql", sql}, {"params", params}});
}

inline std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A path as the command channel carries it: UTF-8 text on every system.
inline std::string utf8(const std::filesystem::path& p) { return core::platform::to_utf8(p); }

// The journal mode recorded in a database file (db_query refuses the pragma, which may write).
inline std::string journal_mode(const std::filesystem::path& file) {
  core::Connection db = core::open_existing(file);
  std::string error;
  return core::first_text(db, "PRAGMA journal_mode", error);
}

inline bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace korindala::testing
